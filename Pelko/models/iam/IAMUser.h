#pragma once
// One IAM user, built from a User record (ListUsers, and the members of GetGroup).

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/Xml.h"
#include "Pelko/models/TagMap.h"

#include <optional>
#include <string>

namespace pelko {

struct IAMUser {
    std::string userId;
    std::string userName;  // every user operation addresses the user by it
    std::string arn;
    std::string path;
    std::optional<aws::TimePoint> createdDate;
    std::optional<aws::TimePoint> passwordLastUsed;  // absent when the password was never used
    TagMap tags;

    const std::string& id() const { return userId; }
    bool operator==(const IAMUser&) const = default;

    // Never fails: a missing id, name or ARN reads "unknown", a missing path "/".
    static IAMUser from(const aws::XmlNode& user);
};

}  // namespace pelko
