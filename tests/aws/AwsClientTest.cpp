/*
 * Drives AwsClient against a scripted transport and checks what it puts on the wire and what it
 * makes of each answer: request encoding, signing, error mapping, retries, read-backs, deadlines
 * and presigned links. A test queues answers or failures on the transport, makes a call, then
 * reads back the recorded requests and the outcome. The harness hands each client config the same
 * transport, a fixed wall clock and a sleep that only records, so retry tests take no real time.
 * Answers are consumed in the order they were queued, so they must be scripted before the call
 * that uses them. Tests about deadlines or creation times also replace the steady clock and move
 * it by hand. The adaptive rate limiter is exercised on its own as well, with a clock counted in
 * seconds.
 */
#include "Pelko/aws/AwsClient.h"
#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/Crypto.h"
#include "Pelko/aws/SigV4Signer.h"
#include "Pelko/aws/Url.h"
#include "Pelko/services/ReadBack.h"

#include "support/FakeTransport.h"
#include "support/TempHome.h"
#include "support/JsonAnswer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

using namespace pelko::aws;
using pelko::test::FakeTransport;
using pelko::test::fixture;
using namespace std::chrono_literals;

namespace {

// Noon UTC on 1 March 2026. Expected values across the tests derive from it: the signing date
// 20260301T120000Z, the credential scope day 20260301 and the Date headers of the creation-time
// scenes. Changing it means changing those literals too.
const TimePoint kNow = std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + 12h;

// Carries a session token on purpose, so that signed requests must show X-Amz-Security-Token and
// presigned links must carry it in the query. The key id reappears in the expected credential
// scopes, and in an error body that must not be echoed.
AwsCredentials testCredentials() {
    return AwsCredentials{"AKIDEXAMPLE", "wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY", "SESSIONTOKEN", std::nullopt};
}

// Counts how often the client asks for credentials while handing out the usual ones, which lets a
// test tell one resolution per call from one per attempt.
class CountingProvider : public CredentialsProvider {
public:
    AwsCredentials credentials() override {
        ++calls;
        return testCredentials();
    }
    // Atomic, so the count stays exact whichever thread the client resolves credentials on.
    std::atomic<int> calls{0};
};

// Stands for a credentials source that cannot deliver. The exception carries the kind
// `credentials`, and the test expects that kind to reach the caller unchanged.
class FailingProvider : public CredentialsProvider {
public:
    AwsCredentials credentials() override {
        throw AwsClientError(AwsClientError::Kind::credentials, "The profile has no credentials");
    }
};

// Bundles the transport and the recorded waits of one scenario. Table tests build a new one per
// case, because request counts and leftover scripted answers would otherwise carry over from one
// case to the next.
struct Harness {
    std::shared_ptr<FakeTransport> transport = std::make_shared<FakeTransport>();
    // Waits the client asked for, in order. Nothing really sleeps: a retry test reads the number
    // and length of the backoffs from here.
    std::vector<std::chrono::milliseconds> sleeps;

    // Builds a fresh config on each call, but all configs of one harness share its transport, so
    // two clients made from it draw on the same queue of answers and add to the same request
    // count. With `withCredentials` false the credentials pointer stays null, which is how the
    // tests ask for unsigned requests.
    ClientConfig config(std::string region = "us-east-1", bool withCredentials = true) {
        ClientConfig c;
        c.region = std::move(region);
        if (withCredentials) c.credentials = std::make_shared<StaticCredentialsProvider>(testCredentials());
        c.transport = transport;
        // No variable of the machine running the tests may redirect the requests.
        c.env = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
        // The lambda holds `this`, so the harness must stay where it is and outlive every client
        // made from this config. Copying or moving it would leave the waits going to the old
        // object.
        c.retry.sleep = [this](std::chrono::milliseconds d) { sleeps.push_back(d); };
        // Only the wall clock is fixed here. Deadlines run on the steady clock, which stays the
        // config's default unless a test sets `steadyClock` itself.
        c.clock = [] { return kNow; };
        return c;
    }
};

std::string endpointHost(const AwsClient& client) { return Url::parse(client.endpoint().url).host; }

// One attempt of a scripted call: an answer, or how the transport failed it.
enum class Fault { none, refused, resetAfterSending, timeoutAfterSending, connectTimeout };
// A default-constructed step is a success, so tables write `Step{}` for a good answer and name
// only what goes wrong. Status and body matter only when `fault` is `none`.
struct Step {
    Fault fault = Fault::none;
    int status = 200;
    // Deliberately not an empty object: the write tests take an empty answer to mean that a lost
    // attempt had already done the work, and a filled one to mean that the service answered.
    std::string body = R"({"done":"by this attempt"})";
};

// Queues the steps on the transport in the order the attempts will meet them. Two faults share the
// kind `timeout` and differ only in whether the request had gone out: `connectTimeout` passes
// false as the last argument, which lets even a non-idempotent write be repeated, while
// `timeoutAfterSending` leaves the write's fate unknown.
void script(FakeTransport& transport, const std::vector<Step>& steps) {
    for (const Step& s : steps) {
        switch (s.fault) {
        case Fault::none: transport.respond(s.status, s.body); break;
        case Fault::refused: transport.fail(TransportError::Kind::connect, "Connection refused"); break;
        case Fault::resetAfterSending: transport.failAfterSending(); break;
        case Fault::timeoutAfterSending: transport.failAfterSending(TransportError::Kind::timeout, "timeout"); break;
        case Fault::connectTimeout: transport.fail(TransportError::Kind::timeout, "Connection timed out", false); break;
        }
    }
}

}  // namespace

// ---- request serialization

TEST(AwsClientRequestTest, QueryAndEc2BodiesAreStrictlyEncoded) {
    // One value with each kind of character that form encoding can get wrong. A space must become
    // %20 and not a plus, a literal plus must become %2B, the two UTF-8 bytes of é become %C3%A9,
    // the slash and the asterisk are escaped, and the tilde stays as it is.
    const std::string tricky = "a&b=c+d e\xC3\xA9/~*";
    struct Case {
        const ServiceInfo* service;
        std::string action;
        QueryParams params;
        std::string expectedBody;
    };
    // Action and Version come first, then the parameters in the order they were given. The last
    // entry has no parameters and shows that nothing trails the version, not even an ampersand.
    const std::vector<Case> cases = {
        {&services::ec2(), "CreateTags",
         QueryParams{{"ResourceId.1", "i-1"}, {"Tag.1.Key", "Name"}, {"Tag.1.Value", tricky}},
         "Action=CreateTags&Version=2016-11-15&ResourceId.1=i-1&Tag.1.Key=Name&Tag.1.Value=a%26b%3Dc%2Bd%20e%C3%A9%2F~%2A"},
        {&services::iam(), "TagUser",
         QueryParams{{"UserName", "alice"}, {"Tags.member.1.Key", "k"}, {"Tags.member.1.Value", tricky}},
         "Action=TagUser&Version=2010-05-08&UserName=alice&Tags.member.1.Key=k&Tags.member.1.Value=a%26b%3Dc%2Bd%20e%C3%A9%2F~%2A"},
        {&services::sts(), "GetCallerIdentity", QueryParams{}, "Action=GetCallerIdentity&Version=2011-06-15"},
    };
    for (const Case& c : cases) {
        Harness h;
        h.transport->respond(200, "<" + c.action + "Response/>");
        AwsClient client(*c.service, h.config());
        XmlDocument doc = client.callQuery(c.action, c.params);
        EXPECT_EQ(doc.root().name(), c.action + "Response");

        auto r = h.transport->lastRequest();
        EXPECT_EQ(r.method, "POST") << c.action;
        EXPECT_EQ(r.url, client.endpoint().url + "/") << c.action;
        EXPECT_EQ(r.header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8") << c.action;
        EXPECT_EQ(r.body, c.expectedBody) << c.action;
        // Decodes each field again and compares it with the input. The literal body above pins the
        // exact bytes; this pins that a server decoding them gets the caller's value back.
        for (const auto& [key, value] : c.params.items()) {
            EXPECT_EQ(r.form(key), value) << c.action << " " << key << " must arrive intact";
        }
    }
}

TEST(AwsClientRequestTest, JsonRequestsCarryTargetAndVersion) {
    struct Case {
        const ServiceInfo* service;
        std::string operation;
        nlohmann::json input;
        std::string target, contentType, body;
    };
    const std::vector<Case> cases = {
        {&services::dynamodb(), "ListTables", {{"Limit", 5}}, "DynamoDB_20120810.ListTables",
         "application/x-amz-json-1.0", R"({"Limit":5})"},
        {&services::logs(), "DescribeLogGroups", nlohmann::json::object(), "Logs_20140328.DescribeLogGroups",
         "application/x-amz-json-1.1", "{}"},
        {&services::ecs(), "ListClusters", nullptr, "AmazonEC2ContainerServiceV20141113.ListClusters",
         "application/x-amz-json-1.1", "{}"},
        {&services::secretsManager(), "GetSecretValue", {{"SecretId", "a&b \xC3\xA9"}}, "secretsmanager.GetSecretValue",
         "application/x-amz-json-1.1", "{\"SecretId\":\"a&b \xC3\xA9\"}"},
    };
    for (const Case& c : cases) {
        Harness h;
        h.transport->respond(200, R"({"ok":true})");
        AwsClient client(*c.service, h.config());
        // Parses the answer into a plain JSON value, so that the comparison is by content and not
        // by spacing or key order.
        nlohmann::json out = pelko::test::asJson(client.callJson(c.operation, c.input));
        EXPECT_EQ(out, nlohmann::json({{"ok", true}}));

        auto r = h.transport->lastRequest();
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.url, client.endpoint().url + "/");
        EXPECT_EQ(r.header("X-Amz-Target"), c.target);
        EXPECT_EQ(r.header("Content-Type"), c.contentType);
        EXPECT_EQ(r.body, c.body);
        // The query-mode header belongs to SQS, as the next test shows. None of the services in
        // this table may send it.
        EXPECT_FALSE(r.hasHeader("x-amzn-query-mode")) << c.target;
    }
}

TEST(AwsClientRequestTest, SqsAsksForQueryCompatibleErrors) {
    Harness h;
    // A 200 without a body is queued on purpose: the same call then also pins that a JSON
    // operation without output yields an empty object instead of a parse error.
    h.transport->respond(200, "");
    AwsClient client(services::sqs(), h.config());
    EXPECT_EQ(pelko::test::asJson(client.callJson("ListQueues")), nlohmann::json::object()) << "an empty body is an empty object";
    auto r = h.transport->lastRequest();
    EXPECT_EQ(r.header("X-Amz-Target"), "AmazonSQS.ListQueues");
    EXPECT_EQ(r.header("x-amzn-query-mode"), "true");
}

TEST(AwsClientRequestTest, RestJsonSendsMethodPathQueryHeadersAndBody) {
    Harness h;
    // One answer for each of the three requests below, in that order. The last is a bodiless 204,
    // to show that the raw call passes the status through.
    h.transport->respond(200, R"({"Functions":[]})").respond(200, "{}").respond(204, "");
    AwsClient client(services::lambda(), h.config());

    RestRequest list;
    list.path = "/2015-03-31/functions/";
    // Query values are given unencoded and the client encodes them: "a b&c" must leave as
    // a%20b%26c. Left unescaped, the ampersand would split the value into a second parameter.
    list.query.add("MaxItems", "50").add("Marker", "a b&c");
    EXPECT_EQ(pelko::test::asJson(client.callRestJson(list)), nlohmann::json({{"Functions", nlohmann::json::array()}}));
    auto r = h.transport->lastRequest();
    // The request never set a method, so this also pins GET as the default.
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.url, client.endpoint().url + "/2015-03-31/functions/?MaxItems=50&Marker=a%20b%26c");
    EXPECT_FALSE(r.hasHeader("Content-Type")) << "no body, no Content-Type";

    RestRequest update;
    update.method = "PUT";
    // Unlike the query, the path is encoded by the caller. The client must send %20 as it stands;
    // encoding it again would give %2520 and name another function.
    update.path = "/2015-03-31/functions/" + uriEncode("my fn") + "/configuration";
    update.body = R"({"MemorySize":256})";
    update.headers.emplace_back("X-Custom", "1");
    client.callRestJson(update);
    r = h.transport->lastRequest();
    EXPECT_EQ(r.method, "PUT");
    EXPECT_EQ(r.path(), "/2015-03-31/functions/my%20fn/configuration");
    EXPECT_EQ(r.header("Content-Type"), "application/json");
    EXPECT_EQ(r.header("X-Custom"), "1");
    EXPECT_EQ(r.body, R"({"MemorySize":256})");

    RestRequest invoke;
    invoke.method = "POST";
    invoke.path = "/2015-03-31/functions/f/invocations";
    invoke.body = "raw";
    // Set by the caller, so the client's own default of application/json for bodies must give way.
    // The raw call is used because the answer has no JSON to parse.
    invoke.headers.emplace_back("Content-Type", "application/octet-stream");
    RestResponse resp = client.callRest(invoke);
    EXPECT_EQ(resp.status, 204);
    EXPECT_EQ(h.transport->lastRequest().header("Content-Type"), "application/octet-stream")
        << "a caller's Content-Type is kept";
}

TEST(AwsClientRequestTest, S3AddressingVirtualHostOrPathStyle) {
    // One addressing case. `virtualHost` says whether the bucket is expected in front of the host
    // name or as the first segment of the path, and `expectedPath` is the path as sent.
    struct Case {
        std::string name;
        std::string endpointUrl;  // empty = the AWS endpoint
        std::string bucket, path;
        bool virtualHost;
        std::string expectedPath;
    };
    const std::vector<Case> cases = {
        {"plain bucket on AWS", "", "my-bucket", "/photos/a%20b.jpg", true, "/photos/a%20b.jpg"},
        {"bucket operation on AWS", "", "my-bucket", "/", true, "/"},
        {"dotted bucket on AWS", "", "my.bucket", "/photos/cat.jpg", false, "/my.bucket/photos/cat.jpg"},
        {"legacy upper-case bucket", "", "My_Bucket", "/k", false, "/My_Bucket/k"},
        {"custom endpoint", "http://127.0.0.1:5000", "my-bucket", "/k/x.txt", false, "/my-bucket/k/x.txt"},
        {"custom endpoint, bucket operation", "http://127.0.0.1:5000", "my-bucket", "/", false, "/my-bucket"},
        {"no bucket (ListBuckets)", "", "", "/", false, "/"},
    };
    for (const Case& c : cases) {
        Harness h;
        h.transport->respond(200, "");
        ClientConfig config = h.config();
        // An empty override leaves the AWS endpoint in place, so the same assignment serves the
        // AWS and the custom cases. The check on `custom` below confirms which of the two was
        // taken.
        config.endpointOverrides.profileEndpointUrl = c.endpointUrl;
        AwsClient client(services::s3(), config);
        EXPECT_EQ(client.endpoint().custom, !c.endpointUrl.empty()) << c.name;

        RestRequest req;
        req.bucket = c.bucket;
        req.path = c.path;
        client.callRest(req);
        auto r = h.transport->lastRequest();
        const std::string host = Url::parse(client.endpoint().url).hostHeader();
        EXPECT_EQ(r.host(), c.virtualHost ? c.bucket + "." + host : host) << c.name;
        EXPECT_EQ(r.path(), c.expectedPath) << c.name;
    }
}

TEST(AwsClientRequestTest, S3SignsThePayloadHashAndKeepsKeysUnnormalized) {
    Harness h;
    h.transport->respond(200, "").respond(200, "");
    AwsClient client(services::s3(), h.config());

    RestRequest put;
    put.method = "PUT";
    put.bucket = "my-bucket";
    // The false argument leaves slashes alone, so only the space is escaped. The double slash and
    // the dot-dot segment are part of the object's key: collapsing them as one would in a file
    // path would address a different object.
    put.path = "/" + uriEncode("a//b/../c d.txt", false);
    put.body = "hello";
    client.callRest(put);
    auto r = h.transport->lastRequest();
    EXPECT_EQ(r.path(), "/a//b/../c%20d.txt") << "S3 keys are sent as they are";
    EXPECT_EQ(r.header("x-amz-content-sha256"), sha256Hex("hello"));
    EXPECT_FALSE(r.hasHeader("Content-Type")) << "rest-xml adds no Content-Type of its own";

    // The Authorization must be the one of an unnormalized, singly encoded path.
    HttpRequest again;
    // Signs the same method, URL and body a second time, directly through the signer, with the
    // parameters S3 requires. Equal Authorization headers then prove that the client passed just
    // these settings, which the signature alone would not reveal.
    again.method = "PUT";
    again.url = r.url;
    again.body = "hello";
    SigningParams params;
    params.region = "us-east-1";
    params.service = "s3";
    params.time = kNow;
    // Signature Version 4 normally normalizes the path and encodes it a second time; S3 is the
    // exception to both. With either flag left on, the canonical path would differ from the one
    // sent and the signatures would not match.
    params.normalizePath = false;
    params.doubleEncodePath = false;
    params.addContentSha256Header = true;
    SigV4Signer::sign(again, testCredentials(), params);
    EXPECT_EQ(r.header("Authorization"), findHeader(again.headers, "Authorization"));

    // The second half uploads from a file. The temporary directory has to stay alive until the
    // call has returned, because the client gets only the file's path.
    pelko::test::TempHome home;
    const std::string file = home.path() + "/upload.bin";
    pelko::test::writeFile(file, "streamed bytes");
    RestRequest upload;
    upload.method = "PUT";
    upload.bucket = "my-bucket";
    upload.path = "/big.bin";
    upload.bodyFile = file;
    client.callRest(upload);
    r = h.transport->lastRequest();
    // The payload of a file upload is not hashed, so the fixed marker takes the place of the
    // digest that a body held in memory gets. The recorded body shows that the file's content was
    // nevertheless what went out.
    EXPECT_EQ(r.header("x-amz-content-sha256"), "UNSIGNED-PAYLOAD");
    EXPECT_EQ(r.bodyFile, file);
    EXPECT_EQ(r.body, "streamed bytes");
}

TEST(AwsClientRequestTest, ContentMd5IsTheDigestOfTheBodyAndSigned) {
    Harness h;
    h.transport->respond(200, "").respond(200, "");
    AwsClient client(services::s3(), h.config());
    RestRequest tagging;
    tagging.method = "PUT";
    tagging.bucket = "my-bucket";
    // A query parameter with an empty value, the form in which S3 names a sub-resource such as the
    // bucket's tags.
    tagging.query.add("tagging", "");
    tagging.body = "<Tagging><TagSet/></Tagging>";
    tagging.contentMd5 = true;
    client.callRest(tagging);
    auto r = h.transport->lastRequest();
    // md5("<Tagging><TagSet/></Tagging>"), base64.
    EXPECT_EQ(r.header("Content-MD5"), base64Encode(md5(tagging.body)));
    // An MD5 digest has 16 bytes, and Base64 turns those into 24 characters with padding. This
    // rules out a Base64 of the 32-digit hex text, which would be 44 characters long.
    EXPECT_EQ(r.header("Content-MD5").size(), 24u);
    // The names of the signed headers are listed in lower case inside Authorization, which is why
    // the search is for content-md5. The header must therefore be added before signing, not after.
    EXPECT_NE(r.header("Authorization").find("content-md5"), std::string::npos) << "the digest is signed";

    // The same request goes out again with nothing but the flag changed, so a difference in the
    // headers can come only from the flag.
    tagging.contentMd5 = false;
    client.callRest(tagging);
    EXPECT_FALSE(h.transport->lastRequest().hasHeader("Content-MD5")) << "only when asked for";
}

TEST(AwsClientRequestTest, ResponseFileIsPassedToTheTransport) {
    pelko::test::TempHome home;
    Harness h;
    h.transport->respond(200, "object bytes");
    AwsClient client(services::s3(), h.config());
    RestRequest get;
    get.bucket = "b-1";
    get.path = "/k";
    // Asks for the answer's body to be written to this path. The test reads the file afterwards
    // instead of looking at the response's body.
    get.responseFile = home.path() + "/download.bin";
    RestResponse resp = client.callRest(get);
    EXPECT_EQ(resp.status, 200);
    EXPECT_EQ(pelko::test::readFile(get.responseFile), "object bytes");
}

TEST(AwsClientRequestTest, RefusesWhatCannotGoOnTheWire) {
    Harness h;
    AwsClient dynamo(services::dynamodb(), h.config());
    try {
        // The bytes FF and FE occur in no valid UTF-8 text, so the input cannot be written as
        // JSON. The failure must reach the caller as a configuration error of the client and not
        // as an exception of the JSON library.
        dynamo.callJson("PutItem", {{"Item", {{"k", {{"S", "\xFF\xFE"}}}}}});
        ADD_FAILURE() << "expected AwsClientError(configuration) for invalid UTF-8";
    } catch (const AwsClientError& e) {
        EXPECT_EQ(e.kind(), AwsClientError::Kind::configuration);
    }
    AwsClient s3(services::s3(), h.config());
    RestRequest put;
    put.method = "PUT";
    put.bucket = "b-1";
    put.path = "/k";
    // A carriage return and line feed end a header line in HTTP/1.1, so sending this value as it
    // stands would add a second header, x-amz-acl. The client must refuse the request instead.
    put.headers.emplace_back("x-amz-meta-note", "a\r\nx-amz-acl: public-read");
    try {
        s3.callRest(put);
        ADD_FAILURE() << "expected AwsClientError(configuration) for a header with a line break";
    } catch (const AwsClientError& e) {
        EXPECT_EQ(e.kind(), AwsClientError::Kind::configuration);
    }
    // Checked once at the end for both clients, since they share the transport. No answer was
    // scripted either: both refusals have to come before the transport is asked.
    EXPECT_EQ(h.transport->requestCount(), 0u);
}

// ---- signing

TEST(AwsClientSigningTest, SignedRequestsCarryAuthorizationDateTokenAndUserAgent) {
    // `scope` is the whole credential scope: access key id, day, region, service and the fixed
    // ending. The region in it is the one signed for, which need not be the one the client was
    // given.
    struct Case {
        const ServiceInfo* service;
        std::string region;
        std::string scope;
    };
    const std::vector<Case> cases = {
        {&services::ec2(), "eu-west-1", "AKIDEXAMPLE/20260301/eu-west-1/ec2/aws4_request"},
        // A global service signs for us-east-1 whatever the client's region.
        {&services::iam(), "eu-west-1", "AKIDEXAMPLE/20260301/us-east-1/iam/aws4_request"},
        {&services::dynamodb(), "ap-south-1", "AKIDEXAMPLE/20260301/ap-south-1/dynamodb/aws4_request"},
    };
    for (const Case& c : cases) {
        Harness h;
        // The answer has to parse in the service's own protocol, or the call would throw before
        // the recorded request could be checked.
        h.transport->respond(200, c.service->protocol == Protocol::json ? "{}" : "<R/>");
        AwsClient client(*c.service, h.config(c.region));
        if (c.service->protocol == Protocol::json) {
            client.callJson("ListTables");
        } else {
            client.callQuery("DescribeThings");
        }
        auto r = h.transport->lastRequest();
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. The signature after it is left out, because these cases pin the scope and
        // the headers, not the digest. On a mismatch only the first 80 characters are printed.
        EXPECT_EQ(r.header("Authorization").rfind("AWS4-HMAC-SHA256 Credential=" + c.scope + ", SignedHeaders=", 0), 0u)
            << "got: " << r.header("Authorization").substr(0, 80);
        EXPECT_EQ(r.header("X-Amz-Date"), "20260301T120000Z");
        EXPECT_EQ(r.header("X-Amz-Security-Token"), "SESSIONTOKEN");
        EXPECT_EQ(r.header("User-Agent"), std::string("Pelko/") + PELKO_VERSION);
    }
}

TEST(AwsClientSigningTest, UnsignedApisAndMissingCredentialsSendNoSignature) {
    struct Case {
        const ServiceInfo* service;
        bool withCredentials;
    };
    // Two different reasons for an unsigned request. The first client has credentials but talks to
    // a service whose calls take no signature; the other two have none to sign with. In both
    // situations the call must go out without any signing header, not fail.
    for (const Case& c : {Case{&services::ssoOidc(), true}, Case{&services::sso(), false}, Case{&services::ec2(), false}}) {
        Harness h;
        // An EC2 call parses XML and the two sign-on services parse JSON, so each gets an empty
        // answer it can read.
        h.transport->respond(200, c.service->protocol == Protocol::ec2 ? "<R/>" : "{}");
        AwsClient client(*c.service, h.config("us-east-1", c.withCredentials));
        if (c.service->protocol == Protocol::ec2) {
            client.callQuery("DescribeRegions");
        } else {
            RestRequest req;
            req.method = "POST";
            req.path = "/token";
            req.body = "{}";
            client.callRestJson(req);
        }
        auto r = h.transport->lastRequest();
        EXPECT_FALSE(r.hasHeader("Authorization")) << c.service->id;
        EXPECT_FALSE(r.hasHeader("X-Amz-Date")) << c.service->id;
        EXPECT_FALSE(r.hasHeader("X-Amz-Security-Token")) << c.service->id;
    }
}

TEST(AwsClientSigningTest, CredentialsAreResolvedAndTheRequestReSignedOnEveryAttempt) {
    Harness h;
    auto provider = std::make_shared<CountingProvider>();
    ClientConfig config = h.config();
    config.credentials = provider;
    int tick = 0;
    // The post-increment hands out noon for the first reading and one second later for the second,
    // which makes each attempt's signing time visible in X-Amz-Date. The expected dates hold only
    // while the client reads this clock once per attempt. `tick` is held by reference and has to
    // outlive the client.
    config.clock = [&tick] { return kNow + std::chrono::seconds(tick++); };
    h.transport->respond(503, "").respond(200, "<R/>");
    AwsClient client(services::ec2(), config);
    client.callQuery("DescribeInstances");

    auto requests = h.transport->requests();
    ASSERT_EQ(requests.size(), 2u);
    // One resolution per attempt. Credentials that expired or were renewed during a backoff would
    // otherwise be sent again in their old form.
    EXPECT_EQ(provider->calls.load(), 2);
    EXPECT_EQ(requests[0].header("X-Amz-Date"), "20260301T120000Z");
    EXPECT_EQ(requests[1].header("X-Amz-Date"), "20260301T120001Z");
    // With the same body and keys, only the new date can make the signatures differ, so the second
    // request was really signed again and not replayed.
    EXPECT_NE(requests[0].header("Authorization"), requests[1].header("Authorization"));
}

TEST(AwsClientSigningTest, CredentialFailureSendsNothing) {
    Harness h;
    ClientConfig config = h.config();
    config.credentials = std::make_shared<FailingProvider>();
    AwsClient client(services::ec2(), config);
    try {
        client.callQuery("DescribeInstances");
        ADD_FAILURE() << "expected AwsClientError(credentials)";
    } catch (const AwsClientError& e) {
        EXPECT_EQ(e.kind(), AwsClientError::Kind::credentials);
    }
    // No answer was scripted. The client has to ask for credentials before it touches the
    // transport, and must not fall back to an unsigned request when the provider fails.
    EXPECT_EQ(h.transport->requestCount(), 0u);
}

TEST(AwsClientSigningTest, TimeSpentGettingCredentialsIsNotTakenFromTheDeadline) {
    // Credentials that take longer than the call's whole deadline (the user typing an MFA code).
    class SlowProvider : public CredentialsProvider {
    public:
        // Really sleeps, since this test leaves the steady clock at its default. The 1100 ms are
        // longer than the whole 1000 ms deadline, so if the wait counted there would be no time
        // left for the request.
        AwsCredentials credentials() override {
            std::this_thread::sleep_for(std::chrono::milliseconds(1100));
            return testCredentials();
        }
    };
    Harness h;
    ClientConfig config = h.config();
    config.credentials = std::make_shared<SlowProvider>();
    config.deadline = std::chrono::milliseconds(1000);
    h.transport->respond(200, "<R/>");
    AwsClient client(services::ec2(), config);
    client.callQuery("DescribeInstances");
    const auto sent = h.transport->lastRequest().options.totalTimeout;
    // The attempt should get nearly the full 1000 ms. The bound of 500 ms leaves room for a slow
    // machine and still tells the two outcomes apart.
    EXPECT_GT(sent, std::chrono::milliseconds(500)) << "the attempt was given " << sent.count() << " ms of the 1000 ms deadline";
}

// The first credentials of a call that reads before its write are had before anything else: the
// time the user takes to type an MFA code counts in no step's bound, the read before's included.
TEST(AwsClientSigningTest, TimeSpentGettingCredentialsIsTakenFromNoStepOfACreate) {
    // Moves the test's steady clock by 10 s the first time it is asked, as a person typing a code
    // would, and costs nothing after that. The clock is held by reference, so it must be declared
    // before the provider and outlive it.
    class TypingProvider : public CredentialsProvider {
    public:
        explicit TypingProvider(SteadyTime& steady) : steady_(steady) {}
        AwsCredentials credentials() override {
            if (!asked_) steady_ += 10s;
            asked_ = true;
            return testCredentials();
        }

    private:
        SteadyTime& steady_;
        bool asked_ = false;
    };
    Harness h;
    // An arbitrary start well away from zero, so that a time computed before the start of the call
    // is still a valid value and not a special case.
    SteadyTime steady = SteadyTime{} + 100h;
    ClientConfig config = h.config();
    config.deadline = 3s;
    config.steadyClock = [&steady] { return steady; };
    config.credentials = std::make_shared<TypingProvider>(steady);
    // The 404 answers the GetUser of the read before, which finds the name free; the 200 answers
    // the create. In the other order the create would be refused.
    h.transport->respond(404, fixture("iam/error-NoSuchEntity.xml")).respond(200, "<CreateUserResponse/>");
    AwsClient client(services::iam(), config);
    // The options wrap a non-idempotent create with a lookup by name. The lookup runs before the
    // first attempt through the client it is handed, so its request passes through the same
    // transport and is recorded as well.
    client.callQuery("CreateUser", {{"UserName", "alice"}},
                     pelko::creatingByName(kNotIdempotentCall, "user", "alice",
                                           [](AwsClient& reader) -> std::optional<pelko::FoundByName> {
                                               try {
                                                   reader.callQuery("GetUser", {{"UserName", "alice"}});
                                               } catch (const AwsServiceError&) {
                                               }
                                               // Nothing found. In this script the lookup ends here
                                               // because GetUser is answered with NoSuchEntity,
                                               // whose exception is dropped just above.
                                               return std::nullopt;
                                           }));
    const auto requests = h.transport->requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& r : requests) {
        // The deadline is 3 s and two thirds of it are 2 s. After the provider's jump the steady
        // clock stands still, so both requests must be given exactly 2 s. Had the 10 s been
        // counted, the deadline would already have passed before the first request.
        EXPECT_EQ(r.options.totalTimeout, 2s) << r.form("Action") << " is given the two thirds of the deadline kept for it";
    }
}

// ---- errors

TEST(AwsClientErrorTest, EachProtocolsErrorAnswerBecomesAServiceError) {
    // One error answer and everything the exception should say about it. `method` is used only for
    // the REST protocols, and its default lets most rows leave it out; the HEAD rows need it
    // because the generated message names the method.
    struct Case {
        std::string name;
        const ServiceInfo* service;
        int status;
        HttpHeaders headers;
        std::string body;
        std::string code, message, requestId;
        std::string method = "GET";
    };
    // The code comes from wherever the protocol puts it and is trimmed: a namespace up to the #
    // goes, as does whatever follows a colon or semicolon in a header. Headers win over the body,
    // so request id HDRID replaces the one in the S3 document. OAuth codes become exception names,
    // such as slow_down to SlowDownException. Without a body, a status with a known phrase gives
    // that phrase as the code (404 is NotFound), while 599 gives Http599. A body that cannot be
    // recognised gives Http404 for the same 404.
    const std::vector<Case> cases = {
        {"query ErrorResponse", &services::iam(), 404, {}, fixture("iam/error-NoSuchEntity.xml"), "NoSuchEntity",
         "The user with name alice cannot be found.", "0bf6a8b4-3c1e-4e35-a1b2-example"},
        {"ec2 Response/Errors", &services::ec2(), 400, {}, fixture("ec2/error-InvalidInstanceID.NotFound.xml"),
         "InvalidInstanceID.NotFound", "The instance ID 'i-0123456789abcdef0' does not exist",
         "ea966190-f9aa-478e-9ede-example"},
        {"S3 bare Error", &services::s3(), 404, {}, fixture("s3/error-NoSuchBucket.xml"), "NoSuchBucket",
         "The specified bucket does not exist", "4442587FB7D0A2F9"},
        {"S3 request id header", &services::s3(), 404, {{"x-amz-request-id", "HDRID"}}, fixture("s3/error-NoSuchBucket.xml"),
         "NoSuchBucket", "The specified bucket does not exist", "HDRID"},
        {"rest-xml ErrorResponse", &services::route53(), 404, {}, fixture("route53/error-NoSuchHostedZone.xml"),
         "NoSuchHostedZone", "No hosted zone found with ID: Z0000000000", "7b0f3c7e-2b1a-4a5c-9c3d-example"},
        {"json __type with namespace", &services::dynamodb(), 400, {{"x-amzn-RequestId", "DDBREQ"}},
         fixture("dynamodb/error-ResourceNotFound.json"), "ResourceNotFoundException",
         "Requested resource not found: Table: Music not found", "DDBREQ"},
        {"json plain __type", &services::logs(), 400, {}, fixture("logs/error-ResourceNotFound.json"),
         "ResourceNotFoundException", "The specified log group does not exist.", ""},
        {"x-amzn-ErrorType with suffix", &services::lambda(), 404,
         {{"X-Amzn-ErrorType", "ResourceNotFoundException:http://internal.amazon.com/coral/com.amazonaws.lambda/"},
          {"x-amzn-requestid", "LREQ"}},
         fixture("lambda/error-ResourceNotFound.json"), "ResourceNotFoundException",
         "Function not found: arn:aws:lambda:us-east-1:123456789012:function:missing", "LREQ"},
        {"rest-json body code", &services::amplify(), 404, {}, R"({"code":"NotFoundException","message":"App missing"})",
         "NotFoundException", "App missing", ""},
        {"json Code and errorMessage", &services::amplify(), 400, {}, R"({"Code":"BadRequestException","errorMessage":"bad"})",
         "BadRequestException", "bad", ""},
        {"SQS x-amzn-query-error wins", &services::sqs(), 400,
         {{"x-amzn-query-error", "AWS.SimpleQueueService.NonExistentQueue;Sender"}},
         fixture("sqs/error-QueueDoesNotExist.json"), "AWS.SimpleQueueService.NonExistentQueue",
         "The specified queue does not exist.", ""},
        {"SQS without the header", &services::sqs(), 400, {}, fixture("sqs/error-QueueDoesNotExist.json"),
         "QueueDoesNotExist", "The specified queue does not exist.", ""},
        {"OAuth authorization_pending", &services::ssoOidc(), 400, {}, fixture("sso-oidc/error-authorization_pending.json"),
         "AuthorizationPendingException", "Authorization is still pending", ""},
        {"OAuth slow_down with ErrorType", &services::ssoOidc(), 400, {{"x-amzn-ErrorType", "SlowDownException"}},
         fixture("sso-oidc/error-slow_down.json"), "SlowDownException", "Client is polling too quickly", ""},
        {"OAuth expired_token", &services::ssoOidc(), 400, {}, fixture("sso-oidc/error-expired_token.json"),
         "ExpiredTokenException", "Device code has expired", ""},
        {"OAuth invalid_grant", &services::ssoOidc(), 400, {}, fixture("sso-oidc/error-invalid_grant.json"),
         "InvalidGrantException", "Invalid grant provided", ""},
        // A code without a message: the message names the call it refused.
        {"OAuth access_denied", &services::ssoOidc(), 400, {}, R"({"error":"access_denied"})", "AccessDeniedException",
         "SSO OIDC GET request failed: AccessDeniedException.", ""},
        {"json __type alone", &services::dynamodb(), 400, {},
         R"({"__type":"com.amazonaws.dynamodb.v20120810#UnknownOperationException"})", "UnknownOperationException",
         "DynamoDB Operation failed: UnknownOperationException.", ""},
        {"json __type with an empty message", &services::dynamodb(), 400, {},
         R"({"__type":"com.amazonaws.dynamodb.v20120810#UnknownOperationException","message":""})",
         "UnknownOperationException", "DynamoDB Operation failed: UnknownOperationException.", ""},
        {"S3 Error with a code alone", &services::s3(), 403, {}, "<Error><Code>AccessDenied</Code></Error>", "AccessDenied",
         "S3 GET request failed: AccessDenied.", ""},
        {"HEAD 404 without body", &services::s3(), 404, {{"x-amz-request-id", "HEADID"}}, "", "NotFound",
         "S3 HEAD request failed: the server answered HTTP 404 (Not Found) without details.", "HEADID", "HEAD"},
        {"HEAD 403 without body", &services::s3(), 403, {}, "", "Forbidden",
         "S3 HEAD request failed: the server answered HTTP 403 (Forbidden) without details.", "", "HEAD"},
        {"bodiless 501", &services::cloudwatch(), 501, {}, "", "NotImplemented",
         "CloudWatch Action failed: the server answered HTTP 501 (Not Implemented) without details.", ""},
        {"bodiless unknown status", &services::logs(), 599, {}, "", "Http599",
         "CloudWatch Logs Operation failed: the server answered HTTP 599 without details.", ""},
        {"unrecognised HTML page", &services::ec2(), 404, {}, "<html><body>Nope</body></html>", "Http404",
         "EC2 Action failed: the server answered HTTP 404 (Not Found) without details.", ""},
        // A body that is no AWS error (a proxy's, a stand-in's line) does not say which call failed:
        // the message does.
        {"short plain text", &services::lambda(), 404, {}, "Route not found", "Http404",
         "Lambda GET request failed: the server answered HTTP 404 (Not Found): Route not found", ""},
        {"text that may echo a secret", &services::lambda(), 403, {}, "Bad token AKIDEXAMPLE/x", "Http403",
         "Lambda GET request failed: the server answered HTTP 403 (Forbidden) without details.", ""},
        {"JSON without code", &services::logs(), 413, {}, R"({"message":"too big"})", "Http413", "too big", ""},
    };
    for (const Case& c : cases) {
        Harness h;
        // A single answer is queued, because none of these errors may be repeated. The count at
        // the end of the loop pins that.
        h.transport->respond(c.status, c.body, c.headers);
        AwsClient client(*c.service, h.config());
        try {
            // Calls through the entry point that fits the service's protocol. The placeholder
            // names "Action" and "Operation" turn up again in the expected texts of answers that
            // carry no message of their own.
            switch (c.service->protocol) {
            case Protocol::ec2:
            case Protocol::query: client.callQuery("Action"); break;
            case Protocol::json: client.callJson("Operation"); break;
            default: {
                RestRequest req;
                req.method = c.method;
                // Only S3 takes a bucket. For the other REST services the field stays empty, which
                // leaves the path as it is.
                req.bucket = c.service->id == "s3" ? "bucket" : "";
                client.callRest(req);
            }
            }
            ADD_FAILURE() << c.name << ": expected AwsServiceError";
        } catch (const AwsServiceError& e) {
            EXPECT_EQ(e.code(), c.code) << c.name;
            EXPECT_EQ(e.message(), c.message) << c.name;
            EXPECT_EQ(e.httpStatus(), c.status) << c.name;
            EXPECT_EQ(e.requestId(), c.requestId) << c.name;
            const std::string expectedWhat = c.message.empty() ? c.code : c.code + ": " + c.message;
            // The text a user sees is the code, a colon and the message, for example
            // "AccessDenied: S3 GET request failed: AccessDenied.".
            EXPECT_EQ(std::string(e.what()), expectedWhat) << c.name;
        }
        EXPECT_EQ(h.transport->requestCount(), 1u) << c.name << ": not retried";
    }
}

TEST(AwsClientErrorTest, MalformedSuccessBodiesAreParseErrors) {
    struct Case {
        const ServiceInfo* service;
        std::string body;
    };
    // One broken body per protocol, each in its own way: a tag cut off, plain text, JSON that ends
    // in the middle of an array, HTML where JSON is due, and a root element that is never closed.
    // With a status of 200 the failure is the client's to report, so it must be a parse error and
    // not a service error.
    for (const Case& c : {Case{&services::ec2(), "<DescribeInstancesResponse><broken"},
                          Case{&services::iam(), "not xml"},
                          Case{&services::dynamodb(), "{\"Items\": [1,"},
                          Case{&services::lambda(), "<html/>"},
                          Case{&services::route53(), "<ListHostedZonesResponse>"}}) {
        Harness h;
        h.transport->respond(200, c.body);
        AwsClient client(*c.service, h.config());
        try {
            switch (c.service->protocol) {
            case Protocol::ec2:
            case Protocol::query: client.callQuery("X"); break;
            case Protocol::json: client.callJson("X"); break;
            case Protocol::restJson: client.callRestJson(RestRequest{}); break;
            case Protocol::restXml: client.callRestXml(RestRequest{}); break;
            }
            ADD_FAILURE() << c.service->id << ": expected a parse error for " << c.body;
        } catch (const AwsClientError& e) {
            EXPECT_EQ(e.kind(), AwsClientError::Kind::parse) << c.service->id;
        }
    }
}

TEST(AwsClientErrorTest, ARestJsonAnswerThatIsNotJsonNamesTheOperation) {
    Harness h;
    h.transport->respond(200, "<html>gateway</html>");
    AwsClient lambda(services::lambda(), h.config());
    RestRequest list;
    // Not needed for sending; it is the name the error text uses. The message must not quote the
    // body, which here is a gateway's HTML page.
    list.operation = "ListFunctions";
    list.path = "/2015-03-31/functions/";
    try {
        lambda.callRestJson(list);
        ADD_FAILURE() << "expected a parse error";
    } catch (const AwsClientError& e) {
        EXPECT_EQ(e.kind(), AwsClientError::Kind::parse);
        EXPECT_STREQ(e.what(), "The response of ListFunctions is not valid JSON");
    }
}

TEST(AwsClientErrorTest, EmptySuccessBodies) {
    Harness h;
    // The first two answers are for the Lambda client and the third for Route 53; both clients
    // share this queue. The second body holds only blanks and has to count as empty too.
    h.transport->respond(200, "").respond(200, "  ").respond(204, "");
    AwsClient lambda(services::lambda(), h.config());
    EXPECT_EQ(pelko::test::asJson(lambda.callRestJson(RestRequest{})), nlohmann::json::object());
    EXPECT_EQ(pelko::test::asJson(lambda.callRestJson(RestRequest{})), nlohmann::json::object());
    AwsClient route53(services::route53(), h.config());
    // For XML, "no body" gives a document that reports itself as empty. Callers have to check for
    // that before they ask for the root.
    EXPECT_TRUE(route53.callRestXml(RestRequest{}).empty());
}

TEST(AwsClientErrorTest, S3ErrorDocumentInA200IsAnError) {
    Harness h;
    // S3 can answer 200 and still put an error document in the body. Three copies are queued
    // because the client makes at most three attempts here, so the last one is the error the
    // caller sees.
    for (int i = 0; i < 3; ++i) h.transport->respond(200, fixture("s3/error-InternalError-in-200.xml"));
    AwsClient client(services::s3(), h.config());
    RestRequest copy;
    copy.method = "PUT";
    copy.bucket = "dest";
    copy.path = "/k";
    try {
        client.callRestXml(copy);
        ADD_FAILURE() << "expected AwsServiceError(InternalError)";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "InternalError");
        // The status is reported as received. Code that decides by status alone would take this
        // exception for a success, so callers have to go by the code.
        EXPECT_EQ(e.httpStatus(), 200);
    }
    EXPECT_EQ(h.transport->requestCount(), 3u) << "InternalError is transient and retried";

    // The second round starts with the same error and then succeeds, which shows that the retry
    // recovers. It adds two requests to the three before, hence the 5 below.
    h.transport->respond(200, fixture("s3/error-InternalError-in-200.xml")).respond(200, fixture("s3/CopyObjectResult.xml"));
    XmlDocument result = client.callRestXml(copy);
    EXPECT_EQ(result.root().name(), "CopyObjectResult");
    EXPECT_EQ(h.transport->requestCount(), 5u);

    // GetObject bodies are the object's bytes, whatever they look like.
    h.transport->respond(200, fixture("s3/error-InternalError-in-200.xml"));
    // The raw call hands the body over without looking into it. The same bytes that made
    // `callRestXml` throw must come back here unchanged, since an object may well contain such a
    // document.
    RestResponse raw = client.callRest(copy);
    EXPECT_NE(raw.body.find("<Error>"), std::string::npos);
}

// ---- retries

TEST(AwsClientRetryTest, StandardModeRetriesWhatIsWorthRetrying) {
    // Hides the outer `Step` inside this test, because here each answer needs headers. A status of
    // 0 is no HTTP status and so is free to mean that no answer came.
    struct Step {
        int status;  // 0 = transport failure
        std::string body;
        HttpHeaders headers;
    };
    struct Case {
        std::string name;
        const ServiceInfo* service;
        std::vector<Step> steps;
        size_t expectedRequests;
        std::string expectedOutcome;  // "ok", an error code, or "transport"
    };
    const std::string ok = "{}";
    // Throttling, the server errors 500, 502 and 503, and transport failures are repeated up to
    // three attempts in all; a validation error is not. The two sign-on codes are normal steps of
    // a device login, where the caller polls at its own pace. Retrying them inside the client
    // would poll faster than the service allows, so they must come back after one request.
    const std::vector<Case> cases = {
        {"throttling then success", &services::dynamodb(),
         {{400, R"({"__type":"com.amazon.coral.availability#ThrottlingException","message":"Rate exceeded"})", {}}, {200, ok, {}}},
         2, "ok"},
        {"provisioned throughput then success", &services::dynamodb(),
         {{400, fixture("dynamodb/error-ProvisionedThroughputExceeded.json"), {}}, {200, ok, {}}}, 2, "ok"},
        {"503 three times", &services::dynamodb(), {{503, "", {}}, {503, "", {}}, {503, "", {}}}, 3, "ServiceUnavailable"},
        {"500 then 502 then success", &services::logs(), {{500, "", {}}, {502, "", {}}, {200, ok, {}}}, 3, "ok"},
        {"non-retryable 400 once", &services::dynamodb(),
         {{400, R"({"__type":"ValidationException","message":"bad"})", {}}}, 1, "ValidationException"},
        {"transport error then success", &services::logs(), {{0, "", {}}, {200, ok, {}}}, 2, "ok"},
        {"transport error every time", &services::logs(), {{0, "", {}}, {0, "", {}}, {0, "", {}}}, 3, "transport"},
        {"SSO OIDC authorization pending is the caller's", &services::ssoOidc(),
         {{400, fixture("sso-oidc/error-authorization_pending.json"), {{"x-amzn-ErrorType", "AuthorizationPendingException"}}}},
         1, "AuthorizationPendingException"},
        {"SSO OIDC slow down is the caller's", &services::ssoOidc(),
         {{400, fixture("sso-oidc/error-slow_down.json"), {}}}, 1, "SlowDownException"},
    };
    for (const Case& c : cases) {
        Harness h;
        for (const Step& s : c.steps) {
            if (s.status == 0) {
                h.transport->fail(TransportError::Kind::connect, "Connection refused");
            } else {
                h.transport->respond(s.status, s.body, s.headers);
            }
        }
        AwsClient client(*c.service, h.config());
        std::string outcome;
        try {
            if (c.service->protocol == Protocol::json) {
                client.callJson("Op");
            } else {
                RestRequest req;
                req.method = "POST";
                req.body = "{}";
                client.callRestJson(req);
            }
            // Reached only if the call returned. The table can thus name a success, a service's
            // code or a transport failure in one string.
            outcome = "ok";
        } catch (const AwsServiceError& e) {
            outcome = e.code();
        } catch (const AwsClientError& e) {
            outcome = e.kind() == AwsClientError::Kind::transport ? "transport" : "client error";
        }
        EXPECT_EQ(outcome, c.expectedOutcome) << c.name;
        EXPECT_EQ(h.transport->requestCount(), c.expectedRequests) << c.name;
        // Waits lie between attempts, so there is one fewer than requests: three attempts give two
        // waits, one attempt gives none.
        EXPECT_EQ(h.sleeps.size(), c.expectedRequests - 1) << c.name << ": one wait before each retry";
    }
}

// What each class of call does after each kind of failure: a write that is neither idempotent nor
// tokened goes out again only when the failure proves it was not carried out; a retry that meets
// "not found" (a delete) or "already exists" (a tokened write) after an attempt that may have been
// carried out is that attempt's success.
TEST(AwsClientRetryTest, WritesAreRepeatedOnlyAsTheirIdempotencyAllows) {
    // The vocabulary of the table below. What matters about each step is whether the write may
    // have been carried out: surely not after `refused`, `connectTimeout` and `throttled`,
    // possibly after `reset`, `timedOut` and `internalError`.
    const Step ok{};
    const Step refused{Fault::refused};
    const Step reset{Fault::resetAfterSending};
    const Step timedOut{Fault::timeoutAfterSending};
    const Step connectTimeout{Fault::connectTimeout};
    const Step internalError{Fault::none, 500, R"({"__type":"InternalServerError","message":"boom"})"};
    const Step throttled{Fault::none, 400, R"({"__type":"ThrottlingException","message":"Rate exceeded"})"};
    // The same not-found answer means success or failure depending on what came before it and on
    // the kind of call, which is what most of the deletion rows are about.
    const Step tableNotFound{Fault::none, 400, fixture("dynamodb/error-ResourceNotFound.json")};
    const Step secretExists{Fault::none, 400, fixture("secretsmanager/error-ResourceExists.json")};
    struct Case {
        std::string name;
        const ServiceInfo* service;
        Idempotency idempotency;
        std::vector<Step> steps;
        size_t expectedRequests;
        // "answered" (the success body), "done" (no answer of its own), an error code, or "transport".
        std::string expectedOutcome;
    };
    const ServiceInfo* dynamodb = &services::dynamodb();
    const ServiceInfo* secrets = &services::secretsManager();
    // Take a deletion that meets {reset, tableNotFound}: the first attempt may have deleted the
    // table, so the retry's "not found" is its success and the outcome is "done" after 2 requests.
    // With {refused, tableNotFound} nothing had reached the service, so the same answer is an
    // error. A token plays the same part for "already exists". In rows that must stop early, a
    // further `ok` is queued: had the client sent again, the outcome would be "answered" and the
    // count 2.
    const std::vector<Case> cases = {
        {"not idempotent: a reset after sending is not repeated", dynamodb, Idempotency::notIdempotent, {reset, ok}, 1,
         "transport"},
        {"not idempotent: nor a time-out after sending", dynamodb, Idempotency::notIdempotent, {timedOut, ok}, 1,
         "transport"},
        {"not idempotent: nor a 500", dynamodb, Idempotency::notIdempotent, {internalError, ok}, 1, "InternalServerError"},
        {"not idempotent: a refused connection is repeated", dynamodb, Idempotency::notIdempotent, {refused, ok}, 2,
         "answered"},
        {"not idempotent: so is a connection that timed out before sending", dynamodb, Idempotency::notIdempotent,
         {connectTimeout, refused, ok}, 3, "answered"},
        {"not idempotent: and a throttling answer", dynamodb, Idempotency::notIdempotent, {throttled, ok}, 2, "answered"},
        {"not idempotent: a refused retry after a throttling answer is still a refusal", dynamodb,
         Idempotency::notIdempotent, {throttled, reset}, 2, "transport"},
        {"idempotent: a reset after sending is repeated", dynamodb, Idempotency::idempotent, {reset, timedOut, ok}, 3,
         "answered"},
        {"idempotent: a read's not found after a reset is an error", dynamodb, Idempotency::idempotent,
         {reset, tableNotFound}, 2, "ResourceNotFoundException"},
        {"deletion: not found after a reset means the first attempt deleted it", dynamodb, Idempotency::deletion,
         {reset, tableNotFound}, 2, "done"},
        {"deletion: after a 500 too", dynamodb, Idempotency::deletion, {internalError, tableNotFound}, 2, "done"},
        {"deletion: not found on the first attempt is an error", dynamodb, Idempotency::deletion, {tableNotFound}, 1,
         "ResourceNotFoundException"},
        {"deletion: not found after a refused connection is an error", dynamodb, Idempotency::deletion,
         {refused, tableNotFound}, 2, "ResourceNotFoundException"},
        {"deletion: not found after a throttling answer is an error", dynamodb, Idempotency::deletion,
         {throttled, tableNotFound}, 2, "ResourceNotFoundException"},
        {"tokened: a reset after sending is repeated", secrets, Idempotency::tokened, {reset, ok}, 2, "answered"},
        {"tokened: already exists after a time-out means the first attempt made it", secrets, Idempotency::tokened,
         {timedOut, secretExists}, 2, "done"},
        {"tokened: already exists on the first attempt is an error", secrets, Idempotency::tokened, {secretExists}, 1,
         "ResourceExistsException"},
        {"tokened: already exists after a refused connection is an error", secrets, Idempotency::tokened,
         {refused, secretExists}, 2, "ResourceExistsException"},
        {"deletion: already exists means nothing to a delete", secrets, Idempotency::deletion, {reset, secretExists}, 2,
         "ResourceExistsException"},
    };
    for (const Case& c : cases) {
        Harness h;
        script(*h.transport, c.steps);
        AwsClient client(*c.service, h.config());
        std::string outcome;
        try {
            // A fixed input for all rows, so that only the idempotency and the script differ. An
            // answer with no members stands for a call found done without an answer of its own.
            const nlohmann::json answer =
                pelko::test::asJson(client.callJson("Op", {{"Name", "x"}}, CallOptions{.idempotency = c.idempotency}));
            outcome = answer.empty() ? "done" : "answered";
        } catch (const AwsServiceError& e) {
            outcome = e.code();
        } catch (const AwsClientError& e) {
            outcome = e.kind() == AwsClientError::Kind::transport ? "transport" : "client error";
        }
        EXPECT_EQ(outcome, c.expectedOutcome) << c.name;
        EXPECT_EQ(h.transport->requestCount(), c.expectedRequests) << c.name;
        // A retry must send the very same body. A changed input or a newly made token would turn
        // the repetition into a second, separate write.
        for (const auto& request : h.transport->requests()) {
            EXPECT_EQ(request.body, R"({"Name":"x"})") << c.name << ": every attempt sends the same input";
        }
    }
}

TEST(AwsClientRetryTest, ALostAnswerOfAWriteSentOnceSaysItMayHaveBeenCarriedOut) {
    Harness h;
    // Only one failure is queued, since the write may not be repeated after it. The text has to
    // tell the user both that the outcome is open and why no further attempt was made.
    h.transport->failAfterSending();
    AwsClient sqs(services::sqs(), h.config());
    try {
        sqs.callJson("SendMessage", {{"QueueUrl", "q"}, {"MessageBody", "m"}}, kNotIdempotentCall);
        ADD_FAILURE() << "expected AwsClientError(transport)";
    } catch (const AwsClientError& e) {
        EXPECT_STREQ(e.what(), "SQS SendMessage failed: the connection to sqs.us-east-1.amazonaws.com broke off. "
                               "It may have been carried out, so it was not sent again.");
    }
    // A refused connection is the plain failure it is: nothing went out.
    for (int i = 0; i < 3; ++i) h.transport->fail();
    try {
        sqs.callJson("SendMessage", {{"QueueUrl", "q"}, {"MessageBody", "m"}}, kNotIdempotentCall);
        ADD_FAILURE() << "expected AwsClientError(transport)";
    } catch (const AwsClientError& e) {
        EXPECT_STREQ(e.what(), "SQS SendMessage failed: could not connect to sqs.us-east-1.amazonaws.com.");
    }
    // One request for the lost answer and three for the refused connections, because refused
    // attempts are recorded too. A refusal proves that nothing was sent, so here even a
    // non-idempotent write uses up all its attempts.
    EXPECT_EQ(h.transport->requestCount(), 4u);
}

// A call that a retry showed done returns the empty answer of its kind, in every protocol.
TEST(AwsClientRetryTest, ACallDoneByALostAttemptReturnsAnEmptyAnswer) {
    Harness h;
    AwsClient iam(services::iam(), h.config());
    // The first DeleteUser may have worked before its answer was lost, so NoSuchEntity on the
    // retry counts as success. That answer is an error document, so the caller gets an empty one
    // instead.
    h.transport->failAfterSending().respond(404, fixture("iam/error-NoSuchEntity.xml"));
    EXPECT_TRUE(iam.callQuery("DeleteUser", {{"UserName", "gone"}}, kDeletionCall).empty());

    AwsClient sqs(services::sqs(), h.config());
    // The queue's code is taken from the header, as in the error tests. The name there and the one
    // in the body both have to be understood as "not found" for this delete to count as done.
    h.transport->failAfterSending().respond(400, fixture("sqs/error-QueueDoesNotExist.json"),
                                            {{"x-amzn-query-error", "AWS.SimpleQueueService.NonExistentQueue;Sender"}});
    EXPECT_EQ(pelko::test::asJson(sqs.callJson("DeleteQueue", {{"QueueUrl", "q"}}, kDeletionCall)), nlohmann::json::object());

    AwsClient lambda(services::lambda(), h.config());
    RestRequest deleteFunction;
    deleteFunction.operation = "DeleteFunction";
    deleteFunction.method = "DELETE";
    deleteFunction.path = "/2015-03-31/functions/f";
    h.transport->failAfterSending().respond(404, R"({"Type":"User","Message":"Function not found"})",
                                            {{"x-amzn-ErrorType", "ResourceNotFoundException"}});
    const RestResponse deleted = lambda.callRest(deleteFunction, kDeletionCall);
    // The service really answered 404. The client replaces the whole response with an empty 204,
    // so that callers who look at the status see a success and never the error's body.
    EXPECT_EQ(deleted.status, 204);
    EXPECT_TRUE(deleted.body.empty());

    AwsClient route53(services::route53(), h.config());
    RestRequest createZone;
    createZone.operation = "CreateHostedZone";
    createZone.method = "POST";
    createZone.path = "/2013-04-01/hostedzone";
    createZone.body = "<CreateHostedZoneRequest/>";
    // A 503 leaves it open whether the zone was made. The create carries a token, so "already
    // exists" on the retry is taken as the first attempt's work.
    h.transport->respond(503, "").respond(400, fixture("route53/error-HostedZoneAlreadyExists.xml"));
    EXPECT_TRUE(route53.callRestXml(createZone, kTokenedCall).empty());
    // Four calls with two attempts each. Each call uses up exactly its own two answers, which is
    // what keeps the shared queue in step between the clients.
    EXPECT_EQ(h.transport->requestCount(), 8u);
}

// After an attempt that may have been carried out, a call with a read-back finds out instead of
// guessing: a write sent once reads back when its answer is lost (or is a 5xx); any call reads back
// when a retry meets one of its read-back codes, even a code the service counts as done. The read
// goes through the same client, once, and its finding is the outcome: done, or the failure saying
// what the read shows.
TEST(AwsClientRetryTest, AnUncertainWriteIsReadBackOnceAndTheReadDecides) {
    // Answers for the writes and for the read-back come from one queue, so a row's script lists
    // the attempts first and the read's answer after them.
    const Step ok{};
    const Step refused{Fault::refused};
    const Step reset{Fault::resetAfterSending};
    const Step internalError{Fault::none, 500, R"({"__type":"InternalServerError","message":"boom"})"};
    const Step invalid{Fault::none, 400, R"({"__type":"ValidationException","message":"bad name"})"};
    const Step secretExists{Fault::none, 400, fixture("secretsmanager/error-ResourceExists.json")};
    const Step markedForDeletion{Fault::none, 400,
                                 R"({"__type":"InvalidRequestException","message":"marked for deletion"})"};
    // The content is of no interest to the read-back used here, which decides by the row's `read`
    // and not by what it got. It only has to be a success.
    const Step readAnswer{Fault::none, 200, R"({"State":"read"})"};
    // What the read-back finds; `none`: the call has no read-back.
    enum class Read { done, notDone, undecided, fails, none };
    // A row fixes the kind of call, the codes that trigger a read, the script and the finding.
    // Where `expectedText` is empty the text check holds for any message, so those rows pin the
    // outcome alone.
    struct Case {
        std::string name;
        Idempotency idempotency;
        std::vector<std::string> readBackCodes;
        std::vector<Step> steps;  // the attempts, then the read-back's answer if one is read
        Read read;
        size_t expectedReads;
        // "answered", "done", an error code, or "transport"; and the end of the failure's text.
        std::string expectedOutcome;
        std::string expectedText;
        // The refusal the read-back is told it was called for by; "" after lost answers.
        std::string metCode = "";
    };
    const std::vector<std::string> exists{"ResourceExistsException"};
    const std::vector<std::string> deleting{"InvalidRequestException"};
    // Two things decide a row: whether an earlier attempt may have been carried out, and what the
    // read says. A finding of "not done" removes the doubt, so the text says only that the write
    // was not sent again, if it was sent once, and what the read found. An undecided or failed
    // read keeps the sentence "It may have been carried out". A code met on the first attempt is a
    // plain refusal and is not read back, which the rows with `Read::done` and 0 expected reads
    // show.
    const std::vector<Case> cases = {
        {"sent once, reset, the read shows it made", Idempotency::notIdempotent, {}, {reset, readAnswer}, Read::done, 1,
         "done", ""},
        {"sent once, reset, the read shows it not made", Idempotency::notIdempotent, {}, {reset, readAnswer},
         Read::notDone, 1, "transport",
         "the connection to secretsmanager.us-east-1.amazonaws.com broke off. It was not sent again. The thing is not "
         "there."},
        {"sent once, reset, the read fails", Idempotency::notIdempotent, {}, {reset, internalError, internalError,
         internalError}, Read::fails, 1, "transport",
         "It may have been carried out, so it was not sent again; reading it back failed: InternalServerError: boom"},
        {"sent once, a 500, the read shows it made", Idempotency::notIdempotent, {}, {internalError, readAnswer},
         Read::done, 1, "done", ""},
        {"sent once, a 500, the read shows it not made", Idempotency::notIdempotent, {}, {internalError, readAnswer},
         Read::notDone, 1, "InternalServerError", "boom. It was not sent again. The thing is not there."},
        {"sent once, a 500, nothing to read", Idempotency::notIdempotent, {}, {internalError}, Read::none, 0,
         "InternalServerError", "boom. It may have been carried out, so it was not sent again."},
        {"sent once, reset, the read finds it not yet", Idempotency::notIdempotent, {}, {reset, readAnswer},
         Read::undecided, 1, "transport",
         "broke off. It may have been carried out, so it was not sent again. The thing is not there yet."},
        {"sent once, reset, nothing to read", Idempotency::notIdempotent, {}, {reset}, Read::none, 0, "transport",
         "broke off. It may have been carried out, so it was not sent again."},
        {"sent once, refused: sent again, nothing to read", Idempotency::notIdempotent, {}, {refused, ok}, Read::done, 0,
         "answered", ""},
        {"sent once, a refusal that proves nothing was done", Idempotency::notIdempotent, {}, {invalid}, Read::done, 0,
         "ValidationException", ""},
        {"tokened: already exists after a reset, the read shows the token", Idempotency::tokened, exists,
         {reset, secretExists, readAnswer}, Read::done, 1, "done", "", "ResourceExistsException"},
        {"tokened: already exists after a reset, the read shows another's", Idempotency::tokened, exists,
         {reset, secretExists, readAnswer}, Read::notDone, 1, "ResourceExistsException", "The thing is not there.",
         "ResourceExistsException"},
        {"tokened: every answer lost, the read shows the token", Idempotency::tokened, exists,
         {reset, reset, reset, readAnswer}, Read::done, 1, "done", ""},
        {"tokened: every answer lost, the read shows another's", Idempotency::tokened, exists,
         {reset, reset, reset, readAnswer}, Read::notDone, 1, "transport", "broke off. The thing is not there."},
        {"tokened: every answer lost, the read finds it not yet", Idempotency::tokened, exists,
         {reset, reset, reset, readAnswer}, Read::undecided, 1, "transport",
         "broke off. It may have been carried out. The thing is not there yet."},
        {"tokened: every answer lost, the read fails", Idempotency::tokened, exists,
         {reset, reset, reset, internalError, internalError, internalError}, Read::fails, 1, "transport",
         "broke off. It may have been carried out; reading it back failed: InternalServerError: boom"},
        {"deletion: every answer lost, nothing to read", Idempotency::deletion, {}, {reset, reset, reset}, Read::none,
         0, "transport", "broke off. It may have been carried out."},
        {"deletion: lost, then refused before sending, nothing to read", Idempotency::deletion, {},
         {reset, refused, refused}, Read::none, 0, "transport",
         "could not connect to secretsmanager.us-east-1.amazonaws.com. It may have been carried out."},
        {"a read whose every answer was lost is a plain failure", Idempotency::idempotent, {}, {reset, reset, reset},
         Read::none, 0, "transport", "the connection to secretsmanager.us-east-1.amazonaws.com broke off."},
        {"a read whose every answer was a 500 is a plain failure", Idempotency::idempotent, {},
         {internalError, internalError, internalError}, Read::none, 0, "InternalServerError", ": boom"},
        // Whatever failure comes last, an attempt that may have been carried out before it is read
        // back, or said to maybe be done.
        {"deletion: lost, then 500s, the read shows it done", Idempotency::deletion, {},
         {reset, internalError, internalError, readAnswer}, Read::done, 1, "done", ""},
        {"deletion: lost, then 500s, nothing to read", Idempotency::deletion, {}, {reset, internalError, internalError},
         Read::none, 0, "InternalServerError", "boom. It may have been carried out."},
        {"deletion: every answer a 500, the read finds it not yet", Idempotency::deletion, {},
         {internalError, internalError, internalError, readAnswer}, Read::undecided, 1, "InternalServerError",
         "boom. It may have been carried out. The thing is not there yet."},
        {"tokened: lost, then a refusal, the read shows it made", Idempotency::tokened, exists, {reset, invalid, readAnswer},
         Read::done, 1, "done", ""},
        {"tokened: lost, then a refusal, the read shows it not made", Idempotency::tokened, exists,
         {reset, invalid, readAnswer}, Read::notDone, 1, "ValidationException", "bad name. The thing is not there."},
        {"tokened: already exists on the first attempt is the refusal, unread", Idempotency::tokened, exists,
         {secretExists}, Read::done, 0, "ResourceExistsException", ""},
        {"deletion: a state after a reset, the read shows the delete under way", Idempotency::deletion, deleting,
         {reset, markedForDeletion, readAnswer}, Read::done, 1, "done", "", "InvalidRequestException"},
        {"deletion: a state on the first attempt is the refusal, unread", Idempotency::deletion, deleting,
         {markedForDeletion}, Read::done, 0, "InvalidRequestException", ""},
    };
    for (const Case& c : cases) {
        Harness h;
        script(*h.transport, c.steps);
        AwsClient client(services::secretsManager(), h.config());
        size_t reads = 0;
        CallOptions options{.idempotency = c.idempotency};
        options.readBackCodes = c.readBackCodes;
        // Set only when the row has a read-back; otherwise the member stays empty and the client
        // has to report the open outcome itself. The lambda captures this iteration's variables by
        // reference, which is fine because it runs only inside the call below.
        if (c.read != Read::none) options.readBack = [&](const ReadBackContext& context) {
            ++reads;
            // Compares addresses, not contents: the read has to go through the very client that
            // made the write, and so through its credentials, endpoint and transport.
            EXPECT_EQ(&context.client, &client) << c.name << ": read with the call's client";
            EXPECT_EQ(context.metCode, c.metCode) << c.name;
            // An ordinary call with the client's usual retries. In the rows where the read fails
            // it meets three 500s and throws from here, so the finding below is never reached and
            // the client has to put the read's error into its own text.
            context.client.callJson("DescribeThing", {{"Name", "x"}});
            if (c.read == Read::notDone) return ReadBackFinding::notDone("The thing is not there.");
            if (c.read == Read::undecided) return ReadBackFinding::undecidedBy("The thing is not there yet.");
            return ReadBackFinding::madeByThisCall();
        };
        std::string outcome;
        std::string text;
        try {
            const nlohmann::json answer = pelko::test::asJson(client.callJson("Op", {{"Name", "x"}}, options));
            outcome = answer.empty() ? "done" : "answered";
        } catch (const AwsServiceError& e) {
            outcome = e.code();
            text = e.what();
        } catch (const AwsClientError& e) {
            outcome = e.kind() == AwsClientError::Kind::transport ? "transport" : "client error";
            text = e.what();
        }
        EXPECT_EQ(outcome, c.expectedOutcome) << c.name << ": " << text;
        // Only the end of the text is compared, which is where the client adds what became of the
        // write. After a success both strings are empty.
        EXPECT_TRUE(text.ends_with(c.expectedText)) << c.name << ": " << text;
        EXPECT_EQ(reads, c.expectedReads) << c.name;
        // Leftover answers would mean that an attempt or a read was skipped. Together with the
        // counts below, this accounts for each scripted step.
        EXPECT_EQ(h.transport->pendingResponses(), 0u) << c.name << ": every scripted answer was asked for";
        size_t writes = 0;
        // Adds up comparisons, each worth 0 or 1, to count the requests of one operation.
        for (const auto& request : h.transport->requests()) writes += request.operation() == "Op";
        size_t describes = 0;
        for (const auto& request : h.transport->requests()) describes += request.operation() == "DescribeThing";
        // A read-back that fails is one read but three requests, because the read is retried like
        // any other call. When three lost writes are followed by one successful read, there are 4
        // requests: 3 writes and 1 describe.
        EXPECT_EQ(describes, c.read == Read::fails ? 3 * c.expectedReads : c.expectedReads) << c.name;
        // What is not a describe must be the write itself, so this holds only if no other
        // operation was sent.
        EXPECT_EQ(writes, h.transport->requestCount() - describes) << c.name;
    }
}

// A creation time is judged by the service's clock, as the Date headers of all the call's answers
// bound it: the read before the first attempt's, the attempts', the read-back's own. Each header is
// cut to the second and was written between the request's send and its answer, measured on our
// steady clock, so a wall clock set anew during the call moves nothing. A creation is this call's
// only when it was surely at or after the start, and before it only when surely so; between the two,
// or with no readable Date at all, the clocks cannot tell. A creation time without a fraction of a
// second counts as cut to the second, as IAM gives them.
TEST(AwsClientRetryTest, AReadBackJudgesCreationTimesByTheServicesClock) {
    // An answer: when its request went out and when it came, by our steady clock from the moment the
    // call began, and its Date ("" for none).
    struct Answer {
        // Both times are offsets from the same start. For the read-back the test moves the steady
        // clock to `sent` before the request and the transport moves it to `answered`, so the
        // client measures the gap the scene asks for.
        std::chrono::milliseconds sent, answered;
        std::string date;
    };
    struct Scene {
        std::string name;
        std::optional<Answer> readBefore;  // the read before the first attempt, if the call has one
        std::optional<Answer> write;       // the write's one attempt, answered with a 500; none: lost
        Answer read;
        std::chrono::milliseconds wallStep;  // how far our wall clock is set forward once the write went out
        // Creation times to put to the read-back, each with the verdict it should get. A value on
        // a full second stands for that whole second, because its fraction may have been cut off.
        std::vector<std::pair<TimePoint, CreatedWhen>> judged;
    };
    // In "a read answered later" the start lies between 11:59:59.8 and 12:00:01.0. A creation at
    // 11:59:59 is still `about`, since it may really have been 11:59:59.9. The later 11:59:59.799
    // is `before`, because its fraction shows that it was not cut. At the other end 12:00:00.999
    // is `about` and 12:00:01 is `since`.
    const std::vector<Scene> scenes = {
        // The service's clock is 90 to 91 s ahead of ours: the start was 12:01:30 to 12:01:31 by it.
        {"the service's clock ahead of ours", std::nullopt, std::nullopt, {0ms, 0ms, "Sun, 01 Mar 2026 12:01:30 GMT"}, 0ms,
         {{kNow + 89s, CreatedWhen::before},
          {kNow + 89s + 999ms, CreatedWhen::before},
          {kNow + 90s, CreatedWhen::about},
          {kNow + 90s + 500ms, CreatedWhen::about},
          {kNow + 91s, CreatedWhen::since},
          {kNow, CreatedWhen::before}}},
        // The read went out 3 s after the start and took 200 ms: the service wrote 12:00:03 between,
        // so the start was 11:59:59.8 to 12:00:01.0 by it.
        {"a read answered later", std::nullopt, std::nullopt, {3000ms, 3200ms, "Sun, 01 Mar 2026 12:00:03 GMT"}, 0ms,
         {{kNow - 2s, CreatedWhen::before},
          {kNow - 1s, CreatedWhen::about},
          {kNow - 201ms, CreatedWhen::before},
          {kNow - 200ms, CreatedWhen::about},
          {kNow + 999ms, CreatedWhen::about},
          {kNow + 1s, CreatedWhen::since},
          {kNow + 2s, CreatedWhen::since}}},
        // Without a Date the service's clock may be anywhere: nothing is surely before or since.
        {"no Date header", std::nullopt, std::nullopt, {0ms, 0ms, ""}, 0ms,
         {{kNow - 1h, CreatedWhen::about}, {kNow, CreatedWhen::about}, {kNow + 1h, CreatedWhen::about}}},
        {"a Date that cannot be read", std::nullopt, std::nullopt, {0ms, 0ms, "yesterday"}, 0ms,
         {{kNow - 1h, CreatedWhen::about}, {kNow + 1h, CreatedWhen::about}}},
        // Our wall clock jumps 2 s ahead while the call runs; the service's stays in step with the
        // truth, so the start was 12:00:00 to 12:00:01 by it.
        {"our wall clock set forward during the call", std::nullopt, std::nullopt,
         {0ms, 0ms, "Sun, 01 Mar 2026 12:00:00 GMT"}, 2s,
         {{kNow - 1s, CreatedWhen::before}, {kNow - 500ms, CreatedWhen::before}, {kNow + 1s, CreatedWhen::since}}},
        // The read before the first attempt bounds the start to 12:00:00 to 12:00:01, the read-back
        // (600 ms on, 12:00:01) to 12:00:00.4 to 12:00:01.4: both hold, so 12:00:00.4 to 12:00:01.
        {"the read before the first attempt and the read-back", Answer{0ms, 0ms, "Sun, 01 Mar 2026 12:00:00 GMT"},
         std::nullopt, {600ms, 600ms, "Sun, 01 Mar 2026 12:00:01 GMT"}, 0ms,
         {{kNow + 300ms, CreatedWhen::before},
          {kNow + 500ms, CreatedWhen::about},
          {kNow + 1200ms, CreatedWhen::since}}},
        // The read-back's answer took 10 s to come: its Date bounds the start only to 11:59:50.4 to
        // 12:00:01.4, and the read before's tighter lower bound holds.
        {"a slow read-back after the read before", Answer{0ms, 0ms, "Sun, 01 Mar 2026 12:00:00 GMT"}, std::nullopt,
         {600ms, 10600ms, "Sun, 01 Mar 2026 12:00:01 GMT"}, 0ms,
         {{kNow - 500ms, CreatedWhen::before},
          {kNow - 1s, CreatedWhen::before},
          {kNow + 500ms, CreatedWhen::about},
          {kNow + 1s, CreatedWhen::since}}},
        // Bounds that cannot all hold (the service's clock was set anew between the answers, or its
        // hosts' clocks differ) tell nothing.
        {"Dates that disagree", Answer{0ms, 0ms, "Sun, 01 Mar 2026 12:00:00 GMT"}, std::nullopt,
         {600ms, 600ms, "Sun, 01 Mar 2026 12:00:05 GMT"}, 0ms,
         {{kNow - 1h, CreatedWhen::about}, {kNow + 2s, CreatedWhen::about}, {kNow + 1h, CreatedWhen::about}}},
        {"the write's 500 and the read-back", std::nullopt, Answer{0ms, 0ms, "Sun, 01 Mar 2026 12:00:00 GMT"},
         {600ms, 600ms, "Sun, 01 Mar 2026 12:00:01 GMT"}, 0ms,
         {{kNow + 300ms, CreatedWhen::before},
          {kNow + 500ms, CreatedWhen::about},
          {kNow + 1200ms, CreatedWhen::since}}},
    };
    // The moment the call begins on the steady clock, shared by all scenes. The offsets in the
    // table are added to it.
    const SteadyTime began = SteadyTime{} + 100h;
    for (const Scene& scene : scenes) {
        Harness h;
        // Wall and steady clock are separate variables so that a scene can move one without the
        // other. The client sees both through the config and must take durations from the steady
        // one.
        TimePoint wall = kNow;
        SteadyTime steady = began;
        ClientConfig config = h.config();
        config.clock = [&wall] { return wall; };
        config.steadyClock = [&steady] { return steady; };
        std::vector<std::string> operations;
        h.transport->setHandler([&](const pelko::test::RecordedRequest& r) {
            operations.push_back(r.form("Action"));
            // Moves the steady clock before the response is returned, so that by the client's
            // measure the answer arrives at `a.answered`. An empty date adds no header at all,
            // which is not the same as a header with an empty value.
            const auto answer = [&](const Answer& a, int status) {
                steady = began + a.answered;
                HttpHeaders headers;
                if (!a.date.empty()) headers.emplace_back("Date", a.date);
                return HttpResponse{status, headers,
                                    status == 200 ? "<" + r.form("Action") + "Response/>"
                                                  : "<ErrorResponse><Error><Code>ServiceFailure</Code></Error></ErrorResponse>"};
            };
            if (r.form("Action") == "CreateUser") {
                // The wall clock jumps while the write is on its way, after the client has noted
                // its start. Code that measured elapsed time on the wall clock would shift all its
                // bounds by this step.
                wall += scene.wallStep;
                // The last argument says that the request had gone out, so the write's fate is
                // open and the read-back is due. The answer brings no Date, so in these scenes the
                // bounds come from the reads alone.
                if (!scene.write) throw TransportError(TransportError::Kind::other, "Connection reset by peer", true);
                return answer(*scene.write, 500);
            }
            // The first request is a GetUser only when the scene has a read before, so
            // `readBefore` surely holds a value where it is used here. Later GetUser calls are the
            // read-back.
            return answer(operations.size() == 1 ? *scene.readBefore : scene.read, 200);
        });
        AwsClient client(services::iam(), config);
        std::vector<std::pair<TimePoint, CreatedWhen>> judged;
        const ReadBack readBack = [&](const ReadBackContext& context) {
            // Has to come before the query: the client notes the sending time when the call is
            // made, and that time bounds the Date header from below.
            steady = began + scene.read.sent;
            context.client.callQuery("GetUser");
            // Asked after the query has returned, when the read-back's own Date has already been
            // taken into account, and still inside the callback, while the context is valid.
            for (const auto& [created, expected] : scene.judged) judged.emplace_back(created, context.whenCreated(created));
            return ReadBackFinding::madeByThisCall();
        };
        CallOptions options = kNotIdempotentCall;
        if (scene.readBefore) {
            steady = began + scene.readBefore->sent;
            options.readBefore = [&](AwsClient& reader) {
                reader.callQuery("GetUser");
                // Puts the clock back to the start, so that the write begins at offset 0 whatever
                // the read before took. The offsets of the later answers are counted from there.
                steady = began;
                // The read before hands back the read-back to use later, which lets a real one
                // pass on what it found. Here it is the same function as in the other scenes.
                return readBack;
            };
        } else {
            options.readBack = readBack;
        }
        // The read-back claims the creation for this call, so the write counts as done and gives
        // an empty document, although the only answer the write itself can get is a 500 or none.
        EXPECT_TRUE(client.callQuery("CreateUser", {{"UserName", "alice"}}, options).empty()) << scene.name;
        const std::vector<std::string> expected =
            scene.readBefore ? std::vector<std::string>{"GetUser", "CreateUser", "GetUser"}
                             : std::vector<std::string>{"CreateUser", "GetUser"};
        EXPECT_EQ(operations, expected) << scene.name;
        // Stops the test here if the read-back did not run to its end, since the loop below uses
        // one index for both lists.
        ASSERT_EQ(judged.size(), scene.judged.size()) << scene.name;
        for (size_t i = 0; i < judged.size(); ++i) {
            EXPECT_EQ(judged[i].second, scene.judged[i].second)
                << scene.name << ": created " << formatRfc3339(judged[i].first) << " + "
                << (judged[i].first.time_since_epoch() % 1s) / 1ms << " ms";
        }
    }
}

// What the read before the first attempt throws ends the call before anything of it is sent.
TEST(AwsClientRetryTest, AFailedReadBeforeTheFirstAttemptSendsNothing) {
    // The read before throws on its own, without sending anything, so a count of 0 also proves
    // that the create was not tried. The exception has to pass through to the caller.
    Harness h;
    AwsClient client(services::iam(), h.config());
    CallOptions options = kNotIdempotentCall;
    options.readBefore = [](AwsClient&) -> ReadBack {
        throw AwsClientError(AwsClientError::Kind::configuration, "The read before failed");
    };
    EXPECT_THROW(client.callQuery("CreateUser", {{"UserName", "alice"}}, options), AwsClientError);
    EXPECT_EQ(h.transport->requestCount(), 0u);
}

// One deadline bounds a create by name from its read before to its read back, whichever step
// hangs or is slow: the read before and the attempts end by two thirds of it, keeping the last
// third for the read back, and each request of a read of several ends by the step's end. The
// stand-in takes up on a steady clock, which only it moves, all the time a request it hangs was
// given, and 1.5 s of a slow one's (answering it, if the request had that long).
TEST(AwsClientRetryTest, OneDeadlineBoundsTheReadBeforeTheAttemptsAndTheReadBack) {
    enum class Answer { at, once, hangs, slowly };
    // `answers` holds how each request behaves and `calls` which operations must be seen. Both go
    // by order of arrival, so a step that is skipped shows up as a shorter list.
    struct Case {
        std::string name;
        std::vector<Answer> answers;  // by the order the requests come in; at once after these
        std::vector<std::string> calls;
        std::string expectedEnd;
    };
    using enum Answer;
    // The ending for a read-back that ran in time and found nothing. It stays undecided, because
    // IAM may show a new user only after a delay.
    const std::string noUserYet = "Reading it back finds no user 'alice' yet; a new one may take a few seconds to show.";
    const std::vector<std::string> everyCall{"ListUsers", "GetUser", "CreateUser", "ListUsers", "GetUser"};
    // Two thirds of the 3 s deadline give the 2 seconds in the text. The create never went out
    // here, so the message can say "not sent" without any doubt.
    const std::string notSent = "IAM CreateUser failed: iam.amazonaws.com gave no complete answer within 2 seconds. It was not sent.";
    const std::string readBackFailed =
        "It may have been carried out, so it was not sent again; reading it back failed: IAM GetUser failed: "
        "iam.amazonaws.com gave no complete answer within 3 seconds.";
    // The seconds in the messages count from the start of the call, not of the request. In "the
    // read before is slow, then hangs", ListUsers takes 1.5 s and GetUser gets the remaining 0.5
    // s, yet the text says 2 seconds. When the create hangs it uses the time up to 2 s, and the
    // read-back still has the last second; its hanging GetUser ends at 3 s.
    const std::vector<Case> cases = {
        {"the read before hangs", {hangs}, {"ListUsers"}, notSent},
        {"the read before is slow, then hangs", {slowly, hangs}, {"ListUsers", "GetUser"}, notSent},
        {"the create hangs", {once, once, hangs}, everyCall,
         "gave no complete answer within 2 seconds. It may have been carried out, so it was not sent again. " + noUserYet},
        {"the read back is slow, then hangs", {once, once, once, slowly, hangs}, everyCall, "broke off. " + readBackFailed},
        {"the create hangs, then the read back", {once, once, hangs, once, hangs}, everyCall,
         "within 2 seconds. " + readBackFailed},
    };
    for (const Case& c : cases) {
        Harness h;
        const SteadyTime start = SteadyTime{} + 100h;
        SteadyTime steady = start;
        ClientConfig config = h.config();
        config.deadline = 3s;
        config.steadyClock = [&steady] { return steady; };
        std::vector<std::string> calls;
        h.transport->setHandler([&](const pelko::test::RecordedRequest& r) -> HttpResponse {
            // Taken before the operation is added to the list, so it is the request's index from 0
            // and fits `c.answers`.
            const size_t n = calls.size();
            const std::string action = r.form("Action");
            calls.push_back(action);
            const auto bound = r.options.totalTimeout;
            EXPECT_GT(bound.count(), 0) << c.name << ": request " << n << " has a bound";
            // Holds for each single request: started now and given its bound, it must end by the
            // deadline. A client that gave each request the full time would pass for the first one
            // and fail here from the first slow answer on.
            EXPECT_LE(steady + bound, start + 3s) << c.name << ": request " << n << " (" << action << ") may end late";
            const Answer answer = n < c.answers.size() ? c.answers[n] : once;
            // A slow answer needs 1.5 s. A request with less than that cannot wait for it and
            // times out like a hanging one, so the clock moves by the bound and never past it.
            if (answer == hangs || (answer == slowly && bound < 1500ms)) {
                steady += bound;
                throw TransportError(TransportError::Kind::timeout, "Operation timed out", true);
            }
            if (answer == slowly) steady += 1500ms;
            // A create that does not hang still loses its answer after it was sent. Each case that
            // gets as far as the create therefore goes on to the read-back.
            if (action == "CreateUser") throw TransportError(TransportError::Kind::other, "Connection reset by peer", true);
            if (action == "ListUsers") return HttpResponse{200, {}, "<ListUsersResponse/>"};
            // GetUser never finds the user, before the create or after it.
            return HttpResponse{404, {}, fixture("iam/error-NoSuchEntity.xml")};
        });
        AwsClient client(services::iam(), config);
        // A read of two requests, as a listing of two pages is.
        const CallOptions options = pelko::creatingByName(
            kNotIdempotentCall, "user", "alice", [](AwsClient& reader) -> std::optional<pelko::FoundByName> {
                // The second request of the read depends on the time this one used, which is how
                // the test sees that the bound belongs to the whole step.
                reader.callQuery("ListUsers");
                try {
                    reader.callQuery("GetUser", {{"UserName", "alice"}});
                } catch (const AwsServiceError& e) {
                    // Only this code means that the name is free. Anything else is thrown on, so
                    // that a failed lookup is not mistaken for a missing user.
                    if (e.code() == "NoSuchEntity") return std::nullopt;
                    throw;
                }
                return pelko::FoundByName{};
            });
        std::string failure = "done";
        try {
            client.callQuery("CreateUser", {{"UserName", "alice"}}, options);
        } catch (const AwsClientError& e) {
            failure = e.what();
        }
        EXPECT_TRUE(failure.ends_with(c.expectedEnd)) << c.name << ": " << failure;
        EXPECT_EQ(calls, c.calls) << c.name;
        // The steady clock moves only inside the handler, so its final value is the time the whole
        // action took, with no influence from the speed of the machine.
        EXPECT_LE(steady, start + 3s) << c.name << ": the action took " << (steady - start) / 1ms << " ms";
    }
}

// Credentials that cannot be had end a call at the step that needs them (the user declined the MFA
// code they took): the read before the write, or a retry's, which reads nothing back, since a read
// would ask for the same credentials again; the retry's failure says an earlier attempt may have
// been carried out. A provider that declines from its `declinesFrom`-th call on stands in.
TEST(AwsClientRetryTest, CredentialsDeclinedEndTheCallAtTheStepThatNeedsThem) {
    // Gives credentials a set number of times and then refuses. The count goes up before the
    // comparison, so a limit of 3 means two answers and a refusal on the third request, and the
    // refused request is counted too.
    class DecliningProvider : public CredentialsProvider {
    public:
        explicit DecliningProvider(int declinesFrom) : declinesFrom_(declinesFrom) {}
        AwsCredentials credentials() override {
            if (++calls >= declinesFrom_) {
                throw AwsClientError(AwsClientError::Kind::credentials,
                                     "The role of the profile 'admin' could not be assumed: the MFA code was not entered.");
            }
            return testCredentials();
        }
        int calls = 0;

    private:
        int declinesFrom_;
    };
    struct Case {
        std::string name;
        int declinesFrom;
        Idempotency idempotency;
        std::vector<Step> steps;
        // The operations that must reach the transport. For the first case the list is empty: when
        // the read before cannot get credentials, the create is not tried.
        std::vector<std::string> calls;
        std::string expectedEnd;
    };
    const Step reset{Fault::resetAfterSending};
    const std::string declined = "the MFA code was not entered.";
    // The addition "An earlier attempt may have been carried out." appears only after a lost
    // answer. After a refused connection nothing was sent, so the provider's own message ends the
    // text. With a limit of 3 the first create still goes out and its retry is the step that is
    // declined.
    const std::vector<Case> cases = {
        {"at the read before the create", 2, Idempotency::notIdempotent, {}, {}, declined},
        {"at a tokened create's retry after a lost answer", 3, Idempotency::tokened, {reset},
         {"CreateUser"}, declined + " An earlier attempt may have been carried out."},
        {"at a retry after a refused connect", 3, Idempotency::notIdempotent, {{Fault::refused}}, {"CreateUser"}, declined},
    };
    for (const Case& c : cases) {
        Harness h;
        ClientConfig config = h.config();
        auto provider = std::make_shared<DecliningProvider>(c.declinesFrom);
        config.credentials = provider;
        script(*h.transport, c.steps);
        AwsClient client(services::iam(), config);
        // The read before signs its own request; it is scripted to find the name free.
        int reads = 0;
        // The first function is the read before, and its result of type bool is handed to the
        // second, the read-back, as an optional. False stands for a name that is still free.
        CallOptions options = pelko::readingBefore<bool>(
            CallOptions{.idempotency = c.idempotency},
            [&](AwsClient&) {
                // Asks the provider directly, in place of a signed request, so the transport sees
                // nothing of this read. The condition keeps it from asking beyond the second time,
                // which leaves the third request to the create's retry.
                if (provider->calls < 2) provider->credentials();
                return false;
            },
            [&](const ReadBackContext&, const std::optional<bool>&) {
                // Must never run in these cases. A read-back would need the credentials that were
                // just refused and would ask the user again.
                ++reads;
                return ReadBackFinding::madeByThisCall();
            });
        std::string failure = "done";
        try {
            client.callQuery("CreateUser", {{"UserName", "alice"}}, options);
        } catch (const AwsClientError& e) {
            EXPECT_EQ(e.kind(), AwsClientError::Kind::credentials) << c.name;
            failure = e.what();
        }
        EXPECT_TRUE(failure.ends_with(c.expectedEnd)) << c.name << ": " << failure;
        std::vector<std::string> calls;
        for (const auto& r : h.transport->requests()) calls.push_back(r.form("Action"));
        EXPECT_EQ(calls, c.calls) << c.name;
        EXPECT_EQ(reads, 0) << c.name << ": nothing is read back";
        // The refused request is the last one: the count stops exactly at the limit. A higher
        // number would mean that the client asked again after the refusal.
        EXPECT_EQ(provider->calls, c.declinesFrom) << c.name << ": no step after the declined one asks again";
    }
}

TEST(AwsClientRetryTest, BackoffIsFullJitterUnderTheExponentialCap) {
    Harness h;
    ClientConfig config = h.config();
    config.retry.maxAttempts = 8;
    config.retry.baseDelay = 100ms;
    config.retry.maxBackoff = 1000ms;
    // One answer per attempt, all of them failures, so the call uses its 8 attempts and waits 7
    // times between them.
    for (int i = 0; i < 8; ++i) h.transport->respond(503, "");
    AwsClient client(services::logs(), config);
    EXPECT_THROW(client.callJson("Op"), AwsServiceError);
    ASSERT_EQ(h.sleeps.size(), 7u);
    std::chrono::milliseconds total{0};
    for (size_t i = 0; i < h.sleeps.size(); ++i) {
        // The caps double from 100 ms and stop at the maximum: 100, 200, 400, 800, then 1000 for
        // the rest, where doubling would give 1600. The waits are random between 0 and the cap, so
        // the test checks the range and not the values.
        const auto cap = std::min<std::chrono::milliseconds>(100ms * (1 << i), 1000ms);
        EXPECT_GE(h.sleeps[i].count(), 0);
        EXPECT_LE(h.sleeps[i], cap) << "wait " << i;
        total += h.sleeps[i];
    }
    // Guards against a backoff that is always 0, which would satisfy all the bounds above. Seven
    // random waits that all come out as 0 are not a realistic outcome.
    EXPECT_GT(total.count(), 0) << "the waits are random, not all zero";
}

// Legacy mode knows the status codes 429 and 509 (no error code needed) and waits without the
// 20-second cap; standard retries neither status on its own.
TEST(AwsClientRetryTest, EachModeRetriesItsOwnErrors) {
    // `expectedRequests` is the mode's own limit if the error is retried and 1 if it is not: 5
    // attempts for legacy, 3 for standard and adaptive.
    struct Case {
        RetryMode mode;
        int status;
        std::string code;  // x-amzn-ErrorType; empty = none
        std::size_t expectedRequests;
    };
    const Case cases[] = {
        {RetryMode::legacy, 429, "", 5},       {RetryMode::standard, 429, "", 1},
        {RetryMode::legacy, 509, "", 5},       {RetryMode::standard, 509, "", 1},
        {RetryMode::legacy, 503, "", 5},       {RetryMode::standard, 503, "", 3},
        {RetryMode::adaptive, 503, "", 3},     {RetryMode::standard, 400, "ThrottlingException", 3},
        {RetryMode::legacy, 400, "ThrottlingException", 5},
        {RetryMode::standard, 400, "ValidationException", 1},
        {RetryMode::legacy, 400, "ValidationException", 1},
    };
    for (const Case& c : cases) {
        Harness h;
        ClientConfig config = h.config();
        config.retry.mode = c.mode;
        // Set by hand because changing `mode` alone does not touch the number of attempts already
        // in the config.
        config.retry.maxAttempts = defaultMaxAttempts(c.mode);
        HttpHeaders headers;
        if (!c.code.empty()) headers.emplace_back("x-amzn-ErrorType", c.code);
        // A handler instead of a queue: it gives the same answer however often it is asked, so a
        // client that retries too much shows up as a wrong count and not as an empty queue.
        h.transport->setHandler([&](const pelko::test::RecordedRequest&) { return HttpResponse{c.status, headers, "{}"}; });
        AwsClient client(services::logs(), config);
        EXPECT_THROW(client.callJson("DescribeLogGroups"), AwsServiceError);
        EXPECT_EQ(h.transport->requestCount(), c.expectedRequests)
            << static_cast<int>(c.mode) << " " << c.status << " " << c.code;
    }

    // The second part looks at the length of the legacy waits, with 8 attempts so that the
    // doubling goes far enough to pass 20 s.
    Harness h;
    ClientConfig config = h.config();
    config.retry.mode = RetryMode::legacy;
    config.retry.maxAttempts = 8;
    h.transport->setHandler([](const pelko::test::RecordedRequest&) { return HttpResponse{503, {}, ""}; });
    // At most 1 + 2 + 4 + 8 + 16 + 32 + 64 = 127 s of waiting can come up in one call, so an
    // hour's deadline leaves room for any of these waits.
    config.deadline = std::chrono::hours(1);
    AwsClient client(services::logs(), config);
    // A call's 7 waits stay under 20 s with a chance of 1 in 5; 30 calls all do so with 1 in 10^21.
    for (int call = 0; call < 30; ++call) EXPECT_THROW(client.callJson("DescribeLogGroups"), AwsServiceError);
    ASSERT_EQ(h.sleeps.size(), 30u * 7u);
    // Each call starts again at the smallest cap, so the position within the call is the index
    // modulo 7, with caps from 1 s to 64 s. Only the last two, 32 s and 64 s, can exceed 20 s.
    // Both stay below with a chance of 20/32 times 20/64, about 0.2, which is the 1 in 5 above.
    for (size_t i = 0; i < h.sleeps.size(); ++i) EXPECT_LE(h.sleeps[i], 1000ms * (1 << (i % 7))) << "wait " << i;
    EXPECT_GT(*std::max_element(h.sleeps.begin(), h.sleeps.end()), 20'000ms) << "the legacy waits have no 20 s cap";
}

// An endpoint that fails again and again soon gets first attempts only; a success gives back.
TEST(AwsClientRetryTest, TheStandardModeStopsRetryingOnceItsQuotaIsSpent) {
    // Both modes run the same script with the same 3 attempts, so that the only difference left is
    // the quota.
    for (const RetryMode mode : {RetryMode::standard, RetryMode::legacy}) {
        Harness h;
        ClientConfig config = h.config();
        config.retry.mode = mode;
        config.retry.maxAttempts = 3;
        // Switches the endpoint between failing and working in the middle of the test. The handler
        // reads it by reference, while the client, which keeps the quota, stays the same
        // throughout.
        std::atomic<bool> healthy{false};
        h.transport->setHandler([&](const pelko::test::RecordedRequest&) {
            return healthy ? HttpResponse{200, {}, "{}"} : HttpResponse{503, {}, ""};
        });
        AwsClient client(services::logs(), config);
        // 500 of quota, 5 a retry: 50 calls of 2 retries each spend it.
        for (int i = 0; i < 50; ++i) EXPECT_THROW(client.callJson("DescribeLogGroups"), AwsServiceError);
        EXPECT_EQ(h.transport->requestCount(), 150u);
        EXPECT_THROW(client.callJson("DescribeLogGroups"), AwsServiceError);
        // The 51st call finds the quota empty and gets its first attempt only, which makes 150 +
        // 1. Legacy mode goes on with all three, which makes 150 + 3.
        EXPECT_EQ(h.transport->requestCount(), mode == RetryMode::standard ? 151u : 153u)
            << "only the standard mode has a quota";
        // The legacy client has no quota to give back, so the rest applies to the standard mode
        // alone.
        if (mode != RetryMode::standard) continue;
        healthy = true;
        for (int i = 0; i < 5; ++i) client.callJson("DescribeLogGroups");
        healthy = false;
        EXPECT_THROW(client.callJson("DescribeLogGroups"), AwsServiceError);
        // After 151 requests come five successes with one request each. Each gives back 1, and
        // together they pay the 5 that one retry costs, so the next failing call makes 2 requests
        // instead of 3: 158 in all.
        EXPECT_EQ(h.transport->requestCount(), 151u + 5u + 2u) << "five successes gave back one retry";
    }
}

// The adaptive mode holds attempts back once the service has throttled the client, the first
// attempts of later calls included; the standard mode waits only between the attempts of a call.
TEST(AwsClientRetryTest, TheAdaptiveModeSlowsDownAfterThrottling) {
    for (const RetryMode mode : {RetryMode::standard, RetryMode::adaptive}) {
        Harness h;
        ClientConfig config = h.config();
        config.retry.mode = mode;
        // Counts requests, not calls. Odd ones are throttled and even ones succeed, so each call
        // of the client takes exactly two requests.
        int call = 0;
        h.transport->setHandler([&](const pelko::test::RecordedRequest&) {
            return ++call % 2 == 1 ? HttpResponse{400, {{"x-amzn-ErrorType", "ThrottlingException"}}, "{}"}
                                   : HttpResponse{200, {}, "{}"};
        });
        AwsClient client(services::logs(), config);
        for (int i = 0; i < 4; ++i) client.callJson("DescribeLogGroups");
        EXPECT_EQ(h.transport->requestCount(), 8u);
        if (mode == RetryMode::standard) {
            EXPECT_EQ(h.sleeps.size(), 4u) << "one backoff a call";
        } else {
            // Every attempt after the first throttling answer waits for its token as well.
            EXPECT_EQ(h.sleeps.size(), 4u + 7u);
        }
    }
}

TEST(AdaptiveRateLimiterTest, TheRateDropsOnThrottlingAndGrowsBackOnSuccess) {
    // The limiter's time in seconds. It moves only where the test adds to it, so the rates
    // measured here do not depend on how fast the test runs.
    double now = 1000.0;
    AdaptiveRateLimiter limiter([&] { return now; });
    for (int i = 0; i < 40; ++i) {  // 10 a second for 4 s, all answered
        EXPECT_EQ(limiter.reserve(), 0ms) << "nothing is held back before a throttling answer";
        // False reports an attempt that was not throttled. During these 4 s it only feeds the
        // measured rate of 10 a second, which the first throttling answer is then judged against.
        limiter.onAttemptEnded(false);
        now += 0.1;
    }
    EXPECT_FALSE(limiter.limiting());
    limiter.onAttemptEnded(true);
    ASSERT_TRUE(limiter.limiting());
    const double afterFirst = limiter.sendRate();
    EXPECT_LT(afterFirst, 10.0) << "below the rate that was throttled";
    EXPECT_GT(afterFirst, 0.0);
    // `reserve` returns how long the caller has to wait before it may send. Once limiting has
    // begun there are no saved-up tokens, so the first attempt after it has to wait.
    EXPECT_GT(limiter.reserve(), 0ms) << "the bucket starts empty";
    limiter.onAttemptEnded(true);
    EXPECT_LT(limiter.sendRate(), afterFirst) << "a second throttling answer lowers it again";
    const double lowest = limiter.sendRate();
    for (int i = 0; i < 100; ++i) {
        // Moves on by the time one token takes at the current rate, so the attempts keep pace with
        // the limiter. The floor of 0.5 keeps a step at 2 s or less, even if the rate has dropped
        // close to 0.
        now += 1.0 / std::max(limiter.sendRate(), 0.5);
        limiter.reserve();
        limiter.onAttemptEnded(false);
    }
    // Compared with the lowest rate and not with the 10 a second from before: the test pins that
    // the rate recovers, not how far it gets in 100 successes.
    EXPECT_GT(limiter.sendRate(), lowest) << "successes let the rate grow back";
}

TEST(AwsClientRetryTest, TransportFailureTextNamesNoUrl) {
    Harness h;
    // The transport's own message is worded differently from the expected one, so a text that was
    // simply passed on would be noticed. Three failures are needed because the call is made with
    // the default options and is repeated.
    for (int i = 0; i < 3; ++i) h.transport->fail(TransportError::Kind::timeout, "Request to ec2.us-east-1.amazonaws.com failed: timeout");
    AwsClient client(services::ec2(), h.config());
    try {
        client.callQuery("DescribeInstances");
        ADD_FAILURE() << "expected AwsClientError(transport)";
    } catch (const AwsClientError& e) {
        EXPECT_EQ(e.kind(), AwsClientError::Kind::transport);
        // Service, operation, host and a plain reason. The transport's wording does not appear,
        // and neither does a scheme, path or query.
        EXPECT_STREQ(e.what(), "EC2 DescribeInstances failed: ec2.us-east-1.amazonaws.com stopped answering.");
    }
}

// ---- presigned URLs

TEST(AwsClientPresignTest, S3GetObjectLink) {
    Harness h;
    AwsClient client(services::s3(), h.config());
    RestRequest get;
    get.bucket = "my-bucket";
    // Slashes stay as separators while the space becomes %20 and the plus becomes %2B. Left as it
    // is, a plus could be read as a space and lead to another key.
    get.path = "/" + uriEncode("dir/a b+c.txt", false);
    const std::string url = client.presignUrl(get, 3600s);

    const std::string prefix = "https://my-bucket." + endpointHost(client) + "/dir/a%20b%2Bc.txt?";
    // Bucket in the host, key in the path and then the query: a match at position 0 pins all of
    // that in one comparison. A mismatch prints only as much of the link as was compared.
    EXPECT_EQ(url.rfind(prefix, 0), 0u) << url.substr(0, prefix.size());
    EXPECT_NE(url.find("X-Amz-Algorithm=AWS4-HMAC-SHA256"), std::string::npos);
    // The slashes of the credential scope are escaped here, because in a link the scope is a query
    // value. In the Authorization header the same scope is written with plain slashes.
    EXPECT_NE(url.find("X-Amz-Credential=AKIDEXAMPLE%2F20260301%2Fus-east-1%2Fs3%2Faws4_request"), std::string::npos);
    EXPECT_NE(url.find("X-Amz-Date=20260301T120000Z"), std::string::npos);
    EXPECT_NE(url.find("X-Amz-Expires=3600"), std::string::npos);
    // A link made with temporary credentials does not work without their token, and whoever opens
    // it sends no extra headers, so the token has to be part of the query.
    EXPECT_NE(url.find("X-Amz-Security-Token=SESSIONTOKEN"), std::string::npos);
    EXPECT_NE(url.find("X-Amz-Signature="), std::string::npos);
    EXPECT_EQ(h.transport->requestCount(), 0u) << "presigning sends nothing";

    // Without credentials there is nothing to sign with. An ordinary call then goes out unsigned,
    // but a link without a signature would be of no use, so this has to throw.
    AwsClient anonymous(services::s3(), h.config("us-east-1", false));
    EXPECT_THROW(anonymous.presignUrl(get, 3600s), AwsClientError);
}
