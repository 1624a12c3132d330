#pragma once
// A target group and the health of one of its registered targets, built from the TargetGroup and
// TargetHealthDescription records of the Elastic Load Balancing v2 API. Missing texts are "-",
// missing numbers 0. A target health state is a closed set: "unavailable", "unhealthy.draining",
// an unknown or a missing state are all unavailable.

#include "Pelko/aws/Xml.h"
#include "Pelko/models/StateTable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace pelko {

struct ELBTargetGroup {
    std::string targetGroupName{"-"};
    std::string targetGroupArn{"-"};
    std::string protocol_{"-"};
    std::int64_t port = 0;
    std::string vpcId{"-"};
    std::string targetType{"-"};
    std::string healthCheckProtocol{"-"};
    std::string healthCheckPort{"-"};
    std::string healthCheckPath{"-"};
    std::int64_t healthCheckIntervalSeconds = 0;
    std::int64_t healthCheckTimeoutSeconds = 0;
    std::int64_t healthyThresholdCount = 0;
    std::int64_t unhealthyThresholdCount = 0;

    const std::string& id() const { return targetGroupArn; }
    bool operator==(const ELBTargetGroup&) const = default;

    // "HTTP:80".
    std::string protocolPortText() const;
    // "HTTP:traffic-port/health": protocol, ":", port, then the path unless it is "-".
    std::string healthCheckText() const;

    static ELBTargetGroup from(const aws::XmlNode& record);
};

enum class ELBTargetHealthState { healthy, unhealthy, draining, unused, unavailable, initial };

inline constexpr std::array<StateRow<ELBTargetHealthState>, 6> kELBTargetHealthStateRows{{
    {ELBTargetHealthState::healthy, "healthy", "Healthy", NamedColor::green},
    {ELBTargetHealthState::unhealthy, "unhealthy", "Unhealthy", NamedColor::red},
    {ELBTargetHealthState::draining, "draining", "Draining", NamedColor::orange},
    {ELBTargetHealthState::unused, "unused", "Unused", NamedColor::gray},
    {ELBTargetHealthState::unavailable, "unavailable", "Unavailable", NamedColor::gray},
    {ELBTargetHealthState::initial, "initial", "Initial", NamedColor::blue},
}};

inline const StateRow<ELBTargetHealthState>& stateRowOf(ELBTargetHealthState state) {
    return *stateRow(kELBTargetHealthStateRows, state);
}

struct ELBTargetHealth {
    using HealthState = ELBTargetHealthState;

    std::string targetId{"-"};
    std::int64_t port = 0;
    HealthState healthState = HealthState::unavailable;
    // The reason code as AWS sends it ("Target.FailedHealthChecks").
    std::string reason{"-"};
    std::string description{"-"};

    const std::string& id() const { return targetId; }
    bool operator==(const ELBTargetHealth&) const = default;

    static ELBTargetHealth from(const aws::XmlNode& record);
    static HealthState healthStateFrom(const std::optional<std::string>& text);
};

}  // namespace pelko
