/*
 * Builds an IAMRole from its record and describes who may assume it. from() stores the trust
 * policy as decoded text, and trustedEntityDescription() parses that text anew on each call, so
 * the description follows the stored document. The helpers narrow the parsed JSON step by step,
 * and a shape they do not handle ends in "-" instead of an exception.
 */
#include "Pelko/models/iam/IAMRole.h"

#include "Pelko/models/iam/IAMMapping.h"

#include <nlohmann/json.hpp>

namespace pelko {

namespace {

using nlohmann::json;

constexpr const char* kNone = "-";

// A text, or the first element of a non-empty array of texts; none for anything else.
std::optional<std::string> firstPrincipal(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_array() && !value.empty() && value.front().is_string()) return value.front().get<std::string>();
    return std::nullopt;
}

// `what` must not be empty: find would then match at the same place forever while erase removed
// nothing.
void removeAll(std::string& text, const std::string& what) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
}

// Members are tried in the order Service, AWS, Federated, and the first usable one decides. A
// Service or AWS member that firstPrincipal cannot read does not end the search; the next member
// gets its turn.
std::string describePrincipal(const json& principal) {
    if (principal.is_string()) return principal.get<std::string>();
    if (!principal.is_object()) return kNone;
    if (const auto it = principal.find("Service"); it != principal.end()) {
        if (auto service = firstPrincipal(*it)) return "AWS Service: " + *service;
    }
    if (const auto it = principal.find("AWS"); it != principal.end()) {
        if (auto aws = firstPrincipal(*it)) {
            // The ":root" ending marks a whole account, so "arn:aws:iam::123456789012:root" loses
            // both parts around the number and becomes "AWS Account: 123456789012". A user or role
            // ARN is shown in full.
            if (aws->find(":root") == std::string::npos) return "AWS: " + *aws;
            removeAll(*aws, "arn:aws:iam::");
            removeAll(*aws, ":root");
            return "AWS Account: " + *aws;
        }
    }
    if (const auto it = principal.find("Federated"); it != principal.end() && it->is_string()) {
        return "Federated: " + it->get<std::string>();
    }
    return kNone;
}

}  // namespace

std::string IAMRole::trustedEntityDescription() const {
    // With exceptions turned off, a parse error yields a discarded value, which the next line must
    // test before the document is used.
    const json document = json::parse(assumeRolePolicyDocument, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return kNone;
    const auto statements = document.find("Statement");
    if (statements == document.end() || !statements->is_array() || statements->empty()) return kNone;
    // One statement that is not an object rejects the whole document, even though only the first
    // is described.
    for (const json& statement : *statements) {
        if (!statement.is_object()) return kNone;
    }
    // front() needs a non-empty array, which the check above ensures.
    const json& first = statements->front();
    const auto principal = first.find("Principal");
    if (principal == first.end()) return kNone;
    return describePrincipal(*principal);
}

IAMRole IAMRole::from(const aws::XmlNode& role) {
    IAMRole r;
    r.roleId = aws::textOr(role, "RoleId", iam::kUnknown);
    r.roleName = aws::textOr(role, "RoleName", iam::kUnknown);
    r.arn = aws::textOr(role, "Arn", iam::kUnknown);
    r.path = aws::textOr(role, "Path", iam::kRootPath);
    r.description = aws::textOr(role, "Description", "");
    r.createdDate = aws::optionalTime(role, "CreateDate");
    // For a role without this element both reads below find nothing, leaving the date absent and
    // the region empty.
    const aws::XmlNode lastUsed = role.child("RoleLastUsed");
    r.lastUsedDate = aws::optionalTime(lastUsed, "LastUsedDate");
    r.lastUsedRegion = aws::textOr(lastUsed, "Region", "");
    r.maxSessionDuration = aws::optionalInt(role, "MaxSessionDuration").value_or(3600);
    // Decoding has to come before storing, because the percent-encoded form would not parse as
    // JSON later.
    r.assumeRolePolicyDocument = iam::percentDecoded(aws::textOr(role, "AssumeRolePolicyDocument", ""));
    r.tags = iam::tagMap(role);
    return r;
}

}  // namespace pelko
