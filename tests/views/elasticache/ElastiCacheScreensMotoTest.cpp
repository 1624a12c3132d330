// The ElastiCache screens end to end against moto, in a region of their own: 130 clusters over two
// pages (moto pages DescribeCacheClusters at 100) and a cluster's deletion, a replication group and
// its deletion, snapshots of a cluster and of a group through each way of naming the source, the
// fallback from "no such group" to a cluster, and subnet groups over moto's EC2 subnets. moto has no
// serverless caches and lists neither cache nodes nor members of groups among the clusters: those
// are covered by recorded answers in the other tests.

#include "Pelko/viewmodels/elasticache/ElastiCacheClusterViewModel.h"
#include "Pelko/viewmodels/elasticache/ElastiCacheReplicationGroupViewModel.h"
#include "Pelko/viewmodels/elasticache/ElastiCacheSnapshotViewModel.h"
#include "Pelko/viewmodels/elasticache/ElastiCacheSubnetGroupViewModel.h"
#include "Pelko/views/elasticache/ElastiCacheClusterDetailView.h"
#include "Pelko/views/elasticache/ElastiCacheClusterListView.h"
#include "Pelko/views/elasticache/ElastiCacheCreateSnapshotSheet.h"
#include "Pelko/views/elasticache/ElastiCacheReplicationGroupDetailView.h"
#include "Pelko/views/elasticache/ElastiCacheReplicationGroupListView.h"
#include "Pelko/views/elasticache/ElastiCacheSnapshotDetailView.h"
#include "Pelko/views/elasticache/ElastiCacheSnapshotListView.h"
#include "Pelko/views/elasticache/ElastiCacheSubnetGroupDetailView.h"
#include "Pelko/views/elasticache/ElastiCacheSubnetGroupListView.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "support/ui/ScreenTestSupport.h"
#include "views/ec2/EC2ScreenMotoTestSupport.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace pelko {
namespace {

using test::waitUntil;

// Limit for each wait on a view model in this file.
constexpr int kWait = 30000;

// Adds the ElastiCache client, the calls that prepare clusters and groups, and the steps the tests
// share. The preparation goes straight to the service, so a test has to create its resources
// before it loads the view that should list them.
class ElastiCacheScreensMoto : public test::EC2ScreenMotoTest {
protected:
    // The subnet test names zones of this region, "ap-south-2a" and "ap-south-2b", so changing the
    // region means changing them too.
    ElastiCacheScreensMoto() : EC2ScreenMotoTest("ap-south-2") {}

    aws::AwsClient elasticache() const { return client(aws::services::elasticache(), region()); }

    // Returns as soon as the call is answered and does not wait for the cluster to become
    // available. Numbers are passed as text, as all parameters of a query call are.
    void createCluster(const std::string& id) const {
        elasticache().callQuery("CreateCacheCluster", {{"CacheClusterId", id},
                                                       {"Engine", "redis"},
                                                       {"CacheNodeType", "cache.t3.micro"},
                                                       {"NumCacheNodes", "1"}});
    }
    // The description is read back by the replication group test, so the two texts have to stay
    // equal.
    void createGroup(const std::string& id) const {
        elasticache().callQuery("CreateReplicationGroup", {{"ReplicationGroupId", id},
                                                           {"ReplicationGroupDescription", "Pelko screen test"},
                                                           {"Engine", "redis"},
                                                           {"CacheNodeType", "cache.t3.micro"},
                                                           {"NumCacheClusters", "2"}});
    }

    // Confirms an alert that is already open and checks that the deletion gave no error. The
    // function returns void because ASSERT needs that, and a failed ASSERT ends only this helper,
    // not the test that called it.
    template <typename View>
    static void confirmDelete(View& view, QMessageBox* box) {
        ASSERT_NE(box, nullptr);
        test::clickMessageBoxButton(box, "Delete");
        // The action ends only after the reload that follows it, so callers can look at the view
        // model's items straight away.
        ASSERT_TRUE(waitUntil([&] { return !view.viewModel()->isPerformingAction(); }, kWait));
        EXPECT_FALSE(view.viewModel()->errorMessage().has_value())
            << view.viewModel()->errorMessage().value_or(QString()).toStdString();
    }

    // Creates a snapshot through the screen's sheet and waits for the reload that follows.
    static void createThroughTheSheet(ElastiCacheSnapshotListView& view, const std::string& source,
                                      const std::string& name) {
        view.openCreateSheet();
        ElastiCacheCreateSnapshotSheet* sheet = view.createSheet();
        ASSERT_NE(sheet, nullptr);
        sheet->nameField()->setText(QString::fromStdString(name));
        // There is one field for the source, whether it is a cluster or a group; telling them
        // apart is left to the code behind the sheet.
        sheet->sourceField()->setText(QString::fromStdString(source));
        sheet->defaultButton()->click();
        // Errors are not checked here, because one caller passes a source that does not exist and
        // expects the message.
        ASSERT_TRUE(waitUntil([&] { return !view.viewModel()->isPerformingAction(); }, kWait));
    }
};

TEST_F(ElastiCacheScreensMoto, ListsClustersOverTwoPagesAndDeletesOne) {
    const std::string prefix = test::uniqueName("pelko-ec");
    // With pages of 100, 130 clusters fill one page and leave 30 for the second, so a load that
    // stopped after the first would count 100 at most.
    for (int i = 0; i < 130; ++i) createCluster(prefix + "-" + std::to_string(i));

    auto app = makeApp();
    ElastiCacheClusterListView view(*app);
    ASSERT_TRUE(showLoaded(view));
    const auto& clusters = view.viewModel()->clusters();
    // Only clusters with this test's own prefix are counted, so others in the same region do not
    // disturb the total.
    const auto ours = std::count_if(clusters.begin(), clusters.end(),
                                    [&](const ElastiCacheCluster& c) { return c.cacheClusterId.starts_with(prefix + "-"); });
    EXPECT_EQ(ours, 130) << "the second page follows the first";
    // Looked up by the complete id, so "-7" cannot be confused with "-70" or "-71".
    const QString id = QString::fromStdString(prefix + "-7");
    const ElastiCacheCluster* cluster = view.viewModel()->itemWithId(id);
    ASSERT_NE(cluster, nullptr);
    EXPECT_EQ(cluster->engine, "redis");
    EXPECT_EQ(cluster->status, ElastiCacheClusterStatus::available);

    view.viewModel()->setSelectedId(id);
    view.detailView()->deleteButton()->click();
    confirmDelete(view, view.detailView()->confirmation());
    // Looked up again rather than through the earlier pointer, which led into the list as it was
    // before the reload.
    ASSERT_NE(view.viewModel()->itemWithId(id), nullptr);
    EXPECT_EQ(view.viewModel()->itemWithId(id)->status, ElastiCacheClusterStatus::deleting) << "the reload shows it going";
}

// The group is created with two members, but the test only asks that some are listed. Deletion is
// judged by the group's own status.
TEST_F(ElastiCacheScreensMoto, ListsAReplicationGroupAndDeletesItWithItsMembers) {
    const std::string group = test::uniqueName("pelko-rg");
    createGroup(group);

    auto app = makeApp();
    ElastiCacheReplicationGroupListView view(*app);
    ASSERT_TRUE(showLoaded(view));
    const QString id = QString::fromStdString(group);
    const ElastiCacheReplicationGroup* g = view.viewModel()->itemWithId(id);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->description, "Pelko screen test");
    // The engine was created as "redis" and is shown for a group as "Redis", while the cluster
    // test above finds it in lower case.
    EXPECT_EQ(g->engine, "Redis");
    EXPECT_FALSE(g->memberClusters.empty());

    view.viewModel()->setSelectedId(id);
    EXPECT_EQ(test::found(view.detailView()->propertyRow("Description"), "the row \"Description\"")->value(),
              "Pelko screen test");
    view.detailView()->deleteButton()->click();
    confirmDelete(view, view.detailView()->confirmation());
    // The deleted group is still listed after the reload, now as deleting, so the item must be
    // present for its status to be read.
    ASSERT_NE(view.viewModel()->itemWithId(id), nullptr);
    EXPECT_EQ(view.viewModel()->itemWithId(id)->status, ElastiCacheClusterStatus::deleting);
}

// The form of the id matters: one without a hyphen, a hyphenated one that is a group, and a
// hyphenated one that is not. A fourth id that names nothing then shows which error reaches the
// user.
TEST_F(ElastiCacheScreensMoto, SnapshotsOfClustersAndGroupsThroughEveryRoute) {
    // A cluster id without a hyphen, a hyphenated one outside any group, and a group.
    std::string plain = test::uniqueName("pelkoplain");
    // Strips every hyphen from the generated name, including any that uniqueName put in, since a
    // single one left would send this id down the hyphenated route.
    plain.erase(std::remove(plain.begin(), plain.end(), '-'), plain.end());
    const std::string hyphenated = test::uniqueName("pelko-single");
    const std::string group = test::uniqueName("pelko-snaprg");
    createCluster(plain);
    createCluster(hyphenated);
    createGroup(group);

    auto app = makeApp();
    ElastiCacheSnapshotListView view(*app);
    ASSERT_TRUE(showLoaded(view));
    ElastiCacheSnapshotViewModel* vm = view.viewModel();

    createThroughTheSheet(view, plain, plain + "-snap");
    createThroughTheSheet(view, group, group + "-snap");
    createThroughTheSheet(view, hyphenated, hyphenated + "-snap");  // no such group: then as a cluster
    EXPECT_FALSE(vm->errorMessage().has_value()) << vm->errorMessage().value_or(QString()).toStdString();
    // Looks the snapshot up afresh on each call, so no pointer is kept across the reloads that the
    // sheet and the deletion cause.
    const auto snapshot = [&](const std::string& name) { return vm->itemWithId(QString::fromStdString(name)); };
    ASSERT_NE(snapshot(plain + "-snap"), nullptr);
    EXPECT_EQ(snapshot(plain + "-snap")->cacheClusterId, plain);
    ASSERT_NE(snapshot(group + "-snap"), nullptr);
    // A snapshot of a group carries the group's id in replicationGroupId, and sourceResource() has
    // to pick that field as its source.
    EXPECT_EQ(snapshot(group + "-snap")->replicationGroupId, group);
    EXPECT_EQ(snapshot(group + "-snap")->sourceResource(), group);
    ASSERT_NE(snapshot(hyphenated + "-snap"), nullptr);
    // The field filled in shows which route succeeded: cacheClusterId means that the second
    // attempt, as a cluster, made the snapshot.
    EXPECT_EQ(snapshot(hyphenated + "-snap")->cacheClusterId, hyphenated);

    // An id that names nothing: the cluster request's error is the one shown.
    const std::string nothing = test::uniqueName("pelko-nothing");
    // This id has a hyphen too, so it is tried as a group and then as a cluster, and both fail.
    // The message must come from the second attempt.
    createThroughTheSheet(view, nothing, nothing + "-snap");
    ASSERT_TRUE(vm->errorMessage().has_value());
    EXPECT_EQ(*vm->errorMessage(), QString::fromStdString("Cache cluster " + nothing + " not found."));
    EXPECT_EQ(snapshot(nothing + "-snap"), nullptr);

    // Deleted through the inspector; the reload no longer lists it.
    vm->setSelectedId(QString::fromStdString(plain + "-snap"));
    view.detailView()->deleteButton()->click();
    confirmDelete(view, view.detailView()->confirmation());
    // A deleted snapshot vanishes from the list at once, unlike the clusters and groups above,
    // which stay on as deleting. The group's snapshot must be untouched.
    EXPECT_EQ(snapshot(plain + "-snap"), nullptr);
    EXPECT_NE(snapshot(group + "-snap"), nullptr);
}

// The subnet group needs real subnets, so they are built first and in order: the VPC, then two
// subnets inside it, then the group that names them.
TEST_F(ElastiCacheScreensMoto, ListsASubnetGroupWithItsSubnets) {
    auto ec2 = client(aws::services::ec2(), region());
    const std::string vpcId =
        ec2.callQuery("CreateVpc", {{"CidrBlock", "10.41.0.0/16"}}).root().child("vpc").childText("vpcId");
    std::vector<std::string> subnets;
    for (const auto& [cidr, zone] : {std::pair{"10.41.1.0/24", "ap-south-2a"}, std::pair{"10.41.2.0/24", "ap-south-2b"}}) {
        subnets.push_back(ec2.callQuery("CreateSubnet", {{"VpcId", vpcId}, {"CidrBlock", cidr}, {"AvailabilityZone", zone}})
                              .root()
                              .child("subnet")
                              .childText("subnetId"));
    }
    const std::string group = test::uniqueName("pelko-cachesubnets");
    // A list in a query call is written as numbered parameters that start at 1, hence the two
    // SubnetIdentifier entries.
    elasticache().callQuery("CreateCacheSubnetGroup", {{"CacheSubnetGroupName", group},
                                                       {"CacheSubnetGroupDescription", "Cache subnets"},
                                                       {"SubnetIds.SubnetIdentifier.1", subnets[0]},
                                                       {"SubnetIds.SubnetIdentifier.2", subnets[1]}});

    auto app = makeApp();
    ElastiCacheSubnetGroupListView view(*app);
    ASSERT_TRUE(showLoaded(view));
    const QString name = QString::fromStdString(group);
    const ElastiCacheSubnetGroup* g = view.viewModel()->itemWithId(name);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->vpcId, vpcId);
    EXPECT_EQ(g->cacheSubnetGroupDescription, "Cache subnets");

    // The id is typed in upper case to show that the search ignores case. The VPC was made for
    // this test, so one row is all that can match.
    view.frame()->searchField()->setText(QString::fromStdString(vpcId).toUpper());
    EXPECT_EQ(view.frame()->model()->rowCount(), 1) << "found by its VPC";
    view.viewModel()->setSelectedId(name);
    EXPECT_EQ(view.detailView()->subnetsHeading()->text(), "Subnets (2)");
    QStringList ids;
    // Each line starts with the subnet's id followed by a space, and section(' ', 0, 0) keeps just
    // that first word.
    for (const QString& line : view.detailView()->subnetTexts()) ids << line.section(' ', 0, 0);
    // Both lists are sorted before they are compared, so the order in which the inspector shows
    // the subnets is not part of the check.
    ids.sort();
    QStringList expected = {QString::fromStdString(subnets[0]), QString::fromStdString(subnets[1])};
    expected.sort();
    EXPECT_EQ(ids, expected);
}

}  // namespace
}  // namespace pelko
