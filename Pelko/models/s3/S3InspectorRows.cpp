/*
 * Turns a bucket's settings and rules into label and value rows, in the order they are to be
 * shown. Most values arrive already worded; here absent ones are dropped, or replaced by a fixed
 * text for region and public access, and lists are joined into one line.
 */
#include "Pelko/models/s3/S3InspectorRows.h"

namespace pelko {

std::string bucketRegionText(const S3BucketProperties& properties) {
    return properties.region.value_or("us-east-1");
}

std::vector<S3PropertyLine> bucketConfigurationRows(const S3BucketProperties& properties) {
    std::string access = "Not configured";
    if (properties.publicAccessBlocked) access = *properties.publicAccessBlocked ? "Blocked" : "Allowed";
    return {{"Versioning", properties.versioningStatus},
            {"Encryption", properties.encryptionType},
            {"Public Access", access}};
}

namespace {

std::string joined(const std::vector<std::string>& values) {
    std::string text;
    for (const std::string& value : values) {
        if (!text.empty()) text += ", ";
        text += value;
    }
    return text;
}

}  // namespace

std::vector<S3PropertyLine> corsRuleRows(const CORSRuleDisplay& rule) {
    std::vector<S3PropertyLine> rows;
    const auto addList = [&](const char* label, const std::vector<std::string>& values) {
        // An empty list gets no row, so a rule without exposed headers has no "Expose Headers"
        // line.
        if (!values.empty()) rows.push_back({label, joined(values)});
    };
    addList("Allowed Origins", rule.allowedOrigins);
    addList("Allowed Methods", rule.allowedMethods);
    addList("Allowed Headers", rule.allowedHeaders);
    addList("Expose Headers", rule.exposeHeaders);
    // Tests for presence, not for the value: an age of 0 still gives a row.
    if (rule.maxAgeSeconds) rows.push_back({"Max Age (seconds)", std::to_string(*rule.maxAgeSeconds)});
    return rows;
}

std::string transitionText(const LifecycleRuleDisplay::TransitionDisplay& transition) {
    // A timing of "After 30 days" and the class GLACIER give "After 30 days → GLACIER".
    return transition.timing + " \u2192 " + transition.storageClass;
}

std::vector<S3PropertyLine> lifecycleRuleRows(const LifecycleRuleDisplay& rule) {
    std::vector<S3PropertyLine> rows{{"Filter", rule.filterDescription}};
    if (rule.expirationDescription) rows.push_back({"Expiration", *rule.expirationDescription});
    for (const auto& transition : rule.transitions) rows.push_back({"Transition", transitionText(transition)});
    if (rule.noncurrentExpiration) rows.push_back({"Noncurrent Expiration", *rule.noncurrentExpiration});
    for (const auto& transition : rule.noncurrentTransitions)
        rows.push_back({"Noncurrent Transition", transitionText(transition)});
    // Unlike the timings above, this arrives as a number and is worded here: 7 gives "After 7
    // days".
    if (rule.abortIncompleteMultipartDays)
        rows.push_back({"Abort Incomplete Uploads", dayPhrase(*rule.abortIncompleteMultipartDays)});
    return rows;
}

}  // namespace pelko
