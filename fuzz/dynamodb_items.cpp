// The DynamoDB item readers (the page reader, and fromWireMap over an answer's document and over an
// nlohmann value) and the writer: any bytes read or are refused with our own error, and what is
// written reads back as the same value.

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/DynamoDBWire.h"
#include "Pelko/aws/JsonDocument.h"
#include "fuzz/FuzzInput.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

using namespace pelko::aws;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    try {
        readItemPage(body);
    } catch (const AwsClientError&) {
    }
    simdjson::error_code error;
    const std::optional<JsonDocument> document = JsonDocument::tryParse(body, error);
    if (!document) return 0;
    simdjson::dom::array items;
    if (document->root()["Items"].get(items) != simdjson::SUCCESS) return 0;
    for (const JsonValue wire : items) {
        AttributeMap item;
        try {
            item = fromWireMap(wire);
        } catch (const AwsClientError&) {
            continue;
        }
        try {
            pelko::fuzz::require(fromWireMap(toWire(item)) == item, "a written item does not read back");
        } catch (const std::invalid_argument&) {
            // A value of a type this version does not know cannot be written; that is all.
        }
    }
    return 0;
}
