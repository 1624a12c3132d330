#pragma once
// One managed policy attached to a user, group or role (an AttachedPolicy record).

#include "Pelko/aws/Xml.h"

#include <string>
#include <string_view>

namespace pelko {

struct IAMAttachedPolicy {
    std::string policyArn;
    std::string policyName;

    const std::string& id() const { return policyArn; }
    bool operator==(const IAMAttachedPolicy&) const = default;

    // AWS's own policies live under this ARN prefix; every other policy is the account's.
    static constexpr std::string_view kAWSManagedPrefix = "arn:aws:iam::aws:policy";
    bool isAWSManaged() const { return policyArn.starts_with(kAWSManagedPrefix); }

    static IAMAttachedPolicy from(const aws::XmlNode& attached);
};

}  // namespace pelko
