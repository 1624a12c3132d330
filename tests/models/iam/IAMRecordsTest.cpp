// The IAM records built from IAM API records: defaults for what AWS leaves out, tags, the
// percent-decoding of trust policies, and the Trusted Entity text of a role.

#include "Pelko/models/iam/IAMAccessKey.h"
#include "Pelko/models/iam/IAMAttachedPolicy.h"
#include "Pelko/models/iam/IAMGroup.h"
#include "Pelko/models/iam/IAMMFADevice.h"
#include "Pelko/models/iam/IAMMapping.h"
#include "Pelko/models/iam/IAMPolicy.h"
#include "Pelko/models/iam/IAMRole.h"
#include "Pelko/models/iam/IAMUser.h"

#include "Pelko/aws/Xml.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pelko {
namespace {

// Parses small XML records, hands their root to the static from functions of the IAM types and
// compares the resulting fields. Defaults, tags and percent-decoding are checked there, while the
// Trusted Entity text is computed later by trustedEntityDescription from the trust policy stored
// in the role. That ties two steps together: from must decode the policy before the description
// can read it as JSON. The tests keep the parsed document in a local variable for as long as they
// read from its root.
aws::XmlDocument doc(const std::string& xml) { return aws::XmlDocument::parse(xml); }

TEST(IAMRecords, MissingValuesTakeTheirDefaults) {
    // One childless element serves all seven types, because with nothing to find every field read
    // below takes its default. Names and identifiers become "unknown", descriptions stay empty,
    // and dates stay unset instead of getting a made-up time.
    const auto empty = doc("<member/>");
    const aws::XmlNode record = empty.root();

    const IAMUser user = IAMUser::from(record);
    EXPECT_EQ(user.userId, "unknown");
    EXPECT_EQ(user.userName, "unknown");
    EXPECT_EQ(user.arn, "unknown");
    EXPECT_EQ(user.path, "/");
    EXPECT_FALSE(user.createdDate);
    EXPECT_FALSE(user.passwordLastUsed);
    EXPECT_TRUE(user.tags.empty());

    const IAMGroup group = IAMGroup::from(record);
    EXPECT_EQ(group.groupId, "unknown");
    EXPECT_EQ(group.groupName, "unknown");
    EXPECT_EQ(group.path, "/");

    const IAMRole role = IAMRole::from(record);
    EXPECT_EQ(role.roleName, "unknown");
    EXPECT_EQ(role.description, "");
    // In seconds: a role without a stated maximum gets one hour.
    EXPECT_EQ(role.maxSessionDuration, 3600);
    EXPECT_FALSE(role.lastUsedDate);
    EXPECT_EQ(role.lastUsedRegion, "");
    // A missing trust policy stays an empty text, for which trustedEntityDescription answers "-".
    EXPECT_EQ(role.assumeRolePolicyDocument, "");

    const IAMPolicy policy = IAMPolicy::from(record);
    EXPECT_EQ(policy.policyName, "unknown");
    EXPECT_EQ(policy.description, "");
    EXPECT_EQ(policy.attachmentCount, 0);
    EXPECT_EQ(policy.defaultVersionId, "v1");

    const IAMAccessKey key = IAMAccessKey::from(record);
    EXPECT_EQ(key.accessKeyId, "unknown");
    EXPECT_EQ(key.userName, "unknown");
    EXPECT_EQ(key.status, "unknown");

    const IAMMFADevice device = IAMMFADevice::from(record);
    EXPECT_EQ(device.serialNumber, "unknown");
    EXPECT_FALSE(device.enableDate);

    const IAMAttachedPolicy attached = IAMAttachedPolicy::from(record);
    EXPECT_EQ(attached.policyArn, "unknown");
    EXPECT_EQ(attached.policyName, "unknown");
}

TEST(IAMRecords, PresentValuesAreTakenAsTheyCome) {
    // The record mixes elements of a user, an access key and a policy; each from picks out the
    // ones it knows and is not disturbed by the rest.
    const auto d = doc(
        "<member><Path></Path><Status>Rotating</Status><PolicyName>p</PolicyName><AttachmentCount>4</AttachmentCount>"
        "<DefaultVersionId>v7</DefaultVersionId><Description></Description>"
        "<CreateDate>2024-01-02T03:04:05Z</CreateDate><UpdateDate>2024-02-02T03:04:05Z</UpdateDate></member>");
    EXPECT_EQ(IAMUser::from(d.root()).path, "") << "an empty path is kept, only a missing one is /";
    EXPECT_EQ(IAMAccessKey::from(d.root()).status, "Rotating") << "an unknown status is taken unchanged";
    const IAMPolicy policy = IAMPolicy::from(d.root());
    EXPECT_EQ(policy.attachmentCount, 4);
    EXPECT_EQ(policy.defaultVersionId, "v7");
    // Both dates are optional, so the test must stop here if one is unset: dereferencing an empty
    // optional below would be undefined.
    ASSERT_TRUE(policy.createdDate && policy.updatedDate);
    EXPECT_LT(*policy.createdDate, *policy.updatedDate);
}

TEST(IAMRecords, TagsSkipKeylessTagsAndTheLaterOfTwoKeysWins) {
    const auto d = doc("<member><Tags>"
                       "<member><Key>team</Key><Value>a</Value></member>"
                       "<member><Value>no key</Value></member>"
                       "<member><Key>empty</Key></member>"
                       "<member><Key>team</Key><Value>b</Value></member>"
                       "</Tags></member>");
    // Of the four tags two survive. The one without a Key is dropped, the one without a Value is
    // kept with an empty text, and team ends as "b" because the later entry overwrites "a". The
    // outer parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(IAMUser::from(d.root()).tags, (TagMap{{"empty", ""}, {"team", "b"}}));
    EXPECT_EQ(IAMRole::from(d.root()).tags, (TagMap{{"empty", ""}, {"team", "b"}}));
}

TEST(IAMRecords, PercentDecoding) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Decoding is all or nothing: in "50%zz off %41" the valid %41 stays as it is because %zz is
    // not an escape. A plus sign is not turned into a space, unlike in form encoding, so policy
    // text containing "+" survives. Bytes that do not form UTF-8 after decoding also bring back
    // the input unchanged.
    const Case cases[] = {
        {"%7B%22a%22%3A1%7D", "{\"a\":1}"},
        {"{\"plain\": true}", "{\"plain\": true}"},
        {"a+b%20c", "a+b c"},
        {"100%", "100%"},                // "%" at the end
        {"%4", "%4"},                    // one digit only
        {"50%zz off %41", "50%zz off %41"},  // one bad escape keeps the whole text
        {"%C3%A9t%C3%A9", "\xC3\xA9t\xC3\xA9"},
        {"%FF%FE", "%FF%FE"},            // not UTF-8 once decoded
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(iam::percentDecoded(c.in), c.out) << c.in;
}

TEST(IAMRecords, RoleReadsLastUseAndDecodesItsTrustPolicy) {
    // The policy arrives percent-encoded inside the XML. Stored undecoded, it would not parse as
    // JSON and the last expectation would see "-" instead of "*".
    const auto d = doc("<member><RoleName>r</RoleName><MaxSessionDuration>43200</MaxSessionDuration>"
                       "<RoleLastUsed><LastUsedDate>2024-05-06T07:08:09Z</LastUsedDate><Region>eu-west-1</Region>"
                       "</RoleLastUsed><AssumeRolePolicyDocument>%7B%22Statement%22%3A%5B%7B%22Principal%22%3A%22*%22%7D%5D%7D"
                       "</AssumeRolePolicyDocument></member>");
    const IAMRole role = IAMRole::from(d.root());
    EXPECT_EQ(role.maxSessionDuration, 43200);
    EXPECT_TRUE(role.lastUsedDate);
    EXPECT_EQ(role.lastUsedRegion, "eu-west-1");
    EXPECT_EQ(role.assumeRolePolicyDocument, R"({"Statement":[{"Principal":"*"}]})");
    EXPECT_EQ(role.trustedEntityDescription(), "*");
}

TEST(IAMRecords, TrustedEntityDescription) {
    struct Case {
        const char* document;
        const char* expected;
    };
    // The first statement decides, and within its Principal a Service is preferred to AWS and AWS
    // to Federated. A Service or AWS value may be a text or an array, whose first element is
    // taken; an empty array or a number falls through to the next kind. Federated counts only as a
    // plain text. An AWS ARN ending in :root is shortened to its account number, while a bare
    // account number is shown as it came. One element that is not an object, like the 3 below,
    // voids the whole Statement list.
    const Case cases[] = {
        {R"({"Statement":[{"Principal":{"Service":"ec2.amazonaws.com"}}]})", "AWS Service: ec2.amazonaws.com"},
        {R"({"Statement":[{"Principal":{"Service":["lambda.amazonaws.com"]}}]})", "AWS Service: lambda.amazonaws.com"},
        {R"({"Statement":[{"Principal":{"Service":["a.amazonaws.com","b.amazonaws.com"]}}]})", "AWS Service: a.amazonaws.com"},
        {R"({"Statement":[{"Principal":{"AWS":"arn:aws:iam::111122223333:root","Service":"s.amazonaws.com"}}]})",
         "AWS Service: s.amazonaws.com"},
        {R"({"Statement":[{"Principal":{"AWS":"arn:aws:iam::111122223333:root"}}]})", "AWS Account: 111122223333"},
        {R"({"Statement":[{"Principal":{"AWS":["arn:aws:iam::444455556666:role/Deploy"]}}]})",
         "AWS: arn:aws:iam::444455556666:role/Deploy"},
        {R"({"Statement":[{"Principal":{"Service":[],"AWS":"123456789012"}}]})", "AWS: 123456789012"},
        {R"({"Statement":[{"Principal":{"Service":7,"Federated":"cognito-identity.amazonaws.com"}}]})",
         "Federated: cognito-identity.amazonaws.com"},
        {R"({"Statement":[{"Principal":{"Federated":["accounts.google.com"]}}]})", "-"},
        {R"({"Statement":[{"Principal":{"CanonicalUser":"abc"}}]})", "-"},
        {R"({"Statement":[{"Principal":"*"}]})", "*"},
        {R"({"Statement":[{"Principal":["*"]}]})", "-"},
        {R"({"Statement":[{"Effect":"Allow"},{"Principal":"*"}]})", "-"},
        {R"({"Statement":{"Principal":"*"}})", "-"},
        {R"({"Statement":[]})", "-"},
        {R"({"Statement":[{"Principal":"*"}, 3]})", "-"},
        {R"({"Version":"2012-10-17"})", "-"},
        {R"([{"Principal":"*"}])", "-"},
        {"{not json", "-"},
        {"", "-"},
    };
    for (const Case& c : cases) {
        IAMRole role;
        // The field is set directly, bypassing from and its decoding, so the documents above are
        // plain JSON. A fresh role per case keeps a result from leaking into the next.
        role.assumeRolePolicyDocument = c.document;
        EXPECT_EQ(role.trustedEntityDescription(), c.expected) << c.document;
    }
}

TEST(IAMRecords, AWSManagedPoliciesByTheirArnPrefix) {
    // The initializer is positional, ARN first and name second. Both are texts, so swapping them
    // would still compile, but the prefix test would then look at the name.
    EXPECT_TRUE((IAMAttachedPolicy{"arn:aws:iam::aws:policy/ReadOnlyAccess", "ReadOnlyAccess"}).isAWSManaged());
    EXPECT_TRUE((IAMAttachedPolicy{"arn:aws:iam::aws:policy/service-role/X", "X"}).isAWSManaged());
    EXPECT_FALSE((IAMAttachedPolicy{"arn:aws:iam::123456789012:policy/Mine", "Mine"}).isAWSManaged());
    // The prefix is compared with regard to case, the same rule managedPolicyType follows.
    EXPECT_FALSE((IAMAttachedPolicy{"ARN:AWS:IAM::AWS:POLICY/X", "X"}).isAWSManaged());
}

}  // namespace
}  // namespace pelko
