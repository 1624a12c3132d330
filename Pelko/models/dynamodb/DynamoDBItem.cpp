#include "Pelko/models/dynamodb/DynamoDBItem.h"

#include "Pelko/aws/Crypto.h"
#include "Pelko/aws/Text.h"
#include "Pelko/models/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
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

std::string jsonOf(const AttributeValue& value) {
    JsonLayout out = unboundedLayout();
    write(out, value);
    return out.take();
}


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

// A member as a message quotes it: long ones cut (a member may be a 400 KB string).
constexpr std::size_t kQuotedMemberBytes = 64;

// DynamoDB holds no empty set and no set with a member twice; an edit that makes one is refused
// rather than written as a list, since the attribute's type is the user's.
[[noreturn]] void refuseEmptySet(Type type, const Place& place) {
    std::string message = std::string("The ") + setKind(type) + " " + place.text +
                          " cannot be empty: DynamoDB holds no empty set. To drop the set, ";
    message += place.parent.empty() ? "remove the attribute." : "remove it from " + place.parent + ".";
    throw std::invalid_argument(message);
}

[[noreturn]] void refuseRepeat(Type type, const Place& place, const std::string& member) {
    throw std::invalid_argument(std::string("The ") + setKind(type) + " " + place.text + " cannot hold \"" +
                                cutToBytes(member, kQuotedMemberBytes) + "\" twice: a set holds each member once.");
}

// The set of the stored set's type that an edited array stands for, or none when an element does
// not fit that type (the array is then the list it now is). The stored set itself when it holds
// the same elements (its order is AWS's, not the sorted order of the JSON form). An array that
// fits but is empty or holds a member twice is refused (std::invalid_argument).
std::optional<AttributeValue> setOfStoredType(const AttributeValue& stored, const aws::AttributeList& elements,
                                              const Place& place) {
    // A stored number keeps its digits when the edited element reads as its JSON form.
    std::vector<std::pair<std::string, const std::string*>> storedNumbers;
    if (stored.type() == Type::NS) {
        for (const std::string& text : stored.strings()) storedNumbers.emplace_back(numberJson(text), &text);
    }
    std::vector<std::string> members;
    members.reserve(elements.size());
    for (const AttributeValue& element : elements) {
        switch (stored.type()) {
        case Type::SS:
            if (element.type() != Type::S) return std::nullopt;
            members.push_back(element.text());
            break;
        case Type::NS: {
            if (element.type() != Type::N) return std::nullopt;
            const auto same = std::find_if(storedNumbers.begin(), storedNumbers.end(),
                                           [&](const auto& entry) { return entry.first == element.text(); });
            members.push_back(same != storedNumbers.end() ? *same->second : element.text());
            break;
        }
        case Type::BS: {
            if (element.type() != Type::S) return std::nullopt;
            std::optional<std::string> bytes = canonicalBase64Bytes(element.text());
            if (!bytes) return std::nullopt;
            members.push_back(std::move(*bytes));
            break;
        }
        default: return std::nullopt;
        }
    }
    if (members.empty()) refuseEmptySet(stored.type(), place);
    // A repeat is the same text (for a binary, the same bytes); numbers equal in value but written
    // otherwise ("10", "10.0") go as written, and DynamoDB answers for them.
    std::vector<std::size_t> order(members.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return members[a] < members[b]; });
    const auto repeat = std::adjacent_find(order.begin(), order.end(),
                                           [&](std::size_t a, std::size_t b) { return members[a] == members[b]; });
    if (repeat != order.end()) {
        // Quoted as the user wrote it: a binary by its Base64 text.
        refuseRepeat(stored.type(), place, elements[*repeat].text());
    }
    std::vector<std::string> sorted = members;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::string> storedSorted = stored.strings();
    std::sort(storedSorted.begin(), storedSorted.end());
    if (storedSorted == sorted) return stored;
    switch (stored.type()) {
    case Type::SS: return AttributeValue::SS(std::move(members));
    case Type::NS: return AttributeValue::NS(std::move(members));
    default: return AttributeValue::BS(std::move(members));
    }
}

// Gives `edited` back what the JSON form of `stored`, the value at its place, could not carry.
void keepStored(AttributeValue& edited, const AttributeValue& stored, const Place& place) {
    if (edited == stored) return;
    switch (stored.type()) {
    case Type::Unknown:
        // Shown as null; written back only when the user replaced it.
        if (edited.isNull()) edited = stored;
        return;
    case Type::M:
        if (edited.type() != Type::M) return;
        for (auto& [name, value] : edited.map()) {
            if (const AttributeValue* before = stored.map().find(name)) keepStored(value, *before, place.member(name));
        }
        return;
    case Type::L:
        if (edited.type() != Type::L) return;
        for (size_t i = 0; i < std::min(edited.list().size(), stored.list().size()); ++i)
            keepStored(edited.list()[i], stored.list()[i], place.element(i));
        return;
    case Type::SS:
    case Type::NS:
    case Type::BS:
        if (edited.type() != Type::L) return;
        if (std::optional<AttributeValue> set = setOfStoredType(stored, edited.list(), place)) edited = std::move(*set);
        return;
    case Type::B:
        if (edited.type() != Type::S) return;
        if (std::optional<std::string> bytes = canonicalBase64Bytes(edited.text())) edited = AttributeValue::B(std::move(*bytes));
        return;
    default:
        // S, N, BOOL, NULL: the JSON form carries them, but for the digits of a number that are no
        // JSON number syntax.
        if (edited.type() != Type::M && edited.type() != Type::L && jsonOf(edited) == jsonOf(stored)) edited = stored;
        return;
    }
}

}  // namespace

AttributeMap keepingStoredValues(AttributeMap edited, const AttributeMap& stored) {
    for (auto& [name, value] : edited) {
        if (const AttributeValue* before = stored.find(name)) keepStored(value, *before, Place{'"' + name + '"', {}});
    }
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
