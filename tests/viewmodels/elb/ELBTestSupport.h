/*
 * Turns short specs into the XML that the fake AWS returns for load balancers, listeners, rules,
 * target groups and target health. Each builder writes one record per spec through element() and
 * hands the records to listAnswer(), which adds the envelope of the action. The ARN helpers are
 * shared by the builders and the tests, so an ARN in an answer equals the one a test selects or
 * looks for in a request. The specs are plain aggregates that tests fill by position, so the order
 * of their fields matters as much as their names.
 */
#pragma once
// Answers of the Elastic Load Balancing API for the view-model and screen tests, built from short
// specs.

#include "support/FakeTransport.h"
#include "support/ui/RoutedFakeAws.h"

#include <string>
#include <vector>

namespace pelko::test::elb {

// An empty text leaves the element out altogether, so a spec can model a field that AWS did not
// send. The text is inserted as it is, without XML escaping, so a value must not contain
// characters such as & or <.
inline std::string element(const std::string& name, const std::string& text) {
    return text.empty() ? std::string() : "<" + name + ">" + text + "</" + name + ">";
}

// <ActionResponse><ActionResult><List>records</List><NextMarker/></ActionResult></ActionResponse>
inline std::string listAnswer(const std::string& action, const std::string& list, const std::vector<std::string>& records,
                              const std::string& nextMarker = "") {
    // The action name forms both wrappers: DescribeRules gives DescribeRulesResponse around
    // DescribeRulesResult.
    std::string xml = "<" + action + "Response><" + action + "Result><" + list + ">";
    for (const std::string& record : records) xml += "<member>" + record + "</member>";
    // Without a marker there is no NextMarker element at all, which marks the last page. An empty
    // record list still gives the opening and closing list tags.
    xml += "</" + list + ">" + element("NextMarker", nextMarker);
    return xml + "</" + action + "Result></" + action + "Response>";
}

// The answer of an action that returns no data, such as a delete: the result element is present
// but empty.
inline std::string emptyAnswer(const std::string& action) {
    return "<" + action + "Response><" + action + "Result/></" + action + "Response>";
}

inline std::string accessDenied() {
    return fixture("elb/error-AccessDenied.xml");
}

// The path says "app" whatever the type of the load balancer, and the name is the part that
// varies. lbArn("web") ends in loadbalancer/app/web/1.
inline std::string lbArn(const std::string& name) {
    return "arn:aws:elasticloadbalancing:eu-west-1:123456789012:loadbalancer/app/" + name + "/1";
}

struct LoadBalancerSpec {
    std::string name;
    std::string type = "application";
    // Empty means derived from the name, not missing: the answer always has a DNSName.
    std::string dns = "";
    std::string vpc = "vpc-1";
    std::string scheme = "internet-facing";
    std::string state = "active";
};

inline std::string loadBalancersXml(const std::vector<LoadBalancerSpec>& lbs, const std::string& marker = "") {
    std::vector<std::string> records;
    for (const LoadBalancerSpec& lb : lbs) {
        // With the name "web" and no dns given, this yields web-123.eu-west-1.elb.amazonaws.com.
        const std::string dns = lb.dns.empty() ? lb.name + "-123.eu-west-1.elb.amazonaws.com" : lb.dns;
        records.push_back(element("LoadBalancerArn", lbArn(lb.name)) + element("LoadBalancerName", lb.name) +
                          element("DNSName", dns) + element("Scheme", lb.scheme) + element("VpcId", lb.vpc) +
                          "<State>" + element("Code", lb.state) + "</State>" + element("Type", lb.type));
    }
    return listAnswer("DescribeLoadBalancers", "LoadBalancers", records, marker);
}

// The port is the last part, so listeners of one load balancer differ just there: port 443 of
// "web" ends in listener/app/web/1/443. One test cuts its rule name from that ending.
inline std::string listenerArn(const std::string& lb, int port) {
    return "arn:aws:elasticloadbalancing:eu-west-1:123456789012:listener/app/" + lb + "/1/" + std::to_string(port);
}

struct ListenerSpec {
    std::string lb;
    int port = 0;
    std::string protocol = "HTTP";
    // Empty leaves SslPolicy out of the record, as for a plain HTTP listener.
    std::string sslPolicy = "";
    std::string defaultAction = "forward";
};

inline std::string listenersXml(const std::vector<ListenerSpec>& listeners) {
    std::vector<std::string> records;
    for (const ListenerSpec& l : listeners) {
        // An empty defaultAction drops the whole DefaultActions block. Otherwise there is one
        // action, and it has a target group whatever its type.
        std::string actions = l.defaultAction.empty()
                                  ? std::string()
                                  : "<DefaultActions><member>" + element("Type", l.defaultAction) +
                                        "<TargetGroupArn>arn:tg/web</TargetGroupArn></member></DefaultActions>";
        records.push_back(element("ListenerArn", listenerArn(l.lb, l.port)) + element("LoadBalancerArn", lbArn(l.lb)) +
                          element("Port", std::to_string(l.port)) + element("Protocol", l.protocol) +
                          element("SslPolicy", l.sslPolicy) + actions);
    }
    return listAnswer("DescribeListeners", "Listeners", records);
}

// The arn is written as given, without a helper, so tests can use short names such as "rule-1".
// The priority is a string because the default rule has the word "default" there instead of a
// number.
struct RuleSpec {
    std::string arn;
    std::string priority;
    bool isDefault = false;
    std::vector<std::string> paths = {};
};

inline std::string rulesXml(const std::vector<RuleSpec>& rules) {
    std::vector<std::string> records;
    for (const RuleSpec& r : rules) {
        std::string conditions = "<Conditions>";
        // No paths means an empty Conditions element. Several paths become values of a single
        // path-pattern condition, not one condition each.
        if (!r.paths.empty()) {
            conditions += "<member><Field>path-pattern</Field><Values>";
            for (const std::string& p : r.paths) conditions += "<member>" + p + "</member>";
            conditions += "</Values></member>";
        }
        conditions += "</Conditions>";
        records.push_back(element("RuleArn", r.arn) + element("Priority", r.priority) + conditions +
                          "<Actions><member><Type>forward</Type><TargetGroupArn>arn:tg/web</TargetGroupArn></member></Actions>" +
                          element("IsDefault", r.isDefault ? "true" : "false"));
    }
    return listAnswer("DescribeRules", "Rules", records);
}

inline std::string tgArn(const std::string& name) {
    return "arn:aws:elasticloadbalancing:eu-west-1:123456789012:targetgroup/" + name + "/1";
}

// Tests fill this by position up to the VPC: {"fn", "lambda", "vpc-ccc"} keeps HTTP, port 80 and
// /health.
struct TargetGroupSpec {
    std::string name;
    std::string targetType = "instance";
    std::string vpc = "vpc-1";
    std::string protocol = "HTTP";
    int port = 80;
    std::string path = "/health";
};

inline std::string targetGroupsXml(const std::vector<TargetGroupSpec>& groups, const std::string& marker = "") {
    std::vector<std::string> records;
    for (const TargetGroupSpec& g : groups) {
        // The health check takes the protocol of the group itself, and its port is the literal
        // traffic-port. An empty path leaves HealthCheckPath out.
        records.push_back(element("TargetGroupArn", tgArn(g.name)) + element("TargetGroupName", g.name) +
                          element("Protocol", g.protocol) + element("Port", std::to_string(g.port)) +
                          element("VpcId", g.vpc) + element("HealthCheckProtocol", g.protocol) +
                          "<HealthCheckPort>traffic-port</HealthCheckPort>" + element("HealthCheckPath", g.path) +
                          "<HealthCheckIntervalSeconds>30</HealthCheckIntervalSeconds>" +
                          "<HealthCheckTimeoutSeconds>5</HealthCheckTimeoutSeconds>" +
                          element("TargetType", g.targetType));
    }
    return listAnswer("DescribeTargetGroups", "TargetGroups", records, marker);
}

struct TargetSpec {
    std::string id;
    std::string state = "healthy";
    std::string reason = "";
    int port = 80;
};

inline std::string targetHealthXml(const std::vector<TargetSpec>& targets) {
    std::vector<std::string> records;
    for (const TargetSpec& t : targets) {
        // The reason is left out when empty, as for a healthy target. {"i-api", "unhealthy",
        // "Target.Timeout"} writes both the state and the reason, with port 80.
        records.push_back("<Target>" + element("Id", t.id) + element("Port", std::to_string(t.port)) + "</Target>" +
                          "<TargetHealth>" + element("State", t.state) + element("Reason", t.reason) + "</TargetHealth>");
    }
    return listAnswer("DescribeTargetHealth", "TargetHealthDescriptions", records);
}

}  // namespace pelko::test::elb
