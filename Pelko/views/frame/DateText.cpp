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

// A format's literal text as it reads: quotes taken away ('' is a quote). The literals around a
// date and a time hold no pattern letters outside quotes.
QString literalText(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('\'')) {
            out.append(text.at(i));
        } else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\'')) {
            out.append(QLatin1Char('\''));
            ++i;
        }
    }
    return out;
}

// How the locale joins a date and a time: the texts its date-time format has before, between and
// after the two, and which of them comes first ("M/d/yy h:mm AP" in US English: the
// date, a space, the time). A format not made of the two joins them by a space.
struct DateTimeJoin {
    QString before;
    QString between = QStringLiteral(" ");
    QString after;
    bool timeFirst = false;
};

DateTimeJoin dateTimeJoinOf(const QLocale& locale, QLocale::FormatType type) {
    const QString format = locale.dateTimeFormat(type);
    const QString date = locale.dateFormat(type);
    const QString time = locale.timeFormat(type);
    const qsizetype d = date.isEmpty() ? -1 : format.indexOf(date);
    const qsizetype t = time.isEmpty() ? -1 : format.indexOf(time);
    DateTimeJoin join;
    if (d < 0 || t < 0 || (d < t ? d + date.size() > t : t + time.size() > d)) return join;
    join.timeFirst = t < d;
    const qsizetype first = join.timeFirst ? t : d;
    const qsizetype firstEnd = first + (join.timeFirst ? time.size() : date.size());
    const qsizetype second = join.timeFirst ? d : t;
    const qsizetype secondEnd = second + (join.timeFirst ? date.size() : time.size());
    join.before = literalText(format.left(first));
    join.between = literalText(format.mid(firstEnd, second - firstEnd));
    join.after = literalText(format.mid(secondEnd));
    return join;
}

struct DateFormats {
    QString medium;
    QString long_;
    // The literal texts of the short and the long date-time format around their date and time.
    DateTimeJoin shortJoin;
    DateTimeJoin longJoin;
};

// Worked out once per locale and thread: a table formats the dates of every row.
const DateFormats& dateFormats(const QLocale& locale) {
    thread_local QLocale cachedLocale = QLocale::c();
    thread_local DateFormats formats;
    thread_local bool ready = false;
    if (!ready || cachedLocale != locale) {
        formats.long_ = longDateFormatOf(locale);
        formats.medium = mediumDateFormatOf(formats.long_);
        formats.shortJoin = dateTimeJoinOf(locale, QLocale::ShortFormat);
        formats.longJoin = dateTimeJoinOf(locale, QLocale::LongFormat);
        cachedLocale = locale;
        ready = true;
    }
    return formats;
}

// A date and a time in the order and with the texts the locale's date-time format puts them in.
QString joined(const DateTimeJoin& join, const QString& date, const QString& time) {
    return join.before + (join.timeFirst ? time : date) + join.between + (join.timeFirst ? date : time) + join.after;
}

}  // namespace

QString abbreviatedDate(std::chrono::system_clock::time_point time) {
    const QLocale locale = displayLocale();
    return locale.toString(localDateTime(time).date(), dateFormats(locale).medium);
}

QString abbreviatedDateTime(std::chrono::system_clock::time_point time) {
    const QLocale locale = displayLocale();
    const QDateTime dt = localDateTime(time);
    const DateFormats& formats = dateFormats(locale);
    return joined(formats.shortJoin, locale.toString(dt.date(), formats.medium),
                  locale.toString(dt.time(), QLocale::ShortFormat));
}

QString abbreviatedDateTimeWithSeconds(std::chrono::system_clock::time_point time) {
    const QLocale locale = displayLocale();
    const QDateTime dt = localDateTime(time);
    const DateFormats& formats = dateFormats(locale);
    return joined(formats.longJoin, locale.toString(dt.date(), formats.medium), timeWithSeconds(locale, dt.time()));
}

QString numericDateTime(std::chrono::system_clock::time_point time) {
    const QLocale locale = displayLocale();
    const QDateTime dt = localDateTime(time);
    QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
    if (!dateFormat.contains(QStringLiteral("yyyy"))) dateFormat.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return joined(dateFormats(locale).shortJoin, locale.toString(dt.date(), dateFormat),
                  locale.toString(dt.time(), QLocale::ShortFormat));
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
