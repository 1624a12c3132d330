#include "Pelko/aws/AssumeRoleCache.h"

#include "Pelko/aws/Crypto.h"
#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/FileSystem.h"
#include "Pelko/aws/JsonString.h"
#include "Pelko/aws/Notices.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace pelko::aws {

namespace {

// An argument as the CLI writes it in its key (Python's json.dumps). Python's text is Unicode, so a
// value that is not UTF-8 (from a config file the CLI would refuse to read) has no key of the CLI's:
// its bytes are then read as Latin-1, one code point each, so that it still has a key.
std::string keyString(const std::string& value) {
    if (auto written = jsonString(value, {.asciiOnly = true})) return *written;
    std::string latin1;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            latin1 += c;
        } else {
            latin1 += static_cast<char>(0xC0 | (byte >> 6));
            latin1 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return *jsonString(latin1, {.asciiOnly = true});
}

// "2030-01-01T01:00:00UTC", as the CLI's cache writes a date.
std::string cliCacheDate(TimePoint t) {
    std::string text = formatRfc3339(t);  // "...Z"
    if (!text.empty() && text.back() == 'Z') text.pop_back();
    return text + "UTC";
}

std::optional<TimePoint> parseCliCacheDate(std::string text) {
    if (text.size() > 3 && text.compare(text.size() - 3, 3, "UTC") == 0) text.replace(text.size() - 3, 3, "Z");
    return parseAwsTimestamp(text);
}

std::string cacheDirectory(const std::string& homeDir) {
    std::string home = homeDir.empty() ? homeDirectory() : homeDir;
    if (home.size() > 1 && home.back() == '/') home.pop_back();
    return home + "/.aws/cli/cache";
}

std::string octalMode(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

// Whether the cache folder, or an entry of it, may be trusted as ssh trusts its files: owned by the
// user (or by root) and writable by nobody else. Another user who may write there could hand this
// program credentials of their choosing, or read the ones it writes. A path that is not there is
// not untrusted. Says once in the log why one is not used.
bool trusted(const std::string& path, bool folder) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return true;
    const char* what = folder ? "The folder " : "The cached role credentials ";
    const char* use = folder ? " is not used for cached role credentials: " : " are not used: ";
    if (st.st_uid != ::geteuid() && st.st_uid != 0) {
        logNoticeOnce(what + path + use + (folder ? "it is" : "the file is") + " owned by another user (uid " +
                      std::to_string(st.st_uid) + ").");
        return false;
    }
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        logNoticeOnce(what + path + use + "other users may write " + (folder ? "in it" : "to it") + " (mode " +
                      octalMode(st.st_mode) + "); it should be writable by its owner only.");
        return false;
    }
    return true;
}

}  // namespace

std::string assumeRoleCacheKeyText(const AssumeRoleArguments& a) {
    // In the sorted order of the key names.
    std::vector<std::string> members;
    if (a.durationSeconds) members.push_back("\"DurationSeconds\": " + std::to_string(*a.durationSeconds));
    if (a.externalId) members.push_back("\"ExternalId\": " + keyString(*a.externalId));
    members.push_back("\"RoleArn\": " + keyString(a.roleArn));
    if (a.roleSessionName) members.push_back("\"RoleSessionName\": " + keyString(*a.roleSessionName));
    if (a.serialNumber) members.push_back("\"SerialNumber\": " + keyString(*a.serialNumber));
    std::string text = "{";
    for (size_t i = 0; i < members.size(); ++i) text += (i ? ", " : "") + members[i];
    return text + "}";
}

std::string assumeRoleCacheKey(const AssumeRoleArguments& arguments) { return sha1Hex(assumeRoleCacheKeyText(arguments)); }

std::string assumeRoleCachePath(const std::string& key, const std::string& homeDir) {
    return cacheDirectory(homeDir) + "/" + key + ".json";
}

std::optional<AwsCredentials> readAssumeRoleCache(const std::string& key, const std::string& homeDir) {
    const std::string path = assumeRoleCachePath(key, homeDir);
    if (!trusted(cacheDirectory(homeDir), true) || !trusted(path, false)) return std::nullopt;
    std::optional<std::string> bytes;
    try {
        bytes = readFileIfExists(path);
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    if (!bytes) return std::nullopt;
    const nlohmann::json doc = nlohmann::json::parse(*bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    auto creds = doc.find("Credentials");
    if (creds == doc.end() || !creds->is_object()) return std::nullopt;
    auto text = [&](const char* name) -> std::optional<std::string> {
        auto it = creds->find(name);
        if (it == creds->end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    auto keyId = text("AccessKeyId");
    auto secret = text("SecretAccessKey");
    auto expiration = text("Expiration");
    if (!keyId || keyId->empty() || !secret || secret->empty() || !expiration) return std::nullopt;
    AwsCredentials c;
    c.accessKeyId = *keyId;
    c.secretAccessKey = *secret;
    c.sessionToken = text("SessionToken").value_or(std::string());
    c.expiration = parseCliCacheDate(*expiration);
    if (!c.expiration) return std::nullopt;
    return c;
}

void writeAssumeRoleCache(const std::string& key, const AwsCredentials& credentials, const AssumedRoleUser& user,
                          const std::string& homeDir) {
    nlohmann::json doc = {
        {"Credentials",
         {
             {"AccessKeyId", credentials.accessKeyId},
             {"SecretAccessKey", credentials.secretAccessKey},
             {"SessionToken", credentials.sessionToken},
             {"Expiration", credentials.expiration ? cliCacheDate(*credentials.expiration) : std::string()},
         }},
    };
    if (!user.arn.empty() || !user.assumedRoleId.empty()) {
        doc["AssumedRoleUser"] = {{"AssumedRoleId", user.assumedRoleId}, {"Arn", user.arn}};
    }
    // The folder under ~/.aws that the CLI would make; ~/.aws itself may hold other tools' files.
    createDirectories(cacheDirectory(homeDir), 0700);
    // Neither into a folder others may write in (or read from, once they have swapped the file),
    // nor over an entry that is not the user's own: that one is left as it is.
    const std::string path = assumeRoleCachePath(key, homeDir);
    if (!trusted(cacheDirectory(homeDir), true) || !trusted(path, false)) {
        throw std::system_error(EACCES, std::generic_category(), "Not writing " + path);
    }
    atomicWriteFile(path, doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), 0600);
}

}  // namespace pelko::aws
