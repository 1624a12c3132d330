#pragma once
// One access key of a user, from an AccessKeyMetadata record (ListAccessKeys) or the AccessKey
// record of CreateAccessKey. The record has no place for a secret: the secret AWS returns with a
// new key is never read.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/Xml.h"

#include <optional>
#include <string>

namespace pelko {

struct IAMAccessKey {
    std::string accessKeyId;
    std::string userName;
    // "Active", "Inactive", "Expired" or any other text AWS sends; "unknown" when it sends none.
    std::string status;
    std::optional<aws::TimePoint> createdDate;

    const std::string& id() const { return accessKeyId; }
    bool operator==(const IAMAccessKey&) const = default;

    static constexpr const char* kActive = "Active";
    static constexpr const char* kInactive = "Inactive";
    bool isActive() const { return status == kActive; }

    static IAMAccessKey from(const aws::XmlNode& key);
};

}  // namespace pelko
