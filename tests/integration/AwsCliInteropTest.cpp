// What Pelko writes to the AWS shared files and the SSO token cache, the AWS CLI reads, and the
// other way round. Uses Debian's AWS CLI at /usr/bin/aws (CI installs the awscli package), with HOME
// at a temporary folder and every AWS_* variable removed from its environment.

#include "Pelko/models/SSOSessionStatus.h"
#include "Pelko/services/AWSCredentialsParser.h"
#include "Pelko/services/SSOLoginService.h"
#include "support/SSOStubServer.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using pelko::AWSCredentialKind;
using pelko::AWSCredentialsParser;
using pelko::AWSProfile;
using pelko::AWSSSOConfiguration;
using pelko::test::SSOStubServer;
using pelko::test::TempHome;
using Parser = AWSCredentialsParser;

namespace {

const char* const kAws = "/usr/bin/aws";
// The interpreter of /usr/bin/aws; the CLI's own package (with its bundled botocore) lives there.
const char* const kCliPython = "/usr/bin/python3";

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs argv directly (no shell) with HOME set, the AWS_* and Python path variables removed, and
// loopback kept off any proxy.
RunResult run(const std::vector<std::string>& argv, const std::string& home,
              const std::map<std::string, std::string>& extraEnv = {}) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        if (name.rfind("AWS_", 0) == 0 || name == "HOME" || name == "PYTHONPATH" || name == "PYTHONHOME" ||
            name == "NO_PROXY" || name == "no_proxy")
            continue;
        env.push_back(entry);
    }
    env.push_back("HOME=" + home);
    env.push_back("NO_PROXY=127.0.0.1,localhost");
    env.push_back("no_proxy=127.0.0.1,localhost");
    env.push_back("AWS_PAGER=");
    for (const auto& [k, v] : extraEnv) env.push_back(k + "=" + v);

    std::vector<char*> argvp, envp;
    for (const auto& a : argv) argvp.push_back(const_cast<char*>(a.c_str()));
    argvp.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    int outPipe[2], errPipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argvp[0], &actions, nullptr, argvp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    RunResult result;
    if (rc != 0) {
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        result.err = "cannot start " + argv[0];
        return result;
    }
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    int open = 2;
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !fds[i].revents) continue;
            char buf[4096];
            ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n <= 0) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            } else {
                (i == 0 ? result.out : result.err).append(buf, static_cast<std::size_t>(n));
            }
        }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string chomp(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

class AwsCliInterop : public ::testing::Test {
protected:
    void SetUp() override {
        if (::access(kAws, X_OK) != 0)
            GTEST_FAIL() << kAws << " is missing: these tests need Debian's AWS CLI (apt-get install awscli).";
    }

    // `aws configure get <key> [--profile <profile>]`: the value, or nullopt when the CLI has none.
    std::optional<std::string> cliGet(const std::string& key, const std::optional<std::string>& profile = std::nullopt) {
        std::vector<std::string> argv{kAws, "configure", "get", key};
        if (profile) {
            argv.push_back("--profile");
            argv.push_back(*profile);
        }
        RunResult r = run(argv, home.path());
        if (r.exitCode != 0) return std::nullopt;
        return chomp(r.out);
    }

    void cliSet(const std::string& key, const std::string& value, const std::optional<std::string>& profile = std::nullopt) {
        std::vector<std::string> argv{kAws, "configure", "set", key, value};
        if (profile) {
            argv.push_back("--profile");
            argv.push_back(*profile);
        }
        RunResult r = run(argv, home.path());
        ASSERT_EQ(r.exitCode, 0) << "aws configure set " << key << " failed: " << r.err;
    }

    // The AWS CLI itself, with its SSO and SSO OIDC clients pointed at the stand-in (the CLI of
    // Debian 12 reads no endpoint setting for them).
    RunResult cliWithSSOStub(const std::vector<std::string>& args, const std::string& stubUrl) {
        std::string script = home.path() + "/aws_with_sso_stub.py";
        pelko::test::writeFile(script,
                               "import os, sys\n"
                               "import awscli  # the CLI's own botocore\n"
                               "import botocore.session\n"
                               "_create = botocore.session.Session.create_client\n"
                               "def create_client(self, service_name, *args, **kwargs):\n"
                               "    if service_name in ('sso', 'sso-oidc'):\n"
                               "        kwargs['endpoint_url'] = os.environ['PELKO_SSO_STUB_URL']\n"
                               "    return _create(self, service_name, *args, **kwargs)\n"
                               "botocore.session.Session.create_client = create_client\n"
                               "from awscli.clidriver import main\n"
                               "sys.exit(main())\n");
        std::vector<std::string> argv{kCliPython, script};
        argv.insert(argv.end(), args.begin(), args.end());
        return run(argv, home.path(), {{"PELKO_SSO_STUB_URL", stubUrl}});
    }

    pelko::SSOLoginService serviceFor(const SSOStubServer& stub) {
        pelko::SSOLoginService::Options o;
        o.oidcEndpointUrl = stub.baseUrl();
        o.portalEndpointUrl = stub.baseUrl();
        o.env = [](const std::string&) { return std::optional<std::string>(); };
        o.wait = [](std::chrono::milliseconds, const pelko::CancellationToken&) {};
        return pelko::SSOLoginService(std::move(o));
    }

    void writeConfigSections(const std::vector<std::pair<std::string, Parser::KeyValueList>>& sections) {
        std::string path = Parser::configFilePath();
        auto lines = Parser::readLines(path);
        for (const auto& [name, pairs] : sections) lines = Parser::upsertSection(name, pairs, lines);
        Parser::writeFile(lines, path);
    }

    TempHome home;
};

const AWSProfile* findProfile(const std::vector<AWSProfile>& profiles, const std::string& name) {
    for (const auto& p : profiles)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace

TEST_F(AwsCliInterop, ProfilesOurWriterSavesAreReadByTheCli) {
    // Files as a user keeps them: comments, another profile, CLI-style spacing.
    home.writeAwsFile("credentials", "# work keys\n[legacy]\naws_access_key_id=AKIALEGACY\naws_secret_access_key=old\n");
    home.writeAwsFile("config", "[profile legacy]\nregion=us-west-1\noutput = json\n");

    Parser::saveStaticKeysProfile("dev", "AKIADEV", "dev/secret+key=with=equals", std::string("eu-west-1"));
    Parser::saveStaticKeysProfile("default", "AKIADEFAULT", "default-secret", std::string("us-east-2"));
    Parser::saveStaticKeysProfile("team-blue_2", "AKIABLUE", "blue-secret", std::string("ap-south-1"));

    EXPECT_EQ(cliGet("aws_access_key_id", "dev"), "AKIADEV");
    EXPECT_EQ(cliGet("aws_secret_access_key", "dev"), "dev/secret+key=with=equals");
    EXPECT_EQ(cliGet("region", "dev"), "eu-west-1");
    EXPECT_EQ(cliGet("aws_access_key_id"), "AKIADEFAULT");
    EXPECT_EQ(cliGet("region"), "us-east-2");
    EXPECT_EQ(cliGet("region", "team-blue_2"), "ap-south-1");
    EXPECT_EQ(cliGet("aws_access_key_id", "legacy"), "AKIALEGACY") << "the untouched profile still reads";
    EXPECT_EQ(cliGet("output", "legacy"), "json");

    // Rotating the keys without a region, then deleting a profile.
    Parser::saveStaticKeysProfile("dev", "AKIADEV2", "rotated", std::nullopt);
    Parser::deleteProfile("team-blue_2");
    EXPECT_EQ(cliGet("aws_access_key_id", "dev"), "AKIADEV2");
    EXPECT_EQ(cliGet("region", "dev"), std::nullopt) << "the region was removed";
    RunResult gone = run({kAws, "configure", "get", "region", "--profile", "team-blue_2"}, home.path());
    EXPECT_NE(gone.exitCode, 0) << "the deleted profile must be unknown to the CLI, got: " << gone.out;
}

TEST_F(AwsCliInterop, FilesTheCliWritesAreReadWithTheRightKinds) {
    cliSet("aws_access_key_id", "AKIAKEYS", "keys");
    cliSet("aws_secret_access_key", "keys-secret", "keys");
    cliSet("region", "eu-west-2", "keys");
    cliSet("role_arn", "arn:aws:iam::111122223333:role/Deploy", "deploy");
    cliSet("source_profile", "keys", "deploy");
    cliSet("role_arn", "arn:aws:iam::111122223333:role/Ec2", "onec2");
    cliSet("credential_source", "Ec2InstanceMetadata", "onec2");
    cliSet("credential_process", "/usr/local/bin/creds --profile x=1", "proc");
    cliSet("web_identity_token_file", "/var/run/token", "webid");
    cliSet("sso_start_url", "https://corp.awsapps.com/start", "legacysso");
    cliSet("sso_region", "eu-central-1", "legacysso");
    cliSet("sso_account_id", "111122223333", "legacysso");
    cliSet("sso_role_name", "ReadOnly", "legacysso");
    cliSet("region", "us-east-1");

    auto profiles = Parser::loadProfiles();
    std::vector<std::string> names;
    for (const auto& p : profiles) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"default", "deploy", "keys", "legacysso", "onec2", "proc", "webid"}));

    struct Expect { const char* name; AWSCredentialKind kind; std::optional<std::string> region; };
    const Expect expected[] = {
        {"default", AWSCredentialKind::unknown(), "us-east-1"},
        {"keys", AWSCredentialKind::staticKeys(), "eu-west-2"},
        {"deploy", AWSCredentialKind::assumeRole("keys"), std::nullopt},
        {"onec2", AWSCredentialKind::assumeRole("Ec2InstanceMetadata"), std::nullopt},
        {"proc", AWSCredentialKind::process(), std::nullopt},
        {"webid", AWSCredentialKind::webIdentity(), std::nullopt},
        {"legacysso", AWSCredentialKind::ssoLegacy(), std::nullopt},
    };
    for (const auto& e : expected) {
        const AWSProfile* p = findProfile(profiles, e.name);
        ASSERT_TRUE(p) << e.name;
        EXPECT_EQ(p->credentialKind, e.kind) << e.name;
        EXPECT_EQ(p->region, e.region) << e.name;
    }
    EXPECT_EQ(findProfile(profiles, "legacysso")->sso,
              (AWSSSOConfiguration{std::nullopt, "https://corp.awsapps.com/start", "eu-central-1", "111122223333", "ReadOnly"}));

    // Our edit of the CLI's files leaves the CLI reading everything else as before.
    Parser::saveStaticKeysProfile("keys", "AKIAKEYS2", "keys-secret-2", std::string("eu-west-3"));
    Parser::deleteProfile("proc");
    EXPECT_EQ(cliGet("aws_access_key_id", "keys"), "AKIAKEYS2");
    EXPECT_EQ(cliGet("region", "keys"), "eu-west-3");
    EXPECT_EQ(cliGet("source_profile", "deploy"), "keys");
    EXPECT_EQ(cliGet("credential_process", "proc"), std::nullopt);
}

TEST_F(AwsCliInterop, TokenCacheWrittenBySignInIsUsedByTheCli) {
    SSOStubServer stub;
    stub.config().accounts = {{"111122223333", "Prod", std::nullopt, {"Admin"}}};
    writeConfigSections({
        {"sso-session corp", {{"sso_start_url", "https://corp.awsapps.com/start"}, {"sso_region", "eu-west-1"},
                              {"sso_registration_scopes", "sso:account:access"}}},
        {"profile dev", {{"sso_session", "corp"}, {"sso_account_id", "111122223333"}, {"sso_role_name", "Admin"}}},
        {"profile oldstyle", {{"sso_start_url", "https://old.awsapps.com/start"}, {"sso_region", "eu-west-1"},
                              {"sso_account_id", "111122223333"}, {"sso_role_name", "Admin"}}},
    });
    auto profiles = Parser::loadProfiles();
    ASSERT_TRUE(findProfile(profiles, "dev") && findProfile(profiles, "oldstyle"));

    // Sign in both profiles through the stand-in; each token lands in the cache under its key.
    auto service = serviceFor(stub);
    for (const char* name : {"dev", "oldstyle"}) {
        const AWSSSOConfiguration& sso = *findProfile(profiles, name)->sso;
        service.pollForToken(service.startDeviceAuthorization(sso), sso);
        EXPECT_EQ(pelko::SSOSessionStatus::forProfile(*findProfile(profiles, name)).kind(),
                  pelko::SSOSessionStatus::Kind::signedIn) << name;
    }

    for (const char* name : {"dev", "oldstyle"}) {
        stub.server().clearRequests();
        RunResult r = cliWithSSOStub({"configure", "export-credentials", "--profile", name, "--format", "process"}, stub.baseUrl());
        ASSERT_EQ(r.exitCode, 0) << name << ": the CLI did not find or use our cached token: " << r.err;
        auto creds = nlohmann::json::parse(r.out, nullptr, false);
        ASSERT_TRUE(creds.is_object()) << r.out;
        EXPECT_EQ(creds.value("AccessKeyId", ""), "ASIASTUBROLE") << name;
        auto calls = stub.requestsTo("/federation/credentials");
        ASSERT_EQ(calls.size(), 1u) << name;
        EXPECT_EQ(calls[0].header("x-amz-sso_bearer_token"), "stub-access-token") << name;
        EXPECT_EQ(calls[0].queryParam("account_id"), "111122223333");
        EXPECT_EQ(calls[0].queryParam("role_name"), "Admin");
        EXPECT_TRUE(stub.requestsTo("/token").empty()) << name << ": a fresh token needs no refresh";
    }
}

TEST_F(AwsCliInterop, CliRefreshesOurTokenAndWeReadTheFileItWrites) {
    SSOStubServer stub;
    stub.config().accounts = {{"111122223333", "Prod", std::nullopt, {"Admin"}}};
    writeConfigSections({
        {"sso-session corp", {{"sso_start_url", "https://corp.awsapps.com/start"}, {"sso_region", "eu-west-1"}}},
        {"profile dev", {{"sso_session", "corp"}, {"sso_account_id", "111122223333"}, {"sso_role_name", "Admin"}}},
    });
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    pelko::CachedSSOToken ours;
    ours.accessToken = "stub-access-token";
    ours.expiresAt = now + std::chrono::minutes(5);  // inside the CLI's 15-minute refresh window
    ours.clientId = "stub-client-id";
    ours.clientSecret = "stub-client-secret";
    ours.refreshToken = "stub-refresh-token";
    ours.region = "eu-west-1";
    ours.registrationExpiresAt = now + std::chrono::hours(24 * 30);
    ours.startUrl = "https://corp.awsapps.com/start";
    pelko::SSOLoginService::writeCachedToken(ours, "corp");

    RunResult r = cliWithSSOStub({"configure", "export-credentials", "--profile", "dev", "--format", "process"}, stub.baseUrl());
    ASSERT_EQ(r.exitCode, 0) << r.err;

    auto refreshes = stub.requestsTo("/token");
    ASSERT_EQ(refreshes.size(), 1u) << "the CLI should refresh a token that expires within 15 minutes";
    auto body = nlohmann::json::parse(refreshes[0].body);
    EXPECT_EQ(body.value("grantType", ""), "refresh_token");
    EXPECT_EQ(body.value("clientId", ""), "stub-client-id");
    EXPECT_EQ(body.value("clientSecret", ""), "stub-client-secret");
    EXPECT_EQ(body.value("refreshToken", ""), "stub-refresh-token");
    auto calls = stub.requestsTo("/federation/credentials");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].header("x-amz-sso_bearer_token"), "stub-access-token-refreshed-1");

    auto theirs = pelko::readCachedSSOToken("corp");
    ASSERT_TRUE(theirs) << "the file the CLI wrote must decode: " << pelko::test::readFile(pelko::ssoCacheFileURL("corp"));
    EXPECT_EQ(theirs->accessToken, "stub-access-token-refreshed-1");
    EXPECT_EQ(theirs->refreshToken, "stub-refresh-token-1");
    EXPECT_EQ(theirs->clientId, ours.clientId);
    EXPECT_EQ(theirs->registrationExpiresAt, ours.registrationExpiresAt);
    EXPECT_GT(theirs->expiresAt, ours.expiresAt);
}
