#include "Pelko/models/UUID.h"

#include <cstring>
#include <random>

namespace pelko {

namespace {

// xoshiro256**: ids must be distinct, not unpredictable (none of them is a secret), and a page of
// 10,000 log events draws one per event, so a generator of four words and a few shifts serves
// better than a Mersenne twister's table of 312. Seeded once per thread from the random device.
class IdGenerator {
public:
    IdGenerator() {
        std::random_device device;
        for (std::uint64_t& word : state_) word = (std::uint64_t{device()} << 32) ^ device();
        // An all-zero state would only ever yield zeros.
        if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 0x9E3779B97F4A7C15ull;
    }

    std::uint64_t operator()() {
        const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = rotl(state_[3], 45);
        return result;
    }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::array<std::uint64_t, 4> state_{};
};

}  // namespace

UUID UUID::random() {
    static thread_local IdGenerator generator;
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
