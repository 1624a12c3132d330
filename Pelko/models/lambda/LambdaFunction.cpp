/*
 * Maps Lambda's JSON answers onto LambdaFunction. A FunctionConfiguration record fills everything
 * except the tags, which come from a separate ListTags answer through tagsFromListTags; the caller
 * has to store that map in `tags` before displayName can prefer a Name tag. Environment variables
 * and tags share one helper that keeps only text members.
 */
#include "Pelko/models/lambda/LambdaFunction.h"

#include "Pelko/aws/JsonRecord.h"
#include "Pelko/models/ByteCountText.h"

namespace pelko {

namespace {

// The text members of a map such as Environment.Variables, in key order; members that are not
// text are left out, and so is a map that is not an object.
template <typename Map>
Map textMembers(const std::optional<aws::JsonValue>& map) {
    Map out;
    if (!map) return out;
    simdjson::dom::object object;
    if (map->get_object().get(object) != simdjson::SUCCESS) return out;
    for (const auto field : object) {
        std::string_view text;
        // Key and text are views into the parsed document; copying both into strings lets the map
        // outlive it.
        if (field.value.get_string().get(text) == simdjson::SUCCESS)
            out.insert_or_assign(std::string(field.key), std::string(text));
    }
    return out;
}

}  // namespace

LambdaFunction LambdaFunction::fromFunctionConfiguration(aws::JsonValue record) {
    LambdaFunction f;
    f.functionName = aws::textOr(record, "FunctionName", "unknown");
    f.functionArn = aws::textOr(record, "FunctionArn", "unknown");
    f.runtime = aws::textOr(record, "Runtime", "-");
    f.handler = aws::textOr(record, "Handler", "-");
    f.codeSize = aws::optionalInt(record, "CodeSize").value_or(0);
    // 128 and 3 repeat the member initialisers in the header, so change both places together.
    f.memorySize = aws::optionalInt(record, "MemorySize").value_or(128);
    f.timeout = aws::optionalInt(record, "Timeout").value_or(3);
    f.role = aws::textOr(record, "Role", "-");
    f.lastModified = aws::textOr(record, "LastModified", "-");
    f.state = stateFrom(aws::optionalText(record, "State"));
    f.description = aws::textOr(record, "Description", "");
    if (const auto environment = aws::optionalObject(record, "Environment"))
        f.environment = textMembers<std::map<std::string, std::string>>(aws::optionalObject(*environment, "Variables"));
    for (aws::JsonValue layer : aws::members(record, "Layers")) {
        // Skipping a layer shifts the later ones: three layers with no Arn on the second give a
        // list of two.
        if (auto arn = aws::optionalText(layer, "Arn")) f.layers.push_back(std::move(*arn));
    }
    return f;
}

TagMap LambdaFunction::tagsFromListTags(aws::JsonValue answer) {
    return textMembers<TagMap>(aws::optionalObject(answer, "Tags"));
}

LambdaFunction::FunctionState LambdaFunction::stateFrom(const std::optional<std::string>& state) {
    // Absence is settled before the table lookup, so it cannot end up in `other` as an unlisted
    // text does.
    if (!state) return {LambdaStateCase::active, {}};
    return FunctionState::fromApi(*state);
}

// The result refers to a string inside this object, so it must not outlive the object or a change
// to its tags. A Name tag with an empty value still wins over functionName.
const std::string& LambdaFunction::displayName() const {
    const auto name = tags.find("Name");
    return name != tags.end() ? name->second : functionName;
}

std::string LambdaFunction::codeSizeText() const { return binarySizeText(codeSize); }

std::optional<aws::TimePoint> LambdaFunction::lastModifiedTime() const { return aws::parseAwsTimestamp(lastModified); }

}  // namespace pelko
