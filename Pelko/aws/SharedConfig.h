#pragma once
// The raw contents of the AWS shared files, ~/.aws/config and ~/.aws/credentials, read the way the
// AWS SDKs and the AWS CLI read them. This is the reader behind credential resolution and endpoint
// settings; it interprets no key beyond the file structure.
//
// Syntax (as Python's configparser reads these files for the AWS CLI):
// - "[name]" starts a section; text after the last "]" is ignored; blanks around the name inside
//   the brackets do not count (as the SDKs and the application's profile list read it).
// - "key = value" or "key: value" (the first "=" or ":" splits); key and value are trimmed and the
//   key is lower-cased. A line that is indented deeper than the key line before it continues that
//   value. A value that is empty on its key line and continued below is a sub-section:
//       s3 =
//         endpoint_url = http://localhost:4566
//   whose lines are split on their first "=" (sub-keys keep their case).
// - A line whose first non-blank character is "#" or ";" is a comment. There are no inline comments:
//   "region = us-east-1 # east" has the value "us-east-1 # east".
// - In the config file, "[default]" and "[profile NAME]" are profiles, "[sso-session NAME]" and
//   "[services NAME]" are what they say; a NAME in quotes may hold spaces; a header of any other
//   shape ("[profile]", "[profile a b]") is ignored, as are all other sections. In the credentials file every section is a profile named as written.
// Unlike the Python reader, a malformed line, a line before any section or a repeated section does
// not make the whole file unreadable: the line is skipped, repeated sections are merged and a
// repeated key keeps its last value (as the other AWS SDKs do). When a config file has both
// "[default]" and "[profile default]", the latter is the default profile.

#include "Pelko/aws/FileSystem.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelko::aws {

struct ConfigSection {
    std::map<std::string, std::string> values;
    std::map<std::string, std::map<std::string, std::string>> subsections;

    std::optional<std::string> get(const std::string& key) const;
    // The value, or `fallback` when the key is absent.
    std::string value(const std::string& key, const std::string& fallback = {}) const;
    // Present as a plain value or as a sub-section.
    bool has(const std::string& key) const;
    const std::map<std::string, std::string>* subsection(const std::string& key) const;
    bool empty() const { return values.empty() && subsections.empty(); }
};

// Every section of one INI text under its (trimmed) name, in order of first appearance; repeated
// sections merged.
std::vector<std::pair<std::string, ConfigSection>> parseIniSections(std::string_view text);

class SharedConfig {
public:
    SharedConfig() = default;

    // The one place the paths of the two files are decided, for every read and every write:
    // AWS_CONFIG_FILE / AWS_SHARED_CREDENTIALS_FILE when set (a leading "~" is `homeDir`), else
    // <home>/.aws/config and <home>/.aws/credentials; `homeDir` empty = homeDirectory().
    static std::string configFilePath(const std::string& homeDir = {});
    static std::string credentialsFilePath(const std::string& homeDir = {});

    // The stamps of both files. load() takes them before it reads, so a file that changes while it
    // is read shows as changed afterwards.
    struct Stamps {
        FileStamp config;
        FileStamp credentials;
        bool operator==(const Stamps&) const = default;
    };
    static Stamps currentStamps(const std::string& homeDir = {});

    // Reads both files. A missing file counts as empty; one that exists but cannot be read throws
    // std::system_error (never treated as empty).
    static SharedConfig load(const std::string& homeDir = {});
    static SharedConfig parse(std::string_view configText, std::string_view credentialsText);

    // The profile with the keys of both files; a key of the credentials file replaces the same key
    // of the config file. std::nullopt when neither file has the profile.
    std::optional<ConfigSection> profile(const std::string& name) const;
    // The profile's section in one file only; null when that file lacks it.
    const ConfigSection* configFileProfile(const std::string& name) const;
    const ConfigSection* credentialsFileProfile(const std::string& name) const;
    const ConfigSection* ssoSession(const std::string& name) const;
    const ConfigSection* services(const std::string& name) const;

    // Names of the profiles of both files, sorted, each once.
    std::vector<std::string> profileNames() const;

    // The files as load() found them; empty stamps for parse().
    const Stamps& stamps() const { return stamps_; }

private:
    Stamps stamps_;
    std::map<std::string, ConfigSection> configProfiles_;
    std::map<std::string, ConfigSection> credentialsProfiles_;
    std::map<std::string, ConfigSection> ssoSessions_;
    std::map<std::string, ConfigSection> services_;
};

}  // namespace pelko::aws
