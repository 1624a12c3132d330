#pragma once
// One DB instance, built from a DBInstance record of DescribeDBInstances.

#include "Pelko/aws/DateTime.h"
#include "Pelko/models/StateTable.h"
#include "Pelko/models/TagMap.h"
#include "Pelko/models/rds/RDSMapping.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace pelko {

struct RDSInstance {
    // The statuses the screen treats apart; any other text (such as "modifying") rides in `other`
    // as received and reads as its words capitalised, in gray. Looked up lower-cased.
    enum class StatusCase { other, available, stopped, starting, stopping, rebooting, creating, deleting };
    static constexpr std::array<StateRow<StatusCase>, 7> kStatusRows{{
        {StatusCase::available, "available", "Available", NamedColor::green},
        {StatusCase::stopped, "stopped", "Stopped", NamedColor::red},
        {StatusCase::starting, "starting", "Starting", NamedColor::orange},
        {StatusCase::stopping, "stopping", "Stopping", NamedColor::orange},
        {StatusCase::rebooting, "rebooting", "Rebooting", NamedColor::orange},
        {StatusCase::creating, "creating", "Creating", NamedColor::orange},
        {StatusCase::deleting, "deleting", "Deleting", NamedColor::gray},
    }};
    using InstanceStatus = OpenState<StatusCase, kStatusRows>;

    std::string dbInstanceIdentifier{rds::kUnknown};
    std::string engine{rds::kUnknown};
    std::string engineVersion{rds::kDash};
    std::string dbInstanceClass{rds::kDash};
    InstanceStatus status;  // other("unknown") when missing
    std::optional<std::string> endpoint;
    std::optional<std::int64_t> port;
    std::int64_t allocatedStorage = 0;  // GiB
    bool multiAZ = false;
    std::optional<std::string> availabilityZone;
    std::optional<std::string> vpcId;
    std::optional<std::string> masterUsername;
    std::optional<aws::TimePoint> createdAt;
    std::optional<std::string> storageType;
    std::optional<std::string> dbName;
    std::string dbInstanceArn;
    TagMap tags;

    const std::string& id() const { return dbInstanceIdentifier; }
    const std::string& arn() const { return dbInstanceArn; }
    bool operator==(const RDSInstance&) const = default;

    // "address:port" when both are known, else "-".
    std::string endpointDisplay() const;

    // One DBInstance element; never fails.
    static RDSInstance from(const aws::XmlNode& record);
};

}  // namespace pelko
