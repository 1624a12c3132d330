/*
 * Checks how a profile name, a region and a service become the configuration of an AwsClient:
 * endpoint overrides, credentials and transport. The tests write shared files into a temporary
 * home, then either look at the configuration itself or send a call through a FakeTransport and
 * read the URL and signing key of the recorded requests. Resolved credentials are cached for the
 * process, so the tests that resolve them clear that cache before and after. One test counts file
 * openings with inotify to show how often the shared files are read.
 */
#include "Pelko/aws/ProfileClientConfig.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/ProfileCredentialsProvider.h"
#include "support/FakeTransport.h"
#include "support/ScopedEnvironment.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/inotify.h>
#include <unistd.h>

using pelko::aws::AwsClient;
using pelko::aws::AwsClientError;
using pelko::aws::EndpointOverrides;
using pelko::aws::EnvLookup;
using pelko::aws::ProfileClientSettings;
using pelko::aws::ProfileCredentialsProvider;
using pelko::aws::ScopedProfileClientSettings;
using pelko::aws::SharedConfig;
using pelko::test::FakeTransport;
using pelko::test::TempHome;
namespace services = pelko::aws::services;

namespace {

// The map is copied into the lambda, so the lookup may outlive the argument. An absent key gives
// nullopt, which differs from a variable that is set but empty.
EnvLookup envOf(std::map<std::string, std::string> values) {
    return [values](const std::string& key) -> std::optional<std::string> {
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

// The profile local has a URL of its own and names a services section with nested entries for two
// services. The capitals in TRUE make the test depend on the flag being read without regard to
// case.
const char* kConfig =
    "[profile local]\n"
    "endpoint_url = http://localhost:4566\n"
    "services = emulators\n"
    "[profile ignoring]\n"
    "endpoint_url = http://localhost:4566\n"
    "ignore_configured_endpoint_urls = TRUE\n"
    "[profile plain]\n"
    "region = eu-west-1\n"
    "[services emulators]\n"
    "dynamodb =\n"
    "  endpoint_url = http://localhost:8000\n"
    "cloudwatch_logs =\n"
    "  endpoint_url = http://localhost:9000\n";

TEST(ProfileClientConfigTest, EndpointSettingsOfAProfile) {
    SharedConfig config = SharedConfig::parse(kConfig, "");
    struct Case {
        const char* name;
        std::string profile;
        const pelko::aws::ServiceInfo* service;
        std::map<std::string, std::string> env;
        EndpointOverrides expected;
    };
    const Case cases[] = {
        {"endpoint_url only", "local", &services::ec2(), {}, {"http://localhost:4566", "", false}},
        {"services entry", "local", &services::dynamodb(), {}, {"http://localhost:4566", "http://localhost:8000", false}},
        {"services entry by the SDK key", "local", &services::logs(), {}, {"http://localhost:4566", "http://localhost:9000", false}},
        {"ignore flag of the profile", "ignoring", &services::s3(), {}, {"http://localhost:4566", "", true}},
        {"the environment decides over the profile", "ignoring", &services::s3(), {{"AWS_IGNORE_CONFIGURED_ENDPOINT_URLS", "false"}},
         {"http://localhost:4566", "", false}},
        {"the environment alone", "plain", &services::s3(), {{"AWS_IGNORE_CONFIGURED_ENDPOINT_URLS", "true"}}, {"", "", true}},
        {"unknown profile", "ghost", &services::s3(), {}, {"", "", false}},
    };
    for (const auto& c : cases) {
        EndpointOverrides got = pelko::aws::endpointOverridesForProfile(config, c.profile, *c.service, envOf(c.env));
        EXPECT_EQ(got.profileEndpointUrl, c.expected.profileEndpointUrl) << c.name;
        EXPECT_EQ(got.profileServiceEndpointUrl, c.expected.profileServiceEndpointUrl) << c.name;
        EXPECT_EQ(got.ignoreConfiguredEndpoints, c.expected.ignoreConfiguredEndpoints) << c.name;
    }
}

// A service client made for a role profile sends both the AssumeRole call and its own request
// through the transport the tests installed, to the profile's endpoint.
TEST(ProfileClientConfigTest, InjectedTransportCarriesCredentialAndServiceCalls) {
    TempHome home;
    // The cache is shared by the whole process, so an entry left for a profile of the same name
    // could answer here and no AssumeRole call would be sent.
    ProfileCredentialsProvider::clearCache();
    home.writeAwsFile("config",
                      "[profile role]\nrole_arn = arn:aws:iam::1:role/R\nsource_profile = base\nendpoint_url = http://127.0.0.1:4566\n");
    home.writeAwsFile("credentials", "[base]\naws_access_key_id = BASEKEY\naws_secret_access_key = BASESECRET\n");
    auto transport = std::make_shared<FakeTransport>();
    // Answers are handed out in the order they are queued: this one goes to AssumeRole, the next
    // to DescribeRegions. In the other order the role call would get an answer without
    // credentials.
    transport->respond(200,
                       "<AssumeRoleResponse><AssumeRoleResult><Credentials><AccessKeyId>ROLEKEY</AccessKeyId>"
                       "<SecretAccessKey>rs</SecretAccessKey><SessionToken>rt</SessionToken>"
                       "<Expiration>2099-01-01T00:00:00Z</Expiration></Credentials></AssumeRoleResult></AssumeRoleResponse>");
    transport->respond(200, "<DescribeRegionsResponse><regionInfo/></DescribeRegionsResponse>");

    // clientConfigForProfile takes no transport, so these settings have to be in place before it
    // is called. The empty environment keeps the machine's own variables out, and the sleep that
    // does nothing keeps retries from waiting.
    ScopedProfileClientSettings scoped(ProfileClientSettings{transport, envOf({}), [](std::chrono::milliseconds) {}});
    pelko::aws::ClientConfig config = pelko::aws::clientConfigForProfile("role", "eu-west-1", services::ec2());
    EXPECT_EQ(config.region, "eu-west-1");
    EXPECT_EQ(config.endpointOverrides.profileEndpointUrl, "http://127.0.0.1:4566");
    ASSERT_TRUE(config.credentials);
    AwsClient client(services::ec2(), config);
    client.callQuery("DescribeRegions");

    auto requests = transport->requests();
    // An ASSERT, because the checks below index the requests.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].form("Action"), "AssumeRole");
    // rfind with position 0 can match only at the start, so a result of 0 means that the URL
    // begins with this prefix.
    EXPECT_EQ(requests[0].url.rfind("http://127.0.0.1:4566/", 0), 0u) << requests[0].url;
    EXPECT_NE(requests[0].header("Authorization").find("Credential=BASEKEY/"), std::string::npos);
    EXPECT_EQ(requests[1].form("Action"), "DescribeRegions");
    EXPECT_EQ(requests[1].url.rfind("http://127.0.0.1:4566/", 0), 0u) << requests[1].url;
    // The second request has to carry the key out of the first answer. BASEKEY here would mean
    // that the source's keys were used without assuming the role.
    EXPECT_NE(requests[1].header("Authorization").find("Credential=ROLEKEY/"), std::string::npos);
    ProfileCredentialsProvider::clearCache();
}

// AWS_CONFIG_FILE / AWS_SHARED_CREDENTIALS_FILE decide which files a client reads ("~" is the
// home folder), and the environment's keys sign only for the "Environment" entry.
TEST(ProfileClientConfigTest, TheEnvironmentNamesTheFilesAndItsKeysSignOnlyForItsEntry) {
    TempHome home;
    pelko::test::ScopedEnvironment env;
    ProfileCredentialsProvider::clearCache();
    // Decoys where the files are without the variables.
    home.writeAwsFile("config", "[profile base]\nendpoint_url = http://127.0.0.1:1111\n");
    // The decoys hold values of their own, port 1111 and HOMEKEY, so a failed check below shows
    // which file was read.
    home.writeAwsFile("credentials", "[base]\naws_access_key_id = HOMEKEY\naws_secret_access_key = S\n");
    std::filesystem::create_directories(home.path() + "/.config/aws");
    pelko::test::writeFile(home.path() + "/.config/aws/config", "[profile base]\nendpoint_url = http://127.0.0.1:4566\n");
    pelko::test::writeFile(home.path() + "/keys", "[base]\naws_access_key_id = NAMEDKEY\naws_secret_access_key = S\n");
    env.set("AWS_CONFIG_FILE", "~/.config/aws/config");
    env.set("AWS_SHARED_CREDENTIALS_FILE", home.path() + "/keys");
    env.set("AWS_ACCESS_KEY_ID", "ENVKEY");
    env.set("AWS_SECRET_ACCESS_KEY", "ENVSECRET");
    env.set("AWS_SESSION_TOKEN", "ENVTOKEN");

    auto transport = std::make_shared<FakeTransport>();
    for (int i = 0; i < 2; ++i) transport->respond(200, "<DescribeRegionsResponse><regionInfo/></DescribeRegionsResponse>");
    // No environment lookup is given here, so the variables set through ScopedEnvironment are the
    // ones that count.
    ScopedProfileClientSettings scoped(ProfileClientSettings{transport, {}, [](std::chrono::milliseconds) {}});
    // The order matters below: requests[0] belongs to base and requests[1] to the "Environment"
    // entry.
    for (const char* profile : {"base", "Environment"}) {
        AwsClient client(services::ec2(), pelko::aws::clientConfigForProfile(profile, "mx-central-1", services::ec2()));
        client.callQuery("DescribeRegions");
    }
    auto requests = transport->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].url.rfind("http://127.0.0.1:4566/", 0), 0u) << requests[0].url;
    EXPECT_NE(requests[0].header("Authorization").find("Credential=NAMEDKEY/"), std::string::npos)
        << requests[0].header("Authorization");
    EXPECT_EQ(requests[0].header("X-Amz-Security-Token"), "") << "a file profile never takes the environment's keys";
    // The entry takes no endpoint from the files, so its request goes to the public EC2 address of
    // the region passed in.
    EXPECT_EQ(requests[1].url.rfind("https://ec2.mx-central-1.amazonaws.com/", 0), 0u) << requests[1].url;
    EXPECT_NE(requests[1].header("Authorization").find("Credential=ENVKEY/"), std::string::npos)
        << requests[1].header("Authorization");
    EXPECT_EQ(requests[1].header("X-Amz-Security-Token"), "ENVTOKEN");

    env.unset("AWS_SECRET_ACCESS_KEY");
    // With the secret gone the error already comes while the configuration is built, before there
    // is a client to send anything.
    EXPECT_THROW(pelko::aws::clientConfigForProfile("Environment", "eu-west-1", services::ec2()), AwsClientError);
    ProfileCredentialsProvider::clearCache();
}

// Counts the openings of the files of one folder while it lives.
class OpenCounter {
public:
    // Non-blocking, so that take() ends once the queue is empty and does not wait for a further
    // event. A watch on a folder also reports the opening of its entries, each with its name.
    explicit OpenCounter(const std::string& dir) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(fd_, 0);
        EXPECT_GE(inotify_add_watch(fd_, dir.c_str(), IN_OPEN), 0);
    }
    ~OpenCounter() { ::close(fd_); }
    // Openings per file name since the last call.
    std::map<std::string, int> take() {
        std::map<std::string, int> counts;
        // The bytes are read back as inotify_event structures, so the buffer needs their
        // alignment.
        alignas(inotify_event) char buffer[8192];
        ssize_t n;
        // One read can return several whole events. When none are left, the non-blocking read
        // gives -1 and ends the loop.
        while ((n = ::read(fd_, buffer, sizeof buffer)) > 0) {
            for (char* p = buffer; p < buffer + n;) {
                auto* event = reinterpret_cast<inotify_event*>(p);
                // An event for the folder itself carries no name and has len 0, so listing the
                // folder is not counted.
                if (event->len) ++counts[event->name];
                // Events vary in size: the fixed header is followed by len bytes, which hold the
                // name with its null bytes. Stepping by the header alone would land inside the
                // name.
                p += sizeof(inotify_event) + event->len;
            }
        }
        return counts;
    }

private:
    int fd_;
};

TEST(ProfileClientConfigTest, AClientReadsTheSharedFilesOnceUntilTheyChange) {
    TempHome home;
    ProfileCredentialsProvider::clearCache();
    home.writeAwsFile("config", "[profile base]\nregion = eu-west-1\n");
    home.writeAwsFile("credentials", "[base]\naws_access_key_id = KEY1\naws_secret_access_key = S\n");
    // Made after the files are written, so writing them is not counted.
    OpenCounter opens(home.awsDir());

    pelko::aws::ClientConfig config = pelko::aws::clientConfigForProfile("base", "eu-west-1", services::ec2());
    ASSERT_TRUE(config.credentials);
    EXPECT_EQ(config.credentials->credentials().accessKeyId, "KEY1");
    EXPECT_EQ(opens.take(), (std::map<std::string, int>{{"config", 1}, {"credentials", 1}}))
        << "building the client and its first credentials share one reading";

    home.writeAwsFile("credentials", "[base]\naws_access_key_id = KEY2\naws_secret_access_key = S\n");
    // The rewrite may itself open files in the folder, so the counts up to here are thrown away.
    opens.take();
    EXPECT_EQ(config.credentials->credentials().accessKeyId, "KEY2") << "a changed file is read again";
    // Only the credentials file changed, yet both files are read again, once each.
    EXPECT_EQ(opens.take(), (std::map<std::string, int>{{"config", 1}, {"credentials", 1}}));
    ProfileCredentialsProvider::clearCache();
}

TEST(ProfileClientConfigTest, UnsignedServicesGetNoCredentialsAndUnreadableFilesAreErrors) {
    TempHome home;
    home.writeAwsFile("config", kConfig);
    // The two sign-in services get no provider. The S3 configuration below gets one although the
    // profile plain has no keys at all: for a profile of the files, missing keys do not stop the
    // configuration from being built.
    EXPECT_FALSE(pelko::aws::clientConfigForProfile("plain", "eu-west-1", services::sso()).credentials);
    EXPECT_FALSE(pelko::aws::clientConfigForProfile("plain", "eu-west-1", services::ssoOidc()).credentials);
    EXPECT_TRUE(pelko::aws::clientConfigForProfile("plain", "eu-west-1", services::s3()).credentials);

    // A folder in the file's place cannot be read as a file even by root, so this needs no
    // exception for root as a file with mode 0 would.
    std::filesystem::create_directories(home.awsDir() + "/credentials");
    try {
        pelko::aws::clientConfigForProfile("plain", "eu-west-1", services::s3());
        ADD_FAILURE() << "expected an error for an unreadable credentials file";
    } catch (const AwsClientError& e) {
        EXPECT_EQ(e.kind(), AwsClientError::Kind::configuration) << e.what();
    }
}

}  // namespace
