// What the JSON reader refuses or accepts at its edges: text that is not UTF-8, numbers beyond what
// a 64-bit integer or a double holds, nesting beyond the parser's bound (and, in DynamoDB items,
// beyond DynamoDB's 32 levels), blank bodies; and that values stay readable when their document
// moves.

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/DynamoDBWire.h"
#include "Pelko/aws/JsonRecord.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace pelko::aws {
namespace {

using testing::HasSubstr;

std::string nested(int levels, const std::string& inner) {
    return std::string(static_cast<size_t>(levels), '[') + inner + std::string(static_cast<size_t>(levels), ']');
}

TEST(JsonDocument, TextThatIsNotJsonOfNumbersAndUtf8IsAParseErrorOfTheAnswer) {
    const struct {
        const char* name;
        std::string body;
    } cases[] = {
        {"invalid UTF-8 in a string", "{\"message\":\"caf\xC3\"}"},
        {"invalid UTF-8 in a name", "{\"\xFF\":1}"},
        {"an overlong encoding", "{\"message\":\"\xC0\xAF\"}"},
        {"a double beyond range", R"({"storedBytes":1e400})"},
        {"a negative double beyond range", R"({"storedBytes":-1e400})"},
        {"an integer beyond 64 bits", R"({"storedBytes":18446744073709551616})"},
        {"a negative integer beyond 64 bits", R"({"storedBytes":-9223372036854775809})"},
        {"nesting beyond the parser's bound", nested(5000, "1")},
        {"two values", "{} {}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            JsonDocument::parse(c.body, "DescribeLogGroups");
            ADD_FAILURE() << "read without an error";
        } catch (const AwsClientError& e) {
            EXPECT_EQ(e.kind(), AwsClientError::Kind::parse);
            EXPECT_THAT(e.what(), HasSubstr("The response of DescribeLogGroups is not valid JSON"));
        }
    }
}

TEST(JsonDocument, NumbersAtTheEdgesOfTheirRangesRead) {
    const JsonDocument doc = JsonDocument::parse(std::string(R"({
        "largest": 9223372036854775807, "smallest": -9223372036854775808,
        "unsigned": 18446744073709551615, "double": 1.7976931348623157e308, "tiny": 5e-324
    })"), "a test");
    EXPECT_EQ(optionalInt(doc.root(), "largest"), INT64_MAX);
    EXPECT_EQ(optionalInt(doc.root(), "smallest"), INT64_MIN);
    EXPECT_EQ(optionalInt(doc.root(), "unsigned"), std::nullopt);
    EXPECT_EQ(optionalDouble(doc.root(), "unsigned"), 18446744073709551615.0);
    EXPECT_EQ(optionalDouble(doc.root(), "double"), 1.7976931348623157e308);
    EXPECT_EQ(optionalInt(doc.root(), "double"), std::nullopt);
    EXPECT_GT(optionalDouble(doc.root(), "tiny").value_or(0), 0.0);
}

TEST(JsonDocument, BlankBodiesAreAnEmptyObjectAndValuesOutliveAMove) {
    for (const char* blank : {"", " ", "\r\n\t "}) {
        const JsonDocument doc = JsonDocument::parse(std::string(blank), "a test");
        EXPECT_TRUE(doc.root().is_object()) << '"' << blank << '"';
        EXPECT_TRUE(members(doc.root(), "events").empty());
    }
    // A body with room for the parser's padding is read in place, one without it from a copy:
    // the same values either way.
    std::string roomy = R"({"events":[{"message":"a"},{"message":"b"}],"nextForwardToken":"f/1"})";
    roomy.reserve(roomy.size() + 256);
    const std::string tight = roomy.c_str();
    for (const JsonDocument& doc : {JsonDocument::parse(roomy, "a test"), JsonDocument::parse(std::string_view(tight), "a test")}) {
        EXPECT_EQ(members(doc.root(), "events").size(), 2u);
        EXPECT_EQ(optionalText(doc.root(), "nextForwardToken"), "f/1");
    }

    JsonDocument first = JsonDocument::parse(std::string(R"({"name":"first"})"), "a test");
    const JsonValue root = first.root();
    JsonDocument moved = std::move(first);
    JsonDocument second = JsonDocument::parse(std::string(R"({"name":"second"})"), "a test");
    EXPECT_EQ(optionalText(root, "name"), "first");
    EXPECT_EQ(optionalText(moved.root(), "name"), "first");
    EXPECT_EQ(optionalText(second.root(), "name"), "second");
}

TEST(JsonDocument, ADynamoDBBodyNestedBeyondTheParsersBoundIsRefusedAsTooDeep) {
    // Deeper than any parser keeps track of, so it fails before a value is read: still the
    // DynamoDB reader's own error, not a crash or an empty page.
    for (const std::string& body : {R"({"Items":[{"a":{"L":)" + nested(3000, "") + "}}]}",
                                    R"({"ConsumedCapacity":)" + nested(3000, "") + "}"}) {
        try {
            readItemPage(body);
            ADD_FAILURE() << "read without an error";
        } catch (const AwsClientError& e) {
            EXPECT_EQ(e.kind(), AwsClientError::Kind::parse);
            EXPECT_THAT(e.what(), HasSubstr("nested deeper than the 32 levels"));
        }
    }
}

}  // namespace
}  // namespace pelko::aws
