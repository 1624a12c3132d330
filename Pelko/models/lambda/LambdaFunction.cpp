#include "Pelko/models/lambda/LambdaFunction.h"

#include "Pelko/aws/JsonRecord.h"
#include "Pelko/models/ByteCountText.h"

namespace pelko {

namespace {

// The member `name` of a record when it is an object; nullptr otherwise.
const nlohmann::json* objectMember(const nlohmann::json& record, std::string_view name) {
    if (!record.is_object()) return nullptr;
    const auto found = record.find(name);
    return found != record.end() && found->is_object() ? &*found : nullptr;
}

// The text members of a map such as Environment.Variables, in key order; members that are not
// text are left out.
std::map<std::string, std::string> textMembers(const nlohmann::json* map) {
    std::map<std::string, std::string> out;
    if (map == nullptr) return out;
    for (const auto& [key, value] : map->items()) {
        if (value.is_string()) out.emplace(key, value.get<std::string>());
    }
    return out;
}

}  // namespace

LambdaFunction LambdaFunction::fromFunctionConfiguration(const nlohmann::json& record) {
    LambdaFunction f;
    f.functionName = aws::textOr(record, "FunctionName", "unknown");
    f.functionArn = aws::textOr(record, "FunctionArn", "unknown");
    f.runtime = aws::textOr(record, "Runtime", "-");
    f.handler = aws::textOr(record, "Handler", "-");
    f.codeSize = aws::optionalInt(record, "CodeSize").value_or(0);
    f.memorySize = aws::optionalInt(record, "MemorySize").value_or(128);
    f.timeout = aws::optionalInt(record, "Timeout").value_or(3);
    f.role = aws::textOr(record, "Role", "-");
    f.lastModified = aws::textOr(record, "LastModified", "-");
    f.state = stateFrom(aws::optionalText(record, "State"));
    f.description = aws::textOr(record, "Description", "");
    if (const nlohmann::json* environment = objectMember(record, "Environment"))
        f.environment = textMembers(objectMember(*environment, "Variables"));
    for (const nlohmann::json& layer : aws::members(record, "Layers")) {
        if (auto arn = aws::optionalText(layer, "Arn")) f.layers.push_back(std::move(*arn));
    }
    return f;
}

TagMap LambdaFunction::tagsFromListTags(const nlohmann::json& answer) {
    return textMembers(objectMember(answer, "Tags"));
}

LambdaFunction::FunctionState LambdaFunction::stateFrom(const std::optional<std::string>& state) {
    if (!state) return {LambdaStateCase::active, {}};
    return FunctionState::fromApi(*state);
}

const std::string& LambdaFunction::displayName() const {
    const auto name = tags.find("Name");
    return name != tags.end() ? name->second : functionName;
}

std::string LambdaFunction::codeSizeText() const { return binarySizeText(codeSize); }

std::optional<aws::TimePoint> LambdaFunction::lastModifiedTime() const { return aws::parseAwsTimestamp(lastModified); }

}  // namespace pelko
