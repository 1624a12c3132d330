/*
 * Checks the conversions between time points and the text or numbers that stand for them:
 * formatting in UTC, a strict and a lenient parser, and arithmetic on epoch seconds. Most tests
 * walk a table of inputs and compare through show(), which turns an optional time into text that
 * includes the nanoseconds, so a failure prints readable times. Expected values come from at(),
 * which builds them with the standard calendar types and so doesn't depend on the parsers under
 * test. A theme throughout is the range of a 64-bit nanosecond count, beyond which results must be
 * refused or, on request, clamped, and never wrapped around.
 */
#include "Pelko/aws/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace pelko::aws;
using namespace std::chrono;

namespace {

// Takes the fields as UTC and doesn't check them, so callers pass real dates only.
TimePoint at(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

std::string show(const std::optional<TimePoint>& t) {
    if (!t) return "nullopt";
    // The formatter cuts fractions, so without this count two times within the same second would
    // look equal. Before 1970 the remainder is negative: half a second before the epoch shows as
    // -500000000.
    auto ns = duration_cast<nanoseconds>(t->time_since_epoch()).count();
    return formatRfc3339(*t) + " (+" + std::to_string(ns % 1000000000) + " ns)";
}

TEST(DateTime, FormatsInUtcWithWholeSeconds) {
    struct Case {
        TimePoint t;
        const char* amzDate;
        const char* amzDay;
        const char* rfc3339;
    };
    // The case before 1970 needs rounding down, not towards zero: half a second before the epoch
    // belongs to 23:59:59 of the day before, while cutting the negative count towards zero would
    // give 1970-01-01T00:00:00Z.
    const std::vector<Case> cases{
        {at(2015, 8, 30, 12, 36, 0), "20150830T123600Z", "20150830", "2015-08-30T12:36:00Z"},
        // Fractions are cut, never rounded up into the next second (or day).
        {at(2024, 12, 31, 23, 59, 59) + milliseconds(999), "20241231T235959Z", "20241231", "2024-12-31T23:59:59Z"},
        {at(2024, 2, 29, 0, 0, 0), "20240229T000000Z", "20240229", "2024-02-29T00:00:00Z"},
        {at(1969, 12, 31, 23, 59, 59) + milliseconds(500), "19691231T235959Z", "19691231", "1969-12-31T23:59:59Z"},
        {TimePoint{}, "19700101T000000Z", "19700101", "1970-01-01T00:00:00Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatAmzDate(c.t), c.amzDate);
        EXPECT_EQ(formatAmzDay(c.t), c.amzDay);
        EXPECT_EQ(formatRfc3339(c.t), c.rfc3339);
    }
}

TEST(DateTime, StrictRfc3339AcceptsWholeSecondsWithZone) {
    struct Case {
        const char* text;
        TimePoint expected;
    };
    // The offset is subtracted to reach UTC: 14:05:09+02:00 becomes 12:05:09, and 00:05:09-05:30
    // becomes 05:35:09. One case crosses back into the previous year, and 2000 is a leap year
    // because 400 divides it.
    const std::vector<Case> cases{
        {"2026-03-01T14:05:09Z", at(2026, 3, 1, 14, 5, 9)},
        {"2026-03-01T14:05:09+02:00", at(2026, 3, 1, 12, 5, 9)},
        {"2026-03-01T00:05:09-05:30", at(2026, 3, 1, 5, 35, 9)},
        {"2026-01-01T01:00:00+02:00", at(2025, 12, 31, 23, 0, 0)},
        {"2024-02-29T23:59:59Z", at(2024, 2, 29, 23, 59, 59)},
        {"2000-02-29T00:00:00Z", at(2000, 2, 29, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        auto parsed = parseRfc3339Strict(c.text);
        EXPECT_EQ(show(parsed), show(c.expected)) << c.text;
    }
}

TEST(DateTime, StrictRfc3339RejectsEverythingElse) {
    // Each entry departs from the accepted form in one respect or is a date that doesn't exist.
    // 1900 is no leap year, as 100 divides it and 400 doesn't.
    for (const char* bad : {
             "2026-03-01T14:05:09",        // no zone
             "2026-03-01T14:05:09.123Z",   // fractional seconds
             "2026-03-01 14:05:09Z",       // space separator
             "2026-03-01t14:05:09z",       // lower case
             "2026-03-01T14:05:09+0200",   // offset without colon
             "2026-03-01T14:05:09+02",     // short offset
             "2026-03-01T14:05:09+24:00",  // offset out of range
             "2026-03-01T14:05:09+02:60",  //
             "2026-13-01T14:05:09Z",       // month 13
             "2026-00-10T14:05:09Z",       //
             "2026-02-30T14:05:09Z",       // no such day
             "2023-02-29T14:05:09Z",       // not a leap year
             "1900-02-29T14:05:09Z",       //
             "2026-03-01T24:00:00Z",       // hour 24
             "2026-03-01T14:60:09Z",       //
             "2026-03-01T14:05:60Z",       // leap second
             "2026-3-1T14:05:09Z",         // short fields
             "2026-03-01T14:05:09Zjunk",   // trailing text
             " 2026-03-01T14:05:09Z",      // leading space
             "Sun, 01 Mar 2026 14:05:09 GMT",
             "",
         }) {
        EXPECT_FALSE(parseRfc3339Strict(bad).has_value()) << "\"" << bad << "\" was accepted: "
                                                          << show(parseRfc3339Strict(bad));
    }
}

TEST(DateTime, AwsTimestampsInTheirVariousForms) {
    struct Case {
        const char* text;
        TimePoint expected;
    };
    const TimePoint base = at(2026, 3, 1, 14, 5, 9);
    // All entries mean the same second, some with a fraction. Digits after the ninth are cut,
    // offsets may lack the colon or the minutes, and a bare number counts seconds since 1970:
    // 1772373909 is 20513 days of 86400 seconds plus 50709, which is 14:05:09.
    const std::vector<Case> cases{
        {"2026-03-01T14:05:09Z", base},
        {"2026-03-01T14:05:09.123Z", base + milliseconds(123)},
        {"2026-03-01T14:05:09.5Z", base + milliseconds(500)},
        {"2026-03-01T14:05:09.123456789Z", base + nanoseconds(123456789)},
        {"2026-03-01T14:05:09.1234567891234Z", base + nanoseconds(123456789)},
        {"2026-03-01T14:05:09.000+0000", base},
        {"2026-03-01T16:05:09.000+02:00", base},
        {"2026-03-01T09:05:09-0500", base},
        {"2026-03-01T16:05:09+02", base},
        {"2026-03-01T14:05:09z", base},
        {"2026-03-01 14:05:09Z", base},
        {"  2026-03-01T14:05:09Z\n", base},
        {"Sun, 01 Mar 2026 14:05:09 GMT", base},
        {"Sun, 01 Mar 2026 14:05:09 UTC", base},
        {"1772373909", base},
        {"1772373909.25", base + milliseconds(250)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(show(parseAwsTimestamp(c.text)), show(c.expected)) << c.text;
    }
}

TEST(DateTime, AwsTimestampRejectsGarbage) {
    // Lenient about form, not about meaning: a missing zone, a bare date, an impossible day, an
    // unknown weekday or month name and a dot without digits all give nullopt.
    for (const char* bad : {"", "yesterday", "2026-03-01", "2026-03-01T14:05", "2026-03-01T14:05:09",
                            "2026-03-01T14:05:09.Z", "2026-02-30T14:05:09Z", "Sun, 01 Foo 2026 14:05:09 GMT",
                            "Sun, 01 Mar 2026 14:05:09 PST", "Xyz, 01 Mar 2026 14:05:09 GMT", "12.34.56", "-5",
                            "2026-03-01T14:05:09+25:00"}) {
        EXPECT_FALSE(parseAwsTimestamp(bad).has_value())
            << "\"" << bad << "\" was accepted: " << show(parseAwsTimestamp(bad));
    }
}

TEST(DateTime, EpochSeconds) {
    EXPECT_EQ(show(fromEpochSeconds(1440938160.0)), show(at(2015, 8, 30, 12, 36, 0)));
    // A double of this size has steps of about 0.24 microseconds, so it can't hold .123 exactly.
    // The comparison is exact all the same, which requires the fraction to be rounded to something
    // coarser than nanoseconds.
    EXPECT_EQ(fromEpochSeconds(1700000000.123), TimePoint{} + seconds(1700000000) + milliseconds(123));
    EXPECT_EQ(fromEpochSeconds(-1.5), TimePoint{} - milliseconds(1500));
    EXPECT_EQ(fromEpochSeconds(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(fromEpochSeconds(std::numeric_limits<double>::infinity()), std::nullopt);
}

TEST(DateTime, DatesBeyondWhatATimePointHoldsAreRefusedNotWrapped) {
    // Well-formed dates outside about 1677-09-22 .. 2262-04-11 (the 64-bit nanosecond range).
    for (const char* text : {"1000-01-01T00:00:00Z", "1600-01-01T00:00:00Z", "1677-01-01T00:00:00Z",
                             "2263-01-01T00:00:00Z", "9999-12-31T23:59:59Z", "2262-04-12T00:00:00Z",
                             "2262-04-11T23:00:00-01:00"}) {
        // The range applies to the time in UTC: 2262-04-11T23:00:00-01:00 has a day that would
        // fit, but means midnight of the 12th and is refused.
        EXPECT_EQ(parseRfc3339Strict(text), std::nullopt) << text << " read as " << show(parseRfc3339Strict(text));
        EXPECT_EQ(parseAwsTimestamp(text), std::nullopt) << text << " read as " << show(parseAwsTimestamp(text));
    }
    // These forms are read by the lenient parser only. The last number is too large for a signed
    // 64-bit integer even as whole seconds, so the check has to come before any conversion to one.
    for (const char* text : {"9999-12-31T23:59:59.999Z", "0001-01-01T00:00:00.5+00:00", "Fri, 31 Dec 9999 23:59:59 GMT",
                             "Mon, 01 Jan 1000 00:00:00 GMT", "99999999999", "10000000000000000000.5"}) {
        EXPECT_EQ(parseAwsTimestamp(text), std::nullopt) << text << " read as " << show(parseAwsTimestamp(text));
    }
    // The edges themselves still read.
    EXPECT_EQ(show(parseAwsTimestamp("2262-04-11T23:47:16Z")), "2262-04-11T23:47:16Z (+0 ns)");
    // The range ends at about 9223372036.85 seconds on either side of 1970, so these are the last
    // and the first whole second inside it.
    EXPECT_EQ(show(parseAwsTimestamp("1677-09-21T00:12:44Z")), "1677-09-21T00:12:44Z (+0 ns)");
}

TEST(DateTime, LateDatesClampToTheFarFutureWhereAsked) {
    const auto late = LateDates::clampToFarFuture;
    EXPECT_EQ(parseRfc3339Strict("9999-12-31T23:59:59Z", late), farFuture());
    // One second after the value farFuture() formats to, so clamping starts right at the edge.
    // Dates inside the range come back unchanged, as the 2030 case shows.
    EXPECT_EQ(parseRfc3339Strict("2262-04-11T23:47:17Z", late), farFuture());
    EXPECT_EQ(formatRfc3339(farFuture()), "2262-04-11T23:47:16Z");
    EXPECT_EQ(parseRfc3339Strict("2030-01-01T00:00:00Z", late), at(2030, 1, 1, 0, 0, 0));
    EXPECT_EQ(parseRfc3339Strict("1600-01-01T00:00:00Z", late), std::nullopt) << "a date long past is no far future";
}

TEST(DateTime, EpochCountsAndDurationsFromOutsideAreChecked) {
    // The limit is about 9.22e9 seconds, so 9.3e9 lies just outside. The larger values would
    // overflow an integer conversion, which is undefined behaviour in C++ and can't be detected
    // afterwards.
    for (double bad : {1e19, -1e19, 9.3e9, -9.3e9, 1e300}) {
        EXPECT_EQ(fromEpochSeconds(bad), std::nullopt) << bad << " read as " << show(fromEpochSeconds(bad));
    }
    const TimePoint base = at(2030, 1, 1, 0, 0, 0);
    struct Case {
        double seconds;
        std::optional<TimePoint> expected;
    };
    // A count can be acceptable by itself and still lead out of range: 2030 begins at 1893456000,
    // and adding 7.4e9 gives about 9.29e9, past the limit of 9.22e9.
    const Case cases[] = {
        {28800, base + hours(8)},
        {-60, base - minutes(1)},
        {0.25, base + milliseconds(250)},
        {1e19, std::nullopt},
        {-1e19, std::nullopt},
        {1e17, std::nullopt},
        {7.4e9, std::nullopt},  // 2030 + 235 years
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {-std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(show(addSeconds(base, c.seconds)), show(c.expected)) << c.seconds;
    }
    // A count as long as the whole range (more nanoseconds than 64 bits hold) still adds up.
    const TimePoint earliest = *parseRfc3339Strict("1677-09-21T00:12:44Z");
    // The two ends lie 9223372036 seconds either side of 1970, so the distance is twice that,
    // 18446744072. As nanoseconds it doesn't fit a signed 64-bit count although both ends do, so
    // the sum can't be formed by converting the duration first.
    EXPECT_EQ(addSeconds(earliest, 18446744072.0), farFuture());
    EXPECT_EQ(addSeconds(farFuture(), -18446744072.0), earliest);
    // One second more than the whole range leaves it even from the earliest start.
    EXPECT_EQ(addSeconds(earliest, 18446744073.0), std::nullopt);
    EXPECT_EQ(addSeconds(farFuture(), 1), std::nullopt);
    EXPECT_EQ(addSeconds(farFuture(), 0), farFuture());
}

TEST(DateTime, FormatAndStrictParseRoundTrip) {
    // Whole seconds only, since formatting drops fractions and the strict parser refuses them.
    for (TimePoint t : {at(2015, 8, 30, 12, 36, 0), at(2099, 12, 31, 23, 59, 59), at(1970, 1, 1, 0, 0, 0)}) {
        EXPECT_EQ(parseRfc3339Strict(formatRfc3339(t)), t) << formatRfc3339(t);
    }
}

}  // namespace
