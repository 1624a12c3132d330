#pragma once
// One EBS snapshot, built from a Snapshot record of DescribeSnapshots (snapshotSet/item).

#include "Pelko/models/StateTable.h"
#include "Pelko/models/ec2/EC2Mapping.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace pelko {

struct EBSSnapshot {
    // Any other state text rides in `other` and reads as its words capitalised, in gray.
    enum class StateCase { other, pending, completed, error, recoverable, recovering };
    static constexpr std::array<StateRow<StateCase>, 5> kStateRows{{
        {StateCase::pending, "pending", "Pending", NamedColor::orange},
        {StateCase::completed, "completed", "Completed", NamedColor::green},
        {StateCase::error, "error", "Error", NamedColor::red},
        {StateCase::recoverable, "recoverable", "Recoverable", NamedColor::yellow},
        {StateCase::recovering, "recovering", "Recovering", NamedColor::orange},
    }};
    using SnapshotState = OpenState<StateCase, kStateRows>;

    std::string snapshotId{ec2::kUnknown};
    std::string volumeId{ec2::kDash};
    SnapshotState state;  // other("unknown") when missing
    std::string progress{ec2::kDash};  // as the API gives it, such as "100%"
    std::optional<aws::TimePoint> startTime;
    std::int64_t volumeSize = 0;  // GiB
    std::string snapshotDescription;
    bool encrypted = false;
    std::string ownerId{ec2::kDash};
    TagMap tags;

    const std::string& id() const { return snapshotId; }
    std::string name() const { return ec2::nameTag(tags); }
    // The "Name" tag when it is not empty, else the id.
    std::string displayName() const {
        std::string n = name();
        return n.empty() ? snapshotId : n;
    }

    // One snapshotSet/item element; never fails.
    static EBSSnapshot from(const aws::XmlNode& item);
};

}  // namespace pelko
