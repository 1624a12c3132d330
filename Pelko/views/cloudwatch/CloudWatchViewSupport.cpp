#include "Pelko/views/cloudwatch/CloudWatchViewSupport.h"

#include "Pelko/models/RelativeDateFormatter.h"
#include "Pelko/views/frame/SystemColors.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLocale>

#include <chrono>

namespace pelko::cloudwatch {

namespace {
QDateTime localDateTime(aws::TimePoint time) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
}

QLocale displayLocale() {
    QLocale locale;
    // The "C" locale has no month names worth showing; read it as US English.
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

QString abbreviatedDateTime(aws::TimePoint time) {
    const QLocale locale = displayLocale();
    const QDateTime dt = localDateTime(time);
    return locale.toString(dt.date(), QStringLiteral("MMM d, yyyy")) + QStringLiteral(", ") +
           locale.toString(dt.time(), QLocale::ShortFormat);
}

QString abbreviatedDateTimeWithSeconds(aws::TimePoint time) {
    const QLocale locale = displayLocale();
    const QDateTime dt = localDateTime(time);
    return locale.toString(dt.date(), QStringLiteral("MMM d, yyyy")) + QStringLiteral(", ") +
           timeWithSeconds(locale, dt.time());
}

QString dateText(aws::TimePoint time) {
    return displayLocale().toString(localDateTime(time).date(), QStringLiteral("MMMM d, yyyy"));
}

QString relativeText(aws::TimePoint time) {
    return qs(formatRelativeDate(time, std::chrono::system_clock::now()));
}

QFont inspectorTitleFont() {
    QFont font = QApplication::font();
    const qreal size = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
    font.setPointSizeF(size * 1.5);
    font.setWeight(QFont::DemiBold);
    return font;
}

QLabel* inspectorTitle(const QString& text) {
    auto* title = new QLabel(text);
    title->setTextFormat(Qt::PlainText);
    title->setFont(inspectorTitleFont());
    title->setWordWrap(true);
    title->setObjectName(QStringLiteral("inspectorTitle"));
    return title;
}

QString alarmStateText(CloudWatchAlarm::AlarmState state) {
    switch (state) {
    case CloudWatchAlarm::AlarmState::ok: return QStringLiteral("OK");
    case CloudWatchAlarm::AlarmState::alarm: return QStringLiteral("ALARM");
    case CloudWatchAlarm::AlarmState::insufficientData: break;
    }
    return QStringLiteral("Insufficient Data");
}

QColor alarmStateColor(CloudWatchAlarm::AlarmState state) {
    switch (state) {
    case CloudWatchAlarm::AlarmState::ok: return systemColor(SystemColor::green);
    case CloudWatchAlarm::AlarmState::alarm: return systemColor(SystemColor::red);
    case CloudWatchAlarm::AlarmState::insufficientData: break;
    }
    return secondaryTextColor();
}

}  // namespace pelko::cloudwatch
