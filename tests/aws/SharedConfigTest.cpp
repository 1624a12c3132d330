#include "Pelko/aws/SharedConfig.h"
#include "Pelko/aws/ShellWords.h"
#include "support/ScopedEnvironment.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

using pelko::aws::ConfigSection;
using pelko::aws::parseIniSections;
using pelko::aws::SharedConfig;
using pelko::aws::ShellWordsError;
using pelko::aws::splitShellWords;
using pelko::test::TempHome;

namespace {

using Words = std::vector<std::string>;
using Values = std::map<std::string, std::string>;

std::string show(const Words& words) {
    std::string out = "[";
    for (size_t i = 0; i < words.size(); ++i) out += (i ? ", " : "") + ("<" + words[i] + ">");
    return out + "]";
}

// ---- splitting command lines

struct SplitCase {
    const char* name;
    const char* line;
    Words expected;
};

TEST(ShellWordsTest, SplitsAsAShellDoesWithoutExpanding) {
    const SplitCase cases[] = {
        {"plain words", "/usr/bin/creds --profile dev", {"/usr/bin/creds", "--profile", "dev"}},
        {"runs of blanks, tabs, newlines", "  a \t b\n\nc  ", {"a", "b", "c"}},
        {"double-quoted path with space", R"("/opt/my tools/creds" x)", {"/opt/my tools/creds", "x"}},
        {"single quotes keep everything", R"('a "b" \c $HOME')", {R"(a "b" \c $HOME)"}},
        {"backslash escapes a blank", R"(my\ tool arg)", {"my tool", "arg"}},
        {"backslash escapes a quote", R"(say \"hi\")", {"say", "\"hi\""}},
        {"double quotes: \\ \" $ ` escaped", R"("a\\b\"c\$d\`e")", {"a\\b\"c$d`e"}},
        {"double quotes: other backslashes stay", R"("C:\temp\n")", {R"(C:\temp\n)"}},
        {"quotes join adjacent text", R"(--opt="a b"'c d'e)", {"--opt=a bc de"}},
        {"empty quotes make an empty word", R"(cmd "" '')", {"cmd", "", ""}},
        {"no variables, globs or substitutions", "echo $HOME *.txt $(id) `id` ~", {"echo", "$HOME", "*.txt", "$(id)", "`id`", "~"}},
        {"no operators", "a|b;c&&d>e", {"a|b;c&&d>e"}},
        {"backslash-newline joins", "ab\\\ncd", {"abcd"}},
        {"nothing at all", "   ", {}},
    };
    for (const auto& c : cases) {
        Words got = splitShellWords(c.line);
        EXPECT_EQ(got, c.expected) << c.name << ": expected " << show(c.expected) << ", got " << show(got);
    }
}

TEST(ShellWordsTest, RejectsUnbalancedInputWithoutRepeatingIt) {
    for (const char* line : {R"(creds "--secret=hunter2)", "creds '--secret=hunter2", "creds --secret=hunter2\\"}) {
        try {
            splitShellWords(line);
            ADD_FAILURE() << "expected ShellWordsError for " << line;
        } catch (const ShellWordsError& e) {
            EXPECT_EQ(std::string(e.what()).find("hunter2"), std::string::npos) << e.what();
        }
    }
}

// ---- the INI layer

const ConfigSection* findSection(const std::vector<std::pair<std::string, ConfigSection>>& sections, const std::string& name) {
    for (const auto& [n, s] : sections) {
        if (n == name) return &s;
    }
    return nullptr;
}

TEST(SharedConfigTest, ReadsKeysValuesAndCommentsAsTheCliDoes) {
    const char* text =
        "# leading comment\n"
        "[profile dev]\n"
        "   indented_key = yes\n"
        "Region = eu-west-1\n"
        "  ; indented comment\n"
        "output: json\n"
        "credential_process = /bin/creds --arg=1 --other: 2\n"
        "note = keep # this is not a comment\n"
        "   continued = part of note\n"
        "empty =\n"
        "SSO_Role_Name = Admin\n";
    auto sections = parseIniSections(text);
    const ConfigSection* dev = findSection(sections, "profile dev");
    ASSERT_NE(dev, nullptr);
    const Values expected = {
        {"region", "eu-west-1"},
        {"output", "json"},
        {"credential_process", "/bin/creds --arg=1 --other: 2"},
        {"note", "keep # this is not a comment\ncontinued = part of note"},
        {"indented_key", "yes"},
        {"empty", ""},
        {"sso_role_name", "Admin"},
    };
    EXPECT_EQ(dev->values, expected);
    EXPECT_TRUE(dev->subsections.empty());
}

TEST(SharedConfigTest, ContinuationLinesAndSubsections) {
    const char* text =
        "[services local]\n"
        "s3 =\n"
        "  endpoint_url = http://localhost:4566\n"
        "\n"
        "  # a comment inside\n"
        "  Addressing_Style = path\n"
        "dynamodb =\n"
        "    endpoint_url=http://localhost:8000\n"
        "[profile p]\n"
        "description = first line\n"
        "   second line\n"
        "\n"
        "bare =\n"
        "\n"
        "after = 1\n";
    SharedConfig config = SharedConfig::parse(text, "");
    const ConfigSection* services = config.services("local");
    ASSERT_NE(services, nullptr);
    const auto* s3 = services->subsection("s3");
    ASSERT_NE(s3, nullptr);
    EXPECT_EQ(*s3, (Values{{"endpoint_url", "http://localhost:4566"}, {"Addressing_Style", "path"}}));
    const auto* ddb = services->subsection("dynamodb");
    ASSERT_NE(ddb, nullptr);
    EXPECT_EQ(*ddb, (Values{{"endpoint_url", "http://localhost:8000"}}));
    EXPECT_FALSE(services->get("s3")) << "a sub-section is not a plain value";

    auto p = config.profile("p");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->value("description"), "first line\nsecond line");
    EXPECT_EQ(p->get("bare"), std::optional<std::string>(""));
    EXPECT_EQ(p->subsection("bare"), nullptr) << "an empty value followed by a blank line is no sub-section";
    EXPECT_EQ(p->value("after"), "1");
}

TEST(SharedConfigTest, SectionKindsOfTheConfigFile) {
    const char* config =
        "[default]\nregion = us-east-1\n"
        "[profile dev]\nregion = eu-west-1\n"
        "[ profile  spaced ]\nregion = eu-west-2\n"
        "[profile \"with blank\"]\nregion = eu-west-3\n"
        "[profile trailing] ; text after the bracket\nregion = eu-north-1\n"
        "[profile]\nregion = bad-1\n"
        "[profile a b]\nregion = bad-2\n"
        "[profiles c]\nregion = bad-3\n"
        "[plain]\nregion = bad-4\n"
        "[sso-session corp]\nsso_start_url = https://corp.awsapps.com/start\nsso_region = eu-central-1\n"
        "[services local]\ns3 =\n  endpoint_url = http://localhost:1\n";
    SharedConfig c = SharedConfig::parse(config, "");
    EXPECT_EQ(c.profileNames(), (Words{"default", "dev", "spaced", "trailing", "with blank"}));
    EXPECT_EQ(c.profile("with blank")->value("region"), "eu-west-3");
    EXPECT_EQ(c.profile("trailing")->value("region"), "eu-north-1");
    ASSERT_NE(c.ssoSession("corp"), nullptr);
    EXPECT_EQ(c.ssoSession("corp")->value("sso_region"), "eu-central-1");
    EXPECT_NE(c.services("local"), nullptr);
    EXPECT_FALSE(c.profile("plain"));
    EXPECT_FALSE(c.profile("corp"));
}

TEST(SharedConfigTest, CredentialsFileSectionsAreProfilesAsNamed) {
    SharedConfig c = SharedConfig::parse("", "[default]\na = 1\n[profile x]\nb = 2\n[ Dev ]\nc = 3\n");
    EXPECT_EQ(c.profileNames(), (Words{"Dev", "default", "profile x"}));
    EXPECT_FALSE(c.profile("x"));
}

TEST(SharedConfigTest, CredentialsFileValuesOverrideConfigFileValues) {
    SharedConfig c = SharedConfig::parse(
        "[profile dev]\nregion = eu-west-1\naws_access_key_id = FROMCONFIG\nrole_arn = arn:aws:iam::1:role/r\n",
        "[dev]\naws_access_key_id = FROMCREDENTIALS\naws_secret_access_key = s\n");
    auto dev = c.profile("dev");
    ASSERT_TRUE(dev);
    EXPECT_EQ(dev->value("aws_access_key_id"), "FROMCREDENTIALS");
    EXPECT_EQ(dev->value("aws_secret_access_key"), "s");
    EXPECT_EQ(dev->value("region"), "eu-west-1");
    EXPECT_EQ(dev->value("role_arn"), "arn:aws:iam::1:role/r");
    ASSERT_NE(c.configFileProfile("dev"), nullptr);
    EXPECT_EQ(c.configFileProfile("dev")->value("aws_access_key_id"), "FROMCONFIG");
    ASSERT_NE(c.credentialsFileProfile("dev"), nullptr);
    EXPECT_FALSE(c.credentialsFileProfile("dev")->has("region"));
}

TEST(SharedConfigTest, ProfileDefaultSectionWinsOverDefault) {
    SharedConfig either = SharedConfig::parse("[default]\nregion = a\n", "");
    EXPECT_EQ(either.profile("default")->value("region"), "a");
    for (const char* text : {"[default]\nregion = a\nx = 1\n[profile default]\nregion = b\n",
                             "[profile default]\nregion = b\n[default]\nregion = a\nx = 1\n"}) {
        SharedConfig c = SharedConfig::parse(text, "");
        EXPECT_EQ(c.profile("default")->value("region"), "b") << text;
        EXPECT_FALSE(c.profile("default")->has("x")) << text;
    }
}

TEST(SharedConfigTest, ToleratesWhatThePythonReaderRejects) {
    const char* text =
        "\xEF\xBB\xBF"  // UTF-8 byte-order mark
        "orphan = before any section\r\n"
        "[profile dev]\r\n"
        "region = eu-west-1\r\n"
        "this line has no delimiter\r\n"
        "= no key\r\n"
        "region = eu-west-2\r\n"
        "[profile other]\r"
        "k = v\r"
        "[profile dev]\r\n"
        "output = json\r\n";
    SharedConfig c = SharedConfig::parse(text, "");
    EXPECT_EQ(c.profileNames(), (Words{"dev", "other"}));
    auto dev = c.profile("dev");
    EXPECT_EQ(dev->values, (Values{{"region", "eu-west-2"}, {"output", "json"}}));
    EXPECT_EQ(c.profile("other")->value("k"), "v");
}

TEST(SharedConfigTest, LoadsBothFilesFromTheHomeFolder) {
    TempHome home;
    EXPECT_TRUE(SharedConfig::load(home.path()).profileNames().empty()) << "missing files count as empty";

    home.writeAwsFile("config", "[profile a]\nregion = eu-west-1\n");
    home.writeAwsFile("credentials", "[b]\naws_access_key_id = K\n");
    SharedConfig c = SharedConfig::load();  // the empty home folder means $HOME
    EXPECT_EQ(c.profileNames(), (Words{"a", "b"}));
    EXPECT_EQ(SharedConfig::configFilePath(), home.path() + "/.aws/config");
    EXPECT_EQ(SharedConfig::credentialsFilePath(home.path()), home.path() + "/.aws/credentials");
}

TEST(SharedConfigTest, TheEnvironmentNamesTheFilesWithTheHomeFolderExpanded) {
    TempHome home;
    pelko::test::ScopedEnvironment env;
    struct Case { const char* value; std::string expected; };
    const Case cases[] = {
        {"~/.config/aws/config", home.path() + "/.config/aws/config"},
        {"/etc/aws/config", "/etc/aws/config"},
        {"relative/config", "relative/config"},
        {"~other/config", "~other/config"},
    };
    for (const Case& c : cases) {
        env.set("AWS_CONFIG_FILE", c.value);
        env.set("AWS_SHARED_CREDENTIALS_FILE", c.value);
        EXPECT_EQ(SharedConfig::configFilePath(), c.expected) << c.value;
        EXPECT_EQ(SharedConfig::credentialsFilePath(), c.expected) << c.value;
    }
    env.set("AWS_CONFIG_FILE", "");
    EXPECT_EQ(SharedConfig::configFilePath(), home.path() + "/.aws/config") << "an empty value counts as unset";

    pelko::test::writeFile(home.path() + "/cfg", "[profile named]\nregion = ap-east-2\n");
    home.writeAwsFile("config", "[profile decoy]\n");
    env.set("AWS_CONFIG_FILE", "~/cfg");
    env.unset("AWS_SHARED_CREDENTIALS_FILE");
    SharedConfig c = SharedConfig::load();
    EXPECT_EQ(c.profileNames(), (Words{"named"}));
    EXPECT_EQ(c.profile("named")->value("region"), "ap-east-2");
    EXPECT_NE(SharedConfig::currentStamps(), SharedConfig::Stamps{}) << "the stamps are those of the named file";
}

TEST(SharedConfigTest, AnUnreadableFileIsAnErrorNotAnEmptyFile) {
    TempHome home;
    // A folder where the file should be cannot be read, even by root.
    std::filesystem::create_directories(home.awsDir() + "/credentials");
    home.writeAwsFile("config", "[profile a]\nregion = eu-west-1\n");
    EXPECT_THROW(SharedConfig::load(home.path()), std::system_error);
}

}  // namespace
