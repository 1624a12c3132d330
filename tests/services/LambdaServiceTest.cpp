// LambdaService against recorded rest-json answers: the requests it sends (paths, queries, headers,
// bodies, signatures) and what it makes of the answers.

#include "Pelko/services/LambdaService.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/Crypto.h"
#include "support/FakeTransport.h"
#include "support/ProfileServiceTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <regex>

namespace pelko {
namespace {

using aws::AwsServiceError;
using nlohmann::json;
using test::fixture;
using test::RecordedRequest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The function these tests ask about. ListFunctions must give it back unchanged as orders-api's
// ARN, and the tag operations send it inside a URL path.
constexpr const char* kArn = "arn:aws:lambda:eu-west-1:123456789012:function:orders-api";
// kArn as one path segment: each of its six colons becomes %3A, while letters, digits and hyphens
// are unreserved and stay as they are. The two constants must be changed together.
constexpr const char* kEncodedArn = "arn%3Aaws%3Alambda%3Aeu-west-1%3A123456789012%3Afunction%3Aorders-api";

// Sets up one profile and puts scripted answers in front of the service. An answer has to be
// queued on transport_ before the call that uses it, and answers are used up in the order they
// were queued. After the call the test reads back what the transport recorded.
class LambdaServiceTest : public test::ProfileServiceTest<LambdaService> {
protected:
    // The base's SetUp runs before the profile is written. configured() binds to this profile by
    // its name, "work".
    void SetUp() override {
        ProfileServiceTest::SetUp();
        writeProfile("work", "AKIDLAMBDA");
    }

    // Queues a recorded answer from the lambda fixtures, with the JSON content type. Tests that
    // need other headers, an empty body or a body written in place call transport_->respond
    // themselves.
    void respondWith(const std::string& fixtureName, int status = 200) {
        transport_->respond(status, fixture("lambda/" + fixtureName), {{"Content-Type", "application/json"}});
    }

    // Binds the service to the profile and region and keeps the result in bound_, which the
    // returned reference points into. Another call replaces bound_, so don't hold on to the
    // reference across one. Tests that go on with bound_ directly must have called this first.
    const LambdaService& configured() {
        bound_ = service_.configure("work", "eu-west-1");
        return *bound_;
    }

    // Hides the base's function of the same name and supplies the error and the text that all
    // Lambda operations share. The call inside has to be qualified, because the plain name would
    // find this one-argument version.
    void expectNotConfigured(const std::function<void(const LambdaService&)>& call) {
        ProfileServiceTest::expectNotConfigured(call, LambdaServiceError::notConfigured(),
                                                "Lambda service is not configured. Please select a profile and region.");
    }
};

// Each operation is called on a service that was never configured and must refuse with the same
// error. An operation added to LambdaService needs a line here, since nothing else in this test
// would notice a missing check.
TEST_F(LambdaServiceTest, EveryOperationNeedsAClient) {
    expectNotConfigured([](const LambdaService& s) { s.listFunctions(); });
    expectNotConfigured([](const LambdaService& s) { s.invoke("f", "{}"); });
    expectNotConfigured([](const LambdaService& s) { s.deleteFunction("f"); });
    expectNotConfigured([](const LambdaService& s) { s.updateFunctionConfiguration("f", 256, 10, std::nullopt); });
    expectNotConfigured([](const LambdaService& s) { s.listTags(kArn); });
    expectNotConfigured([](const LambdaService& s) { s.tagResource(kArn, {{"a", "b"}}); });
    expectNotConfigured([](const LambdaService& s) { s.untagResource(kArn, {"a"}); });
}

// Two queued pages give one list in page order. The first request carries no Marker, and the
// second carries the one the first page handed out. Exactly two requests shows that the listing
// stops at the page without a further marker.
TEST_F(LambdaServiceTest, ListFunctionsFollowsNextMarkerToTheEnd) {
    respondWith("ListFunctions-page1.json");
    respondWith("ListFunctions-page2.json");

    const auto functions = configured().listFunctions();

    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].host(), "lambda.eu-west-1.amazonaws.com");
    EXPECT_EQ(requests[0].path(), "/2015-03-31/functions/");
    EXPECT_EQ(requests[0].query(), "MaxItems=10000") << "the largest page; no FunctionVersion or MasterRegion";
    EXPECT_EQ(requests[1].path(), "/2015-03-31/functions/");
    EXPECT_EQ(requests[1].queryParam("Marker"), "eyJNYXJrZXIiOiAidGh1bWJuYWlsZXIifQ==");

    ASSERT_EQ(functions.size(), 3u);
    const LambdaFunction& orders = functions[0];
    EXPECT_EQ(orders.functionName, "orders-api");
    EXPECT_EQ(orders.functionArn, kArn);
    EXPECT_EQ(orders.runtime, "nodejs20.x");
    EXPECT_EQ(orders.handler, "index.handler");
    EXPECT_EQ(orders.role, "arn:aws:iam::123456789012:role/orders-api-role");
    EXPECT_EQ(orders.memorySize, 512);
    EXPECT_EQ(orders.timeout, 30);
    EXPECT_EQ(orders.codeSizeText(), "1.5 KB");
    EXPECT_EQ(orders.lastModified, "2026-03-01T12:00:00.000+0000");
    EXPECT_EQ(orders.description, "Serves the orders API");
    // The whole map is compared, so a variable that is lost, added or changed in case fails here.
    // The order in which the pairs are written doesn't matter.
    EXPECT_EQ(orders.environment,
              (std::map<std::string, std::string>{{"API_KEY", "not-a-real-key"}, {"TABLE", "orders"}, {"b", "lower"}}));
    EXPECT_THAT(orders.layers, ElementsAre("arn:aws:lambda:eu-west-1:123456789012:layer:shared:3",
                                           "arn:aws:lambda:eu-west-1:123456789012:layer:otel:12"));
    EXPECT_EQ(orders.state.label(), "Active");
    EXPECT_THAT(orders.tags, IsEmpty()) << "a listing carries no tags";

    EXPECT_EQ(functions[1].functionName, "thumbnailer");
    // The text stays at 1024.0 KB and isn't carried over to 1.0 MB.
    EXPECT_EQ(functions[1].codeSizeText(), "1024.0 KB");
    // Only the first letter of a label is a capital, so a state name made of several words comes
    // out run together.
    EXPECT_EQ(functions[1].state.label(), "Activenoninvocable");
    EXPECT_THAT(functions[1].environment, IsEmpty());
    EXPECT_EQ(functions[2].functionName, "nightly-report");
    EXPECT_EQ(functions[2].codeSizeText(), "2.5 GB");
    EXPECT_TRUE(functions[2].state.is(LambdaStateCase::failed));
}

// What a sparse record is expected to show: a placeholder for the ARN and the runtime, and
// Lambda's own defaults of 128 MB and 3 seconds for memory and timeout.
TEST_F(LambdaServiceTest, AMinimalRecordAndAnEmptyRegion) {
    respondWith("ListFunctions-minimal.json");
    const auto functions = configured().listFunctions();
    ASSERT_EQ(functions.size(), 1u);
    EXPECT_EQ(functions[0].functionArn, "unknown");
    EXPECT_EQ(functions[0].runtime, "-");
    EXPECT_EQ(std::to_string(functions[0].memorySize), "128");
    EXPECT_EQ(std::to_string(functions[0].timeout), "3");
    EXPECT_EQ(functions[0].codeSizeText(), "0 B");
    EXPECT_EQ(functions[0].state.label(), "Active");

    // No functions is a valid answer and gives an empty list, not an error. The count of two below
    // covers both listings, one request each.
    transport_->respond(200, R"({"Functions": []})");
    EXPECT_THAT(configured().listFunctions(), IsEmpty());
    EXPECT_EQ(transport_->requestCount(), 2u);
}

TEST_F(LambdaServiceTest, AFailingPageFailsTheWholeList) {
    respondWith("ListFunctions-page1.json");
    // An empty page that still has a NextMarker isn't the end of the list: the third request must
    // go out, and it is the one that fails.
    transport_->respond(200, R"({"Functions": [], "NextMarker": "third"})");
    respondWith("error-ResourceNotFound.json", 404);
    try {
        // The functions of the first page must not come back as if they were the whole list; the
        // error has to reach the caller.
        configured().listFunctions();
        FAIL() << "expected the third page's error";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.httpStatus(), 404);
    }
    // One request for each page: the 404 isn't tried again.
    EXPECT_EQ(transport_->requestCount(), 3u);
}

TEST_F(LambdaServiceTest, InvokeSendsThePayloadUntrimmedOrNotAtAll) {
    // Pairs what the caller passes with the body that must go out.
    struct Case {
        std::optional<std::string> payload;
        std::optional<std::string> sent;  // none: no body
    };
    // The white space test only decides whether there is a body; it never changes one. So " {} "
    // keeps both its spaces and the trailing newline after {"a": 1} is sent, while "   " and "\n"
    // count as no payload, like an empty or absent one. Text that isn't JSON goes out as it is,
    // leaving the judgement to Lambda.
    const Case cases[] = {
        {" {} ", " {} "},
        {"{\"a\": 1}\n", "{\"a\": 1}\n"},
        {"not json", "not json"},
        {"   ", std::nullopt},
        {"\n", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        transport_->respond(200, "{\"ok\":true}");
        configured().invoke("orders-api", c.payload);
        const RecordedRequest request = transport_->lastRequest();
        SCOPED_TRACE(c.payload.value_or("(none)"));
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path(), "/2015-03-31/functions/orders-api/invocations");
        EXPECT_EQ(request.query(), "");
        // Asks Lambda to return the end of the function's log in the X-Amz-Log-Result header,
        // which is where logText comes from.
        EXPECT_EQ(request.header("X-Amz-Log-Type"), "Tail");
        // Without this header Lambda runs the function synchronously, so the answer carries the
        // function's own result.
        EXPECT_FALSE(request.hasHeader("X-Amz-Invocation-Type"));
        // The answer comes when the function is done, up to its 15-minute timeout.
        EXPECT_GE(request.options.readTimeout, std::chrono::minutes(15));
        // The limit on the whole transfer needs the same room as the read limit; a shorter one
        // would cut off a slow function even though the read limit allowed it.
        EXPECT_GE(request.options.totalTimeout, std::chrono::minutes(15));
        if (c.sent) EXPECT_EQ(request.body, *c.sent);
        else EXPECT_TRUE(request.body.empty());
    }
}

TEST_F(LambdaServiceTest, InvokeReadsStatusPayloadAndLogTail) {
    const std::string tail = "START RequestId: 1\nEND RequestId: 1\n";
    // The payload has a statusCode of its own, 500, which must not be mistaken for the HTTP
    // status, 200. The function error header doesn't turn the call into an exception: the payload
    // and the log are still handed over.
    transport_->respond(200, "{\"statusCode\": 500, \"body\": \"boom\"}",
                        {{"X-Amz-Log-Result", aws::base64Encode(tail)}, {"X-Amz-Function-Error", "Unhandled"}});
    auto result = configured().invoke("orders-api", "{}");
    EXPECT_EQ(result.statusCode, 200);
    EXPECT_EQ(result.responseText, "{\"statusCode\": 500, \"body\": \"boom\"}");
    EXPECT_EQ(result.logText, tail);

    // With neither a body nor a log header, both texts are empty and the status is still reported.
    transport_->respond(202, "");
    result = bound_->invoke("orders-api", std::nullopt);
    EXPECT_EQ(result, (LambdaService::InvokeResult{202, "", ""}));

    transport_->respond(200, std::string("\xff\xfe", 2));
    EXPECT_EQ(bound_->invoke("orders-api", std::nullopt).responseText, "") << "a payload that is not UTF-8";
}

// Any departure from exact base64 gives an empty text, never a partly decoded one. The four bytes
// of "tail" encode to six characters and two padding signs, dGFpbA==, and the faulty headers here
// are mostly that value with one thing changed. In the last case the base64 is sound but the bytes
// are not: 0xc3 opens a two-byte UTF-8 sequence and 0x28 cannot continue it.
TEST_F(LambdaServiceTest, LogResultIsStrictBase64OfUtf8) {
    const std::pair<std::string, std::string> cases[] = {
        {aws::base64Encode("tail"), "tail"},
        {"", ""},
        {"dGFpbA", ""},                                    // padding left out
        {"dGFp bA==", ""},                                  // white space inside
        {" dGFpbA==", ""},                                  // white space before
        {"dGFpbA==\n", ""},                                 // a line break after
        {"dG*pbA==", ""},                                   // outside the alphabet
        {aws::base64Encode(std::string("\xc3\x28", 2)), ""},  // not UTF-8
    };
    for (const auto& [header, text] : cases) EXPECT_EQ(decodeLogResult(header), text) << header;
}

TEST_F(LambdaServiceTest, DeleteAndUpdateConfiguration) {
    transport_->respond(204, "");
    // The space in the name shows that it is percent-encoded into the path, as %20 and not as a
    // plus sign.
    configured().deleteFunction("orders api");
    RecordedRequest request = transport_->lastRequest();
    EXPECT_EQ(request.method, "DELETE");
    EXPECT_EQ(request.path(), "/2015-03-31/functions/orders%20api");
    EXPECT_EQ(request.query(), "") << "no qualifier: the function as a whole";

    respondWith("ListFunctions-minimal.json");  // the answer (a FunctionConfiguration) is not read
    bound_->updateFunctionConfiguration("orders-api", 192, 900, std::nullopt);
    request = transport_->lastRequest();
    EXPECT_EQ(request.method, "PUT");
    EXPECT_EQ(request.path(), "/2015-03-31/functions/orders-api/configuration");
    // Comparing the whole body shows that the absent environment is left out altogether. Lambda
    // keeps a setting that the request doesn't name, whereas an empty Environment sent along would
    // replace the function's variables.
    EXPECT_EQ(request.json(), (json{{"MemorySize", 192}, {"Timeout", 900}}));

    transport_->respond(200, "{}");
    // The other way round: only the variables are sent, so memory and timeout must not appear, not
    // even as null. The map goes under Environment.Variables, as Lambda's API nests it.
    bound_->updateFunctionConfiguration("orders-api", std::nullopt, std::nullopt,
                                        std::map<std::string, std::string>{{"K", "v"}});
    EXPECT_EQ(transport_->lastRequest().json(), (json{{"Environment", {{"Variables", {{"K", "v"}}}}}}));
}

// The SigV4 signature of a recorded request, worked out here from its own canonical request, with
// the path as AWS expects it for Lambda: the encoded path encoded once more.
std::string expectedSignature(const RecordedRequest& request, const std::string& canonicalPath,
                              const std::string& canonicalQuery) {
    // Day, region, service and the list of signed headers are read from the request's own
    // Authorization header, so the result doesn't depend on the clock. Only the signature is
    // worked out afresh. The caller passes the path and query in canonical form, which differs
    // from the form sent.
    const std::string authorization = request.header("Authorization");
    std::smatch m;
    const std::regex pattern("Credential=([^/]+)/([0-9]{8})/([^/]+)/([^/]+)/aws4_request, SignedHeaders=([^,]+),");
    // This text can't equal a signature, so the comparison fails and shows the header that didn't
    // match.
    if (!std::regex_search(authorization, m, pattern)) return "unreadable Authorization: " + authorization;
    const std::string day = m[2], region = m[3], service = m[4], signedHeaders = m[5];
    std::string headers;
    std::stringstream names(signedHeaders);
    // The headers must follow the order of the signed list, one "name:value" line each. Host is
    // taken from the request's URL through host(), not looked up among the recorded headers.
    for (std::string name; std::getline(names, name, ';');) {
        headers += name + ":" + (name == "host" ? request.host() : request.header(name)) + "\n";
    }
    // Each header line already ends in a newline, so the one added after them makes the blank line
    // SigV4 requires between the headers and the list of their names. A request without a body is
    // signed with the hash of the empty string.
    const std::string canonical = request.method + "\n" + canonicalPath + "\n" + canonicalQuery + "\n" + headers +
                                  "\n" + signedHeaders + "\n" + aws::sha256Hex(request.body);
    const std::string scope = day + "/" + region + "/" + service + "/aws4_request";
    const std::string toSign =
        "AWS4-HMAC-SHA256\n" + request.header("X-Amz-Date") + "\n" + scope + "\n" + aws::sha256Hex(canonical);
    // The signing key is a chain in which each HMAC's raw bytes are the key of the next; hex is
    // used only for the final signature. The secret after "AWS4" has to be the one writeProfile
    // gives the profile, or no signature will match.
    std::string key = aws::hmacSha256("AWS4s3cr3t", day);
    key = aws::hmacSha256(key, region);
    key = aws::hmacSha256(key, service);
    key = aws::hmacSha256(key, "aws4_request");
    return aws::toHex(aws::hmacSha256(key, toSign));
}

std::string signatureOf(const RecordedRequest& request) {
    const std::string authorization = request.header("Authorization");
    const auto at = authorization.find("Signature=");
    // "Signature=" is ten characters long, and the signature runs from there to the end of the
    // header. A missing one gives an empty string, which never equals a computed signature.
    return at == std::string::npos ? std::string() : authorization.substr(at + 10);
}

TEST_F(LambdaServiceTest, TagPathsCarryTheEncodedArnAndAreSignedEncodedTwice) {
    // The path as it is signed, not as it is sent. A colon is sent as %3A, and encoding that again
    // turns its percent sign into %25, which gives %253A. Signing the path as sent would make AWS
    // refuse the request.
    const std::string signedPath = "/2017-03-31/tags/arn%253Aaws%253Alambda%253Aeu-west-1%253A123456789012%253Afunction%253Aorders-api";

    respondWith("ListTags.json");
    EXPECT_EQ(configured().listTags(kArn), (TagMap{{"Name", "Orders"}, {"team", "payments"}}));
    RecordedRequest request = transport_->lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path(), std::string("/2017-03-31/tags/") + kEncodedArn);
    EXPECT_EQ(signatureOf(request), expectedSignature(request, signedPath, ""));

    transport_->respond(204, "");
    bound_->tagResource(kArn, {{"team", "payments"}, {"Name", "Orders"}});
    request = transport_->lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path(), std::string("/2017-03-31/tags/") + kEncodedArn);
    // JSON objects compare by key, so the order in which the tags were passed doesn't matter.
    EXPECT_EQ(request.json(), (json{{"Tags", {{"Name", "Orders"}, {"team", "payments"}}}}));
    EXPECT_EQ(signatureOf(request), expectedSignature(request, signedPath, ""));

    transport_->respond(204, "");
    bound_->untagResource(kArn, {"team", "a b"});
    request = transport_->lastRequest();
    EXPECT_EQ(request.method, "DELETE");
    EXPECT_EQ(request.path(), std::string("/2017-03-31/tags/") + kEncodedArn);
    // One tagKeys parameter for each key, in the caller's order, with the space as %20.
    EXPECT_EQ(request.query(), "tagKeys=team&tagKeys=a%20b");
    EXPECT_TRUE(request.body.empty());
    // The canonical query is sorted, so "a b" comes before "team" here although it was sent after
    // it. Unlike the path, the query's values are encoded only once: %20 stays %20.
    EXPECT_EQ(signatureOf(request), expectedSignature(request, signedPath, "tagKeys=a%20b&tagKeys=team"));

    transport_->respond(200, "{}");
    EXPECT_THAT(bound_->listTags(kArn), IsEmpty()) << "an answer without Tags";
}

}  // namespace
}  // namespace pelko
