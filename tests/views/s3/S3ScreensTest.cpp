// The S3 buckets screen, the create-bucket sheet and the bucket chooser offscreen, against a fake
// S3: texts, columns and sorting, search, the states, the split with its divider, navigation, the
// form's rules and outcome, and the chooser's states, filter and choice.

#include "Pelko/viewmodels/s3/S3BucketChooser.h"
#include "Pelko/viewmodels/s3/S3ViewModel.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/s3/BrowseS3BucketsSheet.h"
#include "Pelko/views/s3/S3BucketFormView.h"
#include "Pelko/views/s3/S3BucketDetailView.h"
#include "Pelko/views/s3/S3BucketListView.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/s3/S3TestSupport.h"
#include "views/s3/S3ScreenTestSupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace pelko {
namespace {

using test::bucketsXml;
using test::columnTexts;
using test::Gate;
using test::objectsXml;
using test::S3FakeAws;
using test::s3ErrorXml;
using test::TestApp;
using test::waitUntil;

using test::answerBuckets;
using test::kBuckets;
using test::S3Screen;

// Checks the fixed texts first, then the order of rows through three header clicks. The clicks
// build on each other, since each expected order starts from the one before.
TEST(S3BucketListView, TextsColumnsAndSortByName) {
    S3FakeAws aws;
    answerBuckets(aws);
    S3Screen s(aws);
    s.show();
    ListScreenFrame* frame = s.view->frame();
    EXPECT_EQ(frame->title(), "S3 Buckets");
    EXPECT_EQ(s.view->windowTitle(), "S3 Buckets");
    EXPECT_EQ(frame->searchField()->placeholderText(), "Search S3 buckets...");
    EXPECT_EQ(frame->loadingView()->text(), "Loading S3 buckets...");
    EXPECT_EQ(frame->refreshButton()->toolTip(), "Refresh S3 buckets");
    EXPECT_EQ(s.view->createButton()->toolTip(), "Create Bucket");

    QStringList headers;
    for (int c = 0; c < s.table()->model()->columnCount(); ++c)
        headers << s.table()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"Bucket Name", "Creation Date"}));
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"media-files", "zeta-archive", "app-logs-2024"})) << "S3's order";
    // Row 1 is "zeta-archive", the bucket answered without a creation date, so its cell shows a
    // dash.
    EXPECT_EQ(columnTexts(s.table(), 1)[1], "-");
    EXPECT_NE(columnTexts(s.table(), 1)[0], "-");

    // The first click sorts names ascending and the second reverses them.
    test::clickHeader(s.table(), 0);
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"app-logs-2024", "media-files", "zeta-archive"}));
    test::clickHeader(s.table(), 0);
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"zeta-archive", "media-files", "app-logs-2024"}));
    // The rows stand in descending name order before this click. Sorting by date, oldest first,
    // would put "app-logs-2024" of 2023 ahead of "media-files" of 2024, so the unchanged order
    // shows that the column is ignored.
    test::clickHeader(s.table(), 1);
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"zeta-archive", "media-files", "app-logs-2024"}))
        << "the creation date does not sort";
}

TEST(S3BucketListView, ASearchWithoutMatchesShowsTheNoResultsPlaceholder) {
    S3FakeAws aws;
    answerBuckets(aws);
    S3Screen s(aws);
    s.show();
    // The page is read straight after the text is set, with no wait, so the filter has to reach
    // the frame within the call.
    s.vm()->setSearchText("nothing like it");
    EXPECT_EQ(s.view->frame()->currentPage(), ListScreenFrame::Page::noResults);
    s.vm()->setSearchText("");
    EXPECT_EQ(s.view->frame()->currentPage(), ListScreenFrame::Page::table);
}

TEST(S3BucketListView, WithoutAProfileItSaysS3IsNotConfiguredAndSendsNothing) {
    S3FakeAws none;
    // A null profile leaves the application without a selected one, which is the state under test.
    S3Screen noProfile(none, nullptr);
    noProfile.show();
    EXPECT_EQ(noProfile.view->frame()->currentPage(), ListScreenFrame::Page::notConfigured);
    EXPECT_EQ(noProfile.view->frame()->placeholderView()->title(),
              "S3 service is not configured. Please select a profile and region.");
    // Both ways of refreshing are tried, the shortcut and the direct call, because each could
    // start a request.
    QTest::keyClick(noProfile.view.get(), Qt::Key_R, Qt::ControlModifier);
    noProfile.view->reload();
    // Lets queued work run before the count is read; a request sent a moment later would otherwise
    // be missed.
    test::drainAsync();
    EXPECT_EQ(none.transport().requestCount(), 0u) << "no profile, no request";
}

TEST(S3BucketListView, CreateIsBlockedWhileLoadingOrActingAndTheVeilCoversAnAction) {
    S3FakeAws aws;
    answerBuckets(aws);
    S3Screen s(aws);
    s.show();
    EXPECT_TRUE(s.view->createButton()->isEnabled());

    // The gate holds the answer back until it is opened, so the loading state lasts as long as the
    // checks need and does not depend on timing.
    Gate gate;
    aws.answerAfter("ListBuckets", gate, 200, kBuckets);
    s.view->reload();
    // Read without waiting, so reload must mark the view model as loading before it returns. If it
    // did so later, a second click could slip in.
    EXPECT_FALSE(s.view->createButton()->isEnabled()) << "while loading";
    EXPECT_FALSE(s.view->frame()->refreshButton()->isEnabled());
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoading(); }));

    // The same method for an action: the deletion hangs at the gate while the button and the veil
    // are checked, and both must return to normal once it ends.
    Gate deletion;
    aws.answerAfter("DeleteBucket", deletion, 204, "");
    s.vm()->deleteBucket("zeta-archive");
    EXPECT_FALSE(s.view->createButton()->isEnabled()) << "while acting";
    EXPECT_TRUE(s.view->frame()->busyVeil()->isActive());
    deletion.open();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isPerformingAction(); }));
    EXPECT_FALSE(s.view->frame()->busyVeil()->isActive());
    EXPECT_TRUE(s.view->createButton()->isEnabled());
}

TEST(S3BucketListView, ASelectedBucketSplitsTheAreaAndShowsTheInspector) {
    S3FakeAws aws;
    answerBuckets(aws);
    S3Screen s(aws);
    s.show();
    ListScreenFrame* frame = s.view->frame();
    EXPECT_FALSE(frame->isBottomPanelShown());
    EXPECT_FALSE(frame->isInspectorShown());
    // With no bucket selected there is nothing to inspect, so the toggle is disabled too.
    EXPECT_FALSE(frame->inspectorToggle()->isEnabled());

    // Switched off beforehand on purpose. Otherwise the check after the selection would pass even
    // if selecting a bucket did not turn the inspector on.
    frame->setShowInspector(false);
    s.vm()->setSelectedBucketName("media-files");
    EXPECT_TRUE(frame->isBottomPanelShown());
    EXPECT_TRUE(frame->isInspectorShown()) << "selecting a bucket brings the inspector back";
    EXPECT_EQ(s.view->currentInspector(), s.view->bucketDetail());
    EXPECT_EQ(s.view->bucketDetail()->titleLabel()->text(), "media-files");
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->objects().empty(); }));

    // The split starts half and half; the divider keeps the table between 20% and 80%.
    EXPECT_DOUBLE_EQ(frame->topRatio(), 0.5);
    // Values outside the range are moved to the nearer limit, not refused: 0.95 becomes 0.8 and
    // 0.05 becomes 0.2.
    frame->setTopRatio(0.95);
    EXPECT_DOUBLE_EQ(frame->topRatio(), 0.8);
    frame->setTopRatio(0.05);
    EXPECT_DOUBLE_EQ(frame->topRatio(), 0.2);
    // Half of 600 goes to the table. The panel gets 292, which leaves 8 that belong to neither
    // pane.
    const auto tall = RatioSplitter::paneHeights(600, 0.5);
    EXPECT_EQ(tall.table, 300);
    EXPECT_EQ(tall.panel, 292);
    // Half of 150 would be 75, but both panes keep a minimum of 100. The sum of 200 is then more
    // than the height given, so callers cannot assume that the two parts fit into it.
    const auto small = RatioSplitter::paneHeights(150, 0.5);
    EXPECT_EQ(small.table, 100);
    EXPECT_EQ(small.panel, 100);

    // An empty name is how the selection is cleared, and both the lower panel and the inspector
    // close with it.
    s.vm()->setSelectedBucketName("");
    EXPECT_FALSE(frame->isBottomPanelShown());
    EXPECT_FALSE(frame->isInspectorShown());
}

TEST(S3BucketListView, ANavigationRequestSelectsItsBucketAfterTheFirstLoad) {
    // Three outcomes: a listed bucket is selected and the request is used up; an unknown name
    // selects nothing but is used up as well, so it cannot fire on a later load; a request for
    // another screen stays pending for that screen.
    struct Case {
        NavigationRequest request;
        QString selected;
        bool cleared;
    } cases[] = {
        {{NavigationItem::s3Buckets, "app-logs-2024"}, "app-logs-2024", true},
        {{NavigationItem::s3Buckets, "not-listed"}, "", true},
        {{NavigationItem::volumes, "vol-0a"}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.resourceIdentifier);
        S3FakeAws aws;
        answerBuckets(aws);
        S3Screen s(aws);
        // Set before the screen is made, so the request is already waiting when the first bucket
        // list arrives and has to be applied then.
        s.app.app->setPendingNavigation(c.request);
        s.show();
        EXPECT_EQ(s.vm()->selectedBucketName(), c.selected);
        EXPECT_EQ(s.app.app->pendingNavigation().has_value(), !c.cleared);
        if (!c.selected.isEmpty()) {
            EXPECT_TRUE(s.view->frame()->isInspectorShown());
            ASSERT_TRUE(waitUntil([&] { return !aws.requestsOf("ListObjectsV2").empty(); }));
            // The very first listing is for the requested bucket, so no other bucket was opened on
            // the way to it.
            EXPECT_EQ(test::bucketOf(aws.requestsOf("ListObjectsV2")[0]), "app-logs-2024");
        }
    }
}

TEST(S3BucketFormView, NameRuleRegionsAndCreate) {
    // A name needs at least three characters after the blanks around it are removed. "  ab\t "
    // shrinks to two and fails, while " a.b " shrinks to three and passes. The last case has four
    // code units, but each letter forms one character with its accent. It counts as two and fails,
    // so the length of the string alone would give the wrong answer.
    struct Case {
        QString name;
        bool valid;
    } cases[] = {{"ab", false}, {"  ab\t ", false}, {"abc", true}, {" a.b ", true}, {"e\u0301e\u0301", false}};
    for (const Case& c : cases) EXPECT_EQ(S3BucketFormView::isValidName(c.name), c.valid) << c.name.toStdString();

    S3FakeAws aws;
    answerBuckets(aws);
    S3Screen s(aws);
    s.show();
    s.view->openCreateBucket();
    S3BucketFormView* sheet = s.view->createBucketSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Create Bucket");
    EXPECT_EQ(sheet->width(), 450);
    EXPECT_LE(sheet->height(), 340) << "as high as its rows";
    EXPECT_EQ(sheet->regionPicker()->count(), 29);
    EXPECT_EQ(sheet->regionPicker()->itemText(0), "us-east-1 \u2013 US East (N. Virginia)");
    EXPECT_EQ(sheet->regionPicker()->currentData().toString(), "eu-west-1") << "starts on the application's region";
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    // Blanks do not count here either: five typed characters trim to two, and the button stays
    // disabled.
    sheet->nameField()->setText("  ab ");
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());

    // A failure stays in the sheet; the next try hides it first.
    aws.answer("CreateBucket", 409, s3ErrorXml("BucketAlreadyExists", "The requested bucket name is not available."));
    sheet->nameField()->setText("  taken-name ");
    // Return goes through the sheet's default button, so this also shows that the longer name has
    // enabled it.
    QTest::keyClick(sheet, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return sheet->errorText().has_value(); }));
    EXPECT_EQ(sheet->errorText(), QString("The requested bucket name is not available."));
    // The sheet stays open after a refusal, so the user can correct the name without typing
    // everything again.
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(test::bucketOf(aws.requestsOf("CreateBucket")[0]), "taken-name") << "sent without the spaces";

    Gate gate;
    // Replaces the refusal set above. The gate holds the second attempt open, so the cleared error
    // and the disabled button can be seen before the answer arrives.
    aws.answerAfter("CreateBucket", gate, 200, "");
    // The sheet may be deleted when it closes. The guarded pointer becomes null in that case,
    // while the plain one must not be used after the gate is opened.
    QPointer<S3BucketFormView> guard(sheet);
    sheet->nameField()->setText("fresh-bucket");
    sheet->regionPicker()->setCurrentIndex(sheet->regionPicker()->findData("ap-south-1"));
    QTest::keyClick(sheet, Qt::Key_Return);
    EXPECT_FALSE(sheet->errorText().has_value());
    EXPECT_FALSE(sheet->defaultButton()->isEnabled()) << "while the view model acts";
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return guard.isNull() || !guard->isVisible(); }));
    const auto created = aws.requestsOf("CreateBucket");
    // One request from the refused attempt and one from this one; the disabled button let no
    // further one through.
    ASSERT_EQ(created.size(), 2u);
    // The host carries the region chosen in the sheet, not the application's eu-west-1, so the
    // picker decides where the bucket is created.
    EXPECT_EQ(created[1].host(), "fresh-bucket.s3.ap-south-1.amazonaws.com");
    // The first request came from showing the screen, the second follows the successful creation.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("ListBuckets").size() == 2; })) << "the list reloads";
}

// Opens the chooser sheet and waits until it has finished loading, so a test can check its state
// right after construction. Choices arrive through the callback and collect in a list, which shows
// both which name was handed over and how often.
struct Chooser {
    explicit Chooser(S3FakeAws& aws, const char* profile = "work") : app(aws, profile) {
        sheet = new BrowseS3BucketsSheet(*app.app, [this](const QString& name) { chosen << name; });
        guard = sheet;
        sheet->open();
        waitUntil([&] { return !sheet->chooser()->isLoading(); });
    }
    // Closing may already have deleted the sheet; the guard is then null and the delete does
    // nothing. Otherwise the sheet is freed here, before the members are destroyed, so it does not
    // outlive the application object it was built on.
    ~Chooser() { delete guard.data(); }
    TestApp app;
    BrowseS3BucketsSheet* sheet;
    QPointer<BrowseS3BucketsSheet> guard;
    QStringList chosen;
};

QStringList listedNames(const BrowseS3BucketsSheet& sheet) {
    QStringList names;
    // The name is read from the item's data because the visible row is a separate widget set on
    // the item. The result follows the order shown and holds just the rows that pass the filter.
    for (int i = 0; i < sheet.list()->count(); ++i) names << sheet.list()->item(i)->data(Qt::UserRole + 1).toString();
    return names;
}

TEST(BrowseS3BucketsSheet, StatesFilterAndChoice) {
    S3FakeAws none;
    Chooser noProfile(none, nullptr);
    EXPECT_EQ(noProfile.sheet->title(), "Select S3 Bucket");
    EXPECT_EQ(noProfile.sheet->width(), 500);
    EXPECT_LE(noProfile.sheet->height(), 450) << "as high as its rows";
    // The error label sits inside a container, and the sheet switches whole areas, so the parent
    // is what is compared.
    EXPECT_EQ(noProfile.sheet->shownArea(), noProfile.sheet->errorLabel()->parentWidget());
    EXPECT_EQ(noProfile.sheet->errorLabel()->text(), "No AWS profile selected.");
    EXPECT_FALSE(noProfile.sheet->defaultButton()->isEnabled());
    EXPECT_EQ(none.transport().requestCount(), 0u);

    S3FakeAws empty;
    // A successful answer without buckets must not look like an error. It has its own text, which
    // also differs from the one for a filter without matches.
    empty.answer("ListBuckets", 200, bucketsXml({}));
    Chooser emptyAccount(empty);
    EXPECT_EQ(emptyAccount.sheet->shownArea(), emptyAccount.sheet->emptyLabel());
    EXPECT_EQ(emptyAccount.sheet->emptyLabel()->text(), "No buckets found");

    S3FakeAws failing;
    failing.answer("ListBuckets", 403, s3ErrorXml("AccessDenied", "Access Denied"));
    Chooser refused(failing);
    EXPECT_EQ(refused.sheet->shownArea(), refused.sheet->errorLabel()->parentWidget());
    EXPECT_FALSE(refused.sheet->errorLabel()->text().isEmpty());

    S3FakeAws aws;
    aws.answer("ListBuckets", 200, kBuckets);
    Chooser c(aws);
    EXPECT_EQ(c.sheet->filterField()->placeholderText(), "Filter buckets...");
    EXPECT_EQ(listedNames(*c.sheet), QStringList({"media-files", "zeta-archive", "app-logs-2024"}));
    EXPECT_EQ(c.sheet->list()->itemWidget(c.sheet->list()->item(1))->findChild<QLabel*>("creationDate"), nullptr)
        << "no date, name only";
    EXPECT_NE(c.sheet->list()->itemWidget(c.sheet->list()->item(0))->findChild<QLabel*>("creationDate"), nullptr);
    EXPECT_FALSE(c.sheet->clearFilterButton()->isVisible());
    EXPECT_FALSE(c.sheet->defaultButton()->isEnabled());

    // Selecting the row passes the name to the chooser object, and that enables the default
    // button.
    c.sheet->list()->item(2)->setSelected(true);
    EXPECT_EQ(c.sheet->chooser()->selectedBucketName(), QString("app-logs-2024"));
    EXPECT_TRUE(c.sheet->defaultButton()->isEnabled());

    // Upper case still finds "app-logs-2024", so the filter ignores case.
    c.sheet->filterField()->setText("LOGS");
    EXPECT_EQ(listedNames(*c.sheet), QStringList({"app-logs-2024"}));
    EXPECT_TRUE(c.sheet->clearFilterButton()->isVisible());
    // The blank is not trimmed away. It is searched for as typed, and as none of the three names
    // contains one, the list becomes empty.
    c.sheet->filterField()->setText(" ");
    EXPECT_EQ(c.sheet->emptyLabel()->text(), "No matching buckets");
    // The chosen row is no longer listed at this point, so the choice must live in the chooser and
    // not in the list's selection.
    EXPECT_EQ(c.sheet->chooser()->selectedBucketName(), QString("app-logs-2024")) << "typing keeps the choice";
    c.sheet->clearFilterButton()->click();
    EXPECT_EQ(c.sheet->filterField()->text(), "");
    EXPECT_EQ(listedNames(*c.sheet).size(), 3);

    // The list was rebuilt twice since the row was picked, yet Return hands over that name,
    // exactly once.
    QTest::keyClick(c.sheet, Qt::Key_Return);
    EXPECT_EQ(c.chosen, QStringList({"app-logs-2024"}));
    EXPECT_TRUE(c.guard.isNull() || !c.guard->isVisible());

    S3FakeAws again;
    again.answer("ListBuckets", 200, kBuckets);
    Chooser cancelled(again);
    // A row is picked first, so the empty result shows that Escape drops an existing choice and
    // not merely that there was none.
    cancelled.sheet->list()->item(0)->setSelected(true);
    QTest::keyClick(cancelled.sheet, Qt::Key_Escape);
    EXPECT_TRUE(cancelled.chosen.isEmpty());
    EXPECT_TRUE(cancelled.guard.isNull() || !cancelled.guard->isVisible());
}

}  // namespace
}  // namespace pelko
