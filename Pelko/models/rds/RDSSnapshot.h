/*
 * Declares value types for RDS snapshots, parameter groups and subnet groups, each filled by its
 * own static from and compared member by member. The member initialisers match the fallbacks used
 * in from, so a default-constructed object equals one built from an element that has none of the
 * members; a changed default has to be changed in both places.
 */
#pragma once
// One DB snapshot, built from a DBSnapshot record of DescribeDBSnapshots.

#include "Pelko/aws/DateTime.h"
#include "Pelko/models/StateTable.h"
#include "Pelko/models/TagMap.h"
#include "Pelko/models/rds/RDSMapping.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace pelko {

struct RDSSnapshot {
    // `other` has no row in the table: statusOf takes it as the sign that the lookup failed and
    // then keeps the received text.
    enum class StatusCase { other, available, creating, deleting };
    // The API texts must be lower case, since statusOf lower-cases the received text before the
    // lookup; a row spelled "Available" would not match.
    static constexpr std::array<StateRow<StatusCase>, 3> kStatusRows{{
        {StatusCase::available, "available", "Available", NamedColor::green},
        {StatusCase::creating, "creating", "Creating", NamedColor::orange},
        {StatusCase::deleting, "deleting", "Deleting", NamedColor::orange},
    }};
    using SnapshotStatus = OpenState<StatusCase, kStatusRows>;

    std::string dbSnapshotIdentifier{rds::kUnknown};
    std::string dbInstanceIdentifier{rds::kDash};  // the source instance
    std::string snapshotArn;
    std::string engine{rds::kDash};
    std::string engineVersion{rds::kDash};
    SnapshotStatus status;
    // In GiB; 0 when the record gives no size.
    std::int64_t allocatedStorage = 0;
    std::string snapshotType{rds::kDash};
    // False also covers a record that does not say.
    bool encrypted = false;
    std::optional<std::string> availabilityZone;
    // Empty when the record has no time, so test it before formatting or sorting.
    std::optional<aws::TimePoint> snapshotCreateTime;
    TagMap tags;

    // Returns a reference to the member, so do not keep it from a temporary snapshot.
    const std::string& id() const { return dbSnapshotIdentifier; }
    const std::string& arn() const { return snapshotArn; }
    // Takes in status and tags too, so a snapshot that only moves from creating to available
    // compares unequal.
    bool operator==(const RDSSnapshot&) const = default;

    static RDSSnapshot from(const aws::XmlNode& record);
};

// One DB parameter group (DBParameterGroup record).
struct RDSParameterGroup {
    std::string dbParameterGroupName{rds::kUnknown};
    // Empty when missing, unlike the family, which reads "-".
    std::string dbParameterGroupArn;
    std::string dbParameterGroupFamily{rds::kDash};
    std::string description;

    const std::string& id() const { return dbParameterGroupName; }
    bool operator==(const RDSParameterGroup&) const = default;

    static RDSParameterGroup from(const aws::XmlNode& record);
};

// One DB subnet group (DBSubnetGroup record) with its subnets in the order received.
struct RDSSubnetGroup {
    struct SubnetEntry {
        std::string subnetIdentifier;
        std::string availabilityZone{rds::kDash};
        std::string status{rds::kDash};

        const std::string& id() const { return subnetIdentifier; }
        // The group's defaulted comparison compares its subnets through this operator.
        bool operator==(const SubnetEntry&) const = default;
        static SubnetEntry from(const aws::XmlNode& record);
    };

    std::string dbSubnetGroupName{rds::kUnknown};
    std::string dbSubnetGroupArn;
    std::string dbSubnetGroupDescription;
    std::string vpcId{rds::kDash};
    std::string subnetGroupStatus{rds::kDash};
    // Order counts in the comparison: the same subnets received in another order make the groups
    // unequal.
    std::vector<SubnetEntry> subnets;
    std::vector<std::string> supportedNetworkTypes;

    const std::string& id() const { return dbSubnetGroupName; }
    bool operator==(const RDSSubnetGroup&) const = default;

    static RDSSubnetGroup from(const aws::XmlNode& record);
};

}  // namespace pelko
