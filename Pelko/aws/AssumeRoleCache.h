#pragma once
// The AWS CLI's cache of assumed-role credentials, ~/.aws/cli/cache/<key>.json, read and written
// the way the CLI reads and writes it, so a role assumed with an MFA code in either program serves
// the other until it expires.
//
// The key is the lower-case hex SHA-1 of the AssumeRole arguments as Python's json.dumps writes
// them with sorted keys (", " and ": " as separators, every character beyond ASCII as \uXXXX):
// RoleArn, ExternalId, SerialNumber, DurationSeconds (a number) and RoleSessionName only when the
// profile sets role_session_name (a generated session name is no part of the key). The file holds
// the AssumeRole answer: {"Credentials": {"AccessKeyId", "SecretAccessKey", "SessionToken",
// "Expiration"}, "AssumedRoleUser": {...}}, the expiration written as the CLI writes it
// ("2030-01-01T01:00:00UTC") and read in that form or as ISO 8601.

#include "Pelko/aws/Credentials.h"

#include <optional>
#include <string>

namespace pelko::aws {

struct AssumeRoleArguments {
    std::string roleArn;
    std::optional<std::string> externalId;
    std::optional<std::string> serialNumber;
    std::optional<long> durationSeconds;
    std::optional<std::string> roleSessionName;  // only a configured one
};

// The JSON text the key is the hash of, and the key itself.
std::string assumeRoleCacheKeyText(const AssumeRoleArguments& arguments);
std::string assumeRoleCacheKey(const AssumeRoleArguments& arguments);

// <home>/.aws/cli/cache/<key>.json; `homeDir` empty = homeDirectory().
std::string assumeRoleCachePath(const std::string& key, const std::string& homeDir = {});

struct AssumedRoleUser {
    std::string assumedRoleId;
    std::string arn;
};

// The credentials of the key's file; none when it is missing, unreadable, not of that shape or
// without an expiration, and none when the file or its folder is owned by another user or writable
// by group or others (said once in the log).
std::optional<AwsCredentials> readAssumeRoleCache(const std::string& key, const std::string& homeDir = {});

// Creates the folders (0700, existing ones untouched) and replaces the key's file atomically,
// owner-only from the start. `credentials` must carry an expiration. Throws std::system_error, also
// (writing nothing) when the cache folder or the key's file is one readAssumeRoleCache would not
// trust.
void writeAssumeRoleCache(const std::string& key, const AwsCredentials& credentials, const AssumedRoleUser& user,
                          const std::string& homeDir = {});

}  // namespace pelko::aws
