// ElastiCacheService against recorded query-protocol answers: the requests each operation sends,
// the listings over their pages (a failing page leaves nothing), and how a snapshot's source is
// named: as a cluster, as a replication group, or as a cluster after AWS knew no such group.

#include "Pelko/services/ElastiCacheService.h"

#include "Pelko/aws/AwsError.h"
#include "support/FakeTransport.h"
#include "support/ProfileServiceTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace pelko {
namespace {

using aws::AwsServiceError;
using test::fixture;
using test::RecordedRequest;
using Form = std::vector<std::pair<std::string, std::string>>;

// The anonymous namespace keeps this helper apart from the one of the same name in the ELB tests,
// so each file can change its own.
Form formOf(const RecordedRequest& request) { return test::decodeForm(request.body); }

// The version here is that of the ElastiCache API and differs from the one in the ELB tests, so
// the two helpers cannot simply be merged. Member order counts in the comparison.
Form withAction(const std::string& action, Form members) {
    Form form{{"Action", action}, {"Version", "2015-02-02"}};
    form.insert(form.end(), members.begin(), members.end());
    return form;
}

std::string emptyAnswer(const std::string& action) {
    return "<" + action + "Response><" + action + "Result/></" + action + "Response>";
}

// Tests queue answers, call through configured() and then compare the decoded forms. Tests that
// loop over cases clear the recorded requests at the start of each round, since one transport
// serves the whole test.
class ElastiCacheServiceTest : public test::ProfileServiceTest<ElastiCacheService> {
protected:
    void SetUp() override {
        ProfileServiceTest::SetUp();
        // The region here differs from the one configured() asks for, so a host that contains
        // eu-west-1 proves that the argument was used.
        writeProfile("work", "AKIDEC", "us-east-1");
    }

    void respondWith(const std::string& fixtureName, int status = 200) {
        transport_->respond(status, fixture("elasticache/" + fixtureName), {{"Content-Type", "text/xml"}});
    }
    // For operations whose result is not read. The action must be the one about to be called,
    // because it names the response elements.
    void respondEmpty(const std::string& action) { transport_->respond(200, emptyAnswer(action)); }

    // The reference points into bound_, which the next call assigns again. Use it within the same
    // statement.
    const ElastiCacheService& configured() {
        bound_ = service_.configure("work", "eu-west-1");
        return *bound_;
    }
};

TEST_F(ElastiCacheServiceTest, EveryOperationNeedsAClient) {
    // createSnapshot gets an id with a hyphen, but the check for a client has to come before any
    // choice between group and cluster.
    const std::vector<std::function<void(const ElastiCacheService&)>> calls = {
        [](const ElastiCacheService& s) { s.describeCacheClusters(); },
        [](const ElastiCacheService& s) { s.deleteCacheCluster("a"); },
        [](const ElastiCacheService& s) { s.describeReplicationGroups(); },
        [](const ElastiCacheService& s) { s.deleteReplicationGroup("a"); },
        [](const ElastiCacheService& s) { s.describeSnapshots(); },
        [](const ElastiCacheService& s) { s.deleteSnapshot("a"); },
        [](const ElastiCacheService& s) { s.createSnapshot("rg-1", "a"); },
        [](const ElastiCacheService& s) { s.describeServerlessCaches(); },
        [](const ElastiCacheService& s) { s.deleteServerlessCache("a"); },
        [](const ElastiCacheService& s) { s.describeCacheSubnetGroups(); },
    };
    for (const auto& call : calls) {
        expectNotConfigured(call, ElastiCacheServiceError::notConfigured(),
                            "ElastiCache service is not configured. Please select a profile and region.");
    }
}

TEST_F(ElastiCacheServiceTest, ClustersFollowTheMarkerWithNodeInfoAndNoPageSize) {
    respondWith("DescribeCacheClusters-page1.xml");
    respondWith("DescribeCacheClusters-page2.xml");
    const auto clusters = configured().describeCacheClusters();
    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].host(), "elasticache.eu-west-1.amazonaws.com");
    EXPECT_EQ(formOf(requests[0]), withAction("DescribeCacheClusters", {{"ShowCacheNodeInfo", "true"}}));
    // ShowCacheNodeInfo must be repeated with the marker, or clusters from later pages would come
    // without their nodes. The exact form also shows that no page size is sent.
    EXPECT_EQ(formOf(requests[1]),
              withAction("DescribeCacheClusters", {{"ShowCacheNodeInfo", "true"}, {"Marker", "page-2"}}));
    // Seven is the total of both pages. Index 4 already belongs to the second, so the pages are
    // appended in the order they arrive.
    ASSERT_EQ(clusters.size(), 7u);
    EXPECT_EQ(clusters[0].cacheClusterId, "orders-cache-0001-001");
    EXPECT_EQ(clusters[4].cacheClusterId, "node-without-port") << "the second page follows the first";
}

TEST_F(ElastiCacheServiceTest, AFailingSecondPageLeavesNoRows) {
    respondWith("DescribeCacheClusters-page1.xml");
    respondWith("error-AccessDenied.xml", 403);
    // Stays empty because the throwing call never reaches the assignment. Rows from the good first
    // page must not leak out as if they were the full list.
    std::vector<ElastiCacheCluster> clusters;
    try {
        clusters = configured().describeCacheClusters();
        FAIL() << "the second page's error must reach the caller";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "AccessDenied");
    }
    EXPECT_TRUE(clusters.empty());
}

TEST_F(ElastiCacheServiceTest, AnEmptyPageWithAMarkerGoesOn) {
    // The page holds no snapshots but does hold a marker, so only a missing marker may end the
    // loop. The three snapshots expected below all come from the second answer.
    transport_->respond(200,
                        "<DescribeSnapshotsResponse><DescribeSnapshotsResult><Snapshots/><Marker>m2</Marker>"
                        "</DescribeSnapshotsResult></DescribeSnapshotsResponse>");
    respondWith("DescribeSnapshots.xml");
    const auto snapshots = configured().describeSnapshots();
    ASSERT_EQ(transport_->requests().size(), 2u);
    EXPECT_EQ(formOf(transport_->requests()[1]), withAction("DescribeSnapshots", {{"Marker", "m2"}}));
    EXPECT_EQ(snapshots.size(), 3u);
}

TEST_F(ElastiCacheServiceTest, ListsSendNoMembersOfTheirOwn) {
    struct Case {
        std::function<size_t(const ElastiCacheService&)> list;
        std::string fixtureName;
        std::string action;
        size_t rows;
    };
    // The row counts belong to the fixtures and have to change along with them. The fixtures are
    // read as single pages, so one request per case is expected.
    const std::vector<Case> cases = {
        {[](const ElastiCacheService& s) { return s.describeReplicationGroups().size(); }, "DescribeReplicationGroups.xml",
         "DescribeReplicationGroups", 2},
        {[](const ElastiCacheService& s) { return s.describeSnapshots().size(); }, "DescribeSnapshots.xml",
         "DescribeSnapshots", 3},
        {[](const ElastiCacheService& s) { return s.describeServerlessCaches().size(); }, "DescribeServerlessCaches.xml",
         "DescribeServerlessCaches", 4},
        {[](const ElastiCacheService& s) { return s.describeCacheSubnetGroups().size(); },
         "DescribeCacheSubnetGroups.xml", "DescribeCacheSubnetGroups", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        transport_->clearRequests();
        respondWith(c.fixtureName);
        EXPECT_EQ(c.list(configured()), c.rows);
        ASSERT_EQ(transport_->requests().size(), 1u);
        // With no members of its own, the form is just Action and Version. A filter or page size
        // added to one of these lists would fail here.
        EXPECT_EQ(formOf(transport_->requests()[0]), withAction(c.action, {}));
    }
}

TEST_F(ElastiCacheServiceTest, ServerlessCachesPageByNextToken) {
    // This listing continues with NextToken, where the others use Marker. A shared paging loop has
    // to take both the element it reads and the member it sends from the operation.
    transport_->respond(200,
                        "<DescribeServerlessCachesResponse><DescribeServerlessCachesResult><ServerlessCaches>"
                        "<member><ServerlessCacheName>first</ServerlessCacheName></member></ServerlessCaches>"
                        "<NextToken>t2</NextToken></DescribeServerlessCachesResult></DescribeServerlessCachesResponse>");
    respondWith("DescribeServerlessCaches.xml");
    const auto caches = configured().describeServerlessCaches();
    ASSERT_EQ(transport_->requests().size(), 2u);
    EXPECT_EQ(formOf(transport_->requests()[1]), withAction("DescribeServerlessCaches", {{"NextToken", "t2"}}));
    // One cache from the inline page and four from the fixture, which gives four rows on its own
    // in the test above.
    ASSERT_EQ(caches.size(), 5u);
    EXPECT_EQ(caches[0].serverlessCacheName, "first");
}

TEST_F(ElastiCacheServiceTest, DeletesSendTheirNameAndNoFinalSnapshot) {
    struct Case {
        std::function<void(const ElastiCacheService&)> call;
        std::string action;
        Form members;
    };
    // RetainPrimaryCluster is sent even though it is false, so it has to be in the expected form.
    // A final snapshot member on any of these deletes would break the equality. The ampersand in
    // "nightly & more" checks that values are escaped on the way out.
    const std::vector<Case> cases = {
        {[](const ElastiCacheService& s) { s.deleteCacheCluster("sessions"); }, "DeleteCacheCluster",
         {{"CacheClusterId", "sessions"}}},
        {[](const ElastiCacheService& s) { s.deleteReplicationGroup("orders-cache"); }, "DeleteReplicationGroup",
         {{"ReplicationGroupId", "orders-cache"}, {"RetainPrimaryCluster", "false"}}},
        {[](const ElastiCacheService& s) { s.deleteServerlessCache("carts"); }, "DeleteServerlessCache",
         {{"ServerlessCacheName", "carts"}}},
        {[](const ElastiCacheService& s) { s.deleteSnapshot("nightly & more"); }, "DeleteSnapshot",
         {{"SnapshotName", "nightly & more"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        transport_->clearRequests();
        respondEmpty(c.action);
        c.call(configured());
        ASSERT_EQ(transport_->requests().size(), 1u);
        EXPECT_EQ(formOf(transport_->requests()[0]), withAction(c.action, c.members));
    }
}

TEST_F(ElastiCacheServiceTest, CreateSnapshotNamesItsSourceByTheIdAndFallsBackOnlyForAnUnknownSource) {
    // `answers` and `sentAs` run in parallel, one entry for each request expected, so a case with
    // a fallback has two of each. An empty `error` means that the call must succeed.
    struct Case {
        const char* name;
        std::string source;
        std::vector<std::pair<std::string, int>> answers;  // fixture, status
        std::vector<std::string> sentAs;                    // the source member of each request
        std::string error;                                  // the code that reaches the caller, if any
    };
    // The id decides the first try: with a hyphen it is sent as a group, without one as a cluster,
    // and "elasticache-x-1" counts as a cluster despite its hyphens. Only the matching not-found
    // error leads to a second try with the other kind. So "rg-1" goes as ReplicationGroupId, gets
    // the 404, then goes as CacheClusterId, while AccessDenied ends the call at once. If the
    // second try fails, its error is the one reported, as in "neither".
    const std::vector<Case> cases = {
        {"no hyphen", "abc", {{"CreateSnapshot.xml", 200}}, {"CacheClusterId"}, ""},
        {"the default prefix", "elasticache-x-1", {{"CreateSnapshot.xml", 200}}, {"CacheClusterId"}, ""},
        {"a group", "rg-1", {{"CreateSnapshot.xml", 200}}, {"ReplicationGroupId"}, ""},
        {"no such group",
         "rg-1",
         {{"error-ReplicationGroupNotFoundFault.xml", 404}, {"CreateSnapshot.xml", 200}},
         {"ReplicationGroupId", "CacheClusterId"},
         ""},
        {"access denied", "rg-1", {{"error-AccessDenied.xml", 403}}, {"ReplicationGroupId"}, "AccessDenied"},
        {"a cluster's error after no such group",
         "rg-1",
         {{"error-ReplicationGroupNotFoundFault.xml", 404}, {"error-AccessDenied.xml", 403}},
         {"ReplicationGroupId", "CacheClusterId"},
         "AccessDenied"},
        {"a cluster's own error", "abc", {{"error-AccessDenied.xml", 403}}, {"CacheClusterId"}, "AccessDenied"},
        // A replication group whose id has no hyphen is no cluster.
        {"no such cluster",
         "myredis",
         {{"error-CacheClusterNotFound.xml", 404}, {"CreateSnapshot.xml", 200}},
         {"CacheClusterId", "ReplicationGroupId"},
         ""},
        {"a group's error after no such cluster",
         "myredis",
         {{"error-CacheClusterNotFound.xml", 404}, {"error-AccessDenied.xml", 403}},
         {"CacheClusterId", "ReplicationGroupId"},
         "AccessDenied"},
        {"neither", "myredis", {{"error-CacheClusterNotFound.xml", 404}, {"error-ReplicationGroupNotFoundFault.xml", 404}},
         {"CacheClusterId", "ReplicationGroupId"}, "ReplicationGroupNotFoundFault"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        transport_->clearRequests();
        // All answers of the case are queued before the call, since createSnapshot sends its
        // fallback request within the same call.
        for (const auto& [answer, status] : c.answers) respondWith(answer, status);
        // Fresh for each round and left empty when nothing is thrown, so one comparison below
        // covers both success and failure.
        std::string error;
        try {
            // The spaces around the name are deliberate: the form check below fails if the service
            // trims it.
            configured().createSnapshot(c.source, " nightly ");
        } catch (const AwsServiceError& e) {
            error = e.code();
            // The message is checked only for this code, because the "neither" case ends with a
            // different error and text.
            if (error == "AccessDenied") {
                EXPECT_EQ(e.message(), "User is not authorized to perform: elasticache:CreateSnapshot");
            }
        }
        EXPECT_EQ(error, c.error);
        const auto requests = transport_->requests();
        // Fatal, because `sentAs` is indexed by request below. It also catches a fallback that was
        // sent when none was due.
        ASSERT_EQ(requests.size(), c.sentAs.size());
        for (size_t i = 0; i < requests.size(); ++i) {
            // The second request must replace the source member and not add to it. Carrying both
            // ids would make the form one member too long.
            EXPECT_EQ(formOf(requests[i]), withAction("CreateSnapshot", {{c.sentAs[i], c.source}, {"SnapshotName", " nightly "}}))
                << "the names go as given, one source member per request";
        }
    }
}

}  // namespace
}  // namespace pelko
