#pragma once
// Small text helpers of the client layer: ASCII letter case for the names of the wire and the
// shared files (header names, keys, schemes), which must not follow the process locale, the
// UTF-8 check for text from files and the wire, and the numbers of the wire, read in the C locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelko::aws {

// A-Z become a-z; every other byte stays as it is.
std::string asciiLower(std::string_view text);
// Equal when ASCII letter case is ignored.
bool equalsIgnoreCase(std::string_view a, std::string_view b);
// Well-formed UTF-8: no overlong forms, no UTF-16 surrogates, nothing past U+10FFFF.
bool isValidUtf8(std::string_view text);

// Blanks (space, tab, CR, LF) removed from both ends: XML numbers, flags and dates may carry them.
std::string_view trimBlanks(std::string_view text);
// A whole decimal number ("300", "-5", "+7"), blanks around it allowed, within 64 bits; none otherwise.
std::optional<std::int64_t> parseInteger(std::string_view text);
// Stricter: the whole text is one optional sign and digits (`^[+-]?[0-9]+$`), within 64 bits; a
// blank anywhere, as in " 12", gives none. The counts that SNS and SQS keep as attribute text.
std::optional<std::int64_t> parseStrictInteger(std::string_view text);
// A decimal floating-point number in the C locale ("80.0", "1.0E7", "-0.5"), blanks around it
// allowed; none otherwise.
std::optional<double> parseDouble(std::string_view text);

}  // namespace pelko::aws
