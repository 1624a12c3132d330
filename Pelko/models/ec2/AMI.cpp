/*
 * Builds an AMI from one XML image record and picks the text by which it is shown. Absent members
 * become placeholders, except the name and description, which become empty; displayName relies on
 * that to tell a nameless image and fall back to its id.
 */
#include "Pelko/models/ec2/AMI.h"

namespace pelko {

std::string AMI::displayName() const {
    if (const auto it = tags.find("Name"); it != tags.end()) return it->second;
    if (!name.empty()) return name;
    return imageId;
}

AMI AMI::from(const aws::XmlNode& item) {
    AMI ami;
    ami.imageId = aws::textOr(item, "imageId", ec2::kUnknown);
    ami.name = aws::textOr(item, "name", "");
    ami.amiDescription = aws::textOr(item, "description", "");
    // Without a state text the member keeps its default, so fromApi sees only texts that were
    // received.
    if (const auto state = aws::optionalText(item, "imageState")) ami.state = AMIState::fromApi(*state);
    ami.architecture = aws::textOr(item, "architecture", ec2::kDash);
    ami.platform = aws::textOr(item, "platformDetails", ec2::kDash);
    ami.imageType = aws::textOr(item, "imageType", ec2::kDash);
    ami.virtualizationType = aws::textOr(item, "virtualizationType", ec2::kDash);
    ami.rootDeviceType = aws::textOr(item, "rootDeviceType", ec2::kDash);
    ami.rootDeviceName = aws::textOr(item, "rootDeviceName", ec2::kDash);
    ami.creationDate = aws::textOr(item, "creationDate", ec2::kDash);
    ami.isPublic = aws::optionalBool(item, "isPublic").value_or(false);
    // The alias wins over the numeric account id, which is read only when there is no alias.
    if (auto alias = aws::optionalText(item, "imageOwnerAlias")) {
        ami.ownerId = std::move(*alias);
    } else {
        ami.ownerId = aws::textOr(item, "imageOwnerId", ec2::kDash);
    }
    ami.tags = ec2::tagMap(item);
    return ami;
}

}  // namespace pelko
