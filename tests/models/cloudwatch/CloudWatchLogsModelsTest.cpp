// The log group, log stream and log event records: mapping from the json records, dates from
// millisecond counts, stored size and retention texts.

#include "Pelko/models/cloudwatch/CloudWatchLogEvent.h"
#include "Pelko/models/cloudwatch/CloudWatchLogGroup.h"
#include "Pelko/models/cloudwatch/CloudWatchLogStream.h"
#include "support/JsonAnswer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace pelko {
namespace {

using nlohmann::json;
using std::chrono::milliseconds;

// Builds the expected time from a count of milliseconds since the epoch, so that dates are
// compared exactly and a lost millisecond shows.
aws::TimePoint atMillis(long long ms) { return aws::TimePoint(milliseconds(ms)); }

// Sets the one field storedSizeText is tested with, without going through JSON.
CloudWatchLogGroup groupWithBytes(long long bytes) {
    CloudWatchLogGroup group;
    group.storedBytes = bytes;
    return group;
}

TEST(CloudWatchLogGroup, MapsAFullRecordAndTakesTheArnFromArn) {
    const json record = json::parse(R"({
        "logGroupName": "/aws/lambda/orders",
        "creationTime": 1709301909123,
        "retentionInDays": 30,
        "metricFilterCount": 2,
        "arn": "arn:aws:logs:eu-west-1:123456789012:log-group:/aws/lambda/orders:*",
        "logGroupArn": "arn:aws:logs:eu-west-1:123456789012:log-group:/aws/lambda/orders",
        "storedBytes": 1536,
        "logGroupClass": "STANDARD"
    })");
    const CloudWatchLogGroup group = CloudWatchLogGroup::fromLogGroup(test::jsonAnswer(record).root());
    EXPECT_EQ(group.logGroupName, "/aws/lambda/orders");
    // The record carries both forms of the ARN, and the field named logGroupArn must hold the
    // "arn" member, the one that ends in ":*". Reading the member that shares the field's name
    // would fail here.
    EXPECT_EQ(group.logGroupArn, "arn:aws:logs:eu-west-1:123456789012:log-group:/aws/lambda/orders:*");
    EXPECT_EQ(group.creationTime, atMillis(1709301909123));
    EXPECT_EQ(group.retentionInDays, 30);
    EXPECT_EQ(group.storedBytes, 1536);
    EXPECT_EQ(group.metricFilterCount, 2);
    // 1536 / 1024 = 1.5, shown with one decimal.
    EXPECT_EQ(group.storedSizeText(), "1.5 KB");
    EXPECT_EQ(group.retentionText(), "30 days");
    EXPECT_EQ(group.id(), "/aws/lambda/orders");
}

TEST(CloudWatchLogGroup, MissingMembersNullsAndMembersOfTheWrongTypeGiveTheDefaults) {
    // The second record gives each member a null or a wrong type. Nothing is converted: the string
    // "1024" does not become 1024 bytes, and 1.5 filters are not cut to 1. Both records must end
    // in the same defaults.
    const json records[] = {
        json::object(),
        json::parse(R"({
            "logGroupName": null, "arn": 42, "creationTime": "yesterday",
            "retentionInDays": null, "storedBytes": "1024", "metricFilterCount": 1.5
        })"),
    };
    for (const json& record : records) {
        SCOPED_TRACE(record.dump());
        const CloudWatchLogGroup group = CloudWatchLogGroup::fromLogGroup(test::jsonAnswer(record).root());
        EXPECT_EQ(group.logGroupName, "-");
        EXPECT_EQ(group.logGroupArn, "-");
        EXPECT_FALSE(group.creationTime.has_value());
        EXPECT_FALSE(group.retentionInDays.has_value());
        EXPECT_EQ(group.storedBytes, 0);
        EXPECT_EQ(group.metricFilterCount, 0);
        // The absence of a retention carries meaning: it is kept as an empty optional and shown as
        // "Never expire", not as zero days.
        EXPECT_EQ(group.retentionText(), "Never expire");
    }
}

TEST(CloudWatchLogGroup, OnlyTheLogGroupArnMemberIsNotTakenForTheArn) {
    const CloudWatchLogGroup group =
        CloudWatchLogGroup::fromLogGroup(test::jsonAnswer(json{{"logGroupArn", "arn:aws:logs:us-east-1:1:log-group:x"}}).root());
    // There is no fallback from "arn" to "logGroupArn": with only the latter present, the field
    // keeps its dash.
    EXPECT_EQ(group.logGroupArn, "-");
}

TEST(CloudWatchLogGroup, ACreationCountBeyondTheClockRangeIsNoDate) {
    // Milliseconds: 9.2e15 ms is year ~293,500, 1e19 far beyond; none may wrap into some other date.
    for (double millis : {9.2e15, -9.2e15, 9.3e15, 1e19, 1e12 * 1e6}) {
        const CloudWatchLogGroup group = CloudWatchLogGroup::fromLogGroup(test::jsonAnswer(json{{"creationTime", millis}}).root());
        // The dereference in the message is evaluated only when the check fails, which is exactly
        // when a date is present.
        EXPECT_FALSE(group.creationTime.has_value()) << millis << " read as " << aws::formatRfc3339(*group.creationTime);
    }
    // The largest count tried that still fits: 9.2e12 ms are 9.2e18 ns, just below the 9.22e18 a
    // signed 64-bit nanosecond count can hold. The range check must therefore not reject dates too
    // early either.
    const CloudWatchLogGroup group = CloudWatchLogGroup::fromLogGroup(test::jsonAnswer(json{{"creationTime", 9.2e12}}).root());
    // ASSERT rather than EXPECT, because the next line dereferences the optional.
    ASSERT_TRUE(group.creationTime.has_value());
    EXPECT_EQ(aws::formatRfc3339(*group.creationTime), "2261-07-15T11:33:20Z");
}

TEST(CloudWatchLogGroup, ACreationCountOfZeroIsTheEpoch) {
    // Zero is a valid count and must not be taken for a missing member, as a plain truth test on
    // the number would do.
    const CloudWatchLogGroup group = CloudWatchLogGroup::fromLogGroup(test::jsonAnswer(json{{"creationTime", 0}}).root());
    ASSERT_TRUE(group.creationTime.has_value());
    EXPECT_EQ(aws::formatRfc3339(*group.creationTime), "1970-01-01T00:00:00Z");
}

TEST(CloudWatchLogGroup, StoredSizeTexts) {
    // The unit is chosen from the byte count before rounding, which is why 1048575 reads "1024.0
    // KB". Plain bytes carry no decimal. The row above 5 MB adds 104858 bytes, about 0.1 MB, to
    // get "5.1 MB". The last row needs its LL suffix, since the product does not fit a 32-bit int.
    const struct {
        long long bytes;
        const char* expected;
    } cases[] = {
        {0, "0 B"},
        {512, "512 B"},
        {1023, "1023 B"},
        {1024, "1.0 KB"},
        {1536, "1.5 KB"},
        {1048575, "1024.0 KB"},  // just below a MB rounds up in one decimal but stays in KB
        {1048576, "1.0 MB"},
        {5 * 1048576 + 104858, "5.1 MB"},
        {1073741823, "1024.0 MB"},
        {1073741824, "1.0 GB"},
        {2560LL * 1073741824, "2560.0 GB"},  // no unit above GB
    };
    for (const auto& c : cases) {
        EXPECT_EQ(groupWithBytes(c.bytes).storedSizeText(), c.expected) << c.bytes << " bytes";
    }
}

TEST(CloudWatchLogGroup, RetentionTexts) {
    const struct {
        // Optional, so that "no retention" is a case of its own beside the day counts. Only 1
        // takes the singular, and long spans stay in days: 365 is not turned into a year.
        std::optional<long long> days;
        const char* expected;
    } cases[] = {
        {std::nullopt, "Never expire"}, {1, "1 day"}, {3, "3 days"}, {30, "30 days"}, {365, "365 days"},
        {3653, "3653 days"},
    };
    for (const auto& c : cases) {
        CloudWatchLogGroup group;
        group.retentionInDays = c.days;
        // The conditional keeps the message from dereferencing an empty optional.
        EXPECT_EQ(group.retentionText(), c.expected) << (c.days ? std::to_string(*c.days) : "none");
    }
}

TEST(CloudWatchLogStream, MapsItsDatesAndDropsTheRest) {
    // The four dates all differ, so a mapping that mixed up two of them would fail. The token, the
    // ARN and the stored size are in the record although nothing below expects them: extra members
    // must not disturb the mapping.
    const CloudWatchLogStream stream = CloudWatchLogStream::fromLogStream(test::jsonAnswer(json::parse(R"({
        "logStreamName": "2026/03/01/[$LATEST]abc",
        "creationTime": 1709301900000,
        "firstEventTimestamp": 1709301901000,
        "lastEventTimestamp": 1709305501999,
        "lastIngestionTime": 1709305502500,
        "uploadSequenceToken": "4959",
        "arn": "arn:aws:logs:...",
        "storedBytes": 0
    })")).root());
    EXPECT_EQ(stream.logStreamName, "2026/03/01/[$LATEST]abc");
    EXPECT_EQ(stream.creationTime, atMillis(1709301900000));
    EXPECT_EQ(stream.firstEventTimestamp, atMillis(1709301901000));
    EXPECT_EQ(stream.lastEventTimestamp, atMillis(1709305501999));
    EXPECT_EQ(stream.lastIngestionTime, atMillis(1709305502500));
    EXPECT_EQ(stream.id(), stream.logStreamName);
}

TEST(CloudWatchLogStream, MissingMembersGiveNameDashAndNoDates) {
    const CloudWatchLogStream stream = CloudWatchLogStream::fromLogStream(test::jsonAnswer(json::object()).root());
    EXPECT_EQ(stream.logStreamName, "-");
    EXPECT_FALSE(stream.creationTime.has_value());
    EXPECT_FALSE(stream.firstEventTimestamp.has_value());
    EXPECT_FALSE(stream.lastEventTimestamp.has_value());
    EXPECT_FALSE(stream.lastIngestionTime.has_value());
}

TEST(CloudWatchLogEvent, MapsTimestampMessageAndIngestionTime) {
    const CloudWatchLogEvent event = CloudWatchLogEvent::fromOutputLogEvent(test::jsonAnswer(
        json{{"timestamp", 1709301901234}, {"message", "START RequestId: 42\n"}, {"ingestionTime", 1709301902000}}).root());
    EXPECT_EQ(event.timestamp, atMillis(1709301901234));
    // The message keeps its trailing newline; it is stored as it came and not trimmed.
    EXPECT_EQ(event.message, "START RequestId: 42\n");
    EXPECT_EQ(event.ingestionTime, atMillis(1709301902000));
}

TEST(CloudWatchLogEvent, AnEventWithoutMembersHasAnEmptyMessageAndNoDates) {
    const CloudWatchLogEvent event = CloudWatchLogEvent::fromOutputLogEvent(test::jsonAnswer(json::object()).root());
    EXPECT_EQ(event.message, "");
    EXPECT_FALSE(event.timestamp.has_value());
    EXPECT_FALSE(event.ingestionTime.has_value());
    // Even an event without members gets a real id, because the id comes from the act of mapping
    // and not from the record.
    EXPECT_NE(event.id, 0u);
}

// Events have no id of their own: every mapping, one by one or a page at once, is a row of its own.
TEST(CloudWatchLogEvent, EveryMappingGetsAnIdNoOtherEventHad) {
    const json record{{"timestamp", 1}, {"message", "same event"}};
    std::set<std::uint64_t> ids;
    // The same record is mapped a thousand times, so an id derived from the timestamp or message
    // would collapse the set to one entry.
    for (int i = 0; i < 1000; ++i) ids.insert(CloudWatchLogEvent::fromOutputLogEvent(test::jsonAnswer(record).root()).id);
    // newIds reserves a run of consecutive ids and returns the first, so the page owns page to
    // page + 499.
    const std::uint64_t page = CloudWatchLogEvent::newIds(500);
    for (std::uint64_t id = page; id < page + 500; ++id) ids.insert(id);
    // One more mapping after the page shows that single ids continue outside the reserved run
    // instead of handing out one of its members.
    ids.insert(CloudWatchLogEvent::fromOutputLogEvent(test::jsonAnswer(record).root()).id);
    // 1000 single mappings + 500 page ids + 1 last mapping = 1501. The set drops duplicates, so
    // any shared id makes it smaller.
    EXPECT_EQ(ids.size(), 1501u) << "two mappings, or a mapping and a page, shared an id";
    EXPECT_EQ(ids.count(0), 0u) << "0 is the id of an event never mapped";
}

// A message's lines are counted as it is mapped, so that the events table sizes its rows without
// reading their texts on the UI thread; they are the lines the table shows (textLines).
TEST(CloudWatchLogEvent, CountsTheMessagesLinesAsItIsMapped) {
    struct Case {
        std::string message;
        int lines;
    };
    // An empty message still takes one line, and a trailing newline does not open another. "\r\n"
    // is one break, and the bytes E2 80 A8 are U+2028, the Unicode line separator, which breaks
    // too: "one", "two", "three" make 3. Length plays no part: 300 characters without a break are
    // one line, so wrapping is not counted.
    const Case cases[] = {
        {"", 1},
        {"START RequestId: 42\n", 1},
        {"one\r\ntwo\xE2\x80\xA8three", 3},
        {"Traceback:\n  File \"a.py\", line 1\n  File \"b.py\", line 2\nValueError", 4},
        {std::string(300, 'x') + "\n" + std::string(40, 'y'), 2},
    };
    for (const Case& c : cases) {
        const CloudWatchLogEvent event =
            CloudWatchLogEvent::fromOutputLogEvent(test::jsonAnswer(json{{"timestamp", 1}, {"message", c.message}}).root());
        // PrintToString shows the line breaks as escapes, which keeps the failure message readable
        // on one line.
        EXPECT_EQ(event.messageLines, c.lines) << ::testing::PrintToString(c.message);
    }
}

}  // namespace
}  // namespace pelko
