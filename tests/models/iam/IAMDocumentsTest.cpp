// The worked-out texts of the IAM group, role and policy screens: the two default documents byte
// for byte, the session durations and the type rule.

#include "Pelko/models/iam/IAMDocuments.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pelko {
namespace {

// Pins the two default policy texts character by character and checks sessionDurationText and
// managedPolicyType against literal inputs. For both documents the size, line count and last
// character are compared before the whole text, so a failure also tells which of these moved.
// lineCount adds one to the line feeds it finds: 11 of them make 12 lines, and a final line feed
// would add an empty last line. The tests share no state.
size_t lineCount(std::string_view text) { return std::count(text.begin(), text.end(), '\n') + 1; }

TEST(IAMDocuments, TheDefaultTrustPolicyLetsEC2AssumeTheRoleIn12LinesOf190Characters) {
    EXPECT_EQ(kDefaultTrustPolicyDocument.size(), 190u);
    EXPECT_EQ(lineCount(kDefaultTrustPolicyDocument), 12u);
    EXPECT_FALSE(kDefaultTrustPolicyDocument.ends_with('\n'));
    EXPECT_EQ(kDefaultTrustPolicyDocument,
              "{\n  \"Version\": \"2012-10-17\",\n  \"Statement\": [\n    {\n      \"Effect\": \"Allow\",\n"
              "      \"Principal\": {\n        \"Service\": \"ec2.amazonaws.com\"\n      },\n"
              "      \"Action\": \"sts:AssumeRole\"\n    }\n  ]\n}");
}

TEST(IAMDocuments, TheDefaultPolicyDocumentHasAnEmptyActionListIn10LinesOf130Characters) {
    EXPECT_EQ(kDefaultPolicyDocument.size(), 130u);
    EXPECT_EQ(lineCount(kDefaultPolicyDocument), 10u);
    EXPECT_FALSE(kDefaultPolicyDocument.ends_with('\n'));
    EXPECT_EQ(kDefaultPolicyDocument,
              "{\n  \"Version\": \"2012-10-17\",\n  \"Statement\": [\n    {\n      \"Effect\": \"Allow\",\n"
              "      \"Action\": [],\n      \"Resource\": \"*\"\n    }\n  ]\n}");
}

TEST(IAMDocuments, SessionDurationsAreWholeHoursAndMinutes) {
    EXPECT_EQ(sessionDurationText(900), "0h 15m");
    EXPECT_EQ(sessionDurationText(3600), "1h 0m");
    // 5430 seconds are 1 hour, 30 minutes and 30 seconds; the odd seconds are dropped, not rounded
    // up to 31 minutes.
    EXPECT_EQ(sessionDurationText(5430), "1h 30m");
    EXPECT_EQ(sessionDurationText(43200), "12h 0m");
    EXPECT_EQ(sessionDurationText(59), "0h 0m");
}

TEST(IAMDocuments, APolicyIsAWSManagedOnlyUnderTheExactAWSPolicyPrefix) {
    EXPECT_EQ(managedPolicyType("arn:aws:iam::aws:policy/ReadOnlyAccess"), "AWS managed");
    EXPECT_EQ(managedPolicyType("arn:aws:iam::aws:policy/service-role/AWSLambdaRole"), "AWS managed");
    EXPECT_EQ(managedPolicyType("arn:aws:iam::123456789012:policy/Tools"), "Customer managed");
    // The partition is part of the prefix, so aws-cn already differs from it, even though the
    // account field is aws.
    EXPECT_EQ(managedPolicyType("arn:aws-cn:iam::aws:policy/ReadOnlyAccess"), "Customer managed");
    EXPECT_EQ(managedPolicyType("ARN:AWS:IAM::AWS:POLICY/X"), "Customer managed");
}

}  // namespace
}  // namespace pelko
