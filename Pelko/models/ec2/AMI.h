#pragma once
// One machine image, built from an Image record of DescribeImages (imagesSet/item).

#include "Pelko/models/ec2/EC2Mapping.h"

#include <string>
#include <string_view>
#include <utility>

namespace pelko {

struct AMI {
    // The three states the screens treat apart; any other state text rides in `other`.
    struct AMIState {
        enum class Case { other, available, pending, failed };
        Case value = Case::other;
        std::string otherText{ec2::kUnknown};  // only meaningful for Case::other

        // "available", "pending", "failed"; any other text (also "deregistered") becomes other.
        static AMIState fromApi(std::string_view text);
        static AMIState other(std::string text) { return {Case::other, std::move(text)}; }
        // The API text: "available", ... or the carried text.
        std::string text() const;
        bool is(Case c) const { return value == c; }
        bool operator==(const AMIState& o) const {
            return value == o.value && (value != Case::other || otherText == o.otherText);
        }
    };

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
    // The "Name" tag's value when the tag exists (even when empty), else the name when not empty,
    // else the image id.
    std::string displayName() const;

    // One imagesSet/item element; never fails.
    static AMI from(const aws::XmlNode& item);
};

}  // namespace pelko
