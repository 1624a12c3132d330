/*
 * Builds snapshots, parameter groups and subnet groups from RDS records. Each from starts with a
 * default object and overwrites its members one by one, so a partial record still gives a complete
 * value. The subnet group is the nested case: its from hands each member of Subnets to
 * SubnetEntry::from.
 */
#include "Pelko/models/rds/RDSSnapshot.h"

namespace pelko {

using aws::optionalText;
using aws::textOr;

RDSSnapshot RDSSnapshot::from(const aws::XmlNode& record) {
    RDSSnapshot snapshot;
    // This text becomes id(), so two records without an identifier would share the id "unknown".
    snapshot.dbSnapshotIdentifier = textOr(record, "DBSnapshotIdentifier", rds::kUnknown);
    snapshot.dbInstanceIdentifier = textOr(record, "DBInstanceIdentifier", rds::kDash);
    snapshot.snapshotArn = textOr(record, "DBSnapshotArn", "");
    snapshot.engine = textOr(record, "Engine", rds::kDash);
    snapshot.engineVersion = textOr(record, "EngineVersion", rds::kDash);
    // "Available" is lower-cased and matches its row; "copying" has no row and is kept in `other`
    // as received.
    snapshot.status = rds::statusOf<SnapshotStatus>(record, "Status");
    snapshot.allocatedStorage = aws::optionalInt(record, "AllocatedStorage").value_or(0);
    snapshot.snapshotType = textOr(record, "SnapshotType", rds::kDash);
    snapshot.encrypted = aws::optionalBool(record, "Encrypted").value_or(false);
    snapshot.availabilityZone = optionalText(record, "AvailabilityZone");
    snapshot.snapshotCreateTime = aws::optionalTime(record, "SnapshotCreateTime");
    snapshot.tags = rds::tagMap(record);
    return snapshot;
}

RDSParameterGroup RDSParameterGroup::from(const aws::XmlNode& record) {
    RDSParameterGroup group;
    group.dbParameterGroupName = textOr(record, "DBParameterGroupName", rds::kUnknown);
    group.dbParameterGroupArn = textOr(record, "DBParameterGroupArn", "");
    group.dbParameterGroupFamily = textOr(record, "DBParameterGroupFamily", rds::kDash);
    group.description = textOr(record, "Description", "");
    return group;
}

RDSSubnetGroup::SubnetEntry RDSSubnetGroup::SubnetEntry::from(const aws::XmlNode& record) {
    SubnetEntry entry;
    entry.subnetIdentifier = textOr(record, "SubnetIdentifier", "");
    // The zone's name is nested one level deeper than the other members; without it the entry
    // shows "-".
    entry.availabilityZone = textOr(record.child("SubnetAvailabilityZone"), "Name", rds::kDash);
    // Kept as plain text with no state table, so its case stays as received.
    entry.status = textOr(record, "SubnetStatus", rds::kDash);
    return entry;
}

RDSSubnetGroup RDSSubnetGroup::from(const aws::XmlNode& record) {
    RDSSubnetGroup group;
    group.dbSubnetGroupName = textOr(record, "DBSubnetGroupName", rds::kUnknown);
    group.dbSubnetGroupArn = textOr(record, "DBSubnetGroupArn", "");
    group.dbSubnetGroupDescription = textOr(record, "DBSubnetGroupDescription", "");
    group.vpcId = textOr(record, "VpcId", rds::kDash);
    group.subnetGroupStatus = textOr(record, "SubnetGroupStatus", rds::kDash);
    // Every member gives an entry, even one without an identifier, whose id() is then empty.
    for (const aws::XmlNode& subnet : aws::members(record, "Subnets")) group.subnets.push_back(SubnetEntry::from(subnet));
    group.supportedNetworkTypes = aws::memberTexts(record, "SupportedNetworkTypes");
    return group;
}

}  // namespace pelko
