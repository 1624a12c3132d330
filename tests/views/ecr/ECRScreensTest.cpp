// The two ECR screens offscreen, against a fake AWS: their texts and columns, sorting by name on a
// header click only, the create sheet and a failed create in the banner, the inspectors, the delete
// confirmations, the repository picker and a change of account.

#include "Pelko/viewmodels/ecr/ECRImageViewModel.h"
#include "Pelko/viewmodels/ecr/ECRRepositoryViewModel.h"
#include "Pelko/views/ecr/ECRCreateRepositorySheet.h"
#include "Pelko/views/ecr/ECRImageDetailView.h"
#include "Pelko/views/ecr/ECRImageListView.h"
#include "Pelko/views/ecr/ECRRepositoryDetailView.h"
#include "Pelko/views/ecr/ECRRepositoryListView.h"
#include "Pelko/views/frame/AccessDeniedView.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/ErrorBannerView.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/ecr/ECRTestSupport.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace pelko {
namespace {

using nlohmann::json;
using test::columnTexts;
using test::RecordedRequest;
using test::RoutedFakeAws;
using test::TestApp;
using test::waitUntil;
using test::ecr::digest;
using test::ecr::ecrError;
using test::ecr::ImageSpec;
using test::ecr::imagesJson;
using test::ecr::repositoriesJson;
using test::ecr::RepositorySpec;

constexpr int kWait = 20000;

// Gives the entries in the order shown, with the prompt at index 0 included.
QStringList pickerTexts(const QComboBox* picker) {
    QStringList texts;
    for (int i = 0; i < picker->count(); ++i) texts << picker->itemText(i);
    return texts;
}

// Reads the badge as the table's own model hands it out, so the row is the visible one after
// sorting or filtering. A cell without a badge yields a default CellBadge, not a failure.
CellBadge badgeAt(const QTableView* table, int row, int column) {
    return table->model()->index(row, column).data(BadgeRole).value<CellBadge>();
}

// Builds a screen the way the shell does, through makeScreen, so the test also proves that the
// navigation item leads to the expected view. The answers must be set on the fake before this is
// constructed, since a screen may start loading at once. A null profile stands for an app with no
// account configured.
template <typename View>
struct Screen {
    Screen(RoutedFakeAws& aws, NavigationItem item, const char* profile = "work") : app(aws, profile) {
        // A screen of another type turns into null here, which the next line reports.
        view.reset(dynamic_cast<View*>(makeScreen(item, *app.app)));
        EXPECT_NE(view, nullptr);
        view->resize(1300, 800);
        view->show();
    }
    auto* vm() const { return view->viewModel(); }
    ListScreenFrame* frame() const { return view->frame(); }
    QTableView* table() const { return frame()->tableView(); }

    // Declared before the view, so it is destroyed after it: the view uses the app until its own
    // end.
    TestApp app;
    std::unique_ptr<View> view;
};

// ---------------------------------------------------------------- repositories

struct RepositoryScreen : Screen<ECRRepositoryListView> {
    // Returns when the first load has ended, so a test can read the rows straight away and count
    // that load as the first DescribeRepositories request.
    explicit RepositoryScreen(RoutedFakeAws& aws, const char* profile = "work")
        : Screen(aws, NavigationItem::ecrRepositories, profile) {
        EXPECT_TRUE(loaded());
    }
    bool loaded() const { return waitUntil([&] { return !vm()->isLoading(); }, kWait); }
    void refresh() {
        // Works without a wait for the request because the load flag is expected to be up as soon
        // as the action has been triggered.
        frame()->refreshAction()->trigger();
        EXPECT_TRUE(loaded());
    }
    // Fills and sends the create sheet; waits until the create and its reload have ended.
    void create(const QString& name, int mutabilityIndex, bool scanOnPush) {
        view->openCreateSheet();
        // The sheet is destroyed when it closes. The QPointer turns null at that moment, which is
        // how the wait below notices it, where a plain pointer would dangle.
        QPointer<ECRCreateRepositorySheet> sheet = view->createSheet();
        ASSERT_NE(sheet, nullptr);
        sheet->nameField()->setText(name);
        sheet->mutabilityPicker()->setCurrentIndex(mutabilityIndex);
        sheet->scanOnPushBox()->setChecked(scanOnPush);
        sheet->defaultButton()->click();
        EXPECT_TRUE(waitUntil([&] { return sheet.isNull(); }, kWait)) << "the sheet closes at once";
        // The reload belongs to the action, so the rows are up to date after this wait, as is the
        // banner after a failed create.
        EXPECT_TRUE(waitUntil([&] { return !vm()->isPerformingAction(); }, kWait));
    }
};

TEST(ECRRepositoryListView, ListsSortsByNameOnAHeaderClickAndInspects) {
    RoutedFakeAws aws;
    aws.answer("DescribeRepositories", 200, test::fixture("ecr/DescribeRepositories-page3.json"));
    // Three rows for three cases: "web" with the default values, "App" immutable with scanning off
    // and no creation date, and "api" with a mutability value the screen has no label for, which
    // must come out as a gray "Unknown".
    aws.route("DescribeRepositories", [](const RecordedRequest&) {
        return aws::HttpResponse{200, {}, repositoriesJson({{"web"}, {"App", "IMMUTABLE", false, std::nullopt}, {"api", "IMMUTABLE_WITH_EXCLUSION"}})};
    });
    RepositoryScreen s(aws);
    EXPECT_EQ(s.view->windowTitle(), "Repositories");
    EXPECT_EQ(s.frame()->searchField()->placeholderText(), "Search repositories...");
    EXPECT_EQ(s.frame()->refreshButton()->toolTip(), "Refresh repositories");
    EXPECT_EQ(test::headerTexts(s.table()), QStringList({"Repository Name", "URI", "Tag Mutability", "Scan on Push", "Created"}));
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"web", "App", "api"})) << "the service's order";
    EXPECT_EQ(columnTexts(s.table(), 1).at(0), "123456789012.dkr.ecr.eu-central-1.amazonaws.com/web");
    EXPECT_EQ(badgeAt(s.table(), 0, 2).text, "Mutable");
    EXPECT_EQ(badgeAt(s.table(), 1, 2).text, "Immutable");
    EXPECT_EQ(badgeAt(s.table(), 1, 2).color, systemColor(SystemColor::blue));
    EXPECT_EQ(badgeAt(s.table(), 2, 2).text, "Unknown");
    EXPECT_EQ(badgeAt(s.table(), 2, 2).color, systemColor(SystemColor::gray));
    EXPECT_EQ(badgeAt(s.table(), 0, 3).text, "Enabled");
    EXPECT_EQ(badgeAt(s.table(), 0, 3).color, systemColor(SystemColor::green));
    EXPECT_EQ(badgeAt(s.table(), 1, 3).text, "Disabled");
    EXPECT_EQ(columnTexts(s.table(), 4).at(1), "-") << "no creation date";
    EXPECT_NE(columnTexts(s.table(), 4).at(0), "-");

    // Only the name sorts, on a header click alone; the header starts ascending, so the first
    // click sorts descending. A refresh shows the service's order again.
    test::clickHeader(s.table(), 1);
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"web", "App", "api"})) << "URI does not sort";
    test::clickHeader(s.table(), 0);
    // Descending order happens to equal the service's order here, so this line alone does not
    // prove a sort; the reversed rows after the next click do.
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"web", "App", "api"}));
    test::clickHeader(s.table(), 0);
    // By code points "App" would come first, as 'A' is 65 and 'a' is 97. Compared as words, "api"
    // precedes "App" because 'i' comes before 'p'.
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"api", "App", "web"})) << "localized order, not code points";
    s.refresh();
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"web", "App", "api"}));

    // Selecting through the view model is enough to open the inspector and fill it; no click in
    // the table is needed.
    s.vm()->setSelectedId("App");
    ECRRepositoryDetailView* d = s.view->detailView();
    EXPECT_TRUE(s.frame()->isInspectorShown());
    EXPECT_EQ(d->titleLabel()->text(), "App");
    EXPECT_EQ(test::found(d->propertyRow("Name"), "the row \"Name\"")->value(), "App");
    EXPECT_EQ(test::found(d->propertyRow("Registry ID"), "the row \"Registry ID\"")->value(), "123456789012");
    EXPECT_EQ(test::found(d->propertyRow("ARN"), "the row \"ARN\"")->copyButton()->toolTip(), "Copy ARN");
    EXPECT_EQ(test::found(d->propertyRow("URI"), "the row \"URI\"")->copyButton()->toolTip(), "Copy URI");
    test::found(d->propertyRow("URI"), "the row \"URI\"")->copyButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "123456789012.dkr.ecr.eu-central-1.amazonaws.com/App");
    // isVisibleTo asks whether the row would show if the inspector did, so the result depends on
    // the row's own state and not on the window.
    EXPECT_FALSE(test::found(d->propertyRow("Created"), "the row \"Created\"")->isVisibleTo(d))
        << "no creation date, no row";
    EXPECT_EQ(d->mutabilityBadge()->text(), "Immutable");
    EXPECT_EQ(d->scanOnPushBadge()->text(), "Disabled");
    EXPECT_EQ(test::found(d->propertyRow("Type"), "the row \"Type\"")->value(), "AES-256");
    EXPECT_FALSE(test::found(d->propertyRow("KMS Key"), "the row \"KMS Key\"")->isVisibleTo(d))
        << "AES-256 names no key";

    // The same row must come back for a repository that has a date: it is hidden for the one
    // before, not removed.
    s.vm()->setSelectedId("web");
    EXPECT_TRUE(test::found(d->propertyRow("Created"), "the row \"Created\"")->isVisibleTo(d));

    s.frame()->searchField()->setText("nothing like it");
    EXPECT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::noResults);
    // The filter is cleared first, because a search without matches and a region without
    // repositories lead to different pages, and the next check is about the second.
    s.frame()->searchField()->setText("");
    aws.answer("DescribeRepositories", 200, repositoriesJson({}));
    s.refresh();
    EXPECT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::empty);
    EXPECT_EQ(s.frame()->placeholderView()->title(), "No Repositories");
    EXPECT_EQ(s.frame()->placeholderView()->description(), "No ECR repositories found in this region.");
}

TEST(ECRRepositoryListView, KmsRepositoriesShowTheirKey) {
    RoutedFakeAws aws;
    json page = json::parse(test::fixture("ecr/DescribeRepositories-page1.json"));
    // The fixture is one page of several. The fake gives this same answer to every request, so a
    // token left in it would announce a further page each time.
    page.erase("nextToken");
    aws.answer("DescribeRepositories", 200, page.dump());
    RepositoryScreen s(aws);
    // This fixture has an "App" too, now encrypted with KMS, so the key row that is hidden for
    // AES-256 must appear with the whole ARN.
    s.vm()->setSelectedId("App");
    ASSERT_TRUE(s.frame()->isInspectorShown());
    ECRRepositoryDetailView* d = s.view->detailView();
    EXPECT_EQ(test::found(d->propertyRow("Type"), "the row \"Type\"")->value(), "KMS");
    EXPECT_TRUE(test::found(d->propertyRow("KMS Key"), "the row \"KMS Key\"")->isVisibleTo(d));
    EXPECT_EQ(test::found(d->propertyRow("KMS Key"), "the row \"KMS Key\"")->value(),
              "arn:aws:kms:eu-central-1:123456789012:key/0f5b1c3e-6c1a-4d8e-9a41-2f0b7d1e9c55");
}

TEST(ECRRepositoryListView, CreatesThroughTheSheetAndShowsAFailureInTheBanner) {
    RoutedFakeAws aws;
    aws.answer("DescribeRepositories", 200, repositoriesJson({{"web"}}));
    aws.answer("CreateRepository", 200, test::fixture("ecr/CreateRepository.json"));
    RepositoryScreen s(aws);

    // "Create" waits for a name; blanks count.
    s.view->openCreateSheet();
    // Held as a QPointer so that the test can see the sheet go after Cancel.
    QPointer<ECRCreateRepositorySheet> sheet = s.view->createSheet();
    EXPECT_EQ(sheet->title(), "Create Repository");
    EXPECT_EQ(sheet->nameField()->placeholderText(), "Repository Name");
    EXPECT_EQ(sheet->mutabilityPicker()->currentText(), "Mutable");
    EXPECT_TRUE(sheet->scanOnPushBox()->isChecked());
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    sheet->nameField()->setText(" ");
    // The button only asks for text that is not empty; judging the name is left to AWS, as the
    // refused name further down shows.
    EXPECT_TRUE(sheet->defaultButton()->isEnabled());
    sheet->cancelButton()->click();
    EXPECT_TRUE(waitUntil([&] { return sheet.isNull(); }, kWait));
    EXPECT_TRUE(aws.requestsOf("CreateRepository").empty());

    // Set before the create, because the reload that follows it takes this answer and must bring
    // the new row.
    aws.answer("DescribeRepositories", 200,
               repositoriesJson({{"web"}, {"repo1", "IMMUTABLE", false}}));
    s.create("repo1", 1, false);
    // The whole body is compared, so a field added to or missing from the request fails the test,
    // not only a wrong value.
    EXPECT_EQ(aws.requestsOf("CreateRepository").at(0).json(),
              (json{{"repositoryName", "repo1"},
                    {"imageTagMutability", "IMMUTABLE"},
                    {"imageScanningConfiguration", {{"scanOnPush", false}}}}));
    ASSERT_EQ(columnTexts(s.table(), 0), QStringList({"web", "repo1"}));
    EXPECT_EQ(badgeAt(s.table(), 1, 2).text, "Immutable");
    EXPECT_EQ(badgeAt(s.table(), 1, 2).color, systemColor(SystemColor::blue));
    EXPECT_EQ(badgeAt(s.table(), 1, 3).text, "Disabled");
    EXPECT_FALSE(s.frame()->errorBanner()->isVisibleTo(s.view.get()));

    // A name AWS refuses: sent as typed, the sheet gone, the banner tells why, the rows stay.
    aws.answer("CreateRepository", 400, test::fixture("ecr/error-InvalidParameterException.json"));
    s.create("  Bad Name ", 0, true);
    // The blanks at both ends must arrive unchanged. back() is the latest request; the first one
    // belongs to "repo1".
    EXPECT_EQ(aws.requestsOf("CreateRepository").back().json()["repositoryName"], "  Bad Name ");
    EXPECT_EQ(aws.requestsOf("CreateRepository").back().json()["imageTagMutability"], "MUTABLE");
    EXPECT_TRUE(s.frame()->errorBanner()->isVisibleTo(s.view.get()));
    EXPECT_TRUE(s.frame()->errorBanner()->message().startsWith("Invalid parameter at 'repositoryName'"));
    // The failed create must leave the earlier rows in place, so the banner appears next to the
    // list and does not replace it.
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"web", "repo1"}));

    // Every opening starts from the first values.
    s.view->openCreateSheet();
    // The QPointer became null with the earlier sheet and now follows the new one, which must show
    // none of the values typed before.
    sheet = s.view->createSheet();
    EXPECT_TRUE(sheet->nameField()->text().isEmpty());
    EXPECT_EQ(sheet->mutabilityPicker()->currentText(), "Mutable");
    EXPECT_TRUE(sheet->scanOnPushBox()->isChecked());
    sheet->cancelButton()->click();
}

TEST(ECRRepositoryListView, ForceDeletesAfterTheAlertAndDropsItOnAChangeOfAccount) {
    RoutedFakeAws aws;
    aws.answer("DescribeRepositories", 200, repositoriesJson({{"web"}, {"api"}}));
    aws.answer("DeleteRepository", 200, "{}");
    RepositoryScreen s(aws);
    s.vm()->setSelectedId("api");
    s.view->detailView()->deleteButton()->click();
    QMessageBox* box = s.view->deleteConfirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Delete Repository");
    EXPECT_EQ(box->informativeText(),
              "Are you sure you want to delete repository \"api\"? This will force-delete the repository and all "
              "images within it.");
    // A null name still gives a complete sentence, with nothing between the quotes.
    EXPECT_EQ(ECRRepositoryListView::deleteMessage(QString()),
              "Are you sure you want to delete repository \"\"? This will force-delete the repository and all "
              "images within it.");

    // The gate holds back the answer to the reload, so the state between the delete and the fresh
    // list lasts long enough to be checked. It has to be in place before the click on Delete.
    test::Gate gate;
    aws.answerAfter("DescribeRepositories", gate, 200, repositoriesJson({{"web"}}));
    test::clickMessageBoxButton(box, "Delete");
    // The first request came from opening the screen; the second shows that the delete has been
    // answered and the reload is under way.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("DescribeRepositories").size() == 2; }, kWait));
    EXPECT_TRUE(s.frame()->busyVeil()->isActive()) << "the veil stays while the reload runs";
    // Delete stays disabled until the reload has ended, so a second delete cannot start from a row
    // that may already be gone.
    EXPECT_FALSE(s.view->detailView()->deleteButton()->isEnabled());
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isPerformingAction(); }, kWait));
    EXPECT_EQ(aws.requestsOf("DeleteRepository").at(0).json(), (json{{"repositoryName", "api"}, {"force", true}}));
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"web"}));
    EXPECT_FALSE(s.frame()->isInspectorShown()) << "the deleted repository is no longer inspected";
    // Without a selection there is nothing to inspect, so the toggle is disabled as well.
    EXPECT_FALSE(s.frame()->inspectorToggle()->isEnabled());

    // A confirmation open when the account changes is closed and sends nothing.
    s.vm()->setSelectedId("web");
    s.view->detailView()->deleteButton()->click();
    // The alert must be destroyed by the change of account, which the QPointer shows. Otherwise a
    // click on it could delete a repository of the same name in the other account.
    QPointer<QMessageBox> late = s.view->deleteConfirmation();
    s.app.select("other");
    EXPECT_TRUE(waitUntil([&] { return late.isNull(); }, kWait));
    ASSERT_TRUE(s.loaded());
    // Still the one request from the first half of the test; dropping the alert must not count as
    // confirming it.
    EXPECT_EQ(aws.requestsOf("DeleteRepository").size(), 1u);
}

TEST(ECRRepositoryListView, WithoutAProfileNothingIsAsked) {
    RoutedFakeAws aws;
    // The wait in the constructor ends at once here, as no load is started.
    RepositoryScreen s(aws, nullptr);
    EXPECT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::notConfigured);
    s.frame()->refreshAction()->trigger();
    // Counts requests of every kind, so neither opening the screen nor the explicit refresh may
    // have reached AWS.
    EXPECT_EQ(aws.transport().requestCount(), 0u);
}

// ---------------------------------------------------------------- images

struct ImageScreen : Screen<ECRImageListView> {
    // Waits for the repository names only. Images are not loaded until pick() chooses a
    // repository.
    explicit ImageScreen(RoutedFakeAws& aws, const char* profile = "work")
        : Screen(aws, NavigationItem::ecrImages, profile) {
        EXPECT_TRUE(namesLoaded());
    }
    bool namesLoaded() const { return waitUntil([&] { return !vm()->isLoadingRepositoryNames(); }, kWait); }
    // Does what a user does in the picker. setCurrentIndex alone does not emit activated, so the
    // signal is sent by hand. The name must match exactly, case included; an unknown name gives -1
    // and ends pick(), but not the test that called it.
    void pick(const QString& name) {
        const int index = view->repositoryPicker()->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        view->repositoryPicker()->setCurrentIndex(index);
        emit view->repositoryPicker()->activated(index);
        // Ends on success and on failure alike, so a test has to check the rows or the page
        // itself.
        EXPECT_TRUE(waitUntil([&] { return !vm()->isLoadingImages(); }, kWait));
    }
};

// All 64 digits are written out, so a check can tell the shortened text in the table from the
// whole digest in the inspector.
const std::string kLongDigest = digest("4f53cda18c2baa0c0354bb5f9a3ecbe5ed12ab4d8e11ba873c2f11161202b945");

// One image for each case: the first has two tags, a push date and severity counts; the second has
// no tag, no date and a scan in progress; the third has a failed scan and otherwise default
// values. The severities are deliberately not in the order the inspector shows.
void answerImages(RoutedFakeAws& aws) {
    aws.answer("DescribeImages", 200,
               imagesJson({{kLongDigest, {"v1.4.2", "latest"}, "COMPLETE", 52457315, 1714557600.0,
                            {{"MEDIUM", 3}, {"CRITICAL", 1}, {"LOW", 7}}},
                           {digest("bb"), {}, "IN_PROGRESS", 1536, std::nullopt},
                           {digest("cc"), {"untagged-build"}, "FAILED"}}));
}

TEST(ECRImageListView, PicksARepositoryListsItsImagesAndInspectsThem) {
    RoutedFakeAws aws;
    aws.answer("DescribeRepositories", 200, repositoriesJson({{"web"}, {"App"}, {"api"}}));
    answerImages(aws);
    ImageScreen s(aws);
    EXPECT_EQ(s.view->windowTitle(), "Images");
    EXPECT_EQ(s.frame()->searchField()->placeholderText(), "Filter images...");
    // The names are sorted for the picker, whatever order the service sent. Capitals come first
    // here, so "App" precedes "api", unlike in the sorted repository table.
    EXPECT_EQ(pickerTexts(s.view->repositoryPicker()), QStringList({"Select a repository...", "App", "api", "web"}));
    EXPECT_EQ(s.view->repositoryPicker()->accessibleName(), "Repository");
    EXPECT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::custom);
    EXPECT_EQ(s.frame()->placeholderView()->title(), "Select a Repository");
    EXPECT_TRUE(aws.requestsOf("DescribeImages").empty()) << "nothing loads before a repository is picked";
    EXPECT_FALSE(s.frame()->inspectorToggle()->isEnabled());

    s.pick("web");
    // The exact body shows that the picked name is sent and that up to 1000 images are asked for
    // in one page.
    EXPECT_EQ(aws.requestsOf("DescribeImages").at(0).json(), (json{{"maxResults", 1000}, {"repositoryName", "web"}}));
    ASSERT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::table);
    EXPECT_EQ(test::headerTexts(s.table()), QStringList({"Tags", "Digest", "Size", "Pushed At", "Scan Status"}));
    // Several tags share one cell, joined by a comma, and an image without tags gets a text of its
    // own so that its cell is not empty.
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"v1.4.2, latest", "<untagged>", "untagged-build"}));
    // The first 24 characters: "sha256:" takes 7, which leaves 17 digits.
    EXPECT_EQ(columnTexts(s.table(), 1).at(0), "sha256:4f53cda18c2baa0c0");
    // Units are steps of 1024: 52457315 / 1048576 is about 50.03, so "50 MB", where steps of 1000
    // would give 52. 1536 bytes are 1.5 KB and round up to 2.
    EXPECT_EQ(columnTexts(s.table(), 2), QStringList({"50 MB", "2 KB", "2 KB"}));
    EXPECT_EQ(columnTexts(s.table(), 3).at(1), "-");
    EXPECT_EQ(badgeAt(s.table(), 0, 4).text, "Complete");
    EXPECT_EQ(badgeAt(s.table(), 0, 4).color, systemColor(SystemColor::green));
    EXPECT_EQ(badgeAt(s.table(), 1, 4).text, "In Progress");
    EXPECT_EQ(badgeAt(s.table(), 1, 4).color, systemColor(SystemColor::orange));
    EXPECT_EQ(badgeAt(s.table(), 2, 4).color, systemColor(SystemColor::red));

    // The table keeps the service's order: no header sorts.
    test::clickHeader(s.table(), 0);
    test::clickHeader(s.table(), 1);
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"v1.4.2, latest", "<untagged>", "untagged-build"}));

    // Search.
    s.frame()->searchField()->setText("UNTAGGED");
    // The search ignores case and also matches the text shown for an image without tags, so the
    // second image is found although it has no tag at all.
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"<untagged>", "untagged-build"}));
    s.frame()->searchField()->setText("no such image");
    EXPECT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::noResults);
    // The filter has to go before the inspector is tested, as it leaves no row to select.
    s.frame()->searchField()->setText("");

    // The inspector.
    s.vm()->setSelectedId(qs(kLongDigest));
    ECRImageDetailView* d = s.view->detailView();
    EXPECT_TRUE(s.frame()->isInspectorShown());
    // The title is the first tag only; the full list stands in the row "Tags".
    EXPECT_EQ(d->titleLabel()->text(), "v1.4.2");
    EXPECT_EQ(test::found(d->propertyRow("Repository"), "the row \"Repository\"")->value(), "web");
    EXPECT_EQ(test::found(d->propertyRow("Digest"), "the row \"Digest\"")->value(), qs(kLongDigest))
        << "the inspector shows the whole digest";
    EXPECT_EQ(test::found(d->propertyRow("Digest"), "the row \"Digest\"")->copyButton()->toolTip(), "Copy Digest");
    test::found(d->propertyRow("Digest"), "the row \"Digest\"")->copyButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), qs(kLongDigest));
    EXPECT_EQ(test::found(d->propertyRow("Tags"), "the row \"Tags\"")->value(), "v1.4.2, latest");
    EXPECT_EQ(test::found(d->propertyRow("Size"), "the row \"Size\"")->value(), "50 MB");
    EXPECT_TRUE(test::found(d->propertyRow("Pushed At"), "the row \"Pushed At\"")->isVisibleTo(d));
    // The image carries no pull time, so its row is hidden in the same way as a missing push date.
    EXPECT_FALSE(test::found(d->propertyRow("Last Pulled"), "the row \"Last Pulled\"")->isVisibleTo(d));
    EXPECT_EQ(d->statusBadge()->text(), "Complete");
    EXPECT_TRUE(d->severityBlock()->isVisibleTo(d));
    // Sorted by name and not by how severe they are, hence LOW before MEDIUM, although the answer
    // lists MEDIUM first.
    EXPECT_EQ(d->severityRows(), (std::vector<std::pair<QString, QString>>{{"CRITICAL", "1"}, {"LOW", "7"}, {"MEDIUM", "3"}}));

    s.vm()->setSelectedId(qs(digest("bb")));
    // With no tag to use, the title falls back to the same 24 characters of the digest that the
    // table shows.
    EXPECT_EQ(d->titleLabel()->text(), qs(digest("bb")).left(24));
    EXPECT_EQ(test::found(d->propertyRow("Tags"), "the row \"Tags\"")->value(), "<untagged>");
    EXPECT_FALSE(test::found(d->propertyRow("Pushed At"), "the row \"Pushed At\"")->isVisibleTo(d));
    EXPECT_EQ(d->statusBadge()->color(), systemColor(SystemColor::orange));
    EXPECT_FALSE(d->severityBlock()->isVisibleTo(d)) << "no counts, no block";
    // The rows of the image inspected before must be gone, not merely hidden with their block.
    EXPECT_TRUE(d->severityRows().empty());

    // Back to no repository: the placeholder again, nothing loads.
    const size_t loads = aws.requestsOf("DescribeImages").size();
    // Entry 0 is the prompt, so choosing it means no repository; the request count taken above
    // must not change.
    s.view->repositoryPicker()->setCurrentIndex(0);
    emit s.view->repositoryPicker()->activated(0);
    EXPECT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::custom);
    EXPECT_EQ(aws.requestsOf("DescribeImages").size(), loads);

    // An empty repository.
    aws.answer("DescribeImages", 200, imagesJson({}));
    // The picked repository has no images, which leads to the empty page and not to the prompt
    // shown when none is picked.
    s.pick("api");
    EXPECT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::empty);
    EXPECT_EQ(s.frame()->placeholderView()->title(), "No Images");
    EXPECT_EQ(s.frame()->placeholderView()->description(), "No images found in this repository.");
}

TEST(ECRImageListView, RefreshLoadsTheNamesThenTheImages) {
    RoutedFakeAws aws;
    aws.answer("DescribeRepositories", 200, repositoriesJson({{"web"}}));
    answerImages(aws);
    ImageScreen s(aws);
    s.pick("web");
    s.frame()->refreshAction()->trigger();
    // The images are asked for only after the names have arrived. Waiting for isLoadingImages()
    // first could end too early, while the names are still on their way, so the second request is
    // waited for instead.
    EXPECT_TRUE(waitUntil([&] { return aws.requestsOf("DescribeImages").size() == 2; }, kWait));
    EXPECT_EQ(aws.requestsOf("DescribeRepositories").size(), 2u);
    EXPECT_TRUE(waitUntil([&] { return !s.vm()->isLoadingImages(); }, kWait));

    // While the names load, the picker is a spinner and Refresh waits.
    test::Gate gate;
    // The names are held back so that the spinner and the disabled Refresh can be seen before they
    // arrive.
    aws.answerAfter("DescribeRepositories", gate, 200, repositoriesJson({{"web"}}));
    s.frame()->refreshAction()->trigger();
    EXPECT_TRUE(s.view->repositorySpinner()->isVisibleTo(s.view.get()));
    EXPECT_FALSE(s.view->repositoryPicker()->isVisibleTo(s.view.get()));
    EXPECT_FALSE(s.frame()->refreshButton()->isEnabled());
    gate.open();
    EXPECT_TRUE(s.namesLoaded());
    // The picker must return once the names are there, in the place the spinner had taken.
    EXPECT_TRUE(s.view->repositoryPicker()->isVisibleTo(s.view.get()));
}

TEST(ECRImageListView, DeletesAfterTheAlertAndShowsWhatAwsCouldNotDelete) {
    RoutedFakeAws aws;
    aws.answer("DescribeRepositories", 200, repositoriesJson({{"web"}}));
    answerImages(aws);
    ImageScreen s(aws);
    s.pick("web");
    s.vm()->setSelectedId(qs(digest("bb")));
    s.view->detailView()->deleteButton()->click();
    QMessageBox* box = s.view->deleteConfirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Delete Image");
    EXPECT_EQ(box->informativeText(), "Are you sure you want to delete this image? This action cannot be undone.");
    test::clickMessageBoxButton(box, "Cancel");
    // Cancel must close the alert without a request; the selection stays, so Delete can be clicked
    // again below.
    EXPECT_TRUE(aws.requestsOf("BatchDeleteImage").empty());

    // AWS answers with a failure entry: the images reload and the banner says why.
    aws.answer("BatchDeleteImage", 200, test::fixture("ecr/BatchDeleteImage-notFound.json"));
    s.view->detailView()->deleteButton()->click();
    // The alert is fetched again because the first one was closed by Cancel.
    test::clickMessageBoxButton(s.view->deleteConfirmation(), "Delete");
    // The request is waited for before the flag, so that the second wait cannot end before the
    // delete has begun.
    ASSERT_TRUE(waitUntil([&] { return !aws.requestsOf("BatchDeleteImage").empty(); }, kWait));
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isPerformingAction(); }, kWait));
    // The image is named by its digest alone, which also works for this one, as it has no tag.
    EXPECT_EQ(aws.requestsOf("BatchDeleteImage").at(0).json(),
              (json{{"repositoryName", "web"}, {"imageIds", json::array({{{"imageDigest", digest("bb")}}})}}));
    // One load from pick() and one after the delete. The reload happens although nothing was
    // deleted, since a failure entry suggests that the rows are out of date.
    EXPECT_EQ(aws.requestsOf("DescribeImages").size(), 2u);
    EXPECT_TRUE(s.frame()->errorBanner()->isVisibleTo(s.view.get()));
    // The HTTP status is 200, so the message can only come from the failure entry in the body, and
    // it has to outlast the reload.
    EXPECT_EQ(s.frame()->errorBanner()->message(), "Requested image not found");
    EXPECT_FALSE(s.frame()->isInspectorShown()) << "the reload cleared the selection";
}

TEST(ECRImageListView, AChangeOfRegionEmptiesThePickerAndTheTable) {
    RoutedFakeAws aws;
    aws.answer("DescribeRepositories", 200, repositoriesJson({{"web"}, {"api"}}));
    answerImages(aws);
    ImageScreen s(aws);
    s.pick("web");
    s.vm()->setSelectedId(qs(digest("bb")));
    s.view->detailView()->deleteButton()->click();
    // Left open on purpose: it belongs to an image of the old region and must not outlive the
    // change.
    QPointer<QMessageBox> late = s.view->deleteConfirmation();

    test::Gate gate;
    // With the new names held back, the checks below see what the change of region clears by
    // itself, before any answer arrives.
    aws.answerAfter("DescribeRepositories", gate, 200, repositoriesJson({{"west-only"}}));
    s.app.app->setSelectedRegion(*AWSRegion::fromRawValue("us-west-2"));
    EXPECT_TRUE(waitUntil([&] { return late.isNull(); }, kWait)) << "the old region's confirmation closes";
    EXPECT_EQ(s.table()->model()->rowCount(), 0);
    EXPECT_EQ(s.view->repositoryPicker()->count(), 1) << "only \"Select a repository...\" while the names load";
    // The chosen name is dropped too, so images of "web" are not asked for in a region that may
    // not have it.
    EXPECT_TRUE(s.vm()->selectedRepositoryName().isEmpty());
    gate.open();
    EXPECT_TRUE(s.namesLoaded());
    // The old names must be replaced and not extended, and the new one is offered without being
    // picked.
    EXPECT_EQ(pickerTexts(s.view->repositoryPicker()), QStringList({"Select a repository...", "west-only"}));
    EXPECT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::custom);
    // Closing the alert because of the region must not send the delete it was asking about.
    EXPECT_TRUE(aws.requestsOf("BatchDeleteImage").empty());
}

TEST(ECRImageListView, ARefusedNameListSaysSoWithRetryInsteadOfAskingForARepository) {
    RoutedFakeAws aws;
    aws.answer("DescribeRepositories", 400, ecrError("AccessDeniedException", "not authorized"));
    // The constructor's wait ends here as well, because a refused request also ends the loading of
    // the names.
    ImageScreen s(aws);
    EXPECT_TRUE(s.vm()->isAccessDenied());
    EXPECT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::accessDenied)
        << "an empty picker under \"Select a Repository\" would read as a region without repositories";
    EXPECT_EQ(pickerTexts(s.view->repositoryPicker()), QStringList({"Select a repository..."}));
    ASSERT_NE(s.frame()->accessDeniedView()->retryButton(), nullptr);
    s.frame()->accessDeniedView()->retryButton()->click();
    // The first request was refused when the screen opened; the second proves that Retry asks for
    // the names again, with no repository picked.
    EXPECT_TRUE(waitUntil([&] { return aws.requestsOf("DescribeRepositories").size() == 2; }, kWait));
}

}  // namespace
}  // namespace pelko
