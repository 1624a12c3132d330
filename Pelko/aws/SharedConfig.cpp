/*
 * Reads the AWS config and credentials files into sections and answers lookups by profile, SSO
 * session and services name. load() finds both paths, notes the file stamps and reads the texts;
 * parse() runs each through parseIniSections() and sorts the sections into maps by their headers.
 * The line reader collects a key's lines in a PendingValue, and storeValue() decides whether they
 * form a plain value or a sub-section. Within a section a key is held as one or the other, not
 * both; storeValue() and overlay() keep that rule. profile() merges the two files on request, with
 * the credentials file winning.
 */
#include "Pelko/aws/SharedConfig.h"

#include "Pelko/aws/FileSystem.h"
#include "Pelko/aws/Environment.h"
#include "Pelko/aws/ShellWords.h"
#include "Pelko/aws/Text.h"

#include <algorithm>
#include <set>

namespace pelko::aws {

namespace {

// Takes a plain char as it is; std::isspace would be undefined for the negative values that UTF-8
// bytes have where char is signed.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Returns a view into the caller's text, so the result is valid only as long as that text.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Lines as Python's universal newlines yields them: "\n", "\r\n" and a lone "\r" end a line.
std::vector<std::string_view> splitLines(std::string_view text) {
    // The views point into text. For "a\r\nb" the loop yields "a", skips the "\n" and leaves "b"
    // to the check after the loop; text that ends with a line break gets no extra empty line.
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            lines.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// One key line's value while it is being read: its lines, joined at the end.
struct PendingValue {
    // The first entry is what followed the delimiter, possibly empty; the later ones are
    // continuation lines, already trimmed.
    std::vector<std::string> lines;
};

// "key=value" lines of a continued value that started empty.
std::map<std::string, std::string> parseNested(const std::vector<std::string>& lines) {
    std::map<std::string, std::string> out;
    for (const std::string& raw : lines) {
        std::string_view line = trim(raw);
        if (line.empty()) continue;
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;  // malformed: skipped
        // Splits at the first "=", so the value may contain more of them. A repeated key keeps its
        // last value, and unlike top-level keys these are not lower-cased.
        out[std::string(trim(line.substr(0, eq)))] = std::string(trim(line.substr(eq + 1)));
    }
    return out;
}

// Both maps are cleared of the key first, so a repeated key replaces its earlier value even when
// one was plain and the other nested.
void storeValue(ConfigSection& section, const std::string& key, const PendingValue& pending) {
    section.values.erase(key);
    section.subsections.erase(key);
    // Blank lines at the end are dropped from this copy, but the first entry stays: "key ="
    // followed by blank lines is stored as an empty string and does not vanish.
    std::vector<std::string> lines = pending.lines;
    while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    // An empty first line with more after it means nested settings: "s3 =" followed by an indented
    // "a = 5" arrives as {"", "a = 5"} and becomes the sub-section s3 with a set to "5". A value
    // that starts on the key's own line is joined with "\n" below instead.
    if (lines.size() > 1 && lines.front().empty()) {
        section.subsections[key] = parseNested({lines.begin() + 1, lines.end()});
        return;
    }
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) joined += '\n';
        joined += lines[i];
    }
    section.values[key] = std::move(joined);
}

// The keys of `source` over those of `target`: a key of `source` replaces the same key of `target`,
// plain value or sub-section alike.
void overlay(ConfigSection& target, const ConfigSection& source) {
    for (const auto& [k, v] : source.values) {
        target.subsections.erase(k);
        target.values[k] = v;
    }
    for (const auto& [k, v] : source.subsections) {
        target.values.erase(k);
        target.subsections[k] = v;
    }
}

// "profile NAME" -> NAME (quotes allowed): the header must be exactly the kind word and one name.
std::optional<std::string> sectionSubject(const std::string& header, std::string_view kind) {
    // Quoted names count as one word, so a profile name may contain spaces. A header the splitter
    // rejects with ShellWordsError is treated as another kind of section, and the rest of the file
    // is still read.
    try {
        auto words = splitShellWords(header);
        if (words.size() == 2 && words[0] == kind) return words[1];
    } catch (const ShellWordsError&) {
    }
    return std::nullopt;
}

}  // namespace

// A key that holds a sub-section yields nullopt here too. Lookups are exact, and the parser stores
// top-level keys in lower case, so callers must ask in lower case.
std::optional<std::string> ConfigSection::get(const std::string& key) const {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

// The fallback stands in for a missing key only; a key present with an empty value returns the
// empty string.
std::string ConfigSection::value(const std::string& key, const std::string& fallback) const {
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

bool ConfigSection::has(const std::string& key) const {
    return values.count(key) != 0 || subsections.count(key) != 0;
}

// The pointer refers into this section and is null when the key is absent or holds a plain value.
const std::map<std::string, std::string>* ConfigSection::subsection(const std::string& key) const {
    auto it = subsections.find(key);
    return it == subsections.end() ? nullptr : &it->second;
}

// Sections come back in the order of their first appearance, with headers unparsed. Malformed
// lines are skipped without an error, so one bad line does not lose the rest.
std::vector<std::pair<std::string, ConfigSection>> parseIniSections(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    std::vector<std::pair<std::string, ConfigSection>> sections;
    // Maps a header to its position in the vector, since positions survive the vector's growth and
    // pointers do not.
    std::map<std::string, size_t> indexOf;
    ConfigSection* current = nullptr;
    std::string key;  // the key whose value is being read; empty = none
    PendingValue pending;
    size_t keyIndent = 0;

    // Must run before current or key changes, because it stores the collected lines under both.
    // With no key open it only clears.
    auto flush = [&] {
        if (current && !key.empty()) storeValue(*current, key, pending);
        key.clear();
        pending.lines.clear();
    };

    for (std::string_view rawLine : splitLines(text)) {
        std::string_view stripped = trim(rawLine);
        // Checked before continuation, so a comment line, whatever its indent, does not end the
        // value around it. A "#" later in a line is kept: "a = b # c" has the value "b # c".
        if (!stripped.empty() && (stripped.front() == '#' || stripped.front() == ';')) continue;
        if (stripped.empty()) {
            // A blank line inside a continued value stays part of it (dropped again at its end).
            if (!key.empty()) pending.lines.emplace_back();
            continue;
        }
        size_t indent = static_cast<size_t>(std::find_if(rawLine.begin(), rawLine.end(),
                                                         [](char c) { return !isBlank(c); }) -
                                            rawLine.begin());
        // Deeper than the key's own line means continuation. With "s3 =" at indent 0, a line at
        // indent 2 belongs to s3 even if it looks like a key. Right after a header no key is open,
        // so an indented first key is still read as a key.
        if (current && !key.empty() && indent > keyIndent) {
            pending.lines.emplace_back(stripped);
            continue;
        }
        flush();
        keyIndent = indent;

        if (stripped.front() == '[') {
            // Takes the last "]", and ignores what follows it. "[]" has close at 1 and does not
            // open a section; it falls through to the key parsing.
            size_t close = stripped.rfind(']');
            if (close != std::string_view::npos && close > 1) {
                std::string name(trim(stripped.substr(1, close - 1)));
                auto found = indexOf.find(name);
                // A header seen before reopens its section, so later keys join or replace the
                // earlier ones.
                if (found == indexOf.end()) {
                    found = indexOf.emplace(name, sections.size()).first;
                    sections.emplace_back(name, ConfigSection{});
                }
                // Set again after every emplace_back, which may have moved the sections; flush()
                // has already used the old pointer.
                current = &sections[found->second].second;
                continue;
            }
        }
        if (!current) continue;  // a line before any section: skipped

        size_t delim = stripped.find_first_of("=:");
        if (delim == std::string_view::npos) continue;  // not a key line: skipped
        std::string_view rawKey = trim(stripped.substr(0, delim));
        if (rawKey.empty()) continue;
        key = asciiLower(rawKey);
        // Added even when empty, as storeValue() recognises a sub-section by that empty first
        // entry.
        pending.lines.emplace_back(trim(stripped.substr(delim + 1)));
    }
    // The last value has no following line to close it.
    flush();
    return sections;
}

namespace {
// One trailing slash is dropped, so "/home/u/" and "/home/u" lead to the same path.
std::string homeOr(const std::string& homeDir) {
    std::string home = homeDir.empty() ? homeDirectory() : homeDir;
    if (home.size() > 1 && home.back() == '/') home.pop_back();
    return home;
}
}  // namespace

// The environment variable names the whole file and wins over homeDir, which then only serves to
// expand it.
std::string SharedConfig::configFilePath(const std::string& homeDir) {
    if (auto named = environmentValue("AWS_CONFIG_FILE")) return expandHome(*named, homeDir);
    return homeOr(homeDir) + "/.aws/config";
}

std::string SharedConfig::credentialsFilePath(const std::string& homeDir) {
    if (auto named = environmentValue("AWS_SHARED_CREDENTIALS_FILE")) return expandHome(*named, homeDir);
    return homeOr(homeDir) + "/.aws/credentials";
}

SharedConfig::Stamps SharedConfig::currentStamps(const std::string& homeDir) {
    return {fileStampOf(configFilePath(homeDir)), fileStampOf(credentialsFilePath(homeDir))};
}

SharedConfig SharedConfig::load(const std::string& homeDir) {
    // Stamps are taken before the files are read. A change in between leaves the older stamp on
    // the newer text, which costs at most a needless reload; the other order could pass old text
    // off as current.
    const Stamps stamps = currentStamps(homeDir);
    auto config = readFileIfExists(configFilePath(homeDir));
    auto credentials = readFileIfExists(credentialsFilePath(homeDir));
    // A file that does not exist counts as empty text.
    SharedConfig out = parse(config.value_or(std::string()), credentials.value_or(std::string()));
    out.stamps_ = stamps;
    return out;
}

SharedConfig SharedConfig::parse(std::string_view configText, std::string_view credentialsText) {
    SharedConfig out;
    auto merge = [](std::map<std::string, ConfigSection>& into, const std::string& name, const ConfigSection& section) {
        // The lookup creates the entry, so a section without keys still makes its profile exist.
        overlay(into[name], section);
    };

    // "[profile default]" displaces "[default]" entirely, wherever the two stand in the file, so a
    // first pass has to look for it before anything is merged.
    bool hasProfileDefault = false;
    const auto configSections = parseIniSections(configText);
    for (const auto& [header, section] : configSections) {
        if (sectionSubject(header, "profile") == std::optional<std::string>("default")) hasProfileDefault = true;
    }
    for (const auto& [header, section] : configSections) {
        if (header == "default") {
            if (!hasProfileDefault) merge(out.configProfiles_, "default", section);
        } else if (auto profile = sectionSubject(header, "profile")) {
            merge(out.configProfiles_, *profile, section);
        } else if (auto session = sectionSubject(header, "sso-session")) {
            merge(out.ssoSessions_, *session, section);
        } else if (auto services = sectionSubject(header, "services")) {
            merge(out.services_, *services, section);
        }
    }
    // Here the whole header is the profile name: "[profile x]" in this file defines a profile
    // called "profile x".
    for (const auto& [header, section] : parseIniSections(credentialsText)) {
        merge(out.credentialsProfiles_, header, section);
    }
    return out;
}

// Merges key by key into a copy: with region only in the config file and an access key in both,
// the result has that region and the credentials file's access key. The result is nullopt only
// when neither file has the name.
std::optional<ConfigSection> SharedConfig::profile(const std::string& name) const {
    const ConfigSection* config = configFileProfile(name);
    const ConfigSection* credentials = credentialsFileProfile(name);
    if (!config && !credentials) return std::nullopt;
    ConfigSection merged = config ? *config : ConfigSection{};
    if (credentials) overlay(merged, *credentials);
    return merged;
}

// This and the three lookups below return pointers into this object's maps, null for an unknown
// name; they must not outlive the object.
const ConfigSection* SharedConfig::configFileProfile(const std::string& name) const {
    auto it = configProfiles_.find(name);
    return it == configProfiles_.end() ? nullptr : &it->second;
}

const ConfigSection* SharedConfig::credentialsFileProfile(const std::string& name) const {
    auto it = credentialsProfiles_.find(name);
    return it == credentialsProfiles_.end() ? nullptr : &it->second;
}

const ConfigSection* SharedConfig::ssoSession(const std::string& name) const {
    auto it = ssoSessions_.find(name);
    return it == ssoSessions_.end() ? nullptr : &it->second;
}

const ConfigSection* SharedConfig::services(const std::string& name) const {
    auto it = services_.find(name);
    return it == services_.end() ? nullptr : &it->second;
}

// The set removes names found in both files and sorts the result, so file order is lost.
std::vector<std::string> SharedConfig::profileNames() const {
    std::set<std::string> names;
    for (const auto& [name, section] : configProfiles_) names.insert(name);
    for (const auto& [name, section] : credentialsProfiles_) names.insert(name);
    return {names.begin(), names.end()};
}

}  // namespace pelko::aws
