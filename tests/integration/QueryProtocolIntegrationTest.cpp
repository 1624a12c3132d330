// The ec2 and query protocols over real HTTP against moto: EC2 and IAM through a profile whose
// endpoint_url points at the emulator.

#include "support/MotoServer.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/ServiceInfo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace pelko::test {
namespace {

using aws::AwsServiceError;
using aws::QueryParams;
using aws::XmlNode;
using ::testing::Contains;
using ::testing::HasSubstr;

using Ec2Integration = MotoTest;
using IamIntegration = MotoTest;

TEST_F(Ec2Integration, DescribeRegionsListsTheRegionsOfTheEndpoint) {
    auto ec2 = client(aws::services::ec2(), "eu-west-1");
    // The region asked for is eu-west-1, yet the endpoint must stay the emulator's: endpoint_url
    // takes precedence over the host a region would give.
    EXPECT_EQ(ec2.endpoint().url, url()) << "the profile's endpoint_url should be used";

    const auto doc = ec2.callQuery("DescribeRegions");
    EXPECT_EQ(doc.root().name(), "DescribeRegionsResponse");
    const auto regions = doc.root().list("regionInfo", "item");
    const auto names = childTexts(regions, "regionName");
    EXPECT_THAT(names, Contains("eu-west-1"));
    EXPECT_THAT(names, Contains("us-east-1"));
    // A lower bound, because the number of regions grows over time.
    EXPECT_GE(regions.size(), 10u);
}

TEST_F(Ec2Integration, AnUnknownInstanceIdBecomesItsAwsError) {
    auto ec2 = client(aws::services::ec2());
    try {
        // The query protocols have no arrays, so a list is flattened into numbered parameters that
        // start at 1.
        ec2.callQuery("DescribeInstances", QueryParams{{"InstanceId.1", "i-malformed"}});
        FAIL() << "DescribeInstances of a missing instance should fail";
    } catch (const AwsServiceError& e) {
        // What moto answers for any id it does not know (AWS itself says ...Malformed for a bad shape).
        EXPECT_EQ(e.code(), "InvalidInstanceID.NotFound");
        EXPECT_EQ(e.message(), "The instance ID 'i-malformed' does not exist");
        EXPECT_EQ(e.httpStatus(), 400);
    }
}

// Tag values are where hand-made query strings break: "&", "=", "+", spaces, "%" and UTF-8 must all
// arrive as written, and come back as written.
TEST_F(Ec2Integration, TagValuesWithReservedCharactersArriveIntact) {
    auto ec2 = client(aws::services::ec2());
    const auto created = ec2.callQuery("CreateVpc", QueryParams{{"CidrBlock", "10.42.0.0/16"}});
    // EC2 puts the result directly under the root, whereas IAM wraps it in an element such as
    // CreateUserResult.
    const std::string vpcId = created.root().child("vpc").childText("vpcId");
    // Stops the test here, as everything below needs the id; an empty text fails the match as
    // well.
    ASSERT_THAT(vpcId, ::testing::StartsWith("vpc-")) << "CreateVpc answered no vpcId";

    // "%41" must not come back as "A", which decoding twice would cause, nor "+" as a space. The
    // empty value must survive as a tag of its own.
    const std::map<std::string, std::string> tags = {
        {"Name", "web & api = prod+blue"},
        {"Owner email", "ops+alerts@example.com"},
        {"Städte", "Zürich / São Paulo / 東京 %41 100%"},
        {"equation", "a=b&c=d+e f"},
        {"empty", ""},
    };
    QueryParams create;
    create.add("ResourceId.1", vpcId);
    // Raised before use, so numbering starts at 1. The map runs in byte order, capitals first:
    // Tag.1.Key is "Name", Tag.4.Key is "empty" with a blank value, and Tag.5.Key is "equation".
    int n = 0;
    for (const auto& [key, value] : tags) {
        ++n;
        create.add("Tag." + std::to_string(n) + ".Key", key);
        create.add("Tag." + std::to_string(n) + ".Value", value);
    }
    ec2.callQuery("CreateTags", create);

    // Filters are numbered on two levels, the filter and its values. This one limits the answer to
    // the new VPC, so tags of other resources cannot enter the comparison.
    const auto described = ec2.callQuery(
        "DescribeTags", QueryParams{{"Filter.1.Name", "resource-id"}, {"Filter.1.Value.1", vpcId}});
    std::map<std::string, std::string> back;
    for (const XmlNode& item : described.root().list("tagSet", "item")) {
        EXPECT_EQ(item.childText("resourceId"), vpcId);
        back[item.childText("key")] = item.childText("value");
    }
    // Comparing whole maps catches a lost, an added and an altered tag alike.
    EXPECT_EQ(back, tags);
}

TEST_F(IamIntegration, CreateUserThenListUsersShowsIt) {
    auto iam = client(aws::services::iam());
    const std::string name = uniqueName("pelko-user");

    const auto created = iam.callQuery("CreateUser", QueryParams{{"UserName", name}, {"Path", "/pelko/"}});
    const XmlNode user = created.root().child("CreateUserResult").child("User");
    EXPECT_EQ(user.childText("UserName"), name);
    EXPECT_EQ(user.childText("Path"), "/pelko/");
    // The path stands between "user" and the name, and its own slashes are the separators: "user"
    // + "/pelko/" + name.
    EXPECT_EQ(user.childText("Arn"), "arn:aws:iam::123456789012:user/pelko/" + name);

    // Narrows the list to users under the path given at creation. Others may share it, hence
    // Contains below.
    const auto listed = iam.callQuery("ListUsers", QueryParams{{"PathPrefix", "/pelko/"}});
    const XmlNode result = listed.root().child("ListUsersResult");
    // A node tests false when the element is absent, which tells a wrongly shaped answer from a
    // list that merely lacks the user.
    ASSERT_TRUE(result) << "ListUsers answered no ListUsersResult";
    EXPECT_THAT(childTexts(result.list("Users", "member"), "UserName"), Contains(name));
}

TEST_F(IamIntegration, GetUserOfAMissingUserIsNoSuchEntity) {
    auto iam = client(aws::services::iam());
    const std::string name = uniqueName("pelko-missing");
    try {
        iam.callQuery("GetUser", QueryParams{{"UserName", name}});
        FAIL() << "GetUser of a missing user should fail";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "NoSuchEntity");
        EXPECT_EQ(e.message(), "The user with name " + name + " cannot be found.");
        // IAM answers 404 for a missing entity, where EC2 above answers 400, so the status must
        // come from the response and not be assumed.
        EXPECT_EQ(e.httpStatus(), 404);
        EXPECT_FALSE(e.requestId().empty()) << "the query protocol's RequestId should be read";
    }
}

}  // namespace
}  // namespace pelko::test
