// The EBS snapshot screen offscreen, against a fake EC2: columns and their sorting, pending
// navigation; the inspector's rows, its delete confirmation and its link to the volume screen.

#include "Pelko/viewmodels/ec2/SnapshotViewModel.h"
#include "Pelko/views/ec2/SnapshotDetailView.h"
#include "Pelko/views/ec2/SnapshotListView.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/ResourceLinkButton.h"
#include "Pelko/views/frame/StatusBadgeView.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/ec2/EBSTestSupport.h"
#include "views/ec2/EBSScreenTestSupport.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace pelko {
namespace {

using test::answerSnapshotActions;
using test::columnTexts;
using test::RoutedFakeAws;
using test::SnapshotScreen;
using test::SnapshotSpec;
using test::TestApp;
using test::waitUntil;

// Drives the snapshot list and its inspector with three snapshots that differ in state and leave
// some fields unset, so placeholders and the hidden row show up. Each test first tells the fake
// service what to answer, then builds the screen and shows it. The rows are read straight after
// show(), so that call has to return with the list loaded. Selection goes through the view model,
// and its effect is read back from the inspector, the table, the app's pending navigation and the
// requests the fake recorded.
const std::vector<SnapshotSpec> kSnapshots = {
    {.id = "snap-0c", .volumeId = "vol-0b", .state = "pending", .tags = {{"Name", "web"}},
     .description = "before upgrade", .startTime = "2024-03-01T10:00:00.000Z", .size = 16384, .progress = "45%"},
    {.id = "snap-0a", .volumeId = "vol-0c", .state = "completed", .tags = {{"Name", "Zeta"}}},
    {.id = "snap-0b", .volumeId = "vol-0a", .state = "archived", .progress = "100%"},
};

TEST(SnapshotListView, ShowsItsColumnsAndSortsByPlainTextOnHeaderClicksOnly) {
    RoutedFakeAws aws;
    answerSnapshotActions(aws, kSnapshots);
    SnapshotScreen s(aws);
    // The request has to be stored before show(), because the load that showing starts is what
    // picks it up and clears it.
    s.app.app->setPendingNavigation(NavigationRequest{NavigationItem::snapshots, "snap-0b"});
    s.show();
    EXPECT_EQ(s.view->windowTitle(), "Snapshots");
    EXPECT_EQ(s.view->frame()->searchField()->placeholderText(), "Search snapshots...");
    QStringList headers;
    for (int c = 0; c < s.table()->model()->columnCount(); ++c)
        headers << s.table()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"Name", "Snapshot ID", "Volume ID", "Size (GiB)", "State", "Progress", "Started",
                                    "Encrypted"}));
    EXPECT_EQ(s.table()->horizontalHeader()->sortIndicatorSection(), 1) << "the initial indicator: Snapshot ID";
    EXPECT_EQ(s.vm()->selectedId(), "snap-0b") << "the pending request selects its snapshot";
    EXPECT_FALSE(s.app.app->pendingNavigation().has_value());
    // The sort indicator alone must not sort: an ascending sort by Snapshot ID would give snap-0a,
    // snap-0b, snap-0c instead.
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"snap-0c", "snap-0a", "snap-0b"})) << "the service's order";
    EXPECT_EQ(columnTexts(s.table(), 3), QStringList({"16384", "8", "8"})) << "no grouping";
    EXPECT_EQ(columnTexts(s.table(), 4), QStringList({"Pending", "Completed", "Archived"}));
    EXPECT_EQ(columnTexts(s.table(), 6).last(), "-") << "no start time";
    EXPECT_EQ(columnTexts(s.table(), 7), QStringList({"No", "No", "No"}));

    test::clickHeader(s.table(), 0);
    // Text order goes by character code, so the capital Z of Zeta precedes the small w of web;
    // ignoring case would swap them.
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"-", "Zeta", "web"}));
    test::clickHeader(s.table(), 2);
    EXPECT_EQ(columnTexts(s.table(), 2), QStringList({"vol-0a", "vol-0b", "vol-0c"}));
    test::clickHeader(s.table(), 5);
    // As text, 100% precedes 45% because the character 1 precedes 4; sorted as numbers, 45% would
    // come first.
    EXPECT_EQ(columnTexts(s.table(), 5), QStringList({"100%", "100%", "45%"})) << "progress as text";
    // Two rows tie at 100%, so the order is recorded as it stands, and the clicks below only have
    // to leave it unchanged.
    const QStringList before = columnTexts(s.table(), 1);
    for (int unsortable : {3, 4, 6, 7}) {
        test::clickHeader(s.table(), unsortable);
        EXPECT_EQ(columnTexts(s.table(), 1), before) << "column " << unsortable;
    }
}

TEST(SnapshotDetailView, ShowsHeaderPropertiesAndTheVolumeLink) {
    RoutedFakeAws aws;
    answerSnapshotActions(aws, kSnapshots);
    SnapshotScreen s(aws);
    s.show();
    s.vm()->setSelectedId("snap-0c");
    // The reference is kept across the second selection below, so the inspector must refresh the
    // same view object, not replace it.
    SnapshotDetailView& view = *s.detail();
    EXPECT_EQ(view.titleLabel()->text(), "web");
    EXPECT_EQ(view.idLabel()->text(), "snap-0c");
    EXPECT_EQ(view.stateBadge()->labelText(), "Pending");
    EXPECT_EQ(view.stateBadge()->dotColor(), systemColor(SystemColor::orange));
    EXPECT_EQ(view.copySnapshotIdButton()->value(), "snap-0c");
    QStringList rows;
    for (const QString label : {"Snapshot ID", "State", "Progress", "Size", "Description", "Encrypted", "Owner"})
        rows << label + "=" + test::found(view.propertyRow(label), "the row looked up")->value();
    EXPECT_EQ(rows, QStringList({"Snapshot ID=snap-0c", "State=Pending", "Progress=45%", "Size=16384 GiB",
                                 "Description=before upgrade", "Encrypted=No", "Owner=111122223333"}));
    // isHidden() tells whether the row itself was hidden; unlike isVisible() it does not depend on
    // the parents being on screen.
    EXPECT_FALSE(test::found(view.propertyRow("Started"), "the row \"Started\"")->isHidden());

    view.volumeLink()->click();
    ASSERT_TRUE(s.app.app->pendingNavigation().has_value());
    EXPECT_EQ(s.app.app->pendingNavigation()->navItem, NavigationItem::volumes);
    EXPECT_EQ(s.app.app->pendingNavigation()->resourceIdentifier, "vol-0b");

    s.vm()->setSelectedId("snap-0b");
    EXPECT_EQ(view.titleLabel()->text(), "snap-0b") << "no Name tag: the id";
    EXPECT_EQ(test::found(view.propertyRow("Description"), "the row \"Description\"")->value(), "-");
    EXPECT_TRUE(test::found(view.propertyRow("Started"), "the row \"Started\"")->isHidden()) << "no start time, no row";
    EXPECT_EQ(view.volumeLink()->text(), "vol-0a");
    EXPECT_EQ(view.stateBadge()->dotColor(), systemColor(SystemColor::gray));
}

TEST(SnapshotDetailView, DeletingAsksFirstThenRemovesTheRowAndClosesTheInspector) {
    RoutedFakeAws aws;
    answerSnapshotActions(aws, kSnapshots);
    SnapshotScreen s(aws);
    s.show();
    s.vm()->setSelectedId("snap-0a");
    s.detail()->deleteButton()->click();
    // The box can be fetched right after the click only because the question opens without
    // blocking the caller.
    QMessageBox* box = s.detail()->deleteConfirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Delete Snapshot?");
    EXPECT_EQ(box->informativeText(), "Are you sure you want to delete snapshot Zeta? This action cannot be undone.");
    box->reject();
    // Pending work runs first, so a request wrongly sent on dismissal would be recorded before the
    // check for none.
    test::drainAsync();
    EXPECT_TRUE(aws.requestsOf("DeleteSnapshot").empty()) << "dismissing sends nothing";

    s.detail()->deleteButton()->click();
    test::child<QPushButton>(s.detail()->deleteConfirmation(), "confirmButton")->click();
    // Both conditions are needed: the idle flag alone could hold before the action starts, and the
    // recorded request alone could come before its answer is handled.
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isPerformingAction() && !aws.requestsOf("DeleteSnapshot").empty(); }));
    EXPECT_EQ(aws.requestsOf("DeleteSnapshot")[0].form("SnapshotId"), "snap-0a");
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"snap-0c", "snap-0b"}));
    EXPECT_FALSE(s.view->frame()->isInspectorShown());
}

}  // namespace
}  // namespace pelko
