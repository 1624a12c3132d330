#pragma once
// Reader and writer of the AWS shared files, ~/.aws/credentials and ~/.aws/config.
//
// The reader turns both files into the list of profiles the application offers. The writer edits
// the files line by line: every line an operation does not touch (other sections, comments, blank
// lines, carriage returns) is written back exactly as it was.

#include "Pelko/models/AWSProfile.h"

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelko {

class AWSCredentialsParser {
public:
    // Keys of one section, as written after trimming (letter case kept and significant).
    using Section = std::map<std::string, std::string>;
    // Section name -> keys. Records no order.
    using SectionTable = std::map<std::string, Section>;
    // Profile name -> the merged keys of both files.
    using ProfileMap = std::map<std::string, Section>;
    // Session name -> the keys of its "sso-session" section.
    using SSOSessions = std::map<std::string, Section>;
    // Pairs in the order new key lines are written.
    using KeyValueList = std::vector<std::pair<std::string, std::string>>;
    using Lines = std::vector<std::string>;

    struct SectionRange {
        std::size_t start;  // the header line
        std::size_t end;    // the next header line, or the number of lines
        bool operator==(const SectionRange&) const = default;
    };

    class ParserError : public std::runtime_error {
    public:
        enum class Kind {
            fileWriteFailed,      // "Failed to write to " + path + "."
            cannotDeleteDefault,  // "The default profile cannot be deleted."
            lineBreakInText,      // <what> + " must not contain a line break."
        };
        static ParserError fileWriteFailed(const std::string& path);
        static ParserError cannotDeleteDefault();
        // `what` names the text, never quotes it (it may be a secret): "The profile name".
        static ParserError lineBreakInText(const std::string& what);

        Kind kind() const { return kind_; }
        // The file of fileWriteFailed; empty otherwise.
        const std::string& path() const { return path_; }
        std::string errorDescription() const { return what(); }

    private:
        ParserError(Kind kind, const std::string& text, std::string path = {})
            : std::runtime_error(text), kind_(kind), path_(std::move(path)) {}
        Kind kind_;
        std::string path_;
    };

    // <home>/.aws/credentials and <home>/.aws/config; `homeDir` empty = the current user's home.
    static std::string credentialsFilePath(const std::string& homeDir = {});
    static std::string configFilePath(const std::string& homeDir = {});

    // ---- Reader. Never fails: an unreadable file or one that is not UTF-8 reads as no sections.

    // Both files, joined: "default" first, then by name (code-point order, case-sensitive).
    static std::vector<AWSProfile> loadProfiles(const std::string& homeDir = {});
    static SectionTable parseIniFile(const std::string& path);
    static SectionTable parseIniText(std::string_view text);
    static SSOSessions ssoSessions(const SectionTable& config);
    static AWSCredentialKind credentialKind(const Section& keys);
    static std::optional<AWSSSOConfiguration> resolveSSOConfiguration(const std::string& name, const ProfileMap& profiles,
                                                                      const SSOSessions& sessions,
                                                                      std::set<std::string> visited = {});
    static AWSProfile makeProfile(const std::string& name, const Section& keys, const ProfileMap& profiles,
                                  const SSOSessions& sessions);

    // ---- Line operations of the writer.

    // The file split at line feeds only (a carriage return stays on its line). A missing file gives
    // no lines, an empty one a single empty line. A file that exists but cannot be read, or is not
    // UTF-8, throws fileWriteFailed: an edit must never replace such a file with its own lines.
    static Lines readLines(const std::string& path);
    // The first section whose header line, trimmed, is exactly "[" + name + "]".
    static std::optional<SectionRange> sectionRange(std::string_view name, const Lines& lines);
    // Replaces the key lines of the pairs' keys in the section (or appends the section) and adds the
    // missing keys at the section's end. Throws lineBreakInText when the name, a key or a value holds
    // a line break, since such text would forge lines in a file other tools read.
    static Lines upsertSection(std::string_view name, const KeyValueList& pairs, Lines lines);
    static Lines removeKey(std::string_view key, std::string_view section, Lines lines);
    // Removes the section with its trailing lines and at most one blank line above its header.
    static Lines removeSection(std::string_view name, Lines lines);
    // Creates the directory (0700 for new ones; std::system_error when that fails), then replaces the
    // file atomically with the lines joined by line feeds; throws fileWriteFailed when that fails.
    // The credentials file is always owner-only (0600); another existing file keeps its permission
    // bits, a new one is owner-only. A symbolic link is written through, not replaced.
    static void writeFile(const Lines& lines, const std::string& path);

    // Throws lineBreakInText(what) when the text holds a line break (LF, CR, VT, FF, NEL, LS, PS:
    // every character that this reader or other tools split lines at).
    static void requireSingleLine(std::string_view text, const std::string& what);
    static bool containsLineBreak(std::string_view text);

    // ---- Profile operations.

    // Writes the keys to the credentials file's section `name`, then adds, replaces or (without a
    // region) removes "region" in the config file's "default" / "profile <name>" section. Values are
    // written as given. Throws ParserError (or std::system_error for a directory that cannot be
    // made). Neither file is written when either exists but cannot be read.
    static void saveStaticKeysProfile(const std::string& name, const std::string& accessKeyId,
                                      const std::string& secretAccessKey, const std::optional<std::string>& region,
                                      const std::string& homeDir = {});
    // Removes the credentials section `name` and the config section "profile <name>". "default"
    // cannot be deleted.
    static void deleteProfile(const std::string& name, const std::string& homeDir = {});

    // Foundation-style trimming: Unicode space separators and the tab at both ends; never line breaks.
    static std::string_view trim(std::string_view text);
};

}  // namespace pelko
