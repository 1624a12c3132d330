// The rest-json and rest-xml protocols over real HTTP against moto: Lambda, S3 (path-style on the
// custom endpoint, keys with spaces and UTF-8) and Route 53 (an XML request body).

#include "support/MotoServer.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/Crypto.h"
#include "Pelko/aws/ServiceInfo.h"
#include "Pelko/aws/Url.h"
#include "support/JsonAnswer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pelko::test {
namespace {

using aws::AwsServiceError;
using aws::RestRequest;
using aws::uriEncode;
using aws::XmlNode;
using nlohmann::json;
using ::testing::Contains;
using ::testing::StartsWith;

using LambdaIntegration = MotoTest;
using S3Integration = MotoTest;
using Route53Integration = MotoTest;

// Drives the REST calls of the client directly, without a service class in between: a test fills
// in a RestRequest, sends it with the client of the service concerned and checks the parsed answer
// or the typed error. The success tests create a resource and then find it again with separate
// requests, while the failure tests compare the code, message and HTTP status of the
// AwsServiceError they catch. A request whose method is left alone serves as a GET. Names and keys
// are percent-encoded by the test before they go into the path, whereas the bucket has a field of
// its own.
TEST_F(LambdaIntegration, CreateFunctionThenListFunctionsShowsIt) {
    // moto only creates a function whose role exists.
    auto iam = client(aws::services::iam());
    const std::string roleName = uniqueName("pelko-lambda-role");
    // IAM speaks the query protocol, so the role is made with callQuery and its ARN is read from
    // an XML answer. The trust policy names Lambda as the service that may assume the role.
    const auto role = iam.callQuery("CreateRole", aws::QueryParams{
        {"RoleName", roleName},
        {"AssumeRolePolicyDocument",
         R"({"Version":"2012-10-17","Statement":[{"Effect":"Allow","Principal":{"Service":"lambda.amazonaws.com"},"Action":"sts:AssumeRole"}]})"},
    });
    const std::string roleArn = role.root().child("CreateRoleResult").child("Role").childText("Arn");
    // The create request below needs this ARN, so the test stops here instead of failing later
    // with a less telling error.
    ASSERT_FALSE(roleArn.empty()) << "CreateRole answered no role ARN";

    auto lambda = client(aws::services::lambda());
    const std::string name = uniqueName("pelko-fn");
    RestRequest create;
    create.method = "POST";
    create.path = "/2015-03-31/functions";
    // The doubled braces around ZipFile make Code an object with one member. The archive is 4
    // signature bytes and 18 zero bytes, 22 in all; both strings are built with explicit lengths
    // because a zero byte would end a plain C string.
    create.body = json{
        {"FunctionName", name},
        {"Runtime", "python3.12"},
        {"Role", roleArn},
        {"Handler", "index.handler"},
        // An empty zip archive (its end-of-central-directory record alone).
        {"Code", {{"ZipFile", aws::base64Encode(std::string("PK\x05\x06", 4) + std::string(18, '\0'))}}},
    }.dump();
    const json created = test::asJson(lambda.callRestJson(create));
    EXPECT_EQ(created.at("FunctionName"), name);
    // 123456789012 is the account number moto uses by default.
    EXPECT_EQ(created.at("FunctionArn"), "arn:aws:lambda:us-east-1:123456789012:function:" + name);

    RestRequest list;
    list.path = "/2015-03-31/functions";
    const json listed = test::asJson(lambda.callRestJson(list));
    std::vector<std::string> names;
    for (const json& f : listed.at("Functions")) names.push_back(f.at("FunctionName").get<std::string>());
    // Contains and not equality, because the emulator may hold functions that other tests created.
    EXPECT_THAT(names, Contains(name));
}

TEST_F(LambdaIntegration, GetFunctionOfAMissingFunctionIsResourceNotFound) {
    auto lambda = client(aws::services::lambda());
    const std::string name = uniqueName("pelko-missing");
    RestRequest get;
    get.path = "/2015-03-31/functions/" + uriEncode(name);
    try {
        lambda.callRestJson(get);
        FAIL() << "GetFunction of a missing function should fail";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "ResourceNotFoundException");
        EXPECT_EQ(e.message(), "Function not found: arn:aws:lambda:us-east-1:123456789012:function:" + name);
        EXPECT_EQ(e.httpStatus(), 404);
    }
}

TEST_F(S3Integration, ObjectWithSpacesAndUnicodeInItsKeyRoundTrips) {
    auto s3 = client(aws::services::s3());
    const std::string bucket = uniqueName("pelko-bucket");
    // Characters that break naive path encoding or signing: spaces, "+", "&", "=", "%", UTF-8, and a
    // folder separator that must stay a "/".
    const std::string key = "reports 2024/Q1 + Q2 & more=yes 100% naïve résumé 東京.txt";
    // The space after \x02 matters: a hex escape takes in every hex digit that follows, so "\x02b"
    // would be the single byte 0x2B.
    const std::string bytes = "hello, wörld\n\x01\x02 binary too";

    RestRequest createBucket;
    createBucket.method = "PUT";
    // No body is sent: S3 puts a bucket created without a location constraint in us-east-1.
    createBucket.bucket = bucket;
    s3.callRest(createBucket);

    // With neither a bucket nor a path, this is a GET of the service root, which S3 answers with
    // the list of buckets.
    RestRequest listBuckets;
    const auto buckets = s3.callRestXml(listBuckets);
    EXPECT_EQ(buckets.root().name(), "ListAllMyBucketsResult");
    EXPECT_THAT(childTexts(buckets.root().list("Buckets", "Bucket"), "Name"), Contains(bucket));

    RestRequest put;
    put.method = "PUT";
    put.bucket = bucket;
    // Passing false keeps "/" as it is while the rest is encoded, so the key starts
    // "reports%202024/Q1%20%2B%20Q2".
    put.path = "/" + uriEncode(key, false);
    put.body = bytes;
    put.headers = {{"Content-Type", "text/plain; charset=utf-8"}};
    const auto putAnswer = s3.callRest(put);
    EXPECT_EQ(putAnswer.status, 200);
    // For a plain single-part upload the ETag is the MD5 of the body in hex, and the double quotes
    // are part of the header's value.
    EXPECT_EQ(putAnswer.header("ETag"), "\"" + aws::toHex(aws::md5(bytes)) + "\"");

    RestRequest listObjects;
    listObjects.bucket = bucket;
    // list-type=2 selects the second version of the object listing.
    listObjects.query.add("list-type", "2");
    const auto objects = s3.callRestXml(listObjects);
    // The bucket is new, so the listing must hold exactly this key, with its "&" and its UTF-8
    // characters decoded from the XML.
    EXPECT_EQ(childTexts(objects.root().children("Contents"), "Key"), std::vector<std::string>{key});

    RestRequest get;
    get.bucket = bucket;
    get.path = "/" + uriEncode(key, false);
    const auto got = s3.callRest(get);
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, bytes);
    EXPECT_EQ(got.header("Content-Type"), "text/plain; charset=utf-8");
}

TEST_F(S3Integration, GetObjectOfAMissingKeyIsNoSuchKey) {
    auto s3 = client(aws::services::s3());
    const std::string bucket = uniqueName("pelko-bucket");
    RestRequest createBucket;
    createBucket.method = "PUT";
    createBucket.bucket = bucket;
    // The bucket has to exist, or S3 would report NoSuchBucket and the missing key would not be
    // tested.
    s3.callRest(createBucket);

    RestRequest get;
    get.bucket = bucket;
    get.path = "/" + uriEncode("no such key.txt", false);
    try {
        s3.callRest(get);
        FAIL() << "GetObject of a missing key should fail";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "NoSuchKey");
        EXPECT_EQ(e.message(), "The specified key does not exist.");
        EXPECT_EQ(e.httpStatus(), 404);
        EXPECT_FALSE(e.requestId().empty()) << "S3's <RequestId> should be read";
    }
}

TEST_F(Route53Integration, CreateHostedZoneThenListAndGetIt) {
    auto route53 = client(aws::services::route53());
    const std::string zoneName = uniqueName("pelko-zone") + ".example.com";

    RestRequest create;
    create.method = "POST";
    create.path = "/2013-04-01/hostedzone";
    // start opens HostedZoneConfig and end closes it, which puts Comment inside it and not beside
    // Name. The caller reference must differ for each creation, since Route 53 refuses a repeated
    // one. The "<", ">" and "&" in the comment have to be escaped here and come back as they were.
    create.body = aws::XmlWriter("CreateHostedZoneRequest", "https://route53.amazonaws.com/doc/2013-04-01/")
                      .element("Name", zoneName)
                      .element("CallerReference", uniqueName("ref"))
                      .start("HostedZoneConfig")
                      .element("Comment", "Pelko <integration> & tests")
                      .end()
                      .finish();
    const auto created = route53.callRestXml(create);
    const XmlNode zone = created.root().child("HostedZone");
    // Route 53 stores fully qualified names, so the name comes back with a trailing dot.
    EXPECT_EQ(zone.childText("Name"), zoneName + ".");
    EXPECT_EQ(zone.child("Config").childText("Comment"), "Pelko <integration> & tests");
    const std::string id = zone.childText("Id");
    // The get request below cuts this prefix off by its length, so an Id of another shape must
    // stop the test.
    ASSERT_THAT(id, StartsWith("/hostedzone/"));

    RestRequest list;
    list.path = "/2013-04-01/hostedzone";
    const auto listed = route53.callRestXml(list);
    EXPECT_EQ(listed.root().name(), "ListHostedZonesResponse");
    EXPECT_THAT(childTexts(listed.root().list("HostedZones", "HostedZone"), "Name"), Contains(zoneName + "."));

    RestRequest get;
    // The Id comes with its path, as in "/hostedzone/Z123"; dropping those 12 characters leaves
    // "Z123", and without the cut the prefix would stand in the URL twice.
    get.path = "/2013-04-01/hostedzone/" + uriEncode(id.substr(std::string("/hostedzone/").size()));
    const auto got = route53.callRestXml(get);
    EXPECT_EQ(got.root().child("HostedZone").childText("Id"), id);
}

TEST_F(Route53Integration, GetHostedZoneOfAMissingZoneIsNoSuchHostedZone) {
    auto route53 = client(aws::services::route53());
    RestRequest get;
    // The ID is fixed, so the expected message below can be compared word for word.
    get.path = "/2013-04-01/hostedzone/ZPELKOMISSING";
    try {
        route53.callRestXml(get);
        FAIL() << "GetHostedZone of a missing zone should fail";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "NoSuchHostedZone");
        EXPECT_EQ(e.message(), "No hosted zone found with ID: ZPELKOMISSING");
        EXPECT_EQ(e.httpStatus(), 404);
    }
}

}  // namespace
}  // namespace pelko::test
