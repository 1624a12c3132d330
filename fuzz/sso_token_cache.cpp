// The SSO token cache file: any bytes either read as a token or are refused, and a token that reads
// is written as a file that reads back as the same token.

#include "Pelko/aws/CachedSSOToken.h"
#include "fuzz/FuzzInput.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    pelko::aws::CachedSSOToken token;
    try {
        token = pelko::aws::CachedSSOToken::fromJson(bytes);
    } catch (const pelko::aws::CachedSSOTokenDecodeError&) {
        return 0;
    }
    std::string written;
    try {
        written = token.toJson();
    } catch (const std::invalid_argument&) {
        return 0;  // text that is not UTF-8 is refused on writing
    }
    pelko::aws::CachedSSOToken again = pelko::aws::CachedSSOToken::fromJson(written);
    // The file keeps whole seconds.
    token.expiresAt = std::chrono::floor<std::chrono::seconds>(token.expiresAt);
    if (token.registrationExpiresAt) {
        token.registrationExpiresAt = std::chrono::floor<std::chrono::seconds>(*token.registrationExpiresAt);
    }
    pelko::fuzz::require(again == token, "a written token does not read back");
    return 0;
}
