#pragma once
// One managed policy, built from a Policy record (ListPolicies, customer-managed or all).

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/Xml.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pelko {

struct IAMPolicy {
    std::string policyId;
    std::string policyName;
    std::string arn;
    std::string path;
    std::string description;
    std::int64_t attachmentCount = 0;
    std::optional<aws::TimePoint> createdDate;
    std::optional<aws::TimePoint> updatedDate;
    std::string defaultVersionId;  // "v1" when AWS names none

    const std::string& id() const { return policyId; }
    bool operator==(const IAMPolicy&) const = default;

    static IAMPolicy from(const aws::XmlNode& policy);
};

}  // namespace pelko
