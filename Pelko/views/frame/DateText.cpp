#include "Pelko/views/frame/DateText.h"

#include "Pelko/models/RelativeDateFormatter.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include <QDateTime>
#include <QLocale>

#include <chrono>

namespace pelko {

namespace {

QDateTime localDateTime(std::chrono::system_clock::time_point time) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
}

QLocale displayLocale() {
    QLocale locale;
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// The locale's long time format without the time zone.
QString timeWithSeconds(const QLocale& locale, const QTime& time) {
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return locale.toString(time, format.trimmed());
}

}  // namespace

QString abbreviatedDate(std::chrono::system_clock::time_point time) {
    return displayLocale().toString(localDateTime(time).date(), QStringLiteral("MMM d, yyyy"));
}

QString abbreviatedDateTime(std::chrono::system_clock::time_point time) {
    return abbreviatedDate(time) + QStringLiteral(", ") +
           displayLocale().toString(localDateTime(time).time(), QLocale::ShortFormat);
}

QString abbreviatedDateTimeWithSeconds(std::chrono::system_clock::time_point time) {
    return abbreviatedDate(time) + QStringLiteral(", ") + timeWithSeconds(displayLocale(), localDateTime(time).time());
}

QString numericDateTime(std::chrono::system_clock::time_point time) {
    const QLocale locale = displayLocale();
    const QDateTime dt = localDateTime(time);
    QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
    if (!dateFormat.contains(QStringLiteral("yyyy"))) dateFormat.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return locale.toString(dt.date(), dateFormat) + QStringLiteral(", ") + locale.toString(dt.time(), QLocale::ShortFormat);
}

QString longDateText(std::chrono::system_clock::time_point time) {
    return displayLocale().toString(localDateTime(time).date(), QStringLiteral("MMMM d, yyyy"));
}

QString relativeDateText(std::chrono::system_clock::time_point time) {
    return qs(formatRelativeDate(time, std::chrono::system_clock::now()));
}

QString namedRelativeDateText(std::chrono::system_clock::time_point time) {
    return qs(formatRelativeDate(time, std::chrono::system_clock::now(), RelativeDateStyle::named));
}

}  // namespace pelko
