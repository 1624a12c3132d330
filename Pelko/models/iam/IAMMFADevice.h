#pragma once
// One MFA device of a user (an MFADevice record of ListMFADevices).

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/Xml.h"

#include <optional>
#include <string>

namespace pelko {

struct IAMMFADevice {
    std::string serialNumber;
    std::string userName;
    std::optional<aws::TimePoint> enableDate;

    const std::string& id() const { return serialNumber; }
    bool operator==(const IAMMFADevice&) const = default;

    static IAMMFADevice from(const aws::XmlNode& device);
};

}  // namespace pelko
