#pragma once
// What the Elastic Load Balancing models share when they read their records: "-" for a missing
// text, 0 for a missing number.

#include "Pelko/aws/XmlRecord.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pelko::elb {

inline std::string textOrDash(const aws::XmlNode& record, std::string_view name) {
    return aws::textOr(record, name, "-");
}
inline std::int64_t intOrZero(const aws::XmlNode& record, std::string_view name) {
    return aws::optionalInt(record, name).value_or(0);
}

}  // namespace pelko::elb
