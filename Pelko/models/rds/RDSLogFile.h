#pragma once

#include <cstdint>
#include <string>

namespace pelko {

// One log file of a DB instance (DescribeDBLogFilesDetails).
struct DBLogFile {
    std::string logFileName;
    std::int64_t size = 0;         // bytes
    std::int64_t lastWritten = 0;  // milliseconds since 1970, 0 when unknown

    const std::string& id() const { return logFileName; }
    bool operator==(const DBLogFile&) const = default;
};

}  // namespace pelko
