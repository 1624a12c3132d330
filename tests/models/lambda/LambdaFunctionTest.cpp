// LambdaFunction read from FunctionConfiguration records, its states and size texts.

#include "Pelko/models/ByteCountText.h"
#include "Pelko/models/lambda/LambdaFunction.h"
#include "support/JsonAnswer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace pelko {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Reads JSON function records into LambdaFunction values and checks the texts derived from them.
// fromFunctionConfiguration fills the fields and puts defaults where the record is silent, and
// stateFrom, also called directly here, maps the state text to a case with a label and a colour.
// displayName and lastModifiedTime work from the fields at the time of the call, so their tests
// set fields by hand and ask again after each change. The last test covers binarySizeText, the
// plain byte formatter.
TEST(LambdaFunction, ARecordWithOnlyAName) {
    const LambdaFunction f = LambdaFunction::fromFunctionConfiguration(test::jsonAnswer(json{{"FunctionName", "bare"}}).root());
    EXPECT_EQ(f.functionName, "bare");
    EXPECT_EQ(f.functionArn, "unknown");
    EXPECT_EQ(f.runtime, "-");
    EXPECT_EQ(f.handler, "-");
    EXPECT_EQ(f.role, "-");
    EXPECT_EQ(f.lastModified, "-");
    EXPECT_EQ(f.memorySize, 128);
    EXPECT_EQ(f.timeout, 3);
    EXPECT_EQ(f.codeSize, 0);
    EXPECT_EQ(f.codeSizeText(), "0 B");
    EXPECT_TRUE(f.state.is(LambdaStateCase::active));
    EXPECT_EQ(f.state.label(), "Active");
    EXPECT_EQ(f.description, "");
    EXPECT_THAT(f.environment, IsEmpty());
    EXPECT_THAT(f.layers, IsEmpty());
    EXPECT_THAT(f.tags, IsEmpty());
    EXPECT_EQ(f.lastModifiedTime(), std::nullopt);
    EXPECT_EQ(LambdaFunction::fromFunctionConfiguration(test::jsonAnswer(json::object()).root()).functionName, "unknown");
}

TEST(LambdaFunction, EnvironmentErrorAndLayersWithoutArn) {
    // An Environment can carry an Error in place of Variables. The function is still read, with an
    // empty environment, and the error's own keys do not end up among the variables.
    const LambdaFunction onlyError = LambdaFunction::fromFunctionConfiguration(test::jsonAnswer(
        json{{"FunctionName", "f"}, {"Environment", {{"Error", {{"ErrorCode", "x"}, {"Message", "y"}}}}}}).root());
    EXPECT_THAT(onlyError.environment, IsEmpty());

    // The variable n holds a number, not a text, and is left out rather than converted to "3". The
    // second layer has no Arn and is skipped, while the other two keep their order.
    const LambdaFunction f = LambdaFunction::fromFunctionConfiguration(test::jsonAnswer(json{
        {"FunctionName", "f"},
        {"Environment", {{"Variables", {{"B", "2"}, {"a", "1"}, {"n", 3}}}}},
        {"Layers", json::array({{{"Arn", "arn:1"}}, {{"CodeSize", 5}}, {{"Arn", "arn:3"}}})},
    }).root());
    EXPECT_EQ(f.environment, (std::map<std::string, std::string>{{"B", "2"}, {"a", "1"}}));
    EXPECT_THAT(f.layers, ElementsAre("arn:1", "arn:3"));
}

TEST(LambdaFunction, StatesAreMatchedExactly) {
    struct Case {
        std::optional<std::string> api;
        LambdaStateCase expected;
        std::string label;
        NamedColor color;
    };
    // An absent state counts as active, but a present one must match in exact case. Other texts
    // are labelled with the first letter raised and the rest lowered, which turns
    // "ActiveNonInvocable" into "Activenoninvocable". So "active" gets the same label as the real
    // active state, and only the case and the gray colour tell them apart.
    const Case cases[] = {
        {std::nullopt, LambdaStateCase::active, "Active", NamedColor::green},
        {"Active", LambdaStateCase::active, "Active", NamedColor::green},
        {"Pending", LambdaStateCase::pending, "Pending", NamedColor::orange},
        {"Inactive", LambdaStateCase::inactive, "Inactive", NamedColor::gray},
        {"Failed", LambdaStateCase::failed, "Failed", NamedColor::red},
        {"ActiveNonInvocable", LambdaStateCase::other, "Activenoninvocable", NamedColor::gray},
        {"Deleting", LambdaStateCase::other, "Deleting", NamedColor::gray},
        {"active", LambdaStateCase::other, "Active", NamedColor::gray},
    };
    for (const Case& c : cases) {
        const auto state = LambdaFunction::stateFrom(c.api);
        EXPECT_EQ(state.value, c.expected) << c.api.value_or("(absent)");
        EXPECT_EQ(state.label(), c.label) << c.api.value_or("(absent)");
        EXPECT_EQ(state.color(), c.color) << c.api.value_or("(absent)");
    }
    // Equality must separate the two, although one text begins with the other.
    EXPECT_FALSE(LambdaFunction::stateFrom("ActiveNonInvocable") == LambdaFunction::stateFrom("Active"));
}

TEST(LambdaFunction, DisplayNameIsTheNameTag) {
    LambdaFunction f;
    f.functionName = "orders";
    // Without a Name tag the function name stands in.
    EXPECT_EQ(f.displayName(), "orders");
    f.tags = {{"Name", "Orders API"}};
    EXPECT_EQ(f.displayName(), "Orders API");
}

TEST(LambdaFunction, LastModifiedReadsBothTimestampForms) {
    LambdaFunction f;
    // sys_days counts in UTC, which fits the +0000 offset of the texts below. Three and nine
    // fraction digits must both give this same instant.
    const aws::TimePoint noon = std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + std::chrono::hours{12};
    f.lastModified = "2026-03-01T12:00:00.000+0000";  // AWS
    EXPECT_EQ(f.lastModifiedTime(), noon);
    f.lastModified = "2026-03-01T12:00:00.000000000+0000";  // moto
    EXPECT_EQ(f.lastModifiedTime(), noon);
    f.lastModified = "yesterday";
    EXPECT_EQ(f.lastModifiedTime(), std::nullopt);
}

TEST(BinarySizeText, UnitIsChosenBeforeRounding) {
    // The unit follows from the unrounded byte count. 1048575 is one byte short of a megabyte, so
    // it stays in KB; divided by 1024 it is 1023.999, which rounds to "1024.0 KB" rather than
    // moving on to "1.0 MB". Below 1024, negative numbers included, the count is printed without a
    // decimal.
    const std::pair<std::int64_t, const char*> cases[] = {
        {-5, "-5 B"},           {0, "0 B"},          {512, "512 B"},          {1023, "1023 B"},
        {1024, "1.0 KB"},       {1536, "1.5 KB"},    {1048575, "1024.0 KB"},  {1048576, "1.0 MB"},
        {1073741823, "1024.0 MB"}, {1073741824, "1.0 GB"}, {2684354560, "2.5 GB"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(binarySizeText(bytes), text) << bytes;
}

}  // namespace
}  // namespace pelko
