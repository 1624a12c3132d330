/*
 * Builds an RDSInstance from one DBInstance element and formats its endpoint for display. Members
 * a screen shows as plain text get a fixed default, while those whose absence matters stay
 * optional and are tested by their users, as endpointDisplay does.
 */
#include "Pelko/models/rds/RDSInstance.h"

namespace pelko {

std::string RDSInstance::endpointDisplay() const {
    // An address without a port also gives "-"; "db1" with port 5432 gives "db1:5432".
    if (!endpoint || !port) return std::string(rds::kDash);
    return *endpoint + ":" + std::to_string(*port);
}

RDSInstance RDSInstance::from(const aws::XmlNode& record) {
    using aws::optionalText;
    using aws::textOr;
    RDSInstance db;
    db.dbInstanceIdentifier = textOr(record, "DBInstanceIdentifier", rds::kUnknown);
    db.engine = textOr(record, "Engine", rds::kUnknown);
    db.engineVersion = textOr(record, "EngineVersion", rds::kDash);
    db.dbInstanceClass = textOr(record, "DBInstanceClass", rds::kDash);
    db.status = rds::statusOf<InstanceStatus>(record, "DBInstanceStatus");
    // Address and port sit one level down; a record without Endpoint, as for an instance still
    // being created, leaves both empty.
    const aws::XmlNode endpoint = record.child("Endpoint");
    db.endpoint = optionalText(endpoint, "Address");
    db.port = aws::optionalInt(endpoint, "Port");
    db.allocatedStorage = aws::optionalInt(record, "AllocatedStorage").value_or(0);
    db.multiAZ = aws::optionalBool(record, "MultiAZ").value_or(false);
    db.availabilityZone = optionalText(record, "AvailabilityZone");
    db.vpcId = optionalText(record.child("DBSubnetGroup"), "VpcId");
    db.masterUsername = optionalText(record, "MasterUsername");
    db.createdAt = aws::optionalTime(record, "InstanceCreateTime");
    db.storageType = optionalText(record, "StorageType");
    db.dbName = optionalText(record, "DBName");
    db.dbInstanceArn = textOr(record, "DBInstanceArn", "");
    db.tags = rds::tagMap(record);
    return db;
}

}  // namespace pelko
