/*
 * Supplies the tag reading used by the RDS models and the lower-casing that statusOf applies
 * before its table lookup.
 */
#include "Pelko/models/rds/RDSMapping.h"

#include <algorithm>
#include <cctype>

namespace pelko::rds {

TagMap tagMap(const aws::XmlNode& record) {
    TagMap tags;
    for (const aws::XmlNode& tag : aws::members(record, "TagList")) {
        auto key = aws::optionalText(tag, "Key");
        auto value = aws::optionalText(tag, "Value");
        if (!key || !value) continue;
        tags.insert_or_assign(std::move(*key), std::move(*value));
    }
    return tags;
}

std::string lowerCased(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values other than EOF; the unsigned char parameter
    // keeps bytes above 127 in range.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace pelko::rds
