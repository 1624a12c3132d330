// The create-volume sheet offscreen, against a fake EC2: opened from the volume screen's "+" and
// from the snapshot inspector's "Create Volume"; the zone lookup and its failure on either screen,
// validation, Return and Escape, the rows and heights by type, the members sent, the volume
// screen's reload, and the volume screen that opens with nothing selected after a volume was made
// from a snapshot.

#include "Pelko/app/ContentView.h"
#include "Pelko/views/ec2/CreateVolumeSheet.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/StepperField.h"
#include "viewmodels/ec2/EBSTestSupport.h"
#include "views/ec2/EBSScreenTestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace pelko {
namespace {

using test::answerSnapshotActions;
using test::answerVolumeActions;
using test::failAction;
using test::RoutedFakeAws;
using test::SnapshotScreen;
using test::SnapshotSpec;
using test::VolumeScreen;
using test::waitUntil;

using Form = std::vector<std::pair<std::string, std::string>>;

// The first snapshot has a size and encryption for the sheet to start from. The second has size 0
// and serves where just the snapshot's presence matters, as in the row and height checks.
const std::vector<SnapshotSpec> kSnapshots = {
    {.id = "snap-0big", .volumeId = "vol-0a", .tags = {{"Name", "nightly"}}, .size = 100, .encrypted = true},
    {.id = "snap-0empty", .volumeId = "vol-0b", .size = 0},
};

// Keeps the order on screen and includes the placeholder, so comparisons cover sorting and the
// presence of "Select..." as well as the zones.
QStringList pickerTexts(const QComboBox* picker) {
    QStringList texts;
    for (int i = 0; i < picker->count(); ++i) texts << picker->itemText(i);
    return texts;
}

// Finds the entry by text, because indexes shift when "Select..." disappears. If the text is
// missing, the ASSERT returns from this helper with the picker unchanged and the calling test
// carries on.
void pick(QComboBox* picker, const QString& text) {
    const int index = picker->findText(text);
    ASSERT_GE(index, 0) << text.toStdString() << " is not offered";
    picker->setCurrentIndex(index);
}

// Types into a number field as the user does.
void type(StepperField* field, const QString& text) {
    // Selecting the old value first makes the typed text replace it. Without this, typing 20 into
    // a field showing 8 would add to the 8.
    field->lineEdit()->selectAll();
    QTest::keyClicks(field->lineEdit(), text);
}

// A sheet may be hidden before it is deleted, so either state counts. The null test must come
// first.
bool closed(const QPointer<CreateVolumeSheet>& sheet) {
    return sheet.isNull() || !sheet->isVisible();
}

// The members of the one CreateVolume sent, without the random client token.
Form sentMembers(const RoutedFakeAws& aws) {
    const auto sent = aws.requestsOf("CreateVolume");
    // None or several requests record a failure and return an empty form, so the caller's own
    // comparison fails too and sent[0] is not read from an empty list.
    if (sent.size() != 1u) {
        ADD_FAILURE() << sent.size() << " CreateVolume requests, expected one";
        return {};
    }
    Form members = test::decodeForm(sent[0].body);
    // Action is kept, which is why the expected forms begin with it. The members are not sorted,
    // so those forms also fix the order in which they are sent.
    std::erase_if(members, [](const auto& m) { return m.first == "ClientToken" || m.first == "Version"; });
    return members;
}

// The volume screen's sheet, opened by "+", once its zones have arrived.
QPointer<CreateVolumeSheet> openFromVolumeScreen(VolumeScreen& s) {
    s.view->createButton()->click();
    QPointer<CreateVolumeSheet> sheet = s.view->createVolumeSheet();
    // ASSERT cannot be used in a function that returns a value. A missing sheet is recorded here
    // and returned as null, so callers assert on the result before using it.
    EXPECT_NE(sheet, nullptr);
    if (sheet) {
        // The zone entries come from the lookup, so pick() on the zone picker would fail if it ran
        // earlier. A failed lookup also ends the loading, and this wait with it.
        EXPECT_TRUE(waitUntil([&] { return !s.vm()->availabilityZones().isLoading(); }));
    }
    return sheet;
}

TEST(CreateVolumeSheet, OpensWithTheZonesLookedUpAndNeedsAZoneAndASizeAboveZero) {
    RoutedFakeAws aws;
    answerVolumeActions(aws, {{.id = "vol-0old"}});
    // Keeps the zone reply back until zones.open(), so that the spinner and the hidden picker can
    // be checked in between.
    test::Gate zones;
    // The zones are given in reverse order on purpose: the picker is expected to list eu-west-1a
    // first.
    aws.answerAfter("DescribeAvailabilityZones", zones, 200, test::zonesXml({"eu-west-1b", "eu-west-1a"}));
    VolumeScreen s(aws);
    s.show();
    EXPECT_EQ(s.view->createButton()->toolTip(), "Create volume");
    ASSERT_TRUE(s.view->createButton()->isEnabled());
    s.view->createButton()->click();
    QPointer<CreateVolumeSheet> sheet = s.view->createVolumeSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Create Volume");
    EXPECT_EQ(sheet->defaultButton()->text(), "Create Volume");
    EXPECT_EQ(sheet->snapshotLabel(), nullptr);
    EXPECT_TRUE(sheet->zoneIndicator()->isVisible()) << "a spinner while the zones are looked up";
    EXPECT_FALSE(sheet->zonePicker()->isVisible());
    zones.open();
    ASSERT_TRUE(waitUntil([&] { return sheet->zonePicker()->isVisible(); }));
    EXPECT_FALSE(sheet->zoneIndicator()->isVisible());
    EXPECT_EQ(pickerTexts(sheet->zonePicker()), QStringList({"Select...", "eu-west-1a", "eu-west-1b"}));
    EXPECT_EQ(sheet->sizeField()->value(), 8);
    EXPECT_FALSE(sheet->defaultButton()->isEnabled()) << "no zone chosen";

    // Once a zone is chosen the placeholder goes, so the picker no longer offers a way back to
    // having no zone.
    pick(sheet->zonePicker(), "eu-west-1b");
    EXPECT_EQ(pickerTexts(sheet->zonePicker()), QStringList({"eu-west-1a", "eu-west-1b"})) << "\"Select...\" goes";
    EXPECT_EQ(sheet->zonePicker()->currentText(), "eu-west-1b");
    EXPECT_TRUE(sheet->defaultButton()->isEnabled());
    struct Case {
        QString typed;
        bool enabled;
    };
    // With the zone already chosen, the size alone decides here. The step from "-3" to "1" also
    // shows that the button recovers once the value is valid again.
    for (const Case& c : {Case{"0", false}, Case{"-3", false}, Case{"1", true}, Case{"16384", true}}) {
        type(sheet->sizeField(), c.typed);
        EXPECT_EQ(sheet->defaultButton()->isEnabled(), c.enabled) << c.typed.toStdString();
    }
    type(sheet->sizeField(), "0");
    // Return comes from the size field, not the button, so the disabled button does not cover this
    // path. The drain that follows gives a wrongly sent request time to appear.
    QTest::keyClick(sheet->sizeField()->lineEdit(), Qt::Key_Return);
    test::drainAsync();
    EXPECT_TRUE(aws.requestsOf("CreateVolume").empty()) << "Return does nothing while the form is not valid";
    ASSERT_FALSE(closed(sheet));

    type(sheet->sizeField(), "20");
    QTest::keyClick(sheet->sizeField()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return closed(sheet); })) << "success closes the sheet";
    // Type, encryption, Iops and Throughput were not touched, so their values here are the sheet's
    // starting ones. Only the zone and the size come from the test's input.
    EXPECT_EQ(sentMembers(aws), (Form{{"Action", "CreateVolume"}, {"AvailabilityZone", "eu-west-1b"},
                                      {"VolumeType", "gp3"}, {"Encrypted", "false"}, {"Size", "20"},
                                      {"Iops", "3000"}, {"Throughput", "125"}}));
    // One DescribeVolumes from opening the screen and one after the volume was created.
    EXPECT_EQ(aws.requestsOf("DescribeVolumes").size(), 2u) << "the list reloads";

    // Without a profile there is nothing to create a volume in.
    s.app.select(nullptr);
    EXPECT_FALSE(s.view->createButton()->isEnabled());
}

TEST(CreateVolumeSheet, TheTypeDecidesTheRowsTheHeightAndTheMembers) {
    RoutedFakeAws aws;
    answerVolumeActions(aws, {});
    answerSnapshotActions(aws, kSnapshots);
    VolumeScreen volumes(aws);
    volumes.show();
    // Two sheets stay open side by side, one started empty and one from a snapshot, so each type
    // can be checked on both in the same loop.
    QPointer<CreateVolumeSheet> empty = openFromVolumeScreen(volumes);
    ASSERT_NE(empty, nullptr);
    SnapshotScreen snapshots(aws);
    snapshots.show();
    snapshots.vm()->setSelectedId("snap-0empty");
    snapshots.detail()->openCreateVolume();
    QPointer<CreateVolumeSheet> restoring = snapshots.detail()->createVolumeSheet();
    ASSERT_NE(restoring, nullptr);

    struct Case {
        const char* type;
        bool iops;
        bool throughput;
        int height;
    };
    // The heights follow the rows: 360 with neither field, 390 with Iops alone and 420 with Iops
    // and Throughput, which makes 30 for each extra row.
    const Case cases[] = {
        {"gp3", true, true, 420}, {"gp2", false, false, 360}, {"io1", true, false, 390}, {"io2", true, false, 390},
        {"st1", false, false, 360}, {"sc1", false, false, 360}, {"standard", false, false, 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        for (CreateVolumeSheet* sheet : {empty.data(), restoring.data()}) {
            const bool fromSnapshot = sheet == restoring.data();
            pick(sheet->typePicker(), c.type);
            EXPECT_EQ(sheet->isRowShown(sheet->iopsField()), c.iops);
            EXPECT_EQ(sheet->isRowShown(sheet->throughputField()), c.throughput);
            // An upper limit, not an exact height. The sheet from a snapshot may be 20 taller, so
            // gp3 may reach 440 there and 420 on the empty one.
            EXPECT_LE(sheet->height(), c.height + (fromSnapshot ? 20 : 0)) << (fromSnapshot ? "from a snapshot" : "");
            EXPECT_EQ(sheet->width(), 450);
        }
    }
    // Closed without creating anything, so the single CreateVolume that sentMembers() expects
    // comes from the other sheet.
    restoring->reject();

    // Values typed while a row shows stay while it is hidden; only the type's members are sent.
    pick(empty->typePicker(), "gp3");
    type(empty->iopsField(), "5000");
    type(empty->throughputField(), "300");
    // gp2 hides both fields, then io2 brings back Iops alone. The 5000 typed earlier is shown
    // again and sent, while the 300 for Throughput stays hidden and is left out.
    pick(empty->typePicker(), "gp2");
    pick(empty->typePicker(), "io2");
    EXPECT_EQ(empty->iopsField()->value(), 5000);
    pick(empty->zonePicker(), "eu-west-1a");
    empty->encryptedToggle()->setChecked(true);
    empty->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return closed(empty); }));
    EXPECT_EQ(sentMembers(aws), (Form{{"Action", "CreateVolume"}, {"AvailabilityZone", "eu-west-1a"},
                                      {"VolumeType", "io2"}, {"Encrypted", "true"}, {"Size", "8"}, {"Iops", "5000"}}));
}

TEST(CreateVolumeSheet, ARefusalStaysOpenWithTheEntriesAndEscapeSendsNothing) {
    RoutedFakeAws aws;
    answerVolumeActions(aws, {});
    // Set after answerVolumeActions(), so that the refusal is what CreateVolume gets while the
    // other volume actions keep their normal answers.
    failAction(aws, "CreateVolume", 400, "VolumeLimitExceeded", "You have reached the volume limit");
    VolumeScreen s(aws);
    s.show();
    QPointer<CreateVolumeSheet> sheet = openFromVolumeScreen(s);
    ASSERT_NE(sheet, nullptr);
    pick(sheet->zonePicker(), "eu-west-1c");
    pick(sheet->typePicker(), "st1");
    type(sheet->sizeField(), "500");
    sheet->defaultButton()->click();
    // The refusal arrives asynchronously, and the sheet's error text is the sign that it has been
    // handled. The checks on the kept entries make sense only after that.
    ASSERT_TRUE(waitUntil([&] { return sheet->errorText().has_value(); }));
    EXPECT_EQ(*sheet->errorText(), "You have reached the volume limit");
    EXPECT_FALSE(s.vm()->errorMessage().has_value()) << "shown once, in the sheet, not again in the banner";
    EXPECT_FALSE(closed(sheet));
    EXPECT_EQ(sheet->zonePicker()->currentText(), "eu-west-1c");
    EXPECT_EQ(sheet->typePicker()->currentText(), "st1");
    EXPECT_EQ(sheet->sizeField()->value(), 500);
    // The one request is the load from opening the screen.
    EXPECT_EQ(aws.requestsOf("DescribeVolumes").size(), 1u) << "no reload after a refusal";

    // Pressing again clears both messages; a success then closes.
    aws.answer("CreateVolume", 200, test::createdVolumeXml());
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return closed(sheet); }));
    EXPECT_FALSE(s.vm()->errorMessage().has_value());
    // The refused request and the one that succeeded. This count is also the baseline for the
    // Escape check below.
    EXPECT_EQ(aws.requestsOf("CreateVolume").size(), 2u);

    sheet = openFromVolumeScreen(s);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->typePicker()->currentText(), "gp3") << "each opening starts afresh";
    // With a zone chosen and the starting size of 8 the form could be sent, so it is Escape that
    // prevents the request and not a failed validation.
    pick(sheet->zonePicker(), "eu-west-1a");
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_TRUE(closed(sheet));
    test::drainAsync();
    EXPECT_EQ(aws.requestsOf("CreateVolume").size(), 2u) << "Escape sent nothing";
}

TEST(CreateVolumeSheet, AFailedZoneLookupOnTheVolumeScreenOffersOnlySelectAndSaysNothing) {
    RoutedFakeAws aws;
    answerVolumeActions(aws, {});
    failAction(aws, "DescribeAvailabilityZones", 403, "UnauthorizedOperation", "not allowed to describe zones");
    VolumeScreen s(aws);
    s.show();
    QPointer<CreateVolumeSheet> sheet = openFromVolumeScreen(s);
    ASSERT_NE(sheet, nullptr);
    // Without zones there is nothing to choose but the placeholder, so the create button can't
    // become enabled.
    EXPECT_EQ(pickerTexts(sheet->zonePicker()), QStringList({"Select..."}));
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    EXPECT_FALSE(sheet->errorText().has_value());
    EXPECT_FALSE(s.vm()->errorMessage().has_value());
    sheet->reject();
}

TEST(CreateVolumeFromSnapshot, AFailedZoneLookupKeepsTheZonesAndShowsOnlyInTheBanner) {
    RoutedFakeAws aws;
    answerSnapshotActions(aws, kSnapshots);
    SnapshotScreen s(aws);
    s.show();
    s.vm()->setSelectedId("snap-0big");
    s.detail()->createVolumeButton()->click();
    QPointer<CreateVolumeSheet> sheet = s.detail()->createVolumeSheet();
    ASSERT_NE(sheet, nullptr);
    // This first lookup must succeed and finish, because its zones are the ones the second opening
    // is expected to keep.
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->availabilityZones().isLoading(); }));
    sheet->reject();

    failAction(aws, "DescribeAvailabilityZones", 403, "UnauthorizedOperation", "not allowed to describe zones");
    // Opening the sheet again starts a new lookup, which now fails. The sheet is a new one, so the
    // pointer has to be fetched again.
    s.detail()->createVolumeButton()->click();
    sheet = s.detail()->createVolumeSheet();
    ASSERT_NE(sheet, nullptr);
    // On this screen the failure reaches the view model's error message, whereas the volume
    // screen's test above expects it to stay empty.
    ASSERT_TRUE(waitUntil([&] { return s.vm()->errorMessage().has_value(); }));
    EXPECT_EQ(*s.vm()->errorMessage(), "not allowed to describe zones");
    EXPECT_EQ(pickerTexts(sheet->zonePicker()), QStringList({"Select...", "eu-west-1a", "eu-west-1b", "eu-west-1c"}))
        << "the zones of the lookup before";
    EXPECT_FALSE(sheet->errorText().has_value()) << "the error line is the create's alone";
    sheet->reject();
}

TEST(CreateVolumeFromSnapshot, StartsFromTheSnapshotAndLandsOnTheVolumeScreenWithNothingSelected) {
    RoutedFakeAws aws;
    answerSnapshotActions(aws, kSnapshots);
    // The new volume is in the list reply from the start, so the volume screen finds two volumes
    // whenever it loads.
    answerVolumeActions(aws, {{.id = "vol-0a"}, {.id = "vol-0new"}});
    test::TestApp app(aws);
    ContentView window(*app.app);
    window.resize(1400, 800);
    window.show();
    window.chooseService(AWSService::ec2);
    window.chooseNavItem(NavigationItem::snapshots);
    // The class of the detail widget tells which screen the window shows. The same cast to
    // VolumeListView is used below to detect the change of screen.
    auto* snapshots = qobject_cast<SnapshotListView*>(window.detail());
    ASSERT_NE(snapshots, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !snapshots->viewModel()->isLoading(); }));
    snapshots->viewModel()->setSelectedId("snap-0big");
    SnapshotDetailView* inspector = snapshots->detailView();
    EXPECT_EQ(inspector->createVolumeButton()->text(), "Create Volume");
    inspector->createVolumeButton()->click();
    QPointer<CreateVolumeSheet> sheet = inspector->createVolumeSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Create Volume from Snapshot");
    EXPECT_EQ(sheet->snapshotLabel()->text(), "snap-0big") << "the id, not the Name tag";
    // Size and encryption are taken over from snap-0big, which has 100 and true. A sheet opened
    // from the volume screen starts with 8 instead.
    EXPECT_EQ(sheet->sizeField()->value(), 100);
    EXPECT_TRUE(sheet->encryptedToggle()->isChecked());
    // "Select..." plus three zones. Waiting for the count makes sure that eu-west-1a is there to
    // be picked.
    ASSERT_TRUE(waitUntil([&] { return sheet->zonePicker()->count() == 4; }));
    pick(sheet->zonePicker(), "eu-west-1a");
    // 50 is less than the snapshot's 100. The form still accepts it, but the request then goes out
    // without a Size.
    type(sheet->sizeField(), "50");
    EXPECT_TRUE(sheet->defaultButton()->isEnabled()) << "below the snapshot's size is allowed";
    QTest::keyClick(sheet->sizeField()->lineEdit(), Qt::Key_Return);

    // Success closes the sheet and also switches the window to another screen, so from here on the
    // test uses neither the snapshot list nor its inspector.
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<VolumeListView*>(window.detail()) != nullptr; }))
        << "the window shows the volume screen";
    EXPECT_TRUE(closed(sheet));
    EXPECT_EQ(sentMembers(aws), (Form{{"Action", "CreateVolume"}, {"AvailabilityZone", "eu-west-1a"},
                                      {"VolumeType", "gp3"}, {"Encrypted", "true"}, {"Iops", "3000"},
                                      {"Throughput", "125"}, {"SnapshotId", "snap-0big"}}))
        << "no Size below the snapshot's";
    auto* volumes = qobject_cast<VolumeListView*>(window.detail());
    // Showing the screen and completing the navigation are separate steps. The list and selection
    // are read only after the pending navigation has been used up.
    ASSERT_TRUE(waitUntil([&] { return !app.app->pendingNavigation().has_value(); }));
    EXPECT_EQ(window.selectedNavItem(), std::optional<NavigationItem>(NavigationItem::volumes));
    EXPECT_EQ(volumes->viewModel()->volumes().size(), 2u) << "the fresh list, the new volume among them";
    // The new volume appears in the list but is not selected, and with no selection the inspector
    // stays closed.
    EXPECT_TRUE(volumes->viewModel()->selectedId().isEmpty());
    EXPECT_FALSE(volumes->frame()->isInspectorShown());
    // Objects passed to deleteLater() are normally freed by a running event loop. Delivering those
    // events here frees them while the window and the application objects still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace pelko
