#pragma once
// Small text helpers of the client layer: ASCII letter case for the names of the wire and the
// shared files (header names, keys, schemes), which must not follow the process locale.

#include <string>
#include <string_view>

namespace pelko::aws {

// A-Z become a-z; every other byte stays as it is.
std::string asciiLower(std::string_view text);
// Equal when ASCII letter case is ignored.
bool equalsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace pelko::aws
