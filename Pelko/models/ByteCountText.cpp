/*
 * Turns a signed byte count into display text in two ways. byteCountText sets the sign aside,
 * picks the unit by what the rounded number would read and drops trailing zeros; binarySizeText
 * picks it by the exact count and keeps its one decimal. Fractions are written by fixedDecimal in
 * both, so the process locale has no say in them.
 */
#include "Pelko/models/ByteCountText.h"

#include "Pelko/models/DecimalText.h"

#include <array>
#include <cmath>

namespace pelko {

namespace {

// "1.50" -> "1.5", "2.00" -> "2".
std::string withoutTrailingZeros(std::string text) {
    // Without a point the zeros belong to the number: "100" has to stay "100".
    if (text.find('.') == std::string::npos) return text;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

// "1023" -> "1,023".
std::string groupedThousands(const std::string& digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of
        // three: in "1023" that is at i = 1.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

}  // namespace

std::string byteCountText(std::int64_t bytes) { return byteCountText(bytes, ByteCountStyle::decimal); }

std::string byteCountText(std::int64_t bytes, ByteCountStyle style) {
    if (bytes == 0) return "Zero KB";
    const double base = style == ByteCountStyle::binary ? 1024.0 : 1000.0;
    const bool negative = bytes < 0;
    // Made positive as a double, since negating the lowest int64 as an integer would overflow.
    const double magnitude = std::fabs(static_cast<double>(bytes));
    const std::string sign = negative ? "-" : "";
    if (magnitude < base) {
        const std::string count = groupedThousands(std::to_string(static_cast<long long>(magnitude)));
        return sign + count + (magnitude == 1 ? " byte" : " bytes");
    }

    struct Unit {
        const char* name;
        int places;
    };
    static constexpr std::array<Unit, 6> units = {{{"KB", 0}, {"MB", 1}, {"GB", 2}, {"TB", 2}, {"PB", 2}, {"EB", 2}}};
    double value = magnitude / base;
    std::size_t unit = 0;
    // Move up a unit when the rounded value would read a whole unit more ("1000 KB" reads "1 MB";
    // in binary "1024 KB" reads "1 MB").
    while (unit + 1 < units.size()) {
        const double scale = std::pow(10.0, units[unit].places);
        // 999,999 bytes in decimal are 999.999 KB, which rounds to 1000 and so moves on to
        // 0.999999 MB, written "1.0" and cut to "1 MB".
        if (std::round(value * scale) / scale < base) break;
        value /= base;
        ++unit;
    }
    std::string number = withoutTrailingZeros(fixedDecimal(value, units[unit].places));
    // Binary values from 1000 up to a unit more read with their thousands grouped ("1,023 KB").
    if (const auto point = number.find('.'); number.substr(0, point).size() > 3)
        number = groupedThousands(number.substr(0, point)) + (point == std::string::npos ? "" : number.substr(point));
    return sign + number + " " + units[unit].name;
}

std::string binarySizeText(std::int64_t bytes) {
    if (bytes < 1024) return std::to_string(bytes) + " B";
    const double value = static_cast<double>(bytes);
    if (bytes < 1024 * 1024) return fixedDecimal(value / 1024.0, 1) + " KB";
    if (bytes < 1024 * 1024 * 1024) return fixedDecimal(value / 1048576.0, 1) + " MB";
    return fixedDecimal(value / 1073741824.0, 1) + " GB";
}

}  // namespace pelko
