#include "Pelko/services/AWSCredentialsParser.h"

#include "Pelko/aws/Environment.h"
#include "Pelko/aws/FileSystem.h"
#include "Pelko/aws/SharedConfig.h"
#include "Pelko/aws/Text.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace pelko {

namespace {

const std::string kDefault = "default";
const std::string kProfilePrefix = "profile ";
const std::string kSSOSessionPrefix = "sso-session ";

// Decodes the code point at `i` of valid UTF-8 text and its length in bytes.
std::pair<char32_t, std::size_t> decodeAt(std::string_view s, std::size_t i) {
    auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) return {b, 1};
    if ((b >> 5) == 0x6 && i + 1 < s.size())
        return {static_cast<char32_t>(((b & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F)), 2};
    if ((b >> 4) == 0xE && i + 2 < s.size())
        return {static_cast<char32_t>(((b & 0x0F) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6) |
                                      (static_cast<unsigned char>(s[i + 2]) & 0x3F)),
                3};
    if ((b >> 3) == 0x1E && i + 3 < s.size())
        return {static_cast<char32_t>(((b & 0x07) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 12) |
                                      ((static_cast<unsigned char>(s[i + 2]) & 0x3F) << 6) |
                                      (static_cast<unsigned char>(s[i + 3]) & 0x3F)),
                4};
    return {0xFFFD, 1};
}

// Unicode general category Zs, plus the tab.
bool isWhitespace(char32_t c) {
    return c == 0x09 || c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// U+000A..U+000D, NEL, LINE SEPARATOR, PARAGRAPH SEPARATOR.
bool isLineBreak(char32_t c) { return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029; }

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// The reader's line split: every line-break character ends a line.
std::vector<std::string_view> splitReaderLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        auto [c, len] = decodeAt(text, i);
        if (isLineBreak(c)) {
            lines.push_back(text.substr(start, i - start));
            start = i + len;
        }
        i += len;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// Text before the first "=", trimmed; nullopt when there is no "=".
std::optional<std::string_view> keyOfLine(std::string_view line) {
    auto eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return AWSCredentialsParser::trim(line.substr(0, eq));
}

bool isKeyLine(std::string_view line) {
    std::string_view t = AWSCredentialsParser::trim(line);
    return !t.empty() && t.front() != '#' && t.front() != ';' && t.find('=') != std::string_view::npos;
}

bool endsWithCarriageReturn(std::string_view line) { return !line.empty() && line.back() == '\r'; }

// Empty after trimming, the carriage return of a CR LF line end included.
bool isBlankLine(std::string_view line) {
    if (endsWithCarriageReturn(line)) line.remove_suffix(1);
    return AWSCredentialsParser::trim(line).empty();
}

// A key line as the writer writes it; `likeLine` ending with a carriage return gives it one too, so a
// file with CR LF line ends keeps them on the lines the writer changes.
std::string writtenKeyLine(const std::string& key, const std::string& value, std::string_view likeLine = {}) {
    return key + " = " + value + (endsWithCarriageReturn(likeLine) ? "\r" : "");
}

std::string joinedLines(const AWSCredentialsParser::Lines& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) text += '\n';
        text += lines[i];
    }
    return text;
}

// Removes the lines of the keys from the range [start, end) and returns how many went.
std::size_t eraseKeyLines(AWSCredentialsParser::Lines& lines, AWSCredentialsParser::SectionRange range,
                          const std::vector<std::string_view>& keys) {
    std::size_t erased = 0;
    for (std::size_t i = range.end; i-- > range.start + 1;) {
        auto lineKey = keyOfLine(lines[i]);
        if (!lineKey || std::find(keys.begin(), keys.end(), *lineKey) == keys.end()) continue;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
        ++erased;
    }
    return erased;
}

const std::string* find(const AWSCredentialsParser::Section& keys, const std::string& key) {
    auto it = keys.find(key);
    return it == keys.end() ? nullptr : &it->second;
}

std::string configSectionName(const std::string& profile) { return profile == kDefault ? kDefault : kProfilePrefix + profile; }

// The profile a section of the config file feeds: "default", or the rest after "profile " trimmed.
std::optional<std::string> configProfileName(const std::string& section) {
    if (section == kDefault) return kDefault;
    if (!startsWith(section, kProfilePrefix)) return std::nullopt;
    std::string name(AWSCredentialsParser::trim(std::string_view(section).substr(kProfilePrefix.size() - 1)));
    if (name.empty()) return std::nullopt;
    return name;
}

}  // namespace

// ---------------------------------------------------------------- errors

AWSCredentialsParser::ParserError AWSCredentialsParser::ParserError::fileWriteFailed(const std::string& path) {
    return ParserError(Kind::fileWriteFailed, "Failed to write to " + path + ".", path);
}

AWSCredentialsParser::ParserError AWSCredentialsParser::ParserError::fileNotUtf8(const std::string& path) {
    return ParserError(Kind::fileNotUtf8,
                       "Cannot change " + path + ": the file is not valid UTF-8 text. It was left as it is.", path);
}

AWSCredentialsParser::ParserError AWSCredentialsParser::ParserError::cannotDeleteDefault() {
    return ParserError(Kind::cannotDeleteDefault, "The default profile cannot be deleted.");
}

AWSCredentialsParser::ParserError AWSCredentialsParser::ParserError::lineBreakInText(const std::string& what) {
    return ParserError(Kind::lineBreakInText, what + " must not contain a line break.");
}

// ---------------------------------------------------------------- text helpers

std::string_view AWSCredentialsParser::trim(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        auto [c, len] = decodeAt(text, begin);
        if (!isWhitespace(c)) break;
        begin += len;
    }
    std::size_t end = text.size();
    while (end > begin) {
        // Step back to the first byte of the last code point.
        std::size_t start = end - 1;
        while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        auto [c, len] = decodeAt(text, start);
        if (start + len != end || !isWhitespace(c)) break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

bool AWSCredentialsParser::containsLineBreak(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        auto [c, len] = decodeAt(text, i);
        if (isLineBreak(c)) return true;
        i += len;
    }
    return false;
}

void AWSCredentialsParser::requireSingleLine(std::string_view text, const std::string& what) {
    if (containsLineBreak(text)) throw ParserError::lineBreakInText(what);
}

std::string AWSCredentialsParser::credentialsFilePath(const std::string& homeDir) {
    return aws::SharedConfig::credentialsFilePath(homeDir);
}

std::string AWSCredentialsParser::configFilePath(const std::string& homeDir) { return aws::SharedConfig::configFilePath(homeDir); }

// ---------------------------------------------------------------- reader

AWSCredentialsParser::SectionTable AWSCredentialsParser::parseIniText(std::string_view text) {
    SectionTable table;
    if (!aws::isValidUtf8(text)) return table;
    Section* current = nullptr;
    for (std::string_view raw : splitReaderLines(text)) {
        std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        if (auto name = headerName(line)) {
            current = &table[*name];  // an existing section becomes current again and keeps its keys
            continue;
        }
        if (!current) continue;
        auto eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        (*current)[std::string(trim(line.substr(0, eq)))] = std::string(trim(line.substr(eq + 1)));
    }
    return table;
}

std::optional<std::string> AWSCredentialsParser::headerName(std::string_view line) {
    std::string_view t = trim(line);
    if (!startsWith(t, "[")) return std::nullopt;
    std::size_t close = t.rfind(']');
    if (close == std::string_view::npos || close == 0) return std::nullopt;
    return std::string(trim(t.substr(1, close - 1)));
}

AWSCredentialsParser::SectionTable AWSCredentialsParser::parseIniFile(const std::string& path) {
    std::optional<std::string> ignored;
    return parseIniFile(path, ignored);
}

AWSCredentialsParser::SectionTable AWSCredentialsParser::parseIniFile(const std::string& path,
                                                                     std::optional<std::string>& problem) {
    problem.reset();
    std::optional<std::string> bytes;
    try {
        bytes = aws::readFileIfExists(path);
    } catch (const std::system_error& e) {
        problem = "The profiles of " + path + " are not shown: the file cannot be read (" + e.code().message() + ").";
        return {};
    }
    if (!bytes) return {};
    if (!aws::isValidUtf8(*bytes)) {
        problem = "The profiles of " + path + " are not shown: the file is not valid UTF-8 text.";
        return {};
    }
    return parseIniText(*bytes);
}

AWSCredentialsParser::SSOSessions AWSCredentialsParser::ssoSessions(const SectionTable& config) {
    SSOSessions sessions;
    for (const auto& [section, keys] : config) {
        if (!startsWith(section, kSSOSessionPrefix)) continue;
        std::string name(trim(std::string_view(section).substr(kSSOSessionPrefix.size() - 1)));
        if (name.empty()) continue;
        for (const auto& [key, value] : keys) sessions[name][key] = value;
    }
    return sessions;
}

AWSCredentialKind AWSCredentialsParser::credentialKind(const Section& keys) {
    if (keys.empty()) return AWSCredentialKind::unknown();
    if (const auto* session = find(keys, "sso_session")) return AWSCredentialKind::sso(std::string(trim(*session)));
    if (find(keys, "sso_start_url")) return AWSCredentialKind::ssoLegacy();
    // A web identity profile names its role too (role_arn is what the token is exchanged for), and
    // signs in with the token, never through AssumeRole: the token file decides.
    if (find(keys, "web_identity_token_file")) return AWSCredentialKind::webIdentity();
    if (find(keys, "role_arn")) {
        if (const auto* source = find(keys, "source_profile")) return AWSCredentialKind::assumeRole(*source);
        if (const auto* source = find(keys, "credential_source")) return AWSCredentialKind::assumeRole(*source);
        return AWSCredentialKind::assumeRole(std::nullopt);
    }
    if (find(keys, "credential_process")) return AWSCredentialKind::process();
    if (find(keys, "aws_access_key_id")) return AWSCredentialKind::staticKeys();
    return AWSCredentialKind::unknown();
}

std::optional<AWSSSOConfiguration> AWSCredentialsParser::resolveSSOConfiguration(const std::string& name,
                                                                                const ProfileMap& profiles,
                                                                                const SSOSessions& sessions,
                                                                                std::set<std::string> visited) {
    // A loop over the profile chain rather than recursion: a long chain cannot exhaust the stack.
    std::string current = name;
    for (;;) {
        if (visited.count(current)) return std::nullopt;
        auto entry = profiles.find(current);
        if (entry == profiles.end()) return std::nullopt;
        const Section& keys = entry->second;
        auto optional = [&](const char* key) -> std::optional<std::string> {
            if (const auto* v = find(keys, key)) return *v;
            return std::nullopt;
        };

        if (const auto* sessionValue = find(keys, "sso_session")) {
            std::string sessionName(trim(*sessionValue));
            auto session = sessions.find(sessionName);
            if (session == sessions.end()) return std::nullopt;
            const auto* startUrl = find(session->second, "sso_start_url");
            const auto* region = find(session->second, "sso_region");
            if (!startUrl || !region) return std::nullopt;
            return AWSSSOConfiguration{sessionName, *startUrl, *region, optional("sso_account_id"), optional("sso_role_name")};
        }
        const auto* startUrl = find(keys, "sso_start_url");
        const auto* region = find(keys, "sso_region");
        if (startUrl && region)
            return AWSSSOConfiguration{std::nullopt, *startUrl, *region, optional("sso_account_id"), optional("sso_role_name")};
        const auto* source = find(keys, "source_profile");
        if (!source) return std::nullopt;
        visited.insert(current);
        current = std::string(trim(*source));
    }
}

AWSProfile AWSCredentialsParser::makeProfile(const std::string& name, const Section& keys, const ProfileMap& profiles,
                                             const SSOSessions& sessions) {
    AWSProfile profile;
    profile.name = name;
    if (const auto* region = find(keys, "region")) profile.region = *region;
    profile.credentialKind = credentialKind(keys);
    profile.sso = resolveSSOConfiguration(name, profiles, sessions, {});
    return profile;
}

std::vector<AWSProfile> AWSCredentialsParser::loadProfiles(const std::string& homeDir) {
    return loadProfileList(homeDir).profiles;
}

AWSCredentialsParser::ProfileList AWSCredentialsParser::loadProfileList(const std::string& homeDir) {
    ProfileList out;
    std::optional<std::string> credentialsProblem;
    std::optional<std::string> configProblem;
    SectionTable credentials = parseIniFile(credentialsFilePath(homeDir), credentialsProblem);
    SectionTable config = parseIniFile(configFilePath(homeDir), configProblem);
    for (auto* problem : {&credentialsProblem, &configProblem})
        if (*problem) out.problems.push_back(std::move(**problem));

    ProfileMap profiles;
    auto merge = [&profiles](const std::string& name, const Section& keys) {
        Section& entry = profiles[name];
        for (const auto& [key, value] : keys) entry[key] = value;
    };
    for (const auto& [section, keys] : config) {
        if (auto name = configProfileName(section)) merge(*name, keys);
    }
    for (const auto& [section, keys] : credentials) merge(section, keys);

    SSOSessions sessions = ssoSessions(config);
    std::vector<AWSProfile>& list = out.profiles;
    list.reserve(profiles.size());
    for (const auto& [name, keys] : profiles) list.push_back(makeProfile(name, keys, profiles, sessions));

    // "default" first, then byte order of the UTF-8 names, which is code-point order.
    std::sort(list.begin(), list.end(), [](const AWSProfile& a, const AWSProfile& b) {
        bool aDefault = a.name == kDefault;
        bool bDefault = b.name == kDefault;
        if (aDefault != bDefault) return aDefault;
        return a.name < b.name;
    });

    // Keys in the environment are one more entry while they are set; they are used only when it is
    // chosen (or is the only entry), so a shell's leftover keys never replace the chosen profile.
    const bool environmentKeys = aws::environmentValue("AWS_ACCESS_KEY_ID") && aws::environmentValue("AWS_SECRET_ACCESS_KEY");
    if (environmentKeys && !profiles.count(std::string(kEnvironmentProfileName))) {
        AWSProfile environment;
        environment.name = std::string(kEnvironmentProfileName);
        environment.credentialKind = AWSCredentialKind::environment();
        list.push_back(std::move(environment));
    }
    return out;
}

// ---------------------------------------------------------------- line operations

AWSCredentialsParser::Lines AWSCredentialsParser::readLines(const std::string& path) {
    std::optional<std::string> bytes;
    try {
        bytes = aws::readFileIfExists(path);
    } catch (const std::system_error&) {
        throw ParserError::fileWriteFailed(path);
    }
    if (!bytes) return {};
    if (!aws::isValidUtf8(*bytes)) throw ParserError::fileNotUtf8(path);
    Lines lines;
    std::size_t start = 0;
    for (;;) {
        auto nl = bytes->find('\n', start);
        if (nl == std::string::npos) {
            lines.push_back(bytes->substr(start));
            break;
        }
        lines.push_back(bytes->substr(start, nl - start));
        start = nl + 1;
    }
    return lines;
}

std::vector<AWSCredentialsParser::SectionRange> AWSCredentialsParser::sectionRanges(std::string_view name,
                                                                                    const Lines& lines) {
    std::vector<SectionRange> ranges;
    std::optional<std::size_t> start;
    for (std::size_t i = 0; i <= lines.size(); ++i) {
        std::optional<std::string> header = i < lines.size() ? headerName(lines[i]) : std::nullopt;
        if (i < lines.size() && !header) continue;
        if (start) ranges.push_back(SectionRange{*start, i});
        start = header && *header == name ? std::optional<std::size_t>(i) : std::nullopt;
    }
    return ranges;
}

std::optional<AWSCredentialsParser::SectionRange> AWSCredentialsParser::sectionRange(std::string_view name,
                                                                                     const Lines& lines) {
    auto ranges = sectionRanges(name, lines);
    if (ranges.empty()) return std::nullopt;
    return ranges.front();
}

AWSCredentialsParser::Lines AWSCredentialsParser::upsertSection(std::string_view name, const KeyValueList& pairs,
                                                                Lines lines) {
    requireSingleLine(name, "The section name");
    for (const auto& [key, value] : pairs) {
        requireSingleLine(key, "The key");
        requireSingleLine(value, "The value of " + key);
    }

    auto ranges = sectionRanges(name, lines);
    if (ranges.empty()) {
        if (!lines.empty() && !isBlankLine(lines.back())) lines.emplace_back();
        lines.push_back("[" + std::string(name) + "]");
        for (const auto& [key, value] : pairs) lines.push_back(writtenKeyLine(key, value));
        return lines;
    }

    // A later part of the section would override what is written here: the keys leave it. Bottom up,
    // so the ranges above stay where they are.
    std::vector<std::string_view> keys;
    for (const auto& pair : pairs) keys.push_back(pair.first);
    for (std::size_t r = ranges.size(); r-- > 1;) eraseKeyLines(lines, ranges[r], keys);

    const SectionRange range = ranges.front();
    std::vector<bool> updated(pairs.size(), false);
    for (std::size_t i = range.start + 1; i < range.end; ++i) {
        if (!isKeyLine(lines[i])) continue;
        std::string_view key = *keyOfLine(lines[i]);
        for (std::size_t p = 0; p < pairs.size(); ++p) {
            if (pairs[p].first != key) continue;
            lines[i] = writtenKeyLine(pairs[p].first, pairs[p].second, lines[i]);
            updated[p] = true;
            break;
        }
    }
    std::size_t insertAt = range.end;
    const std::string header = lines[range.start];
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        if (updated[p]) continue;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                     writtenKeyLine(pairs[p].first, pairs[p].second, header));
        ++insertAt;
    }
    return lines;
}

AWSCredentialsParser::Lines AWSCredentialsParser::removeKey(std::string_view key, std::string_view section, Lines lines) {
    auto ranges = sectionRanges(section, lines);
    for (std::size_t r = ranges.size(); r-- > 0;) eraseKeyLines(lines, ranges[r], {key});
    return lines;
}

AWSCredentialsParser::Lines AWSCredentialsParser::removeSection(std::string_view name, Lines lines) {
    // Every part goes with the blank line above it. Parts can share that line (the blank line ending
    // one part is the one above the next), so the lines are marked first and dropped in one pass:
    // erasing part by part would leave the ranges of the parts still to go pointing past the lines.
    std::vector<bool> drop(lines.size(), false);
    for (const SectionRange& range : sectionRanges(name, lines)) {
        std::size_t start = range.start;
        if (start > 0 && isBlankLine(lines[start - 1])) --start;
        std::fill(drop.begin() + static_cast<std::ptrdiff_t>(start), drop.begin() + static_cast<std::ptrdiff_t>(range.end),
                  true);
    }
    Lines kept;
    kept.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!drop[i]) kept.push_back(std::move(lines[i]));
    return kept;
}

namespace {

// Where a write of `path` lands: the file itself, or the end of its chain of symbolic links, which
// need not exist yet. A shared file kept as a link to a dotfiles folder is edited where it lives and
// the link stays.
std::string writeTarget(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path target = path;
    std::error_code ec;
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(target, ec)); ++hops) {
        fs::path next = fs::read_symlink(target, ec);
        if (ec) break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target.lexically_normal().string();
}

}  // namespace

void AWSCredentialsParser::writeFile(const Lines& lines, const std::string& path) {
    namespace fs = std::filesystem;
    const std::string target = writeTarget(path);

    auto slash = target.find_last_of('/');
    if (slash != std::string::npos && slash > 0) aws::createDirectories(target.substr(0, slash), 0700);

    mode_t mode = 0600;
    // The credentials file holds secret keys: owner-only whatever it was before.
    const std::string normal = fs::path(path).lexically_normal().string();
    bool isCredentials = endsWith(normal, "/.aws/credentials") ||
                         normal == fs::path(credentialsFilePath()).lexically_normal().string();
    struct stat st {};
    if (!isCredentials && ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) mode = st.st_mode & 07777;

    try {
        aws::atomicWriteFile(target, joinedLines(lines), mode);
    } catch (const std::system_error&) {
        throw ParserError::fileWriteFailed(path);
    }
}

// ---------------------------------------------------------------- profile operations

namespace {

// One file of a change that spans both shared files: its lines as read and as they are to be.
struct FileEdit {
    std::string path;
    AWSCredentialsParser::Lines before;  // no lines: the file did not exist
    AWSCredentialsParser::Lines after;
};

// Writes the files in order. When one write fails, the files written before it are put back as
// they were (or removed again when they did not exist) and the failure is passed on, so the change
// is made to every file or to none.
void writeAll(const std::vector<FileEdit>& edits) {
    for (std::size_t i = 0; i < edits.size(); ++i) {
        try {
            AWSCredentialsParser::writeFile(edits[i].after, edits[i].path);
        } catch (...) {
            for (std::size_t j = i; j-- > 0;) {
                try {
                    std::error_code ec;
                    if (edits[j].before.empty())
                        std::filesystem::remove(writeTarget(edits[j].path), ec);
                    else
                        AWSCredentialsParser::writeFile(edits[j].before, edits[j].path);
                } catch (...) {
                    // The first failure is what the user must read; this file keeps the new text.
                }
            }
            throw;
        }
    }
}

}  // namespace

void AWSCredentialsParser::saveStaticKeysProfile(const std::string& name, const std::string& accessKeyId,
                                                 const std::string& secretAccessKey,
                                                 const std::optional<std::string>& region, const std::string& homeDir) {
    requireSingleLine(name, "The profile name");
    requireSingleLine(accessKeyId, "The access key ID");
    requireSingleLine(secretAccessKey, "The secret access key");
    if (region) requireSingleLine(*region, "The region");

    FileEdit credentials{credentialsFilePath(homeDir), {}, {}};
    FileEdit config{configFilePath(homeDir), {}, {}};
    // Both files are read before either is written, so an unreadable config file stops the save
    // before the credentials change.
    credentials.before = readLines(credentials.path);
    config.before = readLines(config.path);

    credentials.after = upsertSection(name, {{"aws_access_key_id", accessKeyId}, {"aws_secret_access_key", secretAccessKey}},
                                      credentials.before);
    // A session token belongs to the keys it was issued with; the new keys are long-term ones. A
    // region here would win over the one saved to the config file, for us as for the AWS CLI.
    for (const char* stale : {"aws_session_token", "aws_security_token", "region"})
        credentials.after = removeKey(stale, name, std::move(credentials.after));

    const std::string section = configSectionName(name);
    config.after = region ? upsertSection(section, {{"region", *region}}, config.before)
                          : removeKey("region", section, config.before);
    // Other spellings of the profile's section ("[profile  dev]", "[profile default]") feed the same
    // profile, and their region would compete with the one just saved: it leaves them.
    std::set<std::string> otherSpellings;
    for (const std::string& line : config.after) {
        auto header = headerName(line);
        if (header && *header != section && configProfileName(*header) == name) otherSpellings.insert(*header);
    }
    for (const std::string& other : otherSpellings) config.after = removeKey("region", other, std::move(config.after));
    writeAll({credentials, config});
}

void AWSCredentialsParser::deleteProfile(const std::string& name, const std::string& homeDir) {
    if (name == kDefault) throw ParserError::cannotDeleteDefault();
    FileEdit credentials{credentialsFilePath(homeDir), {}, {}};
    FileEdit config{configFilePath(homeDir), {}, {}};
    credentials.before = readLines(credentials.path);
    config.before = readLines(config.path);

    credentials.after = removeSection(name, credentials.before);
    config.after = removeSection(kProfilePrefix + name, config.before);
    writeAll({credentials, config});
}

}  // namespace pelko
