#include "Pelko/models/CloudWatchLogEvent.h"

#include "Pelko/models/CloudWatchLogsRecord.h"

#include <array>
#include <cstdint>
#include <random>

namespace pelko {

std::string makeRandomUuid() {
    // One generator per thread, seeded once from the system's random source: events are mapped on
    // worker threads, and ids only have to be distinct, not secret.
    thread_local std::mt19937_64 generator = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    std::array<std::uint8_t, 16> bytes{};
    for (int half = 0; half < 2; ++half) {
        std::uint64_t word = generator();
        for (int i = 0; i < 8; ++i) bytes[half * 8 + i] = static_cast<std::uint8_t>(word >> (8 * i));
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static const char* const hex = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(hex[bytes[i] >> 4]);
        text.push_back(hex[bytes[i] & 0x0F]);
    }
    return text;
}

CloudWatchLogEvent CloudWatchLogEvent::fromOutputLogEvent(const nlohmann::json& record) {
    CloudWatchLogEvent event;
    event.id = makeRandomUuid();
    event.timestamp = logsrecord::millisecondsDate(record, "timestamp");
    event.message = logsrecord::text(record, "message").value_or(std::string());
    event.ingestionTime = logsrecord::millisecondsDate(record, "ingestionTime");
    return event;
}

}  // namespace pelko
