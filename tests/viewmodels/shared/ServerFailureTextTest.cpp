// What a screen shows when the server fails on every attempt: the banner names the call that
// failed, whatever the server answered (a line of its own, nothing, an AWS error with a code
// alone); an AWS error that explains itself is shown in AWS's words. For a load and an action alike.

#include "Pelko/viewmodels/ec2/SecurityGroupViewModel.h"

#include "viewmodels/ec2/ResourceViewModelTestSupport.h"
#include "viewmodels/ec2/SecurityGroupTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace pelko {
namespace {

using test::act;
using test::loadAndWait;
using test::RoutedFakeAws;

struct Answer {
    const char* name;
    int status;
    std::string body;
    // The banner's text after the load's retries, and the start of the action's.
    std::string loadText;
    std::string actionStart;
};

const Answer kAnswers[] = {
    {"a 500 with a line of the server's own", 500, "stand-in 500",
     "EC2 DescribeSecurityGroups failed: the server answered HTTP 500 (Internal Server Error): stand-in 500",
     "EC2 CreateSecurityGroup failed: the server answered HTTP 500 (Internal Server Error): stand-in 500."},
    {"a 503 without a body", 503, "",
     "EC2 DescribeSecurityGroups failed: the server answered HTTP 503 (Service Unavailable) without details.",
     "EC2 CreateSecurityGroup failed: the server answered HTTP 503 (Service Unavailable) without details."},
    {"a 500 without a body", 500, "",
     "EC2 DescribeSecurityGroups failed: the server answered HTTP 500 (Internal Server Error) without details.",
     "EC2 CreateSecurityGroup failed: the server answered HTTP 500 (Internal Server Error) without details."},
    {"a 500 with an AWS error of a code alone", 500,
     "<Response><Errors><Error><Code>InternalError</Code></Error></Errors><RequestID>r</RequestID></Response>",
     "EC2 DescribeSecurityGroups failed: InternalError.", "EC2 CreateSecurityGroup failed: InternalError."},
    {"a 500 with an AWS error that explains itself", 500,
     "<Response><Errors><Error><Code>InternalError</Code><Message>An internal error has occurred</Message></Error>"
     "</Errors><RequestID>r</RequestID></Response>",
     "An internal error has occurred", "An internal error has occurred."},
};

TEST(ServerFailureText, AFailureOnEveryAttemptNamesItsCallUnlessAWSExplainedIt) {
    for (const Answer& a : kAnswers) {
        SCOPED_TRACE(a.name);
        RoutedFakeAws aws;
        test::answerGroupActions(aws, {{"sg-1", "web"}});
        aws.answer("DescribeSecurityGroups", a.status, a.body);
        SecurityGroupViewModel vm;
        loadAndWait(vm);
        EXPECT_EQ(aws.requestsOf("DescribeSecurityGroups").size(), 3u) << "the load was tried on every attempt";
        EXPECT_EQ(vm.errorMessage().value_or(QString()).toStdString(), a.loadText);
        EXPECT_FALSE(vm.isAccessDenied());

        aws.answer("CreateSecurityGroup", a.status, a.body);
        EXPECT_FALSE(act([&](auto done) { vm.createSecurityGroup("cache", "for the cache", std::nullopt, done); }));
        const std::string shown = vm.errorMessage().value_or(QString()).toStdString();
        EXPECT_TRUE(shown.starts_with(a.actionStart)) << shown;
    }
}

}  // namespace
}  // namespace pelko
