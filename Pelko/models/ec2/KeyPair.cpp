#include "Pelko/models/ec2/KeyPair.h"

namespace pelko {

KeyPair KeyPair::from(const aws::XmlNode& item) {
    KeyPair keyPair;
    keyPair.keyPairId = ec2::textOr(item, "keyPairId", ec2::kUnknown);
    keyPair.keyName = ec2::textOr(item, "keyName", ec2::kUnknown);
    keyPair.keyType = ec2::textOr(item, "keyType", ec2::kDash);
    keyPair.keyFingerprint = ec2::textOr(item, "keyFingerprint", ec2::kDash);
    keyPair.createTime = ec2::optionalTime(item, "createTime");
    keyPair.tags = ec2::tagMap(item);
    return keyPair;
}

}  // namespace pelko
