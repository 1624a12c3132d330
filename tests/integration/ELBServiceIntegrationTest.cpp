// ELBService against moto over real HTTP: 62 load balancers over moto's pages of 50, a target
// group with registered targets and their health, an HTTP:80 listener forwarding to it with 55
// path-pattern rules (two pages with the default rule), and each delete. The test has a region of
// its own, so its counts hold whatever else the run puts into moto.

#include "support/MotoServer.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/ServiceInfo.h"
#include "Pelko/services/ELBService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace pelko::test {
namespace {

using aws::QueryParams;

// Also the stem of the zone names: with "a" added it gives us-west-2a.
constexpr const char* kRegion = "us-west-2";

// Supplies the network the load balancers stand in and keeps the id of its VPC for the target
// group and the checks.
class ELBServiceIntegration : public MotoTest {
protected:
    // A VPC with two subnets in two zones, as a load balancer needs.
    std::vector<std::string> makeSubnets(aws::AwsClient& ec2) {
        const auto vpc = ec2.callQuery("CreateVpc", QueryParams{{"CidrBlock", "10.42.0.0/16"}});
        // Stored as a side effect, so makeSubnets must run before anything that reads vpcId_.
        vpcId_ = vpc.root().child("vpc").childText("vpcId");
        std::vector<std::string> subnets;
        for (const auto& [cidr, zone] : {std::pair{"10.42.1.0/24", "a"}, std::pair{"10.42.2.0/24", "b"}}) {
            const auto subnet = ec2.callQuery(
                "CreateSubnet", QueryParams{{"VpcId", vpcId_}, {"CidrBlock", cidr}, {"AvailabilityZone", std::string(kRegion) + zone}});
            subnets.push_back(subnet.root().child("subnet").childText("subnetId"));
        }
        return subnets;
    }

    // Empty until makeSubnets has run.
    std::string vpcId_;
};

// Takes a pointer to a data member and collects that string from each item. Order and duplicates
// are kept, so the result can be used to check sorting, counts and repeated entries.
template <typename T, typename Member>
std::vector<std::string> fieldOf(const std::vector<T>& items, Member member) {
    std::vector<std::string> out;
    for (const T& item : items) out.push_back(item.*member);
    return out;
}

// One long test, because each part builds on the one before: the listener needs a load balancer
// and a target group, the rules need the listener, and the deletes at the end take them apart
// again.
TEST_F(ELBServiceIntegration, ListsEveryPageAndDeletesEachKind) {
    aws::AwsClient ec2 = client(aws::services::ec2(), kRegion);
    aws::AwsClient raw = client(aws::services::elbv2(), kRegion);
    const std::vector<std::string> subnets = makeSubnets(ec2);
    const auto createLoadBalancer = [&](const std::string& name) {
        QueryParams params{{"Name", name}, {"Type", "application"}, {"Scheme", "internet-facing"}};
        // Lists in the query protocol are numbered from 1, so subnets[0] is sent as
        // Subnets.member.1 and subnets[1] as Subnets.member.2.
        for (size_t i = 0; i < subnets.size(); ++i) params.add("Subnets.member." + std::to_string(i + 1), subnets[i]);
        const auto answer = raw.callQuery("CreateLoadBalancer", params);
        // The answer wraps its data in a result element and the list in member elements; a single
        // load balancer was created, so there is one member to read.
        return answer.root().child("CreateLoadBalancerResult").child("LoadBalancers").child("member").childText("LoadBalancerArn");
    };
    // This ARN is kept because the listener is attached to lb-9, which is also the load balancer
    // deleted at the end.
    const std::string lb9 = createLoadBalancer("lb-9");
    createLoadBalancer("lb-10");
    std::set<std::string> made{"lb-9", "lb-10"};
    // Sixty more beside the two above make 62, so with pages of 50 the second page holds 12.
    for (int i = 0; i < 60; ++i) {
        const std::string name = "pelko-lb-" + std::to_string(i);
        createLoadBalancer(name);
        made.insert(name);
    }

    auto service = ELBService().configure(kProfile, kRegion);
    const auto lbs = service->describeLoadBalancers();
    const auto names = fieldOf(lbs, &ELBLoadBalancer::loadBalancerName);
    EXPECT_EQ(lbs.size(), 62u) << "both pages, no duplicates";
    // The set alone would hide a page read twice and the count alone would hide a wrong name;
    // together they prove each load balancer is listed once.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), made);
    const auto web = std::find_if(lbs.begin(), lbs.end(), [](const ELBLoadBalancer& lb) { return lb.loadBalancerName == "lb-9"; });
    // Fatal, because the lines below dereference the iterator.
    ASSERT_NE(web, lbs.end());
    EXPECT_EQ(web->loadBalancerArn, lb9);
    EXPECT_EQ(web->type, ELBLoadBalancer::LoadBalancerType::application);
    EXPECT_EQ(web->scheme, "internet-facing");
    EXPECT_EQ(web->vpcId, vpcId_);
    EXPECT_NE(web->dnsName, "-");

    // A target group with registered targets.
    const auto group = raw.callQuery("CreateTargetGroup", QueryParams{{"Name", "pelko-web"}, {"Protocol", "HTTP"},
                                                                      {"Port", "80"}, {"VpcId", vpcId_},
                                                                      {"TargetType", "ip"},
                                                                      {"HealthCheckPath", "/health"}});
    const std::string groupArn =
        group.root().child("CreateTargetGroupResult").child("TargetGroups").child("member").childText("TargetGroupArn");
    // The first target overrides the group's port 80 with 8080; the second names no port. Only the
    // first one's port is checked below.
    raw.callQuery("RegisterTargets", QueryParams{{"TargetGroupArn", groupArn},
                                                 {"Targets.member.1.Id", "10.42.1.10"},
                                                 {"Targets.member.1.Port", "8080"},
                                                 {"Targets.member.2.Id", "10.42.2.20"}});
    const auto groups = service->describeTargetGroups();
    // An exact count, which holds only while nothing else creates a target group in this region.
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].targetGroupName, "pelko-web");
    EXPECT_EQ(groups[0].protocolPortText(), "HTTP:80");
    EXPECT_EQ(groups[0].targetType, "ip");
    EXPECT_EQ(groups[0].healthCheckPath, "/health");
    const auto targets = service->describeTargetHealth(groupArn);
    // Compares the order as well as the ids, so the index used for the port below is known to be
    // the first target.
    EXPECT_EQ(fieldOf(targets, &ELBTargetHealth::targetId), (std::vector<std::string>{"10.42.1.10", "10.42.2.20"}));
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].port, 8080);

    // An HTTP:80 listener forwarding to it, with 55 rules besides its default one.
    const auto listener = raw.callQuery(
        "CreateListener", QueryParams{{"LoadBalancerArn", lb9}, {"Protocol", "HTTP"}, {"Port", "80"},
                                      {"DefaultActions.member.1.Type", "forward"},
                                      {"DefaultActions.member.1.TargetGroupArn", groupArn}});
    const std::string listenerArn =
        listener.root().child("CreateListenerResult").child("Listeners").child("member").childText("ListenerArn");
    // Priorities start at 1 and must be unique within a listener. Each rule gets its own path, /p1
    // to /p55, so that the conditions can be told apart when they are collected.
    for (int i = 1; i <= 55; ++i) {
        raw.callQuery("CreateRule", QueryParams{{"ListenerArn", listenerArn},
                                                {"Priority", std::to_string(i)},
                                                {"Conditions.member.1.Field", "path-pattern"},
                                                {"Conditions.member.1.Values.member.1", "/p" + std::to_string(i)},
                                                {"Actions.member.1.Type", "forward"},
                                                {"Actions.member.1.TargetGroupArn", groupArn}});
    }
    const auto listeners = service->describeListeners(lb9);
    ASSERT_EQ(listeners.size(), 1u);
    EXPECT_EQ(listeners[0].title(), "HTTP:80");
    ASSERT_EQ(listeners[0].defaultActions.size(), 1u);
    EXPECT_EQ(listeners[0].defaultActions[0].type, "forward");
    EXPECT_EQ(listeners[0].defaultActions[0].targetGroupArn, groupArn);

    const auto rules = service->describeRules(listenerArn);
    EXPECT_EQ(rules.size(), 56u) << "55 rules and the default one, over two pages";
    std::set<std::string> conditions;
    for (const ELBRule& rule : rules) {
        // The default rule has no condition to collect, so it is left out here and counted
        // separately below.
        if (rule.isDefault) continue;
        ASSERT_EQ(rule.conditions.size(), 1u);
        conditions.insert(rule.conditions[0]);
        ASSERT_EQ(rule.actions.size(), 1u);
        // The action is expected as one display text: the type, an arrow (U+2192) and the target
        // group's ARN.
        EXPECT_EQ(rule.actions[0], "forward \u2192 " + groupArn);
    }
    // The set drops repeats, so 55 entries mean that no path was lost or returned in place of
    // another.
    EXPECT_EQ(conditions.size(), 55u);
    EXPECT_TRUE(conditions.count("path-pattern: /p55"));
    EXPECT_EQ(std::count_if(rules.begin(), rules.end(), [](const ELBRule& r) { return r.isDefault; }), 1);

    // Each delete.
    service->deleteListener(listenerArn);
    EXPECT_TRUE(service->describeListeners(lb9).empty());
    // Has to follow the listener's deletion: Elastic Load Balancing refuses to delete a target
    // group that a listener or rule still forwards to. The rules went with their listener.
    service->deleteTargetGroup(groupArn);
    EXPECT_TRUE(service->describeTargetGroups().empty());
    service->deleteLoadBalancer(lb9);
    const auto left = fieldOf(service->describeLoadBalancers(), &ELBLoadBalancer::loadBalancerName);
    // 62 less the deleted one; listing again also goes through the paging, since 61 is still above
    // 50.
    EXPECT_EQ(left.size(), 61u);
    EXPECT_EQ(std::count(left.begin(), left.end(), "lb-9"), 0);
}

}  // namespace
}  // namespace pelko::test
