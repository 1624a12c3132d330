#pragma once
// What the launch sheet asks EC2Service::runInstances to start. Absent members send nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

struct RunInstancesParams {
    std::string imageId;
    std::string instanceType;  // such as "t3.micro"; passed on unchanged
    std::optional<std::string> keyName;
    std::optional<std::vector<std::string>> securityGroupIds;
    std::optional<std::string> subnetId;
    std::int64_t minCount = 1;
    std::int64_t maxCount = 1;
    std::optional<std::string> nameTag;   // the "Name" tag of the new instances; empty sends none
    std::optional<std::string> userData;  // plain text; runInstances sends it Base64-encoded
    std::optional<std::int64_t> rootVolumeSize;  // GiB
    std::optional<std::string> rootVolumeType;   // such as "gp3"
    std::optional<bool> rootVolumeEncrypted;
    // The root device name of the chosen image ("/dev/xvda", "/dev/sda1", ...). The root volume
    // settings above are sent for this device: a mapping for any other name would add an extra empty
    // volume and leave the root disk as it was. Absent, empty or "-" (a model's text for a missing
    // value) means unknown, and then "/dev/xvda" is used.
    std::optional<std::string> rootDeviceName;

    bool operator==(const RunInstancesParams&) const = default;
};

}  // namespace pelko
