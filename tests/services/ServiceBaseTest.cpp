#include "Pelko/services/ServiceBase.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/ProfileClientConfig.h"
#include "Pelko/aws/ProfileCredentialsProvider.h"
#include "Pelko/aws/QueryParams.h"
#include "Pelko/services/CancellationToken.h"
#include "Pelko/services/Pagination.h"
#include "support/FakeTransport.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>

using pelko::PaginationError;
using pelko::aws::AwsClientError;
using pelko::aws::ProfileClientSettings;
using pelko::aws::ProfileCredentialsProvider;
using pelko::aws::ScopedProfileClientSettings;
using pelko::test::FakeTransport;
using pelko::test::TempHome;
namespace services = pelko::aws::services;

namespace {

// The smallest services on the base: one call each, sent through the client they are bound to.
class RegionalTestService : public pelko::RegionalService<RegionalTestService> {
public:
    static constexpr const char* kDisplayName = "Regional Test";
    RegionalTestService() : RegionalService(services::ec2()) {}
    std::string call() const {
        auto handle = client();
        handle->callQuery("DescribeRegions");
        return handle->region();
    }
};

class GlobalTestService : public pelko::GlobalService<GlobalTestService> {
public:
    static constexpr const char* kDisplayName = "Global Test";
    GlobalTestService() : GlobalService(services::iam()) {}
    void call() const { client()->callQuery("ListUsers"); }
};

// A service whose call names the task that sent it, in a form field of the request.
class TaskService : public pelko::RegionalService<TaskService> {
public:
    static constexpr const char* kDisplayName = "Task";
    TaskService() : RegionalService(services::ec2()) {}
    void call(size_t task) const {
        pelko::aws::QueryParams params;
        params.add("Task", std::to_string(task));
        client()->callQuery("DescribeRegions", params);
    }
};

const char* kCredentials = "[a]\naws_access_key_id = AKIDA\naws_secret_access_key = sa\n"
                           "[b]\naws_access_key_id = AKIDB\naws_secret_access_key = sb\n";

std::string configWithEndpoint(const std::string& url) {
    return "[profile a]\nendpoint_url = " + url + "\n[profile b]\nendpoint_url = " + url + "\n";
}

class ServiceBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProfileCredentialsProvider::clearCache();
        home_.writeAwsFile("credentials", kCredentials);
        home_.writeAwsFile("config", configWithEndpoint("http://first.test"));
        transport_->setHandler([](const pelko::test::RecordedRequest&) {
            return pelko::aws::HttpResponse{200, {}, "<Response/>"};
        });
    }
    void TearDown() override { ProfileCredentialsProvider::clearCache(); }

    // The endpoint a client was built with is read from the config file when it is built, so a
    // changed endpoint_url shows whether the next call went through a newly built client.
    void moveEndpoint(const std::string& url) { home_.writeAwsFile("config", configWithEndpoint(url)); }
    std::string lastHost() const { return transport_->lastRequest().host(); }

    TempHome home_;
    std::shared_ptr<FakeTransport> transport_ = std::make_shared<FakeTransport>();
    ScopedProfileClientSettings settings_{ProfileClientSettings{transport_, nullptr, [](std::chrono::milliseconds) {}}};
};

TEST_F(ServiceBaseTest, NoClientThrowsTheServicesOwnErrorAndSendsNothing) {
    RegionalTestService regional;
    GlobalTestService global;
    EXPECT_THROW(regional.call(), RegionalTestService::Error);
    EXPECT_THROW(global.call(), GlobalTestService::Error);
    EXPECT_EQ(transport_->requestCount(), 0u);
    EXPECT_EQ(regional.currentProfile(), std::nullopt);
    EXPECT_EQ(regional.currentRegion(), std::nullopt);
}

TEST_F(ServiceBaseTest, ConfigureBuildsOnlyWhenProfileOrRegionChanges) {
    RegionalTestService service;
    auto first = service.configure("a", "eu-west-1");
    EXPECT_EQ(first->call(), "eu-west-1");
    EXPECT_EQ(lastHost(), "first.test");
    EXPECT_EQ(service.currentProfile(), "a");
    EXPECT_EQ(service.currentRegion(), "eu-west-1");
    EXPECT_EQ(first->currentProfile(), "a");
    EXPECT_EQ(first->currentRegion(), "eu-west-1");

    moveEndpoint("http://second.test");
    auto same = service.configure("a", "eu-west-1");
    EXPECT_EQ(same, first) << "the same profile and region must hand back the same bound service";
    same->call();
    EXPECT_EQ(lastHost(), "first.test") << "the same profile and region must keep the client";

    auto otherRegion = service.configure("a", "us-west-2");
    EXPECT_EQ(otherRegion->call(), "us-west-2");
    EXPECT_EQ(lastHost(), "second.test") << "a new region must build a new client";

    moveEndpoint("http://third.test");
    auto otherProfile = service.configure("b", "us-west-2");
    otherProfile->call();
    EXPECT_EQ(lastHost(), "third.test") << "a new profile must build a new client";
    EXPECT_NE(transport_->lastRequest().header("Authorization").find("Credential=AKIDB/"), std::string::npos);

    // Bound services handed out earlier keep their own client, profile and region.
    EXPECT_EQ(first->call(), "eu-west-1");
    EXPECT_EQ(lastHost(), "first.test");
    EXPECT_EQ(first->currentProfile(), "a");
    EXPECT_NE(transport_->lastRequest().header("Authorization").find("Credential=AKIDA/"), std::string::npos);
}

TEST_F(ServiceBaseTest, ResetKeepsTheClientButTheNextConfigureBuildsAnew) {
    RegionalTestService service;
    auto former = service.configure("a", "eu-west-1");
    service.resetConfiguration();
    EXPECT_EQ(service.currentProfile(), std::nullopt);
    EXPECT_EQ(service.currentRegion(), std::nullopt);

    moveEndpoint("http://second.test");
    EXPECT_EQ(former->call(), "eu-west-1") << "operations keep working with the former client";
    EXPECT_EQ(lastHost(), "first.test");

    service.configure("a", "eu-west-1")->call();
    EXPECT_EQ(lastHost(), "second.test") << "configure after a reset must build a new client";
}

TEST_F(ServiceBaseTest, AFailedBuildKeepsTheFormerClientProfileAndRegion) {
    RegionalTestService service;
    auto former = service.configure("a", "eu-west-1");

    EXPECT_THROW(service.configure("b", "not a region"), AwsClientError);
    EXPECT_EQ(service.currentProfile(), "a");
    EXPECT_EQ(service.currentRegion(), "eu-west-1");
    EXPECT_EQ(service.configure("a", "eu-west-1"), former) << "the former bound service is still the current one";
    EXPECT_EQ(former->call(), "eu-west-1");

    // After a reset, a failed build leaves the old client with nothing recorded.
    service.resetConfiguration();
    EXPECT_THROW(service.configure("a", "not a region"), AwsClientError);
    EXPECT_EQ(service.currentProfile(), std::nullopt);
    EXPECT_EQ(service.currentRegion(), std::nullopt);
    EXPECT_EQ(former->call(), "eu-west-1");
}

TEST_F(ServiceBaseTest, TheUnboundServiceNeverSendsEvenAfterConfigure) {
    RegionalTestService service;
    auto bound = service.configure("a", "eu-west-1");
    EXPECT_TRUE(bound->isBound());
    EXPECT_FALSE(service.isBound());
    EXPECT_THROW(service.call(), RegionalTestService::Error)
        << "only the bound service handed back by configure may send";
    RegionalTestService copy = *bound;
    EXPECT_THROW(copy.call(), RegionalTestService::Error) << "a copy is unbound";
    EXPECT_EQ(transport_->requestCount(), 0u);
}

TEST_F(ServiceBaseTest, NotConfiguredTextNamesTheService) {
    const RegionalTestService::Error error = RegionalTestService::Error::notConfigured();
    EXPECT_STREQ(error.what(), "Regional Test service is not configured. Please select a profile and region.");
    EXPECT_EQ(error.serviceName(), "Regional Test");
    EXPECT_EQ(error.kind(), pelko::ServiceError::Kind::notConfigured);
    EXPECT_EQ(error, RegionalTestService::Error(pelko::ServiceError::Kind::notConfigured));
    EXPECT_FALSE(static_cast<const pelko::ServiceError&>(error) ==
                 static_cast<const pelko::ServiceError&>(GlobalTestService::Error::notConfigured()));
}

TEST_F(ServiceBaseTest, GlobalServicesAlwaysUseUsEast1) {
    GlobalTestService service;
    service.configure("a")->call();
    EXPECT_EQ(service.currentRegion(), "us-east-1");
    EXPECT_NE(transport_->lastRequest().header("Authorization").find("/us-east-1/iam/aws4_request"), std::string::npos)
        << "expected a signature scoped to us-east-1/iam";
}

// A call holds no lock while its request is in flight: a second call on the same service goes out
// while the first still waits for its answer.
TEST_F(ServiceBaseTest, SeveralCallsCanBeInFlightAtOnce) {
    RegionalTestService service;
    auto bound = service.configure("a", "eu-west-1");
    std::promise<void> firstArrived;
    std::promise<void> releaseFirst;
    std::shared_future<void> release = releaseFirst.get_future().share();
    std::atomic<int> seen{0};
    transport_->setHandler([&](const pelko::test::RecordedRequest&) {
        if (seen.fetch_add(1) == 0) {
            firstArrived.set_value();
            release.wait();
        }
        return pelko::aws::HttpResponse{200, {}, "<Response/>"};
    });
    auto first = std::async(std::launch::async, [&] { bound->call(); });
    firstArrived.get_future().wait();
    auto second = std::async(std::launch::async, [&] { bound->call(); });
    EXPECT_EQ(second.wait_for(std::chrono::seconds(10)), std::future_status::ready)
        << "the second call waited for the first";
    releaseFirst.set_value();
    first.get();
    second.get();
    EXPECT_EQ(transport_->requestCount(), 2u);
}

// Tasks on several threads share one service and each configures it for its own profile and
// region just before its call, as view models' background work does. Every request must leave
// with the credentials and endpoint of the task that sent it, never with those another task
// configured in between.
TEST_F(ServiceBaseTest, OverlappingConfigureAndCallPairsEachSendWithTheirOwnProfileAndRegion) {
    struct Context {
        std::string profile;
        std::string region;
        std::string accessKey;
    };
    const std::vector<Context> contexts = {
        {"a", "eu-west-1", "AKIDA"}, {"b", "us-west-2", "AKIDB"}, {"a", "ap-south-1", "AKIDA"}, {"b", "eu-west-1", "AKIDB"}};
    home_.writeAwsFile("config", "");  // standard endpoints, so the host names the region
    // Each request carries the task it belongs to in its query, so it can be checked against what
    // that task configured.
    std::mutex mutex;
    std::vector<std::string> mismatches;
    std::atomic<int> requests{0};
    transport_->setHandler([&](const pelko::test::RecordedRequest& request) {
        requests.fetch_add(1);
        const Context& expected = contexts.at(std::stoul(request.form("Task")));
        const std::string authorization = request.header("Authorization");
        const bool keyMatches = authorization.find("Credential=" + expected.accessKey + "/") != std::string::npos;
        const bool regionMatches = authorization.find("/" + expected.region + "/ec2/aws4_request") != std::string::npos &&
                                   request.host() == "ec2." + expected.region + ".amazonaws.com";
        if (!keyMatches || !regionMatches) {
            std::lock_guard lock(mutex);
            mismatches.push_back("task for " + expected.profile + "/" + expected.region + " sent to " + request.host() +
                                 " with " + authorization.substr(0, 60));
        }
        return pelko::aws::HttpResponse{200, {}, "<Response/>"};
    });

    TaskService service;
    // Enough overlapping calls to show a mix-up, however slowly a busy machine runs them; the time
    // bound only ends a run that stopped sending.
    constexpr int kEnough = 10000;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (size_t i = 0; requests.load() < kEnough && std::chrono::steady_clock::now() < giveUp; ++i) {
                const size_t task = (t + i) % contexts.size();
                // A reset now and then makes configure build new clients while others send.
                if (i % 7 == 0) service.resetConfiguration();
                service.configure(contexts[task].profile, contexts[task].region)->call(task);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_GE(requests.load(), kEnough) << "too few overlapping calls to show anything";
    EXPECT_TRUE(mismatches.empty()) << mismatches.size() << " of " << requests.load()
                                    << " requests left with another task's profile or region, first: "
                                    << mismatches.front();
}

// ---- the paging loop

// Pages scripted as (records, next token); records the token each request was sent with.
struct ScriptedPages {
    using Script = std::vector<std::pair<std::vector<int>, std::optional<std::string>>>;
    explicit ScriptedPages(Script script) : pages(std::move(script)) {}

    Script pages;
    std::vector<pelko::PageToken> sentTokens;
    size_t failAt = SIZE_MAX;

    pelko::Page<int> operator()(const pelko::PageToken& token) {
        sentTokens.push_back(token);
        size_t index = sentTokens.size() - 1;
        if (index == failAt) throw std::runtime_error("page failed");
        if (index >= pages.size()) throw std::logic_error("asked for a page beyond the script");
        return {pages[index].first, pages[index].second};
    }
};

TEST(PaginationTest, FollowsEveryTokenAndKeepsPageOrder) {
    ScriptedPages script(ScriptedPages::Script{{{1, 2}, "t1"}, {{}, "t2"}, {{3}, std::nullopt}});
    auto all = pelko::collectPages<int>("DescribeThings", std::ref(script));
    EXPECT_EQ(all, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(script.sentTokens, (std::vector<pelko::PageToken>{std::nullopt, "t1", "t2"}));
}

TEST(PaginationTest, AnEmptyTokenEndsTheList) {
    ScriptedPages script(ScriptedPages::Script{{{1}, "t1"}, {{2}, ""}});
    EXPECT_EQ(pelko::collectPages<int>("DescribeThings", std::ref(script)), (std::vector<int>{1, 2}));
    EXPECT_EQ(script.sentTokens.size(), 2u);
}

TEST(PaginationTest, AFailingPageGivesOnlyTheError) {
    ScriptedPages script(ScriptedPages::Script{{{1}, "t1"}, {{2}, "t2"}, {{3}, std::nullopt}});
    script.failAt = 2;
    std::vector<int> result = {42};
    try {
        result = pelko::collectPages<int>("DescribeThings", std::ref(script));
        ADD_FAILURE() << "expected the third page's error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "page failed");
    }
    EXPECT_EQ(result, (std::vector<int>{42})) << "no partial list may reach the caller";
    EXPECT_EQ(script.sentTokens.size(), 3u);
}

TEST(PaginationTest, ARepeatedTokenStopsWithAnError) {
    // The second page hands back the token it was asked with: without the guard this loops for ever.
    ScriptedPages script(ScriptedPages::Script{{{1}, "t1"}, {{2}, "t1"}, {{3}, "t1"}});
    try {
        pelko::collectPages<int>("DescribeThings", std::ref(script));
        ADD_FAILURE() << "expected PaginationError";
    } catch (const PaginationError& e) {
        EXPECT_EQ(e.operation(), "DescribeThings");
        EXPECT_NE(std::string(e.what()).find("DescribeThings"), std::string::npos) << e.what();
    }
    EXPECT_EQ(script.sentTokens.size(), 2u);

}

TEST(PaginationTest, ATokenSeenEarlierInTheListingStopsIt) {
    // Tokens that go round (a, b, a, ...) would loop for ever as surely as one repeated at once.
    struct Case {
        const char* name;
        ScriptedPages::Script script;
        size_t requests;
    };
    const Case cases[] = {
        {"a b a", {{{1}, "a"}, {{2}, "b"}, {{3}, "a"}, {{4}, std::nullopt}}, 3},
        {"a b c b", {{{1}, "a"}, {{2}, "b"}, {{3}, "c"}, {{4}, "b"}, {{5}, std::nullopt}}, 4},
    };
    for (const Case& c : cases) {
        ScriptedPages script(c.script);
        EXPECT_THROW(pelko::collectPages<int>("DescribeThings", std::ref(script)), PaginationError) << c.name;
        EXPECT_EQ(script.sentTokens.size(), c.requests) << c.name;
    }
}

TEST(PaginationTest, AWholeListingIsBoundedByPagesEntriesAndTime) {
    // Tokens that never repeat and never end: each bound stops the listing at its own place.
    using Reason = PaginationError::Reason;
    using namespace std::chrono_literals;
    struct Case {
        const char* name;
        pelko::ListingBounds bounds;
        size_t entriesPerPage;
        Reason reason;
        size_t requests;
        const char* text;
    };
    auto time = std::make_shared<std::chrono::steady_clock::time_point>();
    const auto clock = [time] { return *time; };
    const Case cases[] = {
        {"pages", {.maxPages = 5}, 0, Reason::tooManyPages, 5,
         "The service kept sending more pages of ListThings. The list was stopped after 5 pages, more than the app "
         "loads for one list."},
        {"entries", {.maxEntries = 2500}, 1000, Reason::tooManyEntries, 3,
         "The service sent more than 2,500 entries of ListThings. The list was stopped there, as the app loads no "
         "more for one list."},
        {"time", {.maxTime = 2min, .clock = clock}, 1, Reason::tooLong, 4,
         "The pages of ListThings kept coming for 2 minutes. The list was stopped there."},
    };
    for (const Case& c : cases) {
        *time = {};
        size_t requests = 0;
        try {
            pelko::followPages(
                "ListThings",
                [&](const pelko::PageToken&) -> pelko::PageStep {
                    ++requests;
                    *time += 30s;  // each page takes half a minute
                    return {"t" + std::to_string(requests), c.entriesPerPage};
                },
                c.bounds);
            ADD_FAILURE() << c.name << ": expected the bound's error";
        } catch (const PaginationError& e) {
            EXPECT_EQ(e.reason(), c.reason) << c.name;
            EXPECT_EQ(e.operation(), "ListThings") << c.name;
            EXPECT_STREQ(e.what(), c.text) << c.name;
        }
        EXPECT_EQ(requests, c.requests) << c.name;
    }

    // A listing that ends within its bounds is whole: exactly at the page bound, exactly at the entries.
    size_t requests = 0;
    pelko::followPages(
        "ListThings",
        [&](const pelko::PageToken&) -> pelko::PageStep {
            ++requests;
            return {requests < 5 ? pelko::PageToken("t" + std::to_string(requests)) : pelko::PageToken(), 500};
        },
        {.maxPages = 5, .maxEntries = 2500});
    EXPECT_EQ(requests, 5u);
}

TEST(PaginationTest, TheCurrentCancellationStopsTheLoopBeforeItsNextPage) {
    pelko::CancellationToken cancel;
    size_t requests = 0;
    const auto page = [&](const pelko::PageToken&) -> pelko::PageToken {
        if (++requests == 2) cancel.cancel();
        return "t" + std::to_string(requests);
    };
    {
        pelko::CancellationScope scope(cancel);
        EXPECT_THROW(pelko::followPages("ListThings", pelko::TokenRequest(page)), pelko::OperationCancelled);
        EXPECT_EQ(requests, 2u);
        // Scopes nest: an inner one that is not cancelled lets its own work run, until its own
        // token is cancelled; then the outer one is current again.
        pelko::CancellationToken other;
        {
            pelko::CancellationScope inner(other);
            EXPECT_NO_THROW(pelko::CancellationScope::throwIfCancelled());
            other.cancel();
            EXPECT_THROW(pelko::CancellationScope::throwIfCancelled(), pelko::OperationCancelled);
        }
        ASSERT_NE(pelko::CancellationScope::current(), nullptr);
        EXPECT_TRUE(pelko::CancellationScope::current()->isCancelled());
    }
    EXPECT_EQ(pelko::CancellationScope::current(), nullptr);
    EXPECT_NO_THROW(pelko::CancellationScope::throwIfCancelled());
}

TEST(PaginationTest, TokensOfSeveralValues) {
    using pelko::PageToken;
    // A token of several named values is none only when all of them are absent or empty.
    EXPECT_FALSE(PageToken::of({{"NextRecordName", std::nullopt}, {"NextRecordType", std::nullopt}}));
    EXPECT_FALSE(PageToken::of({{"NextKeyMarker", ""}}));
    const PageToken recordSets = PageToken::of(
        {{"NextRecordName", "www.example.com."}, {"NextRecordType", "A"}, {"NextRecordIdentifier", std::nullopt}});
    ASSERT_TRUE(recordSets);
    EXPECT_EQ(recordSets.part("NextRecordName"), "www.example.com.");
    EXPECT_EQ(recordSets.part("NextRecordType"), "A");
    EXPECT_EQ(recordSets.part("NextRecordIdentifier"), std::nullopt);
    EXPECT_EQ(PageToken(std::string()), PageToken()) << "an empty single token is none";

    // The loop compares whole tokens: the same key with another version marker is a new page, the
    // same pair again is a loop.
    const auto versions = [](const char* key, const char* version) {
        return PageToken::of({{"NextKeyMarker", key}, {"NextVersionIdMarker", version}});
    };
    std::vector<PageToken> sent;
    const std::vector<PageToken> answers{versions("k", "v1"), versions("k", "v2"), versions("k", "v1")};
    EXPECT_THROW(pelko::followPages("ListObjectVersions",
                                    [&](const PageToken& token) {
                                        sent.push_back(token);
                                        return answers.at(sent.size() - 1);
                                    }),
                 PaginationError);
    EXPECT_EQ(sent, (std::vector<PageToken>{PageToken(), versions("k", "v1"), versions("k", "v2")}));
}

}  // namespace
