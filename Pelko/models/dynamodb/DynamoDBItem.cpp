#include "Pelko/models/dynamodb/DynamoDBItem.h"

#include "Pelko/aws/Crypto.h"
#include "Pelko/aws/Text.h"
#include "Pelko/models/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pelko {

using aws::AttributeMap;
using aws::AttributeValue;
using Type = AttributeValue::Type;

std::string dynamoDBDisplayValue(const AttributeValue& value) {
    switch (value.type()) {
    case Type::S:
    case Type::N: return value.text();
    case Type::Bool: return value.boolean() ? "true" : "false";
    case Type::B: return "<" + std::to_string(value.text().size()) + " bytes>";
    case Type::L: return "[" + std::to_string(value.list().size()) + " items]";
    case Type::M: return "{" + std::to_string(value.map().size()) + " keys}";
    case Type::SS: return "SS[" + std::to_string(value.strings().size()) + "]";
    case Type::NS: return "NS[" + std::to_string(value.strings().size()) + "]";
    case Type::BS: return "BS[" + std::to_string(value.strings().size()) + "]";
    case Type::Null: return "NULL";
    case Type::Unknown: break;
    }
    return "<unknown>";
}

std::string dynamoDBTypeCode(const AttributeValue& value) { return std::string(aws::wireName(value.type())); }

namespace {

// The bytes of a Base64 text as toJSON writes a binary (standard alphabet, padded), or none.
std::optional<std::string> canonicalBase64Bytes(const std::string& text) {
    try {
        std::string bytes = aws::base64Decode(text);
        if (aws::base64Encode(bytes) == text) return bytes;
    } catch (const std::invalid_argument&) {
    }
    return std::nullopt;
}

std::vector<const AttributeMap::Entry*> sortedEntries(const AttributeMap& map) {
    std::vector<const AttributeMap::Entry*> entries;
    entries.reserve(map.size());
    for (const auto& entry : map) entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    return entries;
}

}  // namespace

std::string DynamoDBItem::id() const {
    std::string out;
    for (const auto* entry : sortedEntries(attributes)) {
        if (!out.empty()) out += '#';
        out += entry->first + "=" + dynamoDBDisplayValue(entry->second);
    }
    return out;
}

std::string DynamoDBItem::attributesSummary() const {
    // Only the first five names in order are needed: they are picked without sorting the rest (the
    // item browser makes this text for every row of every page).
    constexpr size_t kShown = 5;
    std::vector<const AttributeMap::Entry*> entries;
    entries.reserve(attributes.size());
    for (const auto& entry : attributes) entries.push_back(&entry);
    const size_t shown = std::min(entries.size(), kShown);
    std::partial_sort(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(shown), entries.end(),
                      [](const auto* a, const auto* b) { return a->first < b->first; });
    std::string out;
    for (size_t i = 0; i < shown; ++i) {
        if (i > 0) out += ", ";
        out += entries[i]->first;
        out += ": ";
        const AttributeValue& value = entries[i]->second;
        if (value.type() == Type::S || value.type() == Type::N) out += value.text();
        else out += dynamoDBDisplayValue(value);
    }
    if (entries.size() > kShown) out += " ...";
    return out;
}

std::string dynamoDBKeyId(const AttributeMap& attributes, const std::vector<std::string>& keyNames) {
    std::string id;
    for (const std::string& name : keyNames) {
        if (!id.empty()) id += '\n';
        id += name;
        id += '=';
        const AttributeValue* value = attributes.find(name);
        if (!value) {
            id += '-';
            continue;
        }
        id += dynamoDBTypeCode(*value);
        id += ':';
        switch (value->type()) {
        case Type::S:
        case Type::N: id += value->text(); break;
        case Type::B: id += aws::base64Encode(value->text()); break;
        // Keys are S, N or B; anything else (a corrupt page) is told apart by its wire form.
        default: id += aws::toWire(*value).dump(); break;
        }
    }
    return id;
}

bool isDynamoDBNumberText(std::string_view t) {
    size_t i = 0;
    auto digits = [&] {
        const size_t start = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        return i - start;
    };
    if (i < t.size() && t[i] == '-') ++i;
    size_t mantissa = digits();
    if (i < t.size() && t[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == t.size();
}

namespace {

[[noreturn]] void refuseKeyValue(const std::string& keyName, const std::string& keyType) {
    if (keyType == "B") throw std::invalid_argument("The value of the binary key \"" + keyName + "\" must be Base64 text.");
    if (keyType == "N") throw std::invalid_argument("The value of the number key \"" + keyName + "\" must be a number.");
    throw std::invalid_argument("The value of the string key \"" + keyName + "\" must be a string.");
}

}  // namespace

AttributeValue dynamoDBKeyValue(const std::string& keyName, const std::optional<std::string>& keyType,
                                const std::string& text) {
    if (keyType == "N") {
        if (!isDynamoDBNumberText(text)) refuseKeyValue(keyName, *keyType);
        return AttributeValue::N(text);
    }
    if (keyType == "B") {
        try {
            return AttributeValue::B(aws::base64Decode(text));
        } catch (const std::invalid_argument&) {
            refuseKeyValue(keyName, *keyType);
        }
    }
    return AttributeValue::S(text);
}

AttributeValue dynamoDBTypedKey(const std::string& keyName, const std::optional<std::string>& keyType,
                                AttributeValue value) {
    if (!keyType) return value;
    if (*keyType == "N") {
        if (value.type() == Type::N) return value;
        if (value.type() == Type::S) {
            const std::string text(aws::trimBlanks(value.text()));
            if (isDynamoDBNumberText(text)) return AttributeValue::N(text);
        }
    } else if (*keyType == "B") {
        if (value.type() == Type::B) return value;
        if (value.type() == Type::S) {
            if (std::optional<std::string> bytes = canonicalBase64Bytes(value.text()))
                return AttributeValue::B(std::move(*bytes));
        }
    } else if (*keyType == "S") {
        if (value.type() == Type::S) return value;
    } else {
        return value;  // a type this build does not know: the service judges
    }
    refuseKeyValue(keyName, *keyType);
}

namespace DynamoDBItemJSONConverter {

namespace {

// DynamoDB nests M and L at most 32 levels deep.
constexpr int kMaxDepth = 32;

// Exactly JSON's number syntax: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool isJsonNumber(std::string_view t) {
    size_t i = 0;
    auto digits = [&] {
        const size_t start = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        return i > start;
    };
    if (i < t.size() && t[i] == '-') ++i;
    if (i >= t.size()) return false;
    if (t[i] == '0') ++i;
    else if (!digits()) return false;
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == t.size();
}

// A number's JSON text: its stored digits when they are JSON number syntax; else the 64-bit integer
// or the finite double the whole text reads as; else a JSON string of the text.
std::string numberJson(const std::string& text) {
    if (isJsonNumber(text)) return text;
    if (!text.empty() && text == aws::trimBlanks(text)) {
        if (const auto value = aws::parseInteger(text)) return std::to_string(*value);
        if (const auto value = aws::parseDouble(text); value && std::isfinite(*value)) {
            return nlohmann::json(*value).dump();
        }
    }
    return nlohmann::json(text).dump();
}

std::string stringJson(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void write(JsonLayout& out, const AttributeValue& value);

template <typename Items, typename WriteOne>
void writeArray(JsonLayout& out, const Items& items, WriteOne writeOne) {
    out.open('[');
    for (const auto& item : items) {
        out.element();
        writeOne(item);
    }
    out.close(']');
}

void writeObject(JsonLayout& out, const AttributeMap& map) {
    out.open('{');
    for (const auto* entry : sortedEntries(map)) {
        out.member(stringJson(entry->first));
        write(out, entry->second);
    }
    out.close('}');
}

std::vector<std::string> sortedTexts(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

void write(JsonLayout& out, const AttributeValue& value) {
    switch (value.type()) {
    case Type::S: out.scalar(stringJson(value.text())); return;
    case Type::N: out.scalar(numberJson(value.text())); return;
    case Type::Bool: out.scalar(value.boolean() ? "true" : "false"); return;
    case Type::B: out.scalar(stringJson(aws::base64Encode(value.text()))); return;
    case Type::L: writeArray(out, value.list(), [&](const AttributeValue& element) { write(out, element); }); return;
    case Type::M: writeObject(out, value.map()); return;
    case Type::SS:
        writeArray(out, sortedTexts(value.strings()), [&](const std::string& s) { out.scalar(stringJson(s)); });
        return;
    case Type::NS:
        writeArray(out, sortedTexts(value.strings()), [&](const std::string& s) { out.scalar(numberJson(s)); });
        return;
    case Type::BS:
        writeArray(out, value.strings(), [&](const std::string& s) { out.scalar(stringJson(aws::base64Encode(s))); });
        return;
    case Type::Null:
    case Type::Unknown: out.scalar("null"); return;
    }
}

// The item is the text the editor edits, so it is written whole (an item is at most 400 KB): the
// shared layout without its output bound.
JsonLayout unboundedLayout() { return JsonLayout(SIZE_MAX); }

// Builds attribute values from the reader's events, keeping each number's text as written.
class ItemBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return add(AttributeValue::Null()); }
    bool boolean(bool value) override { return add(AttributeValue::Bool(value)); }
    bool number_integer(number_integer_t value) override { return add(AttributeValue::N(std::to_string(value))); }
    bool number_unsigned(number_unsigned_t value) override { return add(AttributeValue::N(std::to_string(value))); }
    bool number_float(number_float_t, const string_t& text) override { return add(AttributeValue::N(text)); }
    bool string(string_t& value) override { return add(AttributeValue::S(std::move(value))); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(AttributeValue::M({})); }
    bool key(string_t& name) override {
        stack_.back().key = std::move(name);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(AttributeValue::L({})); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        message_ = error.what();
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    const std::string& message() const { return message_; }
    // The top-level value, once the text was read completely.
    std::optional<AttributeValue>& result() { return result_; }

private:
    struct Frame {
        AttributeValue value;
        std::string key;
    };

    bool add(AttributeValue value) {
        if (stack_.empty()) {
            result_ = std::move(value);
            return true;
        }
        Frame& top = stack_.back();
        if (top.value.type() == Type::M) top.value.map().set(std::move(top.key), std::move(value));
        else top.value.list().push_back(std::move(value));
        return true;
    }
    bool open(AttributeValue container) {
        // The top-level object is the item itself, so its members may nest 32 levels below it.
        if (static_cast<int>(stack_.size()) > kMaxDepth) {
            tooDeep_ = true;
            return false;
        }
        stack_.push_back({std::move(container), {}});
        return true;
    }
    bool close() {
        AttributeValue done = std::move(stack_.back().value);
        stack_.pop_back();
        return add(std::move(done));
    }

    std::vector<Frame> stack_;
    std::optional<AttributeValue> result_;
    bool tooDeep_ = false;
    std::string message_;
};

}  // namespace

std::string toJSON(const AttributeMap& attributes) {
    JsonLayout out = unboundedLayout();
    writeObject(out, attributes);
    return out.take();
}

namespace {

// --- A value as the editor shows it: its JSON form, hashed and compared without writing it out.

enum class Shape : std::uint8_t { string, number, boolean, null, array, object };

// A scalar of the JSON form: a string's text, a number's JSON digits, "true" / "false", "" for null.
struct ShownScalar {
    Shape shape;
    std::string text;
    bool operator==(const ShownScalar&) const = default;
};

ShownScalar shownString(const std::string& text) {
    if (aws::isValidUtf8(text)) return {Shape::string, text};
    // Written with each invalid byte replaced, and read back so by the editor.
    return {Shape::string, nlohmann::json::parse(stringJson(text)).get<std::string>()};
}

ShownScalar shownNumber(const std::string& text) {
    std::string json = numberJson(text);
    if (!json.empty() && json.front() == '"') return {Shape::string, nlohmann::json::parse(json).get<std::string>()};
    return {Shape::number, std::move(json)};
}

Shape shapeOf(const AttributeValue& value) {
    switch (value.type()) {
    case Type::S:
    case Type::B: return Shape::string;
    case Type::N: return shownNumber(value.text()).shape;
    case Type::Bool: return Shape::boolean;
    case Type::L:
    case Type::SS:
    case Type::NS:
    case Type::BS: return Shape::array;
    case Type::M: return Shape::object;
    case Type::Null:
    case Type::Unknown: break;
    }
    return Shape::null;
}

// A value of a scalar shape as the editor shows it.
ShownScalar shownScalar(const AttributeValue& value) {
    switch (value.type()) {
    case Type::S: return shownString(value.text());
    case Type::N: return shownNumber(value.text());
    case Type::B: return {Shape::string, aws::base64Encode(value.text())};
    case Type::Bool: return {Shape::boolean, value.boolean() ? "true" : "false"};
    default: return {Shape::null, {}};
    }
}

// A set's members in the order its JSON form shows them: string and number sets sorted by their
// texts, a binary set as stored.
std::vector<const std::string*> shownMembers(const AttributeValue& set) {
    std::vector<const std::string*> members;
    members.reserve(set.strings().size());
    for (const std::string& member : set.strings()) members.push_back(&member);
    if (set.type() != Type::BS)
        std::sort(members.begin(), members.end(), [](const auto* a, const auto* b) { return *a < *b; });
    return members;
}

ShownScalar shownMember(Type setType, const std::string& member) {
    switch (setType) {
    case Type::SS: return shownString(member);
    case Type::NS: return shownNumber(member);
    default: return {Shape::string, aws::base64Encode(member)};
    }
}

bool sameShown(const AttributeValue& a, const AttributeValue& b);

// A map's members by name: looked up in turn for a few, through an index for many (an item may
// hold thousands), so matching every member stays linear.
class MembersByName {
public:
    explicit MembersByName(const AttributeMap& map) : map_(map) {
        if (map.size() <= kIndexedFrom) return;
        index_.reserve(map.size());
        // As AttributeMap::find, a name that repeats is its last entry.
        for (const auto& [name, value] : map) index_[name] = &value;
    }
    const AttributeValue* find(const std::string& name) const {
        if (map_.size() <= kIndexedFrom) return map_.find(name);
        const auto found = index_.find(name);
        return found == index_.end() ? nullptr : found->second;
    }

private:
    static constexpr std::size_t kIndexedFrom = 16;
    const AttributeMap& map_;
    std::unordered_map<std::string_view, const AttributeValue*> index_;
};

// The elements of an array of the JSON form: a list's values, or a set's members.
class ShownArray {
public:
    explicit ShownArray(const AttributeValue& value) : type_(value.type()) {
        if (type_ == Type::L) list_ = &value.list();
        else members_ = shownMembers(value);
    }
    std::size_t size() const { return list_ ? list_->size() : members_.size(); }
    bool sameAt(std::size_t i, const ShownArray& other) const {
        if (list_ && other.list_) return sameShown((*list_)[i], (*other.list_)[i]);
        const std::optional<ShownScalar> mine = scalarAt(i);
        return mine && mine == other.scalarAt(i);
    }

private:
    // None for a list's element that is an array or an object.
    std::optional<ShownScalar> scalarAt(std::size_t i) const {
        if (!list_) return shownMember(type_, *members_[i]);
        const AttributeValue& element = (*list_)[i];
        const Shape shape = shapeOf(element);
        if (shape == Shape::array || shape == Shape::object) return std::nullopt;
        return shownScalar(element);
    }

    Type type_;
    const aws::AttributeList* list_ = nullptr;
    std::vector<const std::string*> members_;
};

// Whether the editor shows `a` and `b` as the same JSON text (members of a map in any order).
bool sameShown(const AttributeValue& a, const AttributeValue& b) {
    const Shape shape = shapeOf(a);
    if (shape != shapeOf(b)) return false;
    switch (shape) {
    case Shape::array: {
        const ShownArray left(a), right(b);
        if (left.size() != right.size()) return false;
        for (std::size_t i = 0; i < left.size(); ++i) {
            if (!left.sameAt(i, right)) return false;
        }
        return true;
    }
    case Shape::object: {
        if (a.map().size() != b.map().size()) return false;
        const MembersByName members(b.map());
        for (const auto& [name, value] : a.map()) {
            const AttributeValue* other = members.find(name);
            if (!other || !sameShown(value, *other)) return false;
        }
        return true;
    }
    default: return shownScalar(a) == shownScalar(b);
    }
}

std::uint64_t mixed(std::uint64_t h) {
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebULL;
    return h ^ (h >> 31);
}
std::uint64_t combined(std::uint64_t seed, std::uint64_t value) { return mixed(seed + 0x9e3779b97f4a7c15ULL + value); }
std::uint64_t hashOf(const ShownScalar& scalar) {
    return combined(static_cast<std::uint64_t>(scalar.shape), std::hash<std::string>{}(scalar.text));
}

// The hashes of values' JSON forms, equal for values sameShown finds alike. Each value's hash is
// made once from its parts' and kept, so matching the lists of an item at every depth costs one
// pass over it.
class ShownHashes {
public:
    std::uint64_t of(const AttributeValue& value) {
        if (const auto known = hashes_.find(&value); known != hashes_.end()) return known->second;
        std::uint64_t h;
        switch (shapeOf(value)) {
        case Shape::array:
            h = combined(static_cast<std::uint64_t>(Shape::array), 0);
            if (value.type() == Type::L) {
                for (const AttributeValue& element : value.list()) h = combined(h, of(element));
            } else {
                for (const std::string* member : shownMembers(value)) h = combined(h, hashOf(shownMember(value.type(), *member)));
            }
            break;
        case Shape::object: {
            // Members in any order: their hashes are summed.
            std::uint64_t sum = 0;
            for (const auto& [name, member] : value.map()) sum += combined(std::hash<std::string>{}(name), of(member));
            h = combined(static_cast<std::uint64_t>(Shape::object), sum);
            break;
        }
        default: h = hashOf(shownScalar(value)); break;
        }
        hashes_.emplace(&value, h);
        return h;
    }

private:
    std::unordered_map<const AttributeValue*, std::uint64_t> hashes_;
};

// Where a value sits in the item, as a message names it: the attribute ("tags"), then each
// member's name or element's index below it ("doc"."tags", "list"[2]).
struct Place {
    std::string text;
    std::string parent;  // the place of the map or list it is in; empty for an attribute

    Place member(const std::string& name) const { return {text + ".\"" + name + '"', text}; }
    Place element(std::size_t index) const { return {text + '[' + std::to_string(index) + ']', text}; }
};

const char* setKind(Type type) {
    switch (type) {
    case Type::SS: return "string set";
    case Type::NS: return "number set";
    default: return "binary set";
    }
}

// A member as a message quotes it, as the user wrote it in the editor: a string as its JSON text,
// long ones cut (a member may be a 400 KB string).
constexpr std::size_t kQuotedMemberBytes = 64;
std::string quoted(const AttributeValue& value) {
    switch (value.type()) {
    case Type::S: {
        const std::string json = stringJson(value.text());
        return '"' + cutToBytes(std::string_view(json).substr(1, json.size() - 2), kQuotedMemberBytes) + '"';
    }
    case Type::N: return cutToBytes(value.text(), kQuotedMemberBytes);
    case Type::Bool: return value.boolean() ? "true" : "false";
    case Type::L: return "an array";
    case Type::M: return "an object";
    case Type::Null: return "null";
    default: return "a " + dynamoDBTypeCode(value) + " value";
    }
}

// DynamoDB holds no empty set and no set with a member twice, and a set or a binary holds only
// members of its type; an edit that breaks this is refused rather than written as a list or a
// string, since the attribute's type is the user's.
[[noreturn]] void refuseEmptySet(Type type, const Place& place) {
    std::string message = std::string("The ") + setKind(type) + " " + place.text +
                          " cannot be empty: DynamoDB holds no empty set. To drop the set, ";
    message += place.parent.empty() ? "remove the attribute." : "remove it from " + place.parent + ".";
    throw std::invalid_argument(message);
}

[[noreturn]] void refuseRepeat(Type type, const Place& place, const AttributeValue& member) {
    // A member of the set's type, quoted as its text: "10" of a number set.
    const std::string text = member.type() == Type::N ? '"' + cutToBytes(member.text(), kQuotedMemberBytes) + '"' : quoted(member);
    throw std::invalid_argument(std::string("The ") + setKind(type) + " " + place.text + " cannot hold " + text +
                                " twice: a set holds each member once.");
}

const char* notOfType(Type type) {
    switch (type) {
    case Type::SS: return "it is not a string.";
    case Type::NS: return "it is not a number.";
    default: return "it is not Base64 of whole bytes.";
    }
}

[[noreturn]] void refuseMember(Type type, const Place& place, const AttributeValue& member) {
    throw std::invalid_argument(std::string("The ") + setKind(type) + " " + place.text + " cannot hold " +
                                quoted(member) + ": " + notOfType(type));
}

[[noreturn]] void refuseBinary(const Place& place, const AttributeValue& value) {
    throw std::invalid_argument("The binary " + place.text + " cannot be " + quoted(value) + ": " + notOfType(Type::B));
}

// The bytes of a Base64 text written otherwise than toJSON writes them, padded to whole groups of
// four ("AAF=" for the bytes of "AAE="), or none.
std::optional<std::string> otherBase64Bytes(const std::string& text) {
    if (text.size() % 4 != 0) return std::nullopt;
    try {
        return aws::base64Decode(text);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

// Whether an edited array could stand for a set of the stored set's type: members of its type,
// at least one.
bool fitsSet(Type setType, const aws::AttributeList& elements) {
    if (elements.empty()) return false;
    return std::all_of(elements.begin(), elements.end(), [&](const AttributeValue& element) {
        switch (setType) {
        case Type::SS: return element.type() == Type::S;
        case Type::NS: return element.type() == Type::N;
        default: return element.type() == Type::S && canonicalBase64Bytes(element.text()).has_value();
        }
    });
}

// The set of the stored set's type that an edited array stands for: the stored set itself when it
// holds the same members (its order is AWS's, not the sorted order of the JSON form). An array
// with a member not of the set's type (for a binary set, no Base64 text as toJSON writes it), an
// empty one or one holding a member twice (the same text; for a binary, the same bytes, however
// written) is refused (std::invalid_argument).
AttributeValue setOfStoredType(const AttributeValue& stored, const aws::AttributeList& elements, const Place& place) {
    const Type type = stored.type();
    // A stored number keeps its digits when the edited element reads as its JSON form.
    std::unordered_map<std::string, const std::string*> storedNumbers;
    if (type == Type::NS) {
        for (const std::string& text : stored.strings()) storedNumbers.emplace(numberJson(text), &text);
    }
    std::vector<std::string> members;
    members.reserve(elements.size());
    std::vector<bool> writtenOtherwise(elements.size(), false);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const AttributeValue& element = elements[i];
        switch (type) {
        case Type::SS:
            if (element.type() != Type::S) refuseMember(type, place, element);
            members.push_back(element.text());
            break;
        case Type::NS: {
            if (element.type() != Type::N) refuseMember(type, place, element);
            const auto same = storedNumbers.find(element.text());
            members.push_back(same != storedNumbers.end() ? *same->second : element.text());
            break;
        }
        default: {
            if (element.type() != Type::S) refuseMember(type, place, element);
            std::optional<std::string> bytes = canonicalBase64Bytes(element.text());
            if (!bytes) {
                // Other Base64 for a member already there is that member twice; any other is refused below.
                bytes = otherBase64Bytes(element.text());
                if (!bytes) refuseMember(type, place, element);
                writtenOtherwise[i] = true;
            }
            members.push_back(std::move(*bytes));
            break;
        }
        }
    }
    if (members.empty()) refuseEmptySet(type, place);
    // A repeat is the same text (for a binary, the same bytes); numbers equal in value but written
    // otherwise ("10", "10.0") go as written, and DynamoDB answers for them.
    std::vector<std::size_t> order(members.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return members[a] < members[b]; });
    const auto repeat = std::adjacent_find(order.begin(), order.end(),
                                           [&](std::size_t a, std::size_t b) { return members[a] == members[b]; });
    if (repeat != order.end()) {
        // Quoted as the user wrote it; of a binary written twice, the text that is not as shown.
        const std::size_t quotedAt = writtenOtherwise[*(repeat + 1)] ? *(repeat + 1) : *repeat;
        refuseRepeat(type, place, elements[quotedAt]);
    }
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (writtenOtherwise[i]) refuseMember(type, place, elements[i]);
    }
    std::vector<std::string> sorted = members;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::string> storedSorted = stored.strings();
    std::sort(storedSorted.begin(), storedSorted.end());
    if (storedSorted == sorted) return stored;
    switch (type) {
    case Type::SS: return AttributeValue::SS(std::move(members));
    case Type::NS: return AttributeValue::NS(std::move(members));
    default: return AttributeValue::BS(std::move(members));
    }
}

// Gives an edited item back what the JSON form of the stored one could not carry.
class StoredTypes {
public:
    // Gives `edited` what the JSON form of `stored`, the value at its place, could not carry.
    void keep(AttributeValue& edited, const AttributeValue& stored, const Place& place) {
        if (edited == stored) return;
        switch (stored.type()) {
        case Type::Unknown:
            // Shown as null; written back only when the user replaced it.
            if (edited.isNull()) edited = stored;
            return;
        case Type::M:
            if (edited.type() != Type::M) return;
            keepMembers(edited.map(), stored.map(), place);
            return;
        case Type::L:
            if (edited.type() == Type::L) keepElements(edited.list(), stored.list(), place);
            return;
        case Type::SS:
        case Type::NS:
        case Type::BS:
            // Another shape than an array is the user's choice; an array is the set's members.
            if (edited.type() == Type::L) edited = setOfStoredType(stored, edited.list(), place);
            return;
        case Type::B:
            if (edited.type() != Type::S) return;
            if (std::optional<std::string> bytes = canonicalBase64Bytes(edited.text())) edited = AttributeValue::B(std::move(*bytes));
            else refuseBinary(place, edited);
            return;
        default:
            // S, N, BOOL, NULL: the JSON form carries them, but for the digits of a number that are no
            // JSON number syntax.
            if (sameShown(edited, stored)) edited = stored;
            return;
        }
    }

    // The members of an edited map, each matched with the stored member of its name.
    void keepMembers(AttributeMap& edited, const AttributeMap& stored, const std::optional<Place>& place) {
        const MembersByName members(stored);
        for (auto& [name, value] : edited) {
            if (const AttributeValue* before = members.find(name))
                keep(value, *before, place ? place->member(name) : Place{'"' + name + '"', {}});
        }
    }

private:
    // The elements of an edited list, matched with the stored list's. An element the editor shows
    // as it shows a stored element is that element, wherever it now stands: the stored elements
    // are found by their JSON text (of those shown alike, the first not yet taken), so moving,
    // adding or removing elements changes the type of none of the others. The elements left
    // (changed or new) are matched with the stored ones left between the same unchanged
    // neighbours, shape for shape (a string with a string or a binary, an array with a list or a
    // set, an object with a map): in order where both are as many, so an element changed where it
    // stands is judged by its stored type; else each with the first stored one it can be of. Those
    // still left are matched anywhere in the list, but only where they can be of the stored type
    // (a map changed and moved stays a map of its stored members' types). An element without a
    // match is new, as typed.
    void keepElements(aws::AttributeList& edited, const aws::AttributeList& stored, const Place& place) {
        constexpr std::size_t kNone = SIZE_MAX;
        std::unordered_map<std::uint64_t, std::vector<std::size_t>> byShown;
        byShown.reserve(stored.size());
        for (std::size_t s = 0; s < stored.size(); ++s) byShown[hashes_.of(stored[s])].push_back(s);
        std::unordered_map<std::uint64_t, std::size_t> firstUntaken;  // per hash, its first stored one not taken
        std::vector<std::size_t> matched(edited.size(), kNone);
        std::vector<bool> taken(stored.size(), false);
        for (std::size_t e = 0; e < edited.size(); ++e) {
            const std::uint64_t h = hashes_.of(edited[e]);
            const auto bucket = byShown.find(h);
            if (bucket == byShown.end()) continue;
            std::size_t& next = firstUntaken[h];
            for (std::size_t k = next; k < bucket->second.size(); ++k) {
                const std::size_t s = bucket->second[k];
                if (taken[s] || !sameShown(edited[e], stored[s])) continue;
                taken[s] = true;
                matched[e] = s;
                while (next < bucket->second.size() && taken[bucket->second[next]]) ++next;
                break;
            }
        }
        for (std::size_t e = 0; e < edited.size(); ++e) {
            if (matched[e] != kNone) edited[e] = stored[matched[e]];
        }

        // The runs of unmatched edited elements, each with the stored ones left after every
        // unchanged element before it and before the unchanged element after it: the runs' ranges
        // of stored elements do not overlap.
        Pairing pairing{edited, stored, place, taken, std::vector<bool>(edited.size(), false)};
        std::size_t lowest = 0;  // the first stored index after every match so far
        for (std::size_t start = 0; start < edited.size();) {
            if (matched[start] != kNone) {
                lowest = std::max(lowest, matched[start] + 1);
                ++start;
                continue;
            }
            std::size_t end = start;
            while (end < edited.size() && matched[end] == kNone) ++end;
            const std::size_t below = end < edited.size() ? matched[end] : stored.size();
            std::vector<std::size_t> edits, left;
            for (std::size_t e = start; e < end; ++e) edits.push_back(e);
            for (std::size_t s = lowest; s < below; ++s) {
                if (!pairing.taken[s]) left.push_back(s);
            }
            pairShapes(pairing, edits, left, true);
            start = end;
        }
        std::vector<std::size_t> edits, left;
        for (std::size_t e = 0; e < edited.size(); ++e) {
            if (matched[e] == kNone && !pairing.paired[e]) edits.push_back(e);
        }
        for (std::size_t s = 0; s < stored.size(); ++s) {
            if (!pairing.taken[s]) left.push_back(s);
        }
        pairShapes(pairing, edits, left, false);
    }

    struct Pairing {
        aws::AttributeList& edited;
        const aws::AttributeList& stored;
        const Place& place;
        std::vector<bool> taken;   // per stored element
        std::vector<bool> paired;  // per edited element
    };

    void pair(Pairing& p, std::size_t e, std::size_t s) {
        p.taken[s] = true;
        p.paired[e] = true;
        keep(p.edited[e], p.stored[s], p.place.element(e));
    }

    // Pairs edited elements with stored ones (both in order) shape for shape: in order where a
    // shape has as many of both and `inOrderWhenAsMany`, else each edited one with the first stored
    // one left that it can be of.
    void pairShapes(Pairing& p, const std::vector<std::size_t>& edits, const std::vector<std::size_t>& left,
                    bool inOrderWhenAsMany) {
        if (edits.empty() || left.empty()) return;
        // Only these shapes carry what the JSON form loses: binaries, sets, and what lists and maps hold.
        for (const Shape shape : {Shape::string, Shape::array, Shape::object}) {
            std::vector<std::size_t> edited, stored;
            for (const std::size_t e : edits) {
                if (shapeOf(p.edited[e]) == shape) edited.push_back(e);
            }
            for (const std::size_t s : left) {
                if (shapeOf(p.stored[s]) == shape) stored.push_back(s);
            }
            if (edited.empty() || stored.empty()) continue;
            if (inOrderWhenAsMany && edited.size() == stored.size()) {
                for (std::size_t i = 0; i < edited.size(); ++i) pair(p, edited[i], stored[i]);
                continue;
            }
            // The stored ones left by type, each type's in order.
            std::unordered_map<Type, std::vector<std::size_t>> byType;
            std::unordered_map<Type, std::size_t> head;
            for (const std::size_t s : stored) byType[p.stored[s].type()].push_back(s);
            for (const std::size_t e : edited) {
                std::optional<Type> best;
                for (const Type type : {Type::B, Type::L, Type::SS, Type::NS, Type::BS, Type::M}) {
                    const auto queue = byType.find(type);
                    if (queue == byType.end() || head[type] == queue->second.size()) continue;
                    if (!couldBe(p.edited[e], type)) continue;
                    if (!best || queue->second[head[type]] < byType[*best][head[*best]]) best = type;
                }
                if (best) pair(p, e, byType[*best][head[*best]++]);
            }
        }
    }

    // Whether an edited element can be of a stored type without a refusal, and keeps something by it.
    static bool couldBe(const AttributeValue& edited, Type type) {
        switch (type) {
        case Type::B: return edited.type() == Type::S && canonicalBase64Bytes(edited.text()).has_value();
        case Type::SS:
        case Type::NS:
        case Type::BS: return edited.type() == Type::L && fitsSet(type, edited.list());
        case Type::L: return edited.type() == Type::L;
        case Type::M: return edited.type() == Type::M;
        default: return false;
        }
    }

    ShownHashes hashes_;
};

}  // namespace

AttributeMap keepingStoredValues(AttributeMap edited, const AttributeMap& stored) {
    StoredTypes().keepMembers(edited, stored, std::nullopt);  // the item's attributes
    return edited;
}

AttributeMap parse(std::string_view text) {
    if (!aws::isValidUtf8(text)) throw JSONParseError(JSONParseError::Kind::invalidJSON, "Invalid JSON");
    // The reader accepts only an object or an array at the top level.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || (text[first] != '{' && text[first] != '[')) {
        throw JSONParseError(JSONParseError::Kind::malformed,
                             "The data couldn't be read because it isn't in the correct format: "
                             "JSON text must start with an object or an array.");
    }
    ItemBuilder builder;
    const bool ok = nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true);
    if (!ok || !builder.result()) {
        if (builder.tooDeep())
            throw JSONParseError(JSONParseError::Kind::malformed, "JSON nests deeper than the 32 levels DynamoDB allows.");
        throw JSONParseError(JSONParseError::Kind::malformed, builder.message().empty() ? "Invalid JSON" : builder.message());
    }
    AttributeValue& top = *builder.result();
    if (top.type() != Type::M) {
        throw JSONParseError(JSONParseError::Kind::notADictionary,
                             "JSON must be a top-level object (not an array or primitive)");
    }
    return std::move(top.map());
}

}  // namespace DynamoDBItemJSONConverter

DynamoDBItemChanges dynamoDBItemChanges(const AttributeMap& edited, const AttributeMap& stored) {
    DynamoDBItemChanges changes;
    for (const auto& [name, value] : edited) {
        const AttributeValue* before = stored.find(name);
        if (!before || !(*before == value)) changes.set.set(name, value);
    }
    for (const auto& [name, value] : stored) {
        if (!edited.contains(name)) changes.removed.push_back(name);
    }
    std::sort(changes.removed.begin(), changes.removed.end());
    changes.removed.erase(std::unique(changes.removed.begin(), changes.removed.end()), changes.removed.end());
    return changes;
}

}  // namespace pelko
