#include "Pelko/models/vpc/NetworkInterface.h"

#include "Pelko/models/StateTable.h"

#include <array>
#include <utility>

namespace pelko {

namespace {

constexpr std::array<StateRow<NetworkInterface::Status>, 6> kStatuses{{
    {NetworkInterface::Status::available, "available", "Available", NamedColor::orange},
    {NetworkInterface::Status::inUse, "in-use", "In Use", NamedColor::green},
    {NetworkInterface::Status::associated, "associated", "Associated", NamedColor::green},
    {NetworkInterface::Status::detaching, "detaching", "Detaching", NamedColor::yellow},
    {NetworkInterface::Status::attaching, "attaching", "Attaching", NamedColor::blue},
    {NetworkInterface::Status::unknown, "unknown", "Unknown", NamedColor::gray},
}};

}  // namespace

std::string_view rawValue(NetworkInterface::Status status) { return stateRowOrLast(kStatuses, status).apiText; }

std::string_view label(NetworkInterface::Status status) { return stateRowOrLast(kStatuses, status).label; }

NamedColor color(NetworkInterface::Status status) { return stateRowOrLast(kStatuses, status).color; }

std::optional<NetworkInterface::Status> NetworkInterface::statusFromRawValue(std::string_view raw) {
    return stateCase(kStatuses, raw);
}

NetworkInterface NetworkInterface::from(const aws::XmlNode& item) {
    NetworkInterface eni;
    eni.networkInterfaceId = ec2::textOr(item, "networkInterfaceId", ec2::kUnknown);
    eni.description = ec2::textOr(item, "description", "");
    if (const auto status = ec2::optionalText(item, "status")) {
        eni.status = statusFromRawValue(*status).value_or(Status::unknown);
    }
    eni.vpcId = ec2::optionalText(item, "vpcId");
    eni.subnetId = ec2::optionalText(item, "subnetId");
    eni.availabilityZone = ec2::optionalText(item, "availabilityZone");
    eni.macAddress = ec2::optionalText(item, "macAddress");
    eni.privateIpAddress = ec2::optionalText(item, "privateIpAddress");
    eni.privateDnsName = ec2::optionalText(item, "privateDnsName");
    eni.sourceDestCheck = ec2::optionalBool(item, "sourceDestCheck").value_or(true);
    eni.interfaceType = ec2::optionalText(item, "interfaceType");
    if (const aws::XmlNode attachment = item.child("attachment")) {
        eni.instanceId = attachment.optionalChildText("instanceId");
        eni.attachmentId = attachment.optionalChildText("attachmentId");
        eni.attachmentStatus = attachment.optionalChildText("status");
        eni.deviceIndex = ec2::optionalInt(attachment, "deviceIndex");
    }
    for (const aws::XmlNode& group : ec2::items(item, "groupSet")) {
        eni.securityGroups.push_back({group.childText("groupId"), group.childText("groupName")});
    }
    for (const aws::XmlNode& address : ec2::items(item, "ipv6AddressesSet")) {
        if (auto ipv6 = address.optionalChildText("ipv6Address")) eni.ipv6Addresses.push_back(std::move(*ipv6));
    }
    eni.tags = ec2::tagMap(item);
    return eni;
}

}  // namespace pelko
