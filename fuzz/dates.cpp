// Date parsing: every form AWS and the shared files use, strict and lenient. A date that reads must
// lie in the range a time point holds, and the strict form must read back what it formats.

#include "Pelko/aws/DateTime.h"
#include "fuzz/FuzzInput.h"

using namespace pelko::aws;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (auto parsed : {parseAwsTimestamp(text), parseRfc3339Strict(text),
                        parseRfc3339Strict(text, LateDates::clampToFarFuture)}) {
        if (!parsed) continue;
        pelko::fuzz::require(*parsed <= farFuture(), "a parsed date lies beyond the far future");
        const std::string formatted = formatRfc3339(*parsed);
        const auto again = parseRfc3339Strict(formatted);
        pelko::fuzz::require(again && *again == std::chrono::floor<std::chrono::seconds>(*parsed),
                             "a formatted date does not read back");
        formatAmzDate(*parsed);
    }
    if (size >= sizeof(double)) {
        double seconds;
        __builtin_memcpy(&seconds, data, sizeof seconds);
        fromEpochSeconds(seconds);
        addSeconds(farFuture(), seconds);
        addSeconds(TimePoint::min() + std::chrono::seconds(1), seconds);
    }
    return 0;
}
