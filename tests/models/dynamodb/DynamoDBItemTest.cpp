// The item's display texts, identity and summary, and its plain-JSON form both ways.

#include "Pelko/models/dynamodb/DynamoDBItem.h"

#include <gtest/gtest.h>

#include <string>

namespace pelko {
namespace {

using aws::AttributeMap;
using V = aws::AttributeValue;
using Converter = DynamoDBItemJSONConverter::JSONParseError;
namespace J = DynamoDBItemJSONConverter;

TEST(DynamoDBItemText, DisplayValuesAndTypeCodes) {
    struct Case {
        V value;
        const char* display;
        const char* type;
    };
    const Case cases[] = {
        {V::S("x"), "x", "S"},
        {V::N("1.50"), "1.50", "N"},
        {V::Bool(false), "false", "BOOL"},
        {V::B(""), "<0 bytes>", "B"},
        {V::L({V::S("a")}), "[1 items]", "L"},
        {V::M({{"a", V::Null()}, {"b", V::Null()}}), "{2 keys}", "M"},
        {V::SS({"a", "b", "c"}), "SS[3]", "SS"},
        {V::NS({"1"}), "NS[1]", "NS"},
        {V::BS({}), "BS[0]", "BS"},
        {V::Null(), "NULL", "NULL"},
        {V::Unknown("X"), "<unknown>", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dynamoDBDisplayValue(c.value), c.display);
        EXPECT_EQ(dynamoDBTypeCode(c.value), c.type) << c.display;
    }
}

TEST(DynamoDBItemText, IdentityAndSummaryOrderAttributesByName) {
    EXPECT_EQ(DynamoDBItem{}.id(), "");
    EXPECT_EQ(DynamoDBItem{}.attributesSummary(), "");
    const DynamoDBItem two{{{"b", V::S("x")}, {"a", V::N("1")}}};
    EXPECT_EQ(two.id(), "a=1#b=x");
    EXPECT_EQ(two.attributesSummary(), "a: 1, b: x");
    // Upper case sorts before lower case.
    const DynamoDBItem seven{{{"g", V::N("7")}, {"f", V::N("6")}, {"e", V::N("5")}, {"d", V::N("4")},
                              {"c", V::N("3")}, {"b", V::N("2")}, {"A", V::N("1")}}};
    EXPECT_EQ(seven.attributesSummary(), "A: 1, b: 2, c: 3, d: 4, e: 5 ...");
}

TEST(DynamoDBItemJson, WritesSortedPrettyJsonWithNumbersKeepingTheirDigits) {
    const AttributeMap item{
        {"s", V::S("x\"y")},
        {"big", V::N("12345678901234567890123456789012345678")},
        {"i", V::N("42")},
        {"neg", V::N("-7")},
        {"f", V::N("1.5")},
        {"plus", V::N("+5")},
        {"junk", V::N("abc")},
        {"b", V::B("hi")},
        {"ns", V::NS({"10", "9", "100"})},
        {"ss", V::SS({"b", "B", "a"})},
        {"bs", V::BS({"z", "a"})},
        {"m", V::M({{"y", V::Bool(true)}, {"x", V::Null()}})},
        {"l", V::L({})},
    };
    EXPECT_EQ(J::toJSON(item),
              "{\n"
              "  \"b\": \"aGk=\",\n"
              "  \"big\": 12345678901234567890123456789012345678,\n"
              "  \"bs\": [\n    \"eg==\",\n    \"YQ==\"\n  ],\n"
              "  \"f\": 1.5,\n"
              "  \"i\": 42,\n"
              "  \"junk\": \"abc\",\n"
              "  \"l\": [],\n"
              "  \"m\": {\n    \"x\": null,\n    \"y\": true\n  },\n"
              "  \"neg\": -7,\n"
              "  \"ns\": [\n    10,\n    100,\n    9\n  ],\n"
              "  \"plus\": 5,\n"
              "  \"s\": \"x\\\"y\",\n"
              "  \"ss\": [\n    \"B\",\n    \"a\",\n    \"b\"\n  ]\n"
              "}");
    EXPECT_EQ(J::toJSON({}), "{}");
}

TEST(DynamoDBItemJson, ParsesEveryJsonKindKeepingNumbersAsWritten) {
    const AttributeMap parsed = J::parse(
        R"({"a": 1, "b": true, "c": 1.5, "d": null, "e": [1, "x"], "f": {"g": false}, "z": 0,
            "big": 123456789012345678901234567890, "exp": 1e3, "max": 9223372036854775807,
            "after": 9223372036854775808})");
    const AttributeMap expected{
        {"a", V::N("1")},
        {"b", V::Bool(true)},
        {"c", V::N("1.5")},
        {"d", V::Null()},
        {"e", V::L({V::N("1"), V::S("x")})},
        {"f", V::M({{"g", V::Bool(false)}})},
        {"z", V::N("0")},
        {"big", V::N("123456789012345678901234567890")},
        {"exp", V::N("1e3")},
        {"max", V::N("9223372036854775807")},
        {"after", V::N("9223372036854775808")},
    };
    EXPECT_EQ(parsed, expected);
    EXPECT_TRUE(J::parse("{}").empty());
    // What toJSON writes reads back to the same numbers and strings.
    const AttributeMap item{{"n", V::N("3.14159265358979323846264338327950288")}, {"s", V::S("é")}};
    EXPECT_EQ(J::parse(J::toJSON(item)), item);
}

TEST(DynamoDBItemJson, RefusesWhatIsNoObject) {
    struct Case {
        std::string text;
        Converter::Kind kind;
    };
    const Case cases[] = {
        {"[1, 2]", Converter::Kind::notADictionary},
        {"42", Converter::Kind::malformed},
        {"\"x\"", Converter::Kind::malformed},
        {"", Converter::Kind::malformed},
        {"{\"a\": 1", Converter::Kind::malformed},
        {"{\"a\": 1} x", Converter::Kind::malformed},
        {std::string("{\"a\": \"\xff\"}"), Converter::Kind::invalidJSON},
        {std::string(40, '[') + std::string(40, ']'), Converter::Kind::malformed},
    };
    for (const Case& c : cases) {
        try {
            J::parse(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const Converter& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.text;
            EXPECT_STRNE(e.what(), "") << c.text;
        }
    }
    try {
        J::parse("[]");
    } catch (const Converter& e) {
        EXPECT_STREQ(e.what(), "JSON must be a top-level object (not an array or primitive)");
    }
    try {
        J::parse("{\"a\": \"\xc3\"}");
    } catch (const Converter& e) {
        EXPECT_STREQ(e.what(), "Invalid JSON");
    }
    // Nesting deeper than DynamoDB allows is refused instead of building it.
    std::string deep = "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_THROW(J::parse(deep), Converter);
}

}  // namespace
}  // namespace pelko
