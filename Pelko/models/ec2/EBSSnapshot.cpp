#include "Pelko/models/ec2/EBSSnapshot.h"

namespace pelko {

EBSSnapshot EBSSnapshot::from(const aws::XmlNode& item) {
    EBSSnapshot snapshot;
    snapshot.snapshotId = ec2::textOr(item, "snapshotId", ec2::kUnknown);
    snapshot.volumeId = ec2::textOr(item, "volumeId", ec2::kDash);
    if (const auto state = ec2::optionalText(item, "status")) snapshot.state = SnapshotState::fromApi(*state);
    snapshot.progress = ec2::textOr(item, "progress", ec2::kDash);
    snapshot.startTime = ec2::optionalTime(item, "startTime");
    snapshot.volumeSize = ec2::optionalInt(item, "volumeSize").value_or(0);
    snapshot.snapshotDescription = ec2::textOr(item, "description", "");
    snapshot.encrypted = ec2::optionalBool(item, "encrypted").value_or(false);
    snapshot.ownerId = ec2::textOr(item, "ownerId", ec2::kDash);
    snapshot.tags = ec2::tagMap(item);
    return snapshot;
}

}  // namespace pelko
