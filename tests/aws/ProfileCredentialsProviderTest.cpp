/*
 * Drives ProfileCredentialsProvider from shared files in a temporary home to the credentials it
 * returns or the text of its error. A fixture supplies a fake transport, a map in place of the
 * environment and a clock that the tests move by hand, so expiry needs no waiting and the requests
 * can be inspected. Results are cached for the whole process, which is why the fixture and the
 * table loops clear the cache before a fresh case. Later tests add an MFA prompt, with threads
 * that wait for it, and the role cache on disk under .aws/cli.
 */
#include "Pelko/aws/ProfileCredentialsProvider.h"

#include "Pelko/aws/AssumeRoleCache.h"
#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/CachedSSOToken.h"
#include "Pelko/aws/Notices.h"
#include "support/FakeTransport.h"
#include "support/ScopedEnvironment.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;
using pelko::aws::CachedSSOToken;
using pelko::aws::AwsClientError;
using pelko::aws::AwsCredentials;
using pelko::aws::HttpResponse;
using pelko::aws::ProfileCredentialsOptions;
using pelko::aws::ProfileCredentialsProvider;
using pelko::aws::TimePoint;
using pelko::aws::UnattendedCredentials;
using pelko::test::FakeTransport;
using pelko::test::RecordedRequest;
using pelko::test::TempHome;

namespace {

// The start of the tests' clock. Some scripts and answers below spell dates out in full, such as
// 2030-01-01T01:00:00Z for one hour later, so moving this value means changing those texts too.
const TimePoint kNow = std::chrono::sys_days{std::chrono::year{2030} / 1 / 1};  // 2030-01-01T00:00:00Z

// The element names come from the action, so "AssumeRole" gives AssumeRoleResponse and
// AssumeRoleResult. The secret and the token are made from the key id, "secret-ROLEKEY" and
// "token-ROLEKEY" for ROLEKEY, so a check can tell which answer a value came from. Nothing is
// escaped for XML, so the arguments must hold no markup characters.
std::string stsAnswer(const std::string& action, const std::string& keyId, TimePoint expiration) {
    return "<" + action + "Response xmlns=\"https://sts.amazonaws.com/doc/2011-06-15/\"><" + action +
           "Result><Credentials><AccessKeyId>" + keyId + "</AccessKeyId><SecretAccessKey>secret-" + keyId +
           "</SecretAccessKey><SessionToken>token-" + keyId + "</SessionToken><Expiration>" +
           pelko::aws::formatRfc3339(expiration) + "</Expiration></Credentials></" + action +
           "Result><ResponseMetadata><RequestId>req-1</RequestId></ResponseMetadata></" + action + "Response>";
}

// The portal's answer gives the expiration as a number of milliseconds since the epoch, not as a
// date: one hour after kNow is 1893459600000.
std::string ssoAnswer(const std::string& keyId, TimePoint expiration) {
    long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(expiration.time_since_epoch()).count();
    return R"({"roleCredentials":{"accessKeyId":")" + keyId + R"(","secretAccessKey":"secret-)" + keyId +
           R"(","sessionToken":"token-)" + keyId + R"(","expiration":)" + std::to_string(ms) + "}}";
}

// The code and the message are the parts that the tests look for again in the provider's error
// text. They go in without XML escaping.
std::string stsError(const std::string& code, const std::string& message) {
    return "<ErrorResponse xmlns=\"https://sts.amazonaws.com/doc/2011-06-15/\"><Error><Type>Sender</Type><Code>" + code +
           "</Code><Message>" + message + "</Message></Error><RequestId>req-2</RequestId></ErrorResponse>";
}

// Takes what follows the last slash: "arn:aws:iam::1:role/r1" gives "r1". Without a slash, rfind
// gives npos, adding 1 wraps to 0 and the whole text is returned, so an empty text gives an empty
// name and does not throw.
std::string roleNameOf(const std::string& arn) { return arn.substr(arn.rfind('/') + 1); }

// The access key id a request was signed with; empty when it is unsigned.
std::string signingKeyOf(const RecordedRequest& r) {
    std::string auth = r.header("Authorization");
    auto start = auth.find("Credential=");
    if (start == std::string::npos) return {};
    // 11 is the length of "Credential=". The key id ends at the first slash of the scope that
    // follows it, so "Credential=BASEKEY/2030..." gives BASEKEY.
    start += 11;
    return auth.substr(start, auth.find('/', start) - start);
}

// The mask 07777 also keeps the set-user-ID, set-group-ID and sticky bits, so a comparison with
// 0600 fails when one of those is set as well.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// Holds the inputs that options() wires into a provider. The environment and the clock are read
// through this object at the time of the call, so a test may change env and now between calls. The
// home folder and processTimeout are copied, so a new timeout has to be set before options() runs.
// The test framework makes a new fixture object for each test, so the members start fresh, while
// the provider's cache is static and has to be cleared.
class ProfileCredentialsTest : public ::testing::Test {
protected:
    void SetUp() override { ProfileCredentialsProvider::clearCache(); }
    // Cleared afterwards too, so that credentials for names like "p" or "deploy" do not reach
    // tests outside this fixture in the same process.
    void TearDown() override { ProfileCredentialsProvider::clearCache(); }

    ProfileCredentialsOptions options() {
        ProfileCredentialsOptions o;
        o.transport = transport;
        o.env = [this](const std::string& key) -> std::optional<std::string> {
            auto it = env.find(key);
            if (it == env.end()) return std::nullopt;
            return it->second;
        };
        // Tests with threads call this from several at once, which is why now is atomic.
        o.clock = [this] { return now.load(); };
        // Retries go ahead at once instead of waiting out their delay.
        o.retrySleep = [](std::chrono::milliseconds) {};
        o.homeDir = home.path();
        o.processTimeout = processTimeout;
        return o;
    }

    // Builds a new provider for each call, so whatever a second call reuses comes from a cache
    // outside the provider object.
    AwsCredentials resolve(const std::string& profile) { return ProfileCredentialsProvider(profile, options()).credentials(); }

    // The text of the credentials error the profile gives; fails the test when there is none.
    std::string errorOf(const std::string& profile) {
        // Only AwsClientError is caught, so an exception of another type leaves this method and
        // fails the test by itself. When no error comes, the failure is recorded and an empty text
        // is returned, which lets the caller go on to its own checks.
        try {
            AwsCredentials c = resolve(profile);
            ADD_FAILURE() << "expected a credentials error for profile '" << profile << "', got key " << c.accessKeyId;
        } catch (const AwsClientError& e) {
            EXPECT_EQ(e.kind(), AwsClientError::Kind::credentials) << e.what();
            return e.what();
        }
        return {};
    }

    // Writes both files each time. With the second argument left out the credentials file becomes
    // empty, so keys from an earlier table row cannot leak into the next.
    void files(const std::string& config, const std::string& credentials = {}) {
        home.writeAwsFile("config", config);
        home.writeAwsFile("credentials", credentials);
    }

    // Answers STS and the IAM Identity Center portal: AssumeRole gives "AK-ROLE-<role name>",
    // AssumeRoleWithWebIdentity "AK-WEB-<role name>", GetRoleCredentials "AK-SSO"; all valid for an hour.
    void answerEverything() {
        // The clock is read when a request arrives, so credentials fetched after a test has moved
        // now expire an hour after the moved time. The role name inside the key id lets a chain of
        // roles be followed from one signature to the next. A request that nobody planned for gets
        // a 404 naming its method and URL, so that a failing test can show it.
        transport->setHandler([this](const RecordedRequest& r) {
            const std::string action = r.form("Action");
            if (action == "AssumeRole") {
                return HttpResponse{200, {}, stsAnswer(action, "AK-ROLE-" + roleNameOf(r.form("RoleArn")), now.load() + 1h)};
            }
            if (action == "AssumeRoleWithWebIdentity") {
                return HttpResponse{200, {}, stsAnswer(action, "AK-WEB-" + roleNameOf(r.form("RoleArn")), now.load() + 1h)};
            }
            if (r.path() == "/federation/credentials") return HttpResponse{200, {}, ssoAnswer("AK-SSO", now.load() + 1h)};
            return HttpResponse{404, {}, "unexpected request " + r.method + " " + r.url};
        });
    }

    // Needs the first line and the execute bit because the provider starts the path as a program.
    // Writing a name again replaces the earlier script, which the table of failures relies on.
    std::string writeScript(const std::string& name, const std::string& body) {
        std::filesystem::create_directories(home.path() + "/bin");
        std::string path = home.path() + "/bin/" + name;
        pelko::test::writeFile(path, "#!/bin/sh\n" + body);
        ::chmod(path.c_str(), 0755);
        return path;
    }

    // Puts a sign-in on disk as if the user had completed one. The key picks the cache file: the
    // session name for an sso-session, the start URL for the legacy form. Without withRefresh the
    // client registration and the refresh token are left out, so that an expired token cannot be
    // renewed. The registration ends 24h * 60 after kNow, which is 60 days.
    void signIn(const std::string& key, TimePoint expiresAt, bool withRefresh = true) {
        CachedSSOToken t;
        t.accessToken = "cached-access-token";
        t.expiresAt = expiresAt;
        if (withRefresh) {
            t.clientId = "client-id";
            t.clientSecret = "client-secret-value";
            t.refreshToken = "refresh-token-value";
            t.registrationExpiresAt = kNow + 24h * 60;
        }
        t.region = "eu-central-1";
        t.startUrl = "https://corp.awsapps.com/start";
        pelko::aws::writeCachedSSOToken(t, key, home.path());
    }

    TempHome home;
    std::shared_ptr<FakeTransport> transport = std::make_shared<FakeTransport>();
    std::map<std::string, std::string> env;
    std::atomic<TimePoint> now{kNow};
    // Ample for the small scripts here; the test of a program that hangs sets a short limit of its
    // own.
    std::chrono::milliseconds processTimeout{10'000};
};

// Holds both ways of setting up SSO. The profile sso points at a shared sso-session section, while
// legacy carries its start URL and region itself. The profile's own region differs from
// sso_region, so a mix-up of the two shows in the host that is called.
const char* kSsoConfig =
    "[profile sso]\n"
    "sso_session = corp\n"
    "sso_account_id = 111122223333\n"
    "sso_role_name = ReadOnly\n"
    "region = eu-west-1\n"
    "[profile legacy]\n"
    "sso_start_url = https://legacy.awsapps.com/start\n"
    "sso_region = eu-central-1\n"
    "sso_account_id = 444455556666\n"
    "sso_role_name = Admin\n"
    "[sso-session corp]\n"
    "sso_start_url = https://corp.awsapps.com/start\n"
    "sso_region = eu-central-1\n";

// ---- names

TEST_F(ProfileCredentialsTest, EmptyAndUnknownProfileNamesAreErrors) {
    // The default profile has a complete key pair, so a fallback to it would return credentials
    // where an error is expected.
    files("[default]\n", "[default]\naws_access_key_id = DEFAULTKEY\naws_secret_access_key = s\n");
    std::string empty = errorOf("");
    EXPECT_NE(empty.find("profile"), std::string::npos) << empty;
    EXPECT_EQ(empty.find("DEFAULTKEY"), std::string::npos) << "an empty name never falls back to the default profile";

    EXPECT_EQ(errorOf("ghost"), "The profile 'ghost' does not exist in ~/.aws/config or ~/.aws/credentials.");
    EXPECT_EQ(transport->requestCount(), 0u);
}

// ---- static keys

TEST_F(ProfileCredentialsTest, StaticKeysFromEitherFile) {
    // The config file heads its section "[profile cfg]" while the credentials file uses the bare
    // name, and the profiles are found under both spellings.
    files("[profile cfg]\naws_access_key_id = CFGKEY\naws_secret_access_key = cfgsecret\n",
          "[plain]\naws_access_key_id = AKID\naws_secret_access_key = SECRET\n"
          "[session]\naws_access_key_id = AKID2\naws_secret_access_key = SECRET2\naws_session_token = TOKEN2\n"
          "[both]\naws_access_key_id = AKID3\naws_secret_access_key = S3\naws_session_token = NEW\naws_security_token = OLD\n");
    AwsCredentials plain = resolve("plain");
    EXPECT_EQ(plain.accessKeyId, "AKID");
    EXPECT_EQ(plain.secretAccessKey, "SECRET");
    EXPECT_EQ(plain.sessionToken, "");
    // Keys written in a file carry no end, so the optional stays empty.
    EXPECT_FALSE(plain.expiration);
    EXPECT_EQ(resolve("session").sessionToken, "TOKEN2");
    EXPECT_EQ(resolve("both").sessionToken, "OLD") << "aws_security_token is read first, as the CLI does";
    EXPECT_EQ(resolve("cfg").accessKeyId, "CFGKEY");
    EXPECT_EQ(transport->requestCount(), 0u);
}

TEST_F(ProfileCredentialsTest, AnAccessKeyWithoutSecretIsAnError) {
    // Half a key pair ends in an error that names the missing setting, and the profile is not
    // treated as one that simply has no credentials.
    files("", "[half]\naws_access_key_id = AKID\n");
    std::string text = errorOf("half");
    EXPECT_NE(text.find("aws_secret_access_key"), std::string::npos) << text;
}

// ---- precedence

TEST_F(ProfileCredentialsTest, PrecedenceWithinAProfile) {
    // The token file, the script, the SSO sign-in and the answers are all made to work before the
    // table runs. The key that comes back therefore shows which source was preferred, not which
    // one happened to succeed.
    const std::string tokenFile = home.path() + "/web-token";
    pelko::test::writeFile(tokenFile, "web-identity-jwt");
    const std::string process = writeScript("proc.sh", R"(echo '{"Version": 1, "AccessKeyId": "AK-PROC", "SecretAccessKey": "s"}')");
    signIn("corp", kNow + 8h);
    answerEverything();

    struct Case {
        const char* name;
        std::string config;
        std::string credentials;
        std::string expectedKey;
    };
    const std::string base = "[profile base]\naws_access_key_id = BASEKEY\naws_secret_access_key = b\n";
    const std::string sso = "sso_session = corp\nsso_account_id = 1\nsso_role_name = R\n";
    const std::string ssoSession = "[sso-session corp]\nsso_start_url = https://corp.awsapps.com/start\nsso_region = eu-central-1\n";
    // Taken together, the rows put web identity ahead of source_profile, and both ahead of static
    // keys. SSO comes ahead of static keys and of credential_process. The process stands between
    // the keys of the two files: it gives way to keys in the credentials file, so that row expects
    // STATIC, but wins over keys in the config file, so the last row expects AK-PROC.
    const Case cases[] = {
        {"role before static keys", base + "[profile p]\nrole_arn = arn:aws:iam::1:role/r\nsource_profile = base\n",
         "[p]\naws_access_key_id = STATIC\naws_secret_access_key = s\n", "AK-ROLE-r"},
        {"web identity before static keys", "[profile p]\nrole_arn = arn:aws:iam::1:role/w\nweb_identity_token_file = " + tokenFile + "\n",
         "[p]\naws_access_key_id = STATIC\naws_secret_access_key = s\n", "AK-WEB-w"},
        {"web identity before source_profile", base + "[profile p]\nrole_arn = arn:aws:iam::1:role/w\nsource_profile = base\nweb_identity_token_file = " + tokenFile + "\n",
         "", "AK-WEB-w"},
        {"sso before static keys", ssoSession + "[profile p]\n" + sso, "[p]\naws_access_key_id = STATIC\naws_secret_access_key = s\n", "AK-SSO"},
        {"sso before credential_process", ssoSession + "[profile p]\n" + sso + "credential_process = " + process + "\n", "", "AK-SSO"},
        {"credentials-file keys before credential_process", "[profile p]\ncredential_process = " + process + "\n",
         "[p]\naws_access_key_id = STATIC\naws_secret_access_key = s\n", "STATIC"},
        {"credential_process before config-file keys",
         "[profile p]\ncredential_process = " + process + "\naws_access_key_id = STATIC\naws_secret_access_key = s\n", "", "AK-PROC"},
    };
    for (const auto& c : cases) {
        // The rows all use the profile name p, so a result kept from the row before could be
        // returned for this one.
        ProfileCredentialsProvider::clearCache();
        files(c.config, c.credentials);
        // An exception is turned into a failure of its row, so the remaining rows still run.
        try {
            EXPECT_EQ(resolve("p").accessKeyId, c.expectedKey) << c.name;
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.name << ": expected key " << c.expectedKey << ", got error: " << e.what();
        }
    }
}

// ---- assume role

TEST_F(ProfileCredentialsTest, AssumeRoleSendsTheProfileSettingsSignedWithTheSourceKeys) {
    files("[profile deploy]\n"
          "role_arn = arn:aws:iam::123456789012:role/Deploy\n"
          "source_profile = base\n"
          "role_session_name = my-session\n"
          "external_id = ext-1\n"
          "duration_seconds = 1800\n",
          "[base]\naws_access_key_id = BASEKEY\naws_secret_access_key = BASESECRET\naws_session_token = BASETOKEN\n");
    // The answer lasts 30 minutes, matching the duration_seconds of 1800 in the profile. The
    // provider has to report the end given in the answer, which is checked below.
    transport->respond(200, stsAnswer("AssumeRole", "ROLEKEY", kNow + 30min));

    AwsCredentials c = resolve("deploy");
    EXPECT_EQ(c.accessKeyId, "ROLEKEY");
    EXPECT_EQ(c.secretAccessKey, "secret-ROLEKEY");
    EXPECT_EQ(c.sessionToken, "token-ROLEKEY");
    ASSERT_TRUE(c.expiration);
    EXPECT_EQ(*c.expiration, kNow + 30min);

    ASSERT_EQ(transport->requestCount(), 1u);
    RecordedRequest r = transport->lastRequest();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.form("Action"), "AssumeRole");
    EXPECT_EQ(r.form("Version"), "2011-06-15");
    EXPECT_EQ(r.form("RoleArn"), "arn:aws:iam::123456789012:role/Deploy");
    EXPECT_EQ(r.form("RoleSessionName"), "my-session");
    EXPECT_EQ(r.form("ExternalId"), "ext-1");
    EXPECT_EQ(r.form("DurationSeconds"), "1800");
    // The profile names no mfa_serial, so the field must be missing altogether and not sent empty.
    EXPECT_FALSE(r.formParam("SerialNumber"));
    EXPECT_EQ(signingKeyOf(r), "BASEKEY");
    // Neither the profile nor the options name a region, and the scope of the signature then says
    // us-east-1. The next test sets a region in the options and finds it here instead.
    EXPECT_NE(r.header("Authorization").find("/us-east-1/sts/aws4_request"), std::string::npos) << r.header("Authorization");
    // The source's session token has to travel with its keys, as STS refuses temporary keys that
    // come without it.
    EXPECT_EQ(r.header("X-Amz-Security-Token"), "BASETOKEN");
    EXPECT_NE(r.host().find("sts"), std::string::npos) << r.url;
}

TEST_F(ProfileCredentialsTest, AssumeRoleDefaultsAndRegion) {
    files("[profile deploy]\nrole_arn = arn:aws:iam::1:role/D\nsource_profile = base\nduration_seconds = soon\n",
          "[base]\naws_access_key_id = BASEKEY\naws_secret_access_key = BASESECRET\n");
    transport->respond(200, stsAnswer("AssumeRole", "ROLEKEY", kNow + 1h));
    ProfileCredentialsOptions o = options();
    o.region = "eu-west-1";
    ProfileCredentialsProvider("deploy", o).credentials();

    RecordedRequest r = transport->lastRequest();
    const auto epoch = std::chrono::duration_cast<std::chrono::seconds>(kNow.time_since_epoch()).count();
    // With no role_session_name the name is made from the injected clock in whole seconds, here
    // "pelko-1893456000". A system clock in its place would make this check fail.
    EXPECT_EQ(r.form("RoleSessionName"), "pelko-" + std::to_string(epoch));
    EXPECT_FALSE(r.formParam("ExternalId"));
    EXPECT_FALSE(r.formParam("DurationSeconds")) << "a duration that is not a number is left out";
    EXPECT_NE(r.header("Authorization").find("/eu-west-1/sts/aws4_request"), std::string::npos) << r.header("Authorization");
    // These source keys have no session token, so the header must be absent and not empty.
    EXPECT_FALSE(r.hasHeader("X-Amz-Security-Token"));
}

TEST_F(ProfileCredentialsTest, StsCallsFollowTheProfileEndpointSettings) {
    files("[profile deploy]\nrole_arn = arn:aws:iam::1:role/D\nsource_profile = base\nendpoint_url = http://127.0.0.1:4566\n"
          "[profile other]\nrole_arn = arn:aws:iam::1:role/D\nsource_profile = base\n",
          "[base]\naws_access_key_id = BASEKEY\naws_secret_access_key = BASESECRET\n");
    answerEverything();
    resolve("deploy");
    EXPECT_EQ(transport->lastRequest().url.rfind("http://127.0.0.1:4566/", 0), 0u) << transport->lastRequest().url;

    // Profile other has no endpoint of its own, so the variable for STS decides. The cache is not
    // cleared before this call: the role is the same as for deploy, but the profile is another one
    // and still sends its own request.
    env["AWS_ENDPOINT_URL_STS"] = "http://127.0.0.1:5000";
    resolve("other");
    EXPECT_EQ(transport->lastRequest().url.rfind("http://127.0.0.1:5000/", 0), 0u) << transport->lastRequest().url;
}

TEST_F(ProfileCredentialsTest, SourceProfileChains) {
    answerEverything();
    struct Case {
        const char* name;
        std::string config;
        std::string credentials;
        // In call order, so the innermost role comes first. A pair with an empty role stands for
        // the call to the SSO portal, which assumes no role and is not signed.
        std::vector<std::pair<std::string, std::string>> calls;  // (role assumed, key it was signed with)
        std::string expectedKey;
    };
    // In the first row top needs mid, which needs base: r2 is assumed with BASEKEY and yields
    // AK-ROLE-r2, and that key signs the call for r1. In the second row mid has static keys, so
    // its own role_arn is passed over and a single call is enough. The third row ends at the
    // profile it began with, which works only because that profile holds keys.
    const Case cases[] = {
        {"two roles deep",
         "[profile top]\nrole_arn = arn:aws:iam::1:role/r1\nsource_profile = mid\n"
         "[profile mid]\nrole_arn = arn:aws:iam::1:role/r2\nsource_profile = base\n",
         "[base]\naws_access_key_id = BASEKEY\naws_secret_access_key = b\n",
         {{"r2", "BASEKEY"}, {"r1", "AK-ROLE-r2"}},
         "AK-ROLE-r1"},
        {"a source with static keys gives them even when it has role_arn",
         "[profile top]\nrole_arn = arn:aws:iam::1:role/r1\nsource_profile = mid\n"
         "[profile mid]\nrole_arn = arn:aws:iam::1:role/r2\nsource_profile = base\n",
         "[mid]\naws_access_key_id = MIDKEY\naws_secret_access_key = m\n[base]\naws_access_key_id = BASEKEY\naws_secret_access_key = b\n",
         {{"r1", "MIDKEY"}},
         "AK-ROLE-r1"},
        {"a profile may name itself for its own static keys",
         "[profile self]\nrole_arn = arn:aws:iam::1:role/r1\nsource_profile = self\n",
         "[self]\naws_access_key_id = SELFKEY\naws_secret_access_key = s\n",
         {{"r1", "SELFKEY"}},
         "AK-ROLE-r1"},
        {"an IAM Identity Center source",
         std::string("[profile top]\nrole_arn = arn:aws:iam::1:role/r1\nsource_profile = sso\n") + kSsoConfig,
         "",
         {{"", ""}, {"r1", "AK-SSO"}},
         "AK-ROLE-r1"},
    };
    // The last row takes its source keys from SSO, so a valid token has to be in the cache folder.
    // Eight hours left is enough for no refresh call to appear among the requests counted.
    signIn("corp", kNow + 8h);
    for (const auto& c : cases) {
        ProfileCredentialsProvider::clearCache();
        // The counts below are per row, so the requests of the row before are dropped.
        transport->clearRequests();
        files(c.config, c.credentials);
        // The row whose config opens with "[profile self]" asks for that profile; the others ask
        // for top.
        const std::string top = c.config.find("[profile self]") == 0 ? "self" : "top";
        try {
            EXPECT_EQ(resolve(top).accessKeyId, c.expectedKey) << c.name;
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.name << ": " << e.what();
            continue;
        }
        auto requests = transport->requests();
        ASSERT_EQ(requests.size(), c.calls.size()) << c.name;
        for (size_t i = 0; i < requests.size(); ++i) {
            if (c.calls[i].first.empty()) {
                EXPECT_EQ(requests[i].path(), "/federation/credentials") << c.name;
                continue;
            }
            EXPECT_EQ(roleNameOf(requests[i].form("RoleArn")), c.calls[i].first) << c.name << " call " << i;
            EXPECT_EQ(signingKeyOf(requests[i]), c.calls[i].second) << c.name << " call " << i;
        }
    }
}

TEST_F(ProfileCredentialsTest, CredentialSourceEnvironment) {
    files("[profile ci]\nrole_arn = arn:aws:iam::1:role/ci\ncredential_source = Environment\n");
    answerEverything();
    // At this point env is empty, so the source has no keys to give and the error names the
    // variable that is needed.
    EXPECT_NE(errorOf("ci").find("AWS_ACCESS_KEY_ID"), std::string::npos);

    env = {{"AWS_ACCESS_KEY_ID", "ENVKEY"}, {"AWS_SECRET_ACCESS_KEY", "ENVSECRET"}, {"AWS_SESSION_TOKEN", "ENVTOKEN"}};
    // Resolved without clearing the cache in between, so the failure just before must not have
    // been kept as the profile's result.
    EXPECT_EQ(resolve("ci").accessKeyId, "AK-ROLE-ci");
    RecordedRequest r = transport->lastRequest();
    EXPECT_EQ(signingKeyOf(r), "ENVKEY");
    EXPECT_EQ(r.header("X-Amz-Security-Token"), "ENVTOKEN");
}

TEST_F(ProfileCredentialsTest, ConfigurationErrors) {
    const std::string base = "[profile base]\naws_access_key_id = B\naws_secret_access_key = b\n";
    struct Case {
        const char* profile;
        std::string config;
        // A part is enough for most rows; some give the whole sentence where its wording counts.
        std::string expected;  // a part of the error text
    };
    // A cycle is reported as the path from the requested profile to the first name met again. In
    // the third row a leads to b, b to c and c back to b, so the text reads 'a' -> 'b' -> 'c' ->
    // 'b' although a is not in the loop itself. A profile that names itself is a cycle here
    // because it has no static keys; with keys the same setting is accepted, as
    // SourceProfileChains shows.
    const Case cases[] = {
        {"a", "[profile a]\nrole_arn = arn:aws:iam::1:role/r\nsource_profile = b\n[profile b]\nrole_arn = arn:aws:iam::1:role/r\nsource_profile = a\n",
         "cycle: 'a' -> 'b' -> 'a'"},
        {"a", "[profile a]\nrole_arn = arn:aws:iam::1:role/r\nsource_profile = a\n", "cycle: 'a' -> 'a'"},
        {"a", "[profile a]\nrole_arn = arn:aws:iam::1:role/r\nsource_profile = b\n[profile b]\nrole_arn = arn:aws:iam::1:role/r\nsource_profile = c\n"
              "[profile c]\nrole_arn = arn:aws:iam::1:role/r\nsource_profile = b\n",
         "cycle: 'a' -> 'b' -> 'c' -> 'b'"},
        {"a", "[profile a]\nrole_arn = arn:aws:iam::1:role/r\nsource_profile = nope\n", "The source_profile 'nope' of profile 'a' does not exist."},
        {"a", base + "[profile a]\nrole_arn = arn:aws:iam::1:role/r\nsource_profile = base\ncredential_source = Environment\n",
         "both source_profile and credential_source"},
        {"a", "[profile a]\nrole_arn = arn:aws:iam::1:role/r\n", "neither source_profile nor credential_source"},
        {"a", "[profile a]\nrole_arn = arn:aws:iam::1:role/r\ncredential_source = Ec2InstanceMetadata\n",
         "The credential_source 'Ec2InstanceMetadata' of profile 'a' is not supported"},
        {"a", "[profile a]\nrole_arn = arn:aws:iam::1:role/r\ncredential_source = Laptop\n", "is not valid"},
        {"a", "[profile a]\nrole_arn = arn:aws:iam::1:role/r\nsource_profile = empty\n[profile empty]\nregion = eu-west-1\n",
         "The source_profile 'empty' of profile 'a' has no credentials."},
        {"a", "[profile a]\nregion = eu-west-1\n", "The profile 'a' has no credentials"},
        {"a", "[profile a]\nweb_identity_token_file = /nonexistent/token\n", "no role_arn"},
        {"a", "[profile a]\nrole_arn = arn:aws:iam::1:role/r\nweb_identity_token_file = /nonexistent/token\n", "does not exist: /nonexistent/token"},
        {"a", "[profile a]\nsso_session = nope\nsso_account_id = 1\nsso_role_name = R\n", "names the sso-session 'nope', which does not exist"},
        {"a", "[profile a]\nsso_start_url = https://x/start\nsso_account_id = 1\nsso_role_name = R\n", "lacks sso_region"},
        {"a", "[profile a]\nsso_session = s\nsso_account_id = 1\nsso_role_name = R\nsso_region = us-east-1\n[sso-session s]\nsso_start_url = https://x\nsso_region = eu-west-1\n",
         "different values for sso_region"},
        {"a", "[profile a]\nsso_session = s\n[sso-session s]\nsso_start_url = https://x\nsso_region = eu-west-1\n",
         "no sso_account_id and sso_role_name"},
        {"a", "[profile a]\nsso_session = corp\nsso_account_id = 1\nsso_role_name = R\n[sso-session corp]\nsso_start_url = https://x\nsso_region = eu-west-1\n",
         "The profile 'a' is not signed in to IAM Identity Center. Sign in first."},
    };
    for (const auto& c : cases) {
        ProfileCredentialsProvider::clearCache();
        files(c.config);
        std::string text = errorOf(c.profile);
        EXPECT_NE(text.find(c.expected), std::string::npos) << "expected \"" << c.expected << "\" in: " << text;
    }
    // Every row fails on the files alone, before a request is sent. Nothing is queued on the
    // transport for them.
    EXPECT_EQ(transport->requestCount(), 0u);
}

TEST_F(ProfileCredentialsTest, StsRefusalBecomesACredentialsErrorWithoutSecrets) {
    files("[profile deploy]\nrole_arn = arn:aws:iam::1:role/D\nsource_profile = base\n",
          "[base]\naws_access_key_id = BASEKEY\naws_secret_access_key = BASESECRET\naws_session_token = BASETOKEN\n");
    // Code and message come from STS and must both reach the user, together with the name of the
    // profile that failed.
    transport->respond(403, stsError("AccessDenied", "User is not authorized to perform: sts:AssumeRole"));
    std::string text = errorOf("deploy");
    EXPECT_NE(text.find("'deploy'"), std::string::npos) << text;
    EXPECT_NE(text.find("AccessDenied"), std::string::npos) << text;
    EXPECT_NE(text.find("not authorized"), std::string::npos) << text;
    // The source's secret and session token took part in the refused request, so an error text
    // made from the request itself would show them.
    for (const char* secret : {"BASESECRET", "BASETOKEN"}) EXPECT_EQ(text.find(secret), std::string::npos) << text;
}

// ---- web identity

TEST_F(ProfileCredentialsTest, WebIdentityIsAnUnsignedAssumeRoleWithWebIdentity) {
    const std::string tokenFile = home.path() + "/token";
    // The text of the file is what has to arrive in the WebIdentityToken field below, unchanged.
    pelko::test::writeFile(tokenFile, "eyJhbGciOiJSUzI1NiJ9.payload.sig");
    files("[profile web]\nrole_arn = arn:aws:iam::1:role/web\nweb_identity_token_file = " + tokenFile +
          "\nrole_session_name = ci-run\n");
    transport->respond(200, stsAnswer("AssumeRoleWithWebIdentity", "WEBKEY", kNow + 1h));

    AwsCredentials c = resolve("web");
    EXPECT_EQ(c.accessKeyId, "WEBKEY");
    EXPECT_EQ(c.sessionToken, "token-WEBKEY");
    RecordedRequest r = transport->lastRequest();
    EXPECT_EQ(r.form("Action"), "AssumeRoleWithWebIdentity");
    EXPECT_EQ(r.form("RoleArn"), "arn:aws:iam::1:role/web");
    EXPECT_EQ(r.form("RoleSessionName"), "ci-run");
    EXPECT_EQ(r.form("WebIdentityToken"), "eyJhbGciOiJSUzI1NiJ9.payload.sig");
    // The token in the form is the proof of identity. The profile holds no keys to sign with, so
    // there must be no signature.
    EXPECT_FALSE(r.hasHeader("Authorization"));
}

// Both STS answers: credentials whose end cannot be read would be held as if they never expired
// and never renewed, so such an answer is an error of that answer.
TEST_F(ProfileCredentialsTest, StsAnswersWhoseExpirationCannotBeReadAreErrorsOfThatAnswer) {
    const std::string tokenFile = home.path() + "/token";
    pelko::test::writeFile(tokenFile, "eyJhbGciOiJSUzI1NiJ9.payload.sig");
    files("[profile deploy]\nrole_arn = arn:aws:iam::1:role/D\nsource_profile = base\n"
          "[profile web]\nrole_arn = arn:aws:iam::1:role/web\nweb_identity_token_file = " + tokenFile + "\n",
          "[base]\naws_access_key_id = BASEKEY\naws_secret_access_key = BASESECRET\n");
    // One row per STS call. The text in what is the start of the error, which tells the two calls
    // apart even when the reason after it is the same.
    struct Flow {
        const char* profile;
        const char* action;
        const char* what;
    };
    // Both calls run through the same table of answers below, so a rule kept for one and not for
    // the other shows up.
    const Flow flows[] = {
        {"deploy", "AssumeRole", "Could not assume the role of profile 'deploy': "},
        {"web", "AssumeRoleWithWebIdentity", "Could not assume the web identity role of profile 'web': "},
    };
    struct Case {
        const char* credentials;  // inside <Credentials>, beside the keys
        const char* reason;       // nullptr: the answer is used
    };
    // A missing element and an unreadable one have different texts, and an empty element counts as
    // unreadable. 2030-02-30 has the right form but names no real day, and the row of twenty nines
    // is more than a signed 64-bit integer holds. The last row is the counterpart: a good date,
    // one hour after kNow, which has to be accepted.
    const Case cases[] = {
        {"", "the answer holds no expiration."},
        {"<Expiration>tomorrow</Expiration>", "the answer holds an expiration that is not a date in range."},
        {"<Expiration></Expiration>", "the answer holds an expiration that is not a date in range."},
        {"<Expiration>2030-02-30T00:00:00Z</Expiration>", "the answer holds an expiration that is not a date in range."},
        {"<Expiration>99999-01-01T00:00:00Z</Expiration>", "the answer holds an expiration that is not a date in range."},
        {"<Expiration>99999999999999999999</Expiration>", "the answer holds an expiration that is not a date in range."},
        {"<Expiration>2030-01-01T01:00:00Z</Expiration>", nullptr},
    };
    for (const auto& flow : flows) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(flow.action) + " " + c.credentials);
            // The good last row leaves usable credentials behind, which would otherwise answer the
            // next call of that profile without reading the answer queued for it.
            ProfileCredentialsProvider::clearCache();
            const std::string answer = std::string("<") + flow.action + "Response><" + flow.action +
                                       "Result><Credentials><AccessKeyId>ROLEKEY</AccessKeyId><SecretAccessKey>ROLESECRET"
                                       "</SecretAccessKey><SessionToken>T</SessionToken>" + c.credentials +
                                       "</Credentials></" + flow.action + "Result></" + flow.action + "Response>";
            transport->respond(200, answer);
            if (c.reason) {
                EXPECT_EQ(errorOf(flow.profile), flow.what + std::string(c.reason));
            } else {
                EXPECT_EQ(resolve(flow.profile).expiration, kNow + 1h);
            }
        }
        SCOPED_TRACE(flow.action);
        ProfileCredentialsProvider::clearCache();
        // A well-formed answer whose result element is empty gets a reason of its own, as not even
        // the keys are there.
        transport->respond(200, std::string("<") + flow.action + "Response><" + flow.action + "Result/></" + flow.action +
                                    "Response>");
        EXPECT_EQ(errorOf(flow.profile), flow.what + std::string("the answer holds no credentials."));
    }
}

// ---- IAM Identity Center

TEST_F(ProfileCredentialsTest, SsoWithAValidCachedToken) {
    files(kSsoConfig);
    signIn("corp", kNow + 2h);
    // Stored under the start URL, because the legacy form has no session name. It lacks the
    // refresh fields, which does not matter while the token is valid for two hours.
    signIn("https://legacy.awsapps.com/start", kNow + 2h, false);
    transport->respond(200, ssoAnswer("SSOKEY", kNow + 1h));
    transport->respond(200, ssoAnswer("LEGACYKEY", kNow + 1h));

    AwsCredentials c = resolve("sso");
    EXPECT_EQ(c.accessKeyId, "SSOKEY");
    EXPECT_EQ(c.secretAccessKey, "secret-SSOKEY");
    EXPECT_EQ(c.sessionToken, "token-SSOKEY");
    ASSERT_TRUE(c.expiration);
    EXPECT_EQ(*c.expiration, kNow + 1h);
    RecordedRequest r = transport->requests().at(0);
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path(), "/federation/credentials");
    EXPECT_EQ(r.queryParam("role_name"), std::optional<std::string>("ReadOnly"));
    EXPECT_EQ(r.queryParam("account_id"), std::optional<std::string>("111122223333"));
    EXPECT_EQ(r.header("x-amz-sso_bearer_token"), "cached-access-token");
    // The host takes the region of the sso-session, eu-central-1, and not the profile's own
    // eu-west-1.
    EXPECT_EQ(r.host(), "portal.sso.eu-central-1.amazonaws.com");
    // The portal is called with the bearer token alone, so the request carries no signature.
    EXPECT_FALSE(r.hasHeader("Authorization"));

    EXPECT_EQ(resolve("legacy").accessKeyId, "LEGACYKEY") << "the legacy form finds its token under the start URL";
    EXPECT_EQ(transport->lastRequest().queryParam("role_name"), std::optional<std::string>("Admin"));
}

TEST_F(ProfileCredentialsTest, SsoRefreshesAnExpiredTokenAndRewritesTheCache) {
    files(kSsoConfig);
    signIn("corp", kNow - 1min);
    const std::string cacheFile = pelko::aws::ssoCacheFileURL("corp", home.path());
    // The first answer goes to the token refresh and the second to the portal. The token ended a
    // minute ago, so the refresh has to come before the portal is asked.
    transport->respond(200, R"({"accessToken":"new-access-token","tokenType":"Bearer","expiresIn":28800,"refreshToken":"new-refresh-token"})");
    transport->respond(200, ssoAnswer("SSOKEY", kNow + 1h));

    EXPECT_EQ(resolve("sso").accessKeyId, "SSOKEY");
    auto requests = transport->requests();
    ASSERT_EQ(requests.size(), 2u);
    const RecordedRequest& refresh = requests[0];
    EXPECT_EQ(refresh.method, "POST");
    EXPECT_EQ(refresh.host(), "oidc.eu-central-1.amazonaws.com");
    EXPECT_EQ(refresh.path(), "/token");
    EXPECT_FALSE(refresh.hasHeader("Authorization"));
    // Compared as parsed JSON, so the order of the members does not matter, but an extra or a
    // missing one fails.
    EXPECT_EQ(refresh.json(), nlohmann::json::parse(R"({"clientId":"client-id","clientSecret":"client-secret-value",
        "grantType":"refresh_token","refreshToken":"refresh-token-value"})"));
    // The portal has to be called with the token just received; the old one has already expired.
    EXPECT_EQ(requests[1].header("x-amz-sso_bearer_token"), "new-access-token");

    auto stored = pelko::aws::readCachedSSOToken("corp", home.path());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->accessToken, "new-access-token");
    // expiresIn is a number of seconds from now: 28800 are 8 hours, counted from the injected
    // clock.
    EXPECT_EQ(stored->expiresAt, kNow + 8h);
    EXPECT_EQ(stored->refreshToken, std::optional<std::string>("new-refresh-token"));
    // The answer holds none of the fields checked from here on. They have to be carried over from
    // the old entry, or the next refresh would have no client to name itself with.
    EXPECT_EQ(stored->clientId, std::optional<std::string>("client-id"));
    EXPECT_EQ(stored->clientSecret, std::optional<std::string>("client-secret-value"));
    EXPECT_EQ(stored->registrationExpiresAt, std::optional<TimePoint>(kNow + 24h * 60));
    EXPECT_EQ(stored->startUrl, std::optional<std::string>("https://corp.awsapps.com/start"));
    EXPECT_EQ(stored->region, std::optional<std::string>("eu-central-1"));
    EXPECT_EQ(modeOf(cacheFile), 0600u);
    size_t files = 0;
    // The rewritten entry has to be the only file in the folder. A temporary file left behind or
    // an entry under another name would be counted.
    for (const auto& e : std::filesystem::directory_iterator(home.awsDir() + "/sso/cache")) {
        ++files;
        EXPECT_EQ(e.path().string(), cacheFile);
    }
    EXPECT_EQ(files, 1u);
}

TEST_F(ProfileCredentialsTest, SsoRefreshWithoutNewRefreshTokenKeepsTheOldOne) {
    files(kSsoConfig);
    signIn("corp", kNow - 1min);
    // The answer carries no refreshToken. Storing it as it stands would lose the old one, and the
    // session could not be renewed a second time.
    transport->respond(200, R"({"accessToken":"new-access-token","expiresIn":3600})");
    transport->respond(200, ssoAnswer("SSOKEY", kNow + 1h));
    resolve("sso");
    auto stored = pelko::aws::readCachedSSOToken("corp", home.path());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->accessToken, "new-access-token");
    EXPECT_EQ(stored->refreshToken, std::optional<std::string>("refresh-token-value"));
}

TEST_F(ProfileCredentialsTest, SsoSessionThatCannotBeRenewed) {
    files(kSsoConfig);
    const std::string expired = "The SSO session for profile 'sso' has expired. Sign in again.";

    // Expired and without the fields for a refresh, so the error comes without a single request.
    signIn("corp", kNow - 1min, /*withRefresh=*/false);
    EXPECT_EQ(errorOf("sso"), expired);
    EXPECT_EQ(transport->requestCount(), 0u);

    // The registration of the client has run out: no refresh is tried.
    CachedSSOToken t = *pelko::aws::readCachedSSOToken("corp", home.path());
    // Starts from the expired token on disk and adds what a refresh needs, but with a registration
    // that ended an hour ago. The request count staying at 0 shows that the date was looked at
    // before a refresh was tried.
    t.clientId = "client-id";
    t.clientSecret = "client-secret-value";
    t.refreshToken = "refresh-token-value";
    t.registrationExpiresAt = kNow - 1h;
    pelko::aws::writeCachedSSOToken(t, "corp", home.path());
    EXPECT_EQ(errorOf("sso"), expired);
    EXPECT_EQ(transport->requestCount(), 0u);

    // The refresh token is refused.
    signIn("corp", kNow - 1min);
    // This time the entry is complete and the refresh is sent. A refusal of the refresh token ends
    // in the same text as no refresh at all, since the user has to sign in again either way.
    transport->respond(400, R"({"error":"invalid_grant","error_description":"Invalid refresh token provided"})");
    std::string text = errorOf("sso");
    EXPECT_EQ(text, expired);
    for (const char* secret : {"cached-access-token", "refresh-token-value", "client-secret-value"}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << text;
    }

    // The portal no longer accepts a token that looked valid.
    signIn("corp", kNow + 1h);
    // The token has an hour left, so no refresh comes first and this answer goes to the portal
    // call. A refusal there is also reported as an expired session, although the date on disk says
    // otherwise.
    transport->respond(401, R"({"message":"Session token not found or invalid"})", {{"x-amzn-ErrorType", "UnauthorizedException"}});
    EXPECT_EQ(errorOf("sso"), expired);
}

TEST_F(ProfileCredentialsTest, SsoTokenAboutToExpireIsUsedWhenItsRefreshFails) {
    files(kSsoConfig);
    // Three minutes left is close enough to the end for a refresh to be tried, but the token is
    // still good. The first answer refuses the refresh; the second is for the portal, which is
    // then called with the old token.
    signIn("corp", kNow + 3min);
    transport->respond(400, R"({"error":"invalid_grant","error_description":"refused"})");
    transport->respond(200, ssoAnswer("SSOKEY", kNow + 1h));
    EXPECT_EQ(resolve("sso").accessKeyId, "SSOKEY");
    EXPECT_EQ(transport->lastRequest().header("x-amz-sso_bearer_token"), "cached-access-token");
}

TEST_F(ProfileCredentialsTest, SsoAnswersOfTheWrongShapeAreCredentialsErrorsOfThatAnswer) {
    files(kSsoConfig);
    signIn("corp", kNow + 2h);
    const std::string expected = "Could not get the IAM Identity Center role credentials of profile 'sso': ";
    struct Case {
        const char* answer;
        const char* reason;
    };
    // Keys of the wrong type count as no credentials. A session token of the wrong type is only
    // dropped, and that row also shows that a missing expiration is accepted here, unlike in the
    // answers of STS. 1e19 milliseconds is more than a signed 64-bit integer holds, so it has to
    // be refused before it is converted. A number in quotes is a string and is not read as a
    // number.
    const Case cases[] = {
        {"[]", "the answer holds no credentials."},
        {"\"text\"", "the answer holds no credentials."},
        {R"({"roleCredentials":[1,2]})", "the answer holds no credentials."},
        {R"({"roleCredentials":"AKIA"})", "the answer holds no credentials."},
        {R"({"roleCredentials":{"accessKeyId":42,"secretAccessKey":"s"}})", "the answer holds no credentials."},
        {R"({"roleCredentials":{"accessKeyId":"A","secretAccessKey":{"x":1}}})", "the answer holds no credentials."},
        {R"({"roleCredentials":{"accessKeyId":"A","secretAccessKey":"S","sessionToken":7}})", nullptr},
        {R"({"roleCredentials":{"accessKeyId":"A","secretAccessKey":"S","expiration":1e19}})",
         "the answer holds an expiration out of range."},
        {R"({"roleCredentials":{"accessKeyId":"A","secretAccessKey":"S","expiration":-1e19}})",
         "the answer holds an expiration out of range."},
        {R"({"roleCredentials":{"accessKeyId":"A","secretAccessKey":"S","expiration":"1893456000000"}})",
         "the answer holds an expiration that is not a number."},
        {R"({"roleCredentials":{"accessKeyId":"A","secretAccessKey":"S","expiration":[1]}})",
         "the answer holds an expiration that is not a number."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // The row that is accepted leaves credentials in the cache, which would hide the answers
        // of the rows after it.
        ProfileCredentialsProvider::clearCache();
        transport->respond(200, c.answer);
        if (c.reason) {
            EXPECT_EQ(errorOf("sso"), expected + c.reason);
        } else {
            EXPECT_EQ(resolve("sso").sessionToken, "") << "a session token of the wrong type reads as none";
        }
    }
}

TEST_F(ProfileCredentialsTest, ARenewalAnsweredWithTheWrongShapeKeepsCredentialsThatStillWork) {
    files(kSsoConfig);
    signIn("corp", kNow + 2h);
    transport->respond(200, ssoAnswer("SSOKEY", kNow + 1h));
    EXPECT_EQ(resolve("sso").accessKeyId, "SSOKEY");

    now = kNow + 57min;  // due for renewal, 3 minutes left
    // The key id is an array, so this answer gives no credentials. An error is raised for it when
    // nothing else is at hand, but here the earlier ones still have three minutes.
    transport->respond(200, R"({"roleCredentials":{"accessKeyId":["A"],"secretAccessKey":"S"}})");
    EXPECT_EQ(resolve("sso").accessKeyId, "SSOKEY");
    // The second request shows that a renewal was tried; without it the key above would only prove
    // that nothing was renewed.
    EXPECT_EQ(transport->requestCount(), 2u);
}

TEST_F(ProfileCredentialsTest, SsoRefreshAnswersThatCannotBeUsedEndAnExpiredSession) {
    files(kSsoConfig);
    // None of these gives a usable token: lifetimes out of range, a lifetime in quotes, a token in
    // an array, and two answers that are not objects.
    for (const char* answer : {R"({"accessToken":"new","expiresIn":1e19})", R"({"accessToken":"new","expiresIn":-1e19})",
                               R"({"accessToken":"new","expiresIn":"3600"})", R"({"accessToken":["new"],"expiresIn":3600})",
                               "[1,2]", "\"token\""}) {
        SCOPED_TRACE(answer);
        ProfileCredentialsProvider::clearCache();
        // Signed in anew each round with an expired token, so a refresh is always needed and there
        // is no valid token to fall back on.
        signIn("corp", kNow - 1min);
        transport->respond(200, answer);
        // The text differs from that of a refused refresh: here the answer was unusable, so the
        // user is not told that the session has expired.
        EXPECT_EQ(errorOf("sso"), "Could not refresh the SSO session of profile 'sso': the answer holds no token.");
        // The entry on disk still holds the old token, so nothing of a bad answer may be written
        // before it has been read as a whole.
        EXPECT_EQ(pelko::aws::readCachedSSOToken("corp", home.path())->accessToken, "cached-access-token");
    }
}

// ---- credential_process

TEST_F(ProfileCredentialsTest, CredentialProcessCommandLinesAreSplitLikeAShell) {
    const std::string argsFile = home.path() + "/args";
    // The name of the script holds a space, so the path itself has to be quoted in the setting.
    // The script writes each argument followed by a NUL, the one byte an argument cannot contain,
    // so spaces and quotes inside an argument stay distinguishable from its end.
    const std::string script = writeScript("my tool.sh",
                                           "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + argsFile + "'\n"
                                           "echo '{\"Version\": 1, \"AccessKeyId\": \"AK-PROC\", \"SecretAccessKey\": \"s\"}'\n");
    struct Case {
        std::string arguments;  // after the quoted program path
        std::vector<std::string> expected;
    };
    // Quotes and backslashes group text, and pieces that touch are joined: 'it''s' becomes its.
    // The row with $HOME, '*', backquotes and the semicolon must arrive unexpanded, as no shell
    // runs the line. A pair of quotes with nothing inside is still an argument, an empty one.
    const Case cases[] = {
        {"", {}},
        {"--profile dev", {"--profile", "dev"}},
        {"'a b' c\\ d", {"a b", "c d"}},
        {R"("say \"hi\"" 'it''s')", {"say \"hi\"", "its"}},
        {"$HOME '*' `id` ;x", {"$HOME", "*", "`id`", ";x"}},
        {"--opt=1 ''", {"--opt=1", ""}},
    };
    for (const auto& c : cases) {
        ProfileCredentialsProvider::clearCache();
        files("[profile p]\ncredential_process = \"" + script + "\" " + c.arguments + "\n");
        try {
            EXPECT_EQ(resolve("p").accessKeyId, "AK-PROC") << c.arguments;
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.arguments << ": " << e.what();
            continue;
        }
        std::string raw = pelko::test::readFile(argsFile);
        std::vector<std::string> got;
        // Cuts the text at each NUL: "a b", NUL, "c d", NUL gives two entries. A lone NUL gives
        // one empty argument, and an empty file gives none, which keeps the first row apart from
        // the last.
        for (size_t start = 0, zero; (zero = raw.find('\0', start)) != std::string::npos; start = zero + 1) {
            got.push_back(raw.substr(start, zero - start));
        }
        EXPECT_EQ(got, c.expected) << "arguments: " << c.arguments;
    }
}

TEST_F(ProfileCredentialsTest, CredentialProcessFailuresNeverShowItsOutput) {
    struct Case {
        const char* name;
        std::string body;
        std::string expected;
    };
    // Puts a marker on both output streams. The loop adds another one as an argument, so a text
    // that quoted the output, the error stream or the command line would be caught.
    const std::string secretOut = "echo 'SUPERSECRET-OUT'; echo 'SUPERSECRET-ERR' >&2\n";
    // The program can fail by its exit status, by a signal or by what it prints, and each has a
    // text of its own. In the second row the shell kills itself, as $$ is its own process id. The
    // last date lies one hour before kNow, so expiry is judged by the injected clock.
    const Case cases[] = {
        {"nonzero exit", secretOut + "exit 3\n", "failed with exit status 3"},
        {"killed", secretOut + "kill -9 $$\n", "signal 9"},
        {"not JSON", secretOut, "did not print a JSON object"},
        {"Version 2", R"(echo '{"Version": 2, "AccessKeyId": "SUPERSECRET", "SecretAccessKey": "SUPERSECRET"}')", "Version 2"},
        {"no Version", R"(echo '{"AccessKeyId": "SUPERSECRET", "SecretAccessKey": "SUPERSECRET"}')", "no Version"},
        {"no secret key", R"(echo '{"Version": 1, "AccessKeyId": "SUPERSECRET"}')", "no SecretAccessKey"},
        {"bad expiration", R"(echo '{"Version": 1, "AccessKeyId": "A", "SecretAccessKey": "SUPERSECRET", "Expiration": "tomorrow"}')", "ISO 8601"},
        {"expired", R"(echo '{"Version": 1, "AccessKeyId": "A", "SecretAccessKey": "SUPERSECRET", "Expiration": "2029-12-31T23:00:00Z"}')",
         "already expired"},
    };
    for (const auto& c : cases) {
        ProfileCredentialsProvider::clearCache();
        const std::string script = writeScript("fail.sh", c.body + "\n");
        files("[profile p]\ncredential_process = " + script + " --token SUPERSECRET-ARG\n");
        std::string text = errorOf("p");
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.name << ": expected \"" << c.expected << "\" in: " << text;
        EXPECT_NE(text.find("'p'"), std::string::npos) << c.name << ": " << text;
        EXPECT_EQ(text.find("SUPERSECRET"), std::string::npos) << c.name << ": " << text;
    }

    ProfileCredentialsProvider::clearCache();
    // A program that cannot be started is told apart from one that ran and failed, and the text
    // carries the system's reason.
    files("[profile p]\ncredential_process = " + home.path() + "/bin/does-not-exist\n");
    EXPECT_NE(errorOf("p").find("could not be started: No such file or directory"), std::string::npos);

    ProfileCredentialsProvider::clearCache();
    // The double quote is never closed, so the line cannot be split into arguments. The error says
    // so without quoting the line, which holds a secret.
    files("[profile p]\ncredential_process = creds \"--secret=SUPERSECRET\n");
    std::string unbalanced = errorOf("p");
    EXPECT_NE(unbalanced.find("unterminated"), std::string::npos) << unbalanced;
    EXPECT_EQ(unbalanced.find("SUPERSECRET"), std::string::npos) << unbalanced;
}

TEST_F(ProfileCredentialsTest, CredentialProcessThatHangsIsStopped) {
    // The program starts a child that keeps the output open: the whole process group is ended.
    const std::string script = writeScript("hang.sh", "sleep 600\n");
    files("[profile p]\ncredential_process = " + script + "\n");
    // Set before errorOf, because the timeout is copied when the options are built.
    processTimeout = 300ms;
    auto started = std::chrono::steady_clock::now();
    std::string text = errorOf("p");
    auto took = std::chrono::steady_clock::now() - started;
    EXPECT_NE(text.find("did not finish within 300 milliseconds"), std::string::npos) << text;
    // The limit is loose enough for a slow machine but far below the 600 seconds of the sleep, so
    // passing means that the child was not waited for.
    EXPECT_LT(took, 60s) << "the child's 10 minutes were waited for";
}

TEST_F(ProfileCredentialsTest, CredentialProcessExpirationIsHonouredAndCached) {
    const std::string counter = home.path() + "/runs";
    // Each run appends one line to the file, so the number of lines is the number of times the
    // program was started. The printed expiration is kNow plus one hour.
    const std::string script = writeScript("count.sh",
                                           "echo run >> '" + counter + "'\n"
                                           "echo '{\"Version\": 1, \"AccessKeyId\": \"AK-PROC\", \"SecretAccessKey\": \"s\", "
                                           "\"SessionToken\": \"t\", \"Expiration\": \"2030-01-01T01:00:00Z\"}'\n");
    files("[profile p]\ncredential_process = " + script + "\n");
    auto runs = [&] {
        // Before the first run the file does not exist, which counts as no runs.
        std::string text = std::filesystem::exists(counter) ? pelko::test::readFile(counter) : "";
        return std::count(text.begin(), text.end(), '\n');
    };

    AwsCredentials c = resolve("p");
    EXPECT_EQ(c.sessionToken, "t");
    ASSERT_TRUE(c.expiration);
    EXPECT_EQ(*c.expiration, kNow + 1h);
    EXPECT_EQ(runs(), 1);
    now = kNow + 54min;  // 6 minutes left: still cached
    resolve("p");
    EXPECT_EQ(runs(), 1);
    now = kNow + 56min;  // 4 minutes left: run again
    resolve("p");
    EXPECT_EQ(runs(), 2);
}

// ---- caching

TEST_F(ProfileCredentialsTest, TemporaryCredentialsAreCachedUntilFiveMinutesBeforeExpiry) {
    files("[profile deploy]\nrole_arn = arn:aws:iam::1:role/D\nsource_profile = base\n",
          "[base]\naws_access_key_id = BASEKEY\naws_secret_access_key = BASESECRET\n");
    answerEverything();

    resolve("deploy");
    ASSERT_EQ(transport->requestCount(), 1u);
    resolve("deploy");
    // A provider built separately, after two calls through resolve, so what is shared has to live
    // outside the provider.
    ProfileCredentialsProvider("deploy", options()).credentials();
    EXPECT_EQ(transport->requestCount(), 1u) << "a second call, and a second provider of the profile, reuse the result";

    now = kNow + 54min;
    resolve("deploy");
    EXPECT_EQ(transport->requestCount(), 1u) << "6 minutes before expiry the credentials still serve";
    now = kNow + 56min;
    AwsCredentials renewed = resolve("deploy");
    EXPECT_EQ(transport->requestCount(), 2u) << "4 minutes before expiry they are renewed";
    // Counted from the moved clock, so this is the end of the new credentials and not the old one
    // carried along.
    EXPECT_EQ(*renewed.expiration, kNow + 56min + 1h);
}

TEST_F(ProfileCredentialsTest, AChangedFileIsReadAgain) {
    files("", "[p]\naws_access_key_id = FIRST\naws_secret_access_key = s\n");
    EXPECT_EQ(resolve("p").accessKeyId, "FIRST");
    // Static keys have no end at which they would be renewed, so only the change of the file can
    // bring the new key. The new key is longer, so the size of the file changes as well as its
    // time, even when both writes fall into one tick of the file clock.
    files("", "[p]\naws_access_key_id = SECOND-KEY\naws_secret_access_key = s\n");
    EXPECT_EQ(resolve("p").accessKeyId, "SECOND-KEY");
}

TEST_F(ProfileCredentialsTest, ConcurrentCallersShareOneRefresh) {
    files("[profile deploy]\nrole_arn = arn:aws:iam::1:role/D\nsource_profile = base\n",
          "[base]\naws_access_key_id = BASEKEY\naws_secret_access_key = BASESECRET\n");
    transport->setHandler([this](const RecordedRequest&) {
        // Keeps the first request under way while the other threads arrive. An immediate answer
        // could let them find finished credentials, and the sharing of a request in progress would
        // go untested.
        std::this_thread::sleep_for(100ms);
        return HttpResponse{200, {}, stsAnswer("AssumeRole", "SHARED", now.load() + 1h)};
    });
    std::vector<std::thread> threads;
    std::atomic<int> good{0};
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            // Each thread has its own provider, so waiting for one request has to work across
            // providers of the same profile.
            ProfileCredentialsProvider provider("deploy", options());
            if (provider.credentials().accessKeyId == "SHARED") ++good;
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(good.load(), 8);
    EXPECT_EQ(transport->requestCount(), 1u);
}

TEST_F(ProfileCredentialsTest, AFailedRenewalKeepsCredentialsThatStillWork) {
    files("[profile deploy]\nrole_arn = arn:aws:iam::1:role/D\nsource_profile = base\n",
          "[base]\naws_access_key_id = BASEKEY\naws_secret_access_key = BASESECRET\n");
    // Three answers in order: the first gives the role for an hour, the second refuses the renewal
    // at 57 minutes and the third refuses it at 59 minutes 30 seconds.
    transport->respond(200, stsAnswer("AssumeRole", "ROLEKEY", kNow + 1h));
    transport->respond(403, stsError("AccessDenied", "no"));
    transport->respond(403, stsError("AccessDenied", "no"));
    resolve("deploy");

    now = kNow + 57min;  // due for renewal, 3 minutes left
    // Two limits are at work: renewal starts five minutes before the end, but a failed renewal is
    // an error only when too little time is left. At three minutes the old key is returned, at 30
    // seconds the refusal of STS.
    EXPECT_EQ(resolve("deploy").accessKeyId, "ROLEKEY");
    EXPECT_EQ(transport->requestCount(), 2u);

    now = kNow + 59min + 30s;  // too close to the end to keep using them
    EXPECT_NE(errorOf("deploy").find("AccessDenied"), std::string::npos);
}

// ---- roles that need an MFA code

const char* kMfaFiles[] = {
    "[profile admin]\n"
    "role_arn = arn:aws:iam::123456789012:role/Admin\n"
    "source_profile = base\n"
    "mfa_serial = arn:aws:iam::123456789012:mfa/me\n",
    "[base]\naws_access_key_id = BASEKEY\naws_secret_access_key = BASESECRET\n",
};

// Adds an MFA prompt that a test can hold open. The prompt runs on a resolving thread, notes who
// was asked and returns answer; while holdPrompt is set it waits, so other threads have time to
// arrive. promptMutex guards asked, holdPrompt and promptOpen during that exchange, and
// promptChanged carries both signals: that the prompt has opened and that it may go on.
class MfaRoleTest : public ProfileCredentialsTest {
protected:
    void SetUp() override {
        ProfileCredentialsTest::SetUp();
        // A stand-in STS that takes only the device's current code, as STS does.
        transport->setHandler([this](const RecordedRequest& r) {
            if (r.form("Action") != "AssumeRole") return HttpResponse{404, {}, "unexpected " + r.url};
            // The code is looked at only when the request names a device, so a role without MFA in
            // a chain gets its credentials without one. A refusal carries the text that the
            // wrong-code test expects back.
            if (r.formParam("SerialNumber") && r.form("TokenCode") != currentCode) {
                return HttpResponse{403, {}, stsError("AccessDenied", "MultiFactorAuthentication failed with invalid MFA one time pass code. ")};
            }
            return HttpResponse{200, {}, stsAnswer("AssumeRole", "AK-ROLE-" + roleNameOf(r.form("RoleArn")), now.load() + 1h)};
        });
    }

    ProfileCredentialsOptions mfaOptions() {
        ProfileCredentialsOptions o = options();
        o.mfaCodePrompt = [this](const pelko::aws::MfaCodeRequest& request) -> std::optional<std::string> {
            std::unique_lock lock(promptMutex);
            asked.push_back(request.profileName + " " + request.serialNumber);
            promptOpen = true;
            promptChanged.notify_all();
            if (holdPrompt) {
                // Waiting releases the mutex, so the test thread can clear holdPrompt. The 30
                // seconds are a limit for a test that has gone wrong, which then ends instead of
                // hanging.
                promptChanged.wait_for(lock, 30s, [this] { return !holdPrompt; });
            }
            promptOpen = false;
            return answer;
        };
        return o;
    }

    // Goes through mfaOptions; the inherited resolve and errorOf use options without a prompt.
    // Which helper a test picks decides whether a code can be asked for at all.
    AwsCredentials resolveMfa(const std::string& profile) { return ProfileCredentialsProvider(profile, mfaOptions()).credentials(); }

    std::string mfaErrorOf(const std::string& profile) {
        try {
            AwsCredentials c = resolveMfa(profile);
            ADD_FAILURE() << "expected a credentials error for profile '" << profile << "', got key " << c.accessKeyId;
        } catch (const AwsClientError& e) {
            EXPECT_EQ(e.kind(), AwsClientError::Kind::credentials) << e.what();
            return e.what();
        }
        return {};
    }

    size_t askCount() {
        // Taken because a prompt may be adding to the list on another thread.
        std::lock_guard lock(promptMutex);
        return asked.size();
    }

    // The code the fake STS accepts. It is separate from answer, so a test can make the two differ
    // and have a code refused.
    std::string currentCode = "123456";
    // What the prompt returns: a text is an entered code, nullopt a cancel.
    std::optional<std::string> answer = std::string("123456");
    std::mutex promptMutex;
    std::condition_variable promptChanged;
    std::vector<std::string> asked;
    bool holdPrompt = false;
    bool promptOpen = false;
};

TEST_F(MfaRoleTest, TheCodeIsAskedForAndSentWithTheDevice) {
    struct Case {
        std::string name;
        std::string config;
        std::string credentials;
        std::string profile;
        std::string expectedAsk;  // profile and device of the one ask
        std::vector<std::pair<std::string, std::string>> sent;  // per request: role name, SerialNumber ("" = none)
    };
    const std::string base = "[base]\naws_access_key_id = BASEKEY\naws_secret_access_key = BASESECRET\n";
    // The device may be named by the role's own profile or by its source. In the chain, ops is
    // asked for but the prompt names admin, because that is the profile with the device, and the
    // request for Ops then carries neither a device nor a code.
    const Case cases[] = {
        {"the role's own mfa_serial", kMfaFiles[0], kMfaFiles[1], "admin", "admin arn:aws:iam::123456789012:mfa/me",
         {{"Admin", "arn:aws:iam::123456789012:mfa/me"}}},
        {"the source profile's mfa_serial",
         "[profile admin]\nrole_arn = arn:aws:iam::1:role/Admin\nsource_profile = base\n",
         "[base]\naws_access_key_id = BASEKEY\naws_secret_access_key = BASESECRET\nmfa_serial = GAHT12345678\n", "admin",
         "admin GAHT12345678", {{"Admin", "GAHT12345678"}}},
        {"a chain: the code goes with the role that names the device",
         "[profile ops]\nrole_arn = arn:aws:iam::1:role/Ops\nsource_profile = admin\n"
         "[profile admin]\nrole_arn = arn:aws:iam::1:role/Admin\nsource_profile = base\nmfa_serial = arn:aws:iam::1:mfa/me\n",
         base, "ops", "admin arn:aws:iam::1:mfa/me", {{"Admin", "arn:aws:iam::1:mfa/me"}, {"Ops", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileCredentialsProvider::clearCache();
        // Roles assumed with a code are also kept in files here, and clearCache does not remove
        // those. Without this line a row could be served by the file of an earlier one, and no
        // code would be asked for.
        std::filesystem::remove_all(home.path() + "/.aws/cli");
        transport->clearRequests();
        asked.clear();
        files(c.config, c.credentials);

        // The last role sent is the one of the profile asked for, so the chain has to end with
        // AK-ROLE-Ops and not with the key of the role in between.
        EXPECT_EQ(resolveMfa(c.profile).accessKeyId, "AK-ROLE-" + c.sent.back().first);
        EXPECT_EQ(asked, std::vector<std::string>{c.expectedAsk});
        const auto requests = transport->requests();
        ASSERT_EQ(requests.size(), c.sent.size());
        for (size_t i = 0; i < requests.size(); ++i) {
            EXPECT_EQ(roleNameOf(requests[i].form("RoleArn")), c.sent[i].first);
            if (c.sent[i].second.empty()) {
                EXPECT_FALSE(requests[i].formParam("SerialNumber"));
                EXPECT_FALSE(requests[i].formParam("TokenCode"));
            } else {
                EXPECT_EQ(requests[i].form("SerialNumber"), c.sent[i].second);
                EXPECT_EQ(requests[i].form("TokenCode"), "123456");
            }
        }
        // Whatever the row, the first role is assumed with the long-term keys of base.
        EXPECT_EQ(signingKeyOf(requests.front()), "BASEKEY");
    }
}

TEST_F(MfaRoleTest, CancelEndsWithAClearErrorAndTheNextRequestAsksAgain) {
    files(kMfaFiles[0], kMfaFiles[1]);
    answer = std::nullopt;
    EXPECT_EQ(mfaErrorOf("admin"), "Could not assume the role of profile 'admin': the MFA code was not entered.");
    EXPECT_EQ(askCount(), 1u) << "a cancel is never asked again by itself";
    // The code is needed before the call can be made, so a cancel leaves nothing to send.
    EXPECT_EQ(transport->requestCount(), 0u);

    answer = "123456";
    // Neither the cancel nor its error is kept: the second request opens the prompt again and
    // succeeds.
    EXPECT_EQ(resolveMfa("admin").accessKeyId, "AK-ROLE-Admin");
    EXPECT_EQ(askCount(), 2u);
}

TEST_F(MfaRoleTest, AWrongCodeShowsStsAnswerAndTheNextRequestAsksAgain) {
    files(kMfaFiles[0], kMfaFiles[1]);
    // Differs from currentCode, so the fake STS refuses it.
    answer = "000000";
    const std::string text = mfaErrorOf("admin");
    // The reason is the code and message of STS word for word, down to the space at the end.
    EXPECT_EQ(text, "Could not assume the role of profile 'admin': AccessDenied: MultiFactorAuthentication failed with "
                    "invalid MFA one time pass code. ");
    EXPECT_EQ(askCount(), 1u);
    EXPECT_EQ(transport->requestCount(), 1u) << "the refused code is not sent again";

    answer = "123456";
    EXPECT_EQ(resolveMfa("admin").accessKeyId, "AK-ROLE-Admin");
    EXPECT_EQ(askCount(), 2u);
    EXPECT_EQ(transport->lastRequest().form("TokenCode"), "123456");
}

TEST_F(MfaRoleTest, CredentialsServeUntilShortlyBeforeTheyExpireThenTheCodeIsAskedAgain) {
    files(kMfaFiles[0], kMfaFiles[1]);
    resolveMfa("admin");
    ASSERT_EQ(askCount(), 1u);

    now = kNow + 58min;
    // Roles without MFA are renewed five minutes before they end. Here a renewal would need
    // another code from the user, so with two minutes left the credentials are still handed out
    // and no request is sent.
    EXPECT_EQ(resolveMfa("admin").accessKeyId, "AK-ROLE-Admin");
    // A change of the shared files (a region set by another tool) does not throw the role away.
    files(std::string(kMfaFiles[0]) + "region = eu-west-1\n", kMfaFiles[1]);
    EXPECT_EQ(resolveMfa("admin").accessKeyId, "AK-ROLE-Admin");
    EXPECT_EQ(askCount(), 1u) << "2 minutes before they expire the credentials still serve";
    EXPECT_EQ(transport->requestCount(), 1u);

    now = kNow + 59min + 30s;
    AwsCredentials renewed = resolveMfa("admin");
    EXPECT_EQ(askCount(), 2u) << "30 seconds before they expire the code is asked for again";
    EXPECT_EQ(*renewed.expiration, kNow + 59min + 30s + 1h);
}

TEST_F(MfaRoleTest, ConcurrentRequestsWaitForOneCode) {
    files(kMfaFiles[0], kMfaFiles[1]);
    // Set before the threads start, so the prompt is certain to wait and the second request has
    // time to arrive.
    holdPrompt = true;
    std::vector<std::thread> threads;
    std::atomic<int> good{0};
    for (int i = 0; i < 2; ++i) {
        threads.emplace_back([&] {
            if (resolveMfa("admin").accessKeyId == "AK-ROLE-Admin") ++good;
        });
    }
    {
        std::unique_lock lock(promptMutex);
        // The predicate is checked before waiting, so a prompt that opened earlier is not missed.
        // It is looked at under the same mutex that the prompt holds while it sets the flag.
        ASSERT_TRUE(promptChanged.wait_for(lock, 30s, [this] { return promptOpen; }));
        holdPrompt = false;
        promptChanged.notify_all();
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(good.load(), 2);
    // Both threads ended with the role's key, so one of them used what the other's code brought.
    EXPECT_EQ(askCount(), 1u);
    EXPECT_EQ(transport->requestCount(), 1u);
}

TEST_F(MfaRoleTest, ACancelEndsEveryRequestThatWaitedForTheCode) {
    // Two profiles of one role (as with a profile per region): each resolves on its own, and both
    // need the one code.
    files(std::string(kMfaFiles[0]) +
              "[profile admin-west]\nrole_arn = arn:aws:iam::123456789012:role/Admin\nsource_profile = base\n"
              "mfa_serial = arn:aws:iam::123456789012:mfa/me\nregion = us-west-2\n",
          kMfaFiles[1]);
    answer = std::nullopt;
    holdPrompt = true;
    // Which threads have begun resolving (the clock is read once a resolution starts).
    std::mutex startedMutex;
    std::set<std::thread::id> started;
    ProfileCredentialsOptions o = mfaOptions();
    // Called from both resolving threads, so it has a lock of its own. The set holds thread ids,
    // so a thread that reads the clock many times still counts once.
    o.clock = [&] {
        std::lock_guard lock(startedMutex);
        started.insert(std::this_thread::get_id());
        return now.load();
    };
    // Sized beforehand so that each thread writes only its own element; both are read after the
    // joins. An element left empty means that its request raised no error, and the check below
    // then fails.
    std::vector<std::string> errors(2);
    std::vector<std::thread> threads;
    const char* profiles[] = {"admin", "admin-west"};
    for (int i = 0; i < 2; ++i) {
        threads.emplace_back([&, i] {
            try {
                ProfileCredentialsProvider(profiles[i], o).credentials();
            } catch (const AwsClientError& e) {
                errors[i] = e.what();
            }
        });
    }
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    auto bothStarted = [&] {
        std::lock_guard lock(startedMutex);
        return started.size() == 2;
    };
    while (!bothStarted() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
    // Reached when both threads have been seen or the deadline has passed, and only the first may
    // go on: a thread that came after the cancel would rightly open a prompt of its own, and the
    // count of one would mean nothing.
    ASSERT_TRUE(bothStarted());
    {
        std::unique_lock lock(promptMutex);
        ASSERT_TRUE(promptChanged.wait_for(lock, 30s, [this] { return promptOpen; }));
        holdPrompt = false;
        promptChanged.notify_all();
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(askCount(), 1u) << "one sheet, whose cancel ends both requests";
    for (const auto& text : errors) EXPECT_NE(text.find("the MFA code was not entered"), std::string::npos) << text;
    EXPECT_EQ(transport->requestCount(), 0u);

    answer = "123456";
    EXPECT_EQ(resolveMfa("admin-west").accessKeyId, "AK-ROLE-Admin");
    // The profiles name the same role and the same device and differ only in region, so no third
    // prompt opens for this one.
    EXPECT_EQ(resolveMfa("admin").accessKeyId, "AK-ROLE-Admin");
    EXPECT_EQ(askCount(), 2u) << "a later request asks again, and its code serves both profiles";
}

TEST_F(MfaRoleTest, WithoutAPromptTheProfileSaysSoAndSendsNothing) {
    files(kMfaFiles[0], kMfaFiles[1]);
    // errorOf builds its options without mfaCodePrompt. The text differs from that of a cancel,
    // since here nobody was asked.
    EXPECT_EQ(errorOf("admin"), "The profile 'admin' needs an MFA code (mfa_serial), but no MFA code can be asked for here.");
    EXPECT_EQ(transport->requestCount(), 0u);
}

// What the application resolves on its own (a retry on a timer) never opens the code sheet nor runs
// a credential_process program: it fails without a word to anyone, and what a request of the user's
// got meanwhile serves it.
TEST_F(MfaRoleTest, UnattendedCredentialsNeverAskForACodeNorRunAProgram) {
    const std::string counter = home.path() + "/runs";
    const std::string script = writeScript("count.sh", "echo run >> '" + counter + "'\n"
                                                       "echo '{\"Version\": 1, \"AccessKeyId\": \"AK-PROC\", \"SecretAccessKey\": \"s\"}'\n");
    files(std::string(kMfaFiles[0]) + "[profile proc]\ncredential_process = " + script + "\n", kMfaFiles[1]);
    // Reads the file that the script adds a line to, so it counts the starts of the program; a
    // file not there yet gives 0.
    const auto runs = [&] {
        const std::string text = std::filesystem::exists(counter) ? pelko::test::readFile(counter) : "";
        return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    };
    // Both rows follow the same course: refused while unattended, then resolved by a normal
    // request, then served while unattended. The function in tries counts what would disturb the
    // user: prompts for admin, starts of the program for proc.
    const struct {
        const char* profile;
        std::function<size_t()> tries;  // the codes asked for, or the program's runs
        std::string refusal;
        std::string key;
    } cases[] = {
        {"admin", [&] { return askCount(); },
         "The profile 'admin' needs an MFA code (mfa_serial), which is asked for only when the user acts.", "AK-ROLE-Admin"},
        {"proc", runs, "The credential_process of profile 'proc' is run only when the user acts.", "AK-PROC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        transport->clearRequests();
        {
            // The mode lasts as long as this object, so the braces end it before the check that
            // follows them.
            UnattendedCredentials unattended;
            EXPECT_TRUE(UnattendedCredentials::active());
            // mfaErrorOf does supply a prompt, so the refusal comes from the unattended mode and
            // not from the lack of somebody to ask.
            EXPECT_EQ(mfaErrorOf(c.profile), c.refusal);
        }
        EXPECT_FALSE(UnattendedCredentials::active());
        EXPECT_EQ(c.tries(), 0u);
        EXPECT_EQ(transport->requestCount(), 0u);

        // The user's own request asks: the refusal above was no answer it takes for its own.
        EXPECT_EQ(resolveMfa(c.profile).accessKeyId, c.key);
        EXPECT_EQ(c.tries(), 1u);
        {
            UnattendedCredentials unattended;
            EXPECT_EQ(resolveMfa(c.profile).accessKeyId, c.key) << "what the user's request got serves";
        }
        // The program prints no Expiration, and its credentials are kept all the same: the count
        // stays at 1 after the unattended request.
        EXPECT_EQ(c.tries(), 1u);
    }
}

TEST_F(MfaRoleTest, TheCredentialsAreKeptInTheCliCacheAndReadFromIt) {
    files("[profile admin]\nrole_arn = arn:aws:iam::123456789012:role/Admin\nsource_profile = base\n"
          "mfa_serial = arn:aws:iam::123456789012:mfa/me\nduration_seconds = 900\n",
          kMfaFiles[1]);
    resolveMfa("admin");
    // The file name is a hash of these arguments, so they have to match the profile exactly. With
    // the duration of 900 left out the test would look for another file.
    pelko::aws::AssumeRoleArguments arguments;
    arguments.roleArn = "arn:aws:iam::123456789012:role/Admin";
    arguments.serialNumber = "arn:aws:iam::123456789012:mfa/me";
    arguments.durationSeconds = 900;
    const std::string path = pelko::aws::assumeRoleCachePath(pelko::aws::assumeRoleCacheKey(arguments), home.path());
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_EQ(modeOf(path), 0600u);
    // The folder is private too: others can neither list the entries nor put files of their own
    // into it.
    EXPECT_EQ(modeOf(home.path() + "/.aws/cli/cache"), 0700u);
    const auto doc = nlohmann::json::parse(pelko::test::readFile(path));
    EXPECT_EQ(doc["Credentials"]["AccessKeyId"], "AK-ROLE-Admin");
    EXPECT_EQ(doc["Credentials"]["SessionToken"], "token-AK-ROLE-Admin");
    // The time ends in UTC and not in Z. The step below depends on this form being read back.
    EXPECT_EQ(doc["Credentials"]["Expiration"], "2030-01-01T01:00:00UTC");

    // A new run of the program finds them there and asks for nothing.
    ProfileCredentialsProvider::clearCache();
    now = kNow + 30min;
    // clearCache empties the memory only, so the key has to come from the file, which still has
    // half an hour to run.
    EXPECT_EQ(resolveMfa("admin").accessKeyId, "AK-ROLE-Admin");
    EXPECT_EQ(askCount(), 1u);
    EXPECT_EQ(transport->requestCount(), 1u);

    // Cached credentials about to run out are not taken; nor is a file that cannot be read as the answer.
    ProfileCredentialsProvider::clearCache();
    now = kNow + 59min + 30s;
    resolveMfa("admin");
    // With 30 seconds left the entry on disk is passed over and the code is asked for again.
    EXPECT_EQ(askCount(), 2u);
    ProfileCredentialsProvider::clearCache();
    // Valid JSON, but without the secret key, the session token and the expiration. The entry is
    // ignored and the role is assumed anew; a damaged file is no error for the user.
    pelko::test::writeFile(path, "{\"Credentials\": {\"AccessKeyId\": \"X\"}}");
    resolveMfa("admin");
    EXPECT_EQ(askCount(), 3u);
}

// As ssh with its files: an entry, or a cache folder, that another user owns or may write to is not
// trusted (it could hand over credentials of that user's choosing), nor written through; the log
// says why, once.
TEST_F(MfaRoleTest, ACacheEntryOthersMayChangeIsNeitherTrustedNorOverwritten) {
    files("[profile admin]\nrole_arn = arn:aws:iam::123456789012:role/Admin\nsource_profile = base\n"
          "mfa_serial = arn:aws:iam::123456789012:mfa/me\n",
          kMfaFiles[1]);
    pelko::aws::AssumeRoleArguments arguments;
    arguments.roleArn = "arn:aws:iam::123456789012:role/Admin";
    arguments.serialNumber = "arn:aws:iam::123456789012:mfa/me";
    const std::string folder = home.path() + "/.aws/cli/cache";
    const std::string path = pelko::aws::assumeRoleCachePath(pelko::aws::assumeRoleCacheKey(arguments), home.path());
    // Complete and good for five hours after kNow, so only its owner or the modes can be a reason
    // to pass it over. Its key id shows at once whether it was used.
    const std::string planted =
        "{\"Credentials\": {\"AccessKeyId\": \"AK-PLANTED\", \"SecretAccessKey\": \"s\", \"SessionToken\": \"t\", "
        "\"Expiration\": \"2030-01-01T05:00:00UTC\"}}";
    std::vector<std::string> notices;
    // The sink refers to the local vector, so it has to be taken out again before the test
    // returns; the previous one is kept for that.
    const pelko::aws::NoticeSink previous =
        pelko::aws::setNoticeSink([&](const std::string& text) { notices.push_back(text); });

    struct Case {
        const char* name;
        mode_t folderMode, fileMode;
        uid_t owner;  // of the file; 0 = the user running the test
        std::string notice;
    };
    // The first row is the counterpart: private modes and the user's own file, so the planted key
    // is returned. The others change one thing each: write access for everyone, write access for
    // the group, an open folder or a foreign owner. An empty notice means that the entry is
    // expected to be used.
    const Case cases[] = {
        {"the user's own entry is taken", 0700, 0600, 0, ""},
        {"an entry others may write to", 0700, 0666, 0,
         "The cached role credentials " + path + " are not used: other users may write to it (mode 0666); it should be "
                                                 "writable by its owner only."},
        {"an entry the group may write to", 0700, 0620, 0,
         "The cached role credentials " + path + " are not used: other users may write to it (mode 0620); it should be "
                                                 "writable by its owner only."},
        {"a cache folder anyone may write in", 0777, 0600, 0,
         "The folder " + folder + " is not used for cached role credentials: other users may write in it (mode 0777); it "
                                  "should be writable by its owner only."},
        {"an entry of another user", 0700, 0600, 4242,
         "The cached role credentials " + path + " are not used: the file is owned by another user (uid 4242)."},
    };
    for (const Case& c : cases) {
        ProfileCredentialsProvider::clearCache();
        notices.clear();
        std::filesystem::create_directories(folder);
        pelko::test::writeFile(path, planted);
        // The modes are set after the file is written, since the mode given at creation would be
        // cut by the umask; 0666 could turn into 0644 and the row would test nothing.
        ASSERT_EQ(::chmod(path.c_str(), c.fileMode), 0) << c.name;
        ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0) << c.name;
        // A group of -1 leaves the group as it is, so only the owner changes.
        if (c.owner != 0 && ::chown(path.c_str(), c.owner, static_cast<gid_t>(-1)) != 0) {
            // Only root may give a file away; as anyone else this row has nothing to try.
            ASSERT_NE(::geteuid(), 0u) << c.name;
            continue;
        }
        const std::size_t asks = askCount();
        // The memory is cleared before each round, so the second one meets the file again. That
        // shows that the first round did not store its result there and that the notice is not
        // repeated.
        for (int twice = 0; twice < 2; ++twice) {
            ProfileCredentialsProvider::clearCache();
            // The two keys tell the sources apart: AK-PLANTED can come only from the file,
            // AK-ROLE-Admin only from the fake STS.
            EXPECT_EQ(resolveMfa("admin").accessKeyId, c.notice.empty() ? "AK-PLANTED" : "AK-ROLE-Admin") << c.name;
        }
        if (c.notice.empty()) {
            EXPECT_TRUE(notices.empty()) << c.name;
            EXPECT_EQ(askCount(), asks) << c.name;
            continue;
        }
        // Two rounds without a usable cache need two codes, counted from the number before the
        // row.
        EXPECT_EQ(askCount(), asks + 2) << c.name << ": asked each time, as nothing is cached";
        EXPECT_EQ(notices, std::vector<std::string>{c.notice}) << c.name << ": said once";
        EXPECT_EQ(pelko::test::readFile(path), planted) << c.name << ": not overwritten";
        // The folder's mode is not quietly changed to a stricter one either.
        EXPECT_EQ(modeOf(folder), c.folderMode) << c.name;
        ::chmod(folder.c_str(), 0700);
        // The refused entry is taken away and the folder is private again, so the next row starts
        // from its own modes only.
        std::filesystem::remove(path);
    }
    pelko::aws::setNoticeSink(previous);
}

TEST(AssumeRoleCacheKey, IsTheHashOfTheArgumentsAsTheCliWritesThem) {
    pelko::aws::AssumeRoleArguments plain;
    plain.roleArn = "arn:aws:iam::123456789012:role/Admin";
    plain.serialNumber = "arn:aws:iam::123456789012:mfa/me";
    // The hash covers this text byte for byte. Another order of the members, other spacing after
    // the colons and commas or another escape would give another file name, and entries written by
    // the CLI would no longer be found. Arguments that are not set do not appear.
    EXPECT_EQ(pelko::aws::assumeRoleCacheKeyText(plain),
              R"({"RoleArn": "arn:aws:iam::123456789012:role/Admin", "SerialNumber": "arn:aws:iam::123456789012:mfa/me"})");
    EXPECT_EQ(pelko::aws::assumeRoleCacheKey(plain), "f948bdcb55060e8152f64fe4fe27c45391a17248");

    // The members come out in alphabetical order, whatever the order they are set in here, and the
    // duration is a bare number. The external id puts together what escaping has to handle: a
    // letter beyond ASCII, a quote, a backslash, a line feed and a character that needs a
    // surrogate pair.
    pelko::aws::AssumeRoleArguments full;
    full.roleArn = "arn:aws:iam::1:role/r";
    full.serialNumber = "GAHT12345678";
    full.durationSeconds = 900;
    full.externalId = "caf\xc3\xa9 \"\\\n\xf0\x9f\x98\x80";
    full.roleSessionName = "s";
    EXPECT_EQ(pelko::aws::assumeRoleCacheKeyText(full),
              R"({"DurationSeconds": 900, "ExternalId": "caf\u00e9 \"\\\n\ud83d\ude00", "RoleArn": "arn:aws:iam::1:role/r", )"
              R"("RoleSessionName": "s", "SerialNumber": "GAHT12345678"})");
    EXPECT_EQ(pelko::aws::assumeRoleCacheKey(full), "b6cc058ab5b16c160a8d2b524e792874cb4a1060");

    // An external id as json.dumps writes it in the key: DEL escaped as Python escapes it; a value
    // that is not UTF-8 (no text of Python's) read as Latin-1, byte by byte.
    struct Case {
        const char* externalId;
        const char* written;
    };
    const Case cases[] = {
        {"a\x7f", R"("a\u007f")"},
        {"caf\xe9", R"("caf\u00e9")"},
        {"\xc3\xa9\xff", R"("\u00c3\u00a9\u00ff")"},
    };
    for (const Case& c : cases) {
        pelko::aws::AssumeRoleArguments arguments;
        arguments.roleArn = "r";
        arguments.externalId = c.externalId;
        EXPECT_EQ(pelko::aws::assumeRoleCacheKeyText(arguments),
                  std::string(R"({"ExternalId": )") + c.written + R"(, "RoleArn": "r"})")
            << c.written;
    }
}

// ---- the files named in error texts

TEST_F(ProfileCredentialsTest, ErrorTextsNameTheFilesInUse) {
    // The two variables are set in the process environment and not in the fixture's env map, and
    // their old values come back when this object ends.
    pelko::test::ScopedEnvironment environment;
    // The folder lies beside the home and not in it, but its path begins with the same text.
    // Shortening every path that starts with the home's text would turn it into "~-elsewhere"; the
    // checks below expect it in full.
    const std::string elsewhere = home.path() + "-elsewhere";
    std::filesystem::create_directories(elsewhere);
    environment.set("AWS_CONFIG_FILE", elsewhere + "/aws-config");
    environment.set("AWS_SHARED_CREDENTIALS_FILE", "~/.config/aws/credentials");
    std::filesystem::create_directories(home.path() + "/.config/aws");
    pelko::test::writeFile(elsewhere + "/aws-config", "[profile c]\naws_access_key_id = K\n");
    pelko::test::writeFile(home.path() + "/.config/aws/credentials", "[k]\naws_access_key_id = K\n");

    // One file is named by its full path and the other with the tilde, and both appear in the
    // message instead of the default locations.
    EXPECT_EQ(errorOf("ghost"),
              "The profile 'ghost' does not exist in " + elsewhere + "/aws-config or ~/.config/aws/credentials.");
    // The two half key pairs lie in different files, and each error names only the file in which
    // its key was found.
    EXPECT_EQ(errorOf("c"), "The profile 'c' sets aws_access_key_id but no aws_secret_access_key in " + elsewhere + "/aws-config.");
    EXPECT_EQ(errorOf("k"), "The profile 'k' sets aws_access_key_id but no aws_secret_access_key in ~/.config/aws/credentials.");
    // It stands outside the temporary home, so the test removes it itself.
    std::filesystem::remove_all(elsewhere);
}

}  // namespace
