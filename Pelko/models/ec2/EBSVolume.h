#pragma once
// One EBS volume, built from a Volume record of DescribeVolumes (volumeSet/item).

#include "Pelko/models/StateTable.h"
#include "Pelko/models/ec2/EC2Mapping.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

struct EBSVolume {
    // Any other state text (also "deleted") rides in `other` and reads as its words capitalised,
    // in gray.
    enum class StateCase { other, available, inUse, creating, deleting, error };
    static constexpr std::array<StateRow<StateCase>, 5> kStateRows{{
        {StateCase::available, "available", "Available", NamedColor::green},
        {StateCase::inUse, "in-use", "In Use", NamedColor::blue},
        {StateCase::creating, "creating", "Creating", NamedColor::orange},
        {StateCase::deleting, "deleting", "Deleting", NamedColor::orange},
        {StateCase::error, "error", "Error", NamedColor::red},
    }};
    using VolumeState = OpenState<StateCase, kStateRows>;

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
    // The "Name" tag when it is not empty, else the id.
    std::string displayName() const {
        std::string n = name();
        return n.empty() ? volumeId : n;
    }

    // One volumeSet/item element; never fails.
    static EBSVolume from(const aws::XmlNode& item);
};

}  // namespace pelko
