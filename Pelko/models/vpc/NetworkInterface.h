#pragma once
// One elastic network interface, built from a NetworkInterface record of
// DescribeNetworkInterfaces (networkInterfaceSet/item). Only `tags` changes afterwards, when the
// inspector adds or removes a tag.

#include "Pelko/models/NamedColor.h"
#include "Pelko/models/ec2/EC2Mapping.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelko {

struct NetworkInterface {
    enum class Status { available, inUse, associated, detaching, attaching, unknown };

    // The status whose raw text equals the text exactly; none otherwise.
    static std::optional<Status> statusFromRawValue(std::string_view rawValue);

    struct SecurityGroupRef {
        std::string id;    // the group id, empty when the API gave none
        std::string name;  // the group name, empty when the API gave none
        bool operator==(const SecurityGroupRef&) const = default;
    };

    std::string networkInterfaceId{ec2::kUnknown};
    std::string description;
    Status status = Status::unknown;
    std::optional<std::string> vpcId;
    std::optional<std::string> subnetId;
    std::optional<std::string> availabilityZone;
    std::optional<std::string> macAddress;
    std::optional<std::string> privateIpAddress;
    std::optional<std::string> privateDnsName;
    bool sourceDestCheck = true;
    std::optional<std::string> interfaceType;  // "interface", "natGateway", "vpc_endpoint", ...
    // From the attachment; all absent without one.
    std::optional<std::string> instanceId;
    std::optional<std::string> attachmentId;
    std::optional<std::string> attachmentStatus;
    std::optional<std::int64_t> deviceIndex;
    std::vector<SecurityGroupRef> securityGroups;
    std::vector<std::string> ipv6Addresses;
    TagMap tags;

    const std::string& id() const { return networkInterfaceId; }
    std::string name() const { return ec2::nameTag(tags); }

    bool operator==(const NetworkInterface&) const = default;

    // One networkInterfaceSet/item element; never fails.
    static NetworkInterface from(const aws::XmlNode& item);
};

// "available", "in-use", "associated", "detaching", "attaching", "unknown".
std::string_view rawValue(NetworkInterface::Status status);
// "Available", "In Use", "Associated", "Detaching", "Attaching", "Unknown".
std::string_view label(NetworkInterface::Status status);
// orange for available; green for in use and associated; yellow for detaching; blue for
// attaching; gray for unknown.
NamedColor color(NetworkInterface::Status status);

}  // namespace pelko
