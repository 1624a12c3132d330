#pragma once
// Numbers written for display the same way whatever the process locale is. Qt applications run
// with the user's LC_NUMERIC, under which printf("%.1f") may write "80,0"; the texts the screens
// show are fixed as "80.0".

#include <string>
#include <string_view>
#include <optional>

namespace pelko {

// printf("%.*f", places, value) in the C locale: "80.0", "0.5", "-1.3", "nan", "inf".
std::string fixedDecimal(double value, int places);

// A whole decimal number ("300", "-5"), nothing before or after it; nullopt otherwise.
std::optional<long long> parseInteger(std::string_view text);
// A decimal floating-point number in the C locale ("80.0", "1.0E7", "-0.5"); nullopt otherwise.
std::optional<double> parseDouble(std::string_view text);

}  // namespace pelko
