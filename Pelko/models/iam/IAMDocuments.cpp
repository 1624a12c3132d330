/*
 * Holds the starting policy documents and derives the display texts for session length and policy
 * type.
 */
#include "Pelko/models/iam/IAMDocuments.h"

namespace pelko {

const std::string_view kDefaultTrustPolicyDocument =
    "{\n"
    "  \"Version\": \"2012-10-17\",\n"
    "  \"Statement\": [\n"
    "    {\n"
    "      \"Effect\": \"Allow\",\n"
    "      \"Principal\": {\n"
    "        \"Service\": \"ec2.amazonaws.com\"\n"
    "      },\n"
    "      \"Action\": \"sts:AssumeRole\"\n"
    "    }\n"
    "  ]\n"
    "}";

const std::string_view kDefaultPolicyDocument =
    "{\n"
    "  \"Version\": \"2012-10-17\",\n"
    "  \"Statement\": [\n"
    "    {\n"
    "      \"Effect\": \"Allow\",\n"
    "      \"Action\": [],\n"
    "      \"Resource\": \"*\"\n"
    "    }\n"
    "  ]\n"
    "}";

std::string sessionDurationText(std::int64_t seconds) {
    // Integer division drops the rest at each step: 5430 / 3600 is 1, the remainder 1830 / 60 is
    // 30, giving "1h 30m".
    return std::to_string(seconds / 3600) + "h " + std::to_string((seconds % 3600) / 60) + "m";
}

std::string managedPolicyType(std::string_view policyArn) {
    // Customer policies carry an account number where this prefix has "aws", so they do not match
    // it.
    return policyArn.starts_with("arn:aws:iam::aws:policy") ? "AWS managed" : "Customer managed";
}

}  // namespace pelko
