#include "Pelko/aws/DynamoDBWire.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/Crypto.h"
#include "Pelko/aws/JsonDocument.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace pelko::aws {

using Type = AttributeValue::Type;
using nlohmann::json;

// --- AttributeMap ------------------------------------------------------------------------------

AttributeMap::AttributeMap(std::initializer_list<Entry> entries) {
    entries_.reserve(entries.size());
    for (const Entry& e : entries) set(e.first, e.second);
}

AttributeValue& AttributeMap::set(std::string name, AttributeValue value) {
    if (AttributeValue* existing = find(name)) {
        *existing = std::move(value);
        return *existing;
    }
    return append(std::move(name), std::move(value));
}

AttributeValue* AttributeMap::find(std::string_view name) {
    // From the back, so that a repeated name resolves to its last entry.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->first == name) return &it->second;
    }
    return nullptr;
}

const AttributeValue* AttributeMap::find(std::string_view name) const {
    return const_cast<AttributeMap*>(this)->find(name);
}

const AttributeValue& AttributeMap::at(std::string_view name) const {
    if (const AttributeValue* value = find(name)) return *value;
    throw std::out_of_range("no attribute named " + std::string(name));
}

bool operator==(const AttributeMap& a, const AttributeMap& b) {
    if (a.entries_ == b.entries_) return true;  // the usual case: the same order
    // Otherwise as maps: the same names, each with the value find() gives (the last of a repeated
    // name, which a page read from JSON may hold).
    const auto covers = [](const AttributeMap& x, const AttributeMap& y) {
        return std::all_of(x.begin(), x.end(), [&](const AttributeMap::Entry& e) {
            const AttributeValue* other = y.find(e.first);
            return other && *other == *x.find(e.first);
        });
    };
    return covers(a, b) && covers(b, a);
}

// --- Wire rules shared by the readers ------------------------------------------

std::string_view wireName(Type type) {
    switch (type) {
    case Type::S: return "S";
    case Type::N: return "N";
    case Type::B: return "B";
    case Type::SS: return "SS";
    case Type::NS: return "NS";
    case Type::BS: return "BS";
    case Type::M: return "M";
    case Type::L: return "L";
    case Type::Null: return "NULL";
    case Type::Bool: return "BOOL";
    case Type::Unknown: break;
    }
    return {};
}

namespace {

// Dispatches on length and characters: this runs once per value of a page, so no string is built.
Type typeOfMember(std::string_view member) {
    switch (member.size()) {
    case 1:
        switch (member[0]) {
        case 'S': return Type::S;
        case 'N': return Type::N;
        case 'B': return Type::B;
        case 'M': return Type::M;
        case 'L': return Type::L;
        default: break;
        }
        break;
    case 2:
        if (member[1] != 'S') break;
        switch (member[0]) {
        case 'S': return Type::SS;
        case 'N': return Type::NS;
        case 'B': return Type::BS;
        default: break;
        }
        break;
    case 4:
        if (member == "NULL") return Type::Null;
        if (member == "BOOL") return Type::Bool;
        break;
    default: break;
    }
    return Type::Unknown;
}

const char* expectedJson(Type type) {
    switch (type) {
    case Type::S:
    case Type::N:
    case Type::B: return "a string";
    case Type::SS:
    case Type::NS:
    case Type::BS: return "an array of strings";
    case Type::M: return "an object";
    case Type::L: return "an array";
    case Type::Null:
    case Type::Bool: return "a boolean";
    case Type::Unknown: break;
    }
    return "a JSON value";
}

[[noreturn]] void unreadable(const std::string& what) {
    throw AwsClientError(AwsClientError::Kind::parse, "The DynamoDB response has " + what);
}

// DynamoDB keeps documents at most 32 levels of M and L deep. Deeper values are refused before
// they are built: a value nested tens of thousands of levels would be read, compared and freed
// recursively until the stack ran out.
constexpr int kMaxNesting = 32;
const char* const kTooDeep = "attribute values nested deeper than the 32 levels of maps and lists DynamoDB allows";

[[noreturn]] void wrongJson(Type type) {
    unreadable("an attribute value whose " + std::string(wireName(type)) + " member is not " + expectedJson(type));
}

std::string decodeBinary(std::string_view text) {
    try {
        return base64Decode(text);
    } catch (const std::invalid_argument&) {
        unreadable("a binary attribute value that is not base64");
    }
}

// --- Reading values from a JSON document ---------------------------------------------------------
//
// One walker serves both kinds of document the application holds: simdjson's, which every answer
// is parsed into, and nlohmann's, which requests are built in (fromWire of a value already at hand).
// The overloads below give it the few questions it asks of a JSON value.

bool isObject(const json& v) { return v.is_object(); }
bool isObject(JsonValue v) { return v.is_object(); }
bool isArray(const json& v) { return v.is_array(); }
bool isArray(JsonValue v) { return v.is_array(); }
bool isBool(const json& v) { return v.is_boolean(); }
bool isBool(JsonValue v) { return v.is_bool(); }
bool boolOf(const json& v) { return v.get<bool>(); }
bool boolOf(JsonValue v) { return v.get_bool().value(); }
// The string's text; false when the value is no string.
bool textOf(const json& v, std::string_view& text) {
    if (!v.is_string()) return false;
    text = v.get_ref<const std::string&>();
    return true;
}
bool textOf(JsonValue v, std::string_view& text) { return v.get_string().get(text) == simdjson::SUCCESS; }
// Objects and arrays, once their kind is known.
simdjson::dom::object objectOf(JsonValue v) { return v.get_object().value(); }
simdjson::dom::array arrayOf(JsonValue v) { return v.get_array().value(); }
size_t objectSize(const json& v) { return v.size(); }
size_t objectSize(JsonValue v) { return objectOf(v).size(); }
size_t arraySize(const json& v) { return v.size(); }
size_t arraySize(JsonValue v) { return arrayOf(v).size(); }
template <typename F>
void forEachMember(const json& v, F&& f) {
    for (auto it = v.begin(); it != v.end(); ++it) f(std::string_view(it.key()), it.value());
}
template <typename F>
void forEachMember(JsonValue v, F&& f) {
    for (const auto field : objectOf(v)) f(field.key, field.value);
}
template <typename F>
void forEachElement(const json& v, F&& f) {
    for (const json& element : v) f(element);
}
template <typename F>
void forEachElement(JsonValue v, F&& f) {
    for (const JsonValue element : arrayOf(v)) f(element);
}

template <typename V>
std::vector<std::string> stringsFromWire(const V& wire, Type type) {
    if (!isArray(wire)) wrongJson(type);
    std::vector<std::string> out;
    out.reserve(arraySize(wire));
    forEachElement(wire, [&](const auto& element) {
        std::string_view text;
        if (!textOf(element, text)) wrongJson(type);
        out.push_back(type == Type::BS ? decodeBinary(text) : std::string(text));
    });
    return out;
}

template <typename V>
AttributeMap mapFromWire(const V& wire, int depth);

// The one member of a value known to have exactly one: f(name, value)'s result.
template <typename F>
decltype(auto) withOnlyMember(const json& v, F&& f) {
    const auto it = v.begin();
    return f(std::string_view(it.key()), it.value());
}
template <typename F>
decltype(auto) withOnlyMember(JsonValue v, F&& f) {
    const auto field = *objectOf(v).begin();
    return f(field.key, field.value);
}

// `depth`: how many M and L values enclose this one. Each value is built where it is returned,
// never assigned over a default one: a page holds tens of thousands of them.
template <typename V>
AttributeValue valueFromWire(const V& wire, int depth) {
    if (depth > kMaxNesting) unreadable(kTooDeep);
    if (!isObject(wire)) unreadable("an attribute value that is not an object");
    const size_t members = objectSize(wire);
    if (members == 0) unreadable("an attribute value with no member");
    if (members > 1) unreadable("an attribute value with more than one member");
    return withOnlyMember(wire, [depth](std::string_view name, const auto& v) -> AttributeValue {
        const Type type = typeOfMember(name);
        const auto text = [&]() {
            std::string_view t;
            if (!textOf(v, t)) wrongJson(type);
            return t;
        };
        switch (type) {
        case Type::S: return AttributeValue::S(std::string(text()));
        case Type::N: return AttributeValue::N(std::string(text()));
        case Type::B: return AttributeValue::B(decodeBinary(text()));
        case Type::SS: return AttributeValue::SS(stringsFromWire(v, type));
        case Type::NS: return AttributeValue::NS(stringsFromWire(v, type));
        case Type::BS: return AttributeValue::BS(stringsFromWire(v, type));
        case Type::M:
            if (!isObject(v)) wrongJson(type);
            return AttributeValue::M(mapFromWire(v, depth + 1));
        case Type::L: {
            if (!isArray(v)) wrongJson(type);
            AttributeList list;
            list.reserve(arraySize(v));
            forEachElement(v, [&](const auto& element) {
                if (!isObject(element)) unreadable("a list element that is not an attribute value");
                list.push_back(valueFromWire(element, depth + 1));
            });
            return AttributeValue::L(std::move(list));
        }
        case Type::Null:
            if (!isBool(v)) wrongJson(type);
            return AttributeValue::Null();
        case Type::Bool:
            if (!isBool(v)) wrongJson(type);
            return AttributeValue::Bool(boolOf(v));
        case Type::Unknown: break;
        }
        return AttributeValue::Unknown(std::string(name));
    });
}

template <typename V>
AttributeMap mapFromWire(const V& wire, int depth) {
    if (!isObject(wire)) unreadable("an attribute map that is not an object");
    AttributeMap map;
    map.reserve(objectSize(wire));
    // Names are not looked up while reading: should one repeat, find() sees its last entry.
    forEachMember(wire, [&](std::string_view name, const auto& value) {
        map.append(std::string(name), valueFromWire(value, depth));
    });
    return map;
}

// Root members of Scan / Query output that the reader maps.
enum class RootMember : std::uint8_t { Items, Count, ScannedCount, LastEvaluatedKey, Other };

RootMember rootMemberOf(std::string_view name) {
    if (name == "Items") return RootMember::Items;
    if (name == "Count") return RootMember::Count;
    if (name == "ScannedCount") return RootMember::ScannedCount;
    if (name == "LastEvaluatedKey") return RootMember::LastEvaluatedKey;
    return RootMember::Other;
}

[[noreturn]] void notA(std::string_view member, const char* expected) {
    unreadable(std::string(member) + " that is not " + expected);
}

// Count and ScannedCount: a whole number, never negative; one beyond 64 bits reads as the most
// 64 bits hold.
std::int64_t countOf(std::string_view member, JsonValue value) {
    switch (value.type()) {
    case simdjson::dom::element_type::INT64: {
        const std::int64_t n = value.get_int64().value();
        if (n < 0) notA(member, "a count");
        return n;
    }
    case simdjson::dom::element_type::UINT64:
        return static_cast<std::int64_t>(std::min<std::uint64_t>(value.get_uint64().value(), INT64_MAX));
    default: notA(member, "an integer");
    }
}

// The items of one page, mapped straight from the document's values.
void readItems(JsonValue items, ItemPage& page) {
    simdjson::dom::array list;
    if (items.get_array().get(list) != simdjson::SUCCESS) notA("Items", "an array");
    page.items.reserve(page.items.size() + list.size());
    for (const JsonValue item : list) {
        if (!item.is_object()) unreadable("an item that is not an object");
        AttributeMap& map = page.items.emplace_back();
        const simdjson::dom::object fields = objectOf(item);
        map.reserve(fields.size());
        for (const auto field : fields) {
            if (!field.value.is_object()) unreadable("an attribute value that is not an object");
            map.append(std::string(field.key), valueFromWire(field.value, 0));
        }
    }
}

}  // namespace

namespace {

ItemPage readParsed(const std::optional<JsonDocument>& document, simdjson::error_code error) {
    // The parser refuses JSON nested beyond its own bound, far beyond the 32 levels of values that
    // DynamoDB sends; such a body is refused as values nested too deep.
    if (error == simdjson::DEPTH_ERROR) unreadable(kTooDeep);
    if (!document) {
        throw AwsClientError(AwsClientError::Kind::parse, std::string("The DynamoDB response is not valid JSON (") +
                                                              simdjson::error_message(error) + ")");
    }
    return readItemPage(document->root());
}

}  // namespace

ItemPage readItemPage(std::string_view body) {
    simdjson::error_code error;
    const std::optional<JsonDocument> document = JsonDocument::tryParse(body, error);
    return readParsed(document, error);
}

ItemPage readItemPage(const std::string& body) {
    simdjson::error_code error;
    const std::optional<JsonDocument> document = JsonDocument::tryParse(body, error);
    return readParsed(document, error);
}

ItemPage readItemPage(JsonValue output) {
    ItemPage page;
    simdjson::dom::object root;
    if (output.get_object().get(root) != simdjson::SUCCESS) unreadable("a body that is not a JSON object");
    // Members are mapped in the order they come, so that a repeated one is read each time it occurs.
    for (const auto field : root) {
        switch (rootMemberOf(field.key)) {
        case RootMember::Items: readItems(field.value, page); break;
        case RootMember::Count: page.count = countOf("Count", field.value); break;
        case RootMember::ScannedCount: page.scannedCount = countOf("ScannedCount", field.value); break;
        case RootMember::LastEvaluatedKey:
            if (!field.value.is_object()) notA("LastEvaluatedKey", "an object");
            page.lastEvaluatedKey = mapFromWire(field.value, 0);
            break;
        case RootMember::Other: break;
        }
    }
    return page;
}

// --- Writing -----------------------------------------------------------------------------------

namespace {

json stringsToWire(const std::vector<std::string>& strings, bool binary) {
    json out = json::array();
    for (const std::string& s : strings) out.push_back(binary ? base64Encode(s) : s);
    return out;
}

json mapToWire(const AttributeMap& map, int depth);

json valueToWire(const AttributeValue& value, int depth) {
    if (depth > kMaxNesting) throw std::invalid_argument(std::string("The item has ") + kTooDeep);
    json out = json::object();
    const std::string name(wireName(value.type()));
    switch (value.type()) {
    case Type::S:
    case Type::N: out[name] = value.text(); break;
    case Type::B: out[name] = base64Encode(value.text()); break;
    case Type::SS:
    case Type::NS: out[name] = stringsToWire(value.strings(), false); break;
    case Type::BS: out[name] = stringsToWire(value.strings(), true); break;
    case Type::M: out[name] = mapToWire(value.map(), depth + 1); break;
    case Type::L: {
        json list = json::array();
        for (const AttributeValue& element : value.list()) list.push_back(valueToWire(element, depth + 1));
        out[name] = std::move(list);
        break;
    }
    case Type::Null: out[name] = true; break;
    case Type::Bool: out[name] = value.boolean(); break;
    case Type::Unknown:
        throw std::invalid_argument("The attribute value of type " + value.text() +
                                    " is not known to this version and cannot be sent");
    }
    return out;
}

json mapToWire(const AttributeMap& map, int depth) {
    json out = json::object();
    for (const auto& [name, value] : map) out[name] = valueToWire(value, depth);
    return out;
}

}  // namespace

AttributeValue fromWire(const json& wire) { return valueFromWire(wire, 0); }
AttributeMap fromWireMap(const json& wire) { return mapFromWire(wire, 0); }
AttributeValue fromWire(JsonValue wire) { return valueFromWire(wire, 0); }
AttributeMap fromWireMap(JsonValue wire) { return mapFromWire(wire, 0); }
json toWire(const AttributeValue& value) { return valueToWire(value, 0); }
json toWire(const AttributeMap& map) { return mapToWire(map, 0); }

}  // namespace pelko::aws
