/*
 * Builds target groups and target health entries from their XML records and composes the two short
 * texts that describe a group. Every member is read independently, with "-" or 0 standing in for a
 * missing one. The text methods work on those stored values, so the placeholders show up in their
 * results too.
 */
#include "Pelko/models/elb/ELBTargetGroup.h"

#include "Pelko/models/elb/ELBRecords.h"

namespace pelko {

using elb::intOrZero;
using elb::textOrDash;

// A group read from a record with neither member gives "-:0".
std::string ELBTargetGroup::protocolPortText() const {
    return protocol_ + ":" + std::to_string(port);
}

std::string ELBTargetGroup::healthCheckText() const {
    std::string text = healthCheckProtocol + ":" + healthCheckPort;
    // "-" is the placeholder textOrDash leaves for a missing path, so it is compared here to keep
    // it out of the text: TCP on port 80 without a path gives "TCP:80", not "TCP:80-".
    if (healthCheckPath != "-") text += healthCheckPath;
    return text;
}

ELBTargetGroup ELBTargetGroup::from(const aws::XmlNode& record) {
    ELBTargetGroup group;
    group.targetGroupName = textOrDash(record, "TargetGroupName");
    group.targetGroupArn = textOrDash(record, "TargetGroupArn");
    group.protocol_ = textOrDash(record, "Protocol");
    group.port = intOrZero(record, "Port");
    group.vpcId = textOrDash(record, "VpcId");
    group.targetType = textOrDash(record, "TargetType");
    group.healthCheckProtocol = textOrDash(record, "HealthCheckProtocol");
    // Kept as text, unlike the group's own port, because it can be a word such as "traffic-port"
    // instead of a number.
    group.healthCheckPort = textOrDash(record, "HealthCheckPort");
    group.healthCheckPath = textOrDash(record, "HealthCheckPath");
    group.healthCheckIntervalSeconds = intOrZero(record, "HealthCheckIntervalSeconds");
    group.healthCheckTimeoutSeconds = intOrZero(record, "HealthCheckTimeoutSeconds");
    group.healthyThresholdCount = intOrZero(record, "HealthyThresholdCount");
    group.unhealthyThresholdCount = intOrZero(record, "UnhealthyThresholdCount");
    return group;
}

ELBTargetHealth::HealthState ELBTargetHealth::healthStateFrom(const std::optional<std::string>& text) {
    // A missing state, an unmatched one and a literal "unavailable" end in the same case, so
    // callers cannot tell them apart afterwards.
    if (!text) return HealthState::unavailable;
    // "unhealthy.draining" and states added later have no case of their own.
    return stateCase(kELBTargetHealthStateRows, *text).value_or(HealthState::unavailable);
}

ELBTargetHealth ELBTargetHealth::from(const aws::XmlNode& record) {
    ELBTargetHealth target;
    // An invalid child reads as a record without members, so a missing Target or TargetHealth
    // leaves the defaults.
    const aws::XmlNode description = record.child("Target");
    target.targetId = textOrDash(description, "Id");
    target.port = intOrZero(description, "Port");
    const aws::XmlNode health = record.child("TargetHealth");
    target.healthState = healthStateFrom(aws::optionalText(health, "State"));
    target.reason = textOrDash(health, "Reason");
    target.description = textOrDash(health, "Description");
    return target;
}

}  // namespace pelko
