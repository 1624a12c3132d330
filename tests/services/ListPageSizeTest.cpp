// The lists read to their end ask for the largest page their operation allows, so that a large
// account's list takes as few requests as it can: the page size each sends, in the member and the
// place (JSON body, query form, URL query) its protocol puts it.

#include "Pelko/services/CloudWatchLogsService.h"
#include "Pelko/services/CloudWatchService.h"
#include "Pelko/services/DynamoDBService.h"
#include "Pelko/services/EC2Service.h"
#include "Pelko/services/ECRService.h"
#include "Pelko/services/ELBService.h"
#include "Pelko/services/IAMService.h"
#include "Pelko/services/LambdaService.h"
#include "Pelko/services/SSMService.h"
#include "Pelko/services/SecretsManagerService.h"
#include "support/FakeTransport.h"
#include "support/ProfileServiceTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace pelko {
namespace {

using test::RecordedRequest;

// Where a request carries its page size, which depends on the service's protocol.
enum class Where { jsonBody, form, urlQuery };

// One listing and the page size its first request must carry.
struct PageSizeCase {
    // The AWS operation the request is for, used to name the case in a failure. It need not match
    // the method called: deleteRole stands for ListInstanceProfilesForRole.
    const char* operation;
    // Starts the list on services configured for one profile; only its first request is looked at.
    std::function<void()> list;
    // Spelled exactly as the operation spells it, since the lookup in a JSON body is
    // case-sensitive: CloudWatch Logs has "limit" where DynamoDB has "Limit".
    const char* member;
    Where where;
    int expected;
};

// Gives nothing when the member is absent, which never equals an expected number, so a listing
// that leaves its page size to the service fails the comparison.
std::optional<int> pageSizeOf(const RecordedRequest& r, const char* member, Where where) {
    switch (where) {
    case Where::jsonBody: {
        const auto body = r.json();
        if (!body.contains(member)) return std::nullopt;
        // The JSON value has to be a number: get<int> throws on a string such as "50", and that
        // fails the test too. In a form or a URL everything is text, so the other cases parse it.
        return body[member].get<int>();
    }
    case Where::form:
        if (auto value = r.formParam(member)) return std::stoi(*value);
        return std::nullopt;
    case Where::urlQuery:
        if (auto value = r.queryParam(member)) return std::stoi(*value);
        return std::nullopt;
    }
    // Every enumerator returns above; this covers a value outside the enumeration.
    return std::nullopt;
}

// The transport answers nothing (each list fails after its first request), so nothing but that
// request matters here.
class ListPageSize : public test::ProfileServiceTest<SSMService> {
protected:
    // One profile serves all the services in the table. SSMService as the base's parameter doesn't
    // limit the cases, because each builds its own service.
    void SetUp() override {
        ProfileServiceTest::SetUp();
        writeProfile("work", "AKIDPAGES");
    }

    // Wraps a call on a service so that it can be run later. Service must be named at the call, as
    // it can't be deduced from a generic lambda.
    template <class Service>
    std::function<void()> on(std::function<void(const Service&)> call) {
        // The call is captured by value because the parameter is gone by the time the function
        // runs. Nothing captures this, which works only because bindOf is static.
        return [call] {
            Service service;
            // The bound service is a temporary that lives until the end of this statement, so it
            // outlasts the listing made on it.
            call(*bindOf(service));
        };
    }

    // Picks the form of configure at compile time: services that can be configured with a profile
    // alone, such as IAMService, take the first branch, and those that need a region take the
    // second. The branch not taken isn't instantiated, so it needn't compile for that service.
    template <class Service>
    static std::shared_ptr<const Service> bindOf(Service& service) {
        if constexpr (requires { service.configure("work"); }) return service.configure("work");
        else return service.configure("work", "eu-west-1");
    }
};

TEST_F(ListPageSize, EveryWholeListingAsksForItsOperationsLargestPage) {
    // Each number is what must be sent, and the limits differ even within one service: DynamoDB
    // takes 100 tables but 25 exports, and EC2 takes 100 route tables but 1000 of its other
    // resources here. deleteRole is in the table because the first thing it sends is a listing of
    // the role's instance profiles.
    const std::vector<PageSizeCase> cases = {
        {"SSM DescribeParameters", on<SSMService>([](auto& s) { s.describeParameters(); }), "MaxResults", Where::jsonBody, 50},
        {"Logs DescribeLogGroups", on<CloudWatchLogsService>([](auto& s) { s.describeLogGroups(); }), "limit", Where::jsonBody, 50},
        {"CloudWatch DescribeAlarms", on<CloudWatchService>([](auto& s) { s.describeAlarms(); }), "MaxRecords", Where::form, 100},
        {"DynamoDB ListTables", on<DynamoDBService>([](auto& s) { s.listTables(); }), "Limit", Where::jsonBody, 100},
        {"DynamoDB ListBackups", on<DynamoDBService>([](auto& s) { s.listBackups(); }), "Limit", Where::jsonBody, 100},
        {"DynamoDB ListExports", on<DynamoDBService>([](auto& s) { s.listExports("arn:aws:dynamodb:eu-west-1:1:table/t"); }),
         "MaxResults", Where::jsonBody, 25},
        {"ECR DescribeRepositories", on<ECRService>([](auto& s) { s.describeRepositories(); }), "maxResults", Where::jsonBody, 1000},
        {"ECR DescribeImages", on<ECRService>([](auto& s) { s.describeImages("repo"); }), "maxResults", Where::jsonBody, 1000},
        {"ELB DescribeLoadBalancers", on<ELBService>([](auto& s) { s.describeLoadBalancers(); }), "PageSize", Where::form, 400},
        {"ELB DescribeTargetGroups", on<ELBService>([](auto& s) { s.describeTargetGroups(); }), "PageSize", Where::form, 400},
        {"ELB DescribeListeners", on<ELBService>([](auto& s) { s.describeListeners("arn:lb"); }), "PageSize", Where::form, 400},
        {"ELB DescribeRules", on<ELBService>([](auto& s) { s.describeRules("arn:listener"); }), "PageSize", Where::form, 400},
        {"EC2 DescribeSecurityGroups", on<EC2Service>([](auto& s) { s.describeSecurityGroups(); }), "MaxResults", Where::form, 1000},
        {"EC2 DescribeSecurityGroupRules", on<EC2Service>([](auto& s) { s.describeSecurityGroupRules("sg-1"); }), "MaxResults",
         Where::form, 1000},
        {"EC2 DescribeVpcs", on<EC2Service>([](auto& s) { s.describeVpcs(); }), "MaxResults", Where::form, 1000},
        {"EC2 DescribeSubnets", on<EC2Service>([](auto& s) { s.describeSubnets(); }), "MaxResults", Where::form, 1000},
        {"EC2 DescribeInternetGateways", on<EC2Service>([](auto& s) { s.describeInternetGateways(); }), "MaxResults", Where::form, 1000},
        {"EC2 DescribeNatGateways", on<EC2Service>([](auto& s) { s.describeNatGateways(); }), "MaxResults", Where::form, 1000},
        {"EC2 DescribeRouteTables", on<EC2Service>([](auto& s) { s.describeRouteTables(); }), "MaxResults", Where::form, 100},
        {"EC2 DescribeNetworkAcls", on<EC2Service>([](auto& s) { s.describeNetworkAcls(); }), "MaxResults", Where::form, 1000},
        {"EC2 DescribeNetworkInterfaces", on<EC2Service>([](auto& s) { s.describeNetworkInterfaces(); }), "MaxResults", Where::form,
         1000},
        {"IAM ListUsers", on<IAMService>([](auto& s) { s.listUsers(); }), "MaxItems", Where::form, 1000},
        {"IAM GetGroup", on<IAMService>([](auto& s) { s.getGroupMembers("g"); }), "MaxItems", Where::form, 1000},
        {"IAM ListGroupsForUser", on<IAMService>([](auto& s) { s.listGroupsForUser("u"); }), "MaxItems", Where::form, 1000},
        {"IAM ListEntitiesForPolicy", on<IAMService>([](auto& s) { s.listEntitiesForPolicy("arn:p"); }), "MaxItems", Where::form, 1000},
        {"IAM ListInstanceProfilesForRole", on<IAMService>([](auto& s) { s.deleteRole("r"); }), "MaxItems", Where::form, 1000},
        {"Lambda ListFunctions", on<LambdaService>([](auto& s) { s.listFunctions(); }), "MaxItems", Where::urlQuery, 10000},
        {"Secrets Manager ListSecrets", on<SecretsManagerService>([](auto& s) { s.listSecrets(); }), "MaxResults", Where::jsonBody, 100},
    };
    for (const PageSizeCase& c : cases) {
        SCOPED_TRACE(c.operation);
        // The transport is shared by all cases, so without this front() below would still give the
        // first case's request.
        transport_->clearRequests();
        try {
            c.list();
        } catch (...) {
            // Unanswered: the first request is all this looks at.
        }
        // Every exception is swallowed above, including one thrown before anything was sent. This
        // check catches that case and ends the test before front() is called on an empty list.
        ASSERT_GE(transport_->requestCount(), 1u);
        // Looks at the first request, whatever was sent after it. A wrong size is reported and the
        // remaining cases still run.
        EXPECT_EQ(pageSizeOf(transport_->requests().front(), c.member, c.where), c.expected);
    }
}

}  // namespace
}  // namespace pelko
