#pragma once
// One route table with its routes and associations, built from a RouteTable record of
// DescribeRouteTables (routeTableSet/item).

#include "Pelko/models/ec2/EC2Mapping.h"
#include "Pelko/models/UUID.h"

#include <optional>
#include <string>
#include <vector>

namespace pelko {

struct VPCRouteTable {
    struct Route {
        UUID id = UUID::random();  // new at every mapping
        std::string destinationCidr{ec2::kDash};  // IPv4 CIDR, else IPv6 CIDR, else "-"
        std::string targetId{ec2::kDash};
        // "Gateway", "NAT Gateway", "Network Interface", "Instance", "VPC Peering",
        // "Transit Gateway", or "-": the first target member present, in that order.
        std::string targetType{ec2::kDash};
        std::string state{ec2::kUnknown};  // "active", "blackhole", "filtered", ...

        // One routeSet/item element; never fails.
        static Route from(const aws::XmlNode& route);
    };

    struct Association {
        std::string associationId;  // a new UUID text when the API gives none
        std::optional<std::string> subnetId;
        bool isMain = false;
        const std::string& id() const { return associationId; }
    };

    std::string routeTableId{ec2::kUnknown};
    std::string vpcId{ec2::kDash};
    std::vector<Route> routes;
    std::vector<Association> associations;
    TagMap tags;

    const std::string& id() const { return routeTableId; }
    std::string name() const { return ec2::nameTag(tags); }
    // The main route table of its VPC: one of its associations is the main one.
    bool isMain() const {
        for (const Association& association : associations) {
            if (association.isMain) return true;
        }
        return false;
    }

    // One routeTableSet/item element; never fails.
    static VPCRouteTable from(const aws::XmlNode& item);
};

}  // namespace pelko
