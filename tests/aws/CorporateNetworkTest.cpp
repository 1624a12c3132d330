// The settings of corporate networks over real libcurl against loopback stand-ins: a private CA's
// bundle as the trust store (service calls, STS, the sign-in), the retry settings counted on the
// requests a stand-in received, and proxies named in failures.

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/ProfileClientConfig.h"
#include "Pelko/services/SSOLoginService.h"

#include "support/SSOStubServer.h"
#include "support/ScopedEnvironment.h"
#include "support/StubHttpServer.h"
#include "support/TempHome.h"
#include "support/TlsStubServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <fcntl.h>
#include <future>
#include <netinet/in.h>
#include <sys/stat.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace pelko::aws;
using pelko::test::ScopedEnvironment;
using pelko::test::StubHttpServer;
using pelko::test::StubRequest;
using pelko::test::StubResponse;
using pelko::test::TempHome;
using pelko::test::TlsStubServer;

namespace {

// Holds the account number that callerIdentity looks for, so a call counts as good only if this
// body arrived and was parsed.
const char* kIdentity =
    "<GetCallerIdentityResponse><GetCallerIdentityResult><Account>111122223333</Account>"
    "<Arn>arn:aws:iam::111122223333:user/alice</Arn><UserId>AIDA</UserId></GetCallerIdentityResult>"
    "</GetCallerIdentityResponse>";

// These keys differ from the AKID and SECRET of the profiles, so a signature tells which pair was
// used. The far expiry keeps the role's keys valid while the test runs.
const char* kRoleCredentials =
    "<AssumeRoleResponse><AssumeRoleResult><Credentials><AccessKeyId>ROLEKEY</AccessKeyId>"
    "<SecretAccessKey>ROLESECRET</SecretAccessKey><SessionToken>ROLETOKEN</SessionToken>"
    "<Expiration>2099-01-01T00:00:00Z</Expiration></Credentials></AssumeRoleResult></AssumeRoleResponse>";

// STS as the stand-ins play it: AssumeRole gives a role's keys, anything else the caller's identity.
StubResponse sts(const StubRequest& request) {
    // The query protocol carries the operation in the POST body, so searching there is enough to
    // tell the two calls apart.
    StubResponse response;
    response.headers = {{"Content-Type", "text/xml"}};
    response.body = request.body.find("Action=AssumeRole") != std::string::npos ? kRoleCredentials : kIdentity;
    return response;
}

// The real transport, no waits between retries, the process environment.
ProfileClientSettings realNetwork() {
    ProfileClientSettings settings;
    // Retries still happen and are still counted; only the pause between them is gone. A test that
    // wants its own transport sets it on the returned value.
    settings.retrySleep = [](std::chrono::milliseconds) {};
    return settings;
}

// The real transport, counting the requests given to it (as the client sends them, whether or not
// a server ever read one).
class CountingTransport : public HttpTransport {
public:
    HttpResponse send(const HttpRequest& request, const HttpOptions& options) override {
        // Counted before the request is handed on, so an attempt that dies in the TLS handshake is
        // counted although no server saw a request.
        ++sends_;
        return defaultHttpTransport()->send(request, options);
    }
    std::size_t sends() const { return sends_; }

private:
    // Atomic, so that requests may be sent on one thread and counted on another.
    std::atomic<std::size_t> sends_{0};
};

// A loopback port nothing listens on.
int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed address leaves the port at 0, which asks the kernel for a free one. getsockname
    // then reads back the number chosen, and closing the socket gives a port where a connection is
    // refused at once instead of timing out.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t length = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    ::close(fd);
    // The port is stored in network byte order and is turned into a plain number for use in a URL.
    return ntohs(addr.sin_port);
}

// What one GetCallerIdentity through the profile's client ends in: "" on success, else the error's text.
std::string callerIdentity(const std::string& profile) {
    try {
        // Built inside the try, so a setting refused while the configuration is put together ends
        // up in the returned text just like a failed request. Tests can then compare complete
        // messages for both.
        AwsClient client(services::sts(), clientConfigForProfile(profile, "us-east-1", services::sts()));
        const XmlDocument answer = client.callQuery("GetCallerIdentity");
        // A wrong account number is recorded as a failure without throwing, so "" is still
        // returned while the test as a whole fails.
        EXPECT_EQ(answer.root().find("Account").text(), "111122223333");
        return {};
    } catch (const std::exception& e) {
        return e.what();
    }
}

// A home of its own with the profile corp's keys, the real network, and none of the process's
// proxy, trust and retry settings.
struct ProxyFixture {
    ProxyFixture() {
        // Both spellings are cleared because both are read, and the lower-case one wins: a
        // leftover https_proxy would hide the HTTPS_PROXY that a test sets.
        for (const char* name : {"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY",
                                 "no_proxy", "NO_PROXY", "AWS_CA_BUNDLE", "AWS_RETRY_MODE", "AWS_MAX_ATTEMPTS"})
            env.unset(name);
        // Only the keys are written here. Each test writes its own config file, as the endpoint
        // differs from case to case.
        home.writeAwsFile("credentials", "[corp]\naws_access_key_id = AKID\naws_secret_access_key = SECRET\n");
    }
    // Members are built in this order, before the constructor's body runs, and undone in reverse:
    // first the client settings, then the environment, then the home folder.
    TempHome home;
    ScopedEnvironment env;
    ScopedProfileClientSettings network{realNetwork()};
};

}  // namespace

// ---- the CA bundle

TEST(CaBundleTest, TheEnvironmentsOrTheProfilesBundleIsTheTrustStore) {
    TempHome home;
    ScopedEnvironment env;
    // Shared between the settings and the test, which reads the count after each call.
    const auto counting = std::make_shared<CountingTransport>();
    ProfileClientSettings settings = realNetwork();
    settings.transport = counting;
    ScopedProfileClientSettings network(settings);
    // The certificate path lies in the temporary home, so the profile line with ~/corp-ca.pem and
    // the path from caBundlePath() lead to the same file.
    TlsStubServer server(sts, home.path() + "/corp-ca.pem");
    // Another private CA's bundle: a readable file that does not vouch for the stand-in.
    TlsStubServer other([](const StubRequest&) { return StubResponse::text(200, ""); }, home.path() + "/other-ca.pem");
    // Never created, so opening it fails with "No such file or directory".
    const std::string missing = home.path() + "/nowhere.pem";
    const std::string host = "127.0.0.1:" + std::to_string(server.port());

    const std::string empty = home.path() + "/empty.pem";
    pelko::test::writeFile(empty, "");
    const std::string notPem = home.path() + "/notes.txt";
    pelko::test::writeFile(notPem, "corporate proxy: see the wiki\n");

    // sends is left out where the bundle itself is at fault. Such a case expects 0, because the
    // call must end before the transport is asked for anything.
    struct Case {
        const char* name;
        std::optional<std::string> environment;  // AWS_CA_BUNDLE
        std::string profileLine;                 // ca_bundle line of the profile
        std::string expectedError;               // empty = the call succeeds
        std::size_t sends = 0;                   // a certificate failure is met once, not retried
    };
    // Shared by two cases. With the system's store this is the whole message; with another CA's
    // bundle a sentence naming that bundle follows.
    const std::string untrusted = "STS GetCallerIdentity failed: a secure connection to " + host +
                                  " could not be made: its certificate could not be verified.";
    // The order of precedence shows in two cases. A good bundle of the environment hides a missing
    // one of the profile, and a missing one of the environment is an error even though the
    // profile's would work: there is no falling back.
    const Case cases[] = {
        {"no bundle: the system's store does not know the private CA", std::nullopt, "", untrusted, 1},
        {"AWS_CA_BUNDLE", server.caBundlePath(), "", "", 1},
        {"the profile's ca_bundle, ~ for the home folder", std::nullopt, "ca_bundle = ~/corp-ca.pem\n", "", 1},
        {"the environment wins over the profile", server.caBundlePath(), "ca_bundle = " + missing + "\n", "", 1},
        {"a missing bundle of the environment is named, the profile's is not used", missing,
         "ca_bundle = ~/corp-ca.pem\n",
         "The CA bundle " + missing + " (AWS_CA_BUNDLE) cannot be read: No such file or directory."},
        {"a missing bundle of the profile", std::nullopt, "ca_bundle = " + missing + "\n",
         "The CA bundle " + missing + " (ca_bundle of the profile 'corp') cannot be read: No such file or directory."},
        {"a folder is no bundle", home.path(), "",
         "The CA bundle " + home.path() + " (AWS_CA_BUNDLE) cannot be read: Is a directory."},
        {"an empty bundle trusts nothing, and says so", empty, "",
         "The CA bundle " + empty + " (AWS_CA_BUNDLE) holds no certificates: it must hold the PEM certificates of the "
                                    "authorities to trust."},
        {"a file without certificates", std::nullopt, "ca_bundle = " + notPem + "\n",
         "The CA bundle " + notPem + " (ca_bundle of the profile 'corp') holds no certificates: it must hold the PEM "
                                     "certificates of the authorities to trust."},
        {"another CA's bundle replaces the system's store and is named", other.caBundlePath(), "",
         untrusted + " Only the certificates of the CA bundle " + other.caBundlePath() + " are trusted.", 1},
    };
    for (const Case& c : cases) {
        // Set or unset for each case, so no value carries over from the case before.
        if (c.environment) env.set("AWS_CA_BUNDLE", *c.environment);
        else env.unset("AWS_CA_BUNDLE");
        // profileLine is either empty or a complete line with its newline, so it can be appended
        // to the section as it is.
        home.writeAwsFile("config", "[profile corp]\nendpoint_url = " + server.baseUrl() + "\n" + c.profileLine);
        home.writeAwsFile("credentials", "[corp]\naws_access_key_id = AKID\naws_secret_access_key = SECRET\n");
        // Both counters run on through the whole table, so each case is judged by the difference.
        const std::size_t before = server.requestCount();
        const std::size_t sendsBefore = counting->sends();
        EXPECT_EQ(callerIdentity("corp"), c.expectedError) << c.name;
        // The two counts tell the failures apart. A good call gives one send and one request. An
        // untrusted certificate gives one send and no request, since the handshake fails before
        // any HTTP is read. A bad bundle gives none of either.
        EXPECT_EQ(server.requestCount() - before, c.expectedError.empty() ? 1u : 0u) << c.name;
        EXPECT_EQ(counting->sends() - sendsBefore, c.sends) << c.name;
    }
}

// A FIFO named as the bundle would block every call for as long as nobody writes to it: it is no
// regular file, and it is refused at once.
TEST(CaBundleTest, ABundleThatIsNoRegularFileIsRefusedWithoutWaitingForIt) {
    TempHome home;
    ScopedEnvironment env;
    ScopedProfileClientSettings network(realNetwork());
    StubHttpServer server(sts);
    const std::string fifo = home.path() + "/ca.pem";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    env.set("AWS_CA_BUNDLE", fifo);
    home.writeAwsFile("config", "[profile corp]\nendpoint_url = " + server.baseUrl() + "\n");
    home.writeAwsFile("credentials", "[corp]\naws_access_key_id = AKID\naws_secret_access_key = SECRET\n");

    // The call runs on a thread of its own so that the wait for it can be limited. The async
    // policy matters: a deferred call would not start until get(), and wait_for would never report
    // it ready.
    auto call = std::async(std::launch::async, [] { return callerIdentity("corp"); });
    if (call.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        // Let the blocked reader go: a writer that opens and closes the FIFO ends its wait.
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        // Opening a FIFO for writing without blocking fails when no reader has it open, so there
        // may be nothing to close. Without this release get() below would hang, as it waits for
        // the call to finish.
        if (writer >= 0) ::close(writer);
        ADD_FAILURE() << "the call waited for the FIFO";
    }
    EXPECT_EQ(call.get(), "The CA bundle " + fifo + " (AWS_CA_BUNDLE) is not a regular file.");
    // The refusal has to come before the request, not after a failed one.
    EXPECT_EQ(server.requestCount(), 0u);
}

// The role's AssumeRole goes to STS over the same private CA: the top profile's bundle applies to it.
TEST(CaBundleTest, AssumeRoleTrustsTheProfilesBundle) {
    TempHome home;
    ScopedEnvironment env;
    env.unset("AWS_CA_BUNDLE");
    ScopedProfileClientSettings network(realNetwork());
    TlsStubServer server(sts, home.path() + "/corp-ca.pem");
    home.writeAwsFile("config", "[profile role]\nrole_arn = arn:aws:iam::111122223333:role/Admin\nsource_profile = keys\n"
                                "endpoint_url = " + server.baseUrl() + "\nca_bundle = ~/corp-ca.pem\n");
    home.writeAwsFile("credentials", "[keys]\naws_access_key_id = AKID\naws_secret_access_key = SECRET\n");

    EXPECT_EQ(callerIdentity("role"), "");
    const auto requests = server.requests();
    // An ASSERT, because the lines below index both requests: first AssumeRole, then
    // GetCallerIdentity itself.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[0].body.find("Action=AssumeRole"), std::string::npos);
    // The Authorization header of a signed request starts its credential scope with the access key
    // id. ROLEKEY comes from the AssumeRole answer; AKID here would mean the source profile's keys
    // were used.
    EXPECT_NE(requests[1].header("Authorization").find("Credential=ROLEKEY/"), std::string::npos)
        << "the call is signed with the role's keys";
}

// The sign-in's OIDC calls use the bundle of the profile signing in, or of the environment.
TEST(CaBundleTest, TheSignInTrustsTheBundle) {
    TempHome home;
    ScopedEnvironment env;
    env.unset("AWS_CA_BUNDLE");
    pelko::test::SSOStubServer identityCenter;
    TlsStubServer server([&](const StubRequest& r) { return identityCenter.handle(r); }, home.path() + "/corp-ca.pem");
    home.writeAwsFile("config", "[profile corp]\nsso_session = corp\nsso_account_id = 111122223333\n"
                                "sso_role_name = Admin\nca_bundle = ~/corp-ca.pem\n"
                                "[sso-session corp]\nsso_start_url = https://corp.awsapps.com/start\nsso_region = eu-west-1\n");
    const pelko::AWSSSOConfiguration configuration{std::string("corp"), "https://corp.awsapps.com/start", "eu-west-1",
                                                   "111122223333", "Admin"};
    pelko::SSOLoginService::Options options;
    options.oidcEndpointUrl = server.baseUrl();
    options.portalEndpointUrl = server.baseUrl();
    options.retry.sleep = [](std::chrono::milliseconds) {};
    options.homeDir = home.path();
    const pelko::SSOLoginService service(options);

    // This service is tied to no profile and the environment names no bundle, so the private CA is
    // unknown and the handshake fails. The count of 0 below confirms that no request got through.
    EXPECT_THROW(service.startDeviceAuthorization(configuration), AwsClientError) << "without a bundle";
    EXPECT_EQ(server.requestCount(), 0u);

    // forProfile gives a service that takes the bundle of corp into account, while the original
    // service stays as it was. That is why the same configuration works here and failed above.
    EXPECT_EQ(service.forProfile("corp")->startDeviceAuthorization(configuration).deviceCode, "stub-device-code");
    EXPECT_EQ(server.requestCount(), 2u) << "RegisterClient and StartDeviceAuthorization";

    // Now the original service succeeds too, through the environment alone. The count runs on from
    // 2 to 4, so this sign-in again sent both of its requests.
    env.set("AWS_CA_BUNDLE", server.caBundlePath());
    EXPECT_EQ(service.startDeviceAuthorization(configuration).deviceCode, "stub-device-code");
    EXPECT_EQ(server.requestCount(), 4u);
}

// ---- the retry settings

TEST(RetrySettingsTest, EachSettingGivesItsNumberOfAttempts) {
    TempHome home;
    ScopedEnvironment env;
    ScopedProfileClientSettings network(realNetwork());
    std::atomic<bool> throttle{false};
    StubHttpServer server([&](const StubRequest&) {
        // Two kinds of failure. Throttling says the request was turned away, so resending cannot
        // carry it out twice. A bare 503 leaves open whether it took effect, so a call marked as
        // not idempotent must not be sent again after it.
        if (throttle) {
            StubResponse throttled = StubResponse::text(
                400, "<ErrorResponse><Error><Type>Sender</Type><Code>Throttling</Code><Message>Rate exceeded</Message>"
                     "</Error></ErrorResponse>");
            throttled.headers = {{"Content-Type", "text/xml"}};
            return throttled;
        }
        return StubResponse::text(503, "");
    });

    // options and throttled have defaults, so most rows describe an ordinary call that meets a
    // 503.
    struct Case {
        const char* name;
        std::map<std::string, std::string> environment;
        std::string profileLines;
        std::size_t expectedRequests;
        CallOptions options = {};
        bool throttled = false;
    };
    // The mode gives a default number of attempts, 3 for standard and adaptive and 5 for legacy,
    // and an explicit count replaces it: legacy with max_attempts 4 gives 4. In the last two rows
    // a write under legacy is sent once after a 503, although 5 are allowed, while a throttled
    // write uses up its 4.
    const Case cases[] = {
        {"nothing set: standard, 3 attempts", {}, "", 3},
        {"legacy by the environment: 5", {{"AWS_RETRY_MODE", "legacy"}}, "", 5},
        {"legacy by the profile: 5", {}, "retry_mode = legacy\n", 5},
        {"standard by the profile", {}, "retry_mode = standard\n", 3},
        {"adaptive: 3", {{"AWS_RETRY_MODE", "adaptive"}}, "", 3},
        {"max_attempts counts the first attempt", {}, "max_attempts = 1\n", 1},
        {"AWS_MAX_ATTEMPTS", {{"AWS_MAX_ATTEMPTS", "7"}}, "", 7},
        {"the environment's count wins", {{"AWS_MAX_ATTEMPTS", "2"}}, "max_attempts = 6\n", 2},
        {"the environment's mode wins", {{"AWS_RETRY_MODE", "standard"}}, "retry_mode = legacy\n", 3},
        {"a count with legacy", {}, "retry_mode = legacy\nmax_attempts = 4\n", 4},
        {"a write that may have been carried out is still not resent", {{"AWS_RETRY_MODE", "legacy"}}, "", 1,
         kNotIdempotentCall},
        {"a throttled write is resent as many times as allowed", {{"AWS_MAX_ATTEMPTS", "4"}}, "", 4, kNotIdempotentCall,
         true},
    };
    for (const Case& c : cases) {
        // Cleared first because a case may name neither variable, one of them or, in time, both;
        // what an earlier case set must not linger.
        for (const char* name : {"AWS_RETRY_MODE", "AWS_MAX_ATTEMPTS"}) env.unset(name);
        for (const auto& [name, value] : c.environment) env.set(name, value);
        home.writeAwsFile("config", "[profile corp]\nendpoint_url = " + server.baseUrl() + "\n" + c.profileLines);
        home.writeAwsFile("credentials", "[corp]\naws_access_key_id = AKID\naws_secret_access_key = SECRET\n");
        throttle = c.throttled;
        // Emptied per case, so the count below is the number of attempts of this one call.
        server.clearRequests();
        // A new client for each case, since the settings are read when its configuration is built.
        // callerIdentity does not serve here because it passes no call options.
        AwsClient client(services::sts(), clientConfigForProfile("corp", "us-east-1", services::sts()));
        EXPECT_ANY_THROW(client.callQuery("GetCallerIdentity", {}, c.options)) << c.name;
        EXPECT_EQ(server.requestCount(), c.expectedRequests) << c.name;
    }
}

TEST(RetrySettingsTest, AnInvalidValueIsAnErrorNamingTheSetting) {
    TempHome home;
    ScopedEnvironment env;
    ScopedProfileClientSettings network(realNetwork());
    // Would answer any request with success, so a setting that slipped through would show both as
    // an empty text and as a counted request.
    StubHttpServer server([](const StubRequest&) { return StubResponse::text(200, kIdentity); });
    struct Case {
        std::map<std::string, std::string> environment;
        std::string profileLines;
        std::string expected;
    };
    // The common end of the messages about a count. What comes before it names the value and the
    // setting it was read from.
    const std::string countRule =
        " is not valid: it counts every attempt, the first one included, and must be a whole number of 1 or more.";
    // "Standard" is refused, so the mode is matched with its case. An invalid value of the
    // environment is reported even when the profile holds a valid one: "fast" over legacy, "-2"
    // over 3. A count must be a number as a whole, so "2x" is not read as 2.
    const Case cases[] = {
        {{{"AWS_RETRY_MODE", "fast"}}, "", "The value \"fast\" of AWS_RETRY_MODE is not valid: use standard, adaptive or legacy."},
        {{}, "retry_mode = Standard\n",
         "The value \"Standard\" of retry_mode of the profile 'corp' is not valid: use standard, adaptive or legacy."},
        {{{"AWS_RETRY_MODE", "fast"}}, "retry_mode = legacy\n",
         "The value \"fast\" of AWS_RETRY_MODE is not valid: use standard, adaptive or legacy."},
        {{}, "max_attempts = 0\n", "The value \"0\" of max_attempts of the profile 'corp'" + countRule},
        {{{"AWS_MAX_ATTEMPTS", "three"}}, "", "The value \"three\" of AWS_MAX_ATTEMPTS" + countRule},
        {{{"AWS_MAX_ATTEMPTS", "-2"}}, "max_attempts = 3\n", "The value \"-2\" of AWS_MAX_ATTEMPTS" + countRule},
        {{}, "max_attempts = 2x\n", "The value \"2x\" of max_attempts of the profile 'corp'" + countRule},
    };
    for (const Case& c : cases) {
        for (const char* name : {"AWS_RETRY_MODE", "AWS_MAX_ATTEMPTS"}) env.unset(name);
        for (const auto& [name, value] : c.environment) env.set(name, value);
        home.writeAwsFile("config", "[profile corp]\nendpoint_url = " + server.baseUrl() + "\n" + c.profileLines);
        home.writeAwsFile("credentials", "[corp]\naws_access_key_id = AKID\naws_secret_access_key = SECRET\n");
        EXPECT_EQ(callerIdentity("corp"), c.expected);
    }
    // Checked once after the loop: no case may have sent anything.
    EXPECT_EQ(server.requestCount(), 0u);
}

// ---- proxies

TEST(ProxyFailureTest, AFailureThroughAProxyNamesTheProxyWithoutItsCredentials) {
    ProxyFixture fixture;
    TempHome& home = fixture.home;
    ScopedEnvironment& env = fixture.env;
    // Changed by the test for each case and read by the handler, which serves a CONNECT and a
    // plain request alike.
    std::atomic<int> proxyStatus{407};
    StubHttpServer proxy([&](const StubRequest&) {
        StubResponse refusal = StubResponse::text(proxyStatus, "no");
        // A 407 answer has to say which kind of credentials the proxy accepts, so the header goes
        // with that status alone.
        if (proxyStatus == 407) refusal.headers.emplace_back("Proxy-Authenticate", "Basic realm=\"corp\"");
        return refusal;
    });
    const std::string proxyName = "http://127.0.0.1:" + std::to_string(proxy.port());
    const std::string refusedName = "http://127.0.0.1:" + std::to_string(closedPort());

    struct Case {
        const char* name;
        std::string variable, value;  // the proxy setting
        std::string endpoint;
        int status;                   // what the stand-in proxy answers
        std::string expected;
        std::string secret = "s3cret";  // of the setting, in no text
    };
    const Case cases[] = {
        {"a refused connection to the proxy", "HTTPS_PROXY",
         "http://alice:s3cret@" + refusedName.substr(7), "https://sts.corp.example", 0,
         "STS GetCallerIdentity failed: could not connect to sts.corp.example through the proxy " + refusedName + "."},
        {"the CONNECT of an https request asks for credentials", "https_proxy",
         "http://alice:s3cret@" + proxyName.substr(7) + "/", "https://sts.corp.example", 407,
         "STS GetCallerIdentity failed: could not connect to sts.corp.example through the proxy " + proxyName +
             ": the proxy asks for credentials (HTTP 407) that were not given or not accepted."},
        {"the CONNECT is refused", "HTTPS_PROXY", proxyName.substr(7), "https://sts.corp.example", 502,
         "STS GetCallerIdentity failed: could not connect to sts.corp.example through the proxy " + proxyName +
             ": the proxy refused with HTTP 502."},
        {"a plain request answered 407 by the proxy", "HTTP_PROXY", proxyName, "http://sts.corp.example", 407,
         "STS GetCallerIdentity failed: could not connect to sts.corp.example through the proxy " + proxyName +
             ": the proxy asks for credentials (HTTP 407) that were not given or not accepted."},
        {"a plain request answered 502 by the proxy itself", "HTTP_PROXY", proxyName, "http://sts.corp.example", 502,
         "STS GetCallerIdentity failed: the proxy " + proxyName + " answered HTTP 502 in place of sts.corp.example."},
        {"a plain request answered 504 by the proxy itself", "http_proxy", proxyName, "http://sts.corp.example", 504,
         "STS GetCallerIdentity failed: the proxy " + proxyName + " answered HTTP 504 in place of sts.corp.example."},
    };
    for (const Case& c : cases) {
        // Set before the call, as the client of each case is built anew inside callerIdentity.
        env.set(c.variable, c.value);
        home.writeAwsFile("config", "[profile corp]\nendpoint_url = " + c.endpoint + "\n");
        proxyStatus = c.status;
        proxy.clearRequests();
        const std::string text = callerIdentity("corp");
        EXPECT_EQ(text, c.expected) << c.name;
        // The comparison above already fixes the text. This check and the next keep their meaning
        // if the expected wording is ever changed together with a mistake in it.
        EXPECT_EQ(text.find(c.secret), std::string::npos) << c.name;
        EXPECT_EQ(text.find("alice"), std::string::npos) << c.name;
        if (c.status != 0) {
            const auto requests = proxy.requests();
            ASSERT_EQ(requests.size(), 1u) << c.name << ": the proxy's answer is told once, not retried";
            // rfind with position 0 tests for a prefix. An https endpoint needs a tunnel, so the
            // proxy sees CONNECT; a plain http request is handed to it directly as a POST.
            EXPECT_EQ(requests.front().method, c.endpoint.rfind("https", 0) == 0 ? "CONNECT" : "POST") << c.name;
        }
        // Needed between cases because the spellings alternate: https_proxy left over from the
        // second case would win over the HTTPS_PROXY of the third.
        env.unset(c.variable);
    }
}

TEST(ProxyFailureTest, AHostListedInNoProxyIsReachedDirectly) {
    TempHome home;
    ScopedEnvironment env;
    ScopedProfileClientSettings network(realNetwork());
    StubHttpServer server([](const StubRequest&) { return StubResponse::text(200, kIdentity); });
    // A proxy that refuses connections, so the first call can succeed only by going around it.
    const std::string refused = "http://127.0.0.1:" + std::to_string(closedPort());
    env.set("HTTP_PROXY", refused);
    env.set("http_proxy", refused);
    env.set("NO_PROXY", "example.com, 127.0.0.0/8");
    home.writeAwsFile("config", "[profile corp]\nendpoint_url = " + server.baseUrl() + "\n");
    home.writeAwsFile("credentials", "[corp]\naws_access_key_id = AKID\naws_secret_access_key = SECRET\n");
    EXPECT_EQ(callerIdentity("corp"), "");
    EXPECT_EQ(server.requestCount(), 1u);

    // The same call without the exception now fails at the proxy, which proves that the proxy
    // setting was in force all along and that only NO_PROXY had kept it out.
    env.unset("NO_PROXY");
    EXPECT_EQ(callerIdentity("corp"),
              "STS GetCallerIdentity failed: could not connect to 127.0.0.1:" + std::to_string(server.port()) +
                  " through the proxy " + refused + ".");
}

// A setting that libcurl would read as another host than the one written, or whose password would
// show in a text, is refused before anything is sent: neither the host it names nor the one libcurl
// would have taken hears of the request, and the text names neither, as either may be the one meant.
TEST(ProxyFailureTest, ASettingReadAsAnotherHostSendsNothing) {
    ProxyFixture fixture;
    TempHome& home = fixture.home;
    ScopedEnvironment& env = fixture.env;
    const auto answer = [](const StubRequest&) { return StubResponse::text(200, kIdentity); };
    StubHttpServer named(answer, StubHttpServer::Connections::keepAlive);
    StubHttpServer misread(answer, StubHttpServer::Connections::keepAlive);
    // Each setting below holds both hosts, one before the slash and one after the last "@", except
    // the final one, which holds only this one.
    const std::string namedAuthority = "127.0.0.1:" + std::to_string(named.port());
    const std::string misreadAuthority = "127.0.0.1:" + std::to_string(misread.port());
    const std::string cannotTell = " cannot be used: an \"@\" follows a \"/\", \"?\" or \"#\", so where its password "
                                   "ends and its host begins cannot be told. Nothing was sent.";

    struct Case {
        std::string variable, value, endpoint;
        // Pieces of the credentials as they stand in the setting. They are looked for one by one,
        // because a message could quote a part of the setting rather than all of it.
        std::vector<std::string> secrets;  // of the setting, in no text
    };
    const Case cases[] = {
        // libcurl would send to the second stand-in, with "bob:S3" for credentials.
        {"HTTPS_PROXY", "bob:S3@" + misreadAuthority + "/PWD@" + namedAuthority, "https://sts.corp.example", {"bob", "S3", "PWD"}},
        {"http_proxy", "http://bob:S3@" + misreadAuthority + "/PWD@" + namedAuthority, "http://sts.corp.example",
         {"bob", "S3", "PWD"}},
        // libcurl would take the user and password for the host and port, and the password's rest for
        // a path. (The hosts misread here stay on this machine: a setting such as bob:S3@2024/...
        // would go to 0.0.7.232 if the refusal broke, so it is only read, in the refusals' table.)
        {"ALL_PROXY", "http://127.0.0.1:" + std::to_string(misread.port()) + "/S3CRET@" + namedAuthority,
         "https://sts.corp.example", {"S3CRET"}},
        // libcurl would refuse it, quoting the setting, password and all.
        {"HTTPS_PROXY", "http://alice:s3#cr/et?x@" + namedAuthority, "https://sts.corp.example", {"alice", "s3", "cr/et"}},
    };
    for (const Case& c : cases) {
        env.set(c.variable, c.value);
        home.writeAwsFile("config", "[profile corp]\nendpoint_url = " + c.endpoint + "\n");
        const std::string text = callerIdentity("corp");
        // The text goes on with advice on how to encode such characters, which is cut off here. If
        // the advice is absent, find gives npos and the whole text is compared.
        EXPECT_EQ(text.substr(0, text.find(" In a user name")), "The proxy setting " + c.variable + cannotTell) << c.value;
        for (const std::string& secret : c.secrets) EXPECT_EQ(text.find(secret), std::string::npos) << c.value << ": " << secret;
        // Neither host may appear, since naming one would mean choosing between the two readings.
        for (const std::string& authority : {namedAuthority, misreadAuthority})
            EXPECT_EQ(text.find(authority), std::string::npos) << c.value << ": " << authority;
        env.unset(c.variable);
    }
    // Each call above has returned: a connection it made would have been taken by now.
    EXPECT_EQ(named.acceptedConnections(), 0u);
    // Connections are counted here, not requests, so even a connection opened and dropped without
    // a word would show.
    EXPECT_EQ(misread.acceptedConnections(), 0u);
}

// The credentials reach the proxy percent-decoded, as the setting wrote them, and a setting without
// any sends none (on the same pooled handle).
TEST(ProxyFailureTest, TheProxysCredentialsReachItDecoded) {
    ProxyFixture fixture;
    TempHome& home = fixture.home;
    ScopedEnvironment& env = fixture.env;
    // The proxy answers the request itself with the identity, so the call succeeds without
    // sts.corp.example being resolved or contacted.
    StubHttpServer proxy([](const StubRequest&) { return StubResponse::text(200, kIdentity); },
                         StubHttpServer::Connections::keepAlive);
    const std::string authority = "127.0.0.1:" + std::to_string(proxy.port());
    // A plain http endpoint, so the request itself reaches the proxy and its headers can be read.
    // With https the proxy would see a CONNECT first.
    home.writeAwsFile("config", "[profile corp]\nendpoint_url = http://sts.corp.example\n");
    struct Case {
        std::string setting;
        std::string authorization;  // the Proxy-Authorization the proxy receives; empty = none
    };
    // The setting is split before it is decoded. In al%40ice:s3%2Fcr:et the first colon ends the
    // user name, giving al@ice, and the rest becomes s3/cr:et with its own colon kept. The case
    // without credentials comes last, so anything left on the reused handle from the ones before
    // would show.
    const Case cases[] = {
        {"http://al%40ice:s3%2Fcr:et@" + authority + "/", "Basic " + std::string("YWxAaWNlOnMzL2NyOmV0")},  // al@ice:s3/cr:et
        // A "%" that starts no escape once decoded reads the same whether or not libcurl decodes again.
        {"bob:50%25off@" + authority, "Basic " + std::string("Ym9iOjUwJW9mZg==")},  // bob:50%off
        {authority, ""},
    };
    for (const Case& c : cases) {
        env.set("HTTP_PROXY", c.setting);
        proxy.clearRequests();
        EXPECT_EQ(callerIdentity("corp"), "") << c.setting;
        const auto requests = proxy.requests();
        ASSERT_EQ(requests.size(), 1u) << c.setting;
        // A request sent through a proxy names the full URL in its first line, where a direct one
        // would hold only the path.
        EXPECT_EQ(requests.front().target, "http://sts.corp.example/") << c.setting;
        EXPECT_EQ(requests.front().header("Proxy-Authorization"), c.authorization) << c.setting;
    }
}

// proxyForUrl takes its variables from a lookup function, so this table needs neither the process
// environment nor a network, and the made-up hosts are never contacted.
TEST(ProxyFailureTest, TheProxyOfAUrl) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> environment;
        std::string url;
        std::optional<std::string> expected;  // the address; none = direct
        std::optional<std::string> user = std::nullopt;
        std::string password = {};
    };
    // The address is rebuilt rather than copied: a missing scheme becomes http, HTTP turns to
    // lower case, port 0080 becomes 80 and the path is dropped, while the host keeps its case.
    // no_proxy matches whole labels, so aws.com does not cover ec2.amazonaws.com although the text
    // ends that way. It is looked at before the setting is read: the row with "*" holds a value
    // that would otherwise be refused.
    const Case cases[] = {
        {"https takes https_proxy over HTTPS_PROXY", {{"https_proxy", "http://a:1"}, {"HTTPS_PROXY", "http://b:2"}},
         "https://sts.amazonaws.com/", "http://a:1"},
        {"https takes HTTPS_PROXY", {{"HTTPS_PROXY", "b:3128"}}, "https://sts.amazonaws.com/", "http://b:3128"},
        {"http does not take the https proxy", {{"HTTPS_PROXY", "http://b:2"}}, "http://localhost:4566/", std::nullopt},
        {"http takes HTTP_PROXY", {{"HTTP_PROXY", "http://c:8080"}}, "http://localhost:4566/", "http://c:8080"},
        {"all_proxy is the fallback", {{"ALL_PROXY", "socks5h://d:1080"}}, "https://x.amazonaws.com/", "socks5h://d:1080"},
        {"credentials apart, decoded; the path left out", {{"HTTPS_PROXY", "http://user:p%40ss@e:3128/path"}}, "https://x/",
         "http://e:3128", "user", "p@ss"},
        {"a user name holding : and @ encoded, a password holding : as it is",
         {{"HTTPS_PROXY", "http://al%3Ai%40ce:s3:cr%2Fet@e:3128"}}, "https://x/", "http://e:3128", "al:i@ce", "s3:cr/et"},
        {"a user without a password", {{"HTTPS_PROXY", "bob@e:3128"}}, "https://x/", "http://e:3128", "bob", ""},
        {"an empty user", {{"HTTPS_PROXY", "http://:pw@e"}}, "https://x/", "http://e", "", "pw"},
        {"a % that starts no escape stays", {{"HTTPS_PROXY", "http://bob:50%zz@e:1"}}, "https://x/", "http://e:1", "bob", "50%zz"},
        {"the scheme in lower case, the port plainly", {{"HTTPS_PROXY", "HTTP://Proxy.Corp:0080"}}, "https://x/",
         "http://Proxy.Corp:80"},
        {"an IPv6 proxy with credentials", {{"HTTPS_PROXY", "u:p@[::1]:3128"}}, "https://x/", "http://[::1]:3128", "u", "p"},
        {"a query and a fragment without @ are left out", {{"HTTPS_PROXY", "http://e:1?a=b#c"}}, "https://x/", "http://e:1"},
        {"an empty setting is none", {{"HTTPS_PROXY", ""}}, "https://x/", std::nullopt},
        {"a setting no_proxy leaves unused is not read", {{"HTTPS_PROXY", "bob:S3@2024/PWD@e:1"}, {"NO_PROXY", "*"}},
         "https://x/", std::nullopt},
        {"no_proxy by domain", {{"HTTPS_PROXY", "http://p:1"}, {"NO_PROXY", "amazonaws.com"}},
         "https://ec2.us-east-1.amazonaws.com/", std::nullopt},
        {"no_proxy with a leading dot, another case", {{"HTTPS_PROXY", "http://p:1"}, {"no_proxy", ".AmazonAWS.com"}},
         "https://ec2.us-east-1.amazonaws.com/", std::nullopt},
        {"no_proxy does not match a longer name", {{"HTTPS_PROXY", "http://p:1"}, {"NO_PROXY", "aws.com"}},
         "https://ec2.amazonaws.com/", "http://p:1"},
        {"no_proxy *", {{"HTTPS_PROXY", "http://p:1"}, {"NO_PROXY", "*"}}, "https://x/", std::nullopt},
        {"no_proxy by address range", {{"HTTP_PROXY", "http://p:1"}, {"NO_PROXY", "localhost,10.0.0.0/8"}},
         "http://10.1.2.3:8000/", std::nullopt},
        {"outside the range", {{"HTTP_PROXY", "http://p:1"}, {"NO_PROXY", "10.0.0.0/8"}}, "http://11.1.2.3/", "http://p:1"},
        {"no_proxy by IPv6 address", {{"HTTP_PROXY", "http://p:1"}, {"NO_PROXY", "[::1]"}}, "http://[::1]:8000/", std::nullopt},
        {"no_proxy ignores a port", {{"HTTPS_PROXY", "http://p:1"}, {"NO_PROXY", "corp.example"}},
         "https://sts.corp.example:8443/", std::nullopt},
    };
    for (const Case& c : cases) {
        // A name not in the map gives nullopt, while a variable set to "" gives an empty string.
        // The row with an empty setting depends on that difference and expects both to mean no
        // proxy.
        const auto lookup = [&](const char* name) -> std::optional<std::string> {
            const auto it = c.environment.find(name);
            return it == c.environment.end() ? std::nullopt : std::optional(it->second);
        };
        const std::optional<ProxyChoice> choice = proxyForUrl(c.url, lookup);
        // A direct connection is turned into nullopt, so rows with and without a proxy are
        // compared in the same way.
        EXPECT_EQ(choice ? std::optional(choice->address) : std::nullopt, c.expected) << c.name;
        // There is no user or password to look at when the connection is direct.
        if (!choice) continue;
        EXPECT_EQ(choice->user, c.user) << c.name;
        EXPECT_EQ(choice->password, c.password) << c.name;
    }
}

// A setting libcurl would read otherwise than it is written, or not at all, is refused: the text
// names the variable and shows the scheme, host and port at most, nothing before the last "@".
TEST(ProxyFailureTest, ASettingThatCannotBeReadSafelyIsRefused) {
    // The reason for the largest group of cases. It names no host, because either side of the "@"
    // may be the one meant.
    const std::string cannotTell = " cannot be used: an \"@\" follows a \"/\", \"?\" or \"#\", so where its password ends "
                                   "and its host begins cannot be told.";
    const std::string nothingSent = " Nothing was sent.";
    // Advice added to the refusals where writing a character in its encoded form may be the cure.
    const std::string encoding =
        " In a user name or password, \"/\", \"?\", \"#\", \"@\" and a space are written %2F, %3F, %23, %40 and %20.";
    struct Case {
        std::string variable, value;
        std::string expected;
        // Holds hosts as well as credentials where the setting can be read in two ways, and stays
        // empty where it has nothing to hide.
        std::vector<std::string> secrets;  // of the setting, in no text
        bool hint = true;                  // the text says how to write such characters
    };
    // A host is shown in brackets only when the last "@" settles where it begins, as in
    // bob:S3@CRET@host:8. With no "@", as in bob:S3CRET:2024, the parts may be a user and a
    // password, so nothing is shown. Ports 0 and 65536 lie just outside the range, and an empty
    // port is refused too. %2541 decodes to %41 and a second time to A, so it is refused, while
    // 50%25off becomes 50%off, where no hex digits follow the percent sign.
    const Case cases[] = {
        // An "@" after a "/", "?" or "#": a password holding one as it is, or a path, query or
        // fragment holding an "@". The host may stand on either side, and none is named.
        {"HTTPS_PROXY", "http://bob:2024/S3CRET@host:8", "The proxy setting HTTPS_PROXY" + cannotTell,
         {"bob", "2024", "S3CRET", "host:8"}},
        {"HTTPS_PROXY", "bob:S3CRET:2024/x@host:8", "The proxy setting HTTPS_PROXY" + cannotTell,
         {"bob", "S3CRET", "2024", "host:8"}},
        {"HTTPS_PROXY", "bob:S3@CRET/PWD@host:8", "The proxy setting HTTPS_PROXY" + cannotTell,
         {"bob", "S3", "CRET", "PWD", "host:8"}},
        {"https_proxy", "http://bob:S3C#RET@e:3128", "The proxy setting https_proxy" + cannotTell, {"bob", "S3C", "RET", "e:3128"}},
        {"HTTP_PROXY", "bob:S3?CRET@e:3128/", "The proxy setting HTTP_PROXY" + cannotTell, {"bob", "S3", "CRET", "e:3128"}},
        {"HTTPS_PROXY", "http://bob:pw@e:3128/a@b:1", "The proxy setting HTTPS_PROXY" + cannotTell, {"bob", "pw", "e:3128", "b:1"}},
        {"HTTPS_PROXY", "http://[::1]:3128?who=a@b", "The proxy setting HTTPS_PROXY" + cannotTell, {"::1", "who", "http://b"}},
        {"HTTPS_PROXY", "http://127.0.0.1:5337/x@evil:1", "The proxy setting HTTPS_PROXY" + cannotTell,
         {"127.0.0.1", "5337", "evil"}},
        // What comes after the authority is never shown, even where the setting is refused for a
        // fault of its form.
        {"HTTPS_PROXY", "http:///h:1/x@evil:2",
         "The proxy setting HTTPS_PROXY cannot be used: it is not written as scheme://host:port.", {"evil"}},
        {"HTTPS_PROXY", "bob:S3@CRET@host:8",
         "The proxy setting HTTPS_PROXY (http://host:8) cannot be used: it holds more than one \"@\", so where its password "
         "ends and its host begins cannot be told.",
         {"bob", "S3", "CRET"}},
        {"HTTPS_PROXY", "bob:S3CRET:2024",
         "The proxy setting HTTPS_PROXY cannot be used: its port is not a number from 1 to 65535.", {"bob", "S3CRET", "2024"}},
        {"HTTPS_PROXY", "socks5://bob:s3cret@e:65536",
         "The proxy setting HTTPS_PROXY cannot be used: its port is not a number from 1 to 65535.", {"bob", "s3cret"}},
        {"HTTPS_PROXY", "http://e:0", "The proxy setting HTTPS_PROXY cannot be used: its port is not a number from 1 to 65535.", {}},
        {"HTTPS_PROXY", "http://e:", "The proxy setting HTTPS_PROXY cannot be used: its port is not a number from 1 to 65535.", {}},
        {"HTTPS_PROXY", "http://bob:s3cret@", "The proxy setting HTTPS_PROXY cannot be used: it names no host.", {"bob", "s3cret"}},
        {"HTTPS_PROXY", "http://:8080", "The proxy setting HTTPS_PROXY cannot be used: it names no host.", {}},
        {"HTTPS_PROXY", "http://bob:s3cret@h!x:1",
         "The proxy setting HTTPS_PROXY cannot be used: its host is neither a name nor an address.", {"bob", "s3cret"}},
        {"HTTPS_PROXY", "http://[::1:1", "The proxy setting HTTPS_PROXY cannot be used: its host is neither a name nor an address.", {}},
        {"HTTPS_PROXY", "http://bob:s3 cret@h:1",
         "The proxy setting HTTPS_PROXY (http://h:1) cannot be used: its user name or password holds a space or a control character.",
         {"bob", "s3"}},
        {"HTTPS_PROXY", "http://bob:s3%0Acret@h:1",
         "The proxy setting HTTPS_PROXY (http://h:1) cannot be used: its user name or password holds a space or a control character.",
         {"bob", "s3"}},
        {"HTTPS_PROXY", "http://bob:s3%2541cret@h:1",
         "The proxy setting HTTPS_PROXY (http://h:1) cannot be used: its user name or password holds \"%25\" followed by two "
         "hex digits, which the HTTP library may decode a second time.",
         {"bob", "s3"}},
        {"HTTPS_PROXY", "http:////bob:s3cret@h:1",
         "The proxy setting HTTPS_PROXY (http://h:1) cannot be used: it is not written as scheme://host:port.", {"bob", "s3cret"}},
        // What reads as a scheme may be a user name.
        {"HTTPS_PROXY", "bob:/s3cret@h:1", "The proxy setting HTTPS_PROXY cannot be used: it is not written as scheme://host:port.",
         {"bob", "s3cret"}},
        {"ALL_PROXY", "ftp://bob:s3cret@h:1",
         "The proxy setting ALL_PROXY cannot be used: its scheme is none of http, https, socks, socks4, socks4a, socks5 and "
         "socks5h.",
         {"bob", "s3cret", "ftp"}, false},
    };
    for (const Case& c : cases) {
        const auto lookup = [&](const char* name) -> std::optional<std::string> {
            // The comparison is by content, since one side is a std::string. Only the variable
            // under test is set, so no_proxy and the other spellings are absent.
            return name == c.variable ? std::optional(c.value) : std::nullopt;
        };
        // The URL must be one for which the variable is read. HTTP_PROXY counts for http alone;
        // the other variables in the table apply to https, ALL_PROXY as the fallback.
        const std::string url = c.variable == "HTTP_PROXY" ? "http://x/" : "https://x/";
        try {
            const std::optional<ProxyChoice> choice = proxyForUrl(url, lookup);
            // Reached only when nothing was thrown. Taking the setting for a proxy and passing
            // over it in silence are both failures, and the message tells which of them happened.
            ADD_FAILURE() << c.value << " is taken for " << (choice ? choice->address : "none");
        } catch (const AwsClientError& e) {
            // A refused setting is a fault of the configuration, and its kind must say so,
            // whatever the text says.
            EXPECT_EQ(e.kind(), AwsClientError::Kind::configuration) << c.value;
            // The message is put together from three parts: the reason, the statement that nothing
            // was sent, and the advice on encoding. The unknown scheme goes without the advice, as
            // no encoding would help there.
            EXPECT_EQ(e.what(), c.expected + nothingSent + (c.hint ? encoding : "")) << c.value;
            // In the last row the scheme itself is among the words looked for: the text lists the
            // schemes that are allowed and does not repeat the one that was given.
            for (const std::string& secret : c.secrets)
                EXPECT_EQ(std::string(e.what()).find(secret), std::string::npos) << c.value << ": " << secret;
        }
    }
}
