#include "Pelko/views/ec2/ResourceTags.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

QList<TagEntry> tagEntries(const TagMap& tags) {
    QList<TagEntry> entries;
    for (const auto& [key, value] : tags) entries.append(TagEntry{qs(key), qs(value)});
    return entries;
}

}  // namespace pelko
