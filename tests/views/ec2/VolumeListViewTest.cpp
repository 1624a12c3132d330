// The EBS volume screen offscreen, against a fake EC2: columns and their sorting, pending
// navigation; the inspector's rows, its Actions menu by state and attachments, the detach and
// delete confirmations, and its links to the snapshot and instance screens.

#include "Pelko/viewmodels/ec2/VolumeViewModel.h"
#include "Pelko/views/ec2/AttachVolumeView.h"
#include "Pelko/views/ec2/CreateSnapshotSheet.h"
#include "Pelko/views/ec2/VolumeDetailView.h"
#include "Pelko/views/ec2/VolumeListView.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/ResourceLinkButton.h"
#include "Pelko/views/frame/StatusBadgeView.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TagSection.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/ec2/EBSTestSupport.h"
#include "views/ec2/EBSScreenTestSupport.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace pelko {
namespace {

using test::answerVolumeActions;
using test::columnTexts;
using test::RoutedFakeAws;
using test::TestApp;
using test::VolumeScreen;
using test::VolumeSpec;
using test::waitUntil;

// Drives the volume list, its inspector and the create-snapshot and attach sheets with three
// volumes: one with two attachments and a snapshot, one available, one deleted and unnamed. Most
// tests load these through the fake service, show the screen, select a row through the view model
// and then act on the inspector as a user would. Others hand an edited volume straight to the
// inspector, which changes neither the list nor the view model. Actions run asynchronously, so the
// tests wait for the idle flag or a recorded request before reading results. Where timing matters,
// a gate holds back the service's answer until the test opens it.
const std::vector<VolumeSpec> kVolumes = {
    {.id = "vol-0c", .state = "in-use", .type = "gp3", .tags = {{"Name", "web"}},
     .attachments = {{"i-0first"}, {"i-0second", "/dev/sdg", "attaching"}}, .snapshotId = "snap-0a", .size = 16384},
    {.id = "vol-0a", .state = "available", .type = "io2", .tags = {{"Name", "Zeta"}}},
    {.id = "vol-0b", .state = "deleted", .type = "standard"},
};

// The labels of the inspector's property rows and blocks, in order, with the values of the rows.
QStringList shownProperties(const VolumeDetailView& view) {
    QStringList rows;
    // The search is recursive and also returns the labels and buttons inside each block, so the
    // name prefix picks out the blocks themselves. Visibility is not looked at: a block that is
    // merely hidden would still be listed, so an absent label means that no such widget exists.
    for (QWidget* w : view.detailsWidget()->findChildren<QWidget*>()) {
        if (!w->objectName().startsWith("block:")) continue;
        auto* row = qobject_cast<PropertyRow*>(w);
        // The prefix "block:" is six characters long, so "block:Snapshot ID" gives "Snapshot ID",
        // while a property row gives text such as "Size=16384 GiB".
        rows << (row ? row->label() + "=" + row->value() : w->objectName().mid(6));
    }
    return rows;
}

QStringList linkTexts(const VolumeDetailView& view) {
    QStringList texts;
    // The texts come in the order of the widget tree, which lets the tests tell the snapshot's
    // link from those of the attachments.
    for (auto* link : view.detailsWidget()->findChildren<ResourceLinkButton*>()) texts << link->text();
    return texts;
}

TEST(VolumeListView, ShowsItsColumnsAndSortsByPlainTextOnHeaderClicksOnly) {
    RoutedFakeAws aws;
    answerVolumeActions(aws, kVolumes);
    VolumeScreen s(aws);
    s.show();
    EXPECT_EQ(s.view->windowTitle(), "Volumes");
    EXPECT_EQ(s.view->frame()->searchField()->placeholderText(), "Search volumes...");
    QStringList headers;
    for (int c = 0; c < s.table()->model()->columnCount(); ++c)
        headers << s.table()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"Name", "Volume ID", "Size (GiB)", "Type", "Status", "Attached Instance", "AZ"}));
    EXPECT_EQ(s.table()->horizontalHeader()->sortIndicatorSection(), 1) << "the initial indicator: Volume ID";
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"vol-0c", "vol-0a", "vol-0b"})) << "the service's order";
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"web", "Zeta", "-"}));
    EXPECT_EQ(columnTexts(s.table(), 2), QStringList({"16384", "8", "8"})) << "no grouping";
    EXPECT_EQ(columnTexts(s.table(), 4), QStringList({"In Use", "Available", "Deleted"}));
    EXPECT_EQ(columnTexts(s.table(), 5), QStringList({"i-0first", "-", "-"}));

    test::clickHeader(s.table(), 0);
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"-", "Zeta", "web"})) << "no name as the empty text, capitals first";
    // Sorted by name, the rows are now vol-0b, vol-0a, vol-0c, which is not the service's order. A
    // click that put the loaded order back would therefore be noticed, as would an ascending sort
    // by size, where the text 16384 would bring vol-0c to the top.
    const QStringList before = columnTexts(s.table(), 1);
    for (int unsortable : {2, 4, 5}) {
        test::clickHeader(s.table(), unsortable);
        EXPECT_EQ(columnTexts(s.table(), 1), before) << "column " << unsortable;
    }
}

TEST(VolumeListView, ANavigationRequestSelectsItsVolumeAfterTheAppearanceLoad) {
    struct Case {
        std::string id;
        QString selected;
    };
    // The three cases are a listed id, an empty id and an id that is not in the list. In each the
    // request is used up, but an id without a row must leave nothing selected, so no stale
    // selection waits for a later load.
    for (const Case& c : {Case{"vol-0a", "vol-0a"}, Case{"", ""}, Case{"vol-missing", ""}}) {
        SCOPED_TRACE(c.id);
        RoutedFakeAws aws;
        answerVolumeActions(aws, kVolumes);
        VolumeScreen s(aws);
        s.app.app->setPendingNavigation(NavigationRequest{NavigationItem::volumes, c.id});
        s.show();
        EXPECT_EQ(s.vm()->selectedId(), c.selected);
        EXPECT_FALSE(s.app.app->pendingNavigation().has_value());
    }
}

TEST(VolumeDetailView, ShowsHeaderPropertiesAttachmentsAndTags) {
    RoutedFakeAws aws;
    answerVolumeActions(aws, kVolumes);
    VolumeScreen s(aws);
    s.show();
    s.vm()->setSelectedId("vol-0c");
    VolumeDetailView& view = *s.detail();
    EXPECT_EQ(view.titleLabel()->text(), "web");
    EXPECT_EQ(view.idLabel()->text(), "vol-0c");
    EXPECT_EQ(view.copyVolumeIdButton()->value(), "vol-0c");
    EXPECT_EQ(view.stateBadge()->labelText(), "In Use");
    EXPECT_EQ(view.stateBadge()->dotColor(), systemColor(SystemColor::blue));
    // Blocks that hold links add only their label, so each of the two attachments shows up here as
    // a bare "Instance ID"; their ids are checked through the links.
    EXPECT_EQ(shownProperties(view),
              QStringList({"Size=16384 GiB", "Type=gp3", "State=In Use", "Encrypted=No",
                           "Availability Zone=eu-west-1a", "Snapshot ID", "Instance ID", "Instance ID"}))
        << "no IOPS, throughput or creation time: no rows for them";
    EXPECT_EQ(linkTexts(view), QStringList({"snap-0a", "i-0first", "i-0second"}));

    // A volume without a Name tag and without a snapshot: the id as title, a dash for the snapshot.
    s.vm()->setSelectedId("vol-0b");
    EXPECT_EQ(view.titleLabel()->text(), "vol-0b");
    EXPECT_EQ(view.stateBadge()->dotColor(), systemColor(SystemColor::gray));
    EXPECT_TRUE(linkTexts(view).isEmpty());
    EXPECT_FALSE(shownProperties(view).contains("Instance ID")) << "no attachments section";

    // This is a copy, edited and given directly to the view, so values that the fake's volumes
    // lack can be shown without another load.
    EBSVolume volume = *s.vm()->selectedVolume();
    volume.iops = 3000;
    volume.throughput = 125;
    volume.encrypted = true;
    view.setVolume(volume);
    // Skipping three entries passes over Size, Type and State, so this also fixes the place of the
    // optional rows: between State and Encrypted.
    EXPECT_EQ(shownProperties(view).mid(3, 3), QStringList({"IOPS=3000", "Throughput=125 MiB/s", "Encrypted=Yes"}));
}

TEST(VolumeDetailView, TheActionsMenuFollowsStateAndAttachments) {
    RoutedFakeAws aws;
    // No volumes are needed in the list, since each case gives its own volume to the inspector
    // without selecting a row.
    answerVolumeActions(aws, {});
    VolumeScreen s(aws);
    s.show();
    struct Case {
        const char* state;
        bool attached;
        bool attach;
        bool detach;
        bool remove;
    };
    // The table keeps three rules apart. Attach needs the available state, detach needs the in-use
    // state, and delete needs an empty attachment list whatever the state. So the attached volume
    // in error allows none of the three, while the in-use one without attachments allows both
    // detach and delete.
    const Case cases[] = {
        {"available", false, true, false, true},
        {"in-use", true, false, true, false},
        {"in-use", false, false, true, true},  // in use without a listed attachment: deletable
        {"creating", false, false, false, true},
        {"error", true, false, false, false},
        {"deleted", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + (c.attached ? " attached" : ""));
        EBSVolume volume;
        volume.volumeId = "vol-0x";
        volume.state = EBSVolume::VolumeState::fromApi(c.state);
        if (c.attached) volume.attachments.push_back({"i-0a", "/dev/sdf", "attached"});
        s.detail()->setVolume(volume);
        // Creating a snapshot stays possible in each of these states, so it has no column in the
        // table.
        EXPECT_TRUE(s.detail()->createSnapshotAction()->isEnabled());
        EXPECT_EQ(s.detail()->attachAction()->isEnabled(), c.attach);
        EXPECT_EQ(s.detail()->detachAction()->isEnabled(), c.detach);
        EXPECT_EQ(s.detail()->deleteAction()->isEnabled(), c.remove);
    }
}

TEST(VolumeDetailView, TheDetachMessageNamesTheFirstAttachmentsInstance) {
    EBSVolume volume;
    volume.volumeId = "vol-0x";
    // With no attachment to name, the whole "from instance" part is dropped, so the sentence never
    // ends in an empty id. The volume has no Name tag, so its id stands in.
    EXPECT_EQ(VolumeDetailView::detachMessage(volume), "Are you sure you want to detach volume vol-0x?");
    volume.attachments = {{"i-0one", "/dev/sdf", "attached"}, {"i-0two", "/dev/sdg", "attached"}};
    EXPECT_EQ(VolumeDetailView::detachMessage(volume),
              "Are you sure you want to detach volume vol-0x from instance i-0one?");
}

TEST(VolumeDetailView, DetachingAndDeletingAskFirstAndKeepOrRemoveTheRow) {
    RoutedFakeAws aws;
    answerVolumeActions(aws, kVolumes);
    VolumeScreen s(aws);
    s.show();
    s.vm()->setSelectedId("vol-0c");

    s.detail()->detachAction()->trigger();
    QMessageBox* box = s.detail()->confirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Detach Volume?");
    test::child<QPushButton>(box, "confirmButton")->click();
    // Waiting for the request as well as the idle flag keeps the check from passing before the
    // action has begun, or before its answer has been handled.
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isPerformingAction() && !aws.requestsOf("DetachVolume").empty(); }));
    // The confirmation names an instance, but the request carries no instance id: only the volume
    // is identified, even with two attachments.
    EXPECT_EQ(aws.requestsOf("DetachVolume")[0].form("InstanceId"), "");
    EXPECT_EQ(columnTexts(s.table(), 5), QStringList({"i-0first", "-", "-"})) << "the list stays as loaded";

    // vol-0b has no attachments, which is what leaves its delete action enabled; vol-0c could not
    // be used here.
    s.vm()->setSelectedId("vol-0b");
    s.detail()->deleteAction()->trigger();
    box = s.detail()->confirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Delete Volume?");
    EXPECT_EQ(box->informativeText(), "Are you sure you want to delete volume vol-0b? This action cannot be undone.");
    box->reject();
    test::drainAsync();
    EXPECT_TRUE(aws.requestsOf("DeleteVolume").empty()) << "dismissing sends nothing";

    // The second round calls the method directly rather than through the menu, and has to fetch
    // the new box, because the rejected one must not be used again.
    s.detail()->confirmDelete();
    test::child<QPushButton>(s.detail()->confirmation(), "confirmButton")->click();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isPerformingAction() && !aws.requestsOf("DeleteVolume").empty(); }));
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"vol-0c", "vol-0a"}));
    EXPECT_FALSE(s.view->frame()->isInspectorShown());
    // The single load is the one from showing the screen, so the deleted row was taken out locally
    // and not by asking the service again.
    EXPECT_EQ(aws.requestsOf("DescribeVolumes").size(), 1u);
}

TEST(VolumeDetailView, LinksAskForTheSnapshotAndInstanceScreens) {
    RoutedFakeAws aws;
    answerVolumeActions(aws, kVolumes);
    VolumeScreen s(aws);
    s.show();
    s.vm()->setSelectedId("vol-0c");
    const auto links = s.detail()->detailsWidget()->findChildren<ResourceLinkButton*>();
    ASSERT_EQ(links.size(), 3);
    struct Case {
        int link;
        NavigationItem screen;
        std::string id;
    };
    // Link 0 belongs to the snapshot and links 1 and 2 to the attachments. Clicking the last one
    // proves that each link keeps its own instance id and does not fall back to the first. Its
    // request also has to replace the one still pending from the first click.
    for (const Case& c : {Case{0, NavigationItem::snapshots, "snap-0a"}, Case{2, NavigationItem::ec2, "i-0second"}}) {
        links[c.link]->click();
        ASSERT_TRUE(s.app.app->pendingNavigation().has_value());
        EXPECT_EQ(s.app.app->pendingNavigation()->navItem, c.screen);
        EXPECT_EQ(s.app.app->pendingNavigation()->resourceIdentifier, c.id);
    }

    // An empty snapshot id still gives a link, to the snapshot screen with nothing to select.
    EBSVolume volume = *s.vm()->selectedVolume();
    volume.snapshotId = "";
    s.detail()->setVolume(volume);
    // The links are looked up again, because setVolume() may have replaced the buttons found
    // earlier. The pending request still points at the instance screen, so the checks below can
    // pass only if this click set a new one.
    test::firstOf(s.detail()->detailsWidget()->findChildren<ResourceLinkButton*>(), "the inspector's links")->click();
    EXPECT_EQ(s.app.app->pendingNavigation()->navItem, NavigationItem::snapshots);
    EXPECT_EQ(s.app.app->pendingNavigation()->resourceIdentifier, "");
}

TEST(CreateSnapshotSheet, SendsTheDescriptionTrimmedOrNoneAndClosesOnSuccess) {
    struct Case {
        QString typed;
        std::optional<std::string> sent;
    };
    const Case cases[] = {
        {"", std::nullopt},
        {" \t  ", std::nullopt},                         // blanks only: no description
        {"  before  upgrade\t", "before  upgrade"},      // the ends only; inner blanks stay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        RoutedFakeAws aws;
        answerVolumeActions(aws, kVolumes);
        aws.answer("CreateSnapshot", 200,
                   "<CreateSnapshotResponse xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\"><requestId>r</requestId>"
                   "<snapshotId>snap-0new</snapshotId></CreateSnapshotResponse>");
        VolumeScreen s(aws);
        s.show();
        s.vm()->setSelectedId("vol-0b");
        s.detail()->createSnapshotAction()->trigger();
        // QPointer becomes null when the sheet is deleted, so the wait below can accept both a
        // hidden and a destroyed sheet without touching a dead object.
        QPointer<CreateSnapshotSheet> sheet = s.detail()->createSnapshotSheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->volumeLabel()->text(), "vol-0b") << "no Name tag: the id";
        sheet->descriptionField()->setText(c.typed);
        // Return goes to the sheet itself and works through its default button, so this covers the
        // keyboard path; the failure test clicks the button.
        QTest::keyClick(sheet, Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return sheet.isNull() || !sheet->isVisible(); })) << "success closes the sheet";
        const auto sent = aws.requestsOf("CreateSnapshot");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].form("VolumeId"), "vol-0b");
        const auto form = test::decodeForm(sent[0].body);
        // Searching the decoded fields by name tells a Description that was not sent from one sent
        // empty. Blank input must give the first.
        const auto description = std::find_if(form.begin(), form.end(), [](const auto& m) { return m.first == "Description"; });
        EXPECT_EQ(description == form.end() ? std::nullopt : std::optional<std::string>(description->second), c.sent);
        EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"vol-0c", "vol-0a", "vol-0b"})) << "the list stays as loaded";
        EXPECT_EQ(aws.requestsOf("DescribeVolumes").size(), 1u);
    }
}

TEST(CreateSnapshotSheet, AFailureKeepsTheTextAndEscapeAndReopeningStartEmpty) {
    RoutedFakeAws aws;
    answerVolumeActions(aws, kVolumes);
    test::failAction(aws, "CreateSnapshot", 400, "SnapshotLimitExceeded", "Too many snapshots");
    VolumeScreen s(aws);
    s.show();
    s.vm()->setSelectedId("vol-0c");
    s.detail()->openCreateSnapshot();
    QPointer<CreateSnapshotSheet> sheet = s.detail()->createSnapshotSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->volumeLabel()->text(), "web");
    EXPECT_TRUE(sheet->defaultButton()->isEnabled()) << "an empty description is valid";
    sheet->descriptionField()->setText("nightly");
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return sheet->errorText().has_value(); }));
    // The sheet shows the service's message, not its error code SnapshotLimitExceeded.
    EXPECT_EQ(*sheet->errorText(), "Too many snapshots");
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->descriptionField()->text(), "nightly");

    QTest::keyClick(sheet, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return sheet.isNull() || !sheet->isVisible(); }));
    s.detail()->openCreateSnapshot();
    // The pointer is fetched again after reopening, since it may still refer to the sheet that
    // Escape closed.
    sheet = s.detail()->createSnapshotSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->descriptionField()->text().isEmpty());
    EXPECT_FALSE(sheet->errorText().has_value());
    EXPECT_EQ(aws.requestsOf("CreateSnapshot").size(), 1u) << "Escape sent nothing";
    sheet->reject();
}

TEST(CreateSnapshotSheet, CreateWaitsWhileAnotherActionOfTheScreenRuns) {
    RoutedFakeAws aws;
    answerVolumeActions(aws, kVolumes);
    test::Gate held;
    // The answer to DeleteTags is held until the gate opens, which keeps the view model busy for
    // as long as the test needs.
    aws.answerAfter("DeleteTags", held, 200, test::ec2Ok("DeleteTags"));
    VolumeScreen s(aws);
    s.show();
    s.vm()->setSelectedId("vol-0c");
    s.vm()->removeTag("vol-0c", "Name");
    s.detail()->openCreateSnapshot();
    QPointer<CreateSnapshotSheet> sheet = s.detail()->createSnapshotSheet();
    ASSERT_NE(sheet, nullptr);
    // An empty description is valid, so only the running tag removal can be what disables the
    // button.
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    QTest::keyClick(sheet, Qt::Key_Return);
    held.open();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isPerformingAction(); }));
    // The button comes back on the sheet that is already open, so it has to follow the view
    // model's busy state and not just read it once on opening.
    EXPECT_TRUE(sheet->defaultButton()->isEnabled());
    EXPECT_TRUE(aws.requestsOf("CreateSnapshot").empty()) << "Return did nothing while the other action ran";
    sheet->reject();
}

TEST(AttachVolumeView, NeedsBothFieldsIgnoresReturnAndClosesAtOnceWithTheTrimmedTexts) {
    RoutedFakeAws aws;
    answerVolumeActions(aws, kVolumes);
    test::Gate held;
    aws.route("AttachVolume", [opened = held.future()](const test::RecordedRequest&) {
        // This blocks whichever thread answers the request, so the fake must answer off the test's
        // thread; otherwise the test could never reach the line that opens the gate.
        opened.wait();
        return test::ec2Error(400, "IncorrectState", "The instance is not running");
    });
    VolumeScreen s(aws);
    // However the test ends, the held answer goes before the screen waits for its work.
    struct OpenOnExit {
        test::Gate& gate;
        // Locals are destroyed in reverse order, so declaring this after the screen makes it run
        // first, even when an ASSERT returns early. On the normal path the gate is already open by
        // then, so a second open() has to be harmless.
        ~OpenOnExit() { gate.open(); }
    } release{held};
    s.show();
    s.vm()->setSelectedId("vol-0a");
    s.detail()->attachAction()->trigger();
    QPointer<AttachVolumeView> sheet = s.detail()->attachSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->instanceField()->text().isEmpty());
    EXPECT_EQ(sheet->deviceField()->text(), "/dev/sdf");
    EXPECT_FALSE(sheet->defaultButton()->isDefault()) << "no default button";
    struct Case {
        QString instance;
        QString device;
        bool enabled;
    };
    // Blanks count as empty, so three spaces do not enable the button. The valid case must stay
    // last: its texts remain in the fields and are what the rest of the test submits, with the
    // outer blanks removed.
    for (const Case& c : {Case{"", "/dev/sdf", false}, Case{"   ", "/dev/sdf", false}, Case{"i-0abc123", "", false},
                          Case{"i-0abc123 ", " /dev/sdg", true}}) {
        sheet->instanceField()->setText(c.instance);
        sheet->deviceField()->setText(c.device);
        EXPECT_EQ(sheet->defaultButton()->isEnabled(), c.enabled) << c.instance.toStdString() << "|" << c.device.toStdString();
    }
    // Both fields are valid at this point, so nothing but the missing default button keeps Return
    // from attaching.
    QTest::keyClick(sheet->instanceField(), Qt::Key_Return);
    test::drainAsync();
    EXPECT_TRUE(aws.requestsOf("AttachVolume").empty()) << "Return does not attach";
    ASSERT_FALSE(sheet.isNull());

    sheet->defaultButton()->click();
    EXPECT_TRUE(sheet.isNull() || !sheet->isVisible()) << "closed at once, before the answer";
    // Only the request can be waited for here: its answer is still held, so the view model cannot
    // become idle before the gate opens.
    ASSERT_TRUE(waitUntil([&] { return !aws.requestsOf("AttachVolume").empty(); }));
    const auto sent = aws.requestsOf("AttachVolume");
    EXPECT_EQ(sent[0].form("VolumeId"), "vol-0a");
    EXPECT_EQ(sent[0].form("InstanceId"), "i-0abc123");
    EXPECT_EQ(sent[0].form("Device"), "/dev/sdg");
    held.open();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isPerformingAction(); }));
    EXPECT_EQ(s.vm()->errorMessage().value_or("<none>"), "The instance is not running") << "the banner reports it";
    EXPECT_EQ(columnTexts(s.table(), 4), QStringList({"In Use", "Available", "Deleted"}));
}

}  // namespace
}  // namespace pelko
