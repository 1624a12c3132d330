// ELBService against recorded query-protocol answers: what each operation sends (the largest
// PageSize for the lists, the ARN alone for the deletes), the lists over their pages by NextMarker, and a failing page that
// leaves nothing.

#include "Pelko/services/ELBService.h"

#include "Pelko/aws/AwsError.h"
#include "support/FakeTransport.h"
#include "support/ProfileServiceTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace pelko {
namespace {

using aws::AwsServiceError;
using test::fixture;
using test::RecordedRequest;
using Form = std::vector<std::pair<std::string, std::string>>;

// A Form is a vector of pairs, so comparing two of them also checks the order of the members and
// any repeats. Values are compared after decoding, which lets the tests write them in plain text.
Form formOf(const RecordedRequest& request) { return test::decodeForm(request.body); }

// Action and Version come first, then the members in the order given. Expected forms must list
// their members in the order the service writes them, or the comparison fails.
Form withAction(const std::string& action, Form members) {
    Form form{{"Action", action}, {"Version", "2015-12-01"}};
    form.insert(form.end(), members.begin(), members.end());
    return form;
}

// Serves the deletes, whose answers carry nothing to read beyond the empty result element.
std::string emptyAnswer(const std::string& action) {
    return "<" + action + "Response><" + action + "Result/></" + action + "Response>";
}

// With no marker the NextMarker element is left out altogether, which is how a last page looks.
// The records go in as raw XML without escaping, so callers pass complete member elements.
std::string page(const std::string& action, const std::string& list, const std::string& records,
                 const std::string& marker = "") {
    std::string xml = "<" + action + "Response><" + action + "Result><" + list + ">" + records + "</" + list + ">";
    if (!marker.empty()) xml += "<NextMarker>" + marker + "</NextMarker>";
    return xml + "</" + action + "Result></" + action + "Response>";
}

class ELBServiceTest : public test::ProfileServiceTest<ELBService> {
protected:
    void SetUp() override {
        ProfileServiceTest::SetUp();
        // The profile's region differs on purpose from the eu-west-1 passed in configured(). The
        // host check in the target group test can then tell that the argument wins over the
        // profile.
        writeProfile("work", "AKIDELB", "us-east-1");
    }

    void respondWith(const std::string& fixtureName, int status = 200) {
        transport_->respond(status, fixture("elb/" + fixtureName), {{"Content-Type", "text/xml"}});
    }

    // Renews bound_ on each call and returns a reference into it, so tests call this afresh for
    // each operation instead of keeping the result.
    const ELBService& configured() {
        bound_ = service_.configure("work", "eu-west-1");
        return *bound_;
    }
};

TEST_F(ELBServiceTest, EveryOperationNeedsAClient) {
    const std::vector<std::function<void(const ELBService&)>> calls = {
        [](const ELBService& s) { s.describeLoadBalancers(); },
        [](const ELBService& s) { s.describeTargetGroups(); },
        [](const ELBService& s) { s.describeTargetHealth("tg"); },
        [](const ELBService& s) { s.describeListeners("lb"); },
        [](const ELBService& s) { s.describeRules("l"); },
        [](const ELBService& s) { s.deleteLoadBalancer("lb"); },
        [](const ELBService& s) { s.deleteTargetGroup("tg"); },
        [](const ELBService& s) { s.deleteListener("l"); },
    };
    // The same error and text are expected whichever operation is called first on a service
    // without a client.
    for (const auto& call : calls) {
        expectNotConfigured(call, ELBServiceError::notConfigured(),
                            "ELB service is not configured. Please select a profile and region.");
    }
}

TEST_F(ELBServiceTest, TargetGroupsFollowNextMarkerOverThreePages) {
    // The middle page has no records but does have a marker, so paging must stop on a missing
    // marker and not on an empty page. Stopping early would lose the last group, and the request
    // count would be 2.
    respondWith("DescribeTargetGroups-page1.xml");
    respondWith("DescribeTargetGroups-page2.xml");  // no records, and a marker on
    respondWith("DescribeTargetGroups-page3.xml");
    const auto groups = configured().describeTargetGroups();
    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].host(), "elasticloadbalancing.eu-west-1.amazonaws.com");
    EXPECT_EQ(formOf(requests[0]), withAction("DescribeTargetGroups", {{"PageSize", "400"}}))
        << "the largest page, no filters";
    EXPECT_EQ(formOf(requests[1]), withAction("DescribeTargetGroups", {{"PageSize", "400"}, {"Marker", "bWFya2VyLTI="}}));
    // This marker comes from the empty page. Each request carries only the latest marker and
    // repeats the page size.
    EXPECT_EQ(formOf(requests[2]), withAction("DescribeTargetGroups", {{"PageSize", "400"}, {"Marker", "bWFya2VyLTM="}}));
    std::vector<std::string> names;
    for (const auto& g : groups) names.push_back(g.targetGroupName);
    EXPECT_EQ(names, (std::vector<std::string>{"web", "tcp", "fn"})) << "in page order, unsorted";
}

TEST_F(ELBServiceTest, AFailingSecondPageOfTargetGroupsLeavesNoRows) {
    respondWith("DescribeTargetGroups-page1.xml");
    respondWith("error-AccessDenied.xml", 403);
    // Declared outside the try so it can be checked afterwards. When the call throws, the
    // assignment never happens and the vector stays empty, although page one had already been
    // read.
    std::vector<ELBTargetGroup> groups;
    try {
        groups = configured().describeTargetGroups();
        FAIL() << "the second page's error must reach the caller";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "AccessDenied");
    }
    EXPECT_TRUE(groups.empty());
    // Two requests mean that the refused page was neither repeated nor skipped.
    EXPECT_EQ(transport_->requests().size(), 2u);
}

TEST_F(ELBServiceTest, ChildListsNameTheirParentAndPageByMarker) {
    // `list` makes the call and returns the number of rows, while `list_` is the name of the XML
    // element around the records. An empty `parent` means the operation lists everything and names
    // no parent.
    struct Case {
        std::function<size_t(const ELBService&)> list;
        std::string action;
        std::string list_;
        std::string record;
        Form parent;
    };
    const std::vector<Case> cases = {
        {[](const ELBService& s) { return s.describeLoadBalancers().size(); }, "DescribeLoadBalancers", "LoadBalancers",
         "<member><LoadBalancerName>a</LoadBalancerName></member>", {}},
        {[](const ELBService& s) { return s.describeListeners("arn:lb/1").size(); }, "DescribeListeners", "Listeners",
         "<member><Port>80</Port></member>", {{"LoadBalancerArn", "arn:lb/1"}}},
        {[](const ELBService& s) { return s.describeRules("arn:listener/1").size(); }, "DescribeRules", "Rules",
         "<member><Priority>1</Priority></member>", {{"ListenerArn", "arn:listener/1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // The transport is shared by all rounds, so the requests of the previous case must go
        // before new ones are counted.
        transport_->clearRequests();
        // Two records with a marker, then one without: 2 + 1 = 3 rows over two requests.
        transport_->respond(200, page(c.action, c.list_, c.record + c.record, "m-2"));
        transport_->respond(200, page(c.action, c.list_, c.record));
        EXPECT_EQ(c.list(configured()), 3u);
        const auto requests = transport_->requests();
        ASSERT_EQ(requests.size(), 2u);
        // The expected form grows in sending order: parent, PageSize, Marker. For DescribeRules
        // the second request is thus ListenerArn, PageSize 400 and Marker m-2, after Action and
        // Version.
        Form first = c.parent;
        first.emplace_back("PageSize", "400");
        EXPECT_EQ(formOf(requests[0]), withAction(c.action, first));
        Form second = first;
        second.emplace_back("Marker", "m-2");
        EXPECT_EQ(formOf(requests[1]), withAction(c.action, second));
    }
}

TEST_F(ELBServiceTest, TargetHealthIsOneRequestWithTheGroupAlone) {
    respondWith("DescribeTargetHealth.xml");
    const auto targets = configured().describeTargetHealth("arn:tg/web");
    ASSERT_EQ(transport_->requests().size(), 1u);
    // The exact form shows that neither PageSize nor Marker is sent here, unlike for the other
    // lists.
    EXPECT_EQ(formOf(transport_->requests()[0]), withAction("DescribeTargetHealth", {{"TargetGroupArn", "arn:tg/web"}}));
    ASSERT_EQ(targets.size(), 10u);
    EXPECT_EQ(targets[0].targetId, "i-0f76fade");

    transport_->clearRequests();
    // A group without targets is a normal answer and gives an empty list, not an error.
    transport_->respond(200, "<DescribeTargetHealthResponse><DescribeTargetHealthResult><TargetHealthDescriptions/>"
                             "</DescribeTargetHealthResult></DescribeTargetHealthResponse>");
    EXPECT_TRUE(configured().describeTargetHealth("arn:tg/empty").empty());
}

TEST_F(ELBServiceTest, DeletesSendTheArnAlone) {
    struct Case {
        std::function<void(const ELBService&)> call;
        std::string action;
        Form members;
    };
    // The first ARN contains spaces and an ampersand. Sent unescaped, the ampersand would end the
    // value at "arn:lb/web " and start a second member, so the decoded form would no longer match.
    const std::vector<Case> cases = {
        {[](const ELBService& s) { s.deleteLoadBalancer("arn:lb/web & co"); }, "DeleteLoadBalancer",
         {{"LoadBalancerArn", "arn:lb/web & co"}}},
        {[](const ELBService& s) { s.deleteTargetGroup("arn:tg/web"); }, "DeleteTargetGroup",
         {{"TargetGroupArn", "arn:tg/web"}}},
        {[](const ELBService& s) { s.deleteListener("arn:listener/80"); }, "DeleteListener",
         {{"ListenerArn", "arn:listener/80"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        transport_->clearRequests();
        transport_->respond(200, emptyAnswer(c.action));
        c.call(configured());
        ASSERT_EQ(transport_->requests().size(), 1u);
        // Exact equality means that an extra member next to the ARN fails the case.
        EXPECT_EQ(formOf(transport_->requests()[0]), withAction(c.action, c.members));
    }
}

}  // namespace
}  // namespace pelko
