// The DynamoDB item readers (the SAX page reader and the DOM reader) and the writer: any bytes read
// or are refused with our own error, and what is written reads back as the same value. (The two
// readers are not compared: a name repeated in one JSON object is two entries to the page reader
// and one to the DOM, by design.)

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/DynamoDBWire.h"
#include "fuzz/FuzzInput.h"

using namespace pelko::aws;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    try {
        readItemPage(body);
    } catch (const AwsClientError&) {
    }
    const nlohmann::json dom = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (!dom.is_object()) return 0;
    const auto items = dom.find("Items");
    if (items == dom.end() || !items->is_array()) return 0;
    for (const nlohmann::json& wire : *items) {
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
