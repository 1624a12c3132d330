// The three load-balancing view models against a fake AWS: what each search matches, the listener
// chain (a new load balancer clears the listener selection and the rules at once, late answers for
// an old choice never land), the targets that follow the selection, deletes with the reload they
// wait for, access denial only on top-level loads, and actions before any load.

#include "Pelko/viewmodels/elb/ELBListenerViewModel.h"
#include "Pelko/viewmodels/elb/ELBLoadBalancerViewModel.h"
#include "Pelko/viewmodels/elb/ELBTargetGroupViewModel.h"

#include "viewmodels/ec2/ResourceViewModelTestSupport.h"
#include "viewmodels/elb/ELBTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace pelko {
namespace {

namespace elb = test::elb;
using test::ids;
using test::RoutedFakeAws;
using test::waitUntil;
using Names = std::vector<std::string>;

// Shared by the three view models, and compared as a whole with both the banner and
// notConfiguredText().
const QString kNotConfigured = QStringLiteral("ELB service is not configured. Please select a profile and region.");

// Collects one string member of each row in list order, so a test can compare readable names where
// the selection works with ARNs. The member has to be a std::string or convert to one.
template <typename T, typename Member>
Names fieldOf(const std::vector<T>& items, Member member) {
    Names names;
    for (const T& item : items) names.push_back(item.*member);
    return names;
}

// Listener answers by load balancer: each waits behind its own gate when one is given.
void routeListeners(RoutedFakeAws& aws, std::map<std::string, std::string> answers,
                    std::map<std::string, std::shared_future<void>> gates = {}) {
    // The maps are captured by value because the route is called long after this function has
    // returned. Calling the function again replaces the earlier route.
    aws.route("DescribeListeners", [answers, gates](const test::RecordedRequest& request) {
        const std::string lb = request.form("LoadBalancerArn");
        // Blocks the answer until the test opens the gate. The request is recorded before that, so
        // a test can see it was sent while its answer is still held. The future is shared, so a
        // second request for the same load balancer can wait on it as well.
        if (auto gate = gates.find(lb); gate != gates.end()) gate->second.wait();
        auto it = answers.find(lb);
        // A load balancer without an entry gets a successful empty list, not an error.
        return aws::HttpResponse{200, {}, it == answers.end() ? elb::listenersXml({}) : it->second};
    });
}

// Waits on the flag of the load balancer list, which this view model keeps apart from those for
// listeners and rules.
void loadLoadBalancersAndWait(ELBListenerViewModel& vm, const QString& region = "eu-west-1") {
    vm.load("work", region);
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingLoadBalancers(); }));
}

// Choosing and loading are two steps: setting the ARN clears what belonged to the old choice, and
// loadListeners() sends the request. The tests count on one DescribeListeners request per
// loadListeners() call.
void chooseAndWait(ELBListenerViewModel& vm, const std::string& lb) {
    vm.setSelectedLoadBalancerArn(qs(elb::lbArn(lb)));
    vm.loadListeners();
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingListeners(); }));
}

TEST(ELBViewModels, EachSearchMatchesItsOwnFields) {
    RoutedFakeAws aws;
    // "Tcp" is in mixed case and is the one internal load balancer, so "TCP" can test the case
    // folding and "internal" that the scheme is ignored. The host names are given explicitly to
    // make "-3.elb" match a single row.
    aws.answer("DescribeLoadBalancers", 200,
               elb::loadBalancersXml({{"web", "application", "web-1.elb.amazonaws.com", "vpc-aaa"},
                                      {"Tcp", "network", "tcp-2.elb.amazonaws.com", "vpc-bbb", "internal"},
                                      {"gw", "gateway", "gw-3.elb.amazonaws.com", "vpc-aaa"}}));
    // The three groups keep the default protocol HTTP, and "targetgroup" is part of each ARN. Both
    // texts would therefore return the whole list if those fields were searched.
    aws.answer("DescribeTargetGroups", 200,
               elb::targetGroupsXml({{"api", "ip", "vpc-aaa"}, {"fn", "lambda", "vpc-ccc"}, {"Web", "instance", "vpc-bbb"}}));
    {
        ELBLoadBalancerViewModel vm;
        test::loadAndWait(vm);
        const std::vector<std::pair<QString, Names>> cases = {
            {"", {"web", "Tcp", "gw"}},
            {"TCP", {"Tcp"}},                // any case
            {"-3.elb", {"gw"}},              // a DNS fragment
            {"vpc-aaa", {"web", "gw"}},      // the VPC
            {"internal", {}},                // the scheme is not searched
            {"loadbalancer/app", {}},        // nor the ARN
            {"web ", {}},                    // not trimmed
        };
        for (const auto& [search, expected] : cases) {
            vm.setSearchText(search);
            EXPECT_EQ(fieldOf(vm.filteredLoadBalancers(), &ELBLoadBalancer::loadBalancerName), expected)
                << "search \"" << search.toStdString() << "\"";
        }
    }
    {
        ELBTargetGroupViewModel vm;
        test::loadAndWait(vm);
        // "WEB" finds "Web" by its name and "LAMBDA" finds "fn" by its target type, both in any
        // case.
        const std::vector<std::pair<QString, Names>> cases = {
            {"WEB", {"Web"}}, {"LAMBDA", {"fn"}}, {"vpc-aaa", {"api"}}, {"http", {}}, {"targetgroup", {}}, {" ", {}}};
        for (const auto& [search, expected] : cases) {
            vm.setSearchText(search);
            EXPECT_EQ(fieldOf(vm.filteredTargetGroups(), &ELBTargetGroup::targetGroupName), expected)
                << "search \"" << search.toStdString() << "\"";
        }
    }
    {
        // The rows mix HTTPS, a lower-case http and TLS, with ports that overlap as text. The
        // DescribeLoadBalancers answer routed at the top of the test still serves this block.
        routeListeners(aws, {{elb::lbArn("web"),
                              elb::listenersXml({{"web", 443, "HTTPS", "ELBSecurityPolicy-TLS13-1-2-2021-06"},
                                                 {"web", 80, "http"},
                                                 {"web", 8443, "TLS", "ELBSecurityPolicy-2016-08"}})}});
        ELBListenerViewModel vm;
        loadLoadBalancersAndWait(vm);
        chooseAndWait(vm, "web");
        // "HTTP" also finds 443, because HTTPS contains it, and "443" also finds 8443. "tls:"
        // finds 8443 although its policy has no such text, so the searched text has a colon after
        // the protocol. The policy with TLS13 does not match it.
        const std::vector<std::pair<QString, std::vector<std::int64_t>>> cases = {
            {"HTTP", {443, 80}},   // the protocol in any case
            {"443", {443, 8443}},  // the port
            {"tls13", {443}},      // the SSL policy
            {"tls:", {8443}},
            {"80 ", {}},           // not trimmed
        };
        for (const auto& [search, expected] : cases) {
            vm.setSearchText(search);
            std::vector<std::int64_t> ports;
            // The ports are kept in list order and not sorted, so {443, 80} also checks that the
            // filter preserves the order.
            for (const ELBListener& l : vm.filteredListeners()) ports.push_back(l.port);
            EXPECT_EQ(ports, expected) << "search \"" << search.toStdString() << "\"";
        }
    }
}

TEST(ELBViewModels, ANewLoadBalancerClearsTheListenerSelectionAndRulesAndDropsLateAnswers) {
    RoutedFakeAws aws;
    aws.answer("DescribeLoadBalancers", 200, elb::loadBalancersXml({{"web"}, {"api"}}));
    // Left closed until the last part of the test, where it holds back the second answer for
    // "web".
    test::Gate slowWeb;
    routeListeners(aws, {{elb::lbArn("web"), elb::listenersXml({{"web", 80}, {"web", 443, "HTTPS"}})},
                         {elb::lbArn("api"), elb::listenersXml({{"api", 8080}})}});
    // One answer for any listener: which listener was asked about is checked from the request
    // instead.
    aws.answer("DescribeRules", 200, elb::rulesXml({{"rule-1", "1", false, {"/api"}}, {"rule-d", "default", true}}));

    ELBListenerViewModel vm;
    EXPECT_TRUE(vm.listeners().empty());
    vm.loadListeners();  // nothing chosen: nothing asked
    vm.loadRules();
    // With nothing chosen the call must return without raising the loading flag, or a spinner
    // would stay up for a request that was never sent.
    EXPECT_FALSE(vm.isLoadingListeners());
    EXPECT_TRUE(aws.transport().requests().empty());

    loadLoadBalancersAndWait(vm);
    // The list keeps the order of the answer; "web" before "api" shows that it is not sorted by
    // name.
    EXPECT_EQ(fieldOf(vm.loadBalancers(), &ELBLoadBalancer::loadBalancerName), (Names{"web", "api"}));
    EXPECT_TRUE(vm.selectedLoadBalancerArn().isEmpty()) << "nothing chooses a load balancer for the user";
    EXPECT_TRUE(aws.requestsOf("DescribeListeners").empty());

    chooseAndWait(vm, "web");
    EXPECT_EQ(aws.requestsOf("DescribeListeners")[0].form("LoadBalancerArn"), elb::lbArn("web"));
    ASSERT_EQ(vm.listeners().size(), 2u);
    // Selecting a listener loads its rules by itself, with no call to loadRules().
    vm.setSelectedId(qs(elb::listenerArn("web", 443)));
    // The lowered flag alone would also hold after a failed load, so the wait asks for the two
    // rules as well.
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingRules() && vm.rules().size() == 2; }));
    EXPECT_EQ(aws.requestsOf("DescribeRules")[0].form("ListenerArn"), elb::listenerArn("web", 443));
    // A condition is shown as its field, a colon and its values: path-pattern with the value /api
    // becomes "path-pattern: /api".
    EXPECT_EQ(vm.rules()[0].conditions, (Names{"path-pattern: /api"}));

    // Another load balancer: selection and rules go at once, before its listeners arrive.
    vm.setSelectedLoadBalancerArn(qs(elb::lbArn("api")));
    // Read straight after the setter without a wait, so the clearing must happen inside it. Rules
    // of "web" could otherwise be seen beside the name of "api".
    EXPECT_TRUE(vm.selectedId().isEmpty());
    EXPECT_TRUE(vm.rules().empty());
    EXPECT_TRUE(vm.listeners().empty());
    // Sets the ARN that is already chosen, then sends the listener request that the setter alone
    // did not send.
    chooseAndWait(vm, "api");
    EXPECT_EQ(ids(vm.listeners()), (Names{elb::listenerArn("api", 8080)}));

    // A listener answer for a load balancer no longer chosen never lands.
    routeListeners(aws, {{elb::lbArn("web"), elb::listenersXml({{"web", 80}})},
                         {elb::lbArn("api"), elb::listenersXml({{"api", 8080}, {"api", 9090}})}},
                   {{elb::lbArn("web"), slowWeb.future()}});
    vm.setSelectedLoadBalancerArn(qs(elb::lbArn("web")));
    bool webFinished = false;
    // The callback tells when this load is over, even if its answer is thrown away.
    vm.loadListeners([&] { webFinished = true; });
    // The requests so far are web, api and web again. Waiting for the third makes sure that it has
    // really gone out. If "api" were chosen sooner, the load might be given up before it asked,
    // and there would be no late answer to test.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("DescribeListeners").size() == 3; }));
    // This wait ends while the answer for "web" is still held, so the loading flag has to follow
    // the newest load and not the older one.
    chooseAndWait(vm, "api");
    slowWeb.open();
    ASSERT_TRUE(waitUntil([&] { return webFinished; })) << "the dropped load still says it ended";
    // The second route gives "api" two listeners instead of one. Finding 8080 and 9090 proves both
    // that the new answer landed and that the late one, with port 80, did not replace it.
    EXPECT_EQ(ids(vm.listeners()), (Names{elb::listenerArn("api", 8080), elb::listenerArn("api", 9090)}));
    EXPECT_EQ(vm.selectedLoadBalancerArn(), qs(elb::lbArn("api")));
}

TEST(ELBViewModels, RulesOfAListenerNoLongerSelectedNeverLand) {
    RoutedFakeAws aws;
    aws.answer("DescribeLoadBalancers", 200, elb::loadBalancersXml({{"web"}}));
    routeListeners(aws, {{elb::lbArn("web"), elb::listenersXml({{"web", 80}, {"web", 443, "HTTPS"}})}});
    test::Gate slow;
    // Names the rule after the listener that asked, so the test can tell from the rule which
    // answer landed. The listener on port 80 alone waits at the gate.
    aws.route("DescribeRules", [future = slow.future()](const test::RecordedRequest& request) {
        if (request.form("ListenerArn") == elb::listenerArn("web", 80)) future.wait();
        // Takes the last three characters of the ARN: .../1/443 gives "443" and so "rule-443". For
        // port 80 they are "/80", which is still different from the other name.
        const std::string name = request.form("ListenerArn").substr(request.form("ListenerArn").size() - 3);
        return aws::HttpResponse{200, {}, elb::rulesXml({{"rule-" + name, "1"}})};
    });
    ELBListenerViewModel vm;
    loadLoadBalancersAndWait(vm);
    chooseAndWait(vm, "web");
    vm.setSelectedId(qs(elb::listenerArn("web", 80)));
    // The first request must be out before the selection moves on, so that there really is an
    // answer left to come late.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("DescribeRules").size() == 1; }));
    vm.setSelectedId(qs(elb::listenerArn("web", 443)));
    // The rules for 443 arrive while the answer for 80 is still blocked, so this wait cannot be
    // met by the first request.
    ASSERT_TRUE(waitUntil([&] { return !vm.rules().empty(); }));
    slow.open();
    // The first request's answer comes last and is dropped.
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingRules(); }));
    // Lets outstanding work finish before the check. Without it the test could pass simply because
    // the late answer had not been delivered yet.
    test::drainAsync();
    ASSERT_EQ(vm.rules().size(), 1u);
    EXPECT_EQ(vm.rules()[0].ruleArn, "rule-443");

    vm.clearSelection();
    EXPECT_TRUE(vm.rules().empty()) << "deselection empties the rules";
}

TEST(ELBViewModels, AccessDenialOnlyOnTheTopLevelLoad) {
    RoutedFakeAws aws;
    aws.answer("DescribeLoadBalancers", 200, elb::loadBalancersXml({{"web"}}));
    // The listener request is refused while the load balancer list loads normally, so the two
    // levels can be told apart.
    aws.answer("DescribeListeners", 403, elb::accessDenied());
    ELBListenerViewModel vm;
    loadLoadBalancersAndWait(vm);
    chooseAndWait(vm, "web");
    EXPECT_FALSE(vm.isAccessDenied()) << "a refused listener list is shown in the banner";
    ASSERT_TRUE(vm.errorMessage().has_value());
    EXPECT_TRUE(vm.errorMessage()->contains("not authorized"));
    EXPECT_TRUE(vm.listeners().empty());

    // Replaces the refusal with a working answer and moves the refusal one level down, to the
    // rules.
    routeListeners(aws, {{elb::lbArn("web"), elb::listenersXml({{"web", 80}})}});
    aws.answer("DescribeRules", 403, elb::accessDenied());
    chooseAndWait(vm, "web");
    EXPECT_FALSE(vm.errorMessage().has_value()) << "a listener load clears the banner";
    vm.setSelectedId(qs(elb::listenerArn("web", 80)));
    // The banner was just seen to be empty, so a message here can only come from the refused rules
    // request.
    ASSERT_TRUE(waitUntil([&] { return vm.errorMessage().has_value(); }));
    EXPECT_FALSE(vm.isAccessDenied());
    EXPECT_TRUE(vm.rules().empty());
    EXPECT_EQ(vm.selectedId(), qs(elb::listenerArn("web", 80))) << "the listener stays selected";

    // Now the top-level list itself is refused, with the profile and region unchanged. The
    // access-denied state takes the place of the banner: the message left by the rules is cleared,
    // and the load balancers loaded earlier are dropped.
    aws.answer("DescribeLoadBalancers", 403, elb::accessDenied());
    loadLoadBalancersAndWait(vm);
    EXPECT_TRUE(vm.isAccessDenied());
    EXPECT_FALSE(vm.errorMessage().has_value());
    EXPECT_TRUE(vm.loadBalancers().empty());

    aws.answer("DescribeTargetGroups", 200, elb::targetGroupsXml({{"web"}}));
    aws.answer("DescribeTargetHealth", 403, elb::accessDenied());
    // The target groups follow the same division: their list is the top level, and the targets
    // below it report a refusal in the banner.
    ELBTargetGroupViewModel groups;
    test::loadAndWait(groups);
    groups.setSelectedId(qs(elb::tgArn("web")));
    ASSERT_TRUE(waitUntil([&] { return groups.errorMessage().has_value(); }));
    EXPECT_FALSE(groups.isAccessDenied());
    EXPECT_TRUE(groups.targets().empty());
    // A failed load must lower the flag too, or the targets would seem to load for ever.
    EXPECT_FALSE(groups.isLoadingTargets());
}

TEST(ELBViewModels, AChangeOfRegionDropsTheChosenLoadBalancerAndEverythingBelowIt) {
    RoutedFakeAws aws;
    aws.answer("DescribeLoadBalancers", 200, elb::loadBalancersXml({{"web"}}));
    routeListeners(aws, {{elb::lbArn("web"), elb::listenersXml({{"web", 80}})}});
    aws.answer("DescribeRules", 200, elb::rulesXml({{"rule-1", "1"}}));
    ELBListenerViewModel vm;
    loadLoadBalancersAndWait(vm);
    chooseAndWait(vm, "web");
    vm.setSelectedId(qs(elb::listenerArn("web", 80)));
    // Fills each level first, from load balancer to rules, because the checks below prove nothing
    // about a level that was empty already.
    ASSERT_TRUE(waitUntil([&] { return !vm.rules().empty(); }));

    test::Gate slow;
    aws.answerAfter("DescribeLoadBalancers", slow, 200, elb::loadBalancersXml({{"other"}}));
    // The profile stays "work" and the region alone changes, which is enough to drop the old data.
    vm.load("work", "us-west-2");
    // Before the new list arrives nothing of the old region is left.
    EXPECT_TRUE(vm.selectedLoadBalancerArn().isEmpty());
    EXPECT_TRUE(vm.listeners().empty());
    EXPECT_TRUE(vm.selectedId().isEmpty());
    EXPECT_TRUE(vm.rules().empty());
    EXPECT_TRUE(vm.loadBalancers().empty());
    slow.open();
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingLoadBalancers(); }));
    EXPECT_EQ(fieldOf(vm.loadBalancers(), &ELBLoadBalancer::loadBalancerName), (Names{"other"}));
    // back() is the newest request. Its host shows that the load went to the new region and not
    // through a client kept from the old one.
    EXPECT_EQ(aws.requestsOf("DescribeLoadBalancers").back().host(), "elasticloadbalancing.us-west-2.amazonaws.com");
}

TEST(ELBViewModels, TargetsFollowTheSelectionAndOnlyTheNewestLands) {
    RoutedFakeAws aws;
    aws.answer("DescribeTargetGroups", 200, elb::targetGroupsXml({{"web"}, {"api"}}));
    test::Gate slow;
    // Holds back the targets of "web" and answers "api" at once, so the older request finishes
    // last.
    aws.route("DescribeTargetHealth", [future = slow.future()](const test::RecordedRequest& request) {
        if (request.form("TargetGroupArn") == elb::tgArn("web")) {
            future.wait();
            return aws::HttpResponse{200, {}, elb::targetHealthXml({{"i-web"}})};
        }
        return aws::HttpResponse{200, {}, elb::targetHealthXml({{"i-api", "unhealthy", "Target.Timeout"}})};
    });
    ELBTargetGroupViewModel vm;
    test::loadAndWait(vm);
    vm.setSelectedId(qs(elb::tgArn("web")));
    // The flag is up as soon as setSelectedId returns, before any answer.
    EXPECT_TRUE(vm.isLoadingTargets());
    // There is no wait for the request of "web" on purpose of neither outcome being required: the
    // load may be superseded before or after it has sent anything, which is why the count below is
    // a limit and not a fixed number.
    vm.setSelectedId(qs(elb::tgArn("api")));
    ASSERT_TRUE(waitUntil([&] { return !vm.targets().empty(); }));
    slow.open();
    // Gives the released answer for "web" the chance to arrive, so that finding "i-api" afterwards
    // means it was dropped.
    test::drainAsync();
    ASSERT_EQ(ids(vm.targets()), (Names{"i-api"}));
    EXPECT_EQ(vm.targets()[0].reason, "Target.Timeout");
    // The newest selection asked; the superseded one was cancelled, before or after its request.
    std::set<std::string> asked;
    for (const auto& request : aws.requestsOf("DescribeTargetHealth")) asked.insert(request.form("TargetGroupArn"));
    EXPECT_TRUE(asked.count(elb::tgArn("api")));
    // One or two requests, depending on how far the load for "web" got. The later checks compare
    // with this number instead of a constant.
    const size_t askedSoFar = aws.requestsOf("DescribeTargetHealth").size();
    EXPECT_LE(askedSoFar, 2u);

    // A refresh keeps the selection and asks for no targets.
    test::loadAndWait(vm);
    EXPECT_EQ(aws.requestsOf("DescribeTargetHealth").size(), askedSoFar);
    // The targets shown before the refresh stay, since the same group is still selected.
    EXPECT_EQ(ids(vm.targets()), (Names{"i-api"}));

    vm.clearSelection();
    EXPECT_TRUE(vm.targets().empty());
    vm.loadTargets();
    EXPECT_EQ(aws.requestsOf("DescribeTargetHealth").size(), askedSoFar) << "nothing selected: nothing asked";
}

TEST(ELBViewModels, DeletesSendTheArnAndStayBusyUntilTheReloadEnds) {
    RoutedFakeAws aws;
    // The delete answers are routed once for the three blocks below. Each block counts requests of
    // a list action that the blocks before it have not used for a reload.
    aws.answer("DeleteLoadBalancer", 200, elb::emptyAnswer("DeleteLoadBalancer"));
    aws.answer("DeleteTargetGroup", 200, elb::emptyAnswer("DeleteTargetGroup"));
    aws.answer("DeleteListener", 200, elb::emptyAnswer("DeleteListener"));

    {
        aws.answer("DescribeLoadBalancers", 200, elb::loadBalancersXml({{"web"}, {"api"}}));
        ELBLoadBalancerViewModel vm;
        test::loadAndWait(vm);
        vm.setSelectedId(qs(elb::lbArn("api")));
        test::Gate gate;
        // Replaces the list after the first load, so the gate holds the reload and the reload
        // brings a list without "api".
        aws.answerAfter("DescribeLoadBalancers", gate, 200, elb::loadBalancersXml({{"web"}}));
        std::optional<bool> outcome;
        vm.deleteLoadBalancer(qs(elb::lbArn("api")), [&](AsyncResult<void> r) { outcome = r.ok(); });
        // The first load and the reload make two. At this point the delete has succeeded but its
        // reload has not ended.
        ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("DescribeLoadBalancers").size() == 2; }));
        EXPECT_TRUE(vm.isPerformingAction()) << "busy until the reload has ended";
        EXPECT_FALSE(outcome.has_value());
        gate.open();
        ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
        EXPECT_TRUE(*outcome);
        EXPECT_FALSE(vm.isPerformingAction());
        // Compares the whole body, in order, so a missing, extra or misplaced parameter fails, not
        // just a wrong ARN.
        EXPECT_EQ(test::decodeForm(aws.requestsOf("DeleteLoadBalancer")[0].body),
                  (std::vector<std::pair<std::string, std::string>>{
                      {"Action", "DeleteLoadBalancer"}, {"Version", "2015-12-01"}, {"LoadBalancerArn", elb::lbArn("api")}}));
        EXPECT_EQ(fieldOf(vm.loadBalancers(), &ELBLoadBalancer::loadBalancerName), (Names{"web"}));
        EXPECT_EQ(vm.selectedId(), qs(elb::lbArn("api"))) << "the ARN stays selected";
        // The selection is kept as an ARN and looked up in the list on each use, so callers must
        // expect null when the row has gone.
        EXPECT_EQ(vm.selectedLoadBalancer(), nullptr) << "but names no row";
    }
    {
        aws.answer("DescribeTargetGroups", 200, elb::targetGroupsXml({{"web"}, {"api"}}));
        ELBTargetGroupViewModel vm;
        test::loadAndWait(vm);
        test::Gate gate;
        // The deleted group "web" was never selected here: a delete works from the ARN it is
        // given, not from the selection.
        aws.answerAfter("DescribeTargetGroups", gate, 200, elb::targetGroupsXml({{"api"}}));
        std::optional<bool> outcome;
        vm.deleteTargetGroup(qs(elb::tgArn("web")), [&](AsyncResult<void> r) { outcome = r.ok(); });
        ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("DescribeTargetGroups").size() == 2; }));
        EXPECT_TRUE(vm.isPerformingAction());
        gate.open();
        ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
        EXPECT_TRUE(*outcome);
        EXPECT_FALSE(vm.isPerformingAction());
        EXPECT_EQ(aws.requestsOf("DeleteTargetGroup")[0].form("TargetGroupArn"), elb::tgArn("web"));
        EXPECT_EQ(fieldOf(vm.targetGroups(), &ELBTargetGroup::targetGroupName), (Names{"api"}));
    }
    {
        // Needs the full chain of load balancer, listener and rules before the delete, so there is
        // a selection and a set of rules that can be cleared.
        aws.answer("DescribeLoadBalancers", 200, elb::loadBalancersXml({{"web"}}));
        routeListeners(aws, {{elb::lbArn("web"), elb::listenersXml({{"web", 80}, {"web", 443}})}});
        aws.answer("DescribeRules", 200, elb::rulesXml({{"rule-1", "1"}}));
        ELBListenerViewModel vm;
        loadLoadBalancersAndWait(vm);
        chooseAndWait(vm, "web");
        vm.setSelectedId(qs(elb::listenerArn("web", 443)));
        ASSERT_TRUE(waitUntil([&] { return !vm.rules().empty(); }));
        test::Gate gate;
        // Routed after the listeners and rules have arrived, so the gate holds just the reload
        // that follows the delete.
        routeListeners(aws, {{elb::lbArn("web"), elb::listenersXml({{"web", 80}})}},
                       {{elb::lbArn("web"), gate.future()}});
        std::optional<bool> outcome;
        vm.deleteListener(qs(elb::listenerArn("web", 443)), [&](AsyncResult<void> r) { outcome = r.ok(); });
        // chooseAndWait sent the first request and the reload sends the second. Deleting a
        // listener reloads the listeners of the chosen load balancer.
        ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("DescribeListeners").size() == 2; }));
        EXPECT_TRUE(vm.isPerformingAction());
        gate.open();
        ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
        EXPECT_TRUE(*outcome);
        EXPECT_FALSE(vm.isPerformingAction());
        EXPECT_EQ(test::decodeForm(aws.requestsOf("DeleteListener")[0].body),
                  (std::vector<std::pair<std::string, std::string>>{
                      {"Action", "DeleteListener"}, {"Version", "2015-12-01"}, {"ListenerArn", elb::listenerArn("web", 443)}}));
        EXPECT_EQ(ids(vm.listeners()), (Names{elb::listenerArn("web", 80)}));
        // Unlike the deleted load balancer above, whose ARN stays selected, a deleted listener
        // ends up deselected. Its rules go with it, since they belong to the selected listener.
        EXPECT_TRUE(vm.selectedId().isEmpty());
        EXPECT_TRUE(vm.rules().empty());
    }
}

TEST(ELBViewModels, AFailedDeleteKeepsTheListAndSelection) {
    RoutedFakeAws aws;
    aws.answer("DescribeLoadBalancers", 200, elb::loadBalancersXml({{"web"}}));
    // The list answers normally and the delete alone is refused, so any access-denied state could
    // come only from the action.
    aws.answer("DeleteLoadBalancer", 403, elb::accessDenied());
    ELBLoadBalancerViewModel vm;
    test::loadAndWait(vm);
    vm.setSelectedId(qs(elb::lbArn("web")));
    EXPECT_FALSE(test::act([&](auto done) { vm.deleteLoadBalancer(qs(elb::lbArn("web")), done); }));
    EXPECT_TRUE(vm.errorMessage().has_value());
    EXPECT_FALSE(vm.isAccessDenied()) << "a refused delete is no access denial of the list";
    EXPECT_EQ(aws.requestsOf("DescribeLoadBalancers").size(), 1u) << "no reload";
    // The row is still in the list, so the selected ARN still leads to it.
    EXPECT_NE(vm.selectedLoadBalancer(), nullptr);
}

// No answers are routed, since no request may reach the fake.
TEST(ELBViewModels, DeletesBeforeAnyLoadSendNothing) {
    RoutedFakeAws aws;
    ELBLoadBalancerViewModel lbs;
    ELBTargetGroupViewModel groups;
    ELBListenerViewModel listeners;
    EXPECT_EQ(lbs.notConfiguredText(), kNotConfigured);
    // The base pointer gives the loop the banner and the busy state of each view model. The ARNs
    // are dummies, because the call must fail before they are used.
    const std::vector<std::pair<ListViewModelBase*, std::function<void(std::function<void(AsyncResult<void>)>)>>> cases = {
        {&lbs, [&](auto done) { lbs.deleteLoadBalancer("arn:lb", done); }},
        {&groups, [&](auto done) { groups.deleteTargetGroup("arn:tg", done); }},
        {&listeners, [&](auto done) { listeners.deleteListener("arn:l", done); }},
    };
    for (const auto& [vm, remove] : cases) {
        // The failure has to reach the callback, which act waits for, as well as the banner.
        EXPECT_FALSE(test::act(remove));
        EXPECT_EQ(vm->errorMessage(), std::optional<QString>(kNotConfigured));
        EXPECT_FALSE(vm->isPerformingAction());
    }
    // Looked at once after the loop, so it covers the three deletes together.
    EXPECT_TRUE(aws.transport().requests().empty());
}

}  // namespace
}  // namespace pelko
