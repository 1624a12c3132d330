#pragma once
// Small text helpers of the client layer: ASCII letter case for the names of the wire and the
// shared files (header names, keys, schemes), which must not follow the process locale, and the
// UTF-8 check for text from files and the wire.

#include <string>
#include <string_view>

namespace pelko::aws {

// A-Z become a-z; every other byte stays as it is.
std::string asciiLower(std::string_view text);
// Equal when ASCII letter case is ignored.
bool equalsIgnoreCase(std::string_view a, std::string_view b);
// Well-formed UTF-8: no overlong forms, no UTF-16 surrogates, nothing past U+10FFFF.
bool isValidUtf8(std::string_view text);

}  // namespace pelko::aws
