#pragma once
// One EBS volume, built from a Volume record of DescribeVolumes (volumeSet/item).

#include "Pelko/models/ec2/EC2Mapping.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelko {

struct EBSVolume {
    struct VolumeState {
        enum class Case { other, available, inUse, creating, deleting, error };
        Case value = Case::other;
        std::string otherText{ec2::kUnknown};  // only meaningful for Case::other

        // "available", "in-use", "creating", "deleting", "error"; any other text (also "deleted")
        // becomes other carrying it.
        static VolumeState fromApi(std::string_view text);
        static VolumeState other(std::string text) { return {Case::other, std::move(text)}; }
        // The API text: "in-use", ... or the carried text.
        std::string text() const;
        bool is(Case c) const { return value == c; }
        bool operator==(const VolumeState& o) const {
            return value == o.value && (value != Case::other || otherText == o.otherText);
        }
    };

    struct AttachmentInfo {
        std::string instanceId{ec2::kDash};
        std::string device{ec2::kDash};
        std::string state{ec2::kDash};  // "attached", "attaching", "busy", "detached", "detaching", ...
        std::string id() const { return instanceId + "-" + device; }
    };

    std::string volumeId{ec2::kUnknown};
    std::int64_t size = 0;  // GiB
    std::string volumeType{ec2::kDash};
    VolumeState state;  // other("unknown") when missing
    std::optional<std::int64_t> iops;
    std::optional<std::int64_t> throughput;  // MiB/s
    bool encrypted = false;
    std::string availabilityZone{ec2::kDash};
    std::optional<aws::TimePoint> createTime;
    std::vector<AttachmentInfo> attachments;
    std::optional<std::string> snapshotId;  // as received (possibly empty)
    TagMap tags;

    const std::string& id() const { return volumeId; }
    std::string name() const { return ec2::nameTag(tags); }

    // One volumeSet/item element; never fails.
    static EBSVolume from(const aws::XmlNode& item);
};

}  // namespace pelko
