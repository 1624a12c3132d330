/*
 * Builds an EBSVolume, with its list of attachments, from one XML volume record, filling absent
 * texts with placeholders.
 */
#include "Pelko/models/ec2/EBSVolume.h"

namespace pelko {

EBSVolume EBSVolume::from(const aws::XmlNode& item) {
    EBSVolume volume;
    volume.volumeId = aws::textOr(item, "volumeId", ec2::kUnknown);
    volume.size = aws::optionalInt(item, "size").value_or(0);
    volume.volumeType = aws::textOr(item, "volumeType", ec2::kDash);
    if (const auto state = aws::optionalText(item, "status")) volume.state = VolumeState::fromApi(*state);
    // Both figures stay optional, so a volume for which none is reported differs from one that
    // reports 0.
    volume.iops = aws::optionalInt(item, "iops");
    volume.throughput = aws::optionalInt(item, "throughput");
    volume.encrypted = aws::optionalBool(item, "encrypted").value_or(false);
    volume.availabilityZone = aws::textOr(item, "availabilityZone", ec2::kDash);
    volume.createTime = aws::optionalTime(item, "createTime");
    for (const aws::XmlNode& attachment : aws::members(item, "attachmentSet")) {
        // The order is that of AttachmentInfo's members: instance, device, state. An attachment is
        // kept even when parts are missing, with a dash for each, so the count matches the record.
        volume.attachments.push_back({aws::textOr(attachment, "instanceId", ec2::kDash),
                                      aws::textOr(attachment, "device", ec2::kDash),
                                      aws::textOr(attachment, "status", ec2::kDash)});
    }
    volume.snapshotId = aws::optionalText(item, "snapshotId");
    volume.tags = ec2::tagMap(item);
    return volume;
}

}  // namespace pelko
