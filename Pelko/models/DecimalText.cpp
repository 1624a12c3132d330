#include "Pelko/models/DecimalText.h"

#include <charconv>
#include <system_error>

namespace pelko {

std::string fixedDecimal(double value, int places) {
    // to_chars never consults the locale; 350 digits hold any double in fixed notation.
    char buffer[400];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, places);
    if (ec != std::errc()) return std::string();
    return std::string(buffer, end);
}

std::string significantDecimal(double value, int digits) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    if (ec != std::errc()) return std::string();
    return std::string(buffer, end);
}

}  // namespace pelko
