/*
 * Runs SSOLoginService against a local stub server and checks the device sign-in, the token cache
 * and the listing of accounts and roles. A sign-in has two steps: startDeviceAuthorization
 * registers a client and asks for a device code, then pollForToken takes the pending
 * authorization, waits before each CreateToken call and caches the token it gets. The tests set up
 * the stub's config before the call it should affect, then judge by the result or error, the
 * requests the stub recorded, the waits noted and the cache file. Time is mostly a plain variable
 * that the waits push forward, so intervals and deadlines can be checked exactly without real
 * delay.
 */
#include "Pelko/aws/AwsError.h"
#include "Pelko/models/SSOSessionStatus.h"
#include "Pelko/services/Pagination.h"
#include "Pelko/services/SSOLoginService.h"
#include "support/SSOStubServer.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <future>
#include <sys/stat.h>
#include <thread>

using namespace std::chrono;
using nlohmann::json;
using pelko::AWSSSOConfiguration;
using pelko::aws::CachedSSOToken;
using pelko::CancellationToken;
using pelko::OperationCancelled;
using pelko::SSOAccount;
using pelko::SSOLoginError;
using pelko::SSOLoginService;
using pelko::SSOPendingAuthorization;
using pelko::test::SSOStubServer;
using pelko::test::TempHome;

namespace {

// 2026-03-01 09:00 UTC. Expected expiry times are worked out from this value plus the waits, never
// from the real clock.
const pelko::aws::TimePoint kStart = sys_days{year{2026} / 3 / 1} + hours{9};

// A service wired to the stub, with a clock that moves only when the service waits.
struct Fixture {
    // Each Fixture has its own home folder, so a token cached in one loop pass cannot satisfy or
    // spoil the check that no cache file exists in the next.
    TempHome home;
    SSOStubServer stub;
    pelko::aws::TimePoint wall = kStart;
    std::vector<milliseconds> waits;
    // Runs at the end of a wait, after waits and wall have been updated, so a hook that looks at
    // waits.size() counts the wait it is in.
    std::function<void(const CancellationToken&)> duringWait;
    AWSSSOConfiguration config{std::string("corp"), "https://corp.awsapps.com/start", "eu-west-1", "111122223333", "Admin"};

    // The clock and wait callbacks capture this, so the Fixture must outlive the service and must
    // not be moved. Services made from one Fixture share its clock.
    SSOLoginService service() {
        SSOLoginService::Options o;
        o.oidcEndpointUrl = stub.baseUrl();
        o.portalEndpointUrl = stub.baseUrl();
        // Hides the real environment, so variables set on the machine running the tests cannot
        // change the outcome.
        o.env = [](const std::string&) { return std::optional<std::string>(); };
        o.retry.sleep = [](milliseconds) {};
        o.now = [this] { return wall; };
        o.wait = [this](milliseconds d, const CancellationToken& token) {
            waits.push_back(d);
            wall += d;
            if (duringWait) duringWait(token);
        };
        return SSOLoginService(std::move(o));
    }

    json bodyOf(const pelko::test::StubRequest& r) { return json::parse(r.body); }
    std::size_t createTokenCalls() { return stub.requestsTo("/token").size(); }
};

std::vector<milliseconds> ms(std::initializer_list<long long> values) {
    std::vector<milliseconds> out;
    for (auto v : values) out.emplace_back(v);
    return out;
}

SSOAccount account(std::string id, std::string name, std::vector<std::string> roles = {}) {
    return SSOAccount{std::move(id), std::move(name), std::nullopt, std::move(roles)};
}

}  // namespace

TEST(SSOLoginService, DeviceFlowRegistersStartsPollsAndCachesTheToken) {
    Fixture f;
    // The stub uses up one entry for each CreateToken call and then hands out a token, so two
    // entries mean three calls.
    f.stub.config().createTokenErrors = {"authorization_pending", "authorization_pending"};
    auto service = f.service();

    SSOPendingAuthorization pending = service.startDeviceAuthorization(f.config);
    EXPECT_EQ(pending.clientId, "stub-client-id");
    EXPECT_EQ(pending.clientSecret, "stub-client-secret");
    EXPECT_EQ(pending.deviceCode, "stub-device-code");
    EXPECT_EQ(pending.userCode, "ABCD-EFGH");
    EXPECT_EQ(pending.verificationUri, "https://device.sso.example.com/");
    EXPECT_EQ(pending.verificationUriComplete, "https://device.sso.example.com/?user_code=ABCD-EFGH");
    EXPECT_EQ(pending.interval, 1.0);
    // Nothing has waited yet, so the clock still reads kStart and the deadline is the 600 s
    // lifetime added to it.
    EXPECT_EQ(pending.expiresAt, kStart + seconds{600});
    // Unlike the other lifetimes, this one arrives as an absolute count of seconds since 1970, so
    // the clock is not added.
    EXPECT_EQ(pending.registrationExpiresAt, pelko::aws::TimePoint(seconds{1'900'000'000}));

    auto registers = f.stub.requestsTo("/client/register");
    ASSERT_EQ(registers.size(), 1u);
    EXPECT_EQ(f.bodyOf(registers[0]), json::parse(R"({"clientName":"Pelko","clientType":"public",
        "grantTypes":["urn:ietf:params:oauth:grant-type:device_code","refresh_token"],"scopes":["sso:account:access"]})"));
    auto starts = f.stub.requestsTo("/device_authorization");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(f.bodyOf(starts[0]), json::parse(R"({"clientId":"stub-client-id","clientSecret":"stub-client-secret",
        "startUrl":"https://corp.awsapps.com/start"})"));
    EXPECT_FALSE(starts[0].hasHeader("Authorization")) << "the OIDC calls are unsigned";

    CachedSSOToken token = service.pollForToken(pending, f.config);
    EXPECT_EQ(f.waits, ms({1000, 1000, 1000})) << "one interval before each of the three CreateToken calls";
    auto creates = f.stub.requestsTo("/token");
    ASSERT_EQ(creates.size(), 3u);
    for (const auto& r : creates)
        EXPECT_EQ(f.bodyOf(r), json::parse(R"({"clientId":"stub-client-id","clientSecret":"stub-client-secret",
            "deviceCode":"stub-device-code","grantType":"urn:ietf:params:oauth:grant-type:device_code"})"));

    CachedSSOToken expected;
    expected.accessToken = "stub-access-token";
    // The lifetime counts from the moment the token arrives, not from the start of the sign-in:
    // three waits of 1 s put the clock at kStart + 3 s, and 28800 s (8 hours) come on top.
    expected.expiresAt = kStart + seconds{3} + seconds{28800};
    expected.clientId = "stub-client-id";
    expected.clientSecret = "stub-client-secret";
    expected.refreshToken = "stub-refresh-token";
    expected.region = "eu-west-1";
    expected.registrationExpiresAt = pelko::aws::TimePoint(seconds{1'900'000'000});
    expected.startUrl = "https://corp.awsapps.com/start";
    EXPECT_EQ(token, expected);
    EXPECT_EQ(pelko::aws::readCachedSSOToken("corp"), expected) << "cached under the session name";

    struct stat st {};
    ASSERT_EQ(::stat(pelko::aws::ssoCacheFileURL("corp").c_str(), &st), 0);
    // The file holds the access token, the refresh token and the client secret, so only its owner
    // may read or write it. The mask drops the file type bits of st_mode.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    pelko::AWSProfile profile{"dev", std::nullopt, pelko::AWSCredentialKind::sso("corp"), f.config};
    // The status is taken at the Fixture's clock; with the real time the same token could count as
    // expired.
    EXPECT_EQ(pelko::SSOSessionStatus::forProfile(profile, f.wall), pelko::SSOSessionStatus::signedIn(expected.expiresAt));
}

TEST(SSOLoginService, SlowDownAddsFiveSecondsEachTime) {
    Fixture f;
    f.stub.config().interval = 2;
    f.stub.config().createTokenErrors = {"slow_down", "slow_down", "authorization_pending"};
    auto service = f.service();
    auto pending = service.startDeviceAuthorization(f.config);
    service.pollForToken(pending, f.config);
    // The first wait is the interval of 2 s, each slow_down adds 5 s (7, then 12), and
    // authorization_pending leaves it at 12. The fourth call gets the token.
    EXPECT_EQ(f.waits, ms({2000, 7000, 12000, 12000}));
    EXPECT_EQ(pending.interval, 2.0) << "the pending authorization keeps its interval";
}

TEST(SSOLoginService, IntervalOfZeroOrLessBecomesOneSecond) {
    // Without a floor of one second, a zero or negative interval would have the poll call
    // CreateToken with no pause in between.
    for (long long interval : {0LL, -3LL}) {
        Fixture f;
        f.stub.config().interval = interval;
        auto service = f.service();
        auto pending = service.startDeviceAuthorization(f.config);
        EXPECT_EQ(pending.interval, 1.0) << interval;
        service.pollForToken(pending, f.config);
        EXPECT_EQ(f.waits, ms({1000})) << interval;
    }
}

// These numbers do not fit a 64-bit count: its top is about 9.2e18, so 1e19 s is too large, and
// 1e17 s is 1e20 ms. Converting such a floating value to an integer is undefined behaviour, so the
// range has to be tested first.
TEST(SSOLoginService, CountsBeyondTheClockRangeAreErrorsOfTheirAnswer) {
    struct Case {
        const char* name;
        std::function<void(SSOStubServer::Config&)> set;
        const char* expectedText;
    };
    const Case cases[] = {
        {"interval 1e17", [](auto& c) { c.interval = 1e17; },
         "The StartDeviceAuthorization answer of IAM Identity Center holds a interval out of range."},
        {"device expiresIn 1e19", [](auto& c) { c.deviceExpiresIn = 1e19; },
         "The StartDeviceAuthorization answer of IAM Identity Center holds a expiresIn out of range."},
        {"token expiresIn 1e19", [](auto& c) { c.tokenExpiresIn = 1e19; },
         "The CreateToken answer of IAM Identity Center holds a expiresIn out of range."},
        {"token expiresIn -1e19", [](auto& c) { c.tokenExpiresIn = -1e19; },
         "The CreateToken answer of IAM Identity Center holds a expiresIn out of range."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        c.set(f.stub.config());
        auto service = f.service();
        try {
            // The interval and the device expiresIn already fail here, the token expiresIn in
            // pollForToken. Both calls share one try, so the table need not say which step throws.
            auto pending = service.startDeviceAuthorization(f.config);
            service.pollForToken(pending, f.config);
            ADD_FAILURE() << "expected an error of the answer";
        } catch (const pelko::aws::AwsClientError& e) {
            EXPECT_EQ(e.kind(), pelko::aws::AwsClientError::Kind::parse);
            EXPECT_EQ(std::string(e.what()), c.expectedText);
        }
        // An answer that is turned down must not leave a token behind, not even one with a
        // shortened lifetime.
        EXPECT_FALSE(std::filesystem::exists(pelko::aws::ssoCacheFileURL("corp")));
    }
}

TEST(SSOLoginService, ARegistrationBeyondTheClockRangeLastsAsLongAsItCan) {
    Fixture f;
    f.stub.config().clientSecretExpiresAt = 1e19;
    // A registration end that is too large is capped and is no error, unlike the counts in the
    // test above: the sign-in itself can still go on.
    EXPECT_EQ(f.service().startDeviceAuthorization(f.config).registrationExpiresAt, pelko::aws::farFuture());
}

TEST(SSOLoginService, APollNeverWaitsANegativeOrEndlessTime) {
    struct Case {
        double interval;
        milliseconds wait;
    };
    // Negative and NaN give no wait, 1e17 s is cut to 24 hours, and 2.5 s keeps its fraction as
    // 2500 ms. NaN needs care because every ordered comparison with it is false.
    const Case cases[] = {{-5, milliseconds(0)}, {std::nan(""), milliseconds(0)}, {1e17, hours(24)}, {2.5, milliseconds(2500)}};
    for (const auto& c : cases) {
        Fixture f;
        auto service = f.service();
        auto pending = service.startDeviceAuthorization(f.config);
        // Set by hand, since startDeviceAuthorization would raise the negative value to one second
        // and refuse 1e17. pollForToken has to hold its own limits for a value it is handed.
        pending.interval = c.interval;
        // Moves the deadline out of the way, so that the interval alone decides the wait.
        pending.expiresAt = pelko::aws::farFuture();
        service.pollForToken(pending, f.config);
        EXPECT_EQ(f.waits, std::vector<milliseconds>{c.wait}) << c.interval;
    }
}

TEST(SSOLoginService, LapsedAuthorizationFailsBeforeWaiting) {
    Fixture f;
    // With a lifetime of 0 the deadline equals the current time, so reaching the deadline already
    // counts as expired. The error must come before any wait or CreateToken call.
    f.stub.config().deviceExpiresIn = 0;
    auto service = f.service();
    auto pending = service.startDeviceAuthorization(f.config);
    try {
        service.pollForToken(pending, f.config);
        FAIL() << "expected authorizationExpired";
    } catch (const SSOLoginError& e) {
        EXPECT_EQ(e.kind(), SSOLoginError::Kind::authorizationExpired);
        EXPECT_STREQ(e.what(), "The sign-in request expired before it was approved. Please try again.");
    }
    EXPECT_TRUE(f.waits.empty());
    EXPECT_EQ(f.createTokenCalls(), 0u);
}

TEST(SSOLoginService, DeadlineIsTestedBeforeEveryWait) {
    Fixture f;
    f.stub.config().deviceExpiresIn = 10;
    f.stub.config().interval = 4;
    // Far more pending answers than the deadline leaves room for, so the loop can end only by the
    // deadline and not by a token.
    f.stub.config().createTokenErrors.assign(20, "authorization_pending");
    auto service = f.service();
    auto pending = service.startDeviceAuthorization(f.config);
    // The deadline is tested at 0, 4 and 8 s, each before 10 s, and then at 12 s, where the poll
    // gives up.
    EXPECT_THROW(service.pollForToken(pending, f.config), SSOLoginError);
    // Waits end at 4, 8 and 12 s; the one ending after the 10 s deadline is still followed by a call.
    EXPECT_EQ(f.waits, ms({4000, 4000, 4000}));
    EXPECT_EQ(f.createTokenCalls(), 3u);
    EXPECT_FALSE(std::filesystem::exists(pelko::aws::ssoCacheFileURL("corp")));
}

TEST(SSOLoginService, CreateTokenErrorsByType) {
    // A filled kind means the error becomes an SSOLoginError of that kind. An empty kind means the
    // service's own error passes through unchanged, and passedCode is its code.
    struct Case { const char* oauthError; std::optional<SSOLoginError::Kind> kind; const char* passedCode; };
    const Case cases[] = {
        {"expired_token", SSOLoginError::Kind::authorizationExpired, nullptr},
        {"access_denied", SSOLoginError::Kind::accessDenied, nullptr},
        {"invalid_grant", std::nullopt, "InvalidGrantException"},
        {"invalid_client", std::nullopt, "InvalidClientException"},
    };
    for (const auto& c : cases) {
        Fixture f;
        // The pending answer comes first, so the failure meets a poll already under way; the two
        // calls counted below show that it is not retried.
        f.stub.config().createTokenErrors = {"authorization_pending", c.oauthError};
        auto service = f.service();
        auto pending = service.startDeviceAuthorization(f.config);
        try {
            service.pollForToken(pending, f.config);
            ADD_FAILURE() << c.oauthError << ": expected a failure";
        } catch (const SSOLoginError& e) {
            // ASSERT leaves the test at once, so the next line cannot read an empty optional.
            ASSERT_TRUE(c.kind) << c.oauthError << ": unexpected " << e.what();
            EXPECT_EQ(e.kind(), *c.kind) << c.oauthError;
        } catch (const pelko::aws::AwsServiceError& e) {
            ASSERT_FALSE(c.kind) << c.oauthError << ": expected SSOLoginError, got " << e.code();
            EXPECT_EQ(e.code(), c.passedCode);
        }
        EXPECT_EQ(f.createTokenCalls(), 2u) << c.oauthError;
        EXPECT_FALSE(std::filesystem::exists(pelko::aws::ssoCacheFileURL("corp"))) << c.oauthError;
    }
}

TEST(SSOLoginService, TokenWithoutOptionalPartsAndCacheKeyOfStartUrl) {
    Fixture f;
    // A 0 means the registration has no stated end. It must become nullopt, because read as a time
    // it would be 1970 and look long expired.
    f.stub.config().clientSecretExpiresAt = 0;
    f.stub.config().refreshToken.reset();
    // Without a session name the cache key falls back to the start URL, which is the key looked up
    // below.
    f.config.sessionName.reset();
    auto service = f.service();
    auto pending = service.startDeviceAuthorization(f.config);
    EXPECT_EQ(pending.registrationExpiresAt, std::nullopt);
    CachedSSOToken token = service.pollForToken(pending, f.config);
    EXPECT_EQ(token.refreshToken, std::nullopt);
    std::string path = pelko::aws::ssoCacheFileURL("https://corp.awsapps.com/start");
    ASSERT_TRUE(std::filesystem::exists(path)) << "cached under the start URL";
    json file = json::parse(pelko::test::readFile(path));
    std::vector<std::string> keys;
    for (auto it = file.begin(); it != file.end(); ++it) keys.push_back(it.key());
    // nlohmann::json keeps object keys sorted, so the list has a fixed order. The absent
    // refreshToken and registrationExpiresAt must be left out of the file, not written as null.
    EXPECT_EQ(keys, (std::vector<std::string>{"accessToken", "clientId", "clientSecret", "expiresAt", "region", "startUrl"}));
}

TEST(SSOLoginService, MissingAnswersBecomeSignInErrors) {
    {
        Fixture f;
        f.stub.config().clientSecret.reset();
        // The inner handler checks the kind and throws again, so that EXPECT_THROW still sees the
        // exception; without the rethrow it would report that nothing was thrown.
        EXPECT_THROW(
            try { f.service().startDeviceAuthorization(f.config); } catch (const SSOLoginError& e) {
                EXPECT_EQ(e.kind(), SSOLoginError::Kind::registrationFailed);
                throw;
            },
            SSOLoginError);
        // The sign-in stops at the registration, before a device authorization is asked for with
        // incomplete credentials.
        EXPECT_EQ(f.stub.requestsTo("/device_authorization").size(), 0u);
    }
    // Each pass takes one required field out of the answer. The braced list deduces a single
    // pointer-to-member type, so a field added here must have the same type as the others.
    for (auto drop : {&SSOStubServer::Config::deviceCode, &SSOStubServer::Config::userCode, &SSOStubServer::Config::verificationUri}) {
        Fixture f;
        (f.stub.config().*drop).reset();
        try {
            f.service().startDeviceAuthorization(f.config);
            ADD_FAILURE() << "expected deviceAuthorizationFailed";
        } catch (const SSOLoginError& e) {
            EXPECT_EQ(e.kind(), SSOLoginError::Kind::deviceAuthorizationFailed);
        }
    }
    {
        Fixture f;
        // This field is optional: its absence leaves nullopt and the sign-in goes on, as
        // verificationUri and the user code are enough.
        f.stub.config().verificationUriComplete.reset();
        EXPECT_EQ(f.service().startDeviceAuthorization(f.config).verificationUriComplete, std::nullopt);
    }
    {
        Fixture f;
        f.stub.config().accessToken.reset();
        auto service = f.service();
        auto pending = service.startDeviceAuthorization(f.config);
        try {
            service.pollForToken(pending, f.config);
            ADD_FAILURE() << "expected missingAccessToken";
        } catch (const SSOLoginError& e) {
            EXPECT_EQ(e.kind(), SSOLoginError::Kind::missingAccessToken);
        }
        EXPECT_FALSE(std::filesystem::exists(pelko::aws::ssoCacheFileURL("corp")));
    }
}

TEST(SSOLoginService, CancellationDuringTheWaitWritesNothing) {
    Fixture f;
    // A token is already in the cache, so "writes nothing" can be checked as an unchanged file,
    // which also rules out that cancelling deletes or empties it.
    CachedSSOToken earlier;
    earlier.accessToken = "earlier";
    earlier.expiresAt = kStart;
    pelko::aws::writeCachedSSOToken(earlier, "corp");
    const std::string before = pelko::test::readFile(pelko::aws::ssoCacheFileURL("corp"));

    f.stub.config().createTokenErrors = {"authorization_pending"};
    auto service = f.service();
    auto pending = service.startDeviceAuthorization(f.config);
    CancellationToken cancel;
    f.duringWait = [&](const CancellationToken& token) {
        // The first wait ends normally and its call is answered with authorization_pending; the
        // cancel falls into the second wait. The service must look at the token again after
        // waiting, or it would make a second call.
        if (f.waits.size() == 2) token.cancel();
    };
    EXPECT_THROW(service.pollForToken(pending, f.config, cancel), OperationCancelled);
    EXPECT_EQ(f.createTokenCalls(), 1u) << "no call after the cancelled wait";
    EXPECT_EQ(pelko::test::readFile(pelko::aws::ssoCacheFileURL("corp")), before);

    CancellationToken already;
    already.cancel();
    f.waits.clear();
    // The clock has moved only 2 s of the 600 s lifetime, so the same pending authorization is
    // still good and the cancel alone ends this poll.
    EXPECT_THROW(service.pollForToken(pending, f.config, already), OperationCancelled);
    EXPECT_TRUE(f.waits.empty()) << "cancellation is seen before the wait";
}

TEST(SSOLoginService, RealWaitWakesAtOnceOnCancel) {
    Fixture f;
    f.stub.config().interval = 600;
    // Built by hand and not by Fixture::service(), so that now and wait keep their defaults and
    // the poll really blocks.
    SSOLoginService::Options o;
    o.oidcEndpointUrl = f.stub.baseUrl();
    o.env = [](const std::string&) { return std::optional<std::string>(); };
    SSOLoginService service(std::move(o));
    auto pending = service.startDeviceAuthorization(f.config);
    CancellationToken cancel;
    auto started = steady_clock::now();
    // The lambda captures by reference. The future is declared after everything it uses and is
    // therefore destroyed first, and a future from std::async waits for its thread, so the
    // references stay valid.
    auto result = std::async(std::launch::async, [&] { return service.pollForToken(pending, f.config, cancel); });
    // Gives the thread time to enter its wait. Should it be slower, it finds the token cancelled
    // before waiting and throws the same error, so the test does not depend on the 50 ms.
    std::this_thread::sleep_for(milliseconds{50});
    cancel.cancel();
    EXPECT_THROW(result.get(), OperationCancelled);
    // The limit is wide enough for a slow machine, yet far below the 600 s that a wait deaf to the
    // cancel would take.
    EXPECT_LT(steady_clock::now() - started, seconds{60}) << "the 10-minute wait must end on cancel";
    EXPECT_EQ(f.createTokenCalls(), 0u);
}

TEST(SSOLoginService, CacheWriteFailureFailsTheSignIn) {
    Fixture f;
    // A plain file takes the place of the cache folder, so the write fails after the token has
    // been received. The error must reach the caller, or the user would seem signed in with
    // nothing cached.
    f.home.writeAwsFile("sso", "a file where the cache folder should be");
    auto service = f.service();
    auto pending = service.startDeviceAuthorization(f.config);
    EXPECT_THROW(service.pollForToken(pending, f.config), std::system_error);
}

TEST(SSOLoginService, ListsEveryAccountAndRoleAcrossPagesSorted) {
    Fixture f;
    auto& c = f.stub.config();
    c.extraAcceptedTokens = {"token-1"};
    // The stub cuts pages at its own size although the service asks for 100, so six accounts come
    // in three pages and the roles one at a time.
    c.accountsPageSize = 2;
    c.rolesPageSize = 1;
    // The gaps test the mapping: an account without an id is dropped, one without a name stays
    // with an empty name, and a role without a name is dropped.
    c.accounts = {
        {"111", "prod", "prod@example.com", {"admin", "ReadOnly", std::nullopt, "Billing"}},
        {"222", "Dev", std::nullopt, {"Dev"}},
        {std::nullopt, "no id", std::nullopt, {}},
        {"333", "Team 10", std::nullopt, {}},
        {"444", "Team 2", std::nullopt, {std::nullopt}},
        {"555", std::nullopt, std::nullopt, {"x"}},
    };
    auto accounts = f.service().listAccountsAndRoles("token-1", "eu-west-1");

    // Accounts go by name in file browser order: the empty name first, "Dev" before "prod"
    // whatever the case, "Team 2" before "Team 10". Roles are in plain character order, where
    // capitals come first, so "admin" follows "ReadOnly".
    std::vector<SSOAccount> expected{
        account("555", "", {"x"}),
        account("222", "Dev", {"Dev"}),
        account("111", "prod", {"Billing", "ReadOnly", "admin"}),
        account("444", "Team 2", {}),
        account("333", "Team 10", {}),
    };
    expected[2].emailAddress = "prod@example.com";
    EXPECT_EQ(accounts, expected);

    auto accountPages = f.stub.requestsTo("/assignment/accounts");
    ASSERT_EQ(accountPages.size(), 3u);
    EXPECT_EQ(accountPages[0].queryParam("next_token"), std::nullopt) << "none on the first page";
    for (const auto& r : accountPages) EXPECT_EQ(r.queryParam("max_result"), "100") << "the largest page allowed";
    EXPECT_EQ(accountPages[1].queryParam("next_token"), "accounts:2");
    for (const auto& r : accountPages) EXPECT_EQ(r.header("x-amz-sso_bearer_token"), "token-1");
    auto rolePages = f.stub.requestsTo("/assignment/roles");
    // Account 111 takes four pages, as its nameless role fills one too; 222, 333, 444 and 555 take
    // one each. The account without an id is not asked about.
    EXPECT_EQ(rolePages.size(), 4u + 1u + 1u + 1u + 1u) << "one page per role, one for an empty list";
    // The portal's first account, not the first in sorted order, which would be 555: roles are
    // fetched before the accounts are sorted.
    EXPECT_EQ(rolePages[0].queryParam("account_id"), "111");
    EXPECT_EQ(rolePages[0].queryParam("next_token"), std::nullopt);
    EXPECT_EQ(rolePages[1].queryParam("next_token"), "roles:111:1");
    for (const auto& r : rolePages) EXPECT_EQ(r.queryParam("max_result"), "100");
}

TEST(SSOLoginService, APortalThatRepeatsItsPageTokenEndsTheListingWithAnError) {
    Fixture f;
    f.stub.config().extraAcceptedTokens = {"token-1"};
    f.stub.config().accounts = {{"111", "a", std::nullopt, {"r"}}};
    f.stub.config().stuckAccountsToken = "accounts:again";
    EXPECT_THROW(f.service().listAccountsAndRoles("token-1", "eu-west-1"), pelko::PaginationError);
    // The first request carries no token and gets "accounts:again"; the second sends it and gets
    // the same one back. Going on would ask for that page forever.
    EXPECT_EQ(f.stub.requestsTo("/assignment/accounts").size(), 2u) << "stops at the first repeat";
}

TEST(SSOLoginService, PortalErrorsEndTheListing) {
    Fixture f;
    f.stub.config().accounts = {{"111", "a", std::nullopt, {"r"}}};
    try {
        f.service().listAccountsAndRoles("stale-token", "eu-west-1");
        FAIL() << "expected UnauthorizedException";
    } catch (const pelko::aws::AwsServiceError& e) {
        EXPECT_EQ(e.code(), "UnauthorizedException");
        EXPECT_EQ(e.httpStatus(), 401);
        // Error texts can end up on screen or in a log, so the bearer token must stay out of them.
        EXPECT_EQ(std::string(e.what()).find("stale-token"), std::string::npos) << "the token must not be in the text";
    }

    CancellationToken cancelled;
    cancelled.cancel();
    // Drops the request of the refused listing above, so the count of 0 below speaks of the
    // cancelled call alone.
    f.stub.server().clearRequests();
    EXPECT_THROW(f.service().listAccountsAndRoles("token", "eu-west-1", cancelled), OperationCancelled);
    EXPECT_EQ(f.stub.server().requestCount(), 0u);
}

TEST(SSOLoginService, AccountValuesAndErrorTexts) {
    EXPECT_EQ(account("123456789012", "Prod").displayName(), "Prod (123456789012)");
    // With no name the id stands alone, without brackets or a leading blank.
    EXPECT_EQ(account("123456789012", "").displayName(), "123456789012");
    EXPECT_EQ(account("1", "a").id(), "1");
    EXPECT_NE(account("1", "a", {"x"}), account("1", "a", {"y"}));

    struct Case { SSOLoginError::Kind kind; const char* text; };
    const Case cases[] = {
        {SSOLoginError::Kind::notAnSSOProfile, "This profile does not use IAM Identity Center."},
        {SSOLoginError::Kind::registrationFailed, "IAM Identity Center did not return client credentials."},
        {SSOLoginError::Kind::deviceAuthorizationFailed, "IAM Identity Center did not return a device authorization code."},
        {SSOLoginError::Kind::authorizationExpired, "The sign-in request expired before it was approved. Please try again."},
        {SSOLoginError::Kind::accessDenied, "The sign-in request was denied."},
        {SSOLoginError::Kind::missingAccessToken, "IAM Identity Center did not return an access token."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SSOLoginError(c.kind).errorDescription(), c.text);
        EXPECT_EQ(SSOLoginError(c.kind), SSOLoginError(c.kind));
    }
    EXPECT_FALSE(SSOLoginError(SSOLoginError::Kind::accessDenied) == SSOLoginError(SSOLoginError::Kind::notAnSSOProfile));
}

TEST(SSOLoginService, FileBrowserOrder) {
    struct Case { const char* a; const char* b; };
    // Each pair is in ascending order.
    const Case cases[] = {
        {"Dev", "prod"}, {"dev", "Prod"}, {"Team 2", "Team 10"}, {"file9", "file10"}, {"a1b2", "a1b10"},
        {"007", "8"}, {"Team 2", "team 3"}, {"alpha", "alphabet"}, {"_x", "1"}, {"1", "a"}, {"z", "\xC3\xA9"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(pelko::localizedStandardLess(c.a, c.b)) << c.a << " < " << c.b;
        // The reverse must be false too, and so must a text against itself below: std::sort needs
        // a strict order, and its behaviour is undefined without one.
        EXPECT_FALSE(pelko::localizedStandardLess(c.b, c.a)) << c.b << " !< " << c.a;
    }
    EXPECT_FALSE(pelko::localizedStandardLess("same", "same"));
}

TEST(SSOLoginService, RemoveCachedTokenIsHarmlessWithoutAFile) {
    TempHome home;
    // No file exists under this key; an exception here would fail the test, so signing out twice
    // or without a sign-in stays harmless.
    SSOLoginService::removeCachedToken("never-signed-in");
    CachedSSOToken t;
    t.accessToken = "a";
    t.expiresAt = kStart;
    SSOLoginService::writeCachedToken(t, "s");
    SSOLoginService::removeCachedToken("s");
    EXPECT_FALSE(std::filesystem::exists(pelko::aws::ssoCacheFileURL("s")));
}
