#include "Pelko/aws/DynamoDBWire.h"

#include "Pelko/aws/AwsClient.h"
#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/JsonDocument.h"
#include "Pelko/aws/ServiceInfo.h"

#include "support/FakeTransport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace pelko::aws;
using nlohmann::json;
using pelko::test::FakeTransport;
using ::testing::HasSubstr;

namespace {

using T = AttributeValue::Type;
using V = AttributeValue;

// A page holding one item whose attribute "a" is `wireValue`.
std::string pageWith(const std::string& wireValue) { return R"({"Items":[{"a":)" + wireValue + "}]}"; }

struct ValueCase {
    const char* name;
    std::string wire;
    AttributeValue expected;
};

std::vector<ValueCase> valueCases() {
    return {
        {"S", R"({"S":"hello \"w\u00f6rld\"\n"})", V::S("hello \"w\xc3\xb6rld\"\n")},
        {"EmptyS", R"({"S":""})", V::S("")},
        // 38 significant digits: more than a double holds, so the text must survive untouched.
        {"N", R"({"N":"-12345678901234567890.123456789012345678"})", V::N("-12345678901234567890.123456789012345678")},
        {"B", R"({"B":"aGkAAf8="})", V::B(std::string("hi\0\x01\xff", 5))},
        {"EmptyB", R"({"B":""})", V::B("")},
        {"SS", R"({"SS":["web","promo"]})", V::SS({"web", "promo"})},
        {"NS", R"({"NS":["1","2.50","-3e2"]})", V::NS({"1", "2.50", "-3e2"})},
        {"BS", R"({"BS":["AAE=","/w=="]})", V::BS({std::string("\0\x01", 2), "\xff"})},
        {"M", R"({"M":{"city":{"S":"Oslo"},"geo":{"M":{"lat":{"N":"59.9"}}},"none":{"NULL":true}}})",
         V::M({{"city", V::S("Oslo")}, {"geo", V::M({{"lat", V::N("59.9")}})}, {"none", V::Null()}})},
        {"EmptyM", R"({"M":{}})", V::M({})},
        {"L", R"({"L":[{"S":"x"},{"L":[{"BOOL":true},{"NS":["7"]}]},{"M":{"k":{"B":"AA=="}}}]})",
         V::L({V::S("x"), V::L({V::Bool(true), V::NS({"7"})}), V::M({{"k", V::B(std::string(1, '\0'))}})})},
        {"EmptyL", R"({"L":[]})", V::L({})},
        {"NullTrue", R"({"NULL":true})", V::Null()},
        {"BoolFalse", R"({"BOOL":false})", V::Bool(false)},
        {"BoolTrue", R"({"BOOL":true})", V::Bool(true)},
        // A type this build does not know, with content of every JSON kind: kept as its name.
        {"Unknown", R"({"VEC":[1.5,-2,"x",null,{"y":[true]}]})", V::Unknown("VEC")},
        {"UnknownScalar", R"({"Z":null})", V::Unknown("Z")},
    };
}

class AttributeValueKinds : public ::testing::TestWithParam<ValueCase> {};

TEST_P(AttributeValueKinds, ReadFromAPageAndFromADomAlike) {
    const ValueCase& c = GetParam();
    const ItemPage page = readItemPage(pageWith(c.wire));
    ASSERT_EQ(page.items.size(), 1u);
    ASSERT_EQ(page.items[0].size(), 1u);
    EXPECT_EQ(page.items[0].at("a"), c.expected);
    EXPECT_EQ(page.items[0].at("a").type(), c.expected.type());

    EXPECT_EQ(fromWire(json::parse(c.wire)), c.expected);
}

TEST_P(AttributeValueKinds, WritesTheWireFormAndReadsItBack) {
    const ValueCase& c = GetParam();
    if (c.expected.type() == T::Unknown) {
        // Its content was skipped, so sending it back would send something else.
        EXPECT_THROW(toWire(c.expected), std::invalid_argument);
        return;
    }
    const json wire = toWire(c.expected);
    EXPECT_EQ(wire, json::parse(c.wire));
    EXPECT_EQ(fromWire(wire), c.expected);
}

INSTANTIATE_TEST_SUITE_P(DynamoDBWire, AttributeValueKinds, ::testing::ValuesIn(valueCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DynamoDBWire, ReadsAPageWithItsCountsAndLastEvaluatedKey) {
    // ConsumedCapacity (with nested objects and fractional numbers) is skipped; Count may come
    // before or after Items.
    const std::string body = R"({"ConsumedCapacity":{"TableName":"orders","CapacityUnits":0.5,"Table":{"CapacityUnits":0.5}},)"
                             R"("Items":[{"pk":{"S":"c#1"},"n":{"N":"1"}},{"pk":{"S":"c#2"},"tags":{"SS":["a"]}},{}],)"
                             R"("Count":3,"ScannedCount":10,)"
                             R"("LastEvaluatedKey":{"pk":{"S":"c#2"},"sk":{"N":"7"}}})";
    const ItemPage page = readItemPage(body);
    ASSERT_EQ(page.items.size(), 3u);
    EXPECT_EQ(page.items[0], AttributeMap({{"n", V::N("1")}, {"pk", V::S("c#1")}}));  // order does not matter
    EXPECT_EQ(page.items[1], AttributeMap({{"pk", V::S("c#2")}, {"tags", V::SS({"a"})}}));
    EXPECT_TRUE(page.items[2].empty());
    EXPECT_EQ(page.count, 3);
    EXPECT_EQ(page.scannedCount, 10);
    EXPECT_TRUE(page.hasMore());
    EXPECT_EQ(page.lastEvaluatedKey, AttributeMap({{"pk", V::S("c#2")}, {"sk", V::N("7")}}));
    EXPECT_EQ(toWire(page.lastEvaluatedKey), json::parse(R"({"pk":{"S":"c#2"},"sk":{"N":"7"}})"));
}

TEST(DynamoDBWire, ReadsTheLastPageAndAnEmptyOne) {
    const ItemPage last = readItemPage(R"({"Count":1,"Items":[{"pk":{"S":"x"}}],"ScannedCount":1})");
    EXPECT_EQ(last.items.size(), 1u);
    EXPECT_FALSE(last.hasMore());
    EXPECT_TRUE(last.lastEvaluatedKey.empty());

    // A filtered Scan can read items and return none of them, and still go on.
    const ItemPage empty = readItemPage(R"({"Count":0,"Items":[],"ScannedCount":25,"LastEvaluatedKey":{"pk":{"S":"y"}}})");
    EXPECT_TRUE(empty.items.empty());
    EXPECT_EQ(empty.count, 0);
    EXPECT_EQ(empty.scannedCount, 25);
    EXPECT_TRUE(empty.hasMore());

    // An empty body reads as an empty page, as callJson reads it as an empty object.
    const ItemPage none = readItemPage(" \n");
    EXPECT_TRUE(none.items.empty());
    EXPECT_FALSE(none.hasMore());
}

TEST(DynamoDBWire, AttributeMapLooksUpByNameAndReplaces) {
    AttributeMap map{{"a", V::S("1")}, {"b", V::N("2")}};
    EXPECT_EQ(map.find("c"), nullptr);
    EXPECT_THROW(map.at("c"), std::out_of_range);
    map.set("a", V::Bool(true));
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at("a"), V::Bool(true));
    EXPECT_NE(map, AttributeMap({{"a", V::Bool(true)}, {"b", V::N("3")}}));
    EXPECT_NE(map, AttributeMap({{"a", V::Bool(true)}}));
}

struct ErrorCase {
    const char* name;
    std::string body;
    const char* message;  // a part of the error text
};

void expectUnreadable(const std::function<void()>& read, const std::string& message) {
    try {
        read();
        ADD_FAILURE() << "no error; expected one about: " << message;
    } catch (const AwsClientError& e) {
        EXPECT_EQ(e.kind(), AwsClientError::Kind::parse);
        EXPECT_THAT(e.what(), HasSubstr(message));
    }
}

TEST(DynamoDBWire, UnreadablePagesAreParseErrors) {
    const std::vector<ErrorCase> cases = {
        {"truncated", R"({"Items":[{"a":{"S":"x"}})", "not valid JSON"},
        {"not JSON", "<html>Bad gateway</html>", "not valid JSON"},
        {"trailing text", R"({"Items":[]} x)", "not valid JSON"},
        {"array body", "[]", "not a JSON object"},
        {"string body", R"("Items")", "not a JSON object"},
        {"Items object", R"({"Items":{}})", "Items that is not an array"},
        {"Items null", R"({"Items":null})", "Items that is not an array"},
        {"Count text", R"({"Count":"3"})", "Count that is not an integer"},
        {"Count fraction", R"({"Count":1.5})", "Count that is not an integer"},
        {"ScannedCount negative", R"({"ScannedCount":-1})", "ScannedCount that is not a count"},
        {"LastEvaluatedKey array", R"({"LastEvaluatedKey":[]})", "LastEvaluatedKey that is not an object"},
        {"item array", R"({"Items":[[]]})", "an item that is not an object"},
        {"item string", R"({"Items":["x"]})", "an item that is not an object"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectUnreadable([&] { readItemPage(c.body); }, c.message);
    }
}

TEST(DynamoDBWire, UnreadableValuesAreParseErrorsOnBothRoutes) {
    const std::vector<ErrorCase> cases = {
        {"plain string", R"("x")", "an attribute value that is not an object"},
        {"no member", R"({})", "an attribute value with no member"},
        {"two members", R"({"S":"x","N":"1"})", "more than one member"},
        {"S number", R"({"S":1})", "whose S member is not a string"},
        {"N array", R"({"N":["1"]})", "whose N member is not a string"},
        {"B not base64", R"({"B":"!!!!"})", "not base64"},
        {"BS not base64", R"({"BS":["AA==","*"]})", "not base64"},
        {"SS number", R"({"SS":["a",2]})", "whose SS member is not an array of strings"},
        {"NS string", R"({"NS":"1"})", "whose NS member is not an array of strings"},
        {"M array", R"({"M":[]})", "whose M member is not an object"},
        {"M of a bare value", R"({"M":{"k":"v"}})", "an attribute value that is not an object"},
        {"L object", R"({"L":{}})", "whose L member is not an array"},
        {"L of a bare value", R"({"L":["x"]})", "a list element that is not an attribute value"},
        {"BOOL text", R"({"BOOL":"true"})", "whose BOOL member is not a boolean"},
        {"NULL null", R"({"NULL":null})", "whose NULL member is not a boolean"},
        {"nested error", R"({"L":[{"M":{"k":{"N":2}}}]})", "whose N member is not a string"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectUnreadable([&] { readItemPage(pageWith(c.body)); }, c.message);
        expectUnreadable([&] { fromWire(json::parse(c.body)); }, c.message);
    }
}

// A number wrapped in `levels` maps and lists, alternating, as wire text and as a value.
std::string nestedWire(int levels) {
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        open += i % 2 ? R"({"L":[)" : R"({"M":{"k":)";
        close = (i % 2 ? "]}" : "}}") + close;
    }
    return open + R"({"N":"1"})" + close;
}

AttributeValue nestedValue(int levels) {
    AttributeValue v = AttributeValue::N("1");
    for (int i = levels - 1; i >= 0; --i) {
        v = i % 2 ? AttributeValue::L({std::move(v)}) : AttributeValue::M({{"k", std::move(v)}});
    }
    return v;
}

TEST(DynamoDBWire, ValuesNestedDeeperThanDynamoDBAllowsAreRefusedOnEveryRoute) {
    const std::string tooDeep = "nested deeper than the 32 levels of maps and lists DynamoDB allows";
    // 32 levels of M and L are DynamoDB's own limit: read, written and read back alike.
    const AttributeValue deepest = nestedValue(32);
    EXPECT_EQ(readItemPage(pageWith(nestedWire(32))).items.at(0).at("a"), deepest);
    EXPECT_EQ(fromWire(json::parse(nestedWire(32))), deepest);
    EXPECT_EQ(fromWire(toWire(deepest)), deepest);

    for (int levels : {33, 50'000}) {
        SCOPED_TRACE(levels);
        const std::string wire = nestedWire(levels);
        expectUnreadable([&] { readItemPage(pageWith(wire)); }, tooDeep);
        expectUnreadable([&] { readItemPage(R"({"Items":[],"LastEvaluatedKey":{"a":)" + wire + "}}"); }, tooDeep);
        expectUnreadable([&] { fromWire(json::parse(wire)); }, tooDeep);
        expectUnreadable([&] { fromWireMap(json::parse(R"({"a":)" + wire + "}")); }, tooDeep);
    }
    try {
        toWire(AttributeMap{{"a", nestedValue(33)}});
        ADD_FAILURE() << "a value nested 33 levels was written";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(tooDeep), std::string::npos) << e.what();
    }
}

TEST(DynamoDBWire, CallJsonTextSendsTheOperationAndReturnsTheBodyAsIs) {
    auto transport = std::make_shared<FakeTransport>();
    ClientConfig config;
    config.region = "eu-west-1";
    config.credentials = std::make_shared<StaticCredentialsProvider>(AwsCredentials{"AKIDEXAMPLE", "secret", "", std::nullopt});
    config.transport = transport;
    config.env = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
    config.retry.sleep = [](std::chrono::milliseconds) {};
    AwsClient client(services::dynamodb(), config);

    const std::string body = R"({"Count":1,"Items":[{"pk":{"S":"a"}}],"ScannedCount":1})";
    transport->respond(200, body);
    const AttributeMap start{{"pk", V::S("0")}};
    const std::string text =
        client.callJsonText("Scan", {{"TableName", "orders"}, {"Limit", 1}, {"ExclusiveStartKey", toWire(start)}});
    EXPECT_EQ(text, body);
    const auto request = transport->lastRequest();
    EXPECT_EQ(request.header("X-Amz-Target"), "DynamoDB_20120810.Scan");
    EXPECT_EQ(request.header("Content-Type"), "application/x-amz-json-1.0");
    EXPECT_EQ(request.json(), json::parse(R"({"TableName":"orders","Limit":1,"ExclusiveStartKey":{"pk":{"S":"0"}}})"));
    EXPECT_EQ(readItemPage(text).items.at(0).at("pk"), V::S("a"));

    // Error answers are thrown as by callJson, not handed back as text.
    transport->respond(400, R"({"__type":"com.amazonaws.dynamodb.v20120810#ResourceNotFoundException","message":"no table"})");
    try {
        client.callJsonText("Scan", {{"TableName", "missing"}});
        FAIL() << "a 400 answer should throw";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "ResourceNotFoundException");
        EXPECT_EQ(e.message(), "no table");
    }
}

}  // namespace
