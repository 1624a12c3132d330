#pragma once
// DynamoDB's attribute values as they travel on the wire ({"S": "x"}, {"N": "1.5"}, {"M": {...}}, ...),
// and a reader of Scan and Query output bodies.
//
// Item pages are the largest JSON answers the application reads (up to 1 MB per page): the reader
// maps them straight from the values of the answer's parsed JsonDocument, without an intermediate
// tree of its own. toWire writes request values (Key, ExclusiveStartKey) as nlohmann values;
// fromWire reads one value with the same rules, from an answer's document or a value at hand.

#include "Pelko/aws/JsonValue.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace pelko::aws {

class AttributeValue;
using AttributeList = std::vector<AttributeValue>;

// Attribute name -> value. Items hold a handful to a few dozen attributes, so a flat vector beats
// a tree or hash map both to build (one allocation) and to look up; the order of the entries
// carries no meaning, and equality ignores it (a name that repeats counts with its last entry).
class AttributeMap {
public:
    using Entry = std::pair<std::string, AttributeValue>;
    using iterator = std::vector<Entry>::iterator;
    using const_iterator = std::vector<Entry>::const_iterator;

    AttributeMap() = default;
    AttributeMap(std::initializer_list<Entry> entries);

    size_t size() const;
    bool empty() const;
    void reserve(size_t n);
    void clear();
    iterator begin();
    iterator end();
    const_iterator begin() const;
    const_iterator end() const;

    // Sets `name`, replacing the value of an entry of that name.
    AttributeValue& set(std::string name, AttributeValue value);
    // Adds an entry without looking for one of the same name (readers of wire maps, whose names
    // are distinct). Should a name still repeat, find() sees the last one, as JSON readers do.
    AttributeValue& append(std::string name, AttributeValue value);
    // Null when there is no such attribute.
    const AttributeValue* find(std::string_view name) const;
    AttributeValue* find(std::string_view name);
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    // Throws std::out_of_range when there is no such attribute.
    const AttributeValue& at(std::string_view name) const;

    friend bool operator==(const AttributeMap& a, const AttributeMap& b);

private:
    std::vector<Entry> entries_;
};

// One value of botocore's AttributeValue shape: exactly one of S, N, B, SS, NS, BS, M, L, NULL,
// BOOL. B and BS hold the decoded bytes (base64 only on the wire); N and NS keep the decimal text
// exactly as sent (DynamoDB numbers have 38 digits, more than any double). A member this build does
// not know becomes Unknown, carrying the member name, so a newer type shows up as such instead of
// failing the whole page.
class AttributeValue {
public:
    enum class Type : std::uint8_t { S, N, B, SS, NS, BS, M, L, Null, Bool, Unknown };

    AttributeValue() = default;  // NULL

    static AttributeValue S(std::string text) { return {Type::S, std::move(text)}; }
    static AttributeValue N(std::string decimalText) { return {Type::N, std::move(decimalText)}; }
    static AttributeValue B(std::string bytes) { return {Type::B, std::move(bytes)}; }
    static AttributeValue SS(std::vector<std::string> texts) { return {Type::SS, std::move(texts)}; }
    static AttributeValue NS(std::vector<std::string> decimalTexts) { return {Type::NS, std::move(decimalTexts)}; }
    static AttributeValue BS(std::vector<std::string> bytes) { return {Type::BS, std::move(bytes)}; }
    static AttributeValue M(AttributeMap map) { return {Type::M, std::move(map)}; }
    static AttributeValue L(AttributeList list) { return {Type::L, std::move(list)}; }
    static AttributeValue Null() { return {}; }
    static AttributeValue Bool(bool value) { return {Type::Bool, value}; }
    static AttributeValue Unknown(std::string member) { return {Type::Unknown, std::move(member)}; }

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }

    // The accessors throw std::bad_variant_access when the value is of another kind.
    // S: the text; N: the decimal text; B: the bytes; Unknown: the member name.
    const std::string& text() const { return std::get<std::string>(data_); }
    std::string& text() { return std::get<std::string>(data_); }
    // SS, NS, BS.
    const std::vector<std::string>& strings() const { return std::get<std::vector<std::string>>(data_); }
    std::vector<std::string>& strings() { return std::get<std::vector<std::string>>(data_); }
    const AttributeMap& map() const { return std::get<AttributeMap>(data_); }
    AttributeMap& map() { return std::get<AttributeMap>(data_); }
    const AttributeList& list() const { return std::get<AttributeList>(data_); }
    AttributeList& list() { return std::get<AttributeList>(data_); }
    bool boolean() const { return std::get<bool>(data_); }

    friend bool operator==(const AttributeValue& a, const AttributeValue& b) {
        return a.type_ == b.type_ && a.data_ == b.data_;
    }

private:
    template <typename T>
    AttributeValue(Type type, T&& data) : type_(type), data_(std::forward<T>(data)) {}

    Type type_ = Type::Null;
    std::variant<std::monostate, bool, std::string, std::vector<std::string>, AttributeList, AttributeMap> data_;
};

// Defined here, where the entries' type is complete.
inline size_t AttributeMap::size() const { return entries_.size(); }
inline bool AttributeMap::empty() const { return entries_.empty(); }
inline void AttributeMap::reserve(size_t n) { entries_.reserve(n); }
inline void AttributeMap::clear() { entries_.clear(); }
inline AttributeMap::iterator AttributeMap::begin() { return entries_.begin(); }
inline AttributeMap::iterator AttributeMap::end() { return entries_.end(); }
inline AttributeMap::const_iterator AttributeMap::begin() const { return entries_.begin(); }
inline AttributeMap::const_iterator AttributeMap::end() const { return entries_.end(); }
inline AttributeValue& AttributeMap::append(std::string name, AttributeValue value) {
    return entries_.emplace_back(std::move(name), std::move(value)).second;
}

// The member name of a type on the wire: "S", "N", ..., "NULL", "BOOL" ("" for Unknown).
std::string_view wireName(AttributeValue::Type type);

// One page of Scan or Query output.
struct ItemPage {
    std::vector<AttributeMap> items;
    std::int64_t count = 0;         // Count: items on this page (after any filter)
    std::int64_t scannedCount = 0;  // ScannedCount: items read before the filter
    // LastEvaluatedKey: pass it back as ExclusiveStartKey for the next page; empty on the last one.
    AttributeMap lastEvaluatedKey;
    bool hasMore() const { return !lastEvaluatedKey.empty(); }
};

// Reads a Scan / Query output body (Items, Count, ScannedCount, LastEvaluatedKey; other members
// such as ConsumedCapacity are skipped). An empty body is an empty page. Throws
// AwsClientError(Kind::parse) for text that is not JSON, a member of the wrong JSON type, a value
// that is not exactly one member, B / BS text that is not base64, and values nested deeper than the
// 32 levels of M and L that DynamoDB allows.
ItemPage readItemPage(std::string_view body);
// The same for a body in a string (an answer as the client returns it): parsed in place when the
// string has room for the parser's padding after its bytes, instead of copied first.
ItemPage readItemPage(const std::string& body);
inline ItemPage readItemPage(const char* body) { return readItemPage(std::string_view(body)); }
// The same for an output object already parsed (a callJson answer's root).
ItemPage readItemPage(JsonValue output);

// The wire form of a value / of a map of values, for request bodies (Key, Item,
// ExclusiveStartKey). Throws std::invalid_argument for an Unknown value (its content was not kept,
// so it cannot be sent back) and for a value nested deeper than DynamoDB allows.
nlohmann::json toWire(const AttributeValue& value);
nlohmann::json toWire(const AttributeMap& map);

// A value / a map of values from an already parsed answer (GetItem's Item, ...). The same rules and
// errors as readItemPage.
AttributeValue fromWire(const nlohmann::json& wire);
AttributeMap fromWireMap(const nlohmann::json& wire);
AttributeValue fromWire(JsonValue wire);
AttributeMap fromWireMap(JsonValue wire);

}  // namespace pelko::aws
