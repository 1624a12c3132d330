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

const char* kIdentity =
    "<GetCallerIdentityResponse><GetCallerIdentityResult><Account>111122223333</Account>"
    "<Arn>arn:aws:iam::111122223333:user/alice</Arn><UserId>AIDA</UserId></GetCallerIdentityResult>"
    "</GetCallerIdentityResponse>";

const char* kRoleCredentials =
    "<AssumeRoleResponse><AssumeRoleResult><Credentials><AccessKeyId>ROLEKEY</AccessKeyId>"
    "<SecretAccessKey>ROLESECRET</SecretAccessKey><SessionToken>ROLETOKEN</SessionToken>"
    "<Expiration>2099-01-01T00:00:00Z</Expiration></Credentials></AssumeRoleResult></AssumeRoleResponse>";

// STS as the stand-ins play it: AssumeRole gives a role's keys, anything else the caller's identity.
StubResponse sts(const StubRequest& request) {
    StubResponse response;
    response.headers = {{"Content-Type", "text/xml"}};
    response.body = request.body.find("Action=AssumeRole") != std::string::npos ? kRoleCredentials : kIdentity;
    return response;
}

// The real transport, no waits between retries, the process environment.
ProfileClientSettings realNetwork() {
    ProfileClientSettings settings;
    settings.retrySleep = [](std::chrono::milliseconds) {};
    return settings;
}

// The real transport, counting the requests given to it (as the client sends them, whether or not
// a server ever read one).
class CountingTransport : public HttpTransport {
public:
    HttpResponse send(const HttpRequest& request, const HttpOptions& options) override {
        ++sends_;
        return defaultHttpTransport()->send(request, options);
    }
    std::size_t sends() const { return sends_; }

private:
    std::atomic<std::size_t> sends_{0};
};

// A loopback port nothing listens on.
int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t length = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// What one GetCallerIdentity through the profile's client ends in: "" on success, else the error's text.
std::string callerIdentity(const std::string& profile) {
    try {
        AwsClient client(services::sts(), clientConfigForProfile(profile, "us-east-1", services::sts()));
        const XmlDocument answer = client.callQuery("GetCallerIdentity");
        EXPECT_EQ(answer.root().find("Account").text(), "111122223333");
        return {};
    } catch (const std::exception& e) {
        return e.what();
    }
}

}  // namespace

// ---- the CA bundle

TEST(CaBundleTest, TheEnvironmentsOrTheProfilesBundleIsTheTrustStore) {
    TempHome home;
    ScopedEnvironment env;
    const auto counting = std::make_shared<CountingTransport>();
    ProfileClientSettings settings = realNetwork();
    settings.transport = counting;
    ScopedProfileClientSettings network(settings);
    TlsStubServer server(sts, home.path() + "/corp-ca.pem");
    // Another private CA's bundle: a readable file that does not vouch for the stand-in.
    TlsStubServer other([](const StubRequest&) { return StubResponse::text(200, ""); }, home.path() + "/other-ca.pem");
    const std::string missing = home.path() + "/nowhere.pem";
    const std::string host = "127.0.0.1:" + std::to_string(server.port());

    const std::string empty = home.path() + "/empty.pem";
    pelko::test::writeFile(empty, "");
    const std::string notPem = home.path() + "/notes.txt";
    pelko::test::writeFile(notPem, "corporate proxy: see the wiki\n");

    struct Case {
        const char* name;
        std::optional<std::string> environment;  // AWS_CA_BUNDLE
        std::string profileLine;                 // ca_bundle line of the profile
        std::string expectedError;               // empty = the call succeeds
        std::size_t sends = 0;                   // a certificate failure is met once, not retried
    };
    const std::string untrusted = "STS GetCallerIdentity failed: a secure connection to " + host +
                                  " could not be made: its certificate could not be verified.";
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
        if (c.environment) env.set("AWS_CA_BUNDLE", *c.environment);
        else env.unset("AWS_CA_BUNDLE");
        home.writeAwsFile("config", "[profile corp]\nendpoint_url = " + server.baseUrl() + "\n" + c.profileLine);
        home.writeAwsFile("credentials", "[corp]\naws_access_key_id = AKID\naws_secret_access_key = SECRET\n");
        const std::size_t before = server.requestCount();
        const std::size_t sendsBefore = counting->sends();
        EXPECT_EQ(callerIdentity("corp"), c.expectedError) << c.name;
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

    auto call = std::async(std::launch::async, [] { return callerIdentity("corp"); });
    if (call.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        // Let the blocked reader go: a writer that opens and closes the FIFO ends its wait.
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
        ADD_FAILURE() << "the call waited for the FIFO";
    }
    EXPECT_EQ(call.get(), "The CA bundle " + fifo + " (AWS_CA_BUNDLE) is not a regular file.");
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
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[0].body.find("Action=AssumeRole"), std::string::npos);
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

    EXPECT_THROW(service.startDeviceAuthorization(configuration), AwsClientError) << "without a bundle";
    EXPECT_EQ(server.requestCount(), 0u);

    EXPECT_EQ(service.forProfile("corp")->startDeviceAuthorization(configuration).deviceCode, "stub-device-code");
    EXPECT_EQ(server.requestCount(), 2u) << "RegisterClient and StartDeviceAuthorization";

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
        if (throttle) {
            StubResponse throttled = StubResponse::text(
                400, "<ErrorResponse><Error><Type>Sender</Type><Code>Throttling</Code><Message>Rate exceeded</Message>"
                     "</Error></ErrorResponse>");
            throttled.headers = {{"Content-Type", "text/xml"}};
            return throttled;
        }
        return StubResponse::text(503, "");
    });

    struct Case {
        const char* name;
        std::map<std::string, std::string> environment;
        std::string profileLines;
        std::size_t expectedRequests;
        CallOptions options = {};
        bool throttled = false;
    };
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
        for (const char* name : {"AWS_RETRY_MODE", "AWS_MAX_ATTEMPTS"}) env.unset(name);
        for (const auto& [name, value] : c.environment) env.set(name, value);
        home.writeAwsFile("config", "[profile corp]\nendpoint_url = " + server.baseUrl() + "\n" + c.profileLines);
        home.writeAwsFile("credentials", "[corp]\naws_access_key_id = AKID\naws_secret_access_key = SECRET\n");
        throttle = c.throttled;
        server.clearRequests();
        AwsClient client(services::sts(), clientConfigForProfile("corp", "us-east-1", services::sts()));
        EXPECT_ANY_THROW(client.callQuery("GetCallerIdentity", {}, c.options)) << c.name;
        EXPECT_EQ(server.requestCount(), c.expectedRequests) << c.name;
    }
}

TEST(RetrySettingsTest, AnInvalidValueIsAnErrorNamingTheSetting) {
    TempHome home;
    ScopedEnvironment env;
    ScopedProfileClientSettings network(realNetwork());
    StubHttpServer server([](const StubRequest&) { return StubResponse::text(200, kIdentity); });
    struct Case {
        std::map<std::string, std::string> environment;
        std::string profileLines;
        std::string expected;
    };
    const std::string countRule =
        " is not valid: it counts every attempt, the first one included, and must be a whole number of 1 or more.";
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
    EXPECT_EQ(server.requestCount(), 0u);
}

// ---- proxies

TEST(ProxyFailureTest, AFailureThroughAProxyNamesTheProxyWithoutItsCredentials) {
    TempHome home;
    ScopedEnvironment env;
    ScopedProfileClientSettings network(realNetwork());
    for (const char* name : {"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY",
                             "no_proxy", "NO_PROXY", "AWS_CA_BUNDLE", "AWS_RETRY_MODE", "AWS_MAX_ATTEMPTS"})
        env.unset(name);
    std::atomic<int> proxyStatus{407};
    StubHttpServer proxy([&](const StubRequest&) {
        StubResponse refusal = StubResponse::text(proxyStatus, "no");
        if (proxyStatus == 407) refusal.headers.emplace_back("Proxy-Authenticate", "Basic realm=\"corp\"");
        return refusal;
    });
    const std::string proxyName = "http://127.0.0.1:" + std::to_string(proxy.port());
    const std::string refusedName = "http://127.0.0.1:" + std::to_string(closedPort());
    home.writeAwsFile("credentials", "[corp]\naws_access_key_id = AKID\naws_secret_access_key = SECRET\n");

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
        // libcurl cannot read such a setting (the password should be percent-encoded): the proxy is
        // not reached, and the failure names it without the credentials.
        {"a password holding # / ? as they are", "HTTPS_PROXY",
         "http://alice:s3#cr/et?x@" + proxyName.substr(7), "https://sts.corp.example", 0,
         "STS GetCallerIdentity failed: could not connect to sts.corp.example through the proxy " + proxyName + ".",
         "cr/et"},
    };
    for (const Case& c : cases) {
        env.set(c.variable, c.value);
        home.writeAwsFile("config", "[profile corp]\nendpoint_url = " + c.endpoint + "\n");
        proxyStatus = c.status;
        proxy.clearRequests();
        const std::string text = callerIdentity("corp");
        EXPECT_EQ(text, c.expected) << c.name;
        EXPECT_EQ(text.find(c.secret), std::string::npos) << c.name;
        EXPECT_EQ(text.find("alice"), std::string::npos) << c.name;
        if (c.status != 0) {
            const auto requests = proxy.requests();
            ASSERT_EQ(requests.size(), 1u) << c.name << ": the proxy's answer is told once, not retried";
            EXPECT_EQ(requests.front().method, c.endpoint.rfind("https", 0) == 0 ? "CONNECT" : "POST") << c.name;
        }
        env.unset(c.variable);
    }
}

TEST(ProxyFailureTest, AHostListedInNoProxyIsReachedDirectly) {
    TempHome home;
    ScopedEnvironment env;
    ScopedProfileClientSettings network(realNetwork());
    StubHttpServer server([](const StubRequest&) { return StubResponse::text(200, kIdentity); });
    const std::string refused = "http://127.0.0.1:" + std::to_string(closedPort());
    env.set("HTTP_PROXY", refused);
    env.set("http_proxy", refused);
    env.set("NO_PROXY", "example.com, 127.0.0.0/8");
    home.writeAwsFile("config", "[profile corp]\nendpoint_url = " + server.baseUrl() + "\n");
    home.writeAwsFile("credentials", "[corp]\naws_access_key_id = AKID\naws_secret_access_key = SECRET\n");
    EXPECT_EQ(callerIdentity("corp"), "");
    EXPECT_EQ(server.requestCount(), 1u);

    env.unset("NO_PROXY");
    EXPECT_EQ(callerIdentity("corp"),
              "STS GetCallerIdentity failed: could not connect to 127.0.0.1:" + std::to_string(server.port()) +
                  " through the proxy " + refused + ".");
}

TEST(ProxyFailureTest, TheProxyOfAUrl) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> environment;
        std::string url;
        std::optional<std::string> expected;  // display form; none = direct
    };
    const Case cases[] = {
        {"https takes https_proxy over HTTPS_PROXY", {{"https_proxy", "http://a:1"}, {"HTTPS_PROXY", "http://b:2"}},
         "https://sts.amazonaws.com/", "http://a:1"},
        {"https takes HTTPS_PROXY", {{"HTTPS_PROXY", "b:3128"}}, "https://sts.amazonaws.com/", "http://b:3128"},
        {"http does not take the https proxy", {{"HTTPS_PROXY", "http://b:2"}}, "http://localhost:4566/", std::nullopt},
        {"http takes HTTP_PROXY", {{"HTTP_PROXY", "http://c:8080"}}, "http://localhost:4566/", "http://c:8080"},
        {"all_proxy is the fallback", {{"ALL_PROXY", "socks5h://d:1080"}}, "https://x.amazonaws.com/", "socks5h://d:1080"},
        {"credentials and path are left out", {{"HTTPS_PROXY", "http://user:p%40ss@e:3128/path"}}, "https://x/", "http://e:3128"},
        {"a password holding # as it is", {{"HTTPS_PROXY", "http://bob:S3C#RET@e:3128"}}, "https://x/", "http://e:3128"},
        {"a password holding / as it is", {{"HTTPS_PROXY", "http://bob:S3/CRET@e:3128"}}, "https://x/", "http://e:3128"},
        {"a password holding ? as it is", {{"HTTPS_PROXY", "bob:S3?CRET@e:3128/"}}, "https://x/", "http://e:3128"},
        {"an @ in the path", {{"HTTPS_PROXY", "http://e:3128/p@th"}}, "https://x/", "http://e:3128"},
        {"credentials and an @ in the path", {{"HTTPS_PROXY", "http://bob:pw@e:3128/a@b:1"}}, "https://x/", "http://e:3128"},
        {"an @ in the query", {{"HTTPS_PROXY", "http://[::1]:3128?who=a@b"}}, "https://x/", "http://[::1]:3128"},
        {"an empty setting is none", {{"HTTPS_PROXY", ""}}, "https://x/", std::nullopt},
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
        const auto lookup = [&](const char* name) -> std::optional<std::string> {
            const auto it = c.environment.find(name);
            return it == c.environment.end() ? std::nullopt : std::optional(it->second);
        };
        const std::optional<ProxyChoice> choice = proxyForUrl(c.url, lookup);
        EXPECT_EQ(choice ? std::optional(choice->display) : std::nullopt, c.expected) << c.name;
    }
}
