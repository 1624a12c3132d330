#pragma once
// Test records and answers written as nlohmann values, parsed into the JsonDocument the client
// hands its readers as if the value had arrived as an answer's body, and back.

#include "Pelko/aws/JsonDocument.h"

#include <nlohmann/json.hpp>

namespace pelko::test {

inline aws::JsonDocument jsonAnswer(const nlohmann::json& value) {
    return aws::JsonDocument::parse(value.dump(), "a test answer");
}

// An answer's document as an nlohmann value, for comparing it whole or walking it in a test.
inline nlohmann::json asJson(const aws::JsonDocument& answer) {
    return nlohmann::json::parse(simdjson::to_string(answer.root()));
}

}  // namespace pelko::test
