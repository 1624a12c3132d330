#include "Pelko/views/frame/DateText.h"

#include "Pelko/models/RelativeDateFormatter.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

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

// The runs of a date format, each either a quoted literal ('...', with '' for a quote), a run of one
// pattern letter ("dddd", "MMM") or a run of anything else (separators).
QStringList formatRuns(const QString& format) {
    QStringList runs;
    qsizetype i = 0;
    while (i < format.size()) {
        const qsizetype start = i;
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            ++i;
            while (i < format.size()) {
                if (format.at(i) == QLatin1Char('\'')) {
                    if (i + 1 < format.size() && format.at(i + 1) == QLatin1Char('\'')) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
        } else if (c.isLetter()) {
            while (i < format.size() && format.at(i) == c) ++i;
        } else {
            while (i < format.size() && !format.at(i).isLetter() && format.at(i) != QLatin1Char('\'')) ++i;
        }
        runs.append(format.mid(start, i - start));
    }
    return runs;
}

bool isWeekday(const QString& run) { return run.size() >= 3 && run.count(QLatin1Char('d')) == run.size(); }
bool isSeparator(const QString& run) { return !run.isEmpty() && !run.front().isLetter() && run.front() != QLatin1Char('\''); }

// The locale's long date format without the day of the week ("MMMM d, yyyy" in US English,
// "d. MMMM yyyy" in German): the weekday goes with the separator that joined it to the date.
QString longDateFormatOf(const QLocale& locale) {
    QStringList runs = formatRuns(locale.dateFormat(QLocale::LongFormat));
    for (qsizetype i = 0; i < runs.size();) {
        if (!isWeekday(runs.at(i))) {
            ++i;
        } else if (i + 2 < runs.size() && isSeparator(runs.at(i + 1))) {
            runs.remove(i, 2);
        } else if (i > 0 && isSeparator(runs.at(i - 1))) {
            runs.remove(i - 1, 2);
            --i;
        } else {
            runs.remove(i);
        }
    }
    return runs.join(QString()).trimmed();
}

// The medium date: the long date with the month's abbreviated name ("MMM d, yyyy" in US English,
// "d. MMM yyyy" in German).
QString mediumDateFormatOf(const QString& longFormat) {
    QStringList runs = formatRuns(longFormat);
    for (QString& run : runs) {
        if (run == QStringLiteral("MMMM")) run = QStringLiteral("MMM");
    }
    return runs.join(QString());
}

struct DateFormats {
    QString medium;
    QString long_;
};

// Worked out once per locale and thread: a table formats the dates of every row.
const DateFormats& dateFormats(const QLocale& locale) {
    thread_local QLocale cachedLocale = QLocale::c();
    thread_local DateFormats formats;
    thread_local bool ready = false;
    if (!ready || cachedLocale != locale) {
        formats.long_ = longDateFormatOf(locale);
        formats.medium = mediumDateFormatOf(formats.long_);
        cachedLocale = locale;
        ready = true;
    }
    return formats;
}

}  // namespace

QString abbreviatedDate(std::chrono::system_clock::time_point time) {
    const QLocale locale = displayLocale();
    return locale.toString(localDateTime(time).date(), dateFormats(locale).medium);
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
    const QLocale locale = displayLocale();
    return locale.toString(localDateTime(time).date(), dateFormats(locale).long_);
}

QString relativeDateText(std::chrono::system_clock::time_point time) {
    return qs(formatRelativeDate(time, std::chrono::system_clock::now()));
}

QString namedRelativeDateText(std::chrono::system_clock::time_point time) {
    return qs(formatRelativeDate(time, std::chrono::system_clock::now(), RelativeDateStyle::named));
}

}  // namespace pelko
