// The cost records and windows: the calendar arithmetic of the request windows, the amount rule,
// and the mapping of the by-service and daily answers.

#include "Pelko/aws/JsonDocument.h"
#include "Pelko/models/costexplorer/CostModels.h"

#include "support/FakeTransport.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace pelko {
namespace {

using namespace std::chrono;

TEST(CostWindows, CountFromTheLocalDayWithExclusiveEnds) {
    struct Case {
        year_month_day today;
        const char* monthStart;
        const char* tomorrow;
        const char* lastMonthStart;
        const char* samePeriodEnd;
        const char* nextMonthStart;
        bool forecast;
        const char* thirtyDaysBefore;
    };
    const Case cases[] = {
        // The first of the month: one day so far, and last month's first day alone to compare.
        {2026y / 3 / 1, "2026-03-01", "2026-03-02", "2026-02-01", "2026-02-02", "2026-04-01", true, "2026-01-30"},
        {2026y / 3 / 15, "2026-03-01", "2026-03-16", "2026-02-01", "2026-02-16", "2026-04-01", true, "2026-02-13"},
        // A month's last day: the month-to-date window ends on the next month's first, no forecast.
        {2026y / 4 / 30, "2026-04-01", "2026-05-01", "2026-03-01", "2026-03-31", "2026-05-01", false, "2026-03-31"},
        // After a 28-day February the same period reaches into March.
        {2026y / 3 / 30, "2026-03-01", "2026-03-31", "2026-02-01", "2026-03-03", "2026-04-01", true, "2026-02-28"},
        // A leap year's February, and the March after it.
        {2024y / 2 / 29, "2024-02-01", "2024-03-01", "2024-01-01", "2024-01-30", "2024-03-01", false, "2024-01-30"},
        {2024y / 3 / 30, "2024-03-01", "2024-03-31", "2024-02-01", "2024-03-02", "2024-04-01", true, "2024-02-29"},
        // New Year's Eve and Day cross the year.
        {2026y / 12 / 31, "2026-12-01", "2027-01-01", "2026-11-01", "2026-12-02", "2027-01-01", false, "2026-12-01"},
        {2027y / 1 / 1, "2027-01-01", "2027-01-02", "2026-12-01", "2026-12-02", "2027-02-01", true, "2026-12-02"},
    };
    for (const Case& c : cases) {
        const CostWindows w = CostWindows::forDay(c.today);
        SCOPED_TRACE(costDayText(c.today));
        EXPECT_EQ(costDayText(w.monthStart), c.monthStart);
        EXPECT_EQ(costDayText(w.tomorrow), c.tomorrow);
        EXPECT_EQ(costDayText(w.lastMonthStart), c.lastMonthStart);
        EXPECT_EQ(costDayText(w.samePeriodEnd), c.samePeriodEnd);
        EXPECT_EQ(costDayText(w.nextMonthStart), c.nextMonthStart);
        EXPECT_EQ(w.hasForecast(), c.forecast);
        EXPECT_EQ(costDayText(w.daysBefore(30)), c.thirtyDaysBefore);
    }
}

TEST(CostAmounts, AnAmountMustParseAsAWhole) {
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"1234.5", 1234.5}, {"0", 0.0},        {"-3.25", -3.25},         {"+7", 7.0},     {"1E3", 1000.0},
        {"", std::nullopt}, {" 7", std::nullopt}, {"7 ", std::nullopt}, {"7USD", std::nullopt}, {"1,5", std::nullopt},
        {"+-5", std::nullopt}, {"-", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(parseWholeAmount(text), expected) << '"' << text << '"';
}

// Plain amounts are read without from_chars: every one must come out as the double from_chars reads,
// around 15 digits (the most read without it) and with any number of them after the point.
TEST(CostAmounts, PlainAmountsReadAsFromCharsReadsThem) {
    std::vector<std::string> texts = {"0", "-0", "0.0", "-0.000", ".5", "5.", "-.25", "007.50", "48213.4471930275",
                                      "90377.9120441187", "0.0000004521", "-16.25", "999999999999999", "9999999999999999",
                                      "0.1", "0.3", "1.000000000000001", "123456789012345.6", "1e3", "1.5E-2", "inf", "nan", ".", "1..2", "1.2.3", "--1", "1-"};
    // Digit strings of 1 to 17 digits with the point at every place, from a fixed sequence.
    std::uint64_t seed = 0x9E3779B97F4A7C15ull;
    for (int digits = 1; digits <= 17; ++digits) {
        for (int point = 0; point <= digits; ++point) {
            for (int round = 0; round < 20; ++round) {
                std::string text = round % 2 ? "-" : "";
                for (int i = 0; i < digits; ++i) {
                    if (i == point && point > 0) text += '.';
                    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
                    text += static_cast<char>('0' + (seed >> 33) % 10);
                }
                texts.push_back(text);
            }
        }
    }
    for (const std::string& text : texts) {
        double expected = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
        const bool whole = error == std::errc() && end == text.data() + text.size();
        const std::optional<double> got = parseWholeAmount(text);
        ASSERT_EQ(got.has_value(), whole) << '"' << text << '"';
        if (!whole) continue;
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(*got)) << text;
        } else {
            EXPECT_EQ(*got, expected) << '"' << text << '"';
            EXPECT_EQ(std::signbit(*got), std::signbit(expected)) << '"' << text << '"';
        }
    }
}

TEST(CostAmounts, TheUnblendedCostEntryDefaultsToZeroDollars) {
    struct Case {
        const char* metrics;
        double amount;
        const char* currency;
    };
    const Case cases[] = {
        {R"({"UnblendedCost": {"Amount": "12.5", "Unit": "EUR"}})", 12.5, "EUR"},
        {R"({"UnblendedCost": {"Amount": "12.5"}})", 12.5, "USD"},
        {R"({"UnblendedCost": {"Unit": "GBP"}})", 0, "GBP"},
        {R"({"UnblendedCost": {"Amount": "n/a", "Unit": "USD"}})", 0, "USD"},
        {R"({"BlendedCost": {"Amount": "9", "Unit": "USD"}})", 0, "USD"},
        {R"({})", 0, "USD"},
    };
    for (const Case& c : cases) {
        const auto doc = aws::JsonDocument::parse(std::string_view(c.metrics), "test");
        const CostAmount cost = unblendedCost(doc.root());
        EXPECT_EQ(cost.amount, c.amount) << c.metrics;
        EXPECT_EQ(cost.currency, c.currency) << c.metrics;
    }
    EXPECT_EQ(unblendedCost(std::nullopt).currency, "USD");
    const auto empty = aws::JsonDocument::parse(std::string_view(R"({"ResultsByTime": []})"), "test");
    EXPECT_EQ(firstPeriodCost(empty.root()).amount, 0);
}

TEST(CostByService, KeepsAmountsAboveATenthOfACentLargestFirstInAStableOrder) {
    const auto doc = aws::JsonDocument::parse(test::fixture("costexplorer/GetCostAndUsage-byService.json"), "test");
    const auto rows = CostByService::rowsFrom(doc.root());
    std::vector<std::pair<std::string, double>> got;
    for (const auto& row : rows) got.emplace_back(row.serviceName, row.amount);
    const std::vector<std::pair<std::string, double>> expected = {
        {"Amazon Elastic Compute Cloud - Compute", 12}, {"AWS Lambda", 12}, {"Amazon Simple Storage Service", 5},
        {"Amazon Simple Queue Service", 3},             {"Unknown", 2},     {"AmazonCloudWatch", 0.0011},
    };
    EXPECT_EQ(got, expected) << "0.001, a credit and an amount with a blank are left out";
    EXPECT_EQ(rows[3].currency, "USD");
}

TEST(DailyCost, EveryPeriodIsARowInTheAnswersOrder) {
    const auto now = system_clock::now();
    const auto doc = aws::JsonDocument::parse(std::string_view(R"({"ResultsByTime": [
        {"TimePeriod": {"Start": "2026-03-14", "End": "2026-03-15"}, "Total": {"UnblendedCost": {"Amount": "0", "Unit": "USD"}}},
        {"Total": {"UnblendedCost": {"Amount": "4.5", "Unit": "EUR"}}},
        {"TimePeriod": {"Start": "2026-02-30", "End": "2026-03-01"}, "Total": {}}
    ]})"), "test");
    const auto rows = DailyCost::rowsFrom(doc.root(), now);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].dateString, "2026-03-14");
    EXPECT_EQ(rows[0].amount, 0) << "a day without cost is still a bar";
    const auto local = system_clock::to_time_t(rows[0].date);
    std::tm tm{};
    localtime_r(&local, &tm);
    EXPECT_EQ(tm.tm_year + 1900, 2026);
    EXPECT_EQ(tm.tm_mon + 1, 3);
    EXPECT_EQ(tm.tm_mday, 14);
    EXPECT_EQ(tm.tm_hour, 0);
    EXPECT_EQ(rows[1].dateString, "");
    EXPECT_EQ(rows[1].date, now) << "a day without a date is dated when it was read";
    EXPECT_EQ(rows[1].currency, "EUR");
    EXPECT_EQ(rows[2].date, now) << "no 30 February";
    EXPECT_EQ(rows[2].currency, "USD");
}

TEST(DailyCost, DaysBeyondWhatATimePointHoldsAreUnreadable) {
    // A time point holds 1678 to 2262: a day outside has no midnight, and is dated when it was read
    // like any broken date (not wrapped round to another century).
    const auto now = system_clock::now();
    const char* days[] = {"4052-03-01", "9999-12-31", "2262-06-01", "1677-01-01", "0000-01-01"};
    std::string periods;
    for (const char* day : days) {
        if (!periods.empty()) periods += ",";
        periods += std::string(R"({"TimePeriod": {"Start": ")") + day + R"("}, "Total": {}})";
    }
    periods += R"(,{"TimePeriod": {"Start": "2261-12-01"}, "Total": {}},{"TimePeriod": {"Start": "1678-01-10"}, "Total": {}})";
    const auto doc = aws::JsonDocument::parse(R"({"ResultsByTime": [)" + periods + "]}", "test");
    const auto rows = DailyCost::rowsFrom(doc.root(), now);
    ASSERT_EQ(rows.size(), std::size(days) + 2);
    for (size_t i = 0; i < std::size(days); ++i) {
        EXPECT_EQ(rows[i].dateString, days[i]);
        EXPECT_EQ(rows[i].date, now) << days[i];
    }
    // The days just inside still read as themselves.
    for (size_t i = std::size(days); i < rows.size(); ++i) {
        const auto local = system_clock::to_time_t(rows[i].date);
        std::tm tm{};
        localtime_r(&local, &tm);
        EXPECT_EQ(std::to_string(tm.tm_year + 1900), rows[i].dateString.substr(0, 4)) << rows[i].dateString;
        EXPECT_EQ(tm.tm_mday, std::stoi(rows[i].dateString.substr(8, 2))) << rows[i].dateString;
    }
}

// Sets TZ for a test's duration and puts back what it was.
class ZoneForTest {
public:
    explicit ZoneForTest(const char* zone) {
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneForTest() {
        if (saved_) setenv("TZ", saved_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

// A day's start comes from the zone's offsets instead of mktime: it must be mktime's answer for every
// day, in zones whose clocks change at midnight (a skipped or repeated midnight), by half an hour,
// or skipped a whole day, as in zones without changes.
TEST(DailyCost, EachDayStartsAtTheLocalMidnightMktimeGives) {
    const char* const zones[] = {"UTC", "Europe/London", "America/Sao_Paulo", "America/Havana", "Asia/Beirut",
                                 "America/Santiago", "Australia/Lord_Howe", "Pacific/Apia", "Asia/Kathmandu",
                                 "EST5EDT,M3.2.0/0,M11.1.0/0", "<-03>3<-02>,M10.1.0/0,M2.3.0/0", "XYZ-14"};
    std::string periods;
    std::vector<year_month_day> days;
    for (sys_days d = sys_days(2009y / 1 / 1); d < sys_days(2021y / 1 / 1); d += std::chrono::days(1)) {
        const std::string text = costDayText(year_month_day(d));
        if (!periods.empty()) periods += ',';
        periods += R"({"TimePeriod": {"Start": ")" + text + R"("}, "Total": {}})";
        days.emplace_back(d);
    }
    const auto doc = aws::JsonDocument::parse(R"({"ResultsByTime": [)" + periods + "]}", "test");
    const auto now = system_clock::now();
    for (const char* zone : zones) {
        SCOPED_TRACE(zone);
        const ZoneForTest inZone(zone);
        const auto rows = DailyCost::rowsFrom(doc.root(), now);
        ASSERT_EQ(rows.size(), days.size());
        int mismatches = 0;
        for (size_t i = 0; i < days.size() && mismatches < 5; ++i) {
            std::tm tm{};
            tm.tm_year = static_cast<int>(days[i].year()) - 1900;
            tm.tm_mon = static_cast<int>(static_cast<unsigned>(days[i].month())) - 1;
            tm.tm_mday = static_cast<int>(static_cast<unsigned>(days[i].day()));
            tm.tm_isdst = -1;
            const std::time_t expected = std::mktime(&tm);
            if (rows[i].date != system_clock::from_time_t(expected)) {
                ++mismatches;
                ADD_FAILURE() << rows[i].dateString << ": " << system_clock::to_time_t(rows[i].date) << " where mktime gives "
                              << expected;
            }
        }
    }
}

}  // namespace
}  // namespace pelko
