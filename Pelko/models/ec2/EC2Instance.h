#pragma once
// One EC2 instance of the selected profile and region, built from an Instance record of
// DescribeInstances (reservationSet/item/instancesSet/item), and the fixed table of hourly prices
// with the price texts the instance screens and the launch form show.

#include "Pelko/models/InternedText.h"
#include "Pelko/models/NamedColor.h"
#include "Pelko/models/ec2/EC2InstanceState.h"
#include "Pelko/models/ec2/EC2Mapping.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelko {

struct EC2Instance {
    // The one instance-state type of the app (also the one StatusBadgeView shows).
    using InstanceState = EC2InstanceState;

    // A fleet's instances share a few dozen groups: their ids and names are kept once for all.
    // Both are always set (the name is the id when AWS gives none).
    struct SecurityGroupRef {
        InternedText groupId{""};
        InternedText groupName{""};
        const std::string& id() const { return *groupId; }
        bool operator==(const SecurityGroupRef&) const = default;
    };

    struct BlockDeviceMapping {
        std::string deviceName;  // "/dev/xvda"
        std::string volumeId;
        std::string status;  // the attachment status: "attached", "attaching", ... or "unknown"
        // volumeId + "-" + deviceName: the same volume on two devices gives two rows.
        std::string id() const { return volumeId + "-" + deviceName; }
        bool operator==(const BlockDeviceMapping&) const = default;
    };

    std::string instanceId{ec2::kUnknown};
    std::string name;
    std::string instanceType{ec2::kUnknown};
    InstanceState state = InstanceState::unknown;
    std::optional<std::string> publicIP;
    std::optional<std::string> publicDnsName;  // as received, also when empty
    std::optional<std::string> privateIP;
    std::optional<aws::TimePoint> launchTime;
    // The fields that a fleet's instances share (a few zones, VPCs, subnets, images, key pairs,
    // profiles and status values among thousands of instances) are kept once for all of them.
    InternedText availabilityZone;
    InternedText vpcId;
    InternedText subnetId;
    InternedText platform;  // platformDetails, such as "Linux/UNIX"
    InternedText architecture;
    InternedText imageId;
    InternedText keyName;
    InternedText iamInstanceProfile;  // the last path piece of the profile's ARN
    std::vector<SecurityGroupRef> securityGroups;
    std::vector<BlockDeviceMapping> blockDeviceMappings;
    TagMap tags;
    // Set by the instance screen from DescribeInstanceStatus; absent until then.
    InternedText systemStatus;
    InternedText instanceStatus;
    InternedText attachedEbsStatus;

    const std::string& id() const { return instanceId; }
    // Lets a refresh tell changed instances from unchanged ones.
    bool operator==(const EC2Instance&) const = default;

    // One instancesSet/item element. Never fails: every missing member has its default.
    static EC2Instance from(const aws::XmlNode& item);

    // The state whose raw value equals the text exactly (case-sensitive); none otherwise.
    static std::optional<InstanceState> stateFromRawValue(std::string_view rawValue);

    // The fixed price list: 124 (instance type, US dollars per hour) pairs in catalogue order
    // (t2, t3, t3a, t4g, m5, ... p3), one price per type whatever the region.
    static const std::vector<std::pair<std::string_view, double>>& instanceTypePriceList();
    // Exact, case-sensitive lookup in the price map (built once, thread-safe); none for other types.
    static std::optional<double> hourlyPrice(std::string_view instanceType);
    // "$%.4g/hr": "$0.0104/hr", "$1.058/hr"; none when the type has no price.
    static std::optional<std::string> hourlyPriceText(std::string_view instanceType);
    // "$%.4g/hr (~$%.0f/mo)" with 730 hours a month: "$0.0104/hr (~$8/mo)".
    static std::optional<std::string> priceText(std::string_view instanceType);
};

// "pending", "running", "shutting-down", "terminated", "stopping", "stopped", "unknown".
std::string_view rawValue(EC2InstanceState state);
// "Pending", "Running", "Shutting Down", "Terminated", "Stopping", "Stopped", "Unknown".
std::string_view displayName(EC2InstanceState state);
// orange while pending, stopping or shutting down; green running; red stopped; gray otherwise.
NamedColor color(EC2InstanceState state);
// False only for shuttingDown and terminated.
bool isNotTerminating(EC2InstanceState state);

}  // namespace pelko
