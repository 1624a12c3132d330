#pragma once
// The label/value rows the bucket inspector shows for a bucket's configuration, each CORS rule
// and each lifecycle rule.

#include "Pelko/models/s3/CORSRuleDisplay.h"
#include "Pelko/models/s3/LifecycleRuleDisplay.h"
#include "Pelko/models/s3/S3BucketProperties.h"

#include <string>
#include <vector>

namespace pelko {

struct S3PropertyLine {
    std::string label;
    std::string value;
    bool operator==(const S3PropertyLine&) const = default;
};

// "Region": the location constraint, "us-east-1" when there is none.
std::string bucketRegionText(const S3BucketProperties& properties);
// "Versioning", "Encryption", "Public Access" ("Blocked", "Allowed", "Not configured").
std::vector<S3PropertyLine> bucketConfigurationRows(const S3BucketProperties& properties);

// The rule's non-empty lists joined by ", " and its maximum age.
std::vector<S3PropertyLine> corsRuleRows(const CORSRuleDisplay& rule);

// "30 days → GLACIER".
std::string transitionText(const LifecycleRuleDisplay::TransitionDisplay& transition);
// "Filter" always; then the expiration, the transitions, the noncurrent expiration and
// transitions, and the days after which unfinished uploads are aborted, each when present.
std::vector<S3PropertyLine> lifecycleRuleRows(const LifecycleRuleDisplay& rule);

}  // namespace pelko
