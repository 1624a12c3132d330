#pragma once
// One EBS snapshot, built from a Snapshot record of DescribeSnapshots (snapshotSet/item).

#include "Pelko/models/ec2/EC2Mapping.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace pelko {

struct EBSSnapshot {
    struct SnapshotState {
        enum class Case { other, pending, completed, error, recoverable, recovering };
        Case value = Case::other;
        std::string otherText{ec2::kUnknown};  // only meaningful for Case::other

        // "pending", "completed", "error", "recoverable", "recovering"; any other text becomes other.
        static SnapshotState fromApi(std::string_view text);
        static SnapshotState other(std::string text) { return {Case::other, std::move(text)}; }
        std::string text() const;
        bool is(Case c) const { return value == c; }
        bool operator==(const SnapshotState& o) const {
            return value == o.value && (value != Case::other || otherText == o.otherText);
        }
    };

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

    // One snapshotSet/item element; never fails.
    static EBSSnapshot from(const aws::XmlNode& item);
};

}  // namespace pelko
