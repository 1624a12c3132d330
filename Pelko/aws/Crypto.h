#pragma once
// Digests, HMAC and the text encodings the client layer and the SSO token cache need (OpenSSL).

#include <string>
#include <string_view>

namespace pelko::aws {

std::string sha256(std::string_view data);        // raw 32 bytes
std::string sha256Hex(std::string_view data);     // 64 lower-case hex digits
std::string hmacSha256(std::string_view key, std::string_view data);  // raw 32 bytes
std::string sha1Hex(std::string_view data);       // 40 lower-case hex digits
std::string md5(std::string_view data);           // raw 16 bytes
std::string toHex(std::string_view bytes);        // lower-case
std::string base64Encode(std::string_view bytes);
// Throws std::invalid_argument on malformed input.
std::string base64Decode(std::string_view text);
// SHA-256 of a file's bytes, hex; for signing streamed uploads.
std::string sha256HexOfFile(const std::string& path);

}  // namespace pelko::aws
