#include "Pelko/models/ec2/AMI.h"

namespace pelko {

std::string AMI::displayName() const {
    if (const auto it = tags.find("Name"); it != tags.end()) return it->second;
    if (!name.empty()) return name;
    return imageId;
}

AMI AMI::from(const aws::XmlNode& item) {
    AMI ami;
    ami.imageId = ec2::textOr(item, "imageId", ec2::kUnknown);
    ami.name = ec2::textOr(item, "name", "");
    ami.amiDescription = ec2::textOr(item, "description", "");
    if (const auto state = ec2::optionalText(item, "imageState")) ami.state = AMIState::fromApi(*state);
    ami.architecture = ec2::textOr(item, "architecture", ec2::kDash);
    ami.platform = ec2::textOr(item, "platformDetails", ec2::kDash);
    ami.imageType = ec2::textOr(item, "imageType", ec2::kDash);
    ami.virtualizationType = ec2::textOr(item, "virtualizationType", ec2::kDash);
    ami.rootDeviceType = ec2::textOr(item, "rootDeviceType", ec2::kDash);
    ami.rootDeviceName = ec2::textOr(item, "rootDeviceName", ec2::kDash);
    ami.creationDate = ec2::textOr(item, "creationDate", ec2::kDash);
    ami.isPublic = ec2::optionalBool(item, "isPublic").value_or(false);
    if (auto alias = ec2::optionalText(item, "imageOwnerAlias")) {
        ami.ownerId = std::move(*alias);
    } else {
        ami.ownerId = ec2::textOr(item, "imageOwnerId", ec2::kDash);
    }
    ami.tags = ec2::tagMap(item);
    return ami;
}

}  // namespace pelko
