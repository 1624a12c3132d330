/*
 * Reads Version and DeleteMarker entries through one helper for their shared fields, so both kinds
 * can stand in one list, which sortNewestFirst orders in place.
 */
#include "Pelko/models/s3/S3ObjectVersion.h"

#include "Pelko/aws/XmlRecord.h"

#include <algorithm>

namespace pelko {

namespace {

S3ObjectVersion common(const aws::XmlNode& entry) {
    S3ObjectVersion version;
    version.versionId = aws::textOr(entry, "VersionId", "null");
    version.lastModified = aws::optionalTime(entry, "LastModified");
    version.isLatest = aws::optionalBool(entry, "IsLatest").value_or(false);
    return version;
}

}  // namespace

S3ObjectVersion S3ObjectVersion::fromVersion(const aws::XmlNode& version) {
    S3ObjectVersion v = common(version);
    v.size = aws::optionalInt(version, "Size").value_or(0);
    v.eTag = aws::optionalText(version, "ETag");
    return v;
}

S3ObjectVersion S3ObjectVersion::fromDeleteMarker(const aws::XmlNode& marker) {
    S3ObjectVersion v = common(marker);
    v.isDeleteMarker = true;
    return v;
}

void sortNewestFirst(std::vector<S3ObjectVersion>& versions) {
    std::stable_sort(versions.begin(), versions.end(), [](const S3ObjectVersion& a, const S3ObjectVersion& b) {
        // The flag outranks the date: an entry marked latest stays ahead of one with a later time.
        // Equal entries compare false both ways, as the sort requires, and stable_sort then keeps
        // their order.
        if (a.isLatest != b.isLatest) return a.isLatest;
        const auto earliest = aws::TimePoint::min();
        return a.lastModified.value_or(earliest) > b.lastModified.value_or(earliest);
    });
}

}  // namespace pelko
