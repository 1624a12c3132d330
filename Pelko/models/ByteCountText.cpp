#include "Pelko/models/ByteCountText.h"

#include "Pelko/models/DecimalText.h"

#include <array>
#include <cmath>

namespace pelko {

namespace {

// "1.50" -> "1.5", "2.00" -> "2".
std::string withoutTrailingZeros(std::string text) {
    if (text.find('.') == std::string::npos) return text;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

std::string byteCountText(std::int64_t bytes) {
    if (bytes == 0) return "Zero KB";
    const bool negative = bytes < 0;
    const double magnitude = std::fabs(static_cast<double>(bytes));
    const std::string sign = negative ? "-" : "";
    if (magnitude < 1000) return sign + std::to_string(static_cast<long long>(magnitude)) + (magnitude == 1 ? " byte" : " bytes");

    struct Unit {
        const char* name;
        int places;
    };
    static constexpr std::array<Unit, 6> units = {{{"KB", 0}, {"MB", 1}, {"GB", 2}, {"TB", 2}, {"PB", 2}, {"EB", 2}}};
    double value = magnitude / 1000;
    std::size_t unit = 0;
    // Move up a unit when the rounded value would read 1000 or more ("1000 KB" reads "1 MB").
    while (unit + 1 < units.size()) {
        const double scale = std::pow(10.0, units[unit].places);
        if (std::round(value * scale) / scale < 1000) break;
        value /= 1000;
        ++unit;
    }
    return sign + withoutTrailingZeros(fixedDecimal(value, units[unit].places)) + " " + units[unit].name;
}

std::string binarySizeText(std::int64_t bytes) {
    if (bytes < 1024) return std::to_string(bytes) + " B";
    const double value = static_cast<double>(bytes);
    if (bytes < 1024 * 1024) return fixedDecimal(value / 1024.0, 1) + " KB";
    if (bytes < 1024 * 1024 * 1024) return fixedDecimal(value / 1048576.0, 1) + " MB";
    return fixedDecimal(value / 1073741824.0, 1) + " GB";
}

}  // namespace pelko
