#pragma once
// A listener of a load balancer with its default actions, and one rule of a listener, built from
// the Listener and Rule records of the Elastic Load Balancing v2 API. Missing texts are "-",
// missing numbers 0, missing lists empty; protocols and action types the program does not know are
// kept as AWS sent them.

#include "Pelko/aws/Xml.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pelko {

struct ELBListener {
    // One default action: its type, its target group ("-" for none) and its order, which is the
    // action's position in the list (from 0) when AWS sent none.
    struct Action {
        std::string type{"-"};
        std::string targetGroupArn{"-"};
        std::int64_t order = 0;

        // The type, a hyphen and the order: "forward-1".
        std::string id() const { return type + "-" + std::to_string(order); }
        bool operator==(const Action&) const = default;
    };

    std::string listenerArn{"-"};
    std::string loadBalancerArn{"-"};
    std::int64_t port = 0;
    std::string protocol_{"-"};
    std::string sslPolicy{"-"};
    std::vector<Action> defaultActions;

    const std::string& id() const { return listenerArn; }
    bool operator==(const ELBListener&) const = default;

    // "HTTPS:443"; "-:0" for a listener AWS described without either.
    std::string title() const { return protocol_ + ":" + std::to_string(port); }

    static ELBListener from(const aws::XmlNode& record);
};

struct ELBRule {
    std::string ruleArn{"-"};
    // As AWS sends it: a number, or "default".
    std::string priority{"-"};
    // One text per condition: "path-pattern: /api, /web".
    std::vector<std::string> conditions;
    // One text per action: "forward → <target group ARN>", or the type alone.
    std::vector<std::string> actions;
    bool isDefault = false;

    const std::string& id() const { return ruleArn; }
    bool operator==(const ELBRule&) const = default;

    static ELBRule from(const aws::XmlNode& record);
    // The field ("unknown" when missing), ": " and the condition's own Values joined with ", ".
    // The per-kind configuration blocks are not read.
    static std::string conditionText(const aws::XmlNode& condition);
    // The type ("unknown" when missing), then " → " and the target group when the action names one.
    static std::string actionText(const aws::XmlNode& action);
};

}  // namespace pelko
