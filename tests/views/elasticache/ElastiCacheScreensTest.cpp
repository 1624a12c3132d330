// The five ElastiCache screens offscreen, against a fake AWS: their texts and columns, sorting only
// on a header click, the inspectors, the delete confirmations with the busy veil lasting until the
// reload ends, the "Create Snapshot" sheet, and a change of account.

#include "Pelko/viewmodels/elasticache/ElastiCacheClusterViewModel.h"
#include "Pelko/viewmodels/elasticache/ElastiCacheReplicationGroupViewModel.h"
#include "Pelko/viewmodels/elasticache/ElastiCacheServerlessCacheViewModel.h"
#include "Pelko/viewmodels/elasticache/ElastiCacheSnapshotViewModel.h"
#include "Pelko/viewmodels/elasticache/ElastiCacheSubnetGroupViewModel.h"
#include "Pelko/views/elasticache/ElastiCacheClusterDetailView.h"
#include "Pelko/views/elasticache/ElastiCacheClusterListView.h"
#include "Pelko/views/elasticache/ElastiCacheCreateSnapshotSheet.h"
#include "Pelko/views/elasticache/ElastiCacheReplicationGroupDetailView.h"
#include "Pelko/views/elasticache/ElastiCacheReplicationGroupListView.h"
#include "Pelko/views/elasticache/ElastiCacheServerlessCacheDetailView.h"
#include "Pelko/views/elasticache/ElastiCacheServerlessCacheListView.h"
#include "Pelko/views/elasticache/ElastiCacheSnapshotDetailView.h"
#include "Pelko/views/elasticache/ElastiCacheSnapshotListView.h"
#include "Pelko/views/elasticache/ElastiCacheSubnetGroupDetailView.h"
#include "Pelko/views/elasticache/ElastiCacheSubnetGroupListView.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/ErrorBannerView.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/elasticache/ElastiCacheTestSupport.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace pelko {
namespace {

namespace ec = test::elasticache;
using test::columnTexts;
using test::RoutedFakeAws;
using test::TestApp;
using test::waitUntil;

// The limit handed to every waitUntil here. Conditions are polled instead of slept on, so a larger
// value delays only a test that is already failing.
constexpr int kWait = 20000;

// Runs one list screen on its own TestApp, with the fake AWS answering its calls. A test sets the
// describe answer on the fake first, then builds this, because the constructor returns only after
// the first load. The fake is declared before the Screen in each test, so it outlives the app that
// uses it.
template <typename View>
struct Screen {
    Screen(RoutedFakeAws& aws, NavigationItem item) : app(aws) {
        // The factory returns a plain pointer and the unique_ptr becomes its owner. dynamic_cast
        // gives null when the navigation item is wired to another screen class.
        view.reset(dynamic_cast<View*>(makeScreen(item, *app.app)));
        // EXPECT rather than ASSERT: gtest's fatal macros return from the function, which a
        // constructor does not allow.
        EXPECT_NE(view, nullptr);
        view->resize(1300, 800);
        view->show();
        EXPECT_TRUE(loaded());
    }
    auto* vm() const { return view->viewModel(); }
    ListScreenFrame* frame() const { return view->frame(); }
    QTableView* table() const { return frame()->tableView(); }
    // Looks only at the loading flag, so it means something only once the load has raised that
    // flag; called earlier, it would return true at once. False means kWait ran out.
    bool loaded() const { return waitUntil([&] { return !view->viewModel()->isLoading(); }, kWait); }
    // Reloads through the frame's own action, as a user would. The fake keeps giving its current
    // answer, so a test that wants other rows replaces the answer before calling this.
    void refresh() {
        frame()->refreshAction()->trigger();
        EXPECT_TRUE(loaded());
    }
    // Confirms the inspector's delete and checks the busy veil: on while the gated reload runs, off
    // once it has ended.
    template <typename Detail>
    void deleteThroughTheAlert(RoutedFakeAws& aws, Detail* detail, const std::string& describe, const QString& title,
                               const QString& message) {
        // First pass: open the alert, compare its texts and reject it. Nothing is sent by this
        // pass, which callers can prove by counting the delete requests afterwards: one means that
        // only the second pass sent any.
        detail->deleteButton()->click();
        QMessageBox* box = detail->confirmation();
        // A failed ASSERT leaves this helper only; the test that called it runs on with its next
        // line.
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), title);
        EXPECT_EQ(box->informativeText(), message);
        box->reject();
        test::Gate gate;
        // Must be in place before "Delete" is pressed, so that the reload that follows meets the
        // closed gate. The caller sets reloadAnswer beforehand to the list as it should look after
        // the deletion, since the fake does not work that out itself.
        aws.answerAfter(describe, gate, 200, reloadAnswer);
        // Counted here because earlier loads differ from test to test. With one load so far, the
        // wait below ends when the second describe request arrives.
        const size_t loads = aws.requestsOf(describe).size();
        detail->deleteButton()->click();
        test::clickMessageBoxButton(detail->confirmation(), "Delete");
        // Once this request has arrived the deletion has moved on to its reload, and the gate
        // holds that reload open. Only in this window can the veil and the disabled button be
        // checked without a race.
        ASSERT_TRUE(waitUntil([&] { return aws.requestsOf(describe).size() == loads + 1; }, kWait));
        EXPECT_TRUE(frame()->busyVeil()->isActive()) << "the veil stays while the reload runs";
        EXPECT_FALSE(detail->deleteButton()->isEnabled());
        gate.open();
        // The action counts as running until its reload is over, so this one wait covers both. The
        // loading flag must have dropped by then too, which the last check confirms.
        ASSERT_TRUE(waitUntil([&] { return !vm()->isPerformingAction(); }, kWait));
        EXPECT_FALSE(frame()->busyVeil()->isActive());
        EXPECT_FALSE(vm()->isLoading());
    }

    // Declared before view on purpose: members are destroyed in reverse order, so the view goes
    // first, while the app it was built from still exists.
    TestApp app;
    std::unique_ptr<View> view;
    // The describe answer that deleteThroughTheAlert serves after the deletion. It starts empty,
    // so set it before each call.
    std::string reloadAnswer;
};

// ---------------------------------------------------------------- clusters

const std::vector<ec::ClusterSpec> kClusters = {
    {"lb-9", "rebooting cache cluster nodes", "memcached", "cache.m7g.large"},
    {"lb-10", "available", "redis", "cache.t3.micro", "web", "lb-10.example"},
    {"alpha", "modifying", "valkey", "cache.r7g.large"},
};

// Walks one screen through its states in order: loaded, sorted, refreshed, inspected, searched and
// empty. Each step starts from what the one before left behind, such as the selection or the
// search text, so steps cannot be moved freely.
TEST(ElastiCacheClusterListView, ListsSortsOnAHeaderClickAndInspects) {
    RoutedFakeAws aws;
    aws.answer("DescribeCacheClusters", 200, ec::clustersXml(kClusters));
    ec::answerActions(aws);
    Screen<ElastiCacheClusterListView> s(aws, NavigationItem::elastiCacheClusters);
    EXPECT_EQ(s.view->windowTitle(), "Clusters");
    EXPECT_EQ(s.frame()->searchField()->placeholderText(), "Search clusters...");
    EXPECT_EQ(s.frame()->refreshButton()->toolTip(), "Refresh clusters");
    EXPECT_EQ(test::headerTexts(s.table()),
              QStringList({"Cluster ID", "Engine", "Node Type", "Nodes", "Status", "AZ", "Replication Group"}));
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"lb-9", "lb-10", "alpha"})) << "the service's order";
    // The engine name is capitalized for display and joined with the version. The specs above give
    // neither a version nor a node count; those values come from the test support.
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"Memcached 7.1", "Redis 7.1", "Valkey 7.1"}));
    EXPECT_EQ(columnTexts(s.table(), 3), QStringList({"1", "1", "1"}));
    // "rebooting cache cluster nodes" is not among the statuses the screen names, so it falls back
    // to "Unknown" instead of showing the raw text.
    EXPECT_EQ(columnTexts(s.table(), 4), QStringList({"Unknown", "Available", "Modifying"}));
    // A spec without a replication group shows "-", never an empty cell.
    EXPECT_EQ(columnTexts(s.table(), 6), QStringList({"-", "web", "-"}));
    // The badge color travels in the model under its own role, apart from the cell text, so it
    // needs its own check.
    EXPECT_EQ(s.table()->model()->index(0, 4).data(BadgeRole).value<CellBadge>().color, systemColor(SystemColor::gray));

    // Sorting comes from a header click alone, in localized order; a refresh shows the service's order.
    // The header shows Cluster ID ascending, so the first click sorts descending.
    test::clickHeader(s.table(), 0);
    // Digits compare as numbers: 9 is less than 10, so ascending order is alpha, lb-9, lb-10 and
    // this is its reverse. A plain character comparison would put lb-10 before lb-9, because "1"
    // sorts before "9".
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"lb-10", "lb-9", "alpha"}));
    test::clickHeader(s.table(), 0);
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"alpha", "lb-9", "lb-10"}));
    // The rows tell the two cases apart. By status they would run lb-10 (Available), alpha
    // (Modifying), lb-9 (Unknown) or the reverse, and neither matches the order that stays.
    test::clickHeader(s.table(), 4);
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"alpha", "lb-9", "lb-10"})) << "Status does not sort";
    // The fake's answer has not changed, so the new order can only come from the click order being
    // dropped.
    s.refresh();
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"lb-9", "lb-10", "alpha"}));

    // Selecting through the view model fills the inspector. The same detail view is filled again
    // for each later selection, so the pointer taken here serves the whole test.
    s.vm()->setSelectedId("lb-10");
    ElastiCacheClusterDetailView* d = s.view->detailView();
    EXPECT_TRUE(s.frame()->isInspectorShown());
    EXPECT_EQ(d->titleLabel()->text(), "lb-10");
    EXPECT_EQ(d->statusBadge()->text(), "Available");
    EXPECT_EQ(d->statusBadge()->color(), systemColor(SystemColor::green));
    EXPECT_EQ(test::found(d->propertyRow("Number of Nodes"), "the row \"Number of Nodes\"")->value(), "1");
    EXPECT_EQ(test::found(d->propertyRow("Retention Limit"), "the row \"Retention Limit\"")->value(), "0 days");
    EXPECT_EQ(test::found(d->propertyRow("At Rest"), "the row \"At Rest\"")->value(), "Disabled");
    EXPECT_EQ(test::found(d->propertyRow("Subnet Group"), "the row \"Subnet Group\"")->value(), "-");
    EXPECT_EQ(test::found(d->propertyRow("ARN"), "the row \"ARN\"")->copyButton()->toolTip(), "Copy ARN");
    // isVisibleTo asks whether the section would show if the detail view itself were shown. The
    // result therefore depends on the section's own hidden state and not on the windows around it.
    EXPECT_TRUE(d->endpointSection()->isVisibleTo(d));
    PropertyRow* address = d->propertyRow("Address");
    EXPECT_EQ(address->value(), "lb-10.example:6379");
    EXPECT_EQ(address->copyButton()->toolTip(), "Copy Endpoint");
    // The button copies the joined host and port, exactly as displayed. The clipboard belongs to
    // the whole application, so it is read straight after the click.
    address->copyButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "lb-10.example:6379");

    s.vm()->setSelectedId("lb-9");
    EXPECT_EQ(d->statusBadge()->text(), "Unknown");
    EXPECT_EQ(test::found(d->propertyRow("Status"), "the row \"Status\"")->value(), "Unknown");
    EXPECT_FALSE(d->endpointSection()->isVisibleTo(d)) << "no endpoint, no section";

    // The selection is looked up in the whole list: a row the search hides stays inspected.
    s.frame()->searchField()->setText("VALKEY");
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"alpha"}));
    EXPECT_TRUE(s.frame()->isInspectorShown());
    EXPECT_EQ(d->titleLabel()->text(), "lb-9");
    s.frame()->searchField()->setText("nothing like it");
    // Two different pages for no rows: noResults when the search hides all loaded rows, empty when
    // the service returned none.
    EXPECT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::noResults);
    // Cleared so that the empty list loaded next is judged without a filter.
    s.frame()->searchField()->setText("");

    aws.answer("DescribeCacheClusters", 200, ec::clustersXml({}));
    s.refresh();
    EXPECT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::empty);
    EXPECT_EQ(s.frame()->placeholderView()->title(), "No Clusters");
    EXPECT_EQ(s.frame()->placeholderView()->description(), "No ElastiCache clusters found in this region.");
}

// Covers one confirmed deletion, then a confirmation that is still open when the account changes.
// The total of delete requests has to stay at one through both halves.
TEST(ElastiCacheClusterListView, DeletesAfterTheAlertAndDropsItOnAChangeOfAccount) {
    RoutedFakeAws aws;
    aws.answer("DescribeCacheClusters", 200, ec::clustersXml(kClusters));
    ec::answerActions(aws);
    Screen<ElastiCacheClusterListView> s(aws, NavigationItem::elastiCacheClusters);
    s.vm()->setSelectedId("alpha");
    // The list without alpha, given by hand, because the fake does not remove a cluster when it
    // receives a delete.
    s.reloadAnswer = ec::clustersXml({kClusters[0], kClusters[1]});
    s.deleteThroughTheAlert(aws, s.view->detailView(), "DescribeCacheClusters", "Delete Cluster",
                            "Are you sure you want to delete this cluster? This action cannot be undone.");
    // One request also proves that the rejected alert inside the helper sent nothing. ASSERT,
    // because the next line indexes the first request.
    ASSERT_EQ(aws.requestsOf("DeleteCacheCluster").size(), 1u);
    EXPECT_EQ(aws.requestsOf("DeleteCacheCluster")[0].form("CacheClusterId"), "alpha");
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"lb-9", "lb-10"}));

    // A confirmation open when the account changes is closed and sends nothing; the old rows go at once.
    s.vm()->setSelectedId("lb-9");
    s.view->detailView()->deleteButton()->click();
    // QPointer turns null when the box is destroyed, so the wait below can watch for that without
    // touching a dead object.
    QPointer<QMessageBox> late = s.view->detailView()->confirmation();
    test::Gate gate;
    // The new account's list is held back, which leaves time to see that the table is already
    // empty. Without the gate the new rows could arrive before the row count is read.
    aws.answerAfter("DescribeCacheClusters", gate, 200, ec::clustersXml({{"other-1"}}));
    s.app.select("other");
    EXPECT_TRUE(waitUntil([&] { return late.isNull(); }, kWait));
    EXPECT_EQ(s.table()->model()->rowCount(), 0) << "no row of the old account while the new one loads";
    gate.open();
    ASSERT_TRUE(s.loaded());
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"other-1"}));
    // Still the one request from the first half: closing the late alert did not count as a
    // confirmation.
    EXPECT_EQ(aws.requestsOf("DeleteCacheCluster").size(), 1u);
}

// ---------------------------------------------------------------- replication groups

TEST(ElastiCacheReplicationGroupListView, ShowsGroupsWithTheirShardsAndDeletesWithMembers) {
    // The fixture holds one well-filled group, orders-cache, and one with most fields absent,
    // bare-group. Each column is thus checked for a value and for its fallback.
    RoutedFakeAws aws;
    aws.answer("DescribeReplicationGroups", 200, test::fixture("elasticache/DescribeReplicationGroups.xml"));
    ec::answerActions(aws);
    Screen<ElastiCacheReplicationGroupListView> s(aws, NavigationItem::elastiCacheReplicationGroups);
    EXPECT_EQ(s.view->windowTitle(), "Replication Groups");
    EXPECT_EQ(s.frame()->searchField()->placeholderText(), "Search replication groups...");
    EXPECT_EQ(test::headerTexts(s.table()), QStringList({"Replication Group ID", "Description", "Engine", "Node Type", "Status",
                                               "Cluster Mode", "Failover", "Multi-AZ"}));
    EXPECT_EQ(columnTexts(s.table(), 2), QStringList({"Redis", "-"}));
    EXPECT_EQ(columnTexts(s.table(), 4), QStringList({"Available", "Unknown"}));
    // Cluster mode is drawn as a capsule whose text, style and color sit together in the badge
    // value, so the whole badge is read here and not only the cell text.
    const auto mode = [&](int row) { return s.table()->model()->index(row, 5).data(BadgeRole).value<CellBadge>(); };
    EXPECT_EQ(mode(0).text, "Enabled");
    EXPECT_EQ(mode(0).style, CellBadge::Style::capsule);
    EXPECT_EQ(mode(0).color, systemColor(SystemColor::green));
    EXPECT_EQ(mode(1).text, "Disabled");
    EXPECT_EQ(mode(1).color, systemColor(SystemColor::gray));
    // Failover and Multi-AZ show the service's own lower-case words, unlike the cluster mode
    // badge. Values such as "pending" therefore come through unchanged.
    EXPECT_EQ(columnTexts(s.table(), 6), QStringList({"enabled", "-"}));
    EXPECT_EQ(columnTexts(s.table(), 7), QStringList({"enabled", "pending"}));
    // The first click on a column other than the initial one sorts ascending. bare-group, shown as
    // "-", moves ahead of orders-cache, which reverses the loaded order and so proves that the
    // click took effect.
    test::clickHeader(s.table(), 1);
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"-", "Orders & carts"})) << "sorted by description";

    s.vm()->setSelectedId("orders-cache");
    ElastiCacheReplicationGroupDetailView* d = s.view->detailView();
    EXPECT_EQ(d->titleLabel()->text(), "orders-cache");
    EXPECT_EQ(d->clusterModeBadge()->text(), "Enabled");
    EXPECT_TRUE(test::found(d->propertyRow("Created"), "the row \"Created\"")->isVisibleTo(d));
    EXPECT_EQ(test::found(d->propertyRow("In Transit"), "the row \"In Transit\"")->value(), "Enabled");
    EXPECT_TRUE(d->memberClustersSection()->isVisibleTo(d));
    EXPECT_EQ(d->memberClusterTexts(), QStringList({"orders-cache-0001-001", "orders-cache-0001-002"}));
    // The labels of the shard section in reading order. An endpoint with a port but no host keeps
    // its port here, "-:6379", while the serverless inspector hides such a row.
    EXPECT_EQ(d->shardTexts(),
              QStringList({"Shard: 0001", "available", "Slots", "0-16383", "Primary Endpoint",
                           "orders.abc123.ng.0001.euw1.cache.amazonaws.com:6379", "Reader Endpoint", "-:6379", "Members",
                           "orders-cache-0001-001", "eu-west-1a \u00B7 orders-001.example:6379", "orders-cache-0001-002",
                           "eu-west-1b \u00B7 orders-002.example:0"}));
    // The role badges are not part of shardTexts, so they are collected from the section itself.
    // The order matters: the primary belongs to the first member listed.
    QStringList roles;
    for (const CapsuleBadge* badge : d->nodeGroupsSection()->findChildren<CapsuleBadge*>()) roles << badge->text();
    EXPECT_EQ(roles, QStringList({"PRIMARY", "REPLICA"}));

    s.vm()->setSelectedId("bare-group");
    EXPECT_EQ(d->statusBadge()->text(), "Unknown");
    EXPECT_EQ(d->clusterModeBadge()->text(), "Disabled");
    // A missing date hides the row instead of removing it, so the row can still be found and comes
    // back with the next group that has a date.
    EXPECT_FALSE(test::found(d->propertyRow("Created"), "the row \"Created\"")->isVisibleTo(d));
    EXPECT_FALSE(d->memberClustersSection()->isVisibleTo(d));
    EXPECT_TRUE(d->nodeGroupsSection()->isVisibleTo(d));
    EXPECT_EQ(d->shardTexts(), QStringList({"Shard: 0002", "-", "Primary Endpoint", "-", "Reader Endpoint", "-", "Members",
                                            "-", "- \u00B7 -"}))
        << "no slots row for a shard without slots";

    // "web" was not in the list before. Finding it alone afterwards proves that the table shows
    // the reload's answer; merely dropping the deleted row would have left orders-cache.
    s.reloadAnswer = ec::groupsXml({{"web", "Web tier"}});
    s.deleteThroughTheAlert(aws, d, "DescribeReplicationGroups", "Delete Replication Group",
                            "Are you sure you want to delete this replication group? This will delete all member "
                            "clusters. This action cannot be undone.");
    ASSERT_EQ(aws.requestsOf("DeleteReplicationGroup").size(), 1u);
    EXPECT_EQ(aws.requestsOf("DeleteReplicationGroup")[0].form("ReplicationGroupId"), "bare-group");
    // Matches the alert's promise that all member clusters go: the primary is not kept.
    EXPECT_EQ(aws.requestsOf("DeleteReplicationGroup")[0].form("RetainPrimaryCluster"), "false");
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"web"}));
}

// ---------------------------------------------------------------- serverless caches

TEST(ElastiCacheServerlessCacheListView, ShowsLimitsAndEndpointsAndDeletes) {
    // The four caches differ mainly in which limits they carry, so the storage and ECPU columns
    // are compared in full and the others partly by row.
    RoutedFakeAws aws;
    aws.answer("DescribeServerlessCaches", 200, test::fixture("elasticache/DescribeServerlessCaches.xml"));
    ec::answerActions(aws);
    Screen<ElastiCacheServerlessCacheListView> s(aws, NavigationItem::elastiCacheServerlessCaches);
    EXPECT_EQ(s.view->windowTitle(), "Serverless Caches");
    EXPECT_EQ(s.frame()->searchField()->placeholderText(), "Search serverless caches...");
    EXPECT_EQ(test::headerTexts(s.table()), QStringList({"Name", "Engine", "Status", "Max Storage", "Max ECPU/s", "Created"}));
    EXPECT_EQ(columnTexts(s.table(), 1)[0], "valkey 8");
    EXPECT_EQ(columnTexts(s.table(), 2), QStringList({"Available", "Unknown", "Modifying", "Unknown"}));
    // Zero and absent are different things: a limit of 0 shows as "0 GB", and only a missing limit
    // shows "-".
    EXPECT_EQ(columnTexts(s.table(), 3), QStringList({"5 GB", "10 GB", "0 GB", "-"}));
    // Read together with the storage column: the second cache has 10 GB but no ECPU limit, so each
    // limit falls back on its own.
    EXPECT_EQ(columnTexts(s.table(), 4), QStringList({"5000", "-", "0", "-"}));
    EXPECT_EQ(columnTexts(s.table(), 5)[1], "-");

    s.vm()->setSelectedId("carts");
    ElastiCacheServerlessCacheDetailView* d = s.view->detailView();
    EXPECT_EQ(test::found(d->propertyRow("Max Data Storage"), "the row \"Max Data Storage\"")->value(), "5 GB");
    EXPECT_EQ(test::found(d->propertyRow("Retention Limit"), "the row \"Retention Limit\"")->value(), "1 days");
    EXPECT_TRUE(test::found(d->propertyRow("KMS Key ID"), "the row \"KMS Key ID\"")->isVisibleTo(d));
    PropertyRow* writer = d->propertyRow("Writer Endpoint");
    EXPECT_EQ(writer->value(), "carts-abc123.serverless.euw1.cache.amazonaws.com:6379");
    writer->copyButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "carts-abc123.serverless.euw1.cache.amazonaws.com:6379");
    // The reader's port is 6380 and the writer's 6379, so a row showing the other endpoint would
    // be noticed.
    EXPECT_EQ(test::found(d->propertyRow("Reader Endpoint"), "the row \"Reader Endpoint\"")->value(),
              "carts-abc123.serverless.euw1.cache.amazonaws.com:6380");
    EXPECT_EQ(d->securityGroupTexts(), QStringList({"sg-0a", "sg-0b"}));
    EXPECT_EQ(d->subnetTexts(), QStringList({"subnet-1"}));

    s.vm()->setSelectedId("limits-without-unit");
    EXPECT_FALSE(test::found(d->propertyRow("Created"), "the row \"Created\"")->isVisibleTo(d));
    EXPECT_FALSE(test::found(d->propertyRow("KMS Key ID"), "the row \"KMS Key ID\"")->isVisibleTo(d));
    EXPECT_FALSE(test::found(d->propertyRow("Writer Endpoint"), "the row \"Writer Endpoint\"")->isVisibleTo(d));
    EXPECT_FALSE(test::found(d->propertyRow("Reader Endpoint"), "the row \"Reader Endpoint\"")->isVisibleTo(d))
        << "a port without a host shows nothing";
    // An empty list hides its whole section, heading included, rather than showing a "-".
    EXPECT_FALSE(d->securityGroupsSection()->isVisibleTo(d));
    EXPECT_FALSE(d->subnetsSection()->isVisibleTo(d));

    s.reloadAnswer = ec::serverlessXml({{"carts"}});
    s.deleteThroughTheAlert(aws, d, "DescribeServerlessCaches", "Delete Serverless Cache",
                            "Are you sure you want to delete this serverless cache? This action cannot be undone.");
    EXPECT_EQ(aws.requestsOf("DeleteServerlessCache")[0].form("ServerlessCacheName"), "limits-without-unit");
}

// ---------------------------------------------------------------- snapshots

TEST(ElastiCacheSnapshotListView, ListsCreatesThroughTheSheetAndDeletes) {
    RoutedFakeAws aws;
    // The specs leave out different fields on purpose: the first has a replication group but no
    // cluster, the second a cluster but no group, the third neither.
    aws.answer("DescribeSnapshots", 200,
               ec::snapshotsXml({{"web-nightly", "", "web", "available", "redis", "automated"},
                                 {"sessions-1", "sessions", "", "creating", "memcached"},
                                 {"orphan", "", "", "exporting", "-"}}));
    ec::answerActions(aws);
    Screen<ElastiCacheSnapshotListView> s(aws, NavigationItem::elastiCacheSnapshots);
    EXPECT_EQ(s.view->windowTitle(), "Snapshots");
    EXPECT_EQ(s.frame()->searchField()->placeholderText(), "Search snapshots...");
    EXPECT_EQ(test::headerTexts(s.table()), QStringList({"Snapshot Name", "Source", "Engine", "Node Type", "Status",
                                               "Cluster / Replication Group"}));
    // Specs that name no source come out as "manual", the default of the test support.
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"automated", "manual", "manual"}));
    EXPECT_EQ(columnTexts(s.table(), 2), QStringList({"Redis 7.1", "Memcached 7.1", "- 7.1"}));
    EXPECT_EQ(columnTexts(s.table(), 4), QStringList({"Available", "Creating", "Unknown"}));
    // One column serves both kinds of origin: web is a replication group, sessions a cluster, and
    // "-" appears when both are empty.
    EXPECT_EQ(columnTexts(s.table(), 5), QStringList({"web", "sessions", "-"}));

    s.vm()->setSelectedId("web-nightly");
    ElastiCacheSnapshotDetailView* d = s.view->detailView();
    EXPECT_EQ(test::found(d->propertyRow("Source"), "the row \"Source\"")->value(), "automated");
    EXPECT_EQ(test::found(d->propertyRow("Replication Group ID"), "the row \"Replication Group ID\"")->value(), "web");
    EXPECT_EQ(test::found(d->propertyRow("Cluster ID"), "the row \"Cluster ID\"")->value(), "-");
    EXPECT_FALSE(test::found(d->propertyRow("Cluster Create Time"), "the row \"Cluster Create Time\"")->isVisibleTo(d));

    // The sheet: "Create" waits for both texts, a blank counts; it closes at once.
    QToolButton* plus = nullptr;
    // The button is found by its tooltip, so a changed tooltip text ends the test at the ASSERT
    // below.
    for (QToolButton* button : s.view->findChildren<QToolButton*>()) {
        if (button->toolTip() == "Create snapshot") plus = button;
    }
    ASSERT_NE(plus, nullptr);
    plus->click();
    // Held in a QPointer because the sheet deletes itself after closing; the pointer turning null
    // is how the test sees that it is gone.
    QPointer<ElastiCacheCreateSnapshotSheet> sheet = s.view->createSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Create Snapshot");
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    // Still disabled after this only because the source is empty. Once the source is filled, the
    // single blank is enough as a name.
    sheet->nameField()->setText(" ");
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    sheet->sourceField()->setText("web");
    EXPECT_TRUE(sheet->defaultButton()->isEnabled());
    sheet->cancelButton()->click();
    EXPECT_TRUE(waitUntil([&] { return sheet.isNull(); }, kWait));
    plus->click();
    // The first sheet has been destroyed, so the pointer must be fetched again after every
    // opening.
    sheet = s.view->createSheet();
    EXPECT_TRUE(sheet->nameField()->text().isEmpty()) << "every opening starts empty";
    sheet->nameField()->setText(" nightly ");
    sheet->sourceField()->setText("web");
    sheet->defaultButton()->click();
    EXPECT_TRUE(waitUntil([&] { return sheet.isNull(); }, kWait)) << "the sheet closes without waiting";
    // The sheet is gone before the request has finished, so the action flag is waited for before
    // the requests are counted.
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isPerformingAction(); }, kWait));
    ASSERT_EQ(aws.requestsOf("CreateSnapshot").size(), 1u);
    // The name is sent as typed, blanks included; nothing trims it on the way.
    EXPECT_EQ(aws.requestsOf("CreateSnapshot")[0].form("SnapshotName"), " nightly ");
    // The source text goes out as the cluster ID.
    EXPECT_EQ(aws.requestsOf("CreateSnapshot")[0].form("CacheClusterId"), "web");

    // A failure shows in the screen's banner.
    aws.answer("CreateSnapshot", 400, ec::errorXml("InvalidCacheClusterState", "cluster is busy"));
    plus->click();
    sheet = s.view->createSheet();
    sheet->nameField()->setText("again");
    sheet->sourceField()->setText("sessions");
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return s.vm()->errorMessage().has_value(); }, kWait));
    // Only the service's message reaches the user; the error code is left out of it.
    EXPECT_EQ(*s.vm()->errorMessage(), "cluster is busy");
    EXPECT_TRUE(s.frame()->errorBanner()->isVisibleTo(s.view.get()));

    s.reloadAnswer = ec::snapshotsXml({{"sessions-1", "sessions"}});
    // web-nightly has stayed selected since the start of the test. Opening sheets and a failed
    // creation do not disturb the selection, so the inspector still deletes that snapshot.
    s.deleteThroughTheAlert(aws, d, "DescribeSnapshots", "Delete Snapshot",
                            "Are you sure you want to delete this snapshot? This action cannot be undone.");
    EXPECT_EQ(aws.requestsOf("DeleteSnapshot")[0].form("SnapshotName"), "web-nightly");
}

TEST(ElastiCacheSnapshotListView, AChangeOfAccountClosesTheSheet) {
    RoutedFakeAws aws;
    aws.answer("DescribeSnapshots", 200, ec::snapshotsXml({{"web-nightly", "", "web"}}));
    ec::answerActions(aws);
    Screen<ElastiCacheSnapshotListView> s(aws, NavigationItem::elastiCacheSnapshots);
    s.view->openCreateSheet();
    QPointer<ElastiCacheCreateSnapshotSheet> sheet = s.view->createSheet();
    // Both fields are filled so that "Create" is enabled. An empty sheet could not have sent
    // anything, and the final check would prove nothing.
    sheet->nameField()->setText("x");
    sheet->sourceField()->setText("web");
    s.app.select("other");
    EXPECT_TRUE(waitUntil([&] { return sheet.isNull(); }, kWait)) << "a sheet of the old account would act in the new one";
    // The new account's load is waited for before counting, so a request sent during the change
    // would have been recorded.
    ASSERT_TRUE(s.loaded());
    EXPECT_TRUE(aws.requestsOf("CreateSnapshot").empty());
}

// ---------------------------------------------------------------- subnet groups

TEST(ElastiCacheSubnetGroupListView, ListsGroupsAndTheirSubnetsReadOnly) {
    // No action answers are set up here, since this screen only lists and inspects.
    RoutedFakeAws aws;
    aws.answer("DescribeCacheSubnetGroups", 200, test::fixture("elasticache/DescribeCacheSubnetGroups.xml"));
    Screen<ElastiCacheSubnetGroupListView> s(aws, NavigationItem::elastiCacheSubnetGroups);
    EXPECT_EQ(s.view->windowTitle(), "Subnet Groups");
    EXPECT_EQ(s.frame()->searchField()->placeholderText(), "Search subnet groups...");
    EXPECT_EQ(s.frame()->refreshButton()->toolTip(), "Refresh subnet groups");
    EXPECT_EQ(test::headerTexts(s.table()), QStringList({"Name", "Description", "VPC ID", "Subnets"}));
    EXPECT_EQ(columnTexts(s.table(), 3), QStringList({"3", "0"}));

    s.vm()->setSelectedId("orders-subnets");
    ElastiCacheSubnetGroupDetailView* d = s.view->detailView();
    EXPECT_EQ(d->titleLabel()->text(), "orders-subnets");
    // The accessors exist on this detail view too, but return null where a screen offers no
    // deletion and has no status.
    EXPECT_EQ(d->deleteButton(), nullptr);
    EXPECT_EQ(d->statusBadge(), nullptr);
    EXPECT_EQ(test::found(d->propertyRow("VPC ID"), "the row \"VPC ID\"")->value(), "vpc-0abc");
    EXPECT_EQ(d->subnetsHeading()->text(), "Subnets (3)");
    // Subnets with missing parts keep their place: the third has neither ID nor zone, shows "- -"
    // and still counts toward the 3 in the heading and in the table.
    EXPECT_EQ(d->subnetTexts(), QStringList({"subnet-1 eu-west-1a", "subnet-2 -", "- -"}));
    s.vm()->setSelectedId("default");
    // The heading stays with a count of 0, unlike the subnet section of a serverless cache, which
    // is hidden when empty.
    EXPECT_EQ(d->subnetsHeading()->text(), "Subnets (0)");
    EXPECT_TRUE(d->subnetTexts().isEmpty());

    aws.answer("DescribeCacheSubnetGroups", 200, ec::subnetGroupsXml({}));
    s.refresh();
    EXPECT_EQ(s.frame()->placeholderView()->title(), "No Subnet Groups");
    EXPECT_EQ(s.frame()->placeholderView()->description(), "No ElastiCache subnet groups found in this region.");
}

}  // namespace
}  // namespace pelko
