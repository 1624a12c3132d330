// The item's display texts, identity and summary, its plain-JSON form both ways, what an edit in
// that form keeps of the stored values, and what it changes.

#include "Pelko/models/dynamodb/DynamoDBItem.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelko {
namespace {

using aws::AttributeMap;
using V = aws::AttributeValue;
using Converter = DynamoDBItemJSONConverter::JSONParseError;
namespace J = DynamoDBItemJSONConverter;

// Scalars display their stored text unchanged, so the number 1.50 keeps its last zero, while
// containers and binaries display only a count. A kind that is not known gets the display
// "<unknown>" and an empty type code, so callers have to expect an empty code.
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
        // The display text labels a failing row because the type code can be empty, as it is for
        // the unknown kind.
        EXPECT_EQ(dynamoDBTypeCode(c.value), c.type) << c.display;
    }
}

// Both texts walk the attributes by name and not in the order they were given: b is listed first
// here, yet a leads. An item without attributes gives empty texts, with no stray separators.
TEST(DynamoDBItemText, IdentityAndSummaryOrderAttributesByName) {
    EXPECT_EQ(DynamoDBItem{}.id(), "");
    EXPECT_EQ(DynamoDBItem{}.attributesSummary(), "");
    const DynamoDBItem two{{{"b", V::S("x")}, {"a", V::N("1")}}};
    EXPECT_EQ(two.id(), "a=1#b=x");
    EXPECT_EQ(two.attributesSummary(), "a: 1, b: x");
    // Upper case sorts before lower case.
    const DynamoDBItem seven{{{"g", V::N("7")}, {"f", V::N("6")}, {"e", V::N("5")}, {"d", V::N("4")},
                              {"c", V::N("3")}, {"b", V::N("2")}, {"A", V::N("1")}}};
    // The summary stops after five attributes and marks the cut with " ...". Of these seven, f and
    // g are dropped.
    EXPECT_EQ(seven.attributesSummary(), "A: 1, b: 2, c: 3, d: 4, e: 5 ...");
}

// The writer must not push numbers through a double, or the 38 digits of "big" would be rounded. A
// number text with a leading plus is written without it, because JSON has no such form, and a text
// that is no number at all, like "abc", is written as a string so that the output stays valid
// JSON.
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
    // Attribute names and map keys come out sorted, and so do the members of string and number
    // sets, but by their text: 10, 100, 9 is text order, and "B" precedes "a". The binary set
    // keeps the order it was given: "z" is written first as "eg==", then "a" as "YQ==".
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
    // An empty item is written on one line, without the line breaks that a filled object gets.
    EXPECT_EQ(J::toJSON({}), "{}");
}

// Plain JSON can carry only strings, numbers, booleans, null, lists and maps, so the parser yields
// just these types and an array becomes a list, never a set. Numbers keep the characters of the
// source: 1e3 stays "1e3" and is not expanded to 1000. The values "max" and "after" straddle the
// largest signed 64-bit integer, where a parser that switches from integers to doubles would begin
// to lose digits.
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
    // This round trip holds because the item has only a number and a string. A binary would read
    // back as a string and a set as a list, which is why edited items also go through
    // keepingStoredValues.
    EXPECT_EQ(J::parse(J::toJSON(item)), item);
}

TEST(DynamoDBItemJson, RefusesWhatIsNoObject) {
    struct Case {
        std::string text;
        Converter::Kind kind;
    };
    // The kinds separate three situations. A well-formed array at the top is notADictionary,
    // whereas a lone number or string, empty text, cut-off text and trailing text are malformed.
    // Bytes that are not valid UTF-8, such as 0xFF, are invalidJSON. The row with 40 nested arrays
    // also has an array at the top, yet it must report malformed: its depth decides before its
    // top-level type does.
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
            // Reached only when parse returns normally. Without it, accepted text would pass the
            // loop unnoticed, since the expectations sit in the catch block.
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
        // 0xC3 opens a two-byte UTF-8 sequence, but a closing quote follows it instead of a
        // continuation byte, so the text fails as encoding and not as grammar.
        J::parse("{\"a\": \"\xc3\"}");
    } catch (const Converter& e) {
        EXPECT_STREQ(e.what(), "Invalid JSON");
    }
    // Nesting deeper than DynamoDB allows is refused instead of building it.
    std::string deep = "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The text is balanced and has an object at the top, so depth is the only reason left to
    // refuse it. With 100000 levels, a parser that recursed through all of them before checking
    // would risk running out of stack.
    EXPECT_THROW(J::parse(deep), Converter);
}

// An edit of the stored item's JSON text, as the user makes it in the editor, read back the way the
// editor reads it.
AttributeMap editedThroughJson(const AttributeMap& stored, const std::function<void(nlohmann::json&)>& edit) {
    // The edit works on an nlohmann document, which holds numbers as 64-bit integers or doubles.
    // Numbers in the fixtures that use this helper must therefore be small enough to survive that:
    // a 38-digit number would already be rounded here, before the code under test saw it.
    nlohmann::json text = nlohmann::json::parse(J::toJSON(stored));
    edit(text);
    // parse alone yields plain types; keepingStoredValues then compares them with the stored item
    // and gives back the binaries, sets and unknown kinds that JSON cannot express. An edit that
    // cannot be reconciled leaves this function as an exception.
    return J::keepingStoredValues(J::parse(text.dump()), stored);
}

// An edit the editor refuses, with the message it shows.
struct RefusedEdit {
    const char* what;
    std::function<void(nlohmann::json&)> edit;
    // Compared in full, so the wording, the path and the quoting are all part of what these tests
    // fix.
    std::string message;
};

// Each case begins again from the same stored item, so edits do not add up. Only
// std::invalid_argument counts as a refusal; another exception type leaves the loop and fails the
// whole test.
void expectRefused(const AttributeMap& stored, const std::vector<RefusedEdit>& cases) {
    for (const RefusedEdit& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            const AttributeMap written = editedThroughJson(stored, c.edit);
            // An edit that was accepted by mistake is shown as it would have been written, which
            // tells whether the value slipped through as a list, a string or a set.
            ADD_FAILURE() << "written: " << J::toJSON(written);
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// The rule is that a changed value keeps its stored type as long as its JSON shape still suits
// that type: a string for a binary, an array for a set. If the shape differs, the user has chosen
// another type and the plain JSON type wins.
TEST(DynamoDBItemJson, AnEditKeepsStoredTypesAtEveryLevelAndSetsThatStillFit) {
    // The length is given because the bytes begin with a zero. Built from the literal alone, the
    // string would end there and be empty.
    const std::string bytes("\x00\xff\x10", 3);
    // The same kinds of value stand at the top level and inside this map, so a restoration that
    // handled only top-level attributes would fail.
    const AttributeMap doc{{"blob", V::B(bytes)},
                           {"tags", V::SS({"b", "a"})},
                           {"scores", V::NS({"10", "9"})},
                           {"blobs", V::BS({"ab", "cd"})},
                           {"note", V::S("old")}};
    const AttributeMap stored{
        {"pk", V::S("k")},
        {"doc", V::M(doc)},
        {"list", V::L({V::B(bytes), V::SS({"x"}), V::S("s")})},
        {"deep", V::M({{"l", V::L({V::M({{"b", V::B(bytes)}, {"n", V::N("1")}})})}})},
        {"tags", V::SS({"b", "a"})},
        {"scores", V::NS({"10", "9"})},
        {"blobs", V::BS({"ab", "cd"})},
        {"blob", V::B(bytes)},
        {"newer", V::Unknown("XS")},
    };
    // The expected item is the whole stored item with one attribute replaced, so each case also
    // checks that the other attributes come back with their types intact.
    auto with = [&](const std::string& name, V value) {
        AttributeMap expected = stored;
        expected.set(name, std::move(value));
        return expected;
    };
    AttributeMap docNoteChanged = doc;
    docNoteChanged.set("note", V::S("new"));
    const std::string other("\x01\x02", 2);
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
        AttributeMap expected;
    };
    // The first case changes nothing and still proves much: "blob" went out as a string, "tags" as
    // an array, and both must return as stored. "AQI=" is the Base64 of the bytes 01 02, the value
    // of other. In the case [10, 10.0] both members stay, because repeats in a number set are
    // judged by the written text and not by numeric value.
    const Case cases[] = {
        {"nothing", [](nlohmann::json&) {}, stored},
        {"one member of a map", [](nlohmann::json& j) { j["doc"]["note"] = "new"; }, with("doc", V::M(docNoteChanged))},
        {"one element of a list", [](nlohmann::json& j) { j["list"][2] = "t"; },
         with("list", V::L({V::B(bytes), V::SS({"x"}), V::S("t")}))},
        {"a number deep down", [](nlohmann::json& j) { j["deep"]["l"][0]["n"] = 2; },
         with("deep", V::M({{"l", V::L({V::M({{"b", V::B(bytes)}, {"n", V::N("2")}})})}}))},
        {"a string added to a string set", [](nlohmann::json& j) { j["tags"].push_back("c"); },
         with("tags", V::SS({"a", "b", "c"}))},
        {"a number added to a number set", [](nlohmann::json& j) { j["scores"].push_back(11); },
         with("scores", V::NS({"10", "9", "11"}))},
        {"a Base64 string added to a binary set", [](nlohmann::json& j) { j["blobs"].push_back("AQI="); },
         with("blobs", V::BS({"ab", "cd", other}))},
        {"a set inside a map", [](nlohmann::json& j) { j["doc"]["tags"] = {"z"}; },
         [&] {
             // The lambda runs on the spot to copy the map and swap one member, since with()
             // replaces whole top-level attributes only.
             AttributeMap changed = doc;
             changed.set("tags", V::SS({"z"}));
             return with("doc", V::M(changed));
         }()},
        {"numbers equal in value written otherwise", [](nlohmann::json& j) { j["scores"] = nlohmann::json::parse("[10, 10.0]"); },
         with("scores", V::NS({"10", "10.0"}))},
        {"another Base64 binary", [](nlohmann::json& j) { j["blob"] = "AQI="; }, with("blob", V::B(other))},
        {"a set replaced by a string", [](nlohmann::json& j) { j["tags"] = "a"; }, with("tags", V::S("a"))},
        {"a binary set replaced by a number", [](nlohmann::json& j) { j["blobs"] = 5; }, with("blobs", V::N("5"))},
        {"a binary replaced by an array", [](nlohmann::json& j) { j["blob"] = {"AQI="}; },
         with("blob", V::L({V::S("AQI=")}))},
        {"a binary replaced by a number", [](nlohmann::json& j) { j["blob"] = 7; }, with("blob", V::N("7"))},
        {"an unknown kind replaced", [](nlohmann::json& j) { j["newer"] = "x"; }, with("newer", V::S("x"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(editedThroughJson(stored, c.edit), c.expected);
    }
}

// DynamoDB holds no empty set and no set with a member twice: an edit that makes one at a stored
// set's place is refused with words that say so, never written as a list.
TEST(DynamoDBItemJson, AnEmptiedSetOrOneWithAMemberTwiceIsRefused) {
    const std::string bytes("\x01\x02", 2);
    // Longer than a message will quote: the expected text holds the first 64 characters followed
    // by an ellipsis, which is the three UTF-8 bytes E2 80 A6.
    const std::string longMember(300, 'x');
    const AttributeMap stored{
        {"pk", V::S("k")},
        {"ss", V::SS({"a", "b"})},
        {"ns", V::NS({"10", "9"})},
        {"bs", V::BS({bytes})},
        {"long", V::SS({longMember})},
        {"doc", V::M({{"tags", V::SS({"x"})}})},
        {"list", V::L({V::S("s"), V::NS({"1"})})},
    };
    // The messages name the place as a path, with map members joined by a dot and list positions
    // in brackets, as in "doc"."tags" and "list"[1]. The advice depends on the place too: a
    // top-level set is dropped by removing the attribute, a nested one by removing it from its
    // parent.
    const std::vector<RefusedEdit> cases = {
        {"a string set emptied", [](nlohmann::json& j) { j["ss"] = nlohmann::json::array(); },
         "The string set \"ss\" cannot be empty: DynamoDB holds no empty set. To drop the set, remove the attribute."},
        {"a number set emptied", [](nlohmann::json& j) { j["ns"] = nlohmann::json::array(); },
         "The number set \"ns\" cannot be empty: DynamoDB holds no empty set. To drop the set, remove the attribute."},
        {"a binary set emptied", [](nlohmann::json& j) { j["bs"] = nlohmann::json::array(); },
         "The binary set \"bs\" cannot be empty: DynamoDB holds no empty set. To drop the set, remove the attribute."},
        {"a set in a map emptied", [](nlohmann::json& j) { j["doc"]["tags"] = nlohmann::json::array(); },
         "The string set \"doc\".\"tags\" cannot be empty: DynamoDB holds no empty set. To drop the set, remove it "
         "from \"doc\"."},
        {"a set in a list emptied", [](nlohmann::json& j) { j["list"][1] = nlohmann::json::array(); },
         "The number set \"list\"[1] cannot be empty: DynamoDB holds no empty set. To drop the set, remove it from "
         "\"list\"."},
        {"a number given twice", [](nlohmann::json& j) { j["ns"] = {10, 9, 10}; },
         "The number set \"ns\" cannot hold \"10\" twice: a set holds each member once."},
        {"a string given twice", [](nlohmann::json& j) { j["ss"].push_back("b"); },
         "The string set \"ss\" cannot hold \"b\" twice: a set holds each member once."},
        {"the same bytes twice", [](nlohmann::json& j) { j["bs"].push_back("AQI="); },
         "The binary set \"bs\" cannot hold \"AQI=\" twice: a set holds each member once."},
        {"a long member twice, quoted cut", [&](nlohmann::json& j) { j["long"].push_back(longMember); },
         "The string set \"long\" cannot hold \"" + std::string(64, 'x') + "\xE2\x80\xA6\" twice: a set holds each member once."},
    };
    expectRefused(stored, cases);
}

// A list's elements keep their types by what they show, not by where they stand: moving, adding
// or removing elements leaves every element the user did not change as it was stored.
TEST(DynamoDBItemJson, ListElementsTheUserDidNotChangeKeepTheirTypesWhereverTheyNowStand) {
    // The explicit lengths matter for b1 and b3, which start with a zero byte. The notes behind
    // them give the Base64 texts by which the edits below refer to these values.
    const std::string b1("\x00\x01", 2), b2("\x01\x02", 2), b3("\x00\x03", 2);  // "AAE=", "AQI=", "AAM="
    // JSON shows a binary and a string with the same Base64 text alike. "mix" and "alike" hold
    // strings that look like binaries, so a guess from the text alone would give wrong types.
    const AttributeMap stored{
        {"pk", V::S("k")},
        {"sets", V::L({V::SS({"p", "q"}), V::NS({"5"}), V::BS({b3})})},
        {"mixed", V::L({V::NS({"7", "8"}), V::S("plain"), V::SS({"m"})})},
        {"bl", V::L({V::B(b1), V::S("x")})},
        {"mix", V::L({V::S("AAE="), V::B(b2)})},
        {"alike", V::L({V::S("AAE="), V::B(b1), V::S("AAE=")})},
        {"doc", V::M({{"l", V::L({V::SS({"a"}), V::B(b1), V::N("1")})}})},
        {"maps", V::L({V::M({{"b", V::B(b1)}, {"n", V::N("1")}}), V::M({{"b", V::B(b2)}, {"n", V::N("2")}})})},
        {"nested", V::L({V::L({V::SS({"a"}), V::B(b1)}), V::S("y")})},
        {"grow", V::L({V::S("s"), V::SS({"a"})})},
    };
    auto with = [&](const std::string& name, V value) {
        AttributeMap expected = stored;
        expected.set(name, std::move(value));
        return expected;
    };
    using nlohmann::json;
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        AttributeMap expected;
    };
    // An element that shows the same as a stored one takes that one's type. In "bl", putting
    // "AQI=" in front leaves "AAE=" to claim the stored binary, so the new text is a plain string.
    // Overwriting "AAE=" with "AQI=" instead leaves the binary unclaimed, and the new text becomes
    // its value. Elements that look alike are paired in order: after the first of the three in
    // "alike" is removed, the two left become a string and a binary.
    const Case cases[] = {
        {"the first element removed", [](json& j) { j["sets"].erase(0); }, with("sets", V::L({V::NS({"5"}), V::BS({b3})}))},
        {"the middle element removed", [](json& j) { j["sets"].erase(1); },
         with("sets", V::L({V::SS({"p", "q"}), V::BS({b3})}))},
        {"the last element removed", [](json& j) { j["sets"].erase(2); },
         with("sets", V::L({V::SS({"p", "q"}), V::NS({"5"})}))},
        {"a string put in front", [](json& j) { j["mixed"].insert(j["mixed"].begin(), "new"); },
         with("mixed", V::L({V::S("new"), V::NS({"7", "8"}), V::S("plain"), V::SS({"m"})}))},
        {"a string put in the middle", [](json& j) { j["mixed"].insert(j["mixed"].begin() + 1, "new"); },
         with("mixed", V::L({V::NS({"7", "8"}), V::S("new"), V::S("plain"), V::SS({"m"})}))},
        {"an array put at the end", [](json& j) { j["mixed"].push_back(json::array({"z"})); },
         with("mixed", V::L({V::NS({"7", "8"}), V::S("plain"), V::SS({"m"}), V::L({V::S("z")})}))},
        {"a Base64 string put in front of a binary", [](json& j) { j["bl"].insert(j["bl"].begin(), "AQI="); },
         with("bl", V::L({V::S("AQI="), V::B(b1), V::S("x")}))},
        {"a string and a binary of alike texts reversed", [](json& j) { std::swap(j["mix"][0], j["mix"][1]); },
         with("mix", V::L({V::B(b2), V::S("AAE=")}))},
        {"the elements reversed", [](json& j) { std::reverse(j["sets"].begin(), j["sets"].end()); },
         with("sets", V::L({V::BS({b3}), V::NS({"5"}), V::SS({"p", "q"})}))},
        {"elements shown alike keep their order among themselves", [](json& j) { j["alike"].insert(j["alike"].begin(), "x"); },
         with("alike", V::L({V::S("x"), V::S("AAE="), V::B(b1), V::S("AAE=")}))},
        {"alike elements, the first removed", [](json& j) { j["alike"].erase(0); },
         with("alike", V::L({V::S("AAE="), V::B(b1)}))},
        {"a list in a map reversed", [](json& j) { std::reverse(j["doc"]["l"].begin(), j["doc"]["l"].end()); },
         with("doc", V::M({{"l", V::L({V::N("1"), V::B(b1), V::SS({"a"})})}}))},
        {"maps in a list reversed, one changed", [](json& j) {
             std::swap(j["maps"][0], j["maps"][1]);
             // This map now equals no stored element as a whole, yet its "b" must still come back
             // as a binary, while the other map is recognised by its unchanged content.
             j["maps"][0]["n"] = 3;
         },
         with("maps", V::L({V::M({{"b", V::B(b2)}, {"n", V::N("3")}}), V::M({{"b", V::B(b1)}, {"n", V::N("1")}})}))},
        {"a map put in front of maps", [](json& j) { j["maps"].insert(j["maps"].begin(), json{{"b", "AAE="}}); },
         with("maps", V::L({V::M({{"b", V::S("AAE=")}}), V::M({{"b", V::B(b1)}, {"n", V::N("1")}}),
                            V::M({{"b", V::B(b2)}, {"n", V::N("2")}})}))},
        {"a list in a list moved behind a string", [](json& j) { std::swap(j["nested"][0], j["nested"][1]); },
         with("nested", V::L({V::S("y"), V::L({V::SS({"a"}), V::B(b1)})}))},
        {"a string put in front inside a list in a list", [](json& j) {
             // The outer element changes with this insertion, so it matches nothing exactly. It
             // must still be paired with the stored inner list, and the matching then repeats
             // inside: the set and "AAE=" keep their types, and only "AQI=" is new.
             j["nested"][0].insert(j["nested"][0].begin(), "AQI=");
         },
         with("nested", V::L({V::L({V::S("AQI="), V::SS({"a"}), V::B(b1)}), V::S("y")}))},
        {"an array put in front of a set given a member", [](json& j) {
             // Two arrays now compete for one stored set: ["n"] is new and ["a", "b"] has grown
             // from ["a"]. The set type has to go to the grown one and the new array stays a list,
             // although neither equals the stored set.
             j["grow"][1].push_back("b");
             j["grow"].insert(j["grow"].begin(), json::array({"n"}));
         },
         with("grow", V::L({V::L({V::S("n")}), V::S("s"), V::SS({"a", "b"})}))},
        {"a binary changed where it stands", [](json& j) { j["bl"][0] = "AQI="; }, with("bl", V::L({V::B(b2), V::S("x")}))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AttributeMap written = editedThroughJson(stored, c.edit);
        // The values are printed in wire form because toJSON would show a binary and a string with
        // its Base64 text as the same thing, hiding the very difference these cases look for.
        EXPECT_TRUE(written == c.expected) << "written:  " << aws::toWire(written).dump()
                                           << "\nexpected: " << aws::toWire(c.expected).dump();
    }
}

// A set or a binary given text that cannot be of its type is refused, naming the place and what
// does not fit, rather than written as a list or a string.
TEST(DynamoDBItemJson, ASetOrBinaryGivenWhatCannotBeOfItsTypeIsRefused) {
    const std::string b1("\x00\x01", 2), b2("\x01\x02", 2);  // "AAE=", "AQI="
    // "bs" and "one" both hold the bytes 00 01, but "one" holds nothing else, so replacing its
    // content leaves no member to repeat.
    const AttributeMap stored{
        {"pk", V::S("k")},
        {"bs", V::BS({b1, b2})},
        {"one", V::BS({b1})},
        {"ss", V::SS({"a", "b"})},
        {"ns", V::NS({"10", "9"})},
        {"blob", V::B(b1)},
        {"doc", V::M({{"blob", V::B(b1)}})},
        {"list", V::L({V::B(b1), V::NS({"1"}), V::S("s")})},
    };
    using nlohmann::json;
    // "AAF=" decodes to 00 01 like "AAE=", but sets a bit beyond the last whole byte. Next to
    // "AAE=" it is reported as a repeat; alone in "one" it is refused as not being Base64 of whole
    // bytes. In ["a", 1, "a"] the 1 is named and not the repeated "a". Offending strings are
    // quoted with escapes, so a line break appears as \n, while arrays and objects are only named
    // by kind.
    const std::vector<RefusedEdit> cases = {
        {"other Base64 for bytes already there", [](json& j) { j["bs"].push_back("AAF="); },
         "The binary set \"bs\" cannot hold \"AAF=\" twice: a set holds each member once."},
        {"unpadded Base64", [](json& j) { j["bs"].push_back("AQI"); },
         "The binary set \"bs\" cannot hold \"AQI\": it is not Base64 of whole bytes."},
        {"Base64 broken by a line", [](json& j) { j["bs"].push_back("AQ\nI="); },
         "The binary set \"bs\" cannot hold \"AQ\\nI=\": it is not Base64 of whole bytes."},
        {"no Base64 at all", [](json& j) { j["bs"].push_back("not base64!"); },
         "The binary set \"bs\" cannot hold \"not base64!\": it is not Base64 of whole bytes."},
        {"Base64 with bits past its bytes", [](json& j) { j["one"] = {"AAF="}; },
         "The binary set \"one\" cannot hold \"AAF=\": it is not Base64 of whole bytes."},
        {"a number in a binary set", [](json& j) { j["bs"].push_back(5); },
         "The binary set \"bs\" cannot hold 5: it is not Base64 of whole bytes."},
        {"a number in a string set", [](json& j) { j["ss"].push_back(1); },
         "The string set \"ss\" cannot hold 1: it is not a string."},
        {"a number before a repeat in a string set", [](json& j) { j["ss"] = {"a", 1, "a"}; },
         "The string set \"ss\" cannot hold 1: it is not a string."},
        {"null in a string set", [](json& j) { j["ss"].push_back(nullptr); },
         "The string set \"ss\" cannot hold null: it is not a string."},
        {"a quoted number in a number set", [](json& j) { j["ns"].push_back("5"); },
         "The number set \"ns\" cannot hold \"5\": it is not a number."},
        {"an array in a number set", [](json& j) { j["ns"].push_back({1}); },
         "The number set \"ns\" cannot hold an array: it is not a number."},
        {"an object in a binary set", [](json& j) { j["bs"].push_back(json::object()); },
         "The binary set \"bs\" cannot hold an object: it is not Base64 of whole bytes."},
        {"a binary given unpadded Base64", [](json& j) { j["blob"] = "AAE"; },
         "The binary \"blob\" cannot be \"AAE\": it is not Base64 of whole bytes."},
        {"a binary given text", [](json& j) { j["blob"] = "hello world"; },
         "The binary \"blob\" cannot be \"hello world\": it is not Base64 of whole bytes."},
        {"a binary in a map", [](json& j) { j["doc"]["blob"] = "AAF="; },
         "The binary \"doc\".\"blob\" cannot be \"AAF=\": it is not Base64 of whole bytes."},
        {"a binary in a list", [](json& j) { j["list"][0] = "AAE"; },
         "The binary \"list\"[0] cannot be \"AAE\": it is not Base64 of whole bytes."},
        {"a set in a list, where it now stands", [](json& j) {
             // Removing the first element moves the number set from position 1 to 0. The message
             // must give the position in the text the user is looking at, not the stored one, and
             // the set must be recognised although it has also gained a member.
             j["list"].erase(0);
             j["list"][0].push_back(true);
         },
         "The number set \"list\"[0] cannot hold true: it is not a number."},
    };
    expectRefused(stored, cases);
}

TEST(DynamoDBItemChanges, NamesTheChangedNewAndRemovedAttributesOnly) {
    const AttributeMap stored{{"pk", V::S("k")}, {"a", V::N("1")}, {"b", V::SS({"x"})}, {"gone", V::S("g")},
                              {"also", V::Null()}};
    const AttributeMap edited{{"pk", V::S("k")}, {"a", V::N("2")}, {"b", V::SS({"x"})}, {"new", V::Bool(true)}};
    // The edited item comes first. With the arguments swapped, "new" would be reported as removed
    // and "gone" and "also" as set.
    const DynamoDBItemChanges changes = dynamoDBItemChanges(edited, stored);
    EXPECT_EQ(changes.set, (AttributeMap{{"a", V::N("2")}, {"new", V::Bool(true)}}));
    // The removed names are sorted: "also" precedes "gone", although the stored item was given
    // them the other way round. An attribute whose stored value is NULL still counts as present,
    // so dropping it is a removal.
    EXPECT_EQ(changes.removed, (std::vector<std::string>{"also", "gone"}));
    EXPECT_TRUE(dynamoDBItemChanges(stored, stored).empty());
}

// The key value arrives as text, and the key type decides how to read it. Without a known type the
// text is taken as a string, so "42" does not turn into a number. For a binary key the text is
// Base64 and the decoded bytes are stored.
TEST(DynamoDBItemKeys, TypedKeyValuesFollowTheKeyType) {
    EXPECT_EQ(dynamoDBKeyValue("sk", "N", "42"), V::N("42"));
    EXPECT_EQ(dynamoDBKeyValue("sk", "S", "42"), V::S("42"));
    EXPECT_EQ(dynamoDBKeyValue("sk", std::nullopt, "42"), V::S("42"));
    EXPECT_EQ(dynamoDBKeyValue("pk", "B", "AQI="), V::B(std::string("\x01\x02", 2)));
    try {
        dynamoDBKeyValue("pk", "B", "no base64!");
        ADD_FAILURE() << "accepted a binary key that is no Base64";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The value of the binary key \"pk\" must be Base64 text.");
    }
}

TEST(DynamoDBItemKeys, ANumberKeyTakesOnlyANumberText) {
    struct Case {
        const char* text;
        bool number;
    };
    // A number needs at least one digit before or after the point, so ".5" and "5." pass but "."
    // does not, and an exponent needs digits of its own. Spaces, hexadecimal, a decimal comma and
    // NaN are refused.
    const Case cases[] = {
        {"42", true},    {"-0.5", true}, {".5", true},  {"5.", true},   {"1e3", true},  {"1E-130", true},
        {"-1.5e+3", true}, {"", false},  {"-", false},  {".", false},   {"e3", false},  {"1e", false},
        {"1e+", false},  {" 1", false},  {"1 ", false}, {"0x10", false}, {"1,5", false}, {"NaN", false},
        {"--1", false},  {"1.2.3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isDynamoDBNumberText(c.text), c.number);
        if (c.number) {
            // The accepted text becomes the number unchanged: "1e3" is not normalised. The check
            // and the conversion have to agree on every row, so a form allowed in one must be
            // allowed in the other.
            EXPECT_EQ(dynamoDBKeyValue("sk", "N", c.text), V::N(c.text));
        } else {
            EXPECT_THROW(dynamoDBKeyValue("sk", "N", c.text), std::invalid_argument);
        }
    }
    try {
        dynamoDBKeyValue("sk", "N", "forty-two");
        ADD_FAILURE() << "accepted a number key that is no number";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The value of the number key \"sk\" must be a number.");
    }
}

// Here the value already has a type from JSON, and it is converted only where nothing is guessed.
// A Base64 string becomes a binary and a number text a number, but the number 7 is refused for a
// string key instead of being turned into "7".
TEST(DynamoDBItemKeys, AJsonValueTakesItsKeyType) {
    struct Case {
        const char* what;
        std::optional<std::string> type;
        V value;
        std::optional<V> typed;  // none: refused
    };
    // " 7.25 " becomes 7.25, so spaces around a number are dropped here, although
    // isDynamoDBNumberText on its own refuses " 1". A value that is already binary passes as it
    // is, without being decoded again. With no key type, or one that is not recognised, there is
    // nothing to check against and the value is returned unchanged.
    const Case cases[] = {
        {"canonical Base64 is a binary", "B", V::S("AQI="), V::B("\x01\x02")},
        {"a stored binary stays", "B", V::B(std::string("\x00", 1)), V::B(std::string("\x00", 1))},
        {"unpadded Base64 is not canonical", "B", V::S("AQI"), std::nullopt},
        {"a number is no binary", "B", V::N("1"), std::nullopt},
        {"a number stays a number", "N", V::N("12345678901234567890123456789012345678"),
         V::N("12345678901234567890123456789012345678")},
        {"a number text is a number", "N", V::S(" 7.25 "), V::N("7.25")},
        {"other text is no number", "N", V::S("7 apples"), std::nullopt},
        {"true is no number", "N", V::Bool(true), std::nullopt},
        {"a string stays a string", "S", V::S("7"), V::S("7")},
        {"a number is no string", "S", V::N("7"), std::nullopt},
        {"null is no string", "S", V::Null(), std::nullopt},
        {"no type: as it is", std::nullopt, V::Bool(true), V::Bool(true)},
        {"an unknown type: as it is", "X", V::N("1"), V::N("1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.typed) {
            EXPECT_EQ(dynamoDBTypedKey("k", c.type, c.value), *c.typed);
        } else {
            EXPECT_THROW(dynamoDBTypedKey("k", c.type, c.value), std::invalid_argument);
        }
    }
}

}  // namespace
}  // namespace pelko
