#pragma once
// One ElastiCache cache subnet group with its subnets, built from a CacheSubnetGroup record of
// DescribeCacheSubnetGroups. Every missing text is "-".

#include "Pelko/aws/Xml.h"

#include <string>
#include <vector>

namespace pelko {

struct ElastiCacheSubnetGroup {
    struct SubnetInfo {
        std::string subnetId{"-"};
        std::string availabilityZone{"-"};

        const std::string& id() const { return subnetId; }
        bool operator==(const SubnetInfo&) const = default;
    };

    std::string cacheSubnetGroupName{"-"};
    std::string cacheSubnetGroupDescription{"-"};
    std::string arn{"-"};
    std::string vpcId{"-"};
    std::vector<SubnetInfo> subnets;

    const std::string& id() const { return cacheSubnetGroupName; }
    bool operator==(const ElastiCacheSubnetGroup&) const = default;

    static ElastiCacheSubnetGroup from(const aws::XmlNode& record);
};

}  // namespace pelko
