#include "Pelko/models/UUID.h"

#include <cstring>
#include <random>

namespace pelko {

UUID UUID::random() {
    static thread_local std::mt19937_64 generator{[] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }()};
    std::array<std::uint8_t, 16> bytes{};
    const std::uint64_t high = generator();
    const std::uint64_t low = generator();
    for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<std::uint8_t>(high >> (56 - 8 * i));
        bytes[8 + i] = static_cast<std::uint8_t>(low >> (56 - 8 * i));
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // variant 1 (RFC 4122)
    return UUID(bytes);
}

namespace {

// Each byte's two upper-case hexadecimal digits.
constexpr std::array<std::array<char, 2>, 256> kHexPairs = [] {
    constexpr char digits[] = "0123456789ABCDEF";
    std::array<std::array<char, 2>, 256> pairs{};
    for (std::size_t b = 0; b < pairs.size(); ++b) pairs[b] = {digits[b >> 4], digits[b & 0x0F]};
    return pairs;
}();

}  // namespace

std::string UUID::uuidString() const {
    // Written into a buffer by whole digit pairs and copied once: a page of 10,000 log events makes
    // one per event.
    char text[36];
    char* out = text;
    const auto put = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i, out += 2) std::memcpy(out, kHexPairs[bytes_[i]].data(), 2);
    };
    put(0, 4);
    *out++ = '-';
    put(4, 6);
    *out++ = '-';
    put(6, 8);
    *out++ = '-';
    put(8, 10);
    *out++ = '-';
    put(10, 16);
    return std::string(text, sizeof text);
}

}  // namespace pelko
