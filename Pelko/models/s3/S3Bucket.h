#pragma once
// One bucket of the account, from a ListBuckets answer's Buckets/Bucket record.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/Xml.h"

#include <optional>
#include <string>

namespace pelko {

struct S3Bucket {
    std::string name;
    std::optional<aws::TimePoint> creationDate;

    const std::string& id() const { return name; }

    // Name "unknown" when the record has none; BucketRegion and BucketArn are not used.
    static S3Bucket from(const aws::XmlNode& bucket);
};

}  // namespace pelko
