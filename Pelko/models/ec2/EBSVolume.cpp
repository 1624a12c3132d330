#include "Pelko/models/ec2/EBSVolume.h"

namespace pelko {

EBSVolume EBSVolume::from(const aws::XmlNode& item) {
    EBSVolume volume;
    volume.volumeId = ec2::textOr(item, "volumeId", ec2::kUnknown);
    volume.size = ec2::optionalInt(item, "size").value_or(0);
    volume.volumeType = ec2::textOr(item, "volumeType", ec2::kDash);
    if (const auto state = ec2::optionalText(item, "status")) volume.state = VolumeState::fromApi(*state);
    volume.iops = ec2::optionalInt(item, "iops");
    volume.throughput = ec2::optionalInt(item, "throughput");
    volume.encrypted = ec2::optionalBool(item, "encrypted").value_or(false);
    volume.availabilityZone = ec2::textOr(item, "availabilityZone", ec2::kDash);
    volume.createTime = ec2::optionalTime(item, "createTime");
    for (const aws::XmlNode& attachment : ec2::items(item, "attachmentSet")) {
        volume.attachments.push_back({ec2::textOr(attachment, "instanceId", ec2::kDash),
                                      ec2::textOr(attachment, "device", ec2::kDash),
                                      ec2::textOr(attachment, "status", ec2::kDash)});
    }
    volume.snapshotId = ec2::optionalText(item, "snapshotId");
    volume.tags = ec2::tagMap(item);
    return volume;
}

}  // namespace pelko
