#include "Pelko/aws/DynamoDBWire.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/Crypto.h"

#include <algorithm>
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
    if (a.size() != b.size()) return false;
    if (a.entries_ == b.entries_) return true;  // the usual case: the same order
    return std::all_of(a.begin(), a.end(), [&](const AttributeMap::Entry& e) {
        const AttributeValue* other = b.find(e.first);
        return other && *other == e.second;
    });
}

// --- Wire rules shared by the SAX reader and fromWire ------------------------------------------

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

// --- The SAX reader ----------------------------------------------------------------------------

// Root members of Scan / Query output that the reader maps.
enum class RootMember : std::uint8_t { Items, Count, ScannedCount, LastEvaluatedKey, Other };

RootMember rootMemberOf(std::string_view name) {
    if (name == "Items") return RootMember::Items;
    if (name == "Count") return RootMember::Count;
    if (name == "ScannedCount") return RootMember::ScannedCount;
    if (name == "LastEvaluatedKey") return RootMember::LastEvaluatedKey;
    return RootMember::Other;
}

// Fed by nlohmann::json::sax_parse (a template on the handler, so these calls are direct, not
// virtual). Each open JSON object or array that matters has a frame pointing at what it fills;
// values the reader does not map (ConsumedCapacity, the content of an unknown attribute type) are
// skipped by depth alone.
class ItemPageReader {
public:
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    ItemPageReader(ItemPage& page, size_t bodySize) : page_(page), bodySize_(bodySize) { stack_.reserve(32); }

    bool null() { return scalar(); }
    bool boolean(bool value) {
        if (skipDepth_ > 0) return true;
        if (Frame* f = valueFrame()) {
            if (f->type == Type::Bool) *f->value() = AttributeValue::Bool(value);
            else if (f->type != Type::Null && f->type != Type::Unknown) wrongJson(f->type);
            return true;  // NULL: the value already is null
        }
        return scalar();
    }
    bool number_integer(number_integer_t value) { return integer(value, value >= 0); }
    bool number_unsigned(number_unsigned_t value) {
        return integer(static_cast<std::int64_t>(std::min<number_unsigned_t>(value, INT64_MAX)), true);
    }
    bool number_float(number_float_t, const string_t&) { return scalar(); }
    bool binary(binary_t&) { return true; }  // JSON has no binary values

    bool string(string_t& text) {
        if (skipDepth_ > 0) return true;
        if (Frame* f = valueFrame()) {
            switch (f->type) {
            case Type::S: *f->value() = AttributeValue::S(take(text)); break;
            case Type::N: *f->value() = AttributeValue::N(take(text)); break;
            case Type::B: *f->value() = AttributeValue::B(decodeBinary(text)); break;
            case Type::Unknown: break;
            default: wrongJson(f->type);
            }
            return true;
        }
        if (!stack_.empty() && stack_.back().ctx == Ctx::Set) {
            Frame& f = stack_.back();
            f.strings()->push_back(f.type == Type::BS ? decodeBinary(text) : take(text));
            return true;
        }
        return scalar();
    }

    bool start_object(std::size_t) {
        if (skipDepth_ > 0) {
            ++skipDepth_;
            return true;
        }
        if (stack_.empty()) return push(Ctx::Root, nullptr);
        Frame& f = stack_.back();
        switch (f.ctx) {
        case Ctx::Root:
            if (root_ == RootMember::LastEvaluatedKey) return push(Ctx::Map, &page_.lastEvaluatedKey);
            if (root_ == RootMember::Other) return skip();
            notA(root_ == RootMember::Items ? "an array" : "an integer");
        case Ctx::Items: {
            AttributeMap& item = page_.items.emplace_back();
            // Items of one table mostly share their attributes: size the next like the last.
            item.reserve(itemSizeHint_);
            return push(Ctx::Map, &item);
        }
        case Ctx::Map: return pushValue(pending_);
        case Ctx::Value:
            if (f.type == Type::M) {
                *f.value() = AttributeValue::M({});
                return push(Ctx::Map, &f.value()->map());
            }
            if (f.type == Type::Unknown) return skip();
            wrongJson(f.type);
        case Ctx::List: return pushValue(&f.list()->emplace_back());
        case Ctx::Set: wrongJson(f.type);
        }
        return true;
    }

    bool key(string_t& name) {
        if (skipDepth_ > 0) return true;
        Frame& f = stack_.back();
        switch (f.ctx) {
        case Ctx::Root: root_ = rootMemberOf(name); break;
        case Ctx::Map: pending_ = &f.map()->append(take(name), AttributeValue()); break;
        case Ctx::Value:
            if (f.hasMember) unreadable("an attribute value with more than one member");
            f.hasMember = true;
            f.type = typeOfMember(name);
            if (f.type == Type::Unknown) *f.value() = AttributeValue::Unknown(take(name));
            break;
        default: break;  // keys only occur in objects
        }
        return true;
    }

    bool end_object() {
        if (skipDepth_ > 0) {
            --skipDepth_;
            return true;
        }
        const Frame& f = stack_.back();
        if (f.ctx == Ctx::Value && !f.hasMember) unreadable("an attribute value with no member");
        if (f.ctx == Ctx::Map && stack_.size() == 3 && stack_[1].ctx == Ctx::Items) {
            itemSizeHint_ = f.map()->size();
        }
        if (f.ctx == Ctx::Value) --valueDepth_;
        stack_.pop_back();
        return true;
    }

    bool start_array(std::size_t) {
        if (skipDepth_ > 0) {
            ++skipDepth_;
            return true;
        }
        if (stack_.empty()) unreadable("a body that is not a JSON object");
        Frame& f = stack_.back();
        switch (f.ctx) {
        case Ctx::Root:
            if (root_ == RootMember::Items) {
                if (countSeen_ && page_.count > 0) {
                    // Every item takes at least "{}," of the body, so a bogus Count cannot
                    // reserve more than the body could hold.
                    page_.items.reserve(std::min(static_cast<size_t>(page_.count), bodySize_ / 3));
                }
                return push(Ctx::Items, &page_.items);
            }
            if (root_ == RootMember::Other) return skip();
            notA(root_ == RootMember::LastEvaluatedKey ? "an object" : "an integer");
        case Ctx::Value:
            switch (f.type) {
            case Type::L: *f.value() = AttributeValue::L({}); return push(Ctx::List, &f.value()->list());
            case Type::SS: *f.value() = AttributeValue::SS({}); break;
            case Type::NS: *f.value() = AttributeValue::NS({}); break;
            case Type::BS: *f.value() = AttributeValue::BS({}); break;
            case Type::Unknown: return skip();
            default: wrongJson(f.type);
            }
            return push(Ctx::Set, &f.value()->strings(), f.type);
        case Ctx::Items: unreadable("an item that is not an object");
        case Ctx::Map: unreadable("an attribute value that is not an object");
        case Ctx::List: unreadable("a list element that is not an attribute value");
        case Ctx::Set: wrongJson(f.type);
        }
        return true;
    }

    bool end_array() {
        if (skipDepth_ > 0) --skipDepth_;
        else stack_.pop_back();
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        throw AwsClientError(AwsClientError::Kind::parse, std::string("The DynamoDB response is not valid JSON (") + e.what() + ")");
    }

private:
    enum class Ctx : std::uint8_t { Root, Items, Map, Value, List, Set };
    struct Frame {
        Ctx ctx;
        Type type;       // Value: the member read so far (Null until then); Set: SS, NS or BS
        bool hasMember;  // Value
        void* target;    // what the frame fills, by ctx: see the accessors
        AttributeValue* value() const { return static_cast<AttributeValue*>(target); }
        AttributeMap* map() const { return static_cast<AttributeMap*>(target); }
        AttributeList* list() const { return static_cast<AttributeList*>(target); }
        std::vector<std::string>* strings() const { return static_cast<std::vector<std::string>*>(target); }
    };

    // The lexer hands out its token buffer; taking it saves a copy of every value.
    static std::string take(string_t& text) { return std::move(text); }

    bool push(Ctx ctx, void* target, Type type = Type::Null) {
        stack_.push_back(Frame{ctx, type, false, target});
        return true;
    }
    // A value inside an item or key: the first level is an attribute itself, every M or L around
    // it adds one.
    bool pushValue(AttributeValue* target) {
        if (++valueDepth_ > kMaxNesting + 1) unreadable(kTooDeep);
        return push(Ctx::Value, target);
    }
    bool skip() {
        skipDepth_ = 1;
        return true;
    }
    Frame* valueFrame() {
        if (stack_.empty() || stack_.back().ctx != Ctx::Value) return nullptr;
        return &stack_.back();
    }
    [[noreturn]] void notA(const char* expected) const {
        const char* name = root_ == RootMember::Items            ? "Items"
                           : root_ == RootMember::Count          ? "Count"
                           : root_ == RootMember::ScannedCount   ? "ScannedCount"
                                                                 : "LastEvaluatedKey";
        unreadable(std::string(name) + " that is not " + expected);
    }

    bool integer(std::int64_t value, bool nonNegative) {
        if (skipDepth_ > 0) return true;
        if (!stack_.empty() && stack_.back().ctx == Ctx::Root &&
            (root_ == RootMember::Count || root_ == RootMember::ScannedCount)) {
            if (!nonNegative) notA("a count");
            if (root_ == RootMember::Count) {
                page_.count = value;
                countSeen_ = true;
            } else {
                page_.scannedCount = value;
            }
            return true;
        }
        return scalar();
    }

    // A scalar anywhere but where a mapped member expects it: fine in skipped members and as the
    // content of an unknown attribute type, wrong everywhere else.
    bool scalar() {
        if (skipDepth_ > 0) return true;
        if (stack_.empty()) unreadable("a body that is not a JSON object");
        const Frame& f = stack_.back();
        switch (f.ctx) {
        case Ctx::Root:
            if (root_ == RootMember::Other) return true;
            if (root_ == RootMember::Count || root_ == RootMember::ScannedCount) notA("an integer");
            notA(root_ == RootMember::Items ? "an array" : "an object");
        case Ctx::Value:
            if (f.type == Type::Unknown) return true;
            wrongJson(f.type);
        case Ctx::Set: wrongJson(f.type);
        case Ctx::Items: unreadable("an item that is not an object");
        case Ctx::Map: unreadable("an attribute value that is not an object");
        case Ctx::List: unreadable("a list element that is not an attribute value");
        }
        return true;
    }

    ItemPage& page_;
    size_t bodySize_;
    std::vector<Frame> stack_;
    int skipDepth_ = 0;
    int valueDepth_ = 0;  // open Value frames
    RootMember root_ = RootMember::Other;
    AttributeValue* pending_ = nullptr;  // the entry the last key of a map added
    size_t itemSizeHint_ = 0;
    bool countSeen_ = false;
};

bool blank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

}  // namespace

ItemPage readItemPage(std::string_view body) {
    ItemPage page;
    if (blank(body)) return page;
    ItemPageReader reader(page, body.size());
    nlohmann::json::sax_parse(body, &reader);
    return page;
}

// --- DOM ---------------------------------------------------------------------------------------

namespace {

std::vector<std::string> stringsFromWire(const json& wire, Type type) {
    if (!wire.is_array()) wrongJson(type);
    std::vector<std::string> out;
    out.reserve(wire.size());
    for (const json& element : wire) {
        if (!element.is_string()) wrongJson(type);
        const auto& text = element.get_ref<const std::string&>();
        out.push_back(type == Type::BS ? decodeBinary(text) : text);
    }
    return out;
}

json stringsToWire(const std::vector<std::string>& strings, bool binary) {
    json out = json::array();
    for (const std::string& s : strings) out.push_back(binary ? base64Encode(s) : s);
    return out;
}

}  // namespace

namespace {

AttributeMap mapFromWire(const json& wire, int depth);

// `depth`: how many M and L values enclose this one.
AttributeValue valueFromWire(const json& wire, int depth) {
    if (depth > kMaxNesting) unreadable(kTooDeep);
    if (!wire.is_object()) unreadable("an attribute value that is not an object");
    if (wire.empty()) unreadable("an attribute value with no member");
    if (wire.size() > 1) unreadable("an attribute value with more than one member");
    const auto member = wire.begin();
    const Type type = typeOfMember(member.key());
    const json& v = member.value();
    const auto text = [&]() -> const std::string& {
        if (!v.is_string()) wrongJson(type);
        return v.get_ref<const std::string&>();
    };
    switch (type) {
    case Type::S: return AttributeValue::S(text());
    case Type::N: return AttributeValue::N(text());
    case Type::B: return AttributeValue::B(decodeBinary(text()));
    case Type::SS: return AttributeValue::SS(stringsFromWire(v, type));
    case Type::NS: return AttributeValue::NS(stringsFromWire(v, type));
    case Type::BS: return AttributeValue::BS(stringsFromWire(v, type));
    case Type::M:
        if (!v.is_object()) wrongJson(type);
        return AttributeValue::M(mapFromWire(v, depth + 1));
    case Type::L: {
        if (!v.is_array()) wrongJson(type);
        AttributeList list;
        list.reserve(v.size());
        for (const json& element : v) {
            if (!element.is_object()) unreadable("a list element that is not an attribute value");
            list.push_back(valueFromWire(element, depth + 1));
        }
        return AttributeValue::L(std::move(list));
    }
    case Type::Null:
        if (!v.is_boolean()) wrongJson(type);
        return AttributeValue::Null();
    case Type::Bool:
        if (!v.is_boolean()) wrongJson(type);
        return AttributeValue::Bool(v.get<bool>());
    case Type::Unknown: break;
    }
    return AttributeValue::Unknown(member.key());
}

AttributeMap mapFromWire(const json& wire, int depth) {
    if (!wire.is_object()) unreadable("an attribute map that is not an object");
    AttributeMap map;
    map.reserve(wire.size());
    // A json object's names are already distinct.
    for (auto it = wire.begin(); it != wire.end(); ++it) map.append(it.key(), valueFromWire(it.value(), depth));
    return map;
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
json toWire(const AttributeValue& value) { return valueToWire(value, 0); }
json toWire(const AttributeMap& map) { return mapToWire(map, 0); }

}  // namespace pelko::aws
