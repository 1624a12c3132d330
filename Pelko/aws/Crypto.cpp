#include "Pelko/aws/Crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace pelko::aws {

namespace {

struct MdCtxDeleter {
    void operator()(EVP_MD_CTX* ctx) const { ::EVP_MD_CTX_free(ctx); }
};
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxDeleter>;

MdCtx newDigest(const EVP_MD* md) {
    MdCtx ctx(::EVP_MD_CTX_new());
    if (!ctx || ::EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1) {
        throw std::runtime_error("Cannot initialise the message digest");
    }
    return ctx;
}

void update(EVP_MD_CTX* ctx, const void* data, size_t size) {
    if (size > 0 && ::EVP_DigestUpdate(ctx, data, size) != 1) {
        throw std::runtime_error("Message digest update failed");
    }
}

std::string finish(EVP_MD_CTX* ctx) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (::EVP_DigestFinal_ex(ctx, out, &len) != 1) {
        throw std::runtime_error("Message digest finalisation failed");
    }
    return std::string(reinterpret_cast<const char*>(out), len);
}

std::string digest(const EVP_MD* md, std::string_view data) {
    MdCtx ctx = newDigest(md);
    update(ctx.get(), data.data(), data.size());
    return finish(ctx.get());
}

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string sha256(std::string_view data) { return digest(::EVP_sha256(), data); }

std::string sha256Hex(std::string_view data) { return toHex(sha256(data)); }

std::string hmacSha256(std::string_view key, std::string_view data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    // The one-shot HMAC() is not part of OpenSSL 3's deprecated low-level API.
    if (::HMAC(::EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(data.data()), data.size(), out, &len) == nullptr) {
        throw std::runtime_error("HMAC-SHA256 failed");
    }
    return std::string(reinterpret_cast<const char*>(out), len);
}

std::string sha1Hex(std::string_view data) { return toHex(digest(::EVP_sha1(), data)); }

std::string md5(std::string_view data) { return digest(::EVP_md5(), data); }

std::string toHex(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 0x0f]);
    }
    return out;
}

std::string base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t n = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) |
                     uint32_t(uint8_t(bytes[i + 2]));
        out.push_back(kBase64Alphabet[(n >> 18) & 63]);
        out.push_back(kBase64Alphabet[(n >> 12) & 63]);
        out.push_back(kBase64Alphabet[(n >> 6) & 63]);
        out.push_back(kBase64Alphabet[n & 63]);
    }
    size_t rest = bytes.size() - i;
    if (rest == 1) {
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        out.push_back(kBase64Alphabet[(n >> 18) & 63]);
        out.push_back(kBase64Alphabet[(n >> 12) & 63]);
        out += "==";
    } else if (rest == 2) {
        uint32_t n = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8);
        out.push_back(kBase64Alphabet[(n >> 18) & 63]);
        out.push_back(kBase64Alphabet[(n >> 12) & 63]);
        out.push_back(kBase64Alphabet[(n >> 6) & 63]);
        out.push_back('=');
    }
    return out;
}

std::string base64Decode(std::string_view text) {
    // Standard alphabet; padding may be present (then the length is a multiple of 4) or left out.
    size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    if (padding > 0 && text.size() % 4 != 0) {
        throw std::invalid_argument("Malformed base64 text: wrong padding");
    }
    std::string_view body = text.substr(0, text.size() - padding);
    if (body.size() % 4 == 1) {
        throw std::invalid_argument("Malformed base64 text: truncated");
    }
    std::string out;
    out.reserve(body.size() / 4 * 3 + 2);
    uint32_t acc = 0;
    int bits = 0;
    for (unsigned char c : body) {
        int v = base64Value(c);
        if (v < 0) {
            throw std::invalid_argument("Malformed base64 text: unexpected character");
        }
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(char((acc >> bits) & 0xff));
        }
    }
    return out;
}

std::string sha256HexOfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        int err = errno;
        throw std::system_error(err ? err : ENOENT, std::generic_category(), "Cannot open " + path);
    }
    MdCtx ctx = newDigest(::EVP_sha256());
    std::array<char, 64 * 1024> buffer{};
    while (in) {
        in.read(buffer.data(), buffer.size());
        std::streamsize got = in.gcount();
        if (got > 0) {
            update(ctx.get(), buffer.data(), static_cast<size_t>(got));
        }
    }
    if (in.bad()) {
        throw std::system_error(EIO, std::generic_category(), "Cannot read " + path);
    }
    return toHex(finish(ctx.get()));
}

}  // namespace pelko::aws
