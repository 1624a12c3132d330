#pragma once
// One IAM role, built from a Role record (ListRoles), with the Trusted Entity text the role table
// shows, worked out from the trust policy.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/Xml.h"
#include "Pelko/models/TagMap.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pelko {

struct IAMRole {
    std::string roleId;
    std::string roleName;
    std::string arn;
    std::string path;
    std::string description;
    std::optional<aws::TimePoint> createdDate;
    std::optional<aws::TimePoint> lastUsedDate;  // of RoleLastUsed
    std::string lastUsedRegion;                  // of RoleLastUsed; empty when none
    std::int64_t maxSessionDuration = 3600;
    std::string assumeRolePolicyDocument;  // percent-decoded when it could be
    TagMap tags;

    const std::string& id() const { return roleId; }
    bool operator==(const IAMRole&) const = default;

    // Who may assume the role, from the first statement's Principal: "AWS Service: <service>",
    // "AWS Account: <account>" (a root ARN), "AWS: <arn>", "Federated: <provider>", a plain
    // principal text such as "*", or "-" for anything else (unreadable JSON included). Only the
    // first statement and, within a member, the first principal count.
    std::string trustedEntityDescription() const;

    static IAMRole from(const aws::XmlNode& role);
};

}  // namespace pelko
