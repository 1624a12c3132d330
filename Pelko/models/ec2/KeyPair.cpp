/*
 * Maps one key pair record to a KeyPair, replacing missing texts with placeholders.
 */
#include "Pelko/models/ec2/KeyPair.h"

namespace pelko {

KeyPair KeyPair::from(const aws::XmlNode& item) {
    KeyPair keyPair;
    keyPair.keyPairId = aws::textOr(item, "keyPairId", ec2::kUnknown);
    keyPair.keyName = aws::textOr(item, "keyName", ec2::kUnknown);
    keyPair.keyType = aws::textOr(item, "keyType", ec2::kDash);
    keyPair.keyFingerprint = aws::textOr(item, "keyFingerprint", ec2::kDash);
    // A missing or unreadable time stays an empty optional, since no placeholder time could be
    // told from a real one.
    keyPair.createTime = aws::optionalTime(item, "createTime");
    keyPair.tags = ec2::tagMap(item);
    return keyPair;
}

}  // namespace pelko
