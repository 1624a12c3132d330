#pragma once
// Reader and writer of the AWS shared files, ~/.aws/credentials and ~/.aws/config.
//
// The reader turns both files into the list of profiles the application offers. The writer edits
// the files line by line: every line an operation does not touch (other sections, comments, blank
// lines, carriage returns) is written back exactly as it was.
//
// Reader and writer agree on what a section is, as the AWS CLI reads these files: a header line is
// "[" + name + "]", where text after the last "]" (a comment, a carriage return) does not count and
// blanks around the name do not either. A section that appears twice is one section to the readers,
// its later lines winning; the writer therefore writes a key into the first part and removes that
// key from the later ones, so what it saved is what is read. (The AWS CLI refuses a file with a
// repeated section or key altogether; we read such files as the other AWS SDKs do.)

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
            fileNotUtf8,          // "Cannot change " + path + ": the file is not valid UTF-8 text. It was left as it is."
            cannotDeleteDefault,  // "The default profile cannot be deleted."
            lineBreakInText,      // <what> + " must not contain a line break."
        };
        static ParserError fileWriteFailed(const std::string& path);
        static ParserError fileNotUtf8(const std::string& path);
        static ParserError cannotDeleteDefault();
        // `what` names the text, never quotes it (it may be a secret): "The profile name".
        static ParserError lineBreakInText(const std::string& what);

        Kind kind() const { return kind_; }
        // The file of fileWriteFailed and fileNotUtf8; empty otherwise.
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
    // The same list, and one sentence for each file that was read as empty because it cannot be
    // read or is not UTF-8 (its profiles are missing from the list or lack their keys).
    struct ProfileList {
        std::vector<AWSProfile> profiles;
        std::vector<std::string> problems;
    };
    static ProfileList loadProfileList(const std::string& homeDir = {});
    static SectionTable parseIniFile(const std::string& path);
    // As parseIniFile; when the file exists but is read as empty, `problem` gets the sentence why.
    static SectionTable parseIniFile(const std::string& path, std::optional<std::string>& problem);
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
    // no lines, an empty one a single empty line. A file that exists but cannot be read throws
    // fileWriteFailed, one that is not UTF-8 fileNotUtf8: an edit must never replace such a file
    // with its own lines.
    static Lines readLines(const std::string& path);
    // The name of the section a line opens (the readers' rule above); none for any other line.
    static std::optional<std::string> headerName(std::string_view line);
    // The first part of the section, from its header to the next header line or the end.
    static std::optional<SectionRange> sectionRange(std::string_view name, const Lines& lines);
    // Every part of the section, top to bottom.
    static std::vector<SectionRange> sectionRanges(std::string_view name, const Lines& lines);
    // Replaces the key lines of the pairs' keys in the section's first part (or appends the section),
    // adds the missing keys at the end of that part and removes the pairs' keys from its later parts.
    // A replaced or added line ends with a carriage return when the line it replaces (or the header)
    // does. Throws lineBreakInText when the name, a key or a value holds a line break, since such text
    // would forge lines in a file other tools read.
    static Lines upsertSection(std::string_view name, const KeyValueList& pairs, Lines lines);
    // Removes the key's lines from every part of the section.
    static Lines removeKey(std::string_view key, std::string_view section, Lines lines);
    // Removes every part of the section with its trailing lines and at most one blank line above its
    // header.
    static Lines removeSection(std::string_view name, Lines lines);
    // Creates the directory (0700 for new ones; std::system_error when that fails), then replaces the
    // file atomically with the lines joined by line feeds; throws fileWriteFailed when that fails.
    // The credentials file is always owner-only (0600); another existing file keeps its permission
    // bits, a new one is owner-only. A symbolic link is written through, not replaced, also when its
    // target does not exist yet (the target is then created).
    static void writeFile(const Lines& lines, const std::string& path);

    // Throws lineBreakInText(what) when the text holds a line break (LF, CR, VT, FF, NEL, LS, PS:
    // every character that this reader or other tools split lines at).
    static void requireSingleLine(std::string_view text, const std::string& what);
    static bool containsLineBreak(std::string_view text);

    // ---- Profile operations.

    // Writes the keys to the credentials file's section `name` and removes from it what would
    // override them or the saved region there (an old aws_session_token or aws_security_token, which
    // would pair with the new keys, and a region line, which every reader prefers to the config
    // file's), then adds, replaces or (without a region) removes "region" in the config file's
    // "default" / "profile <name>" section. Values are written as given. Throws ParserError (or
    // std::system_error for a directory that cannot be made). Both files or neither change: nothing
    // is written when either cannot be read, and when the second write fails the first file is put
    // back as it was.
    static void saveStaticKeysProfile(const std::string& name, const std::string& accessKeyId,
                                      const std::string& secretAccessKey, const std::optional<std::string>& region,
                                      const std::string& homeDir = {});
    // Removes the credentials section `name` and the config section "profile <name>", both files or
    // neither, as saveStaticKeysProfile writes them. "default" cannot be deleted.
    static void deleteProfile(const std::string& name, const std::string& homeDir = {});

    // Foundation-style trimming: Unicode space separators and the tab at both ends; never line breaks.
    static std::string_view trim(std::string_view text);
};

}  // namespace pelko
