// The load-balancing models from recorded records: the "-" and 0 of missing members, the type and
// state fallbacks of load balancers, the health mapping of targets, the texts of rule conditions
// and actions, and the order of default actions that carry none.

#include "Pelko/models/elb/ELBListener.h"
#include "Pelko/models/elb/ELBLoadBalancer.h"
#include "Pelko/models/elb/ELBTargetGroup.h"

#include "Pelko/aws/XmlRecord.h"
#include "support/FakeTransport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelko {
namespace {

using Texts = std::vector<std::string>;

// The records of the wrapped list `listName` of a recorded answer, mapped by T::from.
template <typename T>
std::vector<T> recorded(const std::string& fixtureName, const std::string& listName) {
    // The parsed document has to live as long as the nodes taken from it, which is until the last
    // record is mapped.
    const auto doc = aws::XmlDocument::parse(test::fixture("elb/" + fixtureName));
    std::string action(doc.root().name());
    // Cutting the eight letters of "Response" from "DescribeLoadBalancersResponse" leaves the
    // action's name, and "Result" is then added to find the element around the list. The length is
    // cut without a check, so the root element of a fixture needs that ending.
    action.resize(action.size() - std::string_view("Response").size());
    const aws::XmlNode result = doc.root().child(action + "Result");
    std::vector<T> out;
    // The vector follows the order of the document, which the case tables depend on.
    for (const aws::XmlNode& record : aws::members(result, listName)) out.push_back(T::from(record));
    return out;
}

TEST(ELBLoadBalancer, FieldsAsSentAndMissingOnesAsDash) {
    const auto lbs = recorded<ELBLoadBalancer>("DescribeLoadBalancers.xml", "LoadBalancers");
    // The test goes on to index up to 6, so a shorter list has to end it here.
    ASSERT_EQ(lbs.size(), 7u);

    const ELBLoadBalancer& web = lbs[0];
    EXPECT_EQ(web.loadBalancerName, "web-alb");
    // The id is the load balancer's ARN, not its name.
    EXPECT_EQ(web.id(), "arn:aws:elasticloadbalancing:eu-west-1:123456789012:loadbalancer/app/web-alb/50dc6c495c0c9188");
    EXPECT_EQ(web.dnsName, "web-alb-1234567890.eu-west-1.elb.amazonaws.com");
    EXPECT_EQ(web.scheme, "internet-facing");
    EXPECT_EQ(web.vpcId, "vpc-0a1b2c3d");
    EXPECT_EQ(web.availabilityZones, (Texts{"eu-west-1a", "eu-west-1c"})) << "a zone without a name is left out";
    EXPECT_EQ(web.securityGroups, (Texts{"sg-0123", "sg-0456"}));
    EXPECT_EQ(web.ipAddressType, "dualstack");
    // The optional has to be checked with ASSERT first, since reading an empty one on the next
    // line would be undefined.
    ASSERT_TRUE(web.createdTime.has_value());
    // The time is turned back into text, which checks the parsed value itself and not just that
    // there is one.
    EXPECT_EQ(aws::formatRfc3339(*web.createdTime), "2024-03-15T10:20:30Z");

    // Texts the program does not know are kept as sent.
    EXPECT_EQ(lbs[2].scheme, "internal-gateway");
    // Scheme and address type are plain texts, so new words pass through. Type and state are
    // enumerations and have to fall back instead, as the next test shows.
    EXPECT_EQ(lbs[2].ipAddressType, "dualstack-with-prefix");

    // The last record has no members. Its texts read "-", its lists are empty and its time is
    // unset.
    const ELBLoadBalancer& empty = lbs[6];
    EXPECT_EQ(empty.loadBalancerName, "-");
    EXPECT_EQ(empty.id(), "-");
    EXPECT_EQ(empty.dnsName, "-");
    EXPECT_EQ(empty.scheme, "-");
    EXPECT_EQ(empty.vpcId, "-");
    EXPECT_EQ(empty.ipAddressType, "-");
    EXPECT_TRUE(empty.availabilityZones.empty());
    EXPECT_TRUE(empty.securityGroups.empty());
    EXPECT_FALSE(empty.createdTime.has_value());
}

TEST(ELBLoadBalancer, TypeAndStateFallBackToApplicationAndActive) {
    using Type = ELBLoadBalancer::LoadBalancerType;
    using State = ELBLoadBalancer::LoadBalancerState;
    const auto lbs = recorded<ELBLoadBalancer>("DescribeLoadBalancers.xml", "LoadBalancers");
    struct Case {
        const char* name;
        Type type;
        State state;
    };
    // Type and state fall back independently: "broken" has an unknown type and reads application,
    // yet keeps its state failed. A missing value and an unknown one end the same way, so the
    // models alone do not tell "stateless" from "future".
    const std::vector<Case> cases = {
        {"web-alb", Type::application, State::active},
        {"tcp-nlb", Type::network, State::provisioning},
        {"appliances", Type::gateway, State::activeImpaired},
        {"broken", Type::application, State::failed},         // an unknown type
        {"stateless", Type::application, State::active},      // a State without Code, no Type
        {"future", Type::application, State::active},         // an unknown code
        {"-", Type::application, State::active},              // nothing at all
    };
    // The rows are matched to the records by position, so both lists must have the same length
    // before the loop. The name in each row then confirms that the pair is the right one.
    ASSERT_EQ(lbs.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(lbs[i].loadBalancerName, cases[i].name);
        EXPECT_EQ(lbs[i].type, cases[i].type);
        EXPECT_EQ(lbs[i].state, cases[i].state);
    }
    // The tables' texts and colours the screens show.
    EXPECT_EQ(stateRowOf(Type::network).label, "NLB");
    EXPECT_EQ(stateRowOf(Type::gateway).color, NamedColor::orange);
    EXPECT_EQ(stateRowOf(State::activeImpaired).label, "Active Impaired");
    EXPECT_EQ(stateRowOf(State::activeImpaired).color, NamedColor::yellow);
}

TEST(ELBListener, DefaultActionsKeepTheirOrderOrTakeTheirPosition) {
    const auto listeners = recorded<ELBListener>("DescribeListeners.xml", "Listeners");
    ASSERT_EQ(listeners.size(), 4u);

    const ELBListener& https = listeners[0];
    EXPECT_EQ(https.port, 443);
    EXPECT_EQ(https.protocol_, "HTTPS");
    EXPECT_EQ(https.sslPolicy, "ELBSecurityPolicy-TLS13-1-2-2021-06");
    // The title joins protocol and port with a colon.
    EXPECT_EQ(https.title(), "HTTPS:443");
    EXPECT_EQ(https.loadBalancerArn,
              "arn:aws:elasticloadbalancing:eu-west-1:123456789012:loadbalancer/app/web-alb/50dc6c495c0c9188");
    ASSERT_EQ(https.defaultActions.size(), 2u);
    // An action's id is its type, a dash and its order. This list carries orders from 1, so the
    // first action ends in 1 although its position is 0.
    EXPECT_EQ(https.defaultActions[0].id(), "authenticate-oidc-1") << "an Order as sent";
    EXPECT_EQ(https.defaultActions[0].targetGroupArn, "-");
    EXPECT_EQ(https.defaultActions[1].id(), "forward-2");
    EXPECT_EQ(https.defaultActions[1].targetGroupArn,
              "arn:aws:elasticloadbalancing:eu-west-1:123456789012:targetgroup/web/6d0ecf831eec9f09");

    const ELBListener& http = listeners[1];
    EXPECT_EQ(http.sslPolicy, "-");
    ASSERT_EQ(http.defaultActions.size(), 3u);
    // Without an order the position keeps the ids of one listener apart, even if two actions had
    // the same type.
    EXPECT_EQ(http.defaultActions[0].id(), "redirect-0") << "no Order: the position, from 0";
    EXPECT_EQ(http.defaultActions[1].id(), "fixed-response-1");
    // The two dashes are the "-" of the missing type followed by the separator, and 2 is the third
    // position counted from 0.
    EXPECT_EQ(http.defaultActions[2].id(), "--2") << "a missing type is \"-\"";

    EXPECT_EQ(listeners[2].protocol_, "TCP_QUIC");
    EXPECT_EQ(listeners[2].port, 0);
    EXPECT_TRUE(listeners[2].defaultActions.empty());
    // Both halves of the title are defaults here: "-" for the protocol and 0 for the port.
    EXPECT_EQ(listeners[3].title(), "-:0");
    EXPECT_EQ(listeners[3].id(), "-");
}

TEST(ELBRule, ConditionAndActionTexts) {
    const auto rules = recorded<ELBRule>("DescribeRules.xml", "Rules");
    ASSERT_EQ(rules.size(), 3u);

    const ELBRule& api = rules[0];
    // The priority is kept as text and not as a number, because the default rule further down has
    // the word "default" in its place.
    EXPECT_EQ(api.priority, "10");
    EXPECT_FALSE(api.isDefault);
    // Only the top-level Values: the configuration blocks are not read.
    EXPECT_EQ(api.conditions, (Texts{"path-pattern: /api, /web", "host-header: "}));
    // The arrow and the ARN are added where the action has a target group. Without one the text is
    // the type alone, as for "redirect", and a type such as "jwt-validation-v2" is shown as sent.
    EXPECT_EQ(api.actions, (Texts{"forward \u2192 arn:aws:elasticloadbalancing:eu-west-1:123456789012:targetgroup/api/1",
                                  "redirect", "unknown", "jwt-validation-v2"}));

    const ELBRule& noField = rules[1];
    EXPECT_EQ(noField.priority, "-");
    EXPECT_FALSE(noField.isDefault) << "no IsDefault";
    // A condition's text is its field, a colon and its values joined by commas. With no field the
    // word "unknown" takes its place, so the value GET is not lost.
    EXPECT_EQ(noField.conditions, (Texts{"unknown: GET"}));
    EXPECT_EQ(noField.actions, (Texts{"fixed-response"}));

    // The default rule has no conditions, and its list stays empty instead of holding a
    // placeholder.
    const ELBRule& fallback = rules[2];
    EXPECT_TRUE(fallback.isDefault);
    EXPECT_EQ(fallback.priority, "default");
    EXPECT_TRUE(fallback.conditions.empty());
}

TEST(ELBTargetGroup, FieldsAndTheirTexts) {
    // The groups of the two fixtures are joined in order. The first two come before the one
    // without protocol and port, which the index 2 below relies on.
    auto groups = recorded<ELBTargetGroup>("DescribeTargetGroups-page1.xml", "TargetGroups");
    const auto more = recorded<ELBTargetGroup>("DescribeTargetGroups-page3.xml", "TargetGroups");
    groups.insert(groups.end(), more.begin(), more.end());
    ASSERT_EQ(groups.size(), 3u);

    const ELBTargetGroup& web = groups[0];
    EXPECT_EQ(web.targetGroupName, "web");
    EXPECT_EQ(web.targetType, "instance");
    EXPECT_EQ(web.healthCheckIntervalSeconds, 30);
    EXPECT_EQ(web.healthCheckTimeoutSeconds, 5);
    EXPECT_EQ(web.healthyThresholdCount, 5);
    EXPECT_EQ(web.unhealthyThresholdCount, 2);
    EXPECT_EQ(web.protocolPortText(), "HTTP:80");
    // The path follows the port directly, since it brings its own slash: "HTTP", ":",
    // "traffic-port" and "/health".
    EXPECT_EQ(web.healthCheckText(), "HTTP:traffic-port/health");

    EXPECT_EQ(groups[1].healthCheckPath, "-");
    EXPECT_EQ(groups[1].healthCheckText(), "TCP:traffic-port") << "a path of \"-\" is left out";
    EXPECT_EQ(groups[1].healthCheckIntervalSeconds, 0);

    const ELBTargetGroup& lambda = groups[2];
    // The two texts end differently because the group's port is a number, whose default is 0,
    // while the health check's port is a text that can be "traffic-port" and so defaults to "-".
    EXPECT_EQ(lambda.protocolPortText(), "-:0");
    EXPECT_EQ(lambda.healthCheckText(), "-:-");
    EXPECT_EQ(lambda.vpcId, "-");
    EXPECT_EQ(lambda.unhealthyThresholdCount, 0);
}

TEST(ELBTargetHealth, StatesReasonsAndMissingParts) {
    using Health = ELBTargetHealth::HealthState;
    const auto targets = recorded<ELBTargetHealth>("DescribeTargetHealth.xml", "TargetHealthDescriptions");
    struct Case {
        const char* id;
        std::int64_t port;
        Health health;
        const char* reason;
    };
    // Health states have no partial match: "unhealthy.draining" is neither unhealthy nor draining
    // and reads unavailable, as do an unknown state and a missing health record. The reason is
    // read on its own, so "i-unavailable" keeps "Elb.InternalError". The last row loses its target
    // but not its health: id "-" and port 0 stand beside healthy.
    const std::vector<Case> cases = {
        {"i-0f76fade", 80, Health::healthy, "-"},
        {"i-0f76fadf", 8080, Health::unhealthy, "Target.FailedHealthChecks"},
        {"10.0.1.7", 80, Health::draining, "Target.DeregistrationInProgress"},
        {"10.0.1.8", 0, Health::unused, "Target.NotInUse"},
        {"10.0.1.9", 0, Health::initial, "Elb.InitialHealthChecking"},
        {"i-draining2", 0, Health::unavailable, "-"},       // "unhealthy.draining"
        {"i-unavailable", 0, Health::unavailable, "Elb.InternalError"},
        {"i-future", 0, Health::unavailable, "-"},          // an unknown state
        {"i-nohealth", 443, Health::unavailable, "-"},      // no TargetHealth
        {"-", 0, Health::healthy, "-"},                     // no Target
    };
    // Each row is compared with the target at the same index, so the lengths have to agree before
    // the loop starts.
    ASSERT_EQ(targets.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].id);
        EXPECT_EQ(targets[i].targetId, cases[i].id);
        EXPECT_EQ(targets[i].port, cases[i].port);
        EXPECT_EQ(targets[i].healthState, cases[i].health);
        EXPECT_EQ(targets[i].reason, cases[i].reason);
    }
    // Index 1 is the unhealthy target "i-0f76fadf", and index 8 below is "i-nohealth", where the
    // description is missing together with the health record.
    EXPECT_EQ(targets[1].description, "Health checks failed");
    EXPECT_EQ(targets[8].description, "-");
    EXPECT_EQ(stateRowOf(Health::unavailable).label, "Unavailable");
    // Gray for unavailable and blue for initial keep a target that is still being checked apart
    // from one whose health is not known.
    EXPECT_EQ(stateRowOf(Health::unavailable).color, NamedColor::gray);
    EXPECT_EQ(stateRowOf(Health::initial).color, NamedColor::blue);
}

}  // namespace
}  // namespace pelko
