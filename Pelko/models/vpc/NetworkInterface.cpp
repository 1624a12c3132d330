/*
 * Maps one XML record to a NetworkInterface and translates its status between API text, display
 * label and colour. A single table serves both directions: the mapping looks the received text up
 * in it, and the free functions read the other columns back from the enum value. Most absent
 * elements stay absent as empty optionals, while the id, status and source/destination check get
 * fallback values.
 */
#include "Pelko/models/vpc/NetworkInterface.h"

#include "Pelko/models/StateTable.h"

#include <array>
#include <utility>

namespace pelko {

namespace {

// One row per Status enumerator keeps text, label and colour together. A new enumerator needs its
// own row and a larger array size; raising the size alone would leave a value-initialised row at
// the end.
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

// The inverse of rawValue for the listed texts: "in-use" gives inUse, while a text in no row gives
// none and leaves the fallback to the caller.
std::optional<NetworkInterface::Status> NetworkInterface::statusFromRawValue(std::string_view raw) {
    return stateCase(kStatuses, raw);
}

NetworkInterface NetworkInterface::from(const aws::XmlNode& item) {
    NetworkInterface eni;
    eni.networkInterfaceId = aws::textOr(item, "networkInterfaceId", ec2::kUnknown);
    eni.description = aws::textOr(item, "description", "");
    // Two paths end in unknown: without a status element the member's default stands, and a text
    // the table does not list is replaced by value_or.
    if (const auto status = aws::optionalText(item, "status")) {
        eni.status = statusFromRawValue(*status).value_or(Status::unknown);
    }
    eni.vpcId = aws::optionalText(item, "vpcId");
    eni.subnetId = aws::optionalText(item, "subnetId");
    eni.availabilityZone = aws::optionalText(item, "availabilityZone");
    eni.macAddress = aws::optionalText(item, "macAddress");
    eni.privateIpAddress = aws::optionalText(item, "privateIpAddress");
    eni.privateDnsName = aws::optionalText(item, "privateDnsName");
    // Absent reads as true, matching the member's default, so only an explicit false shows the
    // check as switched off.
    eni.sourceDestCheck = aws::optionalBool(item, "sourceDestCheck").value_or(true);
    eni.interfaceType = aws::optionalText(item, "interfaceType");
    if (const aws::XmlNode attachment = item.child("attachment")) {
        eni.instanceId = attachment.optionalChildText("instanceId");
        eni.attachmentId = attachment.optionalChildText("attachmentId");
        eni.attachmentStatus = attachment.optionalChildText("status");
        // Kept optional because 0 is a real device index and must stay distinct from having none.
        eni.deviceIndex = aws::optionalInt(attachment, "deviceIndex");
    }
    for (const aws::XmlNode& group : aws::members(item, "groupSet")) {
        eni.securityGroups.push_back({group.childText("groupId"), group.childText("groupName")});
    }
    for (const aws::XmlNode& address : aws::members(item, "ipv6AddressesSet")) {
        // An address element without its text is skipped, whereas a security group above is added
        // even when its id or name is missing.
        if (auto ipv6 = address.optionalChildText("ipv6Address")) eni.ipv6Addresses.push_back(std::move(*ipv6));
    }
    eni.tags = ec2::tagMap(item);
    return eni;
}

}  // namespace pelko
