// What Pelko writes to the AWS shared files and the SSO token cache, the AWS CLI reads, and the
// other way round. Uses Debian's AWS CLI at /usr/bin/aws (CI installs the awscli package), with HOME
// at a temporary folder and every AWS_* variable removed from its environment. The CLI's start-up
// is most of its run time, so the checks of one moment run as one batch of CLI commands in one
// process of the CLI's own code.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/ProfileCredentialsProvider.h"
#include "Pelko/models/SSOSessionStatus.h"
#include "Pelko/services/AWSCredentialsParser.h"
#include "Pelko/services/SSOLoginService.h"
#include "support/FakeTransport.h"
#include "support/SSOStubServer.h"
#include "support/ScopedEnvironment.h"
#include "support/StubHttpServer.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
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

// An exit code of -1 means that there is no normal exit to report: the process was not started, or
// a signal ended it. It cannot be mistaken for a real code, which lies between 0 and 255.
struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs argv directly (no shell) with HOME set, the AWS_* and Python path variables removed, and
// loopback kept off any proxy.
RunResult run(const std::vector<std::string>& argv, const std::string& home,
              const std::map<std::string, std::string>& extraEnv = {}) {
    // The child's environment is built as a separate list, so this process's own variables stay as
    // they are.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        // AWS_ is matched as a prefix, so AWS_PROFILE and AWS_REGION both go, while HOME and the
        // others must match the whole name. They are dropped here because new values are appended
        // below, and two entries of one name would leave it to the child which one counts.
        if (name.rfind("AWS_", 0) == 0 || name == "HOME" || name == "PYTHONPATH" || name == "PYTHONHOME" ||
            name == "NO_PROXY" || name == "no_proxy")
            continue;
        env.push_back(entry);
    }
    env.push_back("HOME=" + home);
    env.push_back("NO_PROXY=127.0.0.1,localhost");
    env.push_back("no_proxy=127.0.0.1,localhost");
    env.push_back("AWS_PAGER=");
    // These come after the filter, so a test can hand the child an AWS_ variable, such as
    // AWS_CONFIG_FILE, that would have been removed had it been inherited.
    for (const auto& [k, v] : extraEnv) env.push_back(k + "=" + v);

    // These arrays only point into the strings of argv and env, so neither vector may change until
    // posix_spawn has returned. The call wants non-const pointers and a null pointer at the end of
    // both arrays.
    std::vector<char*> argvp, envp;
    for (const auto& a : argv) argvp.push_back(const_cast<char*>(a.c_str()));
    argvp.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    int outPipe[2], errPipe[2];
    // Close-on-exec keeps the child from inheriting the pipes' original descriptors. A failure
    // here gives the default result, whose exit code is -1.
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicates at 1 and 2 do not carry the close-on-exec flag, so they stay open in the
    // program that is started.
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    // With /dev/null as standard input, a command that asks a question meets the end of input at
    // once and does not hang the test.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so argv[0] must be a full path such as kCliPython. It
    // returns the error number itself, and 0 means that the child was started.
    int rc = posix_spawn(&pid, argvp[0], &actions, nullptr, argvp.data(), envp.data());
    // The parent's copies of the write ends are closed next. While one of them stayed open, the
    // reads below would never see the end of the output, even after the child had exited.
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
    // Both pipes are read as data arrives. Reading one to its end first could block for ever: the
    // child would stop at a full second pipe and never close the first.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    int open = 2;
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) break;
        for (int i = 0; i < 2; ++i) {
            // poll skips an entry whose descriptor is negative, so a finished pipe is passed over
            // here while the other is still read.
            if (fds[i].fd < 0 || !fds[i].revents) continue;
            char buf[4096];
            ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            // A closed pipe is also reported through revents. The read then returns 0, which ends
            // this stream, and two such ends finish the loop.
            if (n <= 0) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            } else {
                (i == 0 ? result.out : result.err).append(buf, static_cast<std::size_t>(n));
            }
        }
    }
    // The child is waited for only after its output has been drained, since it could not exit
    // while blocked on a full pipe. The call also removes its process entry.
    int status = 0;
    ::waitpid(pid, &status, 0);
    // WEXITSTATUS has a meaning only after a normal exit, so a child ended by a signal is reported
    // as -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The CLI prints a value followed by a line end, so "eu-west-1\n" becomes "eu-west-1". Spaces are
// kept, and a text made only of line ends becomes empty.
std::string chomp(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

// GoogleTest builds a new fixture for each test, so a test starts with its own home folder and an
// empty cliEnv. What the CLI or the parser leaves there does not carry over to the next test.
class AwsCliInterop : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so a machine without the CLI
    // gives this one message and not a series of failed comparisons.
    void SetUp() override {
        if (::access(kAws, X_OK) != 0)
            GTEST_FAIL() << kAws << " is missing: these tests need Debian's AWS CLI (apt-get install awscli).";
    }

    // Runs each command line (the arguments after "aws") as the CLI's own driver does, one after
    // the other in one process; every command reads the files afresh, as a new "aws" would.
    std::vector<RunResult> cliBatch(const std::vector<std::vector<std::string>>& commands) {
        const std::string script = home.path() + "/aws_batch.py";
        const std::string input = home.path() + "/aws_batch.json";
        // The script catches what each command prints, so its own standard output holds nothing
        // but the JSON list of results. The CLI leaves by SystemExit on bad arguments. Catching
        // that turns it into an exit code, with 1 for a code that is not an integer, and lets the
        // commands after it still run.
        pelko::test::writeFile(script,
                               "import contextlib, io, json, sys\n"
                               "import awscli  # the CLI's own botocore\n"
                               "from awscli.clidriver import create_clidriver\n"
                               "results = []\n"
                               "for args in json.load(open(sys.argv[1])):\n"
                               "    out, err = io.StringIO(), io.StringIO()\n"
                               "    with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):\n"
                               "        try:\n"
                               "            rc = create_clidriver().main(args)\n"
                               "        except SystemExit as e:\n"
                               "            rc = e.code if isinstance(e.code, int) else 1\n"
                               "    results.append({'exitCode': rc, 'out': out.getvalue(), 'err': err.getvalue()})\n"
                               "json.dump(results, sys.stdout)\n");
        // The commands travel as a JSON file, so values with spaces, quotes or equals signs arrive
        // unchanged and need no quoting.
        pelko::test::writeFile(input, nlohmann::json(commands).dump());
        RunResult batch = run({kCliPython, script, input}, home.path(), cliEnv);
        // With exceptions turned off, output that is not JSON gives a discarded value. That value
        // is not an array, so the check below reports it together with the CLI's error text.
        auto parsed = nlohmann::json::parse(batch.out, nullptr, false);
        std::vector<RunResult> results;
        if (batch.exitCode != 0 || !parsed.is_array() || parsed.size() != commands.size()) {
            ADD_FAILURE() << "the CLI batch did not run: " << batch.err;
            // Callers index the results by command, so a failed batch still returns one entry for
            // each. Their exit code of -1 reads as a failed command: cliGet turns it into nullopt
            // and cliSet reports it.
            results.resize(commands.size());
            return results;
        }
        for (const auto& r : parsed)
            results.push_back({r.value("exitCode", -1), r.value("out", std::string()), r.value("err", std::string())});
        return results;
    }

    // One `aws configure get <key> [--profile <profile>]` per query (profile "" = none): the values,
    // nullopt where the CLI has none.
    using Query = std::pair<std::string, std::string>;
    // The values come back in the order of the queries. {"region", "dev"} becomes "configure get
    // region --profile dev", and a query without a profile leaves the option out, so the CLI uses
    // its default profile.
    std::vector<std::optional<std::string>> cliGet(const std::vector<Query>& queries) {
        std::vector<std::vector<std::string>> commands;
        for (const auto& [key, profile] : queries) {
            commands.push_back({"configure", "get", key});
            if (!profile.empty()) commands.back().insert(commands.back().end(), {"--profile", profile});
        }
        std::vector<std::optional<std::string>> values;
        // `aws configure get` exits with a non-zero code when the key or the profile is unknown,
        // and that is what becomes nullopt. An empty answer with exit code 0 would stay an empty
        // string.
        for (const RunResult& r : cliBatch(commands))
            values.push_back(r.exitCode == 0 ? std::optional<std::string>(chomp(r.out)) : std::nullopt);
        return values;
    }

    // `aws configure set <key> <value> --profile <profile>` for each (key, value, profile).
    void cliSet(const std::vector<std::array<std::string, 3>>& settings) {
        // The settings run in the given order, so a later one finds the file as the earlier ones
        // left it, and several keys can build up one profile.
        std::vector<std::vector<std::string>> commands;
        for (const auto& [key, value, profile] : settings) {
            commands.push_back({"configure", "set", key, value});
            if (!profile.empty()) commands.back().insert(commands.back().end(), {"--profile", profile});
        }
        auto results = cliBatch(commands);
        // cliBatch returns as many results as it was given commands, even when it fails, so
        // settings[i] is in range.
        for (std::size_t i = 0; i < results.size(); ++i)
            EXPECT_EQ(results[i].exitCode, 0) << "aws configure set " << settings[i][0] << " failed: " << results[i].err;
    }

    // The AWS CLI itself, with its SSO and SSO OIDC clients pointed at the stand-in (the CLI of
    // Debian 12 reads no endpoint setting for them).
    RunResult cliWithSSOStub(const std::vector<std::string>& args, const std::string& stubUrl) {
        // The script replaces the method on botocore's Session class before the CLI's main runs,
        // so clients the CLI creates later pass through it. Only "sso" and "sso-oidc" get the
        // other endpoint; the remaining arguments go on to the original method.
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

    // The AWS CLI itself with its STS client pointed at `stubUrl`, answering its MFA prompt with
    // `code` (it reads the code from standard input when there is no terminal).
    RunResult cliWithStsStub(const std::vector<std::string>& args, const std::string& stubUrl, const std::string& code) {
        // The code prompt prefers the controlling terminal, so a run started from a shell would
        // wait for a person to type. The script first leaves the terminal with setsid, then puts
        // the code into sys.stdin, where the prompt looks next. setsid fails for a process that
        // already leads its group, and the script carries on in that case.
        std::string script = home.path() + "/aws_with_sts_stub.py";
        pelko::test::writeFile(script,
                               "import io, os, sys\n"
                               "import awscli  # the CLI's own botocore\n"
                               "import botocore.session\n"
                               "_create = botocore.session.Session.create_client\n"
                               "def create_client(self, service_name, *args, **kwargs):\n"
                               "    if service_name == 'sts':\n"
                               "        kwargs['endpoint_url'] = os.environ['PELKO_STS_STUB_URL']\n"
                               "    return _create(self, service_name, *args, **kwargs)\n"
                               "botocore.session.Session.create_client = create_client\n"
                               "try:\n"
                               "    os.setsid()  # no terminal: the prompt reads standard input\n"
                               "except OSError:\n"
                               "    pass\n"
                               "sys.stdin = io.StringIO(os.environ['PELKO_MFA_CODE'] + '\\n')\n"
                               "from awscli.clidriver import main\n"
                               "sys.exit(main())\n");
        std::vector<std::string> argv{kCliPython, script};
        argv.insert(argv.end(), args.begin(), args.end());
        return run(argv, home.path(), {{"PELKO_STS_STUB_URL", stubUrl}, {"PELKO_MFA_CODE", code}});
    }

    pelko::SSOLoginService serviceFor(const SSOStubServer& stub) {
        pelko::SSOLoginService::Options o;
        o.oidcEndpointUrl = stub.baseUrl();
        o.portalEndpointUrl = stub.baseUrl();
        o.env = [](const std::string&) { return std::optional<std::string>(); };
        o.wait = [](std::chrono::milliseconds, const pelko::CancellationToken&) {};
        return pelko::SSOLoginService(std::move(o));
    }

    // The sections are applied one after another to the same lines, and the file is written once
    // at the end. The lines read first are the starting point, so a test can add sections to a
    // file that the CLI has already written.
    void writeConfigSections(const std::vector<std::pair<std::string, Parser::KeyValueList>>& sections) {
        std::string path = Parser::configFilePath();
        auto lines = Parser::readLines(path);
        for (const auto& [name, pairs] : sections) lines = Parser::upsertSection(name, pairs, lines);
        Parser::writeFile(lines, path);
    }

    TempHome home;
    // Variables every CLI run of cliBatch gets besides HOME (e.g. the paths of the shared files).
    std::map<std::string, std::string> cliEnv;
};

// The result points into the given vector, so it is valid only while that vector lives unchanged.
// It is null when no profile has the name, and tests check this before they use it.
const AWSProfile* findProfile(const std::vector<AWSProfile>& profiles, const std::string& name) {
    for (const auto& p : profiles)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace

TEST_F(AwsCliInterop, ProfilesOurWriterSavesAreReadByTheCli) {
    // Files as a user keeps them: comments (also after a header), another profile, CLI-style
    // spacing, and keys of an earlier session of the profile we save.
    home.writeAwsFile("credentials",
                      "# work keys\n[legacy] # since 2019\naws_access_key_id=AKIALEGACY\naws_secret_access_key=old\n"
                      "[temp] ; from a sign-in\naws_access_key_id = ASIATEMP\naws_secret_access_key = t\n"
                      "aws_session_token = old-token\nregion = us-west-2\n");
    // The same profile is [legacy] in the credentials file and [profile legacy] in the config
    // file. An edit of either file must leave both readable.
    home.writeAwsFile("config", "[profile legacy]\nregion=us-west-1\noutput = json\n");

    // The secret contains equals signs, so it survives only if reader and writer split a line at
    // its first "=".
    Parser::saveStaticKeysProfile("dev", "AKIADEV", "dev/secret+key=with=equals", std::string("eu-west-1"));
    Parser::saveStaticKeysProfile("default", "AKIADEFAULT", "default-secret", std::string("us-east-2"));
    Parser::saveStaticKeysProfile("team-blue_2", "AKIABLUE", "blue-secret", std::string("ap-south-1"));
    // This save replaces temporary keys with long-term ones. If the old session token stayed, the
    // CLI would send it along with keys it does not belong to.
    Parser::saveStaticKeysProfile("temp", "AKIATEMP", "long-term", std::string("eu-north-1"));

    // Queries and expected values match by position. The two queries with no profile name read
    // what was saved as "default".
    EXPECT_EQ(cliGet({{"aws_access_key_id", "dev"},
                      {"aws_secret_access_key", "dev"},
                      {"region", "dev"},
                      {"aws_access_key_id", ""},
                      {"region", ""},
                      {"region", "team-blue_2"},
                      {"aws_access_key_id", "legacy"},
                      {"output", "legacy"},
                      {"aws_access_key_id", "temp"},
                      {"aws_session_token", "temp"},
                      {"region", "temp"}}),
              (std::vector<std::optional<std::string>>{
                  "AKIADEV", "dev/secret+key=with=equals", "eu-west-1", "AKIADEFAULT", "us-east-2", "ap-south-1",
                  "AKIALEGACY",  // the untouched profile, under a header with a comment, still reads
                  "json",
                  "AKIATEMP", std::nullopt,  // the old session token went with the old keys
                  "eu-north-1",              // the saved region, not the credentials file's old one
              }));

    // Rotating the keys without a region, then deleting a profile.
    Parser::saveStaticKeysProfile("dev", "AKIADEV2", "rotated", std::nullopt);
    // "team-blue_2" had a region that the CLI read above, so the failure to find it below comes
    // from this deletion.
    Parser::deleteProfile("team-blue_2");
    auto after = cliBatch({{"configure", "get", "aws_access_key_id", "--profile", "dev"},
                           {"configure", "get", "region", "--profile", "dev"},
                           {"configure", "get", "region", "--profile", "team-blue_2"}});
    // Exit codes are compared as well as text, since the last two commands are expected to fail
    // and print no value.
    EXPECT_EQ(after[0].exitCode, 0);
    EXPECT_EQ(chomp(after[0].out), "AKIADEV2");
    EXPECT_NE(after[1].exitCode, 0) << "the region was removed, got: " << after[1].out;
    EXPECT_NE(after[2].exitCode, 0) << "the deleted profile must be unknown to the CLI, got: " << after[2].out;
}

TEST_F(AwsCliInterop, FilesNamedByTheEnvironmentAreWhereWeWriteAndTheCliReads) {
    // Files kept outside ~/.aws, named as the CLI's users name them: one with "~", one absolute.
    pelko::test::ScopedEnvironment env;
    // The test creates neither this folder nor ~/.config/aws, so the first save has to find or
    // make them.
    const std::string credentials = home.path() + "/keys/aws-credentials";
    // No shell is involved, so the "~" arrives as written, and both Pelko and the CLI must expand
    // it to the home folder themselves.
    env.set("AWS_CONFIG_FILE", "~/.config/aws/config");
    env.set("AWS_SHARED_CREDENTIALS_FILE", credentials);
    // The same paths are given twice because env changes only this process. run() drops inherited
    // AWS_ variables, so the CLI learns of the files only through cliEnv.
    cliEnv = {{"AWS_CONFIG_FILE", "~/.config/aws/config"}, {"AWS_SHARED_CREDENTIALS_FILE", credentials}};

    Parser::saveStaticKeysProfile("dev", "AKIADEV", "secret-dev", std::string("eu-west-2"));
    Parser::saveStaticKeysProfile("ops", "AKIAOPS", "secret-ops", std::string("mars-north-1"));
    EXPECT_FALSE(std::filesystem::exists(home.awsDir())) << "nothing is written under ~/.aws";
    EXPECT_TRUE(std::filesystem::exists(home.path() + "/.config/aws/config"));
    // The mask removes bits outside the permission bits before comparing, and the equality then
    // demands exactly 0600: no access for the group or others.
    EXPECT_EQ(std::filesystem::status(credentials).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << "the named credentials file is owner-only like ~/.aws/credentials";
    EXPECT_EQ(cliGet({{"aws_access_key_id", "dev"}, {"aws_secret_access_key", "dev"}, {"region", "dev"},
                      {"region", "ops"}}),
              (std::vector<std::optional<std::string>>{"AKIADEV", "secret-dev", "eu-west-2", "mars-north-1"}));

    // What the CLI writes there is what the app lists.
    cliSet({{{"region", "ap-southeast-7", "ci"}}, {{"aws_access_key_id", "AKIACI", "ci"}}});
    // "ci" was created by the CLI alone, so it is listed only if the parser reads the files named
    // by the variables.
    const auto list = Parser::loadProfileList();
    const AWSProfile* ci = findProfile(list.profiles, "ci");
    ASSERT_NE(ci, nullptr);
    EXPECT_EQ(ci->region, std::optional<std::string>("ap-southeast-7"));

    // An IAM Identity Center set-up writes its sections as the setup sheet does.
    writeConfigSections({{"sso-session corp", {{"sso_start_url", "https://corp.example/start"}, {"sso_region", "eu-west-1"}}},
                         {"profile sso", {{"sso_session", "corp"}, {"sso_account_id", "111111111111"}, {"sso_role_name", "Admin"}}}});
    // "ops" had its keys in one file and its region in the other. The queries after this check
    // that it is gone while "dev" and the new SSO sections still read.
    Parser::deleteProfile("ops");
    EXPECT_EQ(cliGet({{"aws_access_key_id", "ops"}, {"aws_access_key_id", "dev"}, {"sso_account_id", "sso"},
                      {"sso_session", "sso"}}),
              (std::vector<std::optional<std::string>>{std::nullopt, "AKIADEV", "111111111111", "corp"}));
    // The check is repeated because the CLI's writes, the section writes and the deletion came
    // after the first one, and none of them may fall back to ~/.aws.
    EXPECT_FALSE(std::filesystem::exists(home.awsDir()));
}

TEST_F(AwsCliInterop, FilesTheCliWritesAreReadWithTheRightKinds) {
    // `aws configure set` puts the access key and its secret into the credentials file and the
    // other settings into the config file. The profile "keys" is therefore spread over both, and
    // the parser has to join them.
    cliSet({
        {"aws_access_key_id", "AKIAKEYS", "keys"},
        {"aws_secret_access_key", "keys-secret", "keys"},
        {"region", "eu-west-2", "keys"},
        {"role_arn", "arn:aws:iam::111122223333:role/Deploy", "deploy"},
        {"source_profile", "keys", "deploy"},
        {"role_arn", "arn:aws:iam::111122223333:role/Ec2", "onec2"},
        {"credential_source", "Ec2InstanceMetadata", "onec2"},
        {"credential_process", "/usr/local/bin/creds --profile x=1", "proc"},
        {"role_arn", "arn:aws:iam::111122223333:role/Web", "webid"},
        {"web_identity_token_file", "/var/run/token", "webid"},
        {"sso_start_url", "https://corp.awsapps.com/start", "legacysso"},
        {"sso_region", "eu-central-1", "legacysso"},
        {"sso_account_id", "111122223333", "legacysso"},
        {"sso_role_name", "ReadOnly", "legacysso"},
        {"region", "us-east-1", ""},
    });

    auto profiles = Parser::loadProfiles();
    std::vector<std::string> names;
    for (const auto& p : profiles) names.push_back(p.name);
    // The expected list is in name order, whereas the CLI was given "keys" first and "default"
    // last, so the order of the files must not show through.
    EXPECT_EQ(names, (std::vector<std::string>{"default", "deploy", "keys", "legacysso", "onec2", "proc", "webid"}));

    // One row gives what the parser should conclude from a profile's keys. "default" has a region
    // and nothing to sign with, so its kind is unknown. "onec2" names a credential source in place
    // of a profile, and that name becomes the source of the role. "webid" also has a role_arn, but
    // its token file makes it a web identity and not an assumed role.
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
        // The lookup may return null and the next lines dereference it, so this check has to be
        // fatal.
        ASSERT_TRUE(p) << e.name;
        EXPECT_EQ(p->credentialKind, e.kind) << e.name;
        EXPECT_EQ(p->region, e.region) << e.name;
    }
    // The first member is empty because this profile carries its start URL itself and names no
    // sso-session. The loop above has already shown that the profile exists.
    EXPECT_EQ(findProfile(profiles, "legacysso")->sso,
              (AWSSSOConfiguration{std::nullopt, "https://corp.awsapps.com/start", "eu-central-1", "111122223333", "ReadOnly"}));

    // Our edit of the CLI's files leaves the CLI reading everything else as before.
    Parser::saveStaticKeysProfile("keys", "AKIAKEYS2", "keys-secret-2", std::string("eu-west-3"));
    // "deploy" uses "keys" as its source, so the queries check that its link survives both the
    // changed keys and the removal of an unrelated section.
    Parser::deleteProfile("proc");
    EXPECT_EQ(cliGet({{"aws_access_key_id", "keys"},
                      {"region", "keys"},
                      {"source_profile", "deploy"},
                      {"credential_process", "proc"}}),
              (std::vector<std::optional<std::string>>{"AKIAKEYS2", "eu-west-3", "keys", std::nullopt}));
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
    // The two profiles cover both ways of naming a cached token: the CLI files it under the
    // session name for "dev", and under the start URL for "oldstyle", which has no session.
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
        // The header shows that the CLI sent the token from our cache file. Its exit code alone
        // would not tell where the token came from.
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
    // The cache file stores times as text in whole seconds. Without the rounding, 12:00:00.7 would
    // come back as 12:00:00 and the comparison of registrationExpiresAt below would fail.
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    pelko::aws::CachedSSOToken ours;
    ours.accessToken = "stub-access-token";
    ours.expiresAt = now + std::chrono::minutes(5);  // inside the CLI's 15-minute refresh window
    // A refresh needs the client's id and secret as well as the refresh token. The registration is
    // dated 30 days ahead so that the CLI still regards the client as usable.
    ours.clientId = "stub-client-id";
    ours.clientSecret = "stub-client-secret";
    ours.refreshToken = "stub-refresh-token";
    ours.region = "eu-west-1";
    ours.registrationExpiresAt = now + std::chrono::hours(24 * 30);
    ours.startUrl = "https://corp.awsapps.com/start";
    // The token is filed under the session name, which must equal the name in [sso-session corp]
    // for the CLI to find it.
    pelko::SSOLoginService::writeCachedToken(ours, "corp");

    RunResult r = cliWithSSOStub({"configure", "export-credentials", "--profile", "dev", "--format", "process"}, stub.baseUrl());
    ASSERT_EQ(r.exitCode, 0) << r.err;

    auto refreshes = stub.requestsTo("/token");
    ASSERT_EQ(refreshes.size(), 1u) << "the CLI should refresh a token that expires within 15 minutes";
    auto body = nlohmann::json::parse(refreshes[0].body);
    // The body must repeat the three values from our file, which shows that the CLI understood the
    // names under which we stored them.
    EXPECT_EQ(body.value("grantType", ""), "refresh_token");
    EXPECT_EQ(body.value("clientId", ""), "stub-client-id");
    EXPECT_EQ(body.value("clientSecret", ""), "stub-client-secret");
    EXPECT_EQ(body.value("refreshToken", ""), "stub-refresh-token");
    auto calls = stub.requestsTo("/federation/credentials");
    ASSERT_EQ(calls.size(), 1u);
    // The credentials request must carry the new token. The old one would still have been valid
    // for about five minutes, so success alone would not prove that the refresh was used.
    EXPECT_EQ(calls[0].header("x-amz-sso_bearer_token"), "stub-access-token-refreshed-1");

    auto theirs = pelko::aws::readCachedSSOToken("corp");
    ASSERT_TRUE(theirs) << "the file the CLI wrote must decode: " << pelko::test::readFile(pelko::aws::ssoCacheFileURL("corp"));
    EXPECT_EQ(theirs->accessToken, "stub-access-token-refreshed-1");
    EXPECT_EQ(theirs->refreshToken, "stub-refresh-token-1");
    // The CLI rewrites the whole file, so the client registration has to survive. Losing it would
    // leave the next refresh without a client to name.
    EXPECT_EQ(theirs->clientId, ours.clientId);
    EXPECT_EQ(theirs->registrationExpiresAt, ours.registrationExpiresAt);
    // ours.expiresAt was five minutes after the start, so a later time can come only from the
    // refreshed token.
    EXPECT_GT(theirs->expiresAt, ours.expiresAt);
}

// ---- roles assumed with an MFA code share the CLI's cache

namespace {

// Both MFA tests use this one text because the CLI derives the name of its cache entry from the
// role's settings, such as the ARN, the MFA serial, the external ID and the duration. Pelko has to
// arrive at the same name from the same settings.
const char* const kMfaRoleConfig =
    "[profile admin]\n"
    "role_arn = arn:aws:iam::123456789012:role/Admin\n"
    "source_profile = base\n"
    "mfa_serial = arn:aws:iam::123456789012:mfa/me\n"
    "external_id = corp-1\n"
    "duration_seconds = 3600\n"
    "region = us-east-1\n";
const char* const kMfaBaseCredentials = "[base]\naws_access_key_id = BASEKEY\naws_secret_access_key = BASESECRET\n";

// The secret and the session token are made from the key ID: "ASIAOURS" gives "secret-ASIAOURS"
// and "token-ASIAOURS". A test can therefore tell whose answer it is looking at. The ID goes into
// the XML unescaped, so it must not contain markup characters.
std::string assumeRoleAnswer(const std::string& keyId, std::chrono::system_clock::time_point expiration) {
    return "<AssumeRoleResponse xmlns=\"https://sts.amazonaws.com/doc/2011-06-15/\"><AssumeRoleResult><Credentials>"
           "<AccessKeyId>" + keyId + "</AccessKeyId><SecretAccessKey>secret-" + keyId + "</SecretAccessKey>"
           "<SessionToken>token-" + keyId + "</SessionToken><Expiration>" + pelko::aws::formatRfc3339(expiration) +
           "</Expiration></Credentials><AssumedRoleUser><AssumedRoleId>AROA:s</AssumedRoleId>"
           "<Arn>arn:aws:sts::123456789012:assumed-role/Admin/s</Arn></AssumedRoleUser></AssumeRoleResult>"
           "<ResponseMetadata><RequestId>r</RequestId></ResponseMetadata></AssumeRoleResponse>";
}

}  // namespace

TEST_F(AwsCliInterop, AnMfaRoleWeAssumedServesTheCliWithoutAnotherCode) {
    // The provider's cache belongs to the process and not to the fixture, so credentials held from
    // an earlier test could otherwise answer here without a request.
    pelko::aws::ProfileCredentialsProvider::clearCache();
    home.writeAwsFile("config", kMfaRoleConfig);
    home.writeAwsFile("credentials", kMfaBaseCredentials);
    auto transport = std::make_shared<pelko::test::FakeTransport>();
    // The expiration lies an hour ahead so that the credentials are still fresh when the CLI reads
    // them.
    transport->respond(200, assumeRoleAnswer("ASIAOURS", std::chrono::system_clock::now() + std::chrono::hours(1)));
    pelko::aws::ProfileCredentialsOptions options;
    options.transport = transport;
    options.env = [](const std::string&) { return std::optional<std::string>(); };
    options.homeDir = home.path();
    options.mfaCodePrompt = [](const pelko::aws::MfaCodeRequest&) { return std::optional<std::string>("123456"); };
    // This call assumes the role and must also leave the answer in the CLI's cache folder under
    // homeDir, which the batch below reads.
    ASSERT_EQ(pelko::aws::ProfileCredentialsProvider("admin", options).credentials().accessKeyId, "ASIAOURS");
    // The code from the prompt has to appear in the request. This shows that the role was really
    // assumed with MFA and not taken from a cache.
    ASSERT_EQ(transport->lastRequest().form("TokenCode"), "123456");

    // With no terminal and nothing on standard input, the CLI could not ask for a code: it has to
    // find ours under its own key.
    auto results = cliBatch({{"configure", "export-credentials", "--profile", "admin", "--format", "process"}});
    ASSERT_EQ(results[0].exitCode, 0) << results[0].err;
    auto printed = nlohmann::json::parse(results[0].out, nullptr, false);
    ASSERT_TRUE(printed.is_object()) << results[0].out;
    EXPECT_EQ(printed.value("AccessKeyId", ""), "ASIAOURS");
    EXPECT_EQ(printed.value("SecretAccessKey", ""), "secret-ASIAOURS");
    EXPECT_EQ(printed.value("SessionToken", ""), "token-ASIAOURS");
    // Removes this role for later tests in the same process. An assertion that fails earlier skips
    // this line, which is why the test also clears the cache at its start.
    pelko::aws::ProfileCredentialsProvider::clearCache();
}

TEST_F(AwsCliInterop, AnMfaRoleTheCliAssumedServesUsWithoutAnotherCode) {
    pelko::aws::ProfileCredentialsProvider::clearCache();
    home.writeAwsFile("config", kMfaRoleConfig);
    home.writeAwsFile("credentials", kMfaBaseCredentials);
    // The server's handler fills the list while the test body reads it, so both take this lock.
    std::mutex mutex;
    std::vector<std::map<std::string, std::string>> assumed;
    pelko::test::StubHttpServer sts([&](const pelko::test::StubRequest& request) {
        std::map<std::string, std::string> form;
        // Should a field occur twice, the last value stays in the map.
        for (const auto& [key, value] : pelko::test::decodeForm(request.body)) form[key] = value;
        {
            std::lock_guard lock(mutex);
            assumed.push_back(form);
        }
        pelko::test::StubResponse response;
        response.headers = {{"Content-Type", "text/xml"}};
        response.body = assumeRoleAnswer("ASIATHEIRS", std::chrono::system_clock::now() + std::chrono::hours(1));
        return response;
    });
    RunResult r = cliWithStsStub({"configure", "export-credentials", "--profile", "admin", "--format", "process"},
                                 sts.baseUrl(), "654321");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    {
        std::lock_guard lock(mutex);
        // One recorded request means that the CLI assumed the role exactly once, with the code it
        // was given. That answer should now be in its cache.
        ASSERT_EQ(assumed.size(), 1u);
        EXPECT_EQ(assumed[0]["Action"], "AssumeRole");
        EXPECT_EQ(assumed[0]["TokenCode"], "654321");
        EXPECT_EQ(assumed[0]["SerialNumber"], "arn:aws:iam::123456789012:mfa/me");
    }

    // This transport is given no answer, since the provider is expected to find the role on disk
    // and send nothing.
    auto transport = std::make_shared<pelko::test::FakeTransport>();
    pelko::aws::ProfileCredentialsOptions options;
    options.transport = transport;
    options.env = [](const std::string&) { return std::optional<std::string>(); };
    options.homeDir = home.path();
    options.mfaCodePrompt = [](const pelko::aws::MfaCodeRequest&) {
        // ADD_FAILURE is used because a fatal assertion returns without a value, which a lambda
        // with a result cannot do. The empty answer then stands for a prompt without a code.
        ADD_FAILURE() << "asked for a code although the CLI's cache holds the role";
        return std::optional<std::string>();
    };
    const auto credentials = pelko::aws::ProfileCredentialsProvider("admin", options).credentials();
    EXPECT_EQ(credentials.accessKeyId, "ASIATHEIRS");
    EXPECT_EQ(credentials.sessionToken, "token-ASIATHEIRS");
    EXPECT_TRUE(credentials.expiration.has_value());
    // Without this check, a needless STS request that was ignored or failed quietly would go
    // unnoticed, as the keys alone do not show it.
    EXPECT_EQ(transport->requestCount(), 0u);
    pelko::aws::ProfileCredentialsProvider::clearCache();
}
