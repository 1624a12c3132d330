#pragma once
// One DynamoDB item as the item screens hold it, the short texts by which its values are shown, and
// its plain-JSON form: the text in which the user reads and edits an item. The values are the
// client layer's attribute values (aws::AttributeValue); numbers keep their decimal text exactly as
// DynamoDB sent it, also through the JSON form, so no edit rounds a 38-digit number.

#include "Pelko/aws/DynamoDBWire.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pelko {

// "x", "1.5", "true", "<3 bytes>", "[2 items]", "{2 keys}", "SS[3]", "NS[1]", "BS[0]", "NULL";
// "<unknown>" for a kind this build does not know.
std::string dynamoDBDisplayValue(const aws::AttributeValue& value);
// "S", "N", "BOOL", "B", "L", "M", "SS", "NS", "BS", "NULL" ("" for a kind this build does not know).
std::string dynamoDBTypeCode(const aws::AttributeValue& value);

// An item's identity by its key attributes (`keyNames`, the table's key schema in its order): one
// line "name=TYPE:value" per key, binary values in Base64, "name=-" for a key the item lacks. Unlike
// DynamoDBItem::id, it tells apart two items whose binary keys have the same length.
std::string dynamoDBKeyId(const aws::AttributeMap& attributes, const std::vector<std::string>& keyNames);

// The value of key attribute `keyName` that `text`, as the user typed it, stands for, by the key's
// type in the table's AttributeDefinitions: "N" a number of that text (isDynamoDBNumberText), "B"
// the bytes of the text read as Base64, any other type or none a string. A text that cannot be of
// the key's type throws std::invalid_argument with a message for the user ("The value of the
// binary key "pk" must be Base64 text.", "The value of the number key "sk" must be a number.").
aws::AttributeValue dynamoDBKeyValue(const std::string& keyName, const std::optional<std::string>& keyType,
                                     const std::string& text);

// The key value an item's JSON form stands for, by the key's type: plain JSON has no binary and
// lets a number be written as a string, so for "B" a string of canonical Base64 (as toJSON writes
// a binary) becomes those bytes, for "N" a string holding a number text (blanks around it
// dropped) becomes that number, and a value already of the key's type stays. Anything else throws
// std::invalid_argument with dynamoDBKeyValue's message for that type ("The value of the string
// key "pk" must be a string." for "S"). Without a type the value stays as it is.
aws::AttributeValue dynamoDBTypedKey(const std::string& keyName, const std::optional<std::string>& keyType,
                                     aws::AttributeValue value);

// A decimal number as DynamoDB reads one: an optional "-", digits with an optional fraction (or a
// fraction alone), an optional exponent ("42", "-0.5", ".5", "1e3"); nothing around it.
bool isDynamoDBNumberText(std::string_view text);

struct DynamoDBItem {
    aws::AttributeMap attributes;

    // The attributes sorted by name (byte order), each "name=displayValue", joined by "#":
    // "a=1#b=x". Empty for an item without attributes.
    std::string id() const;
    // The first five attributes by name, "name: displayValue" joined by ", ", then " ..." when there
    // are more.
    std::string attributesSummary() const;

    bool operator==(const DynamoDBItem&) const = default;
};

// The plain-JSON form of an item: no type descriptors, each attribute's type follows from its JSON
// value.
namespace DynamoDBItemJSONConverter {

// Why parse refused a text; what() is the text the editor shows.
class JSONParseError : public std::runtime_error {
public:
    enum class Kind {
        invalidJSON,     // "Invalid JSON": the text is not UTF-8
        notADictionary,  // "JSON must be a top-level object (not an array or primitive)"
        malformed,       // the JSON reader's own message
    };
    JSONParseError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// The item as pretty-printed JSON, members of every object sorted by name. Strings are JSON strings,
// numbers JSON numbers written with their stored digits (a text that is no JSON number: the integer
// or double it reads as, else a JSON string), binaries Base64 strings, string and number sets arrays
// sorted by their texts, binary sets arrays in stored order, NULL null.
std::string toJSON(const aws::AttributeMap& attributes);

// The attribute map a JSON object text stands for: null NULL, string S, true / false BOOL, any
// number N with its digits as written, array L, object M. Throws JSONParseError for a text that is
// not UTF-8, not JSON (or JSON nested deeper than DynamoDB's 32 levels), or not an object at the
// top level.
aws::AttributeMap parse(std::string_view text);

// An edited item written back without losing what the JSON form cannot carry (B, SS, NS, BS, a
// number's stored digits), at every level: a value of `edited` is matched with a `stored` value
// (a map's members by name, from the top-level attributes down; a list's elements as below), and
//   - takes the stored value when its JSON form is the stored value's (unchanged);
//   - inside a map or list of both, is matched member by member, so one changed member leaves its
//     siblings with their stored types;
//   - stays binary (B) when the stored value was and its text is still canonical Base64;
//   - stays a set when the stored value was one and it is an array of members that fit it: strings
//     (SS), numbers (NS) or canonical Base64 strings (BS).
// A list's elements are matched by their JSON text, not their place: an edited element shown as a
// stored element is shown is that element wherever it now stands (of several shown alike, in
// their order), so moving, adding or removing elements leaves the types of the others as they
// are. The elements left, changed or new, are matched with the stored elements left between the
// same unchanged neighbours, shape for shape and in order; one without a match is new.
// A stored set or binary given text that cannot be of its type is refused, never written as a list
// or a string, with std::invalid_argument and a message for the user naming the place and what
// does not fit: a member not of the set's type ("The number set "scores" cannot hold "5": it is
// not a number.", "The binary set "bs" cannot hold "AQI": it is not Base64 of whole bytes."; a
// binary's text must be Base64 as toJSON writes it, padded, in the standard alphabet), a binary
// likewise ("The binary "blob" cannot be "AAE": it is not Base64 of whole bytes."), an emptied
// set ("The string set "tags" cannot be empty: DynamoDB holds no empty set. To drop the set,
// remove the attribute.") or a member twice (the same text; for a binary, the same bytes, also in
// other Base64: "The number set "scores" cannot hold "10" twice: a set holds each member once.").
// Numbers equal in value but written otherwise ("10", "10.0") are not refused here. A value the
// user replaced by another shape (a set by a string, a binary by a number) is the user's choice
// and stays as parsed. A value of a kind this build does not know (shown as null) stays as stored
// while it reads null. New values stay as parsed.
aws::AttributeMap keepingStoredValues(aws::AttributeMap edited, const aws::AttributeMap& stored);

}  // namespace DynamoDBItemJSONConverter

// What an edit changes in a stored item, attribute by attribute: `set` holds each attribute of
// `edited` that is new or differs from the stored one (compared as values, so pass the edited map
// through keepingStoredValues first), `removed` the names of stored attributes `edited` lacks, in
// byte order. Key attributes are compared like any other; an edit whose key changed is a new item.
struct DynamoDBItemChanges {
    aws::AttributeMap set;
    std::vector<std::string> removed;
    bool empty() const { return set.empty() && removed.empty(); }
};
DynamoDBItemChanges dynamoDBItemChanges(const aws::AttributeMap& edited, const aws::AttributeMap& stored);

}  // namespace pelko
