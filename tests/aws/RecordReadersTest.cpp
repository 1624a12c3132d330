/*
 * These tests fix how fields are read out of XML and JSON answers, and how number text is parsed.
 * A test parses a small document, takes its root and asks for members by name. A value that is
 * absent or of the wrong type mostly reads as none, while a JSON list of the wrong shape throws an
 * AwsClientError of kind parse. JsonFields collects a fixed set of names in one pass and is held
 * to the results of the by-name readers. Documents stay in scope while their values are read.
 */
#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/JsonRecord.h"
#include "Pelko/aws/Text.h"
#include "Pelko/aws/XmlRecord.h"

#include <gtest/gtest.h>

#include <limits>

using namespace pelko::aws;
namespace {

// An answer parsed as the client parses one; its values live as long as the document.
JsonDocument answer(std::string_view text) { return JsonDocument::parse(text, "a test answer"); }

// The wrapper declares a default namespace, which the elements inside inherit. The tests still ask
// for plain names such as "count", so lookup has to work without the namespace.
XmlDocument record(std::string_view body) {
    return XmlDocument::parse("<item xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\">" + std::string(body) + "</item>");
}

TEST(XmlRecord, ReadsMembersOrTreatsThemAsMissing) {
    const XmlDocument doc = record(
        "<count>42</count><negative>-7</negative><padded> 12 </padded><notANumber>12abc</notANumber>"
        "<huge>99999999999999999999</huge><empty></empty><yes>true</yes><no>false</no><shout>TRUE</shout>"
        "<when>2024-05-14T09:21:37.000Z</when><badWhen>yesterday</badWhen>"
        "<ratio> 1.0E7 </ratio><plus>+0.5</plus><comma>0,5</comma>"
        "<ids><item>a</item><item></item><item>c</item></ids>");
    const XmlNode item = doc.root();

    EXPECT_EQ(optionalInt(item, "count"), 42);
    EXPECT_EQ(optionalInt(item, "negative"), -7);
    // Blanks around a number are dropped, but the rest must be a number to its end: "12abc" gives
    // none, not 12.
    EXPECT_EQ(optionalInt(item, "padded"), 12);
    EXPECT_EQ(optionalInt(item, "notANumber"), std::nullopt);
    // Twenty nines exceed the 64-bit maximum of 9223372036854775807, and the result is none
    // instead of a clamped value.
    EXPECT_EQ(optionalInt(item, "huge"), std::nullopt);
    EXPECT_EQ(optionalInt(item, "empty"), std::nullopt);
    EXPECT_EQ(optionalInt(item, "missing"), std::nullopt);

    EXPECT_EQ(optionalDouble(item, "ratio"), 1.0e7);
    EXPECT_EQ(optionalDouble(item, "plus"), 0.5);
    EXPECT_EQ(optionalDouble(item, "comma"), std::nullopt) << "numbers never follow the process locale";

    EXPECT_EQ(optionalBool(item, "yes"), true);
    EXPECT_EQ(optionalBool(item, "no"), false);
    // The XML spelling has to match in case: "TRUE" is neither true nor false here, so it reads as
    // none.
    EXPECT_EQ(optionalBool(item, "shout"), std::nullopt);
    EXPECT_EQ(optionalBool(item, "missing"), std::nullopt);

    // The assertion stops the test before the next line dereferences an empty optional.
    ASSERT_TRUE(optionalTime(item, "when").has_value());
    EXPECT_EQ(formatRfc3339(*optionalTime(item, "when")), "2024-05-14T09:21:37Z");
    EXPECT_EQ(optionalTime(item, "badWhen"), std::nullopt);

    EXPECT_EQ(textOr(item, "empty", "-"), "");  // present but empty stays empty
    EXPECT_EQ(textOr(item, "missing", "-"), "-");
    // The empty middle item is kept as an empty string. Dropping it would shift "c" to the second
    // place.
    EXPECT_EQ(memberTexts(item, "ids"), (std::vector<std::string>{"a", "", "c"}));
    EXPECT_TRUE(memberTexts(item, "missing").empty());

    // An invalid node reads as missing everywhere.
    const XmlNode none;
    // A default-constructed node stands for a record that was not found, so callers can chain
    // reads without testing the node first.
    EXPECT_EQ(textOr(none, "x", "unknown"), "unknown");
    EXPECT_EQ(optionalInt(none, "x"), std::nullopt);
    EXPECT_TRUE(members(none, "x").empty());
    EXPECT_TRUE(flattenedMembers(none, "x").empty());
}

TEST(XmlRecord, WrappedListsWhateverTheirMemberNameAndFlattenedLists) {
    // ec2 "item", query "member", a model's own member name (RDS), and a flattened rest-xml list
    // whose members sit beside other members of the record.
    const XmlDocument doc = record(
        "<set><item>1</item><item>2</item></set>"
        "<Names><member>a</member></Names>"
        "<DBInstances><DBInstance><DBInstanceIdentifier>db-1</DBInstanceIdentifier></DBInstance></DBInstances>"
        "<Name>bucket</Name><Contents><Key>k1</Key></Contents><IsTruncated>false</IsTruncated>"
        "<Contents><Key>k2</Key></Contents>");
    const XmlNode root = doc.root();
    EXPECT_EQ(memberTexts(root, "set"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(memberTexts(root, "Names"), (std::vector<std::string>{"a"}));
    // The wrapper's children are taken whatever they are called, so a service's own element name
    // needs no setting.
    const auto instances = members(root, "DBInstances");
    ASSERT_EQ(instances.size(), 1u);
    EXPECT_EQ(optionalText(instances[0], "DBInstanceIdentifier"), "db-1");
    // A flattened list has no wrapper, and IsTruncated stands between its two entries. The reader
    // must therefore search the record's children by name, not stop at the first different
    // element, and keep document order.
    const auto contents = flattenedMembers(root, "Contents");
    ASSERT_EQ(contents.size(), 2u);
    EXPECT_EQ(optionalText(contents[0], "Key"), "k1");
    EXPECT_EQ(optionalText(contents[1], "Key"), "k2");
}

TEST(JsonRecord, ReadsMembersOrTreatsThemAsMissing) {
    const JsonDocument doc = answer(R"({
        "name": "orders", "nullName": null, "numberName": 7,
        "count": 42, "fraction": 2.5, "wholeFloat": 3.0, "tooBig": 18446744073709551615,
        "negative": -9, "text": "12", "flag": true, "flagText": "true",
        "epoch": 1709301909.5, "epochMs": 1709301909000, "farFuture": 1e19, "farPast": -1e13
    })");
    const JsonValue r = doc.root();
    EXPECT_EQ(optionalText(r, "name"), "orders");
    EXPECT_EQ(optionalText(r, "nullName"), std::nullopt);
    EXPECT_EQ(optionalText(r, "numberName"), std::nullopt);
    EXPECT_EQ(textOr(r, "missing", "-"), "-");

    EXPECT_EQ(optionalInt(r, "count"), 42);
    EXPECT_EQ(optionalInt(r, "negative"), -9);
    // A double without a fraction counts as an integer, so 3.0 gives 3, while 2.5 gives none
    // instead of being cut to 2.
    EXPECT_EQ(optionalInt(r, "wholeFloat"), 3);
    EXPECT_EQ(optionalInt(r, "fraction"), std::nullopt);
    // 18446744073709551615 fits an unsigned 64-bit integer but not the signed result, so it must
    // not come back as -1.
    EXPECT_EQ(optionalInt(r, "tooBig"), std::nullopt);
    // Text is not converted in JSON, though the same digits would be read from an XML element,
    // where every value is text.
    EXPECT_EQ(optionalInt(r, "text"), std::nullopt);
    EXPECT_EQ(optionalDouble(r, "fraction"), 2.5);
    EXPECT_EQ(optionalBool(r, "flag"), true);
    EXPECT_EQ(optionalBool(r, "flagText"), std::nullopt);

    ASSERT_TRUE(optionalEpochTime(r, "epoch"));
    // The stored value has half a second more; the formatted text shows whole seconds.
    EXPECT_EQ(formatRfc3339(*optionalEpochTime(r, "epoch")), "2024-03-01T14:05:09Z");
    ASSERT_TRUE(optionalEpochMillisecondsTime(r, "epochMs"));
    EXPECT_EQ(formatRfc3339(*optionalEpochMillisecondsTime(r, "epochMs")), "2024-03-01T14:05:09Z");
    // Counts a time point cannot hold are no date, never a wrapped one.
    EXPECT_EQ(optionalEpochTime(r, "farFuture"), std::nullopt);
    EXPECT_EQ(optionalEpochMillisecondsTime(r, "farFuture"), std::nullopt);
    // -1e13 seconds is -1e19 microseconds, beyond the signed 64-bit limit of about 9.22e18. The
    // range has to be checked before the count is scaled to a finer unit.
    EXPECT_EQ(optionalEpochTime(r, "farPast"), std::nullopt);

    // A record that is not an object has no members.
    EXPECT_EQ(optionalText(answer(R"(["name"])").root(), "name"), std::nullopt);
    // The temporary document lives until the end of the full expression, which covers the read
    // from its root.
    EXPECT_EQ(optionalInt(answer(R"("x")").root(), "count"), std::nullopt);
}

// One reader accepts both wire forms by looking at the value's JSON type. An offset is applied, so
// 16:05:09+02:00 becomes 14:05:09Z, and a boolean is refused instead of being read as the number
// 1.
TEST(JsonRecord, ATimestampReadsAsEpochSecondsOrIso8601Text) {
    const JsonDocument doc = answer(R"({
        "iso": "2024-03-01T14:05:09Z", "isoFraction": "2024-03-01T14:05:09.250Z",
        "isoOffset": "2024-03-01T16:05:09+02:00", "epoch": 1709301909, "epochFraction": 1709301909.5,
        "nullDate": null, "notADate": "yesterday", "farFuture": 1e19, "flag": true
    })");
    const JsonValue r = doc.root();
    const struct {
        const char* member;
        std::optional<std::string> expected;
    } cases[] = {
        {"iso", "2024-03-01T14:05:09Z"},
        {"isoFraction", "2024-03-01T14:05:09Z"},
        {"isoOffset", "2024-03-01T14:05:09Z"},
        {"epoch", "2024-03-01T14:05:09Z"},
        {"epochFraction", "2024-03-01T14:05:09Z"},
        {"nullDate", std::nullopt},
        {"missing", std::nullopt},
        {"notADate", std::nullopt},
        {"farFuture", std::nullopt},
        {"flag", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto time = optionalTimestamp(r, c.member);
        // The explicit optional gives both branches of the conditional a common type, since a
        // string and nullopt have none. Comparing formatted text ignores fractions of a second,
        // which is why the fractional rows expect the same text as the whole ones.
        EXPECT_EQ(time ? std::optional<std::string>(formatRfc3339(*time)) : std::nullopt, c.expected) << c.member;
    }
}

TEST(JsonRecord, AListOfTheWrongShapeIsAnErrorNamingTheMember) {
    EXPECT_EQ(members(answer(R"({"logGroups": [{"a": 1}, {"b": 2}]})").root(), "logGroups").size(), 2u);
    // A default-constructed document counts as an absent answer and gives an empty list, as a null
    // member does. Neither is an error, unlike the shapes below.
    EXPECT_TRUE(members(JsonDocument().root(), "logGroups").empty());
    EXPECT_TRUE(members(answer(R"({"logGroups": null})").root(), "logGroups").empty());

    struct Case {
        const char* answer;
        const char* expected;  // part of the message
    };
    const Case cases[] = {
        {R"({"logGroups": {"name": "a"}})", "\"logGroups\" is not a list"},
        {R"({"logGroups": "a"})", "\"logGroups\" is not a list"},
        {R"([{"logGroups": []}])", "not a JSON object"},
        {R"("logGroups")", "not a JSON object"},
    };
    for (const Case& c : cases) {
        try {
            members(answer(c.answer).root(), "logGroups");
            // Reached when nothing was thrown. It records the failure without leaving the loop, so
            // the remaining cases still run.
            ADD_FAILURE() << "expected an error for " << c.answer;
        } catch (const AwsClientError& e) {
            EXPECT_EQ(e.kind(), AwsClientError::Kind::parse) << c.answer;
            // Only part of the message is compared, so wording around it may change as long as the
            // member or the shape is named.
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

namespace fields {

// The position of a name here is the index its accessor takes. A new name needs the count raised
// and an enumerator at the same place in the list below; swapping two entries in one list alone
// would read the wrong member without a compile error.
constexpr JsonFieldNames<9> kNames{"name", "count", "ratio", "flag", "when", "whenMs", "nested", "list", "iso"};
enum : size_t { kName, kCount, kRatio, kFlag, kWhen, kWhenMs, kNested, kList, kIso };

// Turns an optional time into optional text, so that an absent time stays distinct from a wrong
// one.
std::optional<std::string> rfc3339(std::optional<TimePoint> t) {
    return t ? std::optional<std::string>(formatRfc3339(*t)) : std::nullopt;
}

}  // namespace fields

TEST(JsonFields, ReadMembersInOnePassAsTheByNameReadersDo) {
    using namespace fields;
    // Each record is read both ways; the one-pass reader must agree with the by-name readers on
    // every member, whatever the member holds.
    const char* const records[] = {
        // Every member of the expected type, in another order than the names.
        R"({"iso": "2024-03-01T14:05:09Z", "list": [1, 2], "nested": {"a": 1}, "whenMs": 1709301909000,
            "when": 1709301909, "flag": true, "ratio": 2.5, "count": 42, "name": "orders"})",
        // Nulls, absent members and members of other types: all none.
        R"({"name": null, "count": "42", "ratio": "2.5", "flag": "true", "when": "soon", "whenMs": null,
            "nested": [], "list": null, "iso": 17})",
        // A name repeated reads as its first occurrence, even a null one, and later ones are ignored.
        R"({"name": "first", "name": "second", "count": null, "count": 7, "flag": false, "flag": true})",
        // Numbers at the edges: whole doubles, fractions, beyond 64 bits, beyond a time point.
        R"({"count": 3.0, "ratio": 18446744073709551615, "when": 1e19, "whenMs": -1e13, "iso": 1709301909.5})",
        R"({"count": 2.5, "when": 1709301909.25, "whenMs": 1709301909250})",
        R"({"count": 18446744073709551615, "when": -9223372036, "whenMs": 9223372036854775807})",
        // Not an object: no members.
        R"(["name", "count"])",
        R"("name")",
        "{}",
    };
    // Later checks pick records 0, 2 and 4 by index, so new records belong at the end of the
    // array.
    for (const char* text : records) {
        const JsonDocument doc = answer(text);
        const JsonValue r = doc.root();
        // The fields are gathered from r at construction, and doc stays alive for the whole
        // iteration while they are read.
        const JsonFields<kNames> f(r);
        EXPECT_EQ(f.text(kName), optionalText(r, "name")) << text;
        EXPECT_EQ(f.textOr(kName, "-"), textOr(r, "name", "-")) << text;
        EXPECT_EQ(f.integer(kCount), optionalInt(r, "count")) << text;
        EXPECT_EQ(f.number(kRatio), optionalDouble(r, "ratio")) << text;
        EXPECT_EQ(f.boolean(kFlag), optionalBool(r, "flag")) << text;
        EXPECT_EQ(f.epochTime(kWhen), optionalEpochTime(r, "when")) << text;
        EXPECT_EQ(f.epochMillisecondsTime(kWhenMs), optionalEpochMillisecondsTime(r, "whenMs")) << text;
        EXPECT_EQ(f.timestamp(kIso), optionalTimestamp(r, "iso")) << text;
        // Only presence is compared. An empty array under "nested" must give none in both readers,
        // because it is not an object.
        EXPECT_EQ(f.object(kNested).has_value(), optionalObject(r, "nested").has_value()) << text;
        // The by-name members function throws for a root that is not an object, so the two list
        // readers are compared for objects only.
        if (r.is_object()) {
            EXPECT_EQ(f.list(kList).size(), members(r, "list").size()) << text;
        }
    }

    // The values themselves, for the records above that hold them.
    const JsonDocument typed = answer(records[0]);
    const JsonFields<kNames> f(typed.root());
    EXPECT_EQ(f.text(kName), "orders");
    EXPECT_EQ(f.integer(kCount), 42);
    EXPECT_EQ(f.number(kRatio), 2.5);
    EXPECT_EQ(f.boolean(kFlag), true);
    EXPECT_EQ(rfc3339(f.epochTime(kWhen)), "2024-03-01T14:05:09Z");
    EXPECT_EQ(rfc3339(f.epochMillisecondsTime(kWhenMs)), "2024-03-01T14:05:09Z");
    EXPECT_EQ(rfc3339(f.timestamp(kIso)), "2024-03-01T14:05:09Z");
    EXPECT_EQ(f.list(kList).size(), 2u);

    const JsonDocument repeated = answer(records[2]);
    const JsonFields<kNames> r(repeated.root());
    EXPECT_EQ(r.text(kName), "first");
    // The first "count" is null and settles the field, so the later 7 must not fill it in. A
    // reader that treats a null as still unfilled would return 7.
    EXPECT_EQ(r.integer(kCount), std::nullopt) << "the first occurrence is null";
    EXPECT_EQ(r.boolean(kFlag), false);

    const JsonDocument millis = answer(records[4]);
    const JsonFields<kNames> m(millis.root());
    ASSERT_TRUE(m.epochMillisecondsTime(kWhenMs));
    // The duration is compared directly because the formatted text shows whole seconds and would
    // hide the loss of the last 250 milliseconds.
    EXPECT_EQ(m.epochMillisecondsTime(kWhenMs)->time_since_epoch(), std::chrono::milliseconds(1709301909250));

    // The record has no "count", so the fallback is returned. An accessor is not tied to an index:
    // the text reader may be asked for a field that other tests read as an integer.
    EXPECT_EQ(JsonFields<kNames>(answer(R"({"name": "a"})").root()).textOr(kCount, "none"), "none");
}

TEST(JsonFields, AListOfTheWrongShapeIsAnErrorNamingTheMember) {
    using namespace fields;
    const JsonDocument doc = answer(R"({"list": {"a": 1}})");
    // Both building the fields and reading the list stand inside the try, so the test accepts the
    // error from either step. Parsing stays outside, so a failure there is not mistaken for the
    // expected one.
    try {
        JsonFields<kNames>(doc.root()).list(kList);
        ADD_FAILURE() << "expected an error";
    } catch (const AwsClientError& e) {
        EXPECT_EQ(e.kind(), AwsClientError::Kind::parse);
        EXPECT_NE(std::string(e.what()).find("\"list\" is not a list"), std::string::npos) << e.what();
    }
}

// The integer and the decimal parser see the same text, which shows where they part. "80.0" and
// "1.0E7" are decimals only, and a sign without digits or a blank between digits is refused by
// both.
TEST(WireNumbers, ParseInTheCLocaleWithBlanksAndSign) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> integer;
        std::optional<double> decimal;
    };
    // 9223372036854775808 is one more than the integer parser can return, yet a double holds it
    // exactly as 2^63. The row before it expects the same double, because 9223372036854775807
    // rounds up to that value.
    const Case cases[] = {
        {"300", 300, 300.0},
        {" -5\n", -5, -5.0},
        {"+7", 7, 7.0},
        {"80.0", std::nullopt, 80.0},
        {"1.0E7", std::nullopt, 1.0e7},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max(), 9223372036854775807.0},
        {"9223372036854775808", std::nullopt, 9223372036854775808.0},
        {"", std::nullopt, std::nullopt},
        {"+", std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt},
        {"1 2", std::nullopt, std::nullopt},
        {"0,5", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseInteger(c.text), c.integer) << '"' << c.text << '"';
        EXPECT_EQ(parseDouble(c.text), c.decimal) << '"' << c.text << '"';
    }
}

// Unlike parseInteger above, this parser refuses surrounding blanks. Leading zeros are allowed and
// stay decimal, so "0012" is 12. The lowest value needs care: its magnitude is one above the
// maximum, so reading the digits as a positive number and then negating would overflow. "+-5"
// fails because a second sign must not be accepted after the first has been consumed.
TEST(WireNumbers, StrictIntegersAreOneSignAndDigitsWithin64Bits) {
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"12", 12},
        {"+7", 7},
        {"-5", -5},
        {"0012", 12},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", std::nullopt},
        {" 12", std::nullopt},
        {"12 ", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"+-5", std::nullopt},
        {"1.0", std::nullopt},
    };
    // The quotes in the failure message make leading and trailing blanks visible, which is all
    // that sets some of these cases apart.
    for (const auto& [text, expected] : cases) EXPECT_EQ(parseStrictInteger(text), expected) << '"' << text << '"';
}

}  // namespace
