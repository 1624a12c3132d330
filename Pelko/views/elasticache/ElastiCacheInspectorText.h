#pragma once
// The value texts the ElastiCache inspectors' rows share.

#include <QString>

#include <cstdint>

namespace pelko {

// "7 days" (also "1 days" and "0 days").
QString daysText(std::int64_t days);
// "Enabled" or "Disabled".
QString enabledText(bool enabled);

}  // namespace pelko
