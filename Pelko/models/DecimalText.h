#pragma once
// Numbers written for display the same way whatever the process locale is. Qt applications run
// with the user's LC_NUMERIC, under which printf("%.1f") may write "80,0"; the texts the screens
// show are fixed as "80.0".

#include <string>

namespace pelko {

// printf("%.*f", places, value) in the C locale: "80.0", "0.5", "-1.3", "nan", "inf".
std::string fixedDecimal(double value, int places);
// printf("%.*g", digits, value) in the C locale: "0.0104", "1.787e+04".
std::string significantDecimal(double value, int digits);

// Numbers are read from the wire by the client layer's parseInteger and parseDouble (Pelko/aws/Text.h).

}  // namespace pelko
