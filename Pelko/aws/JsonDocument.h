#pragma once
// A JSON answer parsed once into simdjson's document, which every reader of the answer (the record
// readers of JsonRecord.h, the DynamoDB item reader, the error readers) then walks without copying.
// Values are views into the document: they live as long as the JsonDocument they came from.

#include "Pelko/aws/JsonValue.h"

#include <simdjson.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pelko::aws {

// The values of a JSON array, in order.
class JsonList {
public:
    explicit JsonList(simdjson::dom::array array) : array_(array) {}
    simdjson::dom::array::iterator begin() const { return array_.begin(); }
    simdjson::dom::array::iterator end() const { return array_.end(); }
    size_t size() const { return array_.size(); }
    bool empty() const { return size() == 0; }

private:
    simdjson::dom::array array_;
};

class JsonDocument {
public:
    // An empty JSON object, as an empty answer body reads.
    JsonDocument();
    ~JsonDocument();
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;

    // The text as one JSON value; a body that is empty or blank is an empty object. Throws
    // AwsClientError(Kind::parse) "The response of <what> is not valid JSON" for anything else that
    // is not JSON: bad syntax, text that is not UTF-8, a number no double or 64-bit integer holds,
    // nesting deeper than the parser's bound. Text whose string has room for simdjson's padding after
    // its bytes is parsed in place; other text is copied once.
    static JsonDocument parse(const std::string& text, std::string_view what);
    static JsonDocument parse(std::string_view text, std::string_view what);
    // The same without the exception: none, with simdjson's reason in `error`, for text that is not
    // JSON (readers that say more about the failure than parse does).
    static std::optional<JsonDocument> tryParse(std::string_view text, simdjson::error_code& error);
    // Text in a string with room for simdjson's padding after its bytes is parsed in place.
    static std::optional<JsonDocument> tryParse(const std::string& text, simdjson::error_code& error);

    JsonValue root() const { return root_; }

private:
    explicit JsonDocument(std::unique_ptr<simdjson::dom::parser> parser) : parser_(std::move(parser)) {}
    static std::optional<JsonDocument> parseBytes(const char* data, size_t size, bool padded, simdjson::error_code& error);
    static JsonDocument parsed(std::optional<JsonDocument> document, std::string_view what);

    std::unique_ptr<simdjson::dom::parser> parser_;
    JsonValue root_;
};

}  // namespace pelko::aws
