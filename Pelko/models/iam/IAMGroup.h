#pragma once
// One IAM group, built from a Group record (ListGroups).

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/Xml.h"

#include <optional>
#include <string>

namespace pelko {

struct IAMGroup {
    std::string groupId;
    std::string groupName;
    std::string arn;
    std::string path;
    std::optional<aws::TimePoint> createdDate;

    const std::string& id() const { return groupId; }
    bool operator==(const IAMGroup&) const = default;

    static IAMGroup from(const aws::XmlNode& group);
};

}  // namespace pelko
