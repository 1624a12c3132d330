// The API Gateway records read from Api, Route and Stage records: the defaults of absent members,
// the texts of the enumerations, the badge colours and the throttling texts.

#include "Pelko/models/apigateway/ApiGatewayApi.h"
#include "Pelko/models/apigateway/ApiGatewayRoute.h"
#include "Pelko/models/apigateway/ApiGatewayStage.h"
#include "support/JsonAnswer.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace pelko {
namespace {

using nlohmann::json;

// Wraps a literal record as the answer the mappings read. Anything temporary made here lives to
// the end of the full expression, so root() can still be read while fromApi runs, and the finished
// record leaves by value.
ApiGatewayApi apiFrom(const json& record) {
    return ApiGatewayApi::fromApi(test::jsonAnswer(record).root());
}
ApiGatewayStage stageFrom(const json& record) {
    return ApiGatewayStage::fromStage(test::jsonAnswer(record).root());
}

// Absent text has two defaults that must not be swapped: names, identifiers and enumerations read
// "-", while the description reads as an empty string. An absent date stays an empty optional
// rather than becoming some real date.
TEST(ApiGatewayApi, ARecordWithoutMembersIsAllDefaults) {
    const ApiGatewayApi api = apiFrom(json::object());
    EXPECT_EQ(api.apiId, "-");
    EXPECT_EQ(api.name, "-");
    EXPECT_EQ(api.protocolType, "-");
    EXPECT_EQ(api.apiEndpoint, "-");
    EXPECT_EQ(api.description, "");
    EXPECT_EQ(api.createdDate, std::nullopt);
    EXPECT_FALSE(api.disableExecuteApiEndpoint);
    EXPECT_FALSE(api.corsEnabled);
    EXPECT_EQ(api.ipAddressType, "-");
    EXPECT_EQ(api.version, "-");
    // Nulls read as absent, as AWS and emulators write them.
    EXPECT_EQ(apiFrom(json{{"name", nullptr}, {"corsConfiguration", nullptr}, {"description", nullptr}}),
              ApiGatewayApi{});
}

TEST(ApiGatewayApi, EnumerationsReadAsTheScreensWriteThem) {
    struct Case {
        json record;
        const char* protocol;
        const char* ipType;
        bool cors;
    };
    // Matching is exact in case: "ipv4" becomes "IPv4", but a record that already says "IPv4", or
    // "http", gets "-". A value of another type, such as 7 or true, ends the same way as an
    // unknown text. corsConfiguration counts by presence, not content: an empty object enables
    // CORS, while null or no member at all does not.
    const Case cases[] = {
        {{{"protocolType", "HTTP"}, {"ipAddressType", "ipv4"}, {"corsConfiguration", json::object()}}, "HTTP", "IPv4", true},
        {{{"protocolType", "WEBSOCKET"}, {"ipAddressType", "dualstack"}, {"corsConfiguration", {{"maxAge", 5}}}},
         "WEBSOCKET", "Dualstack", true},
        {{{"protocolType", "http"}, {"ipAddressType", "IPv4"}}, "-", "-", false},
        {{{"protocolType", "GRPC"}, {"ipAddressType", "ipv6"}, {"corsConfiguration", nullptr}}, "-", "-", false},
        {{{"protocolType", 7}, {"ipAddressType", true}}, "-", "-", false},
    };
    for (const Case& c : cases) {
        const ApiGatewayApi api = apiFrom(c.record);
        // The dumped record names the failing row, since the rows share these three checks.
        EXPECT_EQ(api.protocolType, c.protocol) << c.record.dump();
        EXPECT_EQ(api.ipAddressType, c.ipType) << c.record.dump();
        EXPECT_EQ(api.corsEnabled, c.cors) << c.record.dump();
    }
}

TEST(ApiGatewayBadges, ColoursFollowTheExactText) {
    // The colour is looked up from the text on the badge, so the "-" of an absent or unknown
    // protocol must have a colour too, and shares gray with every text that matches neither name.
    const std::pair<const char*, NamedColor> protocols[] = {
        {"HTTP", NamedColor::blue}, {"WEBSOCKET", NamedColor::purple}, {"-", NamedColor::gray}, {"http", NamedColor::gray}};
    for (const auto& [text, colour] : protocols) EXPECT_EQ(ApiGatewayApi::protocolTypeColor(text), colour) << text;

    // "NONE" and "-" are both gray, so the colour alone does not tell a route without
    // authorization from one whose type was not recognised; only the text does.
    const std::pair<const char*, NamedColor> authorizations[] = {
        {"NONE", NamedColor::gray},     {"AWS_IAM", NamedColor::blue}, {"JWT", NamedColor::green},
        {"CUSTOM", NamedColor::purple}, {"-", NamedColor::gray},       {"jwt", NamedColor::gray}};
    for (const auto& [text, colour] : authorizations) EXPECT_EQ(ApiGatewayRoute::authorizationTypeColor(text), colour) << text;
}

TEST(ApiGatewayRoute, AuthorizationTypesOutsideTheFourReadDash) {
    // The wire value is optional, so an absent member and an empty one are separate inputs that
    // must both give "-".
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {"NONE", "NONE"}, {"AWS_IAM", "AWS_IAM"}, {"JWT", "JWT"}, {"CUSTOM", "CUSTOM"},
        {"aws_iam", "-"}, {"", "-"},               {std::nullopt, "-"}};
    // value_or gives the empty optional something printable; dereferencing it for the message
    // would be undefined.
    for (const auto& [wire, text] : cases) EXPECT_EQ(ApiGatewayRoute::authorizationTypeText(wire), text) << wire.value_or("(none)");

    const ApiGatewayRoute bare = ApiGatewayRoute::fromRoute(test::jsonAnswer(json::object()).root());
    EXPECT_EQ(bare, ApiGatewayRoute{});
    EXPECT_EQ(bare.routeId, "-");
    EXPECT_EQ(bare.authorizerId, "");
    // Called without an argument, the colour comes from the record's own authorization type, here
    // the default one.
    EXPECT_EQ(bare.authorizationTypeColor(), NamedColor::gray);
}

TEST(ApiGatewayStage, EachDefaultRouteSettingFallsBackAlone) {
    struct Case {
        json record;
        bool metrics;
        std::int64_t burst;
        double rate;
    };
    // The first three rows show that no settings, null settings and an empty object are the same
    // thing. The next three set one member each, so a mapping that gave up on the whole object
    // when one member is absent would fail. The last row's rate is the JSON integer 10000 and must
    // still be read as a double.
    const Case cases[] = {
        {json::object(), false, 0, 0.0},
        {{{"defaultRouteSettings", nullptr}}, false, 0, 0.0},
        {{{"defaultRouteSettings", json::object()}}, false, 0, 0.0},
        {{{"defaultRouteSettings", {{"throttlingRateLimit", 12.5}}}}, false, 0, 12.5},
        {{{"defaultRouteSettings", {{"throttlingBurstLimit", 200}}}}, false, 200, 0.0},
        {{{"defaultRouteSettings", {{"detailedMetricsEnabled", true}}}}, true, 0, 0.0},
        {{{"defaultRouteSettings", {{"detailedMetricsEnabled", true}, {"throttlingBurstLimit", 5000},
                                    {"throttlingRateLimit", 10000}}}},
         true, 5000, 10000.0},
    };
    for (const Case& c : cases) {
        const ApiGatewayStage stage = stageFrom(c.record);
        EXPECT_EQ(stage.detailedMetricsEnabled, c.metrics) << c.record.dump();
        EXPECT_EQ(stage.throttlingBurstLimit, c.burst) << c.record.dump();
        // Exact comparison of doubles is fine here because 0, 12.5 and 10000 all have exact binary
        // forms.
        EXPECT_EQ(stage.throttlingRateLimit, c.rate) << c.record.dump();
    }
    const ApiGatewayStage bare = stageFrom(json::object());
    EXPECT_EQ(bare.stageName, "-");
    EXPECT_EQ(bare.deploymentId, "-");
    EXPECT_EQ(bare.description, "");
    EXPECT_EQ(bare.lastDeploymentStatusMessage, "");
    EXPECT_FALSE(bare.autoDeploy);
    EXPECT_FALSE(bare.apiGatewayManaged);
}

TEST(ApiGatewayStage, ThrottlingTexts) {
    struct Case {
        std::int64_t burst;
        double rate;
        const char* burstText;
        const char* rateText;
    };
    // Rates get one decimal, rounded from the binary value: 12.25 is an exact tie and goes to the
    // even digit, "12.2", while the double nearest 0.05 lies slightly above it and gives "0.1".
    // 1e15 must not switch to an exponent. The largest burst must keep all 19 digits, which a
    // detour through double would lose.
    const Case cases[] = {
        {0, 0.0, "0", "0.0"},
        {5000, 10000.0, "5000", "10000.0"},
        {1234567, 12.25, "1234567", "12.2"},
        {-1, 0.05, "-1", "0.1"},
        {std::numeric_limits<std::int64_t>::max(), 1e15, "9223372036854775807", "1000000000000000.0"},
    };
    for (const Case& c : cases) {
        // The stage is filled by hand, without JSON, so a failure here points to the text methods
        // and not to the mapping.
        ApiGatewayStage stage;
        stage.throttlingBurstLimit = c.burst;
        stage.throttlingRateLimit = c.rate;
        EXPECT_EQ(stage.throttlingBurstLimitText(), c.burstText);
        EXPECT_EQ(stage.throttlingRateLimitText(), c.rateText) << c.rate;
    }
}

}  // namespace
}  // namespace pelko
