#include "Pelko/services/AWSCredentialsParser.h"

#include "Pelko/aws/FileSystem.h"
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

bool isHeaderText(std::string_view trimmed) { return startsWith(trimmed, "[") && endsWith(trimmed, "]") && trimmed.size() >= 2; }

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

bool isAnyHeaderLine(std::string_view line) { return isHeaderText(AWSCredentialsParser::trim(line)); }

std::string writtenKeyLine(const std::string& key, const std::string& value) { return key + " = " + value; }

std::string homeOr(const std::string& homeDir) {
    std::string home = homeDir.empty() ? aws::homeDirectory() : homeDir;
    if (home.size() > 1 && home.back() == '/') home.pop_back();
    return home;
}

const std::string* find(const AWSCredentialsParser::Section& keys, const std::string& key) {
    auto it = keys.find(key);
    return it == keys.end() ? nullptr : &it->second;
}

std::string configSectionName(const std::string& profile) { return profile == kDefault ? kDefault : kProfilePrefix + profile; }

}  // namespace

// ---------------------------------------------------------------- errors

AWSCredentialsParser::ParserError AWSCredentialsParser::ParserError::fileWriteFailed(const std::string& path) {
    return ParserError(Kind::fileWriteFailed, "Failed to write to " + path + ".", path);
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

std::string AWSCredentialsParser::credentialsFilePath(const std::string& homeDir) { return homeOr(homeDir) + "/.aws/credentials"; }

std::string AWSCredentialsParser::configFilePath(const std::string& homeDir) { return homeOr(homeDir) + "/.aws/config"; }

// ---------------------------------------------------------------- reader

AWSCredentialsParser::SectionTable AWSCredentialsParser::parseIniText(std::string_view text) {
    SectionTable table;
    if (!aws::isValidUtf8(text)) return table;
    Section* current = nullptr;
    for (std::string_view raw : splitReaderLines(text)) {
        std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        if (isHeaderText(line)) {
            std::string name(trim(line.substr(1, line.size() - 2)));
            current = &table[name];  // an existing section becomes current again and keeps its keys
            continue;
        }
        if (!current) continue;
        auto eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        (*current)[std::string(trim(line.substr(0, eq)))] = std::string(trim(line.substr(eq + 1)));
    }
    return table;
}

AWSCredentialsParser::SectionTable AWSCredentialsParser::parseIniFile(const std::string& path) {
    try {
        auto bytes = aws::readFileIfExists(path);
        if (!bytes) return {};
        return parseIniText(*bytes);
    } catch (const std::exception&) {
        return {};
    }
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
    if (find(keys, "role_arn")) {
        if (const auto* source = find(keys, "source_profile")) return AWSCredentialKind::assumeRole(*source);
        if (const auto* source = find(keys, "credential_source")) return AWSCredentialKind::assumeRole(*source);
        return AWSCredentialKind::assumeRole(std::nullopt);
    }
    if (find(keys, "web_identity_token_file")) return AWSCredentialKind::webIdentity();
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
    SectionTable credentials = parseIniFile(credentialsFilePath(homeDir));
    SectionTable config = parseIniFile(configFilePath(homeDir));

    ProfileMap profiles;
    auto merge = [&profiles](const std::string& name, const Section& keys) {
        Section& entry = profiles[name];
        for (const auto& [key, value] : keys) entry[key] = value;
    };
    for (const auto& [section, keys] : config) {
        if (section == kDefault) {
            merge(kDefault, keys);
        } else if (startsWith(section, kProfilePrefix)) {
            // The rest after the word "profile", trimmed.
            std::string name(trim(std::string_view(section).substr(kProfilePrefix.size() - 1)));
            if (!name.empty()) merge(name, keys);
        }
    }
    for (const auto& [section, keys] : credentials) merge(section, keys);

    SSOSessions sessions = ssoSessions(config);
    std::vector<AWSProfile> list;
    list.reserve(profiles.size());
    for (const auto& [name, keys] : profiles) list.push_back(makeProfile(name, keys, profiles, sessions));

    // "default" first, then byte order of the UTF-8 names, which is code-point order.
    std::sort(list.begin(), list.end(), [](const AWSProfile& a, const AWSProfile& b) {
        bool aDefault = a.name == kDefault;
        bool bDefault = b.name == kDefault;
        if (aDefault != bDefault) return aDefault;
        return a.name < b.name;
    });
    return list;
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
    if (!aws::isValidUtf8(*bytes)) throw ParserError::fileWriteFailed(path);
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

std::optional<AWSCredentialsParser::SectionRange> AWSCredentialsParser::sectionRange(std::string_view name,
                                                                                     const Lines& lines) {
    std::string header = "[" + std::string(name) + "]";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (trim(lines[i]) != header) continue;
        std::size_t end = i + 1;
        while (end < lines.size() && !isAnyHeaderLine(lines[end])) ++end;
        return SectionRange{i, end};
    }
    return std::nullopt;
}

AWSCredentialsParser::Lines AWSCredentialsParser::upsertSection(std::string_view name, const KeyValueList& pairs,
                                                                Lines lines) {
    requireSingleLine(name, "The section name");
    for (const auto& [key, value] : pairs) {
        requireSingleLine(key, "The key");
        requireSingleLine(value, "The value of " + key);
    }

    auto range = sectionRange(name, lines);
    if (!range) {
        if (!lines.empty() && !trim(lines.back()).empty()) lines.emplace_back();
        lines.push_back("[" + std::string(name) + "]");
        for (const auto& [key, value] : pairs) lines.push_back(writtenKeyLine(key, value));
        return lines;
    }

    std::vector<bool> updated(pairs.size(), false);
    for (std::size_t i = range->start + 1; i < range->end; ++i) {
        if (!isKeyLine(lines[i])) continue;
        std::string_view key = *keyOfLine(lines[i]);
        for (std::size_t p = 0; p < pairs.size(); ++p) {
            if (pairs[p].first != key) continue;
            lines[i] = writtenKeyLine(pairs[p].first, pairs[p].second);
            updated[p] = true;
            break;
        }
    }
    std::size_t insertAt = range->end;
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        if (updated[p]) continue;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), writtenKeyLine(pairs[p].first, pairs[p].second));
        ++insertAt;
    }
    return lines;
}

AWSCredentialsParser::Lines AWSCredentialsParser::removeKey(std::string_view key, std::string_view section, Lines lines) {
    auto range = sectionRange(section, lines);
    if (!range) return lines;
    for (std::size_t i = range->end; i-- > range->start + 1;) {
        auto lineKey = keyOfLine(lines[i]);
        if (lineKey && *lineKey == key) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return lines;
}

AWSCredentialsParser::Lines AWSCredentialsParser::removeSection(std::string_view name, Lines lines) {
    auto range = sectionRange(name, lines);
    if (!range) return lines;
    std::size_t start = range->start;
    if (start > 0 && trim(lines[start - 1]).empty()) --start;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(start), lines.begin() + static_cast<std::ptrdiff_t>(range->end));
    return lines;
}

void AWSCredentialsParser::writeFile(const Lines& lines, const std::string& path) {
    namespace fs = std::filesystem;
    // A shared file kept as a link to a dotfiles folder is edited where it lives; the link stays.
    std::string target = path;
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        fs::path resolved = fs::canonical(path, ec);
        if (!ec) target = resolved.string();
    }

    auto slash = target.find_last_of('/');
    if (slash != std::string::npos && slash > 0) aws::createDirectories(target.substr(0, slash), 0700);

    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) text += '\n';
        text += lines[i];
    }

    mode_t mode = 0600;
    // The credentials file holds secret keys: owner-only whatever it was before.
    bool isCredentials = endsWith(fs::path(path).lexically_normal().string(), "/.aws/credentials");
    struct stat st {};
    if (!isCredentials && ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) mode = st.st_mode & 07777;

    try {
        aws::atomicWriteFile(target, text, mode);
    } catch (const std::system_error&) {
        throw ParserError::fileWriteFailed(path);
    }
}

// ---------------------------------------------------------------- profile operations

void AWSCredentialsParser::saveStaticKeysProfile(const std::string& name, const std::string& accessKeyId,
                                                 const std::string& secretAccessKey,
                                                 const std::optional<std::string>& region, const std::string& homeDir) {
    requireSingleLine(name, "The profile name");
    requireSingleLine(accessKeyId, "The access key ID");
    requireSingleLine(secretAccessKey, "The secret access key");
    if (region) requireSingleLine(*region, "The region");

    const std::string credentialsPath = credentialsFilePath(homeDir);
    const std::string configPath = configFilePath(homeDir);
    // Both files are read before either is written, so an unreadable config file stops the save
    // before the credentials change.
    Lines credentials = readLines(credentialsPath);
    Lines config = readLines(configPath);

    credentials = upsertSection(name, {{"aws_access_key_id", accessKeyId}, {"aws_secret_access_key", secretAccessKey}},
                                std::move(credentials));
    writeFile(credentials, credentialsPath);

    const std::string section = configSectionName(name);
    if (region)
        config = upsertSection(section, {{"region", *region}}, std::move(config));
    else
        config = removeKey("region", section, std::move(config));
    writeFile(config, configPath);
}

void AWSCredentialsParser::deleteProfile(const std::string& name, const std::string& homeDir) {
    if (name == kDefault) throw ParserError::cannotDeleteDefault();
    const std::string credentialsPath = credentialsFilePath(homeDir);
    const std::string configPath = configFilePath(homeDir);
    Lines credentials = readLines(credentialsPath);
    Lines config = readLines(configPath);

    writeFile(removeSection(name, std::move(credentials)), credentialsPath);
    writeFile(removeSection(kProfilePrefix + name, std::move(config)), configPath);
}

}  // namespace pelko
