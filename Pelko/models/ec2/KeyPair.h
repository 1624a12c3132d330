#pragma once
// One EC2 key pair, built from a KeyPairInfo record of DescribeKeyPairs (keySet/item). Holds no
// key material: a new private key is handled by the key-pair screen alone.

#include "Pelko/models/ec2/EC2Mapping.h"

#include <optional>
#include <string>

namespace pelko {

struct KeyPair {
    std::string keyPairId{ec2::kUnknown};
    std::string keyName{ec2::kUnknown};
    std::string keyType{ec2::kDash};         // "ed25519", "rsa", ...
    std::string keyFingerprint{ec2::kDash};
    std::optional<aws::TimePoint> createTime;
    TagMap tags;

    const std::string& id() const { return keyPairId; }

    // One keySet/item element; never fails.
    static KeyPair from(const aws::XmlNode& item);
};

}  // namespace pelko
