// EC2Service against recorded EC2 answers: what each operation returns, paging, and failures.

#include "services/EC2ServiceTestSupport.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/services/Pagination.h"

#include <atomic>
#include <map>
#include <thread>

namespace pelko::test {
namespace {

using aws::AwsServiceError;

template <typename T>
std::vector<std::string> idsOf(const std::vector<T>& models) {
    std::vector<std::string> ids;
    for (const auto& m : models) ids.push_back(std::string(m.id()));
    return ids;
}

class EC2ServiceTest : public EC2ServiceTestBase {};

// ---- the frame

TEST_F(EC2ServiceTest, EveryOperationNeedsAClientAndSendsNothingWithout) {
    std::vector<OperationCase> cases = allOperationCases();
    cases.push_back({"describeRouteTablesById with no ids", [](const EC2Service& s) { s.describeRouteTablesById({}); },
                     "", {}});
    for (const OperationCase& c : cases) {
        try {
            c.call(service_);
            ADD_FAILURE() << c.name << ": expected EC2ServiceError::notConfigured, the call succeeded";
        } catch (const EC2ServiceError& e) {
            EXPECT_EQ(e.kind(), EC2ServiceError::Kind::notConfigured) << c.name;
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.name << ": expected EC2ServiceError::notConfigured, got " << e.what();
        }
    }
    EXPECT_EQ(transport_->requestCount(), 0u) << "no request may be sent without a client";
}

TEST_F(EC2ServiceTest, NotConfiguredErrorTextAndIdentity) {
    const EC2ServiceError error = EC2ServiceError::notConfigured();
    EXPECT_STREQ(error.what(), "EC2 service is not configured. Please select a profile and region.");
    EXPECT_EQ(error.errorDescription(), "EC2 service is not configured. Please select a profile and region.");
    EXPECT_EQ(error, EC2ServiceError(EC2ServiceError::Kind::notConfigured));
}

TEST_F(EC2ServiceTest, ConfigureRebuildsOnlyForANewRegionOrAfterReset) {
    transport_->setHandler(emptyEc2Answer);
    configure("us-east-1");
    bound_->describeVpcs();
    EXPECT_EQ(transport_->lastRequest().host(), "ec2.us-east-1.amazonaws.com");

    // The same profile and region keep the client: a new endpoint_url is not read.
    home_.writeAwsFile("config", "[profile test]\nendpoint_url = http://emulator.test:4566\n");
    configure("us-east-1");
    bound_->describeVpcs();
    EXPECT_EQ(transport_->lastRequest().host(), "ec2.us-east-1.amazonaws.com");

    // After a reset the old client still works, and the next configure builds a new one.
    service_.resetConfiguration();
    bound_->describeVpcs();
    EXPECT_EQ(transport_->lastRequest().host(), "ec2.us-east-1.amazonaws.com");
    configure("us-east-1");
    bound_->describeVpcs();
    EXPECT_EQ(transport_->lastRequest().host(), "emulator.test:4566");

    home_.writeAwsFile("config", "[profile test]\n");
    configure("eu-west-1");
    bound_->describeVpcs();
    EXPECT_EQ(transport_->lastRequest().host(), "ec2.eu-west-1.amazonaws.com");
}

TEST_F(EC2ServiceTest, ServiceErrorsReachTheCallerUnchanged) {
    configure();
    transport_->respond(400, fixture("ec2/error-InvalidInstanceID.NotFound.xml"));
    try {
        bound_->startInstances({"i-0123456789abcdef0"});
        ADD_FAILURE() << "expected AwsServiceError";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "InvalidInstanceID.NotFound");
        EXPECT_EQ(e.message(), "The instance ID 'i-0123456789abcdef0' does not exist");
        EXPECT_EQ(e.httpStatus(), 400);
    }
    EXPECT_EQ(transport_->requestCount(), 1u) << "a client error (4xx) is not retried";
}

// ---- paging

TEST_F(EC2ServiceTest, ThreePagesOfInstancesComeBackAsOneListInPageOrder) {
    configure();
    respondFixture("service-DescribeInstances-page1.xml");
    respondFixture("service-DescribeInstances-page2.xml");
    respondFixture("service-DescribeInstances-page3.xml");

    auto instances = bound_->describeInstances();
    EXPECT_EQ(idsOf(instances), (std::vector<std::string>{"i-00000000000000001", "i-00000000000000002",
                                                          "i-00000000000000003", "i-00000000000000004"}));
    EXPECT_EQ(instances[1].state, EC2InstanceState::terminated) << "terminated instances are listed too";

    auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(memberParams(requests[0]), FormParams{});
    EXPECT_EQ(memberParams(requests[1]), (FormParams{{"NextToken", "eyJwYWdlIjoyfQ=="}}));
    EXPECT_EQ(memberParams(requests[2]), (FormParams{{"NextToken", "eyJwYWdlIjozfQ=="}}));
}

TEST_F(EC2ServiceTest, AFailureOnTheThirdPageGivesTheErrorAndNoList) {
    configure();
    respondFixture("service-DescribeInstances-page1.xml");
    respondFixture("service-DescribeInstances-page2.xml");
    transport_->respond(403, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Response><Errors><Error><Code>UnauthorizedOperation"
                             "</Code><Message>You are not authorized to perform this operation.</Message></Error></Errors>"
                             "<RequestID>c1a2b3d4-denied-example</RequestID></Response>");
    std::vector<EC2Instance> result;
    try {
        result = bound_->describeInstances();
        ADD_FAILURE() << "expected the third page's error";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "UnauthorizedOperation");
    }
    EXPECT_TRUE(result.empty());
    EXPECT_EQ(transport_->requestCount(), 3u);
}

TEST_F(EC2ServiceTest, ARepeatedPageTokenStopsTheListWithAnError) {
    configure();
    respondFixture("service-DescribeInstances-page1.xml");
    respondFixture("service-DescribeInstances-repeated-token.xml");
    transport_->setHandler([](const RecordedRequest&) -> aws::HttpResponse {
        throw std::logic_error("the list asked for the same page again");
    });
    EXPECT_THROW(bound_->describeInstances(), PaginationError);
    EXPECT_EQ(transport_->requestCount(), 2u);
}

TEST_F(EC2ServiceTest, EmptyRegionsAndMissingListsGiveEmptyResults) {
    configure();
    respondFixture("service-DescribeInstances-empty.xml");
    EXPECT_TRUE(bound_->describeInstances().empty());
    transport_->setHandler(emptyEc2Answer);  // no list element at all
    EXPECT_TRUE(bound_->describeInstances().empty());
    EXPECT_TRUE(bound_->describeInstanceStatus().empty());
    EXPECT_TRUE(bound_->describeImages().empty());
    EXPECT_TRUE(bound_->describeVolumes().empty());
    EXPECT_TRUE(bound_->describeKeyPairs().empty());
    EXPECT_TRUE(bound_->describeAvailabilityZones().empty());
    EXPECT_TRUE(bound_->describeNetworkAcls().empty());
    EXPECT_TRUE(bound_->runInstances(RunInstancesParams{}).empty());
}

// Each paged list follows the token with its other members unchanged and maps the records of both
// pages in order; each one-request list sends one request and ignores a token in the answer.
TEST_F(EC2ServiceTest, EveryListFollowsOrIgnoresTheTokenAsItShould) {
    configure();
    struct ListCase {
        std::string action;
        std::function<std::vector<std::string>(const EC2Service&)> ids;
        bool paged;
        std::vector<std::string> expected;
    };
    const std::vector<ListCase> cases = {
        {"DescribeSnapshots", [](const EC2Service& s) { return idsOf(s.describeSnapshots()); }, true,
         {"snap-0aaaaaaaaaaaaaaa1", "snap-0aaaaaaaaaaaaaaa2"}},
        {"DescribeVolumes", [](const EC2Service& s) { return idsOf(s.describeVolumes()); }, true,
         {"vol-0aaaaaaaaaaaaaaa1", "vol-0aaaaaaaaaaaaaaa2"}},
        {"DescribeSecurityGroups", [](const EC2Service& s) { return idsOf(s.describeSecurityGroups()); }, true,
         {"sg-0aaaaaaaaaaaaaaa1", "sg-0aaaaaaaaaaaaaaa2"}},
        {"DescribeSecurityGroupRules", [](const EC2Service& s) { return idsOf(s.describeSecurityGroupRules("sg-0aaaaaaaaaaaaaaa2")); },
         true, {"sgr-0aaaaaaaaaaaaaaa1", "sgr-0aaaaaaaaaaaaaaa2"}},
        {"DescribeVpcs", [](const EC2Service& s) { return idsOf(s.describeVpcs()); }, true,
         {"vpc-0aaaaaaaaaaaaaaa1", "vpc-0aaaaaaaaaaaaaaa2"}},
        {"DescribeSubnets", [](const EC2Service& s) { return idsOf(s.describeSubnets()); }, true,
         {"subnet-0aaaaaaaaaaaaaaa1", "subnet-0aaaaaaaaaaaaaaa2"}},
        {"DescribeInternetGateways", [](const EC2Service& s) { return idsOf(s.describeInternetGateways()); }, true,
         {"igw-0aaaaaaaaaaaaaaa1", "igw-0aaaaaaaaaaaaaaa2"}},
        {"DescribeNatGateways", [](const EC2Service& s) { return idsOf(s.describeNatGateways()); }, true,
         {"nat-0aaaaaaaaaaaaaaa1", "nat-0aaaaaaaaaaaaaaa2"}},
        {"DescribeRouteTables", [](const EC2Service& s) { return idsOf(s.describeRouteTables()); }, true,
         {"rtb-0aaaaaaaaaaaaaaa1", "rtb-0aaaaaaaaaaaaaaa2"}},
        {"DescribeVpcEndpoints", [](const EC2Service& s) { return idsOf(s.describeVpcEndpoints()); }, true,
         {"vpce-0aaaaaaaaaaaaaaa1", "vpce-0aaaaaaaaaaaaaaa2"}},
        {"DescribeNetworkAcls", [](const EC2Service& s) { return idsOf(s.describeNetworkAcls()); }, true,
         {"acl-0aaaaaaaaaaaaaaa1", "acl-0aaaaaaaaaaaaaaa2"}},
        {"DescribeNetworkInterfaces", [](const EC2Service& s) { return idsOf(s.describeNetworkInterfaces()); }, true,
         {"eni-0aaaaaaaaaaaaaaa1", "eni-0aaaaaaaaaaaaaaa2"}},
        {"DescribeImages", [](const EC2Service& s) { return idsOf(s.describeImages()); }, false, {"ami-0aaaaaaaaaaaaaaa1"}},
        {"DescribeKeyPairs", [](const EC2Service& s) { return idsOf(s.describeKeyPairs()); }, false, {"key-0aaaaaaaaaaaaaaa1"}},
        {"DescribeAddresses", [](const EC2Service& s) { return idsOf(s.describeAddresses()); }, false,
         {"eipalloc-0aaaaaaaaaaaaaaa1"}},
        {"DescribeRouteTables",
         [](const EC2Service& s) { return idsOf(s.describeRouteTablesById({"rtb-0aaaaaaaaaaaaaaa1", "rtb-0aaaaaaaaaaaaaaa2"})); },
         false, {"rtb-0aaaaaaaaaaaaaaa1"}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.action + (c.paged ? " (paged)" : " (one request)"));
        transport_->clearRequests();
        respondFixture("service-" + c.action + "-page1.xml");
        if (c.paged) respondFixture("service-" + c.action + "-page2.xml");
        EXPECT_EQ(c.ids(*bound_), c.expected);
        auto requests = transport_->requests();
        ASSERT_EQ(requests.size(), c.paged ? 2u : 1u);
        EXPECT_FALSE(requests[0].formParam("NextToken").has_value());
        // A list read whole asks for the largest page its operation names; a list by ids for none.
        static const std::map<std::string, std::string> largestPage = {
            {"DescribeSecurityGroups", "1000"}, {"DescribeVpcs", "1000"},        {"DescribeSubnets", "1000"},
            {"DescribeInternetGateways", "1000"}, {"DescribeNatGateways", "1000"}, {"DescribeRouteTables", "100"},
            {"DescribeNetworkAcls", "1000"},    {"DescribeNetworkInterfaces", "1000"}, {"DescribeSecurityGroupRules", "1000"}};
        const auto largest = largestPage.find(c.action);
        EXPECT_EQ(requests[0].formParam("MaxResults"),
                  c.paged && largest != largestPage.end() ? std::optional(largest->second) : std::nullopt);
        if (c.paged) {
            FormParams first = memberParams(requests[0]);
            FormParams second = memberParams(requests[1]);
            first.emplace_back("NextToken", "bmV4dC1wYWdlLXRva2Vu");
            EXPECT_EQ(second, first) << "the next page repeats the members and adds the token";
        }
        EXPECT_EQ(transport_->pendingResponses(), 0u);
    }
}

TEST_F(EC2ServiceTest, DeletedNatGatewaysAreListed) {
    configure();
    respondFixture("service-DescribeNatGateways-page1.xml");
    respondFixture("service-DescribeNatGateways-page2.xml");
    auto gateways = bound_->describeNatGateways();
    ASSERT_EQ(gateways.size(), 2u);
    EXPECT_EQ(gateways[1].state, "deleted");
}

// ---- instances

TEST_F(EC2ServiceTest, InstanceStatusChecksOverTwoPages) {
    configure();
    respondFixture("service-DescribeInstanceStatus-page1.xml");
    respondFixture("service-DescribeInstanceStatus-page2.xml");
    auto statuses = bound_->describeInstanceStatus();

    using Checks = EC2Service::InstanceStatusChecks;
    const std::map<std::string, Checks> expected = {
        {"i-00000000000000001", {"ok", "impaired", "initializing"}},
        // the later record of the second page replaces the first page's
        {"i-00000000000000002", {"ok", "brand-new-status", "ok"}},
        // summaries without a status: "unknown", and for EBS "not_applicable"
        {"i-00000000000000003", {"unknown", "insufficient-data", "not_applicable"}},
    };
    EXPECT_EQ(statuses.size(), expected.size()) << "the record without an instance id is dropped";
    for (const auto& [id, checks] : expected) {
        auto it = statuses.find(id);
        ASSERT_NE(it, statuses.end()) << id;
        EXPECT_EQ(it->second.system, checks.system) << id;
        EXPECT_EQ(it->second.instance, checks.instance) << id;
        EXPECT_EQ(it->second.ebs, checks.ebs) << id;
    }

    transport_->clearRequests();
    transport_->respond(200, "<DescribeInstanceStatusResponse><instanceStatusSet><item>"
                             "<instanceId>i-9</instanceId><systemStatus><status>ok</status></systemStatus>"
                             "<instanceStatus><status>ok</status></instanceStatus>"
                             "</item></instanceStatusSet></DescribeInstanceStatusResponse>");
    auto noEbs = bound_->describeInstanceStatus();
    EXPECT_EQ(noEbs.at("i-9"), (Checks{"ok", "ok", "not_applicable"})) << "absent AttachedEbsStatus";
}

TEST_F(EC2ServiceTest, RunInstancesReturnsTheLaunchedIdsInOrder) {
    configure();
    respondFixture("service-RunInstances.xml");
    RunInstancesParams params;
    params.imageId = "ami-0abcdef1234567890";
    params.instanceType = "t3.micro";
    params.minCount = 1;
    params.maxCount = 3;
    EXPECT_EQ(bound_->runInstances(params), (std::vector<std::string>{"i-0aaaaaaaaaaaaaaa1", "i-0aaaaaaaaaaaaaaa3"}))
        << "an instance without an id is left out";
    EXPECT_EQ(transport_->requestCount(), 1u) << "the launch is sent once";
}

TEST_F(EC2ServiceTest, ConsoleOutputIsDecodedOrAbsent) {
    configure();
    respondFixture("service-GetConsoleOutput.xml");
    EXPECT_EQ(bound_->getConsoleOutput("i-00000000000000001"),
              std::optional<std::string>("Linux version 6.1.0\r\nBooting \xc3\xa9t\xc3\xa9 \xe2\x9c\x93\r\nlogin: "));

    struct Case {
        const char* name;
        std::string answer;
    };
    const Case absent[] = {
        {"no output", "<GetConsoleOutputResponse><instanceId>i-1</instanceId></GetConsoleOutputResponse>"},
        {"not Base64", "<GetConsoleOutputResponse><output>not*base64!</output></GetConsoleOutputResponse>"},
        {"not UTF-8 (a lone 0xFF byte)", "<GetConsoleOutputResponse><output>aGn/aQ==</output></GetConsoleOutputResponse>"},
        {"not UTF-8 (an overlong slash)", "<GetConsoleOutputResponse><output>wK8=</output></GetConsoleOutputResponse>"},
        {"not UTF-8 (cut multi-byte)", "<GetConsoleOutputResponse><output>4pw=</output></GetConsoleOutputResponse>"},
    };
    for (const Case& c : absent) {
        transport_->respond(200, c.answer);
        EXPECT_EQ(bound_->getConsoleOutput("i-1"), std::nullopt) << c.name;
    }
    transport_->respond(200, "<GetConsoleOutputResponse><output></output></GetConsoleOutputResponse>");
    EXPECT_EQ(bound_->getConsoleOutput("i-1"), std::optional<std::string>("")) << "empty output is an empty text";
}

TEST_F(EC2ServiceTest, TerminationProtectionReadsTheAttributeValue) {
    configure();
    respondFixture("service-DescribeInstanceAttribute-disableApiTermination.xml");
    EXPECT_TRUE(bound_->getTerminationProtection("i-00000000000000001"));

    const std::pair<const char*, std::string> falseCases[] = {
        {"value false", "<DescribeInstanceAttributeResponse><disableApiTermination><value>false</value>"
                        "</disableApiTermination></DescribeInstanceAttributeResponse>"},
        {"attribute without value", "<DescribeInstanceAttributeResponse><disableApiTermination/>"
                                    "</DescribeInstanceAttributeResponse>"},
        {"no attribute", "<DescribeInstanceAttributeResponse><instanceId>i-1</instanceId>"
                         "</DescribeInstanceAttributeResponse>"},
    };
    for (const auto& [name, answer] : falseCases) {
        transport_->respond(200, answer);
        EXPECT_FALSE(bound_->getTerminationProtection("i-1")) << name;
    }
}

// ---- images, storage, keys, addresses, zones

TEST_F(EC2ServiceTest, FilteredImagesComeNewestFirstKeepingTiesInResponseOrder) {
    configure();
    respondFixture("service-DescribeImages-filtered.xml");
    auto images = bound_->describeImagesFiltered({"amazon"}, "al2023-ami-*");
    EXPECT_EQ(idsOf(images), (std::vector<std::string>{"ami-0bbbbbbbbbbbbbbb2", "ami-0bbbbbbbbbbbbbbb3",
                                                       "ami-0bbbbbbbbbbbbbbb4", "ami-0bbbbbbbbbbbbbbb1"}));
}

TEST_F(EC2ServiceTest, AvailabilityZonesAreNamedAndAscending) {
    configure();
    respondFixture("service-DescribeAvailabilityZones.xml");
    EXPECT_EQ(bound_->describeAvailabilityZones(), (std::vector<std::string>{"us-east-1a", "us-east-1b", "us-east-1c"}));
}

TEST_F(EC2ServiceTest, CreateOperationsReturnTheNewIdOrAnEmptyText) {
    configure();
    struct Case {
        std::string action;
        std::function<std::string(const EC2Service&)> call;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"CreateSnapshot", [](const EC2Service& s) { return s.createSnapshot("vol-1", "nightly"); }, "snap-0ccccccccccccccc1"},
        {"ImportKeyPair", [](const EC2Service& s) { return s.importKeyPair("laptop", "ssh-ed25519 AAAA"); }, "key-0ccccccccccccccc2"},
        {"AllocateAddress", [](const EC2Service& s) { return s.allocateAddress(); }, "eipalloc-0ccccccccccccccc1"},
        {"AssociateAddress", [](const EC2Service& s) { return s.associateAddress("eipalloc-1", "i-1"); }, "eipassoc-0ccccccccccccccc1"},
        {"CreateSecurityGroup", [](const EC2Service& s) { return s.createSecurityGroup("web", "Web", "vpc-1"); },
         "sg-0ccccccccccccccc1"},
    };
    for (const Case& c : cases) {
        respondFixture("service-" + c.action + ".xml");
        EXPECT_EQ(c.call(*bound_), c.expected) << c.action;
        transport_->respond(200, "<" + c.action + "Response><requestId>r</requestId></" + c.action + "Response>");
        EXPECT_EQ(c.call(*bound_), "") << c.action << " without its id";
    }
}

TEST_F(EC2ServiceTest, CreateKeyPairReturnsIdThenMaterial) {
    configure();
    respondFixture("service-CreateKeyPair.xml");
    auto [id, material] = bound_->createKeyPair("build-key", "ed25519");
    EXPECT_EQ(id, "key-0ccccccccccccccc1");
    EXPECT_EQ(material.rfind("-----BEGIN OPENSSH PRIVATE KEY-----\n", 0), 0u) << "the material comes second";
    EXPECT_NE(material.find("-----END OPENSSH PRIVATE KEY-----"), std::string::npos);

    transport_->respond(200, "<CreateKeyPairResponse><keyPairId>key-2</keyPairId></CreateKeyPairResponse>");
    EXPECT_EQ(bound_->createKeyPair("k", "rsa"), (std::pair<std::string, std::string>{"key-2", ""}));
}

// The key pair is addressed by its id, never by a name that another key could share.
TEST_F(EC2ServiceTest, DeleteKeyPairAddressesTheKeyById) {
    configure();
    respondFixture("service-DeleteKeyPair.xml");
    bound_->deleteKeyPair("key-0ccccccccccccccc1");
    const RecordedRequest request = transport_->lastRequest();
    EXPECT_EQ(request.form("KeyPairId"), "key-0ccccccccccccccc1");
    EXPECT_FALSE(request.formParam("KeyName").has_value());
}

TEST_F(EC2ServiceTest, RouteTablesByIdSendNothingForNoIdsAndOneRequestOtherwise) {
    configure();
    EXPECT_TRUE(bound_->describeRouteTablesById({}).empty());
    EXPECT_EQ(transport_->requestCount(), 0u);

    respondFixture("service-DescribeRouteTables-page1.xml");  // carries a next token, ignored
    auto tables = bound_->describeRouteTablesById({"rtb-0aaaaaaaaaaaaaaa1", "rtb-x", "rtb-y"});
    EXPECT_EQ(idsOf(tables), (std::vector<std::string>{"rtb-0aaaaaaaaaaaaaaa1"}));
    EXPECT_EQ(transport_->requestCount(), 1u);
}

// Several operations of one service may be in flight at once on its one client.
TEST_F(EC2ServiceTest, ParallelCallsShareOneService) {
    configure();
    transport_->setHandler([](const RecordedRequest& request) {
        const std::string action = request.form("Action");
        if (action == "DescribeVpcs") return aws::HttpResponse{200, {}, fixture("ec2/service-DescribeVpcs-page2.xml")};
        return aws::HttpResponse{200, {}, fixture("ec2/service-DescribeSubnets-page2.xml")};
    });
    std::vector<std::thread> threads;
    std::atomic<int> ok{0};
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&, i] {
            if (i % 2 == 0) {
                if (idsOf(bound_->describeVpcs()) == std::vector<std::string>{"vpc-0aaaaaaaaaaaaaaa2"}) ++ok;
            } else {
                if (idsOf(bound_->describeSubnets()) == std::vector<std::string>{"subnet-0aaaaaaaaaaaaaaa2"}) ++ok;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(ok.load(), 8);
}

}  // namespace
}  // namespace pelko::test

namespace pelko::test {
namespace {

// One reservation with one instance in `state`.
std::string instanceAnswer(const std::string& id, const std::string& state) {
    return "<DescribeInstancesResponse xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\"><reservationSet><item>"
           "<reservationId>r-1</reservationId><instancesSet><item><instanceId>" + id + "</instanceId>"
           "<instanceState><code>0</code><name>" + state + "</name></instanceState></item></instancesSet>"
           "</item></reservationSet></DescribeInstancesResponse>";
}

TEST_F(EC2ServiceTest, WaitingForAStateLooksAfterEachIntervalUntilTheInstanceIsInIt) {
    struct Case {
        const char* name;
        std::vector<std::string> states;  // what each look finds for i-1
        int maxAttempts;
        bool reached;
    };
    const Case cases[] = {
        {"stopped on the third look", {"stopping", "stopping", "stopped"}, 5, true},
        {"another instance's state does not count", {"running", "running"}, 2, false},
        {"still stopping when the attempts run out", {"stopping", "stopping"}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        transport_->clearRequests();
        configure();
        for (const std::string& state : c.states) {
            // The other instance is stopped all along: only i-1 is waited for.
            transport_->respond(200, state == "running" ? instanceAnswer("i-2", "stopped") : instanceAnswer("i-1", state));
        }
        int sleeps = 0;
        const Waiter waiter({std::chrono::milliseconds(3000), c.maxAttempts}, {},
                            [&](std::chrono::milliseconds) { ++sleeps; });
        EXPECT_EQ(bound_->waitForInstanceState("i-1", EC2InstanceState::stopped, waiter), c.reached);
        const auto requests = transport_->requests();
        EXPECT_EQ(requests.size(), c.states.size());
        for (const auto& r : requests) EXPECT_EQ(r.form("Action"), "DescribeInstances");
        EXPECT_EQ(sleeps, static_cast<int>(c.states.size()));
    }
}

}  // namespace
}  // namespace pelko::test
