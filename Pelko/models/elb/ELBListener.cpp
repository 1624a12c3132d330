/*
 * Builds listeners and their rules from XML records. A listener keeps its default actions as
 * structured entries, whereas a rule reduces its conditions and actions to one line of text each,
 * through conditionText and actionText.
 */
#include "Pelko/models/elb/ELBListener.h"

#include "Pelko/models/elb/ELBRecords.h"

namespace pelko {

using elb::intOrZero;
using elb::textOrDash;

ELBListener ELBListener::from(const aws::XmlNode& record) {
    ELBListener listener;
    listener.listenerArn = textOrDash(record, "ListenerArn");
    listener.loadBalancerArn = textOrDash(record, "LoadBalancerArn");
    listener.port = intOrZero(record, "Port");
    listener.protocol_ = textOrDash(record, "Protocol");
    listener.sslPolicy = textOrDash(record, "SslPolicy");
    // Stands in for a missing Order and advances on every action, with or without one. Three
    // actions of which only the second has an Order, 5, get 0, 5 and 2.
    std::int64_t position = 0;
    for (const aws::XmlNode& action : aws::members(record, "DefaultActions")) {
        listener.defaultActions.push_back({textOrDash(action, "Type"), textOrDash(action, "TargetGroupArn"),
                                           aws::optionalInt(action, "Order").value_or(position)});
        ++position;
    }
    return listener;
}

// Field "path-pattern" with the values "/a" and "/b" gives "path-pattern: /a, /b"; without values
// the text ends after the colon and space.
std::string ELBRule::conditionText(const aws::XmlNode& condition) {
    std::string text = aws::textOr(condition, "Field", "unknown") + ": ";
    bool first = true;
    for (const std::string& value : aws::memberTexts(condition, "Values")) {
        if (!first) text += ", ";
        text += value;
        first = false;
    }
    return text;
}

// The arrow and the ARN are added only when the action names a target group; otherwise the type
// stands alone, such as "redirect".
std::string ELBRule::actionText(const aws::XmlNode& action) {
    std::string text = aws::textOr(action, "Type", "unknown");
    if (const auto targetGroup = aws::optionalText(action, "TargetGroupArn")) text += " \u2192 " + *targetGroup;
    return text;
}

ELBRule ELBRule::from(const aws::XmlNode& record) {
    ELBRule rule;
    rule.ruleArn = textOrDash(record, "RuleArn");
    // Kept as text because the API sends the word "default" for the default rule and digits for
    // the others.
    rule.priority = textOrDash(record, "Priority");
    for (const aws::XmlNode& condition : aws::members(record, "Conditions"))
        rule.conditions.push_back(conditionText(condition));
    for (const aws::XmlNode& action : aws::members(record, "Actions")) rule.actions.push_back(actionText(action));
    rule.isDefault = aws::optionalBool(record, "IsDefault").value_or(false);
    return rule;
}

}  // namespace pelko
