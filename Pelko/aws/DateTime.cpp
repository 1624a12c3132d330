/*
 * Converts between instants and the date texts that AWS services and files use, keeping results
 * inside what a TimePoint can hold. Parsing runs in stages: a Reader cursor picks out digits and
 * separators, makeTime turns the fields into whole seconds, and checked joins seconds and fraction
 * after testing the range. Epoch numbers go through addSeconds instead, which tests the range in
 * doubles and then in microseconds. Formatting goes the other way, through toCivil. Failures come
 * back as an empty optional, and no mutable state is shared between calls.
 */
#include "Pelko/aws/DateTime.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace pelko::aws {

namespace {

using namespace std::chrono;

// Calendar fields in UTC, typed to match the %04d and %02u conversions of the formatters.
struct Civil {
    int year;
    unsigned month, day, hour, minute, second;
};

Civil toCivil(TimePoint t) {
    // Floor, not truncation, keeps instants before 1970 right: half a second before the epoch
    // becomes second -1, day -1, and so 23:59:59 on 1969-12-31. The time of day is therefore never
    // negative.
    auto secs = floor<seconds>(t);
    auto day = floor<days>(secs);
    year_month_day ymd{day};
    hh_mm_ss hms{secs - day};
    return Civil{int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()), unsigned(hms.hours().count()),
                 unsigned(hms.minutes().count()), unsigned(hms.seconds().count())};
}

// Rounded inwards at both ends, so that either limit is itself a valid TimePoint and can be
// compared in whole seconds without overflow.
constexpr sys_seconds kEarliest = ceil<seconds>(TimePoint::min());
constexpr sys_seconds kLatest = floor<seconds>(TimePoint::max());

// A whole-second instant plus a fraction below one second, checked against the range.
std::optional<TimePoint> checked(sys_seconds secs, nanoseconds fraction, LateDates late) {
    // The last whole second is accepted only without a fraction, so a late result never exceeds
    // farFuture(). The tests run on seconds, before the conversion to the finer clock unit that
    // could overflow.
    const bool pastEnd = secs > kLatest || (secs == kLatest && fraction > nanoseconds::zero());
    if (pastEnd) return late == LateDates::clampToFarFuture ? std::optional<TimePoint>(farFuture()) : std::nullopt;
    if (secs < kEarliest) return std::nullopt;
    return TimePoint{secs} + duration_cast<TimePoint::duration>(fraction);
}

// A small cursor over the text being parsed; every reader fails softly.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}
    bool atEnd() const { return pos_ == text_.size(); }
    size_t remaining() const { return text_.size() - pos_; }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    bool accept(char c) {
        // peek() gives '\0' at the end, so atEnd() is tested as well to keep a sought '\0' from
        // matching there and moving the cursor past the text.
        if (peek() != c || atEnd()) return false;
        ++pos_;
        return true;
    }
    // Exactly n decimal digits.
    bool digits(size_t n, int& out) {
        // On failure neither the cursor nor out changes; callers may read out only after a true
        // result.
        if (remaining() < n) return false;
        int v = 0;
        for (size_t i = 0; i < n; ++i) {
            char c = text_[pos_ + i];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        pos_ += n;
        out = v;
        return true;
    }
    std::string_view take(size_t n) {
        // substr shortens the piece when fewer than n characters remain, so the cursor never
        // passes the end and callers see a short or empty view.
        std::string_view s = text_.substr(pos_, n);
        pos_ += s.size();
        return s;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

std::optional<sys_seconds> makeTime(int y, int mo, int d, int h, int mi, int s) {
    // Signs are checked before the conversions to unsigned below. A leap second, written as 60, is
    // refused.
    if (mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) return std::nullopt;
    year_month_day ymd{year{y}, month{unsigned(mo)}, day{unsigned(d)}};
    // Catches days the month lacks, such as 30 February, or 29 February 2023.
    if (!ymd.ok()) return std::nullopt;
    return sys_days{ymd} + hours{h} + minutes{mi} + seconds{s};
}

// "YYYY-MM-DD" + separator + "HH:MM:SS".
std::optional<sys_seconds> readDateTime(Reader& r, bool lenientSeparator) {
    int y, mo, d, h, mi, s;
    if (!r.digits(4, y) || !r.accept('-') || !r.digits(2, mo) || !r.accept('-') || !r.digits(2, d)) return std::nullopt;
    if (!r.accept('T') && !(lenientSeparator && (r.accept('t') || r.accept(' ')))) return std::nullopt;
    if (!r.digits(2, h) || !r.accept(':') || !r.digits(2, mi) || !r.accept(':') || !r.digits(2, s)) return std::nullopt;
    return makeTime(y, mo, d, h, mi, s);
}

// "+HH:MM" / "-HH:MM" (and, when lenient, "+HHMM" and "+HH"). Returns the offset east of UTC.
std::optional<minutes> readOffset(Reader& r, bool lenient) {
    // The sign applies to hours and minutes together: "-05:30" gives -(5 * 60 + 30) = -330
    // minutes.
    int sign = 0;
    if (r.accept('+')) sign = 1;
    else if (r.accept('-')) sign = -1;
    else return std::nullopt;
    int h = 0, m = 0;
    if (!r.digits(2, h)) return std::nullopt;
    if (r.accept(':')) {
        if (!r.digits(2, m)) return std::nullopt;
    } else if (!lenient) {
        // Lenient reading takes two more digits unless the text ends after the hours, so "+05" and
        // "+0530" pass but "+053" does not.
        return std::nullopt;
    } else if (!r.atEnd()) {
        if (!r.digits(2, m)) return std::nullopt;
    }
    if (h > 23 || m > 59) return std::nullopt;
    return minutes{sign * (h * 60 + m)};
}

std::optional<TimePoint> parseIso(std::string_view text) {
    Reader r(text);
    auto base = readDateTime(r, true);
    if (!base) return std::nullopt;
    nanoseconds fraction{0};
    if (r.accept('.') || r.accept(',')) {
        // Fractional seconds of any length; digits past the clock's resolution are dropped.
        int64_t nanos = 0;
        int count = 0;
        while (!r.atEnd() && r.peek() >= '0' && r.peek() <= '9') {
            char c = r.take(1)[0];
            // Further digits are still consumed, so that the zone is next to be read.
            if (count < 9) {
                nanos = nanos * 10 + (c - '0');
                ++count;
            }
        }
        if (count == 0) return std::nullopt;
        // Scales a short fraction up to nanoseconds: ".5" leaves nanos = 5 and count = 1, and
        // eight multiplications make it 500000000.
        for (int i = count; i < 9; ++i) nanos *= 10;
        fraction = nanoseconds{nanos};
    }
    if (r.accept('Z') || r.accept('z')) {
        return r.atEnd() ? checked(*base, fraction, LateDates::refuse) : std::nullopt;
    }
    auto offset = readOffset(r, true);
    if (!offset || !r.atEnd()) return std::nullopt;
    // Local time minus the offset gives UTC: 14:05:09+0200 becomes 12:05:09. A text with no zone
    // has already been refused, as readOffset found no sign.
    return checked(*base - *offset, fraction, LateDates::refuse);
}

constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 7> kWeekdays{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// RFC 7231 IMF-fixdate: "Sun, 06 Nov 1994 08:49:37 GMT".
std::optional<TimePoint> parseHttpDate(std::string_view text) {
    Reader r(text);
    std::string_view weekday = r.take(3);
    bool knownDay = false;
    // The weekday has to be a known name but is not compared with the date.
    for (auto w : kWeekdays) knownDay = knownDay || w == weekday;
    if (!knownDay || !r.accept(',') || !r.accept(' ')) return std::nullopt;
    int d, y, h, mi, s;
    if (!r.digits(2, d) || !r.accept(' ')) return std::nullopt;
    std::string_view mon = r.take(3);
    int mo = 0;
    for (size_t i = 0; i < kMonths.size(); ++i) {
        if (kMonths[i] == mon) mo = int(i) + 1;
    }
    if (mo == 0 || !r.accept(' ') || !r.digits(4, y) || !r.accept(' ')) return std::nullopt;
    if (!r.digits(2, h) || !r.accept(':') || !r.digits(2, mi) || !r.accept(':') || !r.digits(2, s)) return std::nullopt;
    if (!r.accept(' ')) return std::nullopt;
    std::string_view zone = r.take(r.remaining());
    if (zone != "GMT" && zone != "UTC") return std::nullopt;
    auto t = makeTime(y, mo, d, h, mi, s);
    if (!t) return std::nullopt;
    return toTimePoint(*t);
}

std::optional<TimePoint> parseEpochText(std::string_view text) {
    // Whole or fractional epoch seconds, as some APIs put them in text fields.
    if (text.empty() || text.size() > 20) return std::nullopt;
    size_t dots = 0;
    // Letting through just digits and dots rules out signs, exponents, "inf" and "nan", which
    // from_chars would otherwise accept in part.
    for (char c : text) {
        if (c == '.') ++dots;
        else if (c < '0' || c > '9') return std::nullopt;
    }
    if (dots > 1 || text.front() == '.' || text.back() == '.') return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return fromEpochSeconds(value);
}

}  // namespace

std::string formatAmzDate(TimePoint t) {
    Civil c = toCivil(t);
    char buf[32];
    // The year has four digits for every TimePoint, since the range ends in 2262. Fractions of a
    // second are dropped downwards by toCivil.
    std::snprintf(buf, sizeof buf, "%04d%02u%02uT%02u%02u%02uZ", c.year, c.month, c.day, c.hour, c.minute, c.second);
    return buf;
}

// Equals the first eight characters of formatAmzDate for the same instant, so a signature's date
// and scope agree when both come from one TimePoint.
std::string formatAmzDay(TimePoint t) {
    Civil c = toCivil(t);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02u%02u", c.year, c.month, c.day);
    return buf;
}

std::string formatRfc3339(TimePoint t) {
    Civil c = toCivil(t);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02u:%02u:%02uZ", c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
    return buf;
}

std::optional<TimePoint> parseRfc3339Strict(std::string_view text, LateDates late) {
    Reader r(text);
    auto base = readDateTime(r, false);
    if (!base) return std::nullopt;
    if (r.accept('Z')) {
        if (!r.atEnd()) return std::nullopt;
        // With clampToFarFuture, "9999-12-31T23:59:59Z" yields farFuture() instead of nothing.
        return checked(*base, nanoseconds{0}, late);
    }
    auto offset = readOffset(r, false);
    if (!offset || !r.atEnd()) return std::nullopt;
    return checked(*base - *offset, nanoseconds{0}, late);
}

std::optional<TimePoint> parseAwsTimestamp(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    if (text.empty()) return std::nullopt;
    // The three forms exclude one another: plain digits lack the dashes of ISO, and the epoch
    // reader refuses letters and dashes. A well-formed date out of range thus falls through to an
    // empty result. Each parser starts its own Reader, so a failed attempt leaves nothing behind.
    if (auto t = parseIso(text)) return t;
    if (auto t = parseHttpDate(text)) return t;
    return parseEpochText(text);
}

std::optional<TimePoint> fromEpochSeconds(double seconds) { return addSeconds(TimePoint{}, seconds); }

std::optional<TimePoint> toTimePoint(sys_seconds t) { return checked(t, nanoseconds{0}, LateDates::refuse); }

std::optional<TimePoint> addSeconds(TimePoint base, double count) {
    // Needed first: comparisons with NaN are false, so it would slip through the range test below.
    if (!std::isfinite(count)) return std::nullopt;
    // The room left on either side, in whole seconds, compared as doubles before any conversion.
    const double ahead = static_cast<double>((kLatest - ceil<seconds>(base)).count());
    const double behind = static_cast<double>((floor<seconds>(base) - kEarliest).count());
    // Bounds count before it becomes an integer, where a huge double would overflow.
    if (count > ahead || count < -behind) return std::nullopt;
    // Round to whole microseconds: doubles near 1.7e9 carry no finer digits that mean anything. The
    // sum is taken in microseconds, which hold the whole span of the range many times over (a span
    // in nanoseconds would not fit), and only a sum within the range becomes a time point again.
    const auto micros = round<microseconds>(duration<double>(count));
    // Floor leaves a remainder of 0 to 999 nanoseconds, added back at the end, so base keeps its
    // finer digits: 1500 ns splits into 1 microsecond and 500 ns.
    const auto baseMicros = floor<microseconds>(base.time_since_epoch());
    const auto sum = baseMicros + micros;
    if (sum > duration_cast<microseconds>(kLatest.time_since_epoch()) ||
        sum < duration_cast<microseconds>(kEarliest.time_since_epoch())) {
        return std::nullopt;
    }
    return TimePoint{duration_cast<TimePoint::duration>(sum) + (base.time_since_epoch() - baseMicros)};
}

TimePoint farFuture() { return TimePoint{kLatest}; }

}  // namespace pelko::aws
