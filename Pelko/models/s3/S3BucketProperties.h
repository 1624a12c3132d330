#pragma once
// The configuration of one bucket as its inspector shows it, composed from the answers of
// GetBucketLocation, GetBucketVersioning, GetBucketEncryption and GetPublicAccessBlock. A request
// that failed is passed as an invalid node: its field takes the value of "no data".

#include "Pelko/aws/Xml.h"

#include <optional>
#include <string>

namespace pelko {

// A bucket's versioning as GetBucketVersioning tells it: never turned on (no Status), Enabled, or
// Suspended. Once turned on it is never off again: a deleted object's earlier versions remain.
enum class S3Versioning { unversioned, enabled, suspended };

struct S3BucketProperties {
    // The location constraint as S3 sends it ("eu-west-1", "EU"); none for the empty constraint of
    // us-east-1 and when the request failed.
    std::optional<std::string> region;
    std::string versioningStatus = "Disabled";  // "Enabled", "Suspended" or "Disabled"
    std::string encryptionType = "None";        // the first rule's default algorithm, or "None"
    // All four public-access-block settings on; none without a configuration.
    std::optional<bool> publicAccessBlocked;

    // Each argument is the root element of that answer (LocationConstraint,
    // VersioningConfiguration, ServerSideEncryptionConfiguration, PublicAccessBlockConfiguration).
    static S3BucketProperties from(const aws::XmlNode& location, const aws::XmlNode& versioning,
                                   const aws::XmlNode& encryption, const aws::XmlNode& publicAccessBlock);
};

}  // namespace pelko
