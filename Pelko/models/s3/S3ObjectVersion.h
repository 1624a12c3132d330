#pragma once
// One version or delete marker of one object, from a ListObjectVersions answer.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/Xml.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

struct S3ObjectVersion {
    std::string versionId;  // "null" when S3 gives none
    std::optional<aws::TimePoint> lastModified;
    std::int64_t size = 0;
    std::optional<std::string> eTag;
    bool isLatest = false;
    bool isDeleteMarker = false;

    const std::string& id() const { return versionId; }

    // A Version entry; storage class, owner and checksums are not used.
    static S3ObjectVersion fromVersion(const aws::XmlNode& version);
    // A DeleteMarker entry: size 0, no entity tag.
    static S3ObjectVersion fromDeleteMarker(const aws::XmlNode& marker);
};

// Newest first; an entry without a date counts as the earliest time. Stable, so entries of equal
// time keep their order (versions before delete markers, as listed).
void sortNewestFirst(std::vector<S3ObjectVersion>& versions);

}  // namespace pelko
