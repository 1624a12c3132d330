/*
 * Builds an EBSSnapshot from one XML snapshot record, giving absent texts a placeholder and absent
 * numbers and flags zero or false.
 */
#include "Pelko/models/ec2/EBSSnapshot.h"

namespace pelko {

EBSSnapshot EBSSnapshot::from(const aws::XmlNode& item) {
    EBSSnapshot snapshot;
    snapshot.snapshotId = aws::textOr(item, "snapshotId", ec2::kUnknown);
    snapshot.volumeId = aws::textOr(item, "volumeId", ec2::kDash);
    // The element is called "status" here, not "state"; when it is absent the member's default
    // state stays.
    if (const auto state = aws::optionalText(item, "status")) snapshot.state = SnapshotState::fromApi(*state);
    snapshot.progress = aws::textOr(item, "progress", ec2::kDash);
    // An absent start time stays empty instead of becoming a made-up date.
    snapshot.startTime = aws::optionalTime(item, "startTime");
    snapshot.volumeSize = aws::optionalInt(item, "volumeSize").value_or(0);
    snapshot.snapshotDescription = aws::textOr(item, "description", "");
    snapshot.encrypted = aws::optionalBool(item, "encrypted").value_or(false);
    snapshot.ownerId = aws::textOr(item, "ownerId", ec2::kDash);
    snapshot.tags = ec2::tagMap(item);
    return snapshot;
}

}  // namespace pelko
