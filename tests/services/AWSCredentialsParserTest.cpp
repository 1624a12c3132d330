/*
 * Tests how the AWS credentials and config files are read into profiles and how they are edited
 * without harming the rest of their text. The Reader tests go from text to a section table and on
 * to profiles with a credential kind and SSO settings. The Lines tests call the editing functions
 * on vectors of lines, with no need of a written file in most cases. The Writer tests save and
 * delete profiles in a temporary home and compare the bytes left on disk. The load and save calls
 * take no path, so the TempHome has to exist before them and outlive them.
 */
#include "Pelko/services/AWSCredentialsParser.h"
#include "Pelko/aws/SharedConfig.h"
#include "support/ScopedEnvironment.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sys/stat.h>

using pelko::AWSCredentialKind;
using pelko::AWSCredentialsParser;
using pelko::AWSProfile;
using pelko::AWSSSOConfiguration;
using pelko::test::TempHome;
using Parser = AWSCredentialsParser;
using Lines = AWSCredentialsParser::Lines;

namespace {

// Returns the permission bits without the file type, so a regular file with st_mode 0100600 gives
// 0600. stat follows symbolic links, so for a link this is the mode of its target.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
    // compile in this function. After a failed stat the zeroed struct makes the result 0.
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// Keeps the order of the profiles, so a comparison with the result checks the sorting as well as
// the names.
std::vector<std::string> namesOf(const std::vector<AWSProfile>& profiles) {
    std::vector<std::string> names;
    for (const auto& p : profiles) names.push_back(p.name);
    return names;
}

// The pointer leads into the caller's vector, so keep that vector alive and unchanged while using
// it, and do not pass a temporary. The name must match exactly, including its letter case; nullptr
// means there is no such profile.
const AWSProfile* findProfile(const std::vector<AWSProfile>& profiles, const std::string& name) {
    for (const auto& p : profiles)
        if (p.name == name) return &p;
    return nullptr;
}

// Loads the profiles of the two files given as text (an absent file when the text is nullptr).
std::vector<AWSProfile> load(const TempHome& home, const char* credentials, const char* config) {
    // A nullptr leaves the file out, while an empty string creates an empty file. Tests rely on
    // the difference between a missing and an empty file.
    if (credentials) home.writeAwsFile("credentials", credentials);
    if (config) home.writeAwsFile("config", config);
    return Parser::loadProfiles();
}

// Gives a kind as text, so that a failed comparison can be read. The names are picked by the
// number of the enum value, so this array has to stay in the order of AWSCredentialKind::Kind and
// grow with it.
std::string describe(const AWSCredentialKind& k) {
    static const char* names[] = {"staticKeys", "sso", "ssoLegacy", "assumeRole", "process", "webIdentity", "environment", "unknown"};
    std::string s = names[static_cast<int>(k.kind())];
    // An empty payload and a missing one must look different: assumeRole with an empty string
    // gives "assumeRole()", and without a payload "assumeRole(none)".
    if (k.payload()) s += "(" + *k.payload() + ")";
    else if (k.is(AWSCredentialKind::Kind::assumeRole)) s += "(none)";
    return s;
}

}  // namespace

// ======================================================================== reader

TEST(AWSCredentialsParserReader, NoFilesNoProfiles) {
    TempHome home;
    EXPECT_TRUE(Parser::loadProfiles().empty());
}

// The extra entry needs a key ID and a secret that both have text. A session token changes nothing
// about that, and the entry is listed even when neither file exists.
TEST(AWSCredentialsParserReader, EnvironmentKeysAreOneExtraEntryWhileSet) {
    struct Case {
        const char* label;
        std::map<std::string, std::string> variables;
        const char* credentials;
        std::vector<std::string> expected;
    };
    const char* files = "[default]\naws_access_key_id = A\naws_secret_access_key = B\n";
    const std::vector<Case> cases = {
        {"no keys", {}, files, {"default"}},
        {"both keys", {{"AWS_ACCESS_KEY_ID", "K"}, {"AWS_SECRET_ACCESS_KEY", "S"}}, files, {"default", "Environment"}},
        {"keys without files", {{"AWS_ACCESS_KEY_ID", "K"}, {"AWS_SECRET_ACCESS_KEY", "S"}, {"AWS_SESSION_TOKEN", "T"}}, nullptr,
         {"Environment"}},
        {"only the key id", {{"AWS_ACCESS_KEY_ID", "K"}}, files, {"default"}},
        {"an empty secret", {{"AWS_ACCESS_KEY_ID", "K"}, {"AWS_SECRET_ACCESS_KEY", ""}}, files, {"default"}},
        {"a file profile of that name wins", {{"AWS_ACCESS_KEY_ID", "K"}, {"AWS_SECRET_ACCESS_KEY", "S"}},
         "[Environment]\naws_access_key_id = A\naws_secret_access_key = B\n", {"Environment"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The home and the variables are made anew inside the loop, so a case does not start with
        // the files of the one before it.
        TempHome home;
        pelko::test::ScopedEnvironment env;
        for (const auto& [name, value] : c.variables) env.set(name, value);
        const std::vector<AWSProfile> profiles = load(home, c.credentials, nullptr);
        std::vector<std::string> names;
        for (const AWSProfile& p : profiles) names.push_back(p.name);
        EXPECT_EQ(names, c.expected);
        const AWSProfile* entry = findProfile(profiles, "Environment");
        // The name alone does not tell where the entry came from: a [Environment] section in the
        // credentials file yields the same name, but isEnvironment() is false for it. Cases that
        // list no such entry skip the check.
        if (entry) EXPECT_EQ(entry->isEnvironment(), std::string(c.label) != "a file profile of that name wins");
        EXPECT_FALSE(std::filesystem::exists(home.awsDir() + "/config")) << "loading writes nothing";
    }
}

TEST(AWSCredentialsParserReader, TheEnvironmentNamesBothFiles) {
    TempHome home;
    pelko::test::ScopedEnvironment env;
    // The default credentials file holds a profile of its own, [home], so that reading it by
    // mistake would show up as a second profile below.
    home.writeAwsFile("credentials", "[home]\naws_access_key_id = A\naws_secret_access_key = B\n");
    pelko::test::writeFile(home.path() + "/c", "[profile named]\nregion = ap-southeast-6\n");
    pelko::test::writeFile(home.path() + "/k", "[named]\naws_access_key_id = A\naws_secret_access_key = B\n");
    // One path starts with a tilde and the other is absolute: the tilde has to be expanded to the
    // home folder, while the absolute path is used as it stands.
    env.set("AWS_CONFIG_FILE", "~/c");
    env.set("AWS_SHARED_CREDENTIALS_FILE", home.path() + "/k");
    EXPECT_EQ(Parser::configFilePath(), home.path() + "/c");
    EXPECT_EQ(Parser::credentialsFilePath(), home.path() + "/k");
    const auto profiles = Parser::loadProfiles();
    ASSERT_EQ(profiles.size(), 1u) << "~/.aws/credentials is not read while another file is named";
    // [profile named] in one file and [named] in the other are the same profile, so the region
    // comes from the config file and the key pair from the credentials file.
    EXPECT_EQ(profiles[0].name, "named");
    EXPECT_EQ(profiles[0].region, std::optional<std::string>("ap-southeast-6"));
    EXPECT_EQ(profiles[0].credentialKind, AWSCredentialKind::staticKeys());
}

// Puts the line rules of the reader into one text. The checks below take them one at a time, so a
// new rule needs a line here and a check there.
TEST(AWSCredentialsParserReader, IniLineRules) {
    auto table = Parser::parseIniText(
        "orphan = ignored\n"
        "  # comment\n"
        "; another\n"
        "[ first ]\n"
        "  region =  eu-west-1  # trailing\n"
        "credential_process = cmd --arg=1 --b==2\n"
        "aws access key id = spaced\n"
        "no equals sign here\n"
        " = empty key\n"
        "dup = one\n"
        "dup = two\n"
        "[]\n"
        "k = in empty section\n"
        "[first]\n"
        "later = merged\n"
        "\tindented = plain line\n");
    // "[]" opens a section whose name is empty, and the second [first] adds its keys to the
    // section that is already there instead of replacing it.
    ASSERT_EQ(table.size(), 2u) << "sections: first and the empty name";
    const auto& first = table.at("first");
    // A # or ; makes a comment only at the start of a line, after any blanks. Behind a value it
    // belongs to the value, so "eu-west-1  # trailing" is kept whole.
    EXPECT_EQ(first.at("region"), "eu-west-1  # trailing");
    // The line is split at its first equals sign; later ones stay in the value, which commands
    // with --arg=1 depend on.
    EXPECT_EQ(first.at("credential_process"), "cmd --arg=1 --b==2");
    EXPECT_EQ(first.at("aws access key id"), "spaced");
    EXPECT_EQ(first.at(""), "empty key");
    // Within a section the last line for a key wins. The save code has to allow for this when a
    // key is written more than once.
    EXPECT_EQ(first.at("dup"), "two");
    EXPECT_EQ(first.at("later"), "merged");
    // An indented line is an ordinary key line here, not a continuation of the line above it.
    EXPECT_EQ(first.at("indented"), "plain line");
    // A key line before the first header belongs to no section and is not carried into the one
    // that follows.
    EXPECT_EQ(first.count("orphan"), 0u);
    EXPECT_EQ(table.at("").at("k"), "in empty section");
}

TEST(AWSCredentialsParserReader, EveryLineBreakCharacterEndsALine) {
    const std::string lf = "[a]\nx = 1\ny = 2\n";
    // The separators are CR LF, CR, vertical tab, form feed, and the UTF-8 forms of U+0085, U+2028
    // and U+2029. Text split by one of them has to give the same table as text split by line
    // feeds.
    for (std::string sep : {"\r\n", "\r", "\v", "\f", "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"}) {
        std::string text = "[a]" + sep + "x = 1" + sep + "y = 2" + sep;
        EXPECT_EQ(Parser::parseIniText(text), Parser::parseIniText(lf)) << "separator bytes size " << sep.size();
    }
    // Unicode blanks trim like spaces; U+200B (zero width) is not white space.
    auto table = Parser::parseIniText("[b]\n\xC2\xA0key\xE3\x80\x80=\xE2\x80\x83value\t\n\xE2\x80\x8Bzw = 1\n");
    // The key is surrounded by U+00A0 and U+3000, and the value by U+2003 and a tab; all of them
    // are trimmed away.
    EXPECT_EQ(table.at("b").at("key"), "value");
    // The zero width space stays part of the key, so the lookup has to include its three bytes.
    EXPECT_EQ(table.at("b").count("\xE2\x80\x8Bzw"), 1u);
}

TEST(AWSCredentialsParserReader, UnreadableOrNonUtf8FilesReadAsNothing) {
    TempHome home;
    // FF and FE cannot occur in UTF-8, so this file is refused as text although its header line is
    // plain ASCII.
    home.writeAwsFile("credentials", "[bad]\naws_access_key_id = \xFF\xFE\n");
    std::filesystem::create_directories(home.awsDir() + "/config");  // a directory, cannot be read as a file
    EXPECT_TRUE(Parser::loadProfiles().empty());
    // One bad sequence empties the whole table, including the valid [a] header before it. C0 AF is
    // a two-byte form of "/", which UTF-8 allows only as one byte.
    EXPECT_TRUE(Parser::parseIniText("[a]\nk = \xC0\xAF\n").empty()) << "overlong form is not UTF-8";
    EXPECT_TRUE(Parser::parseIniText("[a]\nk = \xED\xA0\x80\n").empty()) << "a surrogate is not UTF-8";
}

// loadProfiles gives just the profiles, so an unusable file looks the same there as an empty one.
// loadProfileList also returns the reasons, as sentences that can be shown to the user.
TEST(AWSCredentialsParserReader, SaysWhyAFileReadsAsEmpty) {
    TempHome home;
    EXPECT_TRUE(Parser::loadProfileList().problems.empty()) << "missing files are no problem";
    home.writeAwsFile("credentials", "[bad]\naws_access_key_id = \xFF\xFE\n");
    std::filesystem::create_directories(home.awsDir() + "/config");
    auto list = Parser::loadProfileList();
    EXPECT_TRUE(list.profiles.empty());
    // The order is fixed, credentials file first and config file second. Each sentence names the
    // path; the text in brackets is the system's message for the failed read.
    EXPECT_EQ(list.problems,
              (std::vector<std::string>{
                  "The profiles of " + home.awsDir() + "/credentials are not shown: the file is not valid UTF-8 text.",
                  "The profiles of " + home.awsDir() + "/config are not shown: the file cannot be read (Is a directory).",
              }));
}

// Both files are merged into one list. The config text mixes sections that are profiles with some
// that are not, and the credentials text has a header that would mean something else in the config
// file.
TEST(AWSCredentialsParserReader, ProfilesFromBothFiles) {
    TempHome home;
    auto profiles = load(home,
                         "[default]\n"
                         "aws_access_key_id = AKIADEFAULT\n"
                         "aws_secret_access_key = s\n"
                         "[profile creds-prefixed]\n"
                         "aws_access_key_id = A\n"
                         "[Default]\n"
                         "aws_access_key_id = B\n"
                         "[both]\n"
                         "aws_access_key_id = C\n"
                         "region = from-credentials\n",
                         "[profile only-config]\n"
                         "region = eu-north-1\n"
                         "[profile default]\n"
                         "region = us-west-2\n"
                         "[notaprofile]\n"
                         "region = x\n"
                         "[profile both]\n"
                         "region = from-config\n"
                         "sso_session = corp\n"
                         "[profile    ]\n"
                         "region = nameless\n"
                         "[sso-session corp]\n"
                         "sso_start_url = https://corp.awsapps.com/start\n"
                         "sso_region = eu-west-1\n");
    // In the config file [notaprofile] lacks the prefix, [profile    ] has no name and
    // [sso-session corp] is not a profile, so none of them is listed. In the credentials file the
    // prefix has no meaning, so "profile creds-prefixed" keeps it as part of the name. "Default"
    // and "default" are two profiles.
    EXPECT_EQ(namesOf(profiles), (std::vector<std::string>{"default", "Default", "both", "only-config", "profile creds-prefixed"}));
    const AWSProfile* def = findProfile(profiles, "default");
    ASSERT_TRUE(def);
    EXPECT_EQ(def->region, "us-west-2") << "\"profile default\" feeds the default profile";
    // The key ID comes from the credentials file and the region from the config file, which shows
    // that the two sections were joined and neither replaced the other.
    EXPECT_EQ(def->credentialKind, AWSCredentialKind::staticKeys());

    const AWSProfile* onlyConfig = findProfile(profiles, "only-config");
    ASSERT_TRUE(onlyConfig);
    // A region by itself says nothing about how to sign in, so the kind is unknown, but the
    // profile is still listed.
    EXPECT_EQ(*onlyConfig, (AWSProfile{"only-config", "eu-north-1", AWSCredentialKind::unknown(), std::nullopt}));

    const AWSProfile* both = findProfile(profiles, "both");
    ASSERT_TRUE(both);
    EXPECT_EQ(both->region, "from-credentials") << "the credentials file wins for the same key";
    EXPECT_EQ(both->credentialKind, AWSCredentialKind::sso("corp")) << "sso_session outranks aws_access_key_id";
    // The start URL is not written in the profile: it comes from the [sso-session corp] section
    // that sso_session names.
    ASSERT_TRUE(both->sso);
    EXPECT_EQ(both->sso->startUrl, "https://corp.awsapps.com/start");
}

TEST(AWSCredentialsParserReader, SortsDefaultFirstThenByCodePoint) {
    TempHome home;
    // The key "k" means nothing to the parser, yet the sections are listed as profiles: having a
    // section is enough.
    auto profiles = load(home, "[zeta]\nk=v\n[Alpha]\nk=v\n[default]\nk=v\n[alpha]\nk=v\n[_x]\nk=v\n[\xC3\xA9t\xC3\xA9]\nk=v\n[2nd]\nk=v\n",
                         nullptr);
    // After "default" the order goes by character code: "2" (32 hex), "A" (41), "_" (5F), "a"
    // (61), "z" (7A), then "é", whose first byte is C3. So capitals come before small letters, and
    // the order does not depend on a locale.
    EXPECT_EQ(namesOf(profiles),
              (std::vector<std::string>{"default", "2nd", "Alpha", "_x", "alpha", "zeta", "\xC3\xA9t\xC3\xA9"}));
}

// A profile can hold keys for several ways to sign in, and the kind is settled by a fixed
// precedence between them. For instance, a profile with sso_session, role_arn and a token file is
// sso, and one with a token file and credential_process is webIdentity.
TEST(AWSCredentialsParserReader, CredentialKinds) {
    using K = AWSCredentialKind;
    struct Case { Parser::Section keys; K kind; };
    // For most kinds it is the presence of a key that counts, not its value: an empty
    // sso_start_url still gives ssoLegacy. A secret without a key ID is not enough for staticKeys,
    // and key names in another letter case are not recognised. For a role, source_profile is taken
    // before credential_source, and an empty source_profile differs from none at all.
    const Case cases[] = {
        {{}, K::unknown()},
        {{{"region", "us-east-1"}}, K::unknown()},
        {{{"sso_session", "  corp\t"}, {"aws_access_key_id", "A"}}, K::sso("corp")},
        {{{"sso_session", ""}}, K::sso("")},
        {{{"sso_start_url", ""}, {"role_arn", "arn"}}, K::ssoLegacy()},
        {{{"role_arn", "arn"}, {"source_profile", "base"}, {"credential_source", "Environment"}}, K::assumeRole("base")},
        {{{"role_arn", "arn"}, {"credential_source", "Ec2InstanceMetadata"}}, K::assumeRole("Ec2InstanceMetadata")},
        {{{"role_arn", "arn"}}, K::assumeRole(std::nullopt)},
        {{{"role_arn", "arn"}, {"source_profile", ""}}, K::assumeRole(std::string())},
        {{{"web_identity_token_file", "/t"}, {"credential_process", "x"}}, K::webIdentity()},
        // A web identity profile as the AWS CLI writes it names the role it takes as well.
        {{{"role_arn", "arn"}, {"web_identity_token_file", "/t"}}, K::webIdentity()},
        {{{"role_arn", "arn"}, {"web_identity_token_file", ""}, {"source_profile", "base"}}, K::webIdentity()},
        {{{"sso_session", "corp"}, {"role_arn", "arn"}, {"web_identity_token_file", "/t"}}, K::sso("corp")},
        {{{"credential_process", "x"}, {"aws_access_key_id", "A"}}, K::process()},
        {{{"aws_access_key_id", ""}}, K::staticKeys()},
        {{{"aws_secret_access_key", "S"}}, K::unknown()},
        {{{"Region", "x"}, {"AWS_ACCESS_KEY_ID", "A"}}, K::unknown()},
    };
    for (const auto& c : cases) {
        // The keys are joined into one line so that a failure shows which input it belongs to, as
        // the cases have no label.
        std::string keys;
        for (const auto& [k, v] : c.keys) keys += k + "=" + v + " ";
        EXPECT_EQ(describe(Parser::credentialKind(c.keys)), describe(c.kind)) << "keys: " << keys;
    }
}

TEST(AWSCredentialsParserReader, SSOSettingsOfSessionsLegacyAndSourceChains) {
    TempHome home;
    // The config text sets up the three places the SSO settings can come from: a named session,
    // the profile's own older keys, and another profile reached through source_profile. The later
    // sections are ways in which this search finds nothing.
    auto profiles = load(home, nullptr,
                         "[sso-session corp]\n"
                         "sso_start_url = https://corp.awsapps.com/start\n"
                         "sso_region = eu-west-1\n"
                         "[sso-session  noregion ]\n"
                         "sso_start_url = https://x/start\n"
                         "[sso-session ]\n"
                         "sso_region = us-east-1\n"
                         "[profile dev]\n"
                         "sso_session =  corp \n"
                         "sso_account_id = 111122223333\n"
                         "sso_role_name = Admin\n"
                         "[profile legacy]\n"
                         "sso_start_url = https://legacy/start\n"
                         "sso_region = us-east-2\n"
                         "sso_account_id = 444455556666\n"
                         "[profile half-legacy]\n"
                         "sso_start_url = https://half/start\n"
                         "source_profile = dev\n"
                         "[profile role]\n"
                         "role_arn = arn:aws:iam::1:role/r\n"
                         "source_profile = middle\n"
                         "[profile middle]\n"
                         "role_arn = arn:aws:iam::1:role/m\n"
                         "source_profile =  legacy \n"
                         "[profile missing-session]\n"
                         "sso_session = nope\n"
                         "sso_start_url = https://own/start\n"
                         "sso_region = eu-west-1\n"
                         "[profile session-without-region]\n"
                         "sso_session = noregion\n"
                         "[profile loop-a]\n"
                         "source_profile = loop-b\n"
                         "[profile loop-b]\n"
                         "source_profile = loop-a\n"
                         "[profile self]\n"
                         "role_arn = arn\n"
                         "source_profile = self\n"
                         "[profile dangling]\n"
                         "source_profile = nobody\n");
    // Returns a copy of the profile's settings. A profile that is not listed also gives nullopt,
    // so the EXPECT_TRUE is needed to tell a missing profile from one without SSO settings.
    auto sso = [&](const char* name) {
        const AWSProfile* p = findProfile(profiles, name);
        EXPECT_TRUE(p) << name;
        return p ? p->sso : std::nullopt;
    };
    // The start URL and region come from the session section, while the account and role come from
    // the profile itself. The blanks around "corp" in the profile are trimmed before the session
    // is looked up.
    EXPECT_EQ(sso("dev"), (AWSSSOConfiguration{"corp", "https://corp.awsapps.com/start", "eu-west-1", "111122223333", "Admin"}));
    // The older form has no session name, and a role that is not given stays nullopt instead of
    // becoming an empty string.
    EXPECT_EQ(sso("legacy"), (AWSSSOConfiguration{std::nullopt, "https://legacy/start", "us-east-2", "444455556666", std::nullopt}));
    EXPECT_EQ(sso("half-legacy"), sso("dev")) << "a start URL without region falls through to source_profile";
    // The search goes from role to middle and from there to legacy, so it has to follow more than
    // one step. The result is the whole set of legacy, including account 444455556666.
    EXPECT_EQ(sso("role"), sso("legacy")) << "a chain of sources carries the source's settings, account and role";
    // Once a profile names a session, its own start URL and region are not used as a substitute,
    // although this profile has both. The kind stays sso with the name that was not found.
    EXPECT_EQ(sso("missing-session"), std::nullopt);
    EXPECT_EQ(findProfile(profiles, "missing-session")->credentialKind, AWSCredentialKind::sso("nope"));
    EXPECT_EQ(sso("session-without-region"), std::nullopt);
    // loop-a leads to loop-b and back again, and "self" leads to itself. The search has to notice
    // a profile it has already visited, or it would not end.
    EXPECT_EQ(sso("loop-a"), std::nullopt);
    EXPECT_EQ(sso("loop-b"), std::nullopt);
    EXPECT_EQ(sso("self"), std::nullopt);
    EXPECT_EQ(sso("dangling"), std::nullopt);

    auto sessions = Parser::ssoSessions(Parser::parseIniFile(home.awsDir() + "/config"));
    // The session without a region is kept in this table; it is the step from session to profile
    // that needs the region and gives nullopt for it. Blanks around the session name are trimmed,
    // so "[sso-session  noregion ]" is found as "noregion".
    EXPECT_EQ(sessions.size(), 2u) << "corp and noregion; the nameless session is skipped";
    EXPECT_EQ(sessions.count("noregion"), 1u);
}

TEST(AWSCredentialsParserReader, EmptyAndCommentOnlyFilesAddNothing) {
    TempHome home;
    // Neither file is missing here: one has no bytes and the other has nothing but comments and
    // blank lines.
    EXPECT_TRUE(load(home, "", "# only\n; comments\n\n   \n").empty());
}

TEST(AWSCredentialsParserReader, CrLfReadsLikeLf) {
    TempHome a;
    // This result is taken before the second home is made, because load() hands no path to the
    // parser.
    auto lf = load(a, "[p]\naws_access_key_id = A\n", "[profile p]\nregion = eu-west-1\n");
    TempHome b;
    auto crlf = load(b, "[p]\r\naws_access_key_id = A\r\n", "[profile p]\r\nregion = eu-west-1\r\n");
    EXPECT_EQ(lf, crlf);
    // Two empty lists would be equal as well, so the size is checked before the content.
    ASSERT_EQ(crlf.size(), 1u);
    EXPECT_EQ(crlf[0].region, "eu-west-1");
}

// ======================================================================== line operations

TEST(AWSCredentialsParserLines, ReadLinesSplitsAtLineFeedOnly) {
    // readLines serves the editing functions, not the reader. It leaves a carriage return on its
    // line and gives an empty last entry for a final line feed, so joining the lines with line
    // feeds restores the same bytes.
    TempHome home;
    EXPECT_TRUE(Parser::readLines(home.awsDir() + "/missing").empty());
    home.writeAwsFile("empty", "");
    // A missing file gives no lines, but an empty file gives one empty line. A section added later
    // therefore starts at the top of a new file, but below an empty line in an empty one.
    EXPECT_EQ(Parser::readLines(home.awsDir() + "/empty"), Lines{""});
    home.writeAwsFile("crlf", "[a]\r\nk = v\r\n");
    EXPECT_EQ(Parser::readLines(home.awsDir() + "/crlf"), (Lines{"[a]\r", "k = v\r", ""}));
    home.writeAwsFile("noeol", "x\ny");
    EXPECT_EQ(Parser::readLines(home.awsDir() + "/noeol"), (Lines{"x", "y"}));
}

TEST(AWSCredentialsParserLines, SectionRange) {
    // The ranges below are indexes into this vector, counted from 0, with the end one past the
    // last line of the section.
    Lines lines{"[a]", "k = v", "", "# c", " [ b ] ", "[b]", "x = 1", "  [c]", "[a]"};
    // The section runs to the next header, so [a] takes in the blank line and the comment at 2 and
    // 3. sectionRange gives the first part alone; the second [a] at 8 appears only in the result
    // of sectionRanges.
    EXPECT_EQ(Parser::sectionRange("a", lines), (Parser::SectionRange{0, 4}));
    EXPECT_EQ(Parser::sectionRange("b", lines), (Parser::SectionRange{4, 5})) << "blanks inside the brackets do not count";
    EXPECT_EQ(Parser::sectionRange("c", lines), (Parser::SectionRange{7, 8}));
    EXPECT_EQ(Parser::sectionRange("A", lines), std::nullopt);
    EXPECT_EQ(Parser::sectionRanges("a", lines), (std::vector<Parser::SectionRange>{{0, 4}, {8, 9}}));
    // Two headers in a row give a part that holds nothing but its header: 4 to 5, and then 5 to 7.
    EXPECT_EQ(Parser::sectionRanges("b", lines), (std::vector<Parser::SectionRange>{{4, 5}, {5, 7}}));
    EXPECT_EQ(Parser::sectionRange("a", Lines{"[a]\r", "k = v"}), (Parser::SectionRange{0, 2}))
        << "a carriage return after the header does not hide it";
}

// A header may have blanks around it, blanks inside the brackets and a comment behind it, and the
// name comes out the same. In "[a]b]" the first closing bracket does not end the name. An empty
// name is a result of its own and differs from nullopt, which means that the line is not a header.
TEST(AWSCredentialsParserLines, HeaderNamesAsEveryReaderReadsThem) {
    struct Case { const char* line; std::optional<std::string> name; };
    const Case cases[] = {
        {"[dev]", "dev"},
        {"  [ dev ]  ", "dev"},
        {"[dev] # note", "dev"},
        {"[dev]\r", "dev"},
        {"[profile dev] ; note", "profile dev"},
        {"[a]b]", "a]b"},
        {"[]", ""},
        {"[dev", std::nullopt},
        {"dev]", std::nullopt},
        {"# [dev]", std::nullopt},
        {"k = [v]", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Parser::headerName(c.line), c.name) << c.line;
    // The reader opens the same sections the writer finds.
    auto table = Parser::parseIniText("[dev] # note\nk = 1\n[ dev ]\nj = 2\n");
    // Both spellings have to land in one section. If the reader and the editing functions
    // disagreed on a header, a save could change one section while the reader took its values from
    // another.
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table.at("dev"), (Parser::Section{{"k", "1"}, {"j", "2"}}));
}

// upsertSection takes lines and returns lines, without touching a file. Key lines in the first
// part are rewritten where they stand, missing keys are added at the end of that part, and the
// written keys are taken out of later parts.
TEST(AWSCredentialsParserLines, UpsertSectionCases) {
    struct Case {
        const char* what;
        Lines before;
        // The order of the pairs matters just for keys that are added. Existing lines keep their
        // places: b and a are passed in that order in one case, yet a stays above b.
        Parser::KeyValueList pairs;
        Lines after;
    };
    const Case cases[] = {
        {"new section into no lines", {}, {{"a", "1"}, {"b", "2"}}, {"[s]", "a = 1", "b = 2"}},
        {"new section after text adds one blank", {"[x]", "k = v"}, {{"a", "1"}}, {"[x]", "k = v", "", "[s]", "a = 1"}},
        {"new section after final line feed adds no second blank", {"[x]", "k = v", ""}, {{"a", "1"}}, {"[x]", "k = v", "", "[s]", "a = 1"}},
        {"existing empty file", {""}, {{"a", "1"}}, {"", "[s]", "a = 1"}},
        {"replace in place keeping comment and order",
         {"[s]", "a=old", "# keep", "  b   =   old ; note", "c = untouched"},
         {{"b", "2"}, {"a", "1"}},
         {"[s]", "a = 1", "# keep", "b = 2", "c = untouched"}},
        {"every duplicate line replaced", {"[s]", "a = 1", "a = 2"}, {{"a", "3"}}, {"[s]", "a = 3", "a = 3"}},
        {"new keys after trailing blank, before next header",
         {"[s]", "a = 1", "", "[t]", "x = 1"},
         {{"a", "9"}, {"n", "1"}, {"m", "2"}},
         {"[s]", "a = 9", "", "n = 1", "m = 2", "[t]", "x = 1"}},
        {"comment line with the key is not a key line", {"[s]", "# a = 1"}, {{"a", "2"}}, {"[s]", "# a = 1", "a = 2"}},
        {"other letter case is another section", {"[S]", "a = 1"}, {{"a", "2"}}, {"[S]", "a = 1", "", "[s]", "a = 2"}},
        {"carriage returns stay on the lines they ended",
         {"[s]\r", "a = 1\r", "[t]\r"},
         {{"a", "2"}, {"b", "3"}},
         {"[s]\r", "a = 2\r", "b = 3\r", "[t]\r"}},
        {"a header with a comment after it", {"[s] # mine", "a = 1"}, {{"a", "2"}}, {"[s] # mine", "a = 2"}},
        {"blanks inside the brackets", {" [ s ] ", "a = 1"}, {{"a", "2"}}, {" [ s ] ", "a = 2"}},
        {"a later part of the section loses the written keys",
         {"[s]", "a = 1", "[s]", "a = 1", "b = keep"},
         {{"a", "2"}},
         {"[s]", "a = 2", "[s]", "b = keep"}},
        {"a key only in a later part is written into the first",
         {"[s]", "b = 1", "[t]", "x = 1", "[s]", "a = 1", "c = 3"},
         {{"a", "2"}},
         {"[s]", "b = 1", "a = 2", "[t]", "x = 1", "[s]", "c = 3"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Parser::upsertSection("s", c.pairs, c.before), c.after) << c.what;
}

TEST(AWSCredentialsParserLines, RemoveKeyAndSection) {
    Lines lines{"[a]", "region = 1", "  region=2", "other = x", "# region = 3", "[b]", "region = 4"};
    // Both spellings of the key line go, with and without blanks around the equals sign. The
    // commented line stays, as does the key of the same name in [b].
    EXPECT_EQ(Parser::removeKey("region", "a", lines), (Lines{"[a]", "other = x", "# region = 3", "[b]", "region = 4"}));
    EXPECT_EQ(Parser::removeKey("region", "b", lines), (Lines{"[a]", "region = 1", "  region=2", "other = x", "# region = 3", "[b]"}));
    // An unknown section is not an error: the lines come back unchanged.
    EXPECT_EQ(Parser::removeKey("region", "zz", lines), lines);
    EXPECT_EQ(Parser::removeKey("region", "a", Lines{"[a]", "region = 1", "[b]", "[a] # again", "region = 2", "k = v"}),
              (Lines{"[a]", "[b]", "[a] # again", "k = v"}))
        << "every part of the section";

    Lines file{"[x]", "k = 1", "", "", "[p]", "k = 2", "# trailing comment", "", "[y]", "k = 3"};
    // [p] covers indexes 4 to 7, including its comment and the blank line at 7. The blank at 3
    // goes with it and the one at 2 stays, which leaves a single blank line between [x] and [y].
    EXPECT_EQ(Parser::removeSection("p", file), (Lines{"[x]", "k = 1", "", "[y]", "k = 3"}))
        << "one blank line above goes, the second stays; trailing comments go";
    EXPECT_EQ(Parser::removeSection("y", file), (Lines{"[x]", "k = 1", "", "", "[p]", "k = 2", "# trailing comment"}));
    // [x] starts at index 0, so there is no line above it to take; its two trailing blank lines
    // are part of its range.
    EXPECT_EQ(Parser::removeSection("x", file), (Lines{"[p]", "k = 2", "# trailing comment", "", "[y]", "k = 3"}));
    EXPECT_EQ(Parser::removeSection("none", file), file);
    EXPECT_EQ(Parser::removeSection("p", Lines{"[p]", "k = 1", "", "[x]", "k = 2", "", "[p]", "k = 3"}),
              (Lines{"[x]", "k = 2"}))
        << "every part of the section";
}

// A section written more than once: every part goes, each with the blank line above it, and not one
// line of another section does, however the parts share their blank lines.
TEST(AWSCredentialsParserLines, RemovingASectionOfSeveralPartsKeepsEveryOtherSection) {
    struct Case {
        const char* what;
        std::string name;
        Lines before;
        Lines after;
    };
    // In the case with three parts the ranges are 2 to 6, 6 to 8 and 8 to 10. The blank line above
    // the second part, at index 5, already lies in the first part's range. Taking it out a second
    // time would remove one line too many, and that line would belong to another section. A line
    // counts as blank when it holds just spaces, a tab or a carriage return.
    const Case cases[] = {
        {"two parts with a blank line between, another profile above", "dev",
         {"[default]", "aws_access_key_id = D", "aws_secret_access_key = S", "[dev]", "k = 1", "", "[dev]", "k = 2"},
         {"[default]", "aws_access_key_id = D", "aws_secret_access_key = S"}},
        {"config sections, the other profiles on both sides", "profile dev",
         {"[profile sso]", "sso_start_url = https://u", "", "[profile dev]", "region = x", "", "[profile dev]",
          "output = json", "", "[profile b]", "region = y"},
         {"[profile sso]", "sso_start_url = https://u", "[profile b]", "region = y"}},
        {"three parts, several blank lines, an empty part", "dev",
         {"[a]", "k = 0", "[dev]", "k = 1", "", "", "[dev]", "", "[dev]", "k = 3", "[x]", "k = 4"},
         {"[a]", "k = 0", "[x]", "k = 4"}},
        {"parts at the start and at the end of the file, comments", "dev",
         {"[dev]", "k = 1", "# about dev", "", "[p]", "k = 2", "", "[dev]", "k = 3", ""},
         {"[p]", "k = 2"}},
        {"a comment above the file's first part stays", "dev",
         {"# top", "[dev]", "k = 1", "", "[dev]", "k = 2", "[p]", "k = 3"},
         {"# top", "[p]", "k = 3"}},
        {"another profile between the parts", "dev",
         {"[q]", "k = 0", "[dev]", "k = 1", "", "[p]", "k = 2", "", "[dev]", "k = 3", "", "[r]", "k = 4"},
         {"[q]", "k = 0", "[p]", "k = 2", "[r]", "k = 4"}},
        {"CR LF lines", "dev",
         {"[default]\r", "aws_secret_access_key = S\r", "[dev]\r", "k = 1\r", "\r", "[dev]\r", "k = 2\r", ""},
         {"[default]\r", "aws_secret_access_key = S\r"}},
        {"blank lines of spaces", "dev",
         {"[a]", "k = 0", "  ", "[dev]", "k = 1", "\t", "[dev]", "k = 2", " ", "[b]", "k = 3"},
         {"[a]", "k = 0", "[b]", "k = 3"}},
    };
    // Puts a line feed after each line, including the last. That is good enough for parsing, but
    // it is not how the files are written.
    auto joined = [](const Lines& lines) {
        std::string text;
        for (const auto& line : lines) text += line + "\n";
        return text;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Lines after = Parser::removeSection(c.name, c.before);
        EXPECT_EQ(after, c.after);
        // A second check that does not rest on the expected lines typed above: the original is
        // parsed, the section is dropped from the table, and the result has to parse to the same
        // table.
        Parser::SectionTable others = Parser::parseIniText(joined(c.before));
        others.erase(c.name);
        EXPECT_EQ(Parser::parseIniText(joined(after)), others) << "every other section keeps its keys";
    }
}

TEST(AWSCredentialsParserLines, RefusesLineBreaksInWrittenText) {
    // These are the characters at which the reader ends a line. If one got into a written value,
    // the rest of the value would be read back as lines of its own, as a key or even as a header.
    const std::string breaks[] = {"\n", "\r", "\v", "\f", "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"};
    for (const auto& br : breaks) {
        // The check covers the section name, the key and the value, and it applies before any line
        // is looked at, since the list of lines is empty here.
        EXPECT_THROW(Parser::upsertSection("evil" + br + "[default]", {{"k", "v"}}, {}), Parser::ParserError);
        EXPECT_THROW(Parser::upsertSection("s", {{"k" + br, "v"}}, {}), Parser::ParserError);
        EXPECT_THROW(Parser::upsertSection("s", {{"k", "v" + br + "[x]"}}, {}), Parser::ParserError);
    }
    // Written as try and catch because EXPECT_THROW checks only the type, and the kind and the
    // wording matter here too.
    try {
        Parser::upsertSection("s", {{"aws_secret_access_key", "SECRET\n[forged]"}}, {});
        FAIL() << "expected a line-break error";
    } catch (const Parser::ParserError& e) {
        EXPECT_EQ(e.kind(), Parser::ParserError::Kind::lineBreakInText);
        EXPECT_EQ(e.errorDescription(), "The value of aws_secret_access_key must not contain a line break.");
        // The error names the key and leaves out its value, since error text can end up on screen
        // or in a log.
        EXPECT_EQ(std::string(e.what()).find("SECRET"), std::string::npos) << "the secret must not be in the text";
    }
}

// ======================================================================== profile operations

TEST(AWSCredentialsParserWriter, FirstSaveCreatesDirectoryAndFiles) {
    TempHome home;
    // With a umask of 022 a folder would usually come out as 0755 and a file as 0644. The stricter
    // modes checked below must therefore be set by the code and cannot come from the settings of
    // the machine. The umask belongs to the whole process, so the old one is put back right after
    // the save.
    mode_t old = ::umask(022);
    Parser::saveStaticKeysProfile("dev", "AKIA1", "secret1", std::string("eu-west-1"));
    ::umask(old);
    // The lines are joined with line feeds and none is put after the last, so a file made from
    // nothing does not end in one.
    EXPECT_EQ(home.readAwsFile("credentials"), "[dev]\naws_access_key_id = AKIA1\naws_secret_access_key = secret1");
    // The config file needs the "profile " prefix in the header, while the credentials file uses
    // the bare name.
    EXPECT_EQ(home.readAwsFile("config"), "[profile dev]\nregion = eu-west-1");
    EXPECT_EQ(modeOf(home.awsDir()), 0700u);
    EXPECT_EQ(modeOf(home.awsDir() + "/credentials"), 0600u);
    EXPECT_EQ(modeOf(home.awsDir() + "/config"), 0600u);

    auto profiles = Parser::loadProfiles();
    ASSERT_EQ(profiles.size(), 1u);
    // Reads the saved profile back, which shows that the two headers with their different forms
    // are joined into one profile again.
    EXPECT_EQ(profiles[0], (AWSProfile{"dev", "eu-west-1", AWSCredentialKind::staticKeys(), std::nullopt}));
}

TEST(AWSCredentialsParserWriter, SaveWithoutRegionCreatesEmptyConfig) {
    TempHome home;
    // The config file is written even when there is no region to put in it, so both files exist
    // after a save.
    Parser::saveStaticKeysProfile("dev", "A", "S", std::nullopt);
    EXPECT_EQ(home.readAwsFile("config"), "");
}

TEST(AWSCredentialsParserWriter, DefaultProfileUsesDefaultSectionInBothFiles) {
    TempHome home;
    Parser::saveStaticKeysProfile("default", "A", "S", std::string("us-east-2"));
    EXPECT_EQ(home.readAwsFile("credentials"), "[default]\naws_access_key_id = A\naws_secret_access_key = S");
    // The default profile is written without the prefix in the config file too, although the
    // reader also accepts "[profile default]".
    EXPECT_EQ(home.readAwsFile("config"), "[default]\nregion = us-east-2");
}

TEST(AWSCredentialsParserWriter, SaveAgainEditsInPlaceAndKeepsEverythingElse) {
    TempHome home;
    // The text has uneven spacing, a comment between the keys and a second profile, so that a
    // rewrite of the whole file would be noticed.
    home.writeAwsFile("credentials",
                      "# my keys\n"
                      "[other]\n"
                      "aws_access_key_id=OLD_OTHER\n"
                      "\n"
                      "[dev]\n"
                      "aws_access_key_id=OLD\n"
                      "# rotated monthly\n"
                      "aws_secret_access_key =old-secret\n"
                      "aws_session_token = keep\n");
    home.writeAwsFile("config",
                      "[profile dev]\n"
                      "region = us-east-1\n"
                      "output = json\n"
                      "region=us-east-2\n"
                      "\n"
                      "[profile other]\n"
                      "region = eu-west-1\n");
    // Without a region the save removes the one that was there instead of keeping it. The profile
    // has two region lines, and both have to go.
    Parser::saveStaticKeysProfile("dev", "NEW", "new-secret", std::nullopt);
    EXPECT_EQ(home.readAwsFile("credentials"),
              "# my keys\n"
              "[other]\n"
              "aws_access_key_id=OLD_OTHER\n"
              "\n"
              "[dev]\n"
              "aws_access_key_id = NEW\n"
              "# rotated monthly\n"
              "aws_secret_access_key = new-secret\n")
        << "the old session token would pair with the new keys";
    EXPECT_EQ(home.readAwsFile("config"),
              "[profile dev]\n"
              "output = json\n"
              "\n"
              "[profile other]\n"
              "region = eu-west-1\n");

    // Works on the files the first save left behind. The profile now has no region line to
    // rewrite, so the region counts as a new key, and the section reaches down to [profile other].
    Parser::saveStaticKeysProfile("dev", "NEW", "new-secret", std::string("ap-south-1"));
    EXPECT_EQ(home.readAwsFile("config"),
              "[profile dev]\n"
              "output = json\n"
              "\n"
              "region = ap-south-1\n"
              "[profile other]\n"
              "region = eu-west-1\n")
        << "a new key goes after the section's trailing blank line";
}

TEST(AWSCredentialsParserWriter, RemovingTheLastRegionLeavesTheHeader) {
    TempHome home;
    home.writeAwsFile("config", "[profile dev]\nregion = x\n");
    home.writeAwsFile("credentials", "");
    Parser::saveStaticKeysProfile("dev", "A", "S", std::nullopt);
    // The file ends in a line feed, so its last entry is an empty line. Taking out the region
    // leaves the header and that entry, which join to "[profile dev]" with its line feed.
    EXPECT_EQ(home.readAwsFile("config"), "[profile dev]\n");
    EXPECT_EQ(home.readAwsFile("credentials"), "\n[dev]\naws_access_key_id = A\naws_secret_access_key = S")
        << "the empty line an empty file yields stays first";
}

TEST(AWSCredentialsParserWriter, HeadersTheReadersMatchAreEditedAndOthersGetASecondSection) {
    TempHome home;
    // The section has no secret yet, so one line is rewritten and one is added. Both get a
    // carriage return, because the lines around them end in one.
    home.writeAwsFile("credentials", "[ dev ]\r\naws_access_key_id = X\r\n[other]\r\n");
    home.writeAwsFile("config", "[profile  dev]\nregion = x\n[Profile dev]\nregion = y\n");
    Parser::saveStaticKeysProfile("dev", "A", "S", std::string("r"));
    EXPECT_EQ(home.readAwsFile("credentials"),
              "[ dev ]\r\naws_access_key_id = A\r\naws_secret_access_key = S\r\n[other]\r\n");
    // The new region goes under the exact header "[profile dev]", which does not exist yet and is
    // added at the end. "[profile  dev]" with two spaces is read as the same profile, so its old
    // region has to go, or the two values would compete.
    EXPECT_EQ(home.readAwsFile("config"), "[profile  dev]\n[Profile dev]\nregion = y\n\n[profile dev]\nregion = r")
        << "another spelling of the profile's section loses its region; another letter case is another section";
}

// After a save, both readers (the profile list and the credentials resolution) read what was saved,
// whatever the files held before.
TEST(AWSCredentialsParserWriter, WhatIsSavedIsWhatEveryReaderReads) {
    // The files before the save, with nullptr for a missing one, and the region to save. The
    // region is also what both readers have to report afterwards, where nullopt means none.
    struct Case {
        const char* what;
        const char* credentials;
        const char* config;
        std::optional<std::string> region;
    };
    // The cases hold old values in places where they could hide the saved ones: in a later part of
    // a section, in the credentials file, which wins over the config file for the same key, under
    // another spelling of the header, or as a session token that belongs to the old keys.
    const Case cases[] = {
        {"repeated sections",
         "[dev]\naws_access_key_id = OLD1\n[dev]\naws_access_key_id = OLD2\naws_secret_access_key = old\n",
         "[profile dev]\nregion = eu-west-1\n[profile dev]\nregion = eu-west-2\n", std::string("ap-south-1")},
        {"repeated sections, region removed", "[dev]\n[dev]\naws_access_key_id = OLD\n",
         "[profile dev]\nregion = eu-west-1\n[profile dev]\nregion = eu-west-2\n", std::nullopt},
        {"headers with comments", "[dev] # work\naws_access_key_id = OLD\n",
         "[profile dev] ; work\nregion = eu-west-1\n", std::nullopt},
        {"a region in the credentials file", "[dev]\naws_access_key_id = OLD\nregion = us-west-1\n",
         "[profile dev]\nregion = eu-west-1\n", std::string("ap-south-1")},
        {"a region only in the credentials file", "[dev]\nregion = us-west-1\n", nullptr, std::nullopt},
        {"an old session token", "[dev]\naws_access_key_id = OLD\naws_session_token = T\naws_security_token = T\n",
         nullptr, std::nullopt},
        {"CR LF line ends", "[dev]\r\naws_access_key_id = OLD\r\naws_session_token = T\r\n",
         "[profile dev]\r\nregion = eu-west-1\r\n", std::nullopt},
        {"another spelling of the profile's section", nullptr, "[profile  dev ]\nregion = eu-west-1\n", std::nullopt},
    };
    for (const auto& c : cases) {
        TempHome home;
        if (c.credentials) home.writeAwsFile("credentials", c.credentials);
        if (c.config) home.writeAwsFile("config", c.config);
        Parser::saveStaticKeysProfile("dev", "NEWKEY", "new-secret", c.region);

        const auto profiles = Parser::loadProfiles();
        const AWSProfile* dev = findProfile(profiles, "dev");
        // ASSERT leaves the whole test, not just this case, because the pointer is used in the
        // next lines.
        ASSERT_TRUE(dev) << c.what;
        EXPECT_EQ(dev->region, c.region) << c.what;
        EXPECT_EQ(dev->credentialKind, AWSCredentialKind::staticKeys()) << c.what;

        // The second reader loads the same files by its own route. Checking both guards against a
        // profile that is listed with one set of values and signs requests with another.
        auto resolved = pelko::aws::SharedConfig::load().profile("dev");
        ASSERT_TRUE(resolved) << c.what;
        EXPECT_EQ(resolved->get("aws_access_key_id"), "NEWKEY") << c.what;
        EXPECT_EQ(resolved->get("aws_secret_access_key"), "new-secret") << c.what;
        // Both spellings of the token are checked. A token left over from the old keys does not
        // fit the new pair.
        EXPECT_FALSE(resolved->has("aws_session_token") || resolved->has("aws_security_token")) << c.what;
        // A region that was not given has to be absent here, not empty: nullopt is compared with
        // the result of get().
        EXPECT_EQ(resolved->get("region"), c.region) << c.what;
    }
}

// A save or a delete changes two files, and the second write can fail after the first has
// succeeded. The first file then has to go back to its earlier state, or half of the change would
// remain.
TEST(AWSCredentialsParserWriter, AFailedSecondWriteLeavesBothFilesAsTheyWere) {
    // The config file is a link into a folder that cannot be made (a file stands in its way): it
    // reads as missing, and only its write fails, after the credentials file was written.
    for (bool credentialsExisted : {true, false}) {
        TempHome home;
        const std::string credentials = "[other]\naws_access_key_id = KEEP\n";
        if (credentialsExisted) home.writeAwsFile("credentials", credentials);
        pelko::test::writeFile(home.path() + "/blocker", "a file");
        // The .aws folder exists already when the credentials file was written above. In the other
        // case it has to be made here, before the link can be put into it.
        std::filesystem::create_directories(home.awsDir());
        std::filesystem::create_symlink(home.path() + "/blocker/dir/config", home.awsDir() + "/config");

        EXPECT_ANY_THROW(Parser::saveStaticKeysProfile("dev", "A", "S", std::string("eu-west-1")));
        if (credentialsExisted) {
            EXPECT_EQ(home.readAwsFile("credentials"), credentials) << "the credentials file is put back";
            // The profile [other] really exists in the credentials file, so the delete has
            // something to undo when the write of the config file fails.
            EXPECT_ANY_THROW(Parser::deleteProfile("other"));
            EXPECT_EQ(home.readAwsFile("credentials"), credentials) << "a failed delete changes nothing";
        } else {
            EXPECT_FALSE(std::filesystem::exists(home.awsDir() + "/credentials")) << "a new credentials file goes again";
        }
    }
}

TEST(AWSCredentialsParserWriter, ADanglingSymlinkIsWrittenThroughToItsTarget) {
    TempHome home;
    std::filesystem::create_directories(home.awsDir());
    // A relative link target counts from the folder of the link, so this one leads to the dotfiles
    // folder beside .aws. That folder does not exist yet, and the save has to create it.
    std::filesystem::create_symlink("../dotfiles/aws-config", home.awsDir() + "/config");
    Parser::saveStaticKeysProfile("dev", "A", "S", std::string("eu-west-1"));
    // Renaming a finished file onto the link itself would replace the link with a plain file, and
    // the file in dotfiles would no longer be the one in use.
    EXPECT_TRUE(std::filesystem::is_symlink(home.awsDir() + "/config"));
    EXPECT_EQ(pelko::test::readFile(home.path() + "/dotfiles/aws-config"), "[profile dev]\nregion = eu-west-1");
    // at() throws when the list is empty, so a file that cannot be read back fails the test here.
    EXPECT_EQ(Parser::loadProfiles().at(0).region, "eu-west-1");
}

TEST(AWSCredentialsParserWriter, CredentialsFileBecomesOwnerOnlyConfigKeepsItsMode) {
    TempHome home;
    home.writeAwsFile("credentials", "[x]\nk = v\n");
    home.writeAwsFile("config", "[profile x]\nk = v\n");
    ::chmod((home.awsDir() + "/credentials").c_str(), 0644);
    ::chmod((home.awsDir() + "/config").c_str(), 0640);
    Parser::saveStaticKeysProfile("dev", "A", "S", std::string("r"));
    // The credentials file holds the secrets and is narrowed from 0644 to 0600 when it is saved.
    // The config file keeps the mode its owner gave it.
    EXPECT_EQ(modeOf(home.awsDir() + "/credentials"), 0600u);
    EXPECT_EQ(modeOf(home.awsDir() + "/config"), 0640u);
}

TEST(AWSCredentialsParserWriter, SymlinkedFilesAreWrittenThrough) {
    TempHome home;
    std::filesystem::create_directories(home.path() + "/dotfiles");
    std::filesystem::create_directories(home.awsDir());
    pelko::test::writeFile(home.path() + "/dotfiles/credentials", "[x]\nk = v\n");
    std::filesystem::create_symlink(home.path() + "/dotfiles/credentials", home.awsDir() + "/credentials");
    Parser::saveStaticKeysProfile("dev", "A", "S", std::nullopt);
    EXPECT_TRUE(std::filesystem::is_symlink(home.awsDir() + "/credentials"));
    // The text that was in the target is kept, and the new section follows it after one blank
    // line. The link alone would not show that the right file was written.
    EXPECT_EQ(pelko::test::readFile(home.path() + "/dotfiles/credentials"),
              "[x]\nk = v\n\n[dev]\naws_access_key_id = A\naws_secret_access_key = S");
}

// For the profile list a file that is not UTF-8 counts as empty. A save must not build on that,
// because it would write a file with the new profile alone and lose the rest.
TEST(AWSCredentialsParserWriter, UnreadableOrNonUtf8FilesAreNeverOverwritten) {
    struct Case { const char* what; bool credentialsBad; };
    // The damaged file is once the credentials file and once the config file. In the second case
    // the credentials file is fine by itself and still has to stay unchanged.
    for (const Case c : {Case{"credentials not UTF-8", true}, Case{"config not UTF-8", false}}) {
        TempHome home;
        const std::string bad = "[keep]\naws_access_key_id = \xFF\xFE\n";
        const std::string good = "[keep]\nregion = x\n";
        home.writeAwsFile("credentials", c.credentialsBad ? bad : good);
        home.writeAwsFile("config", c.credentialsBad ? good : bad);
        std::string badPath = home.awsDir() + (c.credentialsBad ? "/credentials" : "/config");
        try {
            Parser::saveStaticKeysProfile("dev", "A", "S", std::string("r"));
            ADD_FAILURE() << c.what << ": save should fail";
        } catch (const Parser::ParserError& e) {
            EXPECT_EQ(e.errorDescription(),
                      "Cannot change " + badPath + ": the file is not valid UTF-8 text. It was left as it is.")
                << c.what;
        }
        // "keep" stands in the credentials file, so the delete would have work to do and has to be
        // stopped by the damaged file, not by a missing section.
        try {
            Parser::deleteProfile("keep");
            ADD_FAILURE() << c.what << ": delete should fail";
        } catch (const Parser::ParserError& e) {
            EXPECT_EQ(e.kind(), Parser::ParserError::Kind::fileNotUtf8) << c.what;
            // The error has to name the file that cannot be read, which is not always the one that
            // is changed first.
            EXPECT_EQ(e.path(), badPath) << c.what;
        }
        EXPECT_EQ(home.readAwsFile("credentials"), c.credentialsBad ? bad : good) << c.what << ": nothing may change";
        EXPECT_EQ(home.readAwsFile("config"), c.credentialsBad ? good : bad) << c.what << ": nothing may change";
    }

    TempHome home;
    std::filesystem::create_directories(home.awsDir() + "/credentials");  // exists, cannot be read as a file
    EXPECT_THROW(Parser::saveStaticKeysProfile("dev", "A", "S", std::nullopt), Parser::ParserError);
    // A directory stands where the credentials file belongs. The save has to give up before it
    // creates the other file, so the folder is left without a config file.
    EXPECT_FALSE(std::filesystem::exists(home.awsDir() + "/config"));
}

TEST(AWSCredentialsParserWriter, SaveRefusesLineBreaksBeforeTouchingFiles) {
    TempHome home;
    struct Case { std::string name, key, secret; std::optional<std::string> region; const char* message; };
    // The first case shows what is at stake: the name "dev", a line break and "[default]" would
    // write the header of another profile. The messages use the words of a form, such as "The
    // access key ID", and not the key names of the file.
    const Case cases[] = {
        {"dev\n[default]", "A", "S", std::nullopt, "The profile name must not contain a line break."},
        {"dev", "A\r", "S", std::nullopt, "The access key ID must not contain a line break."},
        {"dev", "A", "S\naws_session_token = x", std::nullopt, "The secret access key must not contain a line break."},
        {"dev", "A", "S", std::string("eu-west-1\n[x]"), "The region must not contain a line break."},
    };
    for (const auto& c : cases) {
        try {
            Parser::saveStaticKeysProfile(c.name, c.key, c.secret, c.region);
            ADD_FAILURE() << "expected: " << c.message;
        } catch (const Parser::ParserError& e) {
            EXPECT_EQ(e.errorDescription(), c.message);
        }
    }
    // Not even the .aws folder may exist, so the text has to be checked before the folder is
    // created.
    EXPECT_FALSE(std::filesystem::exists(home.awsDir())) << "no file may be written";
}

TEST(AWSCredentialsParserWriter, WriteFailureNamesThePathAndKeepsTheOldFile) {
    TempHome home;
    home.writeAwsFile("credentials", "[x]\nk = v\n");
    // A directory that cannot be created: .aws/sub is a file.
    home.writeAwsFile("sub", "file");
    // Two kinds of failure come from writeFile: a folder that cannot be made gives a
    // std::system_error, while a file that cannot be put in its place gives a ParserError with the
    // path. A caller has to be ready for both.
    EXPECT_THROW(Parser::writeFile({"a"}, home.awsDir() + "/sub/f"), std::system_error);
    // The final rename cannot replace a non-empty directory.
    std::filesystem::create_directories(home.awsDir() + "/dir/inner");
    try {
        Parser::writeFile({"a"}, home.awsDir() + "/dir");
        ADD_FAILURE() << "expected fileWriteFailed";
    } catch (const Parser::ParserError& e) {
        EXPECT_EQ(e.errorDescription(), "Failed to write to " + home.awsDir() + "/dir.");
    }
}

TEST(AWSCredentialsParserWriter, DeleteProfile) {
    TempHome home;
    home.writeAwsFile("credentials",
                      "[default]\naws_access_key_id = D\n"
                      "\n"
                      "\n"
                      "[dev]\naws_access_key_id = A\n# note\n"
                      "\n"
                      "[prod]\naws_access_key_id = P\n");
    home.writeAwsFile("config",
                      "[default]\nregion = us-east-1\n"
                      "\n"
                      "[profile dev]\nregion = eu-west-1\nsso_session = corp\n"
                      "\n"
                      "[sso-session corp]\nsso_start_url = u\nsso_region = r\n"
                      "[profile prod]\nsource_profile = dev\n");
    Parser::deleteProfile("dev");
    // Two blank lines stood above [dev] and one below its comment. One of the upper two goes along
    // with the section and its own trailing blank, so one blank line remains before [prod].
    EXPECT_EQ(home.readAwsFile("credentials"), "[default]\naws_access_key_id = D\n\n[prod]\naws_access_key_id = P\n");
    // Just the profile's own section goes. The session it used stays, and so does "source_profile
    // = dev" in the other profile, which now names a profile that no longer exists.
    EXPECT_EQ(home.readAwsFile("config"),
              "[default]\nregion = us-east-1\n"
              "[sso-session corp]\nsso_start_url = u\nsso_region = r\n"
              "[profile prod]\nsource_profile = dev\n");
}

TEST(AWSCredentialsParserWriter, DeletingAProfileWrittenTwiceKeepsTheLinesAboveIt) {
    TempHome home;
    // A key line stands directly above the first [dev], and the one blank line lies between the
    // two parts, where it belongs to the first. The delete must not take the secret of the default
    // profile in its place.
    home.writeAwsFile("credentials",
                      "[default]\naws_access_key_id = D\naws_secret_access_key = DS\n"
                      "[dev]\naws_access_key_id = A\n"
                      "\n"
                      "[dev]\naws_secret_access_key = AS\n"
                      "[prod]\naws_access_key_id = P\n");
    // The same layout for the config file, where the section is called "profile dev" and the line
    // at risk is the sso_region of the profile above.
    home.writeAwsFile("config",
                      "[profile sso]\nsso_start_url = https://start\nsso_region = eu-west-1\n"
                      "[profile dev]\nregion = eu-west-1\n"
                      "\n"
                      "[profile dev]\noutput = json\n"
                      "[profile prod]\nregion = us-east-1\n");
    Parser::deleteProfile("dev");
    EXPECT_EQ(home.readAwsFile("credentials"),
              "[default]\naws_access_key_id = D\naws_secret_access_key = DS\n[prod]\naws_access_key_id = P\n");
    EXPECT_EQ(home.readAwsFile("config"),
              "[profile sso]\nsso_start_url = https://start\nsso_region = eu-west-1\n[profile prod]\nregion = us-east-1\n");
}

TEST(AWSCredentialsParserWriter, DeleteDefaultIsRefusedAndTouchesNothing) {
    TempHome home;
    home.writeAwsFile("credentials", "[default]\nk = v\n");
    try {
        Parser::deleteProfile("default");
        FAIL() << "expected cannotDeleteDefault";
    } catch (const Parser::ParserError& e) {
        EXPECT_EQ(e.kind(), Parser::ParserError::Kind::cannotDeleteDefault);
        EXPECT_EQ(e.errorDescription(), "The default profile cannot be deleted.");
    }
    EXPECT_EQ(home.readAwsFile("credentials"), "[default]\nk = v\n");
    // The config file was missing before the call. That it is still missing shows that the refusal
    // comes before any write.
    EXPECT_FALSE(std::filesystem::exists(home.awsDir() + "/config"));
    EXPECT_NO_THROW(Parser::deleteProfile("Default")) << "only the exact name is protected";
}

TEST(AWSCredentialsParserWriter, DeleteEdgeCases) {
    TempHome home;
    // Nothing to delete: both files rewritten unchanged, a missing one created empty.
    home.writeAwsFile("credentials", "[a]\nk = v\n");
    // A name that is in neither file is not an error, and the files are still written, which is
    // why a config file appears.
    Parser::deleteProfile("ghost");
    EXPECT_EQ(home.readAwsFile("credentials"), "[a]\nk = v\n");
    EXPECT_EQ(home.readAwsFile("config"), "");

    // A config section without the prefix is not the profile's.
    home.writeAwsFile("credentials", "[odd]\nk = v\n");
    // Here the bare name stands in both files. It is the profile's header in the credentials file,
    // but in the config file the profile would be "[profile odd]".
    home.writeAwsFile("config", "[odd]\nregion = x\n");
    Parser::deleteProfile("odd");
    // The section reaches to the end of the file and takes the empty last entry with it, so no
    // lines remain and the file becomes empty, not a single line feed.
    EXPECT_EQ(home.readAwsFile("credentials"), "");
    EXPECT_EQ(home.readAwsFile("config"), "[odd]\nregion = x\n");

    // CR LF files: the carriage returns do not hide the headers.
    home.writeAwsFile("credentials", "[a]\r\nk = v\r\n\r\n[b]\r\nk = v\r\n");
    Parser::deleteProfile("b");
    // [b] goes with the final empty entry and with the blank line above it, which is a lone
    // carriage return. The last line left is "k = v" with its carriage return, and with no line
    // feed after it the file ends in that character.
    EXPECT_EQ(home.readAwsFile("credentials"), "[a]\r\nk = v\r");
}
