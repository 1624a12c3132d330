/*
 * Maps one XML record to a VPCRouteTable with its routes and associations. Route::from reduces the
 * several possible target elements of a route to one id and one label by trying kTargets in order.
 * Routes and associations keep the order in which they were received.
 */
#include "Pelko/models/vpc/VPCRouteTable.h"

#include <array>
#include <utility>

namespace pelko {

namespace {

// The route's target: the first of these members present decides id and label.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kTargets{{
    {"gatewayId", "Gateway"},
    {"natGatewayId", "NAT Gateway"},
    {"networkInterfaceId", "Network Interface"},
    {"instanceId", "Instance"},
    {"vpcPeeringConnectionId", "VPC Peering"},
    {"transitGatewayId", "Transit Gateway"},
}};

}  // namespace

VPCRouteTable::Route VPCRouteTable::Route::from(const aws::XmlNode& route) {
    Route result;
    if (auto cidr = aws::optionalText(route, "destinationCidrBlock")) {
        result.destinationCidr = std::move(*cidr);
    } else {
        result.destinationCidr = aws::textOr(route, "destinationIpv6CidrBlock", ec2::kDash);
    }
    // Row order is the precedence: a route carrying both networkInterfaceId and instanceId is
    // shown as "Network Interface", since that row comes first. Id and label are set together from
    // one row, so with no match both remain "-".
    for (const auto& [member, label] : kTargets) {
        if (auto target = aws::optionalText(route, member)) {
            result.targetId = std::move(*target);
            result.targetType = std::string(label);
            break;
        }
    }
    result.state = aws::textOr(route, "state", ec2::kUnknown);
    return result;
}

VPCRouteTable VPCRouteTable::from(const aws::XmlNode& item) {
    VPCRouteTable table;
    table.routeTableId = aws::textOr(item, "routeTableId", ec2::kUnknown);
    table.vpcId = aws::textOr(item, "vpcId", ec2::kDash);
    for (const aws::XmlNode& route : aws::members(item, "routeSet")) table.routes.push_back(Route::from(route));
    for (const aws::XmlNode& association : aws::members(item, "associationSet")) {
        auto associationId = association.optionalChildText("routeTableAssociationId");
        // The random text gives id() a value even when the API sends none; it differs at each
        // mapping, so it cannot identify the association across reloads.
        table.associations.push_back({associationId ? std::move(*associationId) : UUID::random().uuidString(),
                                      association.optionalChildText("subnetId"),
                                      aws::optionalBool(association, "main").value_or(false)});
    }
    table.tags = ec2::tagMap(item);
    return table;
}

}  // namespace pelko
