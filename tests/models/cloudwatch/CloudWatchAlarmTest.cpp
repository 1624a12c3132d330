// The alarm record: mapping from a MetricAlarm element, its condition and period texts.

#include "Pelko/models/cloudwatch/CloudWatchAlarm.h"

#include "Pelko/aws/Xml.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace pelko {
namespace {

using aws::XmlDocument;
using State = CloudWatchAlarm::AlarmState;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Maps the <member> inside a <MetricAlarms> list built from the given inner XML.
CloudWatchAlarm mapAlarm(const std::string& innerXml) {
    // The inner text is pasted in as raw XML, so it has to be well formed, with markup characters
    // escaped. The document is a named local and so outlives the mapping that reads its element.
    // An empty argument leaves an empty <member>, which is how the defaults are tested.
    const XmlDocument doc = XmlDocument::parse("<MetricAlarms><member>" + innerXml + "</member></MetricAlarms>");
    return CloudWatchAlarm::fromMetricAlarm(doc.root().child("member"));
}

// Builds an alarm without XML for the text tests. Only the inputs of comparisonText and periodText
// are set; everything else keeps its default.
CloudWatchAlarm alarmWith(std::string comparison, double threshold, long long period = 60) {
    CloudWatchAlarm alarm;
    alarm.comparisonOperator = std::move(comparison);
    alarm.threshold = threshold;
    alarm.period = period;
    return alarm;
}

TEST(CloudWatchAlarm, MapsEveryMemberOfAFullRecord) {
    const CloudWatchAlarm alarm = mapAlarm(R"(
        <AlarmName>cpu-high</AlarmName>
        <AlarmArn>arn:aws:cloudwatch:eu-west-1:123456789012:alarm:cpu-high</AlarmArn>
        <AlarmDescription>not carried</AlarmDescription>
        <ActionsEnabled>false</ActionsEnabled>
        <OKActions><member>arn:aws:sns:eu-west-1:123456789012:ok</member></OKActions>
        <AlarmActions>
          <member>arn:aws:sns:eu-west-1:123456789012:page</member>
          <member>arn:aws:automate:eu-west-1:ec2:stop</member>
        </AlarmActions>
        <InsufficientDataActions/>
        <StateValue>ALARM</StateValue>
        <StateReason>Threshold Crossed: 1 datapoint [91.5] was &gt;= 80.0</StateReason>
        <StateUpdatedTimestamp>2026-03-01T14:05:09.123Z</StateUpdatedTimestamp>
        <MetricName>CPUUtilization</MetricName>
        <Namespace>AWS/EC2</Namespace>
        <Statistic>Maximum</Statistic>
        <Dimensions><member><Name>InstanceId</Name><Value>i-0abc</Value></member></Dimensions>
        <Period>300</Period>
        <EvaluationPeriods>3</EvaluationPeriods>
        <Threshold>80.0</Threshold>
        <ComparisonOperator>GreaterThanOrEqualToThreshold</ComparisonOperator>)");

    EXPECT_EQ(alarm.alarmName, "cpu-high");
    EXPECT_EQ(alarm.alarmArn, "arn:aws:cloudwatch:eu-west-1:123456789012:alarm:cpu-high");
    EXPECT_EQ(alarm.state, State::alarm);
    // The XML carries "&gt;=", so this also checks that entities are decoded before the text is
    // stored.
    EXPECT_EQ(alarm.stateReason, "Threshold Crossed: 1 datapoint [91.5] was >= 80.0");
    ASSERT_TRUE(alarm.stateUpdatedTimestamp.has_value());
    // The formatted time drops the fraction of a second, so this check alone would pass if the
    // milliseconds were lost. The remainder after whole seconds, checked next, proves that .123
    // was kept.
    EXPECT_EQ(aws::formatRfc3339(*alarm.stateUpdatedTimestamp), "2026-03-01T14:05:09Z");
    EXPECT_EQ(alarm.stateUpdatedTimestamp->time_since_epoch() % std::chrono::seconds(1),
              std::chrono::milliseconds(123));
    EXPECT_EQ(alarm.metricName, "CPUUtilization");
    EXPECT_EQ(alarm.namespace_, "AWS/EC2");
    EXPECT_EQ(alarm.statistic, "Maximum");
    EXPECT_EQ(alarm.period, 300);
    EXPECT_EQ(alarm.evaluationPeriods, 3);
    EXPECT_EQ(alarm.comparisonOperator, "GreaterThanOrEqualToThreshold");
    EXPECT_DOUBLE_EQ(alarm.threshold, 80.0);
    EXPECT_FALSE(alarm.actionsEnabled);
    // ElementsAre checks count and order as well as content, so the actions must come out in
    // document order, and none may slip in from the <member> lists of the neighbouring elements.
    EXPECT_THAT(alarm.alarmActions, ElementsAre("arn:aws:sns:eu-west-1:123456789012:page",
                                                "arn:aws:automate:eu-west-1:ec2:stop"));
    EXPECT_THAT(alarm.okActions, ElementsAre("arn:aws:sns:eu-west-1:123456789012:ok"));
    // The self-closing element is present but has no children, and gives the same empty list as an
    // absent one.
    EXPECT_THAT(alarm.insufficientDataActions, IsEmpty());
    EXPECT_EQ(alarm.comparisonText(), ">= 80.0");
    EXPECT_EQ(alarm.periodText(), "5 minutes");
}

TEST(CloudWatchAlarm, ARecordWithoutMembersGetsTheDefaults) {
    const CloudWatchAlarm alarm = mapAlarm("");
    EXPECT_EQ(alarm.alarmName, "-");
    EXPECT_EQ(alarm.alarmArn, "-");
    // A record that names no state must not look healthy, so it reads as insufficient data and not
    // as OK.
    EXPECT_EQ(alarm.state, State::insufficientData);
    EXPECT_EQ(alarm.stateReason, "-");
    EXPECT_FALSE(alarm.stateUpdatedTimestamp.has_value());
    EXPECT_EQ(alarm.metricName, "-");
    EXPECT_EQ(alarm.namespace_, "-");
    EXPECT_EQ(alarm.statistic, "-");
    EXPECT_EQ(alarm.period, 0);
    EXPECT_EQ(alarm.evaluationPeriods, 0);
    EXPECT_EQ(alarm.comparisonOperator, "-");
    EXPECT_EQ(alarm.threshold, 0.0);
    // The flag defaults to true, unlike a value-initialised bool, so a mapping that writes false
    // for an absent member fails here.
    EXPECT_TRUE(alarm.actionsEnabled);
    EXPECT_THAT(alarm.alarmActions, IsEmpty());
    EXPECT_THAT(alarm.okActions, IsEmpty());
    EXPECT_THAT(alarm.insufficientDataActions, IsEmpty());
    // The texts are built from the defaults like any other values: the "-" operator, a blank, then
    // the threshold 0.0.
    EXPECT_EQ(alarm.comparisonText(), "- 0.0");
    EXPECT_EQ(alarm.periodText(), "0 seconds");
}

TEST(CloudWatchAlarm, StateTextsMapToStatesAndUnknownOnesToInsufficientData) {
    // Matching is exact in case, so "ok" is as unknown as "PENDING". An empty element and an
    // absent one are both tried, since the mapping meets them in different ways.
    const struct {
        std::string member;
        State expected;
    } cases[] = {
        {"<StateValue>OK</StateValue>", State::ok},
        {"<StateValue>ALARM</StateValue>", State::alarm},
        {"<StateValue>INSUFFICIENT_DATA</StateValue>", State::insufficientData},
        {"<StateValue>ok</StateValue>", State::insufficientData},
        {"<StateValue>PENDING</StateValue>", State::insufficientData},
        {"<StateValue></StateValue>", State::insufficientData},
        {"", State::insufficientData},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mapAlarm(c.member).state, c.expected) << "for " << (c.member.empty() ? "no StateValue" : c.member);
    }
}

TEST(CloudWatchAlarm, AlarmStateAcceptsExactlyTheThreeRawValues) {
    for (State s : {State::ok, State::alarm, State::insufficientData}) {
        // A round trip: each state's raw text must lead back to that state, so the two functions
        // cannot drift apart.
        EXPECT_EQ(CloudWatchAlarm::alarmState(CloudWatchAlarm::rawValue(s)), s) << CloudWatchAlarm::rawValue(s);
    }
    EXPECT_EQ(CloudWatchAlarm::rawValue(State::insufficientData), "INSUFFICIENT_DATA");
    // Near misses in case, underscore and leading blank give an empty optional here. Falling back
    // to insufficientData is therefore the mapping's work and not that of alarmState, which lets
    // its callers tell an unknown text from a real INSUFFICIENT_DATA.
    for (const char* other : {"", "Ok", "alarm", "INSUFFICIENT DATA", " OK"}) {
        EXPECT_FALSE(CloudWatchAlarm::alarmState(other).has_value()) << "'" << other << "' should name no state";
    }
}

TEST(CloudWatchAlarm, UnreadableNumbersAndFlagsKeepTheirDefaults) {
    // A number has to be readable as a whole: "2.5" periods give the default 0 and not a truncated
    // 2. An unreadable date leaves the optional empty instead of failing the whole record.
    const CloudWatchAlarm alarm = mapAlarm(
        "<Period>five</Period><EvaluationPeriods>2.5</EvaluationPeriods><Threshold>high</Threshold>"
        "<ActionsEnabled>yes</ActionsEnabled><StateUpdatedTimestamp>yesterday</StateUpdatedTimestamp>");
    EXPECT_EQ(alarm.period, 0);
    EXPECT_EQ(alarm.evaluationPeriods, 0);
    EXPECT_EQ(alarm.threshold, 0.0);
    EXPECT_TRUE(alarm.actionsEnabled);
    EXPECT_FALSE(alarm.stateUpdatedTimestamp.has_value());
}

TEST(CloudWatchAlarm, ThresholdsInExponentFormAreRead) {
    // A reader that stopped at the E would give 1.0 here instead of ten million.
    EXPECT_DOUBLE_EQ(mapAlarm("<Threshold>1.0E7</Threshold>").threshold, 1.0e7);
    EXPECT_DOUBLE_EQ(mapAlarm("<Threshold>-2.5</Threshold>").threshold, -2.5);
}

TEST(CloudWatchAlarm, UnknownStatisticAndComparisonTextsAreKeptAsTheyCame) {
    const CloudWatchAlarm alarm = mapAlarm("<Statistic>p99</Statistic><ComparisonOperator>Sideways</ComparisonOperator>"
                                           "<Threshold>3</Threshold>");
    EXPECT_EQ(alarm.statistic, "p99");
    // An operator without a symbol is printed as it came, and the threshold still gets its
    // decimal: "3" becomes "3.0".
    EXPECT_EQ(alarm.comparisonText(), "Sideways 3.0");
}

TEST(CloudWatchAlarm, ComparisonTexts) {
    // The text is the operator's symbol, a blank and the threshold with one decimal, so -3.04
    // gives "<= -3.0". An empty operator leaves the blank at the front, as in " 7.0", and a name
    // that differs only in case is not recognised and passes through unchanged.
    const struct {
        const char* comparison;
        double threshold;
        const char* expected;
    } cases[] = {
        {"GreaterThanOrEqualToThreshold", 80, ">= 80.0"},
        {"GreaterThanThreshold", 1.25, "> 1.2"},  // "%.1f" rounds half to even on the binary value
        {"LessThanThreshold", 0.5, "< 0.5"},
        {"LessThanOrEqualToThreshold", -3.04, "<= -3.0"},
        {"LessThanLowerOrGreaterThanUpperThreshold", 0, "< lower or > upper 0.0"},
        {"LessThanLowerThreshold", 2, "< lower 2.0"},
        {"GreaterThanUpperThreshold", 1e6, "> upper 1000000.0"},
        {"-", 0, "- 0.0"},
        {"", 7, " 7.0"},
        {"greaterthanthreshold", 1, "greaterthanthreshold 1.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(alarmWith(c.comparison, c.threshold).comparisonText(), c.expected)
            << "comparison '" << c.comparison << "', threshold " << c.threshold;
    }
}

// Switches LC_NUMERIC to a locale whose decimal separator is a comma: an installed one, else one
// compiled with localedef into a temporary folder (glibc reads LOCPATH on every setlocale).
bool switchToDecimalCommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.utf8"}) {
        // A failed setlocale returns null and changes nothing, so the next name can simply be
        // tried. On success the new locale stays in force, and putting the old one back is up to
        // the caller.
        if (std::setlocale(LC_NUMERIC, name) != nullptr) return true;
    }
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::string dir = ::testing::TempDir() + "pelko-locales-" + std::to_string(::getpid());
    const std::string command = "mkdir -p '" + dir + "' && localedef -i de_DE -f UTF-8 '" + dir +
                                "/de_DE.UTF-8' >/dev/null 2>&1";
    // A nonzero status, for instance because localedef is not installed, means no such locale can
    // be made, and the calling test then skips itself.
    if (std::system(command.c_str()) != 0) return false;
    ::setenv("LOCPATH", dir.c_str(), 1);
    // LOCPATH is set around this one call only; left in place, it would send later locale lookups
    // to a folder that is about to be deleted.
    const bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    ::unsetenv("LOCPATH");
    // The loaded locale stays mapped in memory; its files are no longer needed.
    std::error_code ignored;
    // The overload with an error code does not throw for file system errors, so a failed cleanup
    // cannot fail the test.
    std::filesystem::remove_all(dir, ignored);
    return switched;
}

TEST(CloudWatchAlarm, ComparisonTextIgnoresTheProcessLocale) {
    // Qt applications run under the user's LC_NUMERIC; the condition must still read "80.5".
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // Skipping returns from the test at once. Nothing has to be put back, because the failed
    // attempts left LC_NUMERIC as it was.
    if (!switchToDecimalCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma can be had";
    char probe[16];
    // snprintf does follow LC_NUMERIC, so the probe shows that the comma was really in force.
    // Without it the test could pass merely because the switch had no effect.
    std::snprintf(probe, sizeof probe, "%.1f", 80.5);
    const std::string text = alarmWith("GreaterThanThreshold", 80.5).comparisonText();
    // Both texts are taken while the comma locale is active, and the old locale returns before the
    // checks, so that later tests in this process do not inherit it.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_STREQ(probe, "80,5") << "the locale switch did not take";
    EXPECT_EQ(text, "> 80.5");
}

TEST(CloudWatchAlarm, PeriodTexts) {
    // The unit changes at 60 and 3600 seconds and the count is cut, not rounded: 3599 / 60 gives
    // 59 minutes and 5400 / 3600 gives 1 hour. The singular belongs to exactly 60 or 3600 seconds,
    // which is why 90 reads "1 minutes" and 1 reads "1 seconds". Hours are the largest unit, so a
    // day is "24 hours".
    const struct {
        long long period;
        const char* expected;
    } cases[] = {
        {0, "0 seconds"},     {1, "1 seconds"},     {10, "10 seconds"},  {30, "30 seconds"},
        {59, "59 seconds"},   {60, "1 minute"},     {61, "1 minutes"},   {90, "1 minutes"},
        {120, "2 minutes"},   {300, "5 minutes"},   {3599, "59 minutes"}, {3600, "1 hour"},
        {3601, "1 hours"},    {5400, "1 hours"},    {7200, "2 hours"},   {86400, "24 hours"},
        {604800, "168 hours"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(alarmWith("-", 0, c.period).periodText(), c.expected) << "period " << c.period;
    }
}

TEST(CloudWatchAlarm, IdentityIsTheName) {
    CloudWatchAlarm a = mapAlarm("<AlarmName>disk</AlarmName><StateValue>OK</StateValue>");
    CloudWatchAlarm b = mapAlarm("<AlarmName>disk</AlarmName><StateValue>ALARM</StateValue>");
    // The id stays the same when the state changes, while equality sees the difference. A list can
    // therefore recognise the same alarm after a reload and still notice that it has to be
    // redrawn.
    EXPECT_EQ(a.id(), b.id());
    EXPECT_NE(a, b) << "records with different states are different values";
}

}  // namespace
}  // namespace pelko
