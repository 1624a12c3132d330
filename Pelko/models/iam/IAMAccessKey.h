#pragma once
// One access key of a user, from an AccessKeyMetadata record (ListAccessKeys) or the AccessKey
// record of CreateAccessKey. The record has no place for a secret; only IAMNewAccessKey, the answer
// of a creation, carries one, for the one time it is shown.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/Xml.h"

#include <optional>
#include <string>
#include <utility>

namespace pelko {

struct IAMAccessKey {
    std::string accessKeyId;
    std::string userName;
    // "Active", "Inactive", "Expired" or any other text AWS sends; "unknown" when it sends none.
    std::string status;
    std::optional<aws::TimePoint> createdDate;

    const std::string& id() const { return accessKeyId; }
    bool operator==(const IAMAccessKey&) const = default;

    static constexpr const char* kActive = "Active";
    static constexpr const char* kInactive = "Inactive";
    bool isActive() const { return status == kActive; }

    static IAMAccessKey from(const aws::XmlNode& key);
};

// A key just created, with the secret AWS hands out this once. Whoever holds it shows it, then
// wipes it (clearSecret); it is never logged, stored or copied anywhere else. Move-only, so that no
// stray copy of the secret is left behind.
struct IAMNewAccessKey {
    IAMAccessKey key;
    std::string secretAccessKey;

    IAMNewAccessKey() = default;
    IAMNewAccessKey(IAMAccessKey k, std::string secret) : key(std::move(k)), secretAccessKey(std::move(secret)) {}
    IAMNewAccessKey(IAMNewAccessKey&& other) noexcept;
    IAMNewAccessKey& operator=(IAMNewAccessKey&& other) noexcept;
    IAMNewAccessKey(const IAMNewAccessKey&) = delete;
    IAMNewAccessKey& operator=(const IAMNewAccessKey&) = delete;
    ~IAMNewAccessKey() { clearSecret(); }

    // Overwrites the secret's bytes, then empties it.
    void clearSecret();

    // The AccessKey record of CreateAccessKey, its SecretAccessKey included (empty when absent).
    static IAMNewAccessKey from(const aws::XmlNode& key);
};

// Overwrites every byte of `text` with zeros in a way the compiler keeps, then empties it.
void wipeText(std::string& text);

}  // namespace pelko
