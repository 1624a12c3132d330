#include "Pelko/aws/JsonDocument.h"

#include "Pelko/aws/AwsError.h"

#include <algorithm>
#include <vector>

namespace pelko::aws {

namespace {

using simdjson::dom::parser;

// A parser keeps the buffers of the largest text it read, and a document lives in its parser, so
// each thread keeps a couple of parsers for the next answers instead of allocating and touching
// new buffers for each. Parsers grown by a very large answer are let go rather than kept.
constexpr size_t kParsersKept = 2;
constexpr size_t kLargestCapacityKept = 16 * 1024 * 1024;

std::vector<std::unique_ptr<parser>>& spareParsers() {
    thread_local std::vector<std::unique_ptr<parser>> spare;
    return spare;
}

std::unique_ptr<parser> takeParser() {
    auto& spare = spareParsers();
    if (spare.empty()) return std::make_unique<parser>();
    std::unique_ptr<parser> p = std::move(spare.back());
    spare.pop_back();
    return p;
}

void returnParser(std::unique_ptr<parser> p) {
    if (!p || p->capacity() > kLargestCapacityKept) return;
    auto& spare = spareParsers();
    if (spare.size() < kParsersKept) spare.push_back(std::move(p));
}

// simdjson reads up to SIMDJSON_PADDING bytes past the text; a string whose capacity covers them
// is parsed where it is.
bool hasPadding(const std::string& text) { return text.capacity() - text.size() >= simdjson::SIMDJSON_PADDING; }

bool blank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

}  // namespace

JsonDocument::JsonDocument() {
    simdjson::error_code error;
    *this = std::move(*parseBytes("{}", 2, false, error));
}

JsonDocument::~JsonDocument() { returnParser(std::move(parser_)); }

JsonDocument::JsonDocument(JsonDocument&& other) noexcept
    : parser_(std::move(other.parser_)), root_(other.root_) {}

JsonDocument& JsonDocument::operator=(JsonDocument&& other) noexcept {
    if (this != &other) {
        returnParser(std::move(parser_));
        parser_ = std::move(other.parser_);
        root_ = other.root_;
    }
    return *this;
}

JsonDocument JsonDocument::parse(const std::string& text, std::string_view what) {
    if (blank(text)) return JsonDocument();
    simdjson::error_code error;
    return parsed(parseBytes(text.data(), text.size(), hasPadding(text), error), what);
}

JsonDocument JsonDocument::parse(std::string_view text, std::string_view what) {
    if (blank(text)) return JsonDocument();
    simdjson::error_code error;
    return parsed(parseBytes(text.data(), text.size(), false, error), what);
}

std::optional<JsonDocument> JsonDocument::tryParse(std::string_view text, simdjson::error_code& error) {
    error = simdjson::SUCCESS;
    if (blank(text)) return JsonDocument();
    return parseBytes(text.data(), text.size(), false, error);
}

std::optional<JsonDocument> JsonDocument::tryParse(const std::string& text, simdjson::error_code& error) {
    error = simdjson::SUCCESS;
    if (blank(text)) return JsonDocument();
    return parseBytes(text.data(), text.size(), hasPadding(text), error);
}

JsonDocument JsonDocument::parsed(std::optional<JsonDocument> document, std::string_view what) {
    if (!document) {
        throw AwsClientError(AwsClientError::Kind::parse, "The response of " + std::string(what) + " is not valid JSON");
    }
    return std::move(*document);
}

std::optional<JsonDocument> JsonDocument::parseBytes(const char* data, size_t size, bool padded,
                                                     simdjson::error_code& error) {
    JsonDocument doc(takeParser());
    error = doc.parser_->parse(data, size, /*realloc_if_needed=*/!padded).get(doc.root_);
    if (error != simdjson::SUCCESS) return std::nullopt;
    return doc;
}

}  // namespace pelko::aws
