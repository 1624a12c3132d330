// CloudWatchLogStreamViewModel against a fake CloudWatch Logs: the group list, the stream pager and
// its token stack, the search over the page on screen, the events with "Load More", the failure
// paths, and the answers that come after their group, stream or profile was left.

#include "Pelko/viewmodels/cloudwatch/CloudWatchLogStreamViewModel.h"

#include "viewmodels/cloudwatch/CloudWatchTestSupport.h"

#include <gtest/gtest.h>

namespace pelko {
namespace {

using nlohmann::json;
using test::eventsJson;
using test::FakeCloudWatch;
using test::Gate;
using test::GroupSpec;
using test::groupsJson;
using test::logsError;
using test::RecordedRequest;
using test::streamsJson;
using test::waitUntil;

using Tokens = std::vector<PageToken>;

// Reduces a page to its stream names in order, so that a page can be compared in one line.
std::vector<std::string> names(const std::vector<CloudWatchLogStream>& streams) {
    std::vector<std::string> result;
    for (const auto& s : streams) result.push_back(s.logStreamName);
    return result;
}

// A missing token becomes an empty optional, the same form the view model's stack uses for page 1,
// so requests and stack can be compared directly.
std::optional<std::string> tokenOf(const RecordedRequest& request) {
    const json body = request.json();
    if (!body.contains("nextToken")) return std::nullopt;
    return body["nextToken"].get<std::string>();
}

// Three pages: none -> page 1 (next "t2"), "t2" -> page 2 (next "t3"), "t3" -> page 3 (no next).
void routeThreePages(FakeCloudWatch& aws) {
    // The answer depends on the token alone, not on how many requests came before, so going back
    // or reloading gives the same page again. An unknown token gets a 400, which makes a wrongly
    // stored token visible as a failure.
    aws.route("DescribeLogStreams", [](const RecordedRequest& request) {
        const auto token = tokenOf(request);
        if (!token) return aws::HttpResponse{200, {}, streamsJson({"app-a", "app-b"}, "t2")};
        if (*token == "t2") return aws::HttpResponse{200, {}, streamsJson({"web-c", "web-d"}, "t3")};
        if (*token == "t3") return aws::HttpResponse{200, {}, streamsJson({"job-e"})};
        return aws::HttpResponse{400, {}, logsError("InvalidParameterException", "bad token")};
    });
}

// Starts each test with two groups loaded and none chosen. A failed assertion in SetUp keeps the
// test body from running, so the tests can rely on that state.
class LogStreamVM : public ::testing::Test {
protected:
    void SetUp() override {
        aws.answer("DescribeLogGroups", 200, groupsJson({GroupSpec{"/aws/lambda/orders"}, GroupSpec{"app/audit"}}));
        vm.load("work", "eu-west-1");
        ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingGroups(); }));
        ASSERT_EQ(vm.logGroups().size(), 2u);
    }
    // Setting the name does not fetch the streams; loadStreams does, for the group chosen at that
    // time, so the name has to come first.
    void chooseGroup(const QString& name) {
        vm.setSelectedLogGroupName(name);
        vm.loadStreams();
        waitForStreams();
    }
    // Both waits return at once when nothing is loading. A test that expects a call to be refused
    // therefore checks the flag directly instead of waiting.
    void waitForStreams() { ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingStreams(); })); }
    void waitForEvents() { ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingEvents(); })); }

    // Declared before the view model, so the fake exists before it and is destroyed after it.
    FakeCloudWatch aws;
    CloudWatchLogStreamViewModel vm;
};

// Uses no fixture, because SetUp would already have sent a DescribeLogGroups request and the count
// of zero at the end could not hold.
TEST(CloudWatchLogStreamViewModelStart, ANewViewModelIsOnPageOneAndDoesNothingWithoutAGroup) {
    FakeCloudWatch aws;
    CloudWatchLogStreamViewModel vm;
    EXPECT_EQ(vm.currentPage(), 1);
    // The stack starts with one empty entry, since page 1 is asked for without a token. Entry n is
    // the token that fetches page n.
    EXPECT_EQ(vm.pageTokens(), Tokens{std::nullopt});
    EXPECT_FALSE(vm.hasNextPage());
    vm.nextPage();
    vm.previousPage();
    vm.loadStreams();
    vm.loadEvents();
    vm.loadMoreEvents();
    EXPECT_FALSE(vm.isLoadingStreams());
    EXPECT_FALSE(vm.isLoadingEvents());
    EXPECT_EQ(vm.currentPage(), 1);
    EXPECT_EQ(aws.transport().requestCount(), 0u) << "nothing may be asked without a group";
}

TEST_F(LogStreamVM, PagesForwardAndBackThroughTheTokenStack) {
    routeThreePages(aws);
    chooseGroup("/aws/lambda/orders");
    EXPECT_EQ(names(vm.streams()), (std::vector<std::string>{"app-a", "app-b"}));
    EXPECT_TRUE(vm.hasNextPage());
    // Page 1 answered with "t2", which is pushed as the token for page 2.
    EXPECT_EQ(vm.pageTokens(), (Tokens{std::nullopt, "t2"}));
    const auto first = aws.requestsOf("DescribeLogStreams").at(0).json();
    EXPECT_EQ(first["logGroupName"], "/aws/lambda/orders");
    EXPECT_EQ(first["limit"], 50);
    EXPECT_FALSE(first.contains("nextToken"));

    vm.nextPage();
    waitForStreams();
    vm.nextPage();
    waitForStreams();
    EXPECT_EQ(vm.currentPage(), 3);
    EXPECT_EQ(names(vm.streams()), (std::vector<std::string>{"job-e"}));
    // Page 3 came without a token, so nothing was pushed: three pages, three entries.
    EXPECT_FALSE(vm.hasNextPage());
    EXPECT_EQ(vm.pageTokens(), (Tokens{std::nullopt, "t2", "t3"}));
    vm.nextPage();  // no further page
    // Checked straight after the call, without a wait, because a refused step must not even start
    // a load.
    EXPECT_FALSE(vm.isLoadingStreams());
    EXPECT_EQ(vm.currentPage(), 3);

    // Steps back from page 3 to 2 and then to 1, using the stored "t2" and the empty first entry.
    // The stack is not shortened on the way.
    vm.previousPage();
    waitForStreams();
    vm.previousPage();
    waitForStreams();
    EXPECT_EQ(vm.currentPage(), 1);
    EXPECT_EQ(names(vm.streams()), (std::vector<std::string>{"app-a", "app-b"}));

    // Forward again: the stored tokens are reused and a new token for a page whose successor is
    // already stored does not replace it.
    aws.route("DescribeLogStreams", [](const RecordedRequest& request) {
        // Serves fresh tokens, "t2-new" and "t3-new", so that a replaced stack entry would show.
        // The step to page 2 still sends the stored "t2", and its "t3-new" is dropped because the
        // third entry is already there.
        const auto token = tokenOf(request);
        if (!token) return aws::HttpResponse{200, {}, streamsJson({"app-a"}, "t2-new")};
        return aws::HttpResponse{200, {}, streamsJson({"web-c"}, "t3-new")};
    });
    vm.nextPage();
    waitForStreams();
    EXPECT_EQ(vm.pageTokens(), (Tokens{std::nullopt, "t2", "t3"}));

    Tokens sent;
    for (const auto& request : aws.requestsOf("DescribeLogStreams")) sent.push_back(tokenOf(request));
    // In order: page 1, forward to 2 and 3, back to 2 and 1, forward to 2. The refused step past
    // page 3 leaves no request.
    EXPECT_EQ(sent, (Tokens{std::nullopt, "t2", "t3", "t2", std::nullopt, "t2"}));

    // loadStreams starts over with a fresh stack.
    vm.loadStreams();
    waitForStreams();
    EXPECT_EQ(vm.currentPage(), 1);
    // With the stack reset, page 1 has no stored successor, so this time "t2-new" is taken.
    EXPECT_EQ(vm.pageTokens(), (Tokens{std::nullopt, "t2-new"}));
}

TEST_F(LogStreamVM, AFailedStepForwardKeepsThePageNumberAndBackRecovers) {
    routeThreePages(aws);
    chooseGroup("/aws/lambda/orders");
    // Replaces the three-page route, so the next step forward is refused by the service.
    aws.answer("DescribeLogStreams", 400, logsError("AccessDeniedException", "no streams for you"));
    vm.nextPage();
    waitForStreams();
    EXPECT_TRUE(vm.streams().empty());
    EXPECT_EQ(vm.errorMessage().value_or("<none>"), "no streams for you");
    EXPECT_FALSE(vm.isAccessDenied()) << "a stream page failure is a message, never the denial view";
    // The page number moves on even though the page failed. That is what lets previousPage()
    // return to page 1 instead of having nowhere to go.
    EXPECT_EQ(vm.currentPage(), 2);
    EXPECT_EQ(vm.pageTokens(), (Tokens{std::nullopt, "t2"}));
    // Keeps the value from page 1, as the failed answer brought no news of further pages. It
    // cannot be read off the stack here: the view model is on page 2 with just two entries.
    EXPECT_TRUE(vm.hasNextPage());

    routeThreePages(aws);
    vm.previousPage();
    waitForStreams();
    EXPECT_EQ(vm.currentPage(), 1);
    EXPECT_EQ(names(vm.streams()), (std::vector<std::string>{"app-a", "app-b"}));
    EXPECT_EQ(vm.errorMessage().value_or("<none>"), "no streams for you") << "paging leaves an earlier message";
}

TEST_F(LogStreamVM, SearchCoversThePageOnScreenAndTheSelectionSurvivesAPageChange) {
    routeThreePages(aws);
    chooseGroup("/aws/lambda/orders");
    // Upper case finds the lower-case name, so the search ignores case here too.
    vm.setSearchText("APP-B");
    EXPECT_EQ(names(vm.filteredStreams()), (std::vector<std::string>{"app-b"}));
    // A stream on a page not on screen is not found, and the search does not fetch it.
    vm.setSearchText("web");  // on page 2 only
    EXPECT_TRUE(vm.filteredStreams().empty());
    vm.setSearchText("");
    EXPECT_EQ(vm.filteredStreams().size(), 2u);

    vm.setSelectedId("app-b");
    ASSERT_NE(vm.selectedStream(), nullptr);
    vm.nextPage();
    waitForStreams();
    // The stream is looked up on the current page, so it is null on page 2, while the name stays
    // for a return to page 1. Code using selectedStream() has to expect null even when a name is
    // selected.
    EXPECT_EQ(vm.selectedStream(), nullptr);
    EXPECT_EQ(vm.selectedStreamName(), "app-b");
}

TEST_F(LogStreamVM, EventsLoadInPagesOfAHundredUntilAnEmptyPage) {
    routeThreePages(aws);
    chooseGroup("/aws/lambda/orders");
    // The first request, without a token, gets three events and "f/2"; a request with a token gets
    // an empty page that still carries "f/3". A forward token alone therefore does not prove that
    // more events exist.
    aws.route("GetLogEvents", [](const RecordedRequest& request) {
        const json body = request.json();
        if (!body.contains("nextToken")) return aws::HttpResponse{200, {}, eventsJson({"one", "two", "three"}, "f/2")};
        return aws::HttpResponse{200, {}, eventsJson({}, "f/3")};
    });
    vm.setSelectedId("app-a");
    vm.loadEvents();
    waitForEvents();
    ASSERT_EQ(vm.events().size(), 3u);
    EXPECT_TRUE(vm.hasMoreEvents()) << "a page with events offers more, even a short one";
    EXPECT_EQ(vm.eventsNextToken(), "f/2");
    const json first = aws.requestsOf("GetLogEvents").at(0).json();
    EXPECT_EQ(first["logGroupName"], "/aws/lambda/orders");
    EXPECT_EQ(first["logStreamName"], "app-a");
    EXPECT_EQ(first["limit"], 10000) << "the largest page GetLogEvents allows";

    vm.loadMoreEvents();
    waitForEvents();
    EXPECT_EQ(aws.requestsOf("GetLogEvents").at(1).json()["nextToken"], "f/2");
    // The end is recognised by the empty page, not by a missing token.
    EXPECT_FALSE(vm.hasMoreEvents());
    EXPECT_EQ(vm.events().size(), 3u);
    EXPECT_EQ(vm.eventsNextToken(), "f/2") << "the token of an empty page is dropped";

    // More events are appended in order.
    aws.route("GetLogEvents", [](const RecordedRequest&) {
        return aws::HttpResponse{200, {}, eventsJson({"four"}, "f/4")};
    });
    // Loading more still works after hasMoreEvents() turned false, since the kept "f/2" marks
    // where to go on. That is how events written later can be picked up: three events plus "four"
    // make four.
    vm.loadMoreEvents();
    waitForEvents();
    ASSERT_EQ(vm.events().size(), 4u);
    EXPECT_EQ(vm.events()[3].message, "four");
    EXPECT_TRUE(vm.hasMoreEvents());

    // A first page without events but with a token offers nothing more.
    aws.route("GetLogEvents", [](const RecordedRequest&) { return aws::HttpResponse{200, {}, eventsJson({}, "f/x")}; });
    // A first load replaces the list instead of appending to it. Its token is kept even though the
    // page is empty, unlike the token of an empty page fetched by loadMoreEvents().
    vm.loadEvents();
    waitForEvents();
    EXPECT_TRUE(vm.events().empty());
    EXPECT_EQ(vm.eventsNextToken(), "f/x");
    EXPECT_FALSE(vm.hasMoreEvents());
}

TEST_F(LogStreamVM, EventFailuresAreMessagesAndKeepWhatWasLoaded) {
    routeThreePages(aws);
    chooseGroup("/aws/lambda/orders");
    aws.answer("GetLogEvents", 200, eventsJson({"one"}, "f/2"));
    vm.setSelectedId("app-a");
    vm.loadEvents();
    waitForEvents();
    // The first page is already in, so only the request for more fails.
    aws.answer("GetLogEvents", 400, logsError("AccessDeniedException", "no events"));
    vm.loadMoreEvents();
    waitForEvents();
    EXPECT_EQ(vm.errorMessage().value_or("<none>"), "no events");
    EXPECT_FALSE(vm.isAccessDenied());
    EXPECT_EQ(vm.events().size(), 1u);
    // With the old token still in place, a retry continues from the same point and neither skips
    // nor repeats events.
    EXPECT_EQ(vm.eventsNextToken(), "f/2");
}

TEST_F(LogStreamVM, AFailedGroupLoadEmptiesTheGroupsOnlyAndADenialIsFlagged) {
    routeThreePages(aws);
    chooseGroup("/aws/lambda/orders");
    aws.answer("DescribeLogGroups", 400, logsError("AccessDeniedException", "no groups"));
    // Same profile and region as in SetUp, so this is a refresh and the chosen group and its
    // streams must stay.
    vm.load("work", "eu-west-1");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingGroups(); }));
    EXPECT_TRUE(vm.logGroups().empty());
    // For the group list a denial sets the flag and leaves the message empty, the reverse of a
    // failed stream or event page.
    EXPECT_TRUE(vm.isAccessDenied());
    EXPECT_FALSE(vm.errorMessage().has_value());
    EXPECT_EQ(vm.selectedLogGroupName(), "/aws/lambda/orders");
    EXPECT_EQ(vm.streams().size(), 2u);
}

TEST_F(LogStreamVM, PagesOfAGroupNoLongerChosenNeverLand) {
    Gate slow;
    // Holds back the answer for the first group until the gate opens, while the second group is
    // answered at once. This forces the awkward order, with the older request finishing last.
    aws.route("DescribeLogStreams", [&, opened = slow.future()](const RecordedRequest& request) {
        if (request.json()["logGroupName"] == "/aws/lambda/orders") {
            opened.wait();
            return aws::HttpResponse{200, {}, streamsJson({"orders-stream"}, "o2")};
        }
        return aws::HttpResponse{200, {}, streamsJson({"audit-stream"})};
    });
    vm.setSelectedLogGroupName("/aws/lambda/orders");
    vm.loadStreams();
    vm.setSelectedLogGroupName("app/audit");
    vm.loadStreams();
    // Must return while the gate is still closed, so isLoadingStreams may follow only the latest
    // request and not the abandoned one.
    waitForStreams();
    slow.open();
    // Lets the late answer be delivered before the checks; without this they could pass merely
    // because it had not arrived yet.
    test::drainAsync();
    EXPECT_EQ(names(vm.streams()), (std::vector<std::string>{"audit-stream"}));
    EXPECT_EQ(vm.pageTokens(), Tokens{std::nullopt}) << "the old group's token must not enter the stack";
    // If the late "o2" had been taken, the stack would have a second entry and a next page would
    // be offered for the wrong group.
    EXPECT_FALSE(vm.hasNextPage());

    // Leaving the group for none drops its page too.
    Gate again;
    aws.answerAfter("DescribeLogStreams", again, 200, streamsJson({"late"}));
    vm.loadStreams();
    vm.setSelectedLogGroupName(QString());
    // Choosing no group ends the loading state at once, while the request is still held at the
    // gate. Otherwise the screen would go on waiting for a page that is going to be dropped.
    EXPECT_FALSE(vm.isLoadingStreams());
    again.open();
    test::drainAsync();
    EXPECT_TRUE(vm.streams().empty());
}

TEST_F(LogStreamVM, EventsOfAStreamNoLongerChosenNeverLand) {
    routeThreePages(aws);
    chooseGroup("/aws/lambda/orders");
    Gate slow;
    // The same forced order for events: the answer for "app-a" is held back until "app-b" has
    // landed.
    aws.route("GetLogEvents", [&, opened = slow.future()](const RecordedRequest& request) {
        if (request.json()["logStreamName"] == "app-a") {
            opened.wait();
            return aws::HttpResponse{200, {}, eventsJson({"from a"}, "a/2")};
        }
        return aws::HttpResponse{200, {}, eventsJson({"from b"}, "b/2")};
    });
    vm.setSelectedId("app-a");
    vm.loadEvents();
    vm.setSelectedId("app-b");
    vm.loadEvents();
    waitForEvents();
    slow.open();
    test::drainAsync();
    ASSERT_EQ(vm.events().size(), 1u);
    EXPECT_EQ(vm.events()[0].message, "from b");
    // The token has to belong to the same stream as the events, or the next loadMoreEvents() would
    // ask "app-b" with a token from "app-a".
    EXPECT_EQ(vm.eventsNextToken(), "b/2");
}

TEST_F(LogStreamVM, AnotherProfileDropsTheGroupItsStreamsAndLateGroupLists) {
    routeThreePages(aws);
    chooseGroup("/aws/lambda/orders");
    aws.answer("GetLogEvents", 200, eventsJson({"one"}, "f/2"));
    vm.setSelectedId("app-a");
    vm.loadEvents();
    waitForEvents();

    Gate slow;
    aws.route("DescribeLogGroups", [&, opened = slow.future()](const RecordedRequest& request) {
        // Both requests look alike except for their signature, so the access key id in the
        // Authorization header tells which profile sent them.
        if (request.header("Authorization").find("AKIDWORK") != std::string::npos) {
            opened.wait();
            return aws::HttpResponse{200, {}, groupsJson({GroupSpec{"work-group"}})};
        }
        return aws::HttpResponse{200, {}, groupsJson({GroupSpec{"other-group"}})};
    });
    vm.load("work", "eu-west-1");   // a refresh of the old profile, still on its way...
    vm.load("other", "eu-west-1");  // ...when the profile changes
    // These four checks run before any wait: load() with another profile clears the old state
    // itself and does not leave it on screen until the new groups arrive.
    EXPECT_TRUE(vm.selectedLogGroupName().isEmpty()) << "the chosen group belonged to the old profile";
    EXPECT_TRUE(vm.streams().empty());
    EXPECT_TRUE(vm.events().empty());
    EXPECT_EQ(vm.currentPage(), 1);
    // Ends with the other profile's list, as the old profile's answer is still held at the gate.
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingGroups(); }));
    slow.open();
    test::drainAsync();
    ASSERT_EQ(vm.logGroups().size(), 1u);
    // The late "work-group" list must not overwrite the list of the profile now in use.
    EXPECT_EQ(vm.logGroups()[0].logGroupName, "other-group");
}

}  // namespace
}  // namespace pelko
