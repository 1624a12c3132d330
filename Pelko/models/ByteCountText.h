#pragma once
// A count of bytes as a person reads a file size: decimal units (a kilobyte is 1000 bytes), whole
// numbers up to kilobytes, one decimal for megabytes and two from gigabytes up, trailing zeros
// dropped: "Zero KB", "1 byte", "999 bytes", "2 KB", "1 MB", "1.5 MB", "2.35 GB".

#include <cstdint>
#include <string>

namespace pelko {

// The two unit sizes of byteCountText: a kilobyte of 1000 bytes (file sizes) or of 1024 (image
// and memory sizes).
enum class ByteCountStyle { decimal, binary };

std::string byteCountText(std::int64_t bytes);
// The same in either style. Binary reads like decimal with 1024 a unit: "Zero KB", "1,023 bytes"
// (the thousands grouped), "1 KB" (1024 bytes), "1.5 KB" rounds to "2 KB", "1.5 MB", "2.25 GB".
std::string byteCountText(std::int64_t bytes, ByteCountStyle style);

// A count of bytes in binary units (a kilobyte is 1024 bytes): the whole number and " B" below 1024
// (and for a negative count), else one decimal with "KB", "MB" or "GB", the unit chosen by the exact
// count before rounding: "512 B", "1.5 KB", "1024.0 KB" (1,048,575 bytes), "2.5 GB".
std::string binarySizeText(std::int64_t bytes);

}  // namespace pelko
