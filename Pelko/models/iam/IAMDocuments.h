#pragma once
// The texts of the IAM group, role and policy screens that are worked out rather than shown as
// AWS sends them: the documents the create sheets start from, a role's maximum session, and a
// managed policy's type.

#include <cstdint>
#include <string>
#include <string_view>

namespace pelko {

// The create-role sheet's trust policy: EC2 may assume the role (12 lines, 190 characters,
// LF-joined, no final LF).
extern const std::string_view kDefaultTrustPolicyDocument;
// The create-policy sheet's document: one statement allowing no action yet on every resource
// (10 lines, 130 characters, LF-joined, no final LF). AWS refuses it as it stands.
extern const std::string_view kDefaultPolicyDocument;

// "Max Session Duration": whole hours and the minutes left, seconds dropped: 900 → "0h 15m",
// 5430 → "1h 30m", 43200 → "12h 0m".
std::string sessionDurationText(std::int64_t seconds);

// A managed policy's type by its ARN: "AWS managed" for arn:aws:iam::aws:policy…, else
// "Customer managed".
std::string managedPolicyType(std::string_view policyArn);

}  // namespace pelko
