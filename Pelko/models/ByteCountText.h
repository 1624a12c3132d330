#pragma once
// A count of bytes as a person reads a file size: decimal units (a kilobyte is 1000 bytes), whole
// numbers up to kilobytes, one decimal for megabytes and two from gigabytes up, trailing zeros
// dropped: "Zero KB", "1 byte", "999 bytes", "2 KB", "1 MB", "1.5 MB", "2.35 GB".

#include <cstdint>
#include <string>

namespace pelko {

std::string byteCountText(std::int64_t bytes);

// A count of bytes in binary units (a kilobyte is 1024 bytes): the whole number and " B" below 1024
// (and for a negative count), else one decimal with "KB", "MB" or "GB", the unit chosen by the exact
// count before rounding: "512 B", "1.5 KB", "1024.0 KB" (1,048,575 bytes), "2.5 GB".
std::string binarySizeText(std::int64_t bytes);

}  // namespace pelko
