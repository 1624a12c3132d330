/*
 * Reads access keys from XML and manages the lifetime of a new key's secret. The secret is
 * overwritten when it is cleared, replaced, moved from or destroyed, and each of these paths ends
 * in wipeText.
 */
#include "Pelko/models/iam/IAMAccessKey.h"

#include "Pelko/models/iam/IAMMapping.h"

namespace pelko {

IAMAccessKey IAMAccessKey::from(const aws::XmlNode& key) {
    IAMAccessKey k;
    k.accessKeyId = aws::textOr(key, "AccessKeyId", iam::kUnknown);
    k.userName = aws::textOr(key, "UserName", iam::kUnknown);
    k.status = aws::textOr(key, "Status", iam::kUnknown);
    k.createdDate = aws::optionalTime(key, "CreateDate");
    return k;
}

void wipeText(std::string& text) {
    // Writes through a volatile pointer must be carried out, whereas plain writes to a string
    // about to be emptied could be optimised away.
    volatile char* bytes = text.data();
    // Has to run before clear(), which sets the size to 0 and would leave this loop nothing to
    // overwrite.
    for (size_t i = 0; i < text.size(); ++i) bytes[i] = '\0';
    text.clear();
}

IAMNewAccessKey::IAMNewAccessKey(IAMNewAccessKey&& other) noexcept
    : key(std::move(other.key)), secretAccessKey(std::move(other.secretAccessKey)) {
    // A short secret lives inside the string itself: the moved-from one may still hold its bytes.
    other.clearSecret();
}

IAMNewAccessKey& IAMNewAccessKey::operator=(IAMNewAccessKey&& other) noexcept {
    if (this != &other) {
        // The old secret is wiped first, because the move assignment may release its buffer
        // without zeroing it.
        clearSecret();
        key = std::move(other.key);
        secretAccessKey = std::move(other.secretAccessKey);
        other.clearSecret();
    }
    return *this;
}

void IAMNewAccessKey::clearSecret() { wipeText(secretAccessKey); }

IAMNewAccessKey IAMNewAccessKey::from(const aws::XmlNode& key) {
    return {IAMAccessKey::from(key), aws::textOr(key, "SecretAccessKey", "")};
}

}  // namespace pelko
