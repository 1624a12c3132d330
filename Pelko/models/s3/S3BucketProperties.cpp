/*
 * Merges four separate S3 answers into one value. Each block reads one answer and sets one field,
 * so a failed request leaves that field at its default while the others are still filled.
 */
#include "Pelko/models/s3/S3BucketProperties.h"

#include "Pelko/aws/XmlRecord.h"

namespace pelko {

S3BucketProperties S3BucketProperties::from(const aws::XmlNode& location, const aws::XmlNode& versioning,
                                            const aws::XmlNode& encryption, const aws::XmlNode& publicAccessBlock) {
    S3BucketProperties properties;

    if (location && location.name() == "LocationConstraint") {
        std::string constraint = location.text();
        if (!constraint.empty()) properties.region = std::move(constraint);
    }

    if (const auto status = aws::optionalText(versioning, "Status")) {
        // A status other than "Enabled" reads as "Suspended"; without a Status the default
        // "Disabled" remains.
        properties.versioningStatus = *status == "Enabled" ? "Enabled" : "Suspended";
    }

    const aws::XmlNode firstRule = encryption.child("Rule");
    if (auto algorithm = aws::optionalText(firstRule.child("ApplyServerSideEncryptionByDefault"), "SSEAlgorithm")) {
        properties.encryptionType = std::move(*algorithm);
    }

    if (publicAccessBlock && publicAccessBlock.name() == "PublicAccessBlockConfiguration") {
        bool allOn = true;
        for (const char* setting : {"BlockPublicAcls", "IgnorePublicAcls", "BlockPublicPolicy", "RestrictPublicBuckets"}) {
            // A missing setting counts as off, so three settings on and one absent give false,
            // which differs from the empty value of a bucket without a configuration.
            allOn = allOn && aws::optionalBool(publicAccessBlock, setting).value_or(false);
        }
        properties.publicAccessBlocked = allOn;
    }
    return properties;
}

}  // namespace pelko
