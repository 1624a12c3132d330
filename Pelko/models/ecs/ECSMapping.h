#pragma once
// What the ECS models share when they are built from json records of the ECS API: the "-" of a
// missing text, the fixed sets of enumeration texts (any other value reads "-"), and the short name
// of an ARN (its last non-empty "/" piece). Building a model never fails: a missing member takes
// the model's default.

#include "Pelko/aws/JsonRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelko::ecs {

inline constexpr std::string_view kDash = "-";

inline std::string textOrDash(aws::JsonValue record, std::string_view name) {
    return aws::textOr(record, name, kDash);
}
inline std::int64_t intOrZero(aws::JsonValue record, std::string_view name) {
    return aws::optionalInt(record, name).value_or(0);
}

// The member's text when it is exactly one of `allowed`, else "-" (also when it is missing).
template <std::size_t N>
std::string oneOfOrDash(aws::JsonValue record, std::string_view name, const std::array<std::string_view, N>& allowed) {
    const auto text = aws::optionalText(record, name);
    if (!text) return std::string(kDash);
    for (std::string_view value : allowed) {
        if (*text == value) return *text;
    }
    return std::string(kDash);
}

inline constexpr std::array<std::string_view, 3> kLaunchTypes{"EC2", "EXTERNAL", "FARGATE"};

// The texts of the list member `name`, in order (members that are not texts are skipped); empty
// when it is missing.
std::vector<std::string> textsOf(aws::JsonValue record, std::string_view name);

// a-z become A-Z; every other byte stays as it is: ECS compares its state texts in upper case.
std::string asciiUpper(std::string_view text);

// The last piece of `text` split at every "/" with empty pieces dropped; none when no piece is
// left (an empty text, or slashes alone).
std::optional<std::string> lastPathPiece(std::string_view text);

// lastPathPiece, or `text` itself when it has no such piece: "task/prod/0a1b" -> "0a1b",
// "web:7" -> "web:7", "-" -> "-".
std::string shortName(std::string_view text);

}  // namespace pelko::ecs
