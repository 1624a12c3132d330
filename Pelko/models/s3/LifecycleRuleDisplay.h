#pragma once
// One lifecycle rule of a bucket reduced to display texts, from a GetBucketLifecycleConfiguration
// answer's Rule record: which objects it applies to, when they expire and move to other storage
// classes, and what happens to noncurrent versions and unfinished uploads.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/Xml.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

struct LifecycleRuleDisplay {
    struct TransitionDisplay {
        std::string id;            // always a new UUID text
        std::string storageClass;  // "Unknown" when absent
        std::string timing;        // "After 30 days", "On Jan 5, 2026", or empty
    };

    std::string id;                  // the rule's ID (also when empty), or a new UUID text
    std::string status;              // "Unknown" when absent
    std::string filterDescription;   // "Prefix: logs/, Tag: env=prod", or "All objects"
    std::optional<std::string> expirationDescription;
    std::vector<TransitionDisplay> transitions;
    std::optional<std::string> noncurrentExpiration;
    std::vector<TransitionDisplay> noncurrentTransitions;
    std::optional<std::int64_t> abortIncompleteMultipartDays;
};

// From a Transition record (Date, Days, StorageClass): Days wins over Date.
LifecycleRuleDisplay::TransitionDisplay makeTransitionDisplay(const aws::XmlNode& transition);
// From a Rule record. The rule's top-level Prefix (outside its Filter) is not consulted.
LifecycleRuleDisplay makeLifecycleRuleDisplay(const aws::XmlNode& rule);

// "After 1 day", "After 30 days".
std::string dayPhrase(std::int64_t days);
// "On Jan 5, 2026": the calendar day in UTC, where S3 puts lifecycle dates (midnight UTC).
std::string datePhrase(aws::TimePoint date);

}  // namespace pelko
