/*
 * Turns a day count and a flag into the texts inspector rows show.
 */
#include "Pelko/views/elasticache/ElastiCacheInspectorText.h"

namespace pelko {

QString daysText(std::int64_t days) { return QString::number(days) + QStringLiteral(" days"); }

QString enabledText(bool enabled) { return enabled ? QStringLiteral("Enabled") : QStringLiteral("Disabled"); }

}  // namespace pelko
