#pragma once
// One machine image, built from an Image record of DescribeImages (imagesSet/item).

#include "Pelko/models/StateTable.h"
#include "Pelko/models/ec2/EC2Mapping.h"

#include <array>
#include <string>

namespace pelko {

struct AMI {
    // The three states the screens treat apart; any other state text (also "deregistered") rides
    // in `other` and reads as its words capitalised, in gray.
    enum class StateCase { other, available, pending, failed };
    static constexpr std::array<StateRow<StateCase>, 3> kStateRows{{
        {StateCase::available, "available", "Available", NamedColor::green},
        {StateCase::pending, "pending", "Pending", NamedColor::orange},
        {StateCase::failed, "failed", "Failed", NamedColor::red},
    }};
    using AMIState = OpenState<StateCase, kStateRows>;

    std::string imageId{ec2::kUnknown};
    std::string name;
    std::string amiDescription;
    AMIState state;  // other("unknown") when missing
    std::string architecture{ec2::kDash};
    std::string platform{ec2::kDash};  // platformDetails
    std::string imageType{ec2::kDash};
    std::string virtualizationType{ec2::kDash};
    std::string rootDeviceType{ec2::kDash};
    std::string rootDeviceName{ec2::kDash};
    std::string creationDate{ec2::kDash};  // exactly as the API writes it (ISO 8601 text)
    bool isPublic = false;
    std::string ownerId{ec2::kDash};  // the owner alias when given, else the account id
    TagMap tags;

    const std::string& id() const { return imageId; }
    // Lets a refresh tell changed images from unchanged ones.
    bool operator==(const AMI&) const = default;
    // The "Name" tag's value when the tag exists (even when empty), else the name when not empty,
    // else the image id.
    std::string displayName() const;

    // One imagesSet/item element; never fails.
    static AMI from(const aws::XmlNode& item);
};

}  // namespace pelko
