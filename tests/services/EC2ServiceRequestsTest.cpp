// Every EC2Service operation sends exactly its action and its members, with the flat names of the
// ec2 protocol, and nothing else (no DryRun, no member the operation does not name; MaxResults only
// for a list read whole, at the largest page its operation allows).

#include "services/EC2ServiceTestSupport.h"

#include <regex>
#include <set>

namespace pelko::test {
namespace {

class EC2ServiceRequestsTest : public EC2ServiceTestBase {};

TEST_F(EC2ServiceRequestsTest, EveryOperationSendsExactlyItsMembers) {
    configure();
    transport_->setHandler(emptyEc2Answer);
    const std::regex uuid("[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-4[0-9A-Fa-f]{3}-[89abAB][0-9A-Fa-f]{3}-[0-9A-Fa-f]{12}");

    for (const OperationCase& c : allOperationCases()) {
        SCOPED_TRACE(c.name);
        transport_->clearRequests();
        c.call(*bound_);
        ASSERT_EQ(transport_->requestCount(), 1u) << "expected exactly one request";
        const RecordedRequest request = transport_->lastRequest();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.form("Action"), c.action);
        EXPECT_EQ(request.form("Version"), "2016-11-15");

        FormParams sent = memberParams(request);
        auto token = std::find_if(sent.begin(), sent.end(), [](const auto& p) { return p.first == "ClientToken"; });
        if (c.clientToken) {
            if (token == sent.end()) {
                ADD_FAILURE() << "expected a ClientToken, none was sent";
            } else {
                EXPECT_TRUE(std::regex_match(token->second, uuid)) << "ClientToken is not a UUID: " << token->second;
                sent.erase(token);
            }
        } else {
            EXPECT_EQ(token, sent.end()) << "no ClientToken expected";
        }
        EXPECT_EQ(sent, c.params);
    }
}

// The idempotency token is new for every call: two launches are two launches, while a retry of one
// request (the same body) keeps its token.
TEST_F(EC2ServiceRequestsTest, EachLaunchCarriesItsOwnClientToken) {
    configure();
    transport_->respond(500, fixture("ec2/error-InvalidInstanceID.NotFound.xml"));  // retried
    transport_->setHandler(emptyEc2Answer);
    RunInstancesParams params;
    params.imageId = "ami-1";
    params.instanceType = "t3.micro";
    bound_->runInstances(params);
    bound_->runInstances(params);
    auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_FALSE(requests[0].form("ClientToken").empty());
    EXPECT_EQ(requests[0].form("ClientToken"), requests[1].form("ClientToken")) << "a retry must keep its token";
    EXPECT_NE(requests[1].form("ClientToken"), requests[2].form("ClientToken")) << "a new launch needs a new token";
}

}  // namespace
}  // namespace pelko::test
