#pragma once
// One Lambda function as the function screen lists it, read from a FunctionConfiguration record of
// ListFunctions. A listing carries no tags: `tags` holds what the screen read for the function with
// ListTags (and changed since), and is empty until then.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/JsonValue.h"
#include "Pelko/models/StateTable.h"
#include "Pelko/models/TagMap.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

enum class LambdaStateCase { other, active, pending, inactive, failed };

inline constexpr std::array<StateRow<LambdaStateCase>, 4> kLambdaStateRows{{
    {LambdaStateCase::active, "Active", "Active", NamedColor::green},
    {LambdaStateCase::pending, "Pending", "Pending", NamedColor::orange},
    {LambdaStateCase::inactive, "Inactive", "Inactive", NamedColor::gray},
    {LambdaStateCase::failed, "Failed", "Failed", NamedColor::red},
}};

struct LambdaFunction {
    // Active, Pending, Inactive and Failed as AWS writes them (exact case); any other text
    // (ActiveNonInvocable, Deleting, ...) rides in `other` and reads with capitalised words.
    using FunctionState = OpenState<LambdaStateCase, kLambdaStateRows>;

    std::string functionName = "unknown";
    std::string functionArn = "unknown";
    std::string runtime = "-";
    std::string handler = "-";
    std::int64_t codeSize = 0;
    std::int64_t memorySize = 128;
    std::int64_t timeout = 3;
    std::string role = "-";
    // The timestamp exactly as AWS sent it ("2026-03-01T12:00:00.000+0000"), or "-".
    std::string lastModified = "-";
    FunctionState state{LambdaStateCase::active, {}};
    std::string description;
    std::map<std::string, std::string> environment;
    std::vector<std::string> layers;
    TagMap tags;

    // A FunctionConfiguration record. An absent State is Active; Environment.Error is ignored;
    // layers without an Arn are skipped.
    static LambdaFunction fromFunctionConfiguration(aws::JsonValue record);
    // The Tags map of a ListTags answer (none: empty).
    static TagMap tagsFromListTags(aws::JsonValue answer);
    static FunctionState stateFrom(const std::optional<std::string>& state);

    // The tag "Name" when the function has one, else its name.
    const std::string& displayName() const;
    // "512 B", "1.5 KB", "1024.0 KB" (binarySizeText).
    std::string codeSizeText() const;
    // lastModified as a point in time; none when it is no timestamp ("-").
    std::optional<aws::TimePoint> lastModifiedTime() const;

    bool operator==(const LambdaFunction&) const = default;
};

}  // namespace pelko
