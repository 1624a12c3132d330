/*
 * Fills an IAMMFADevice by position, so the values must follow the field order of the struct.
 */
#include "Pelko/models/iam/IAMMFADevice.h"

#include "Pelko/models/iam/IAMMapping.h"

namespace pelko {

IAMMFADevice IAMMFADevice::from(const aws::XmlNode& device) {
    return {aws::textOr(device, "SerialNumber", iam::kUnknown), aws::textOr(device, "UserName", iam::kUnknown),
            aws::optionalTime(device, "EnableDate")};
}

}  // namespace pelko
