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

// The versions of one key in S3's order: the latest first, then the newest first, an entry without
// a date as the earliest. S3 lists a key's versions and delete markers together in that order, and
// it holds where a delete marker and the version it hides share a time: entries of equal time keep
// the order they are given in. Versions listed apart from their markers are brought into the same
// order by the latest flag and the times.
void sortNewestFirst(std::vector<S3ObjectVersion>& versions);

}  // namespace pelko
