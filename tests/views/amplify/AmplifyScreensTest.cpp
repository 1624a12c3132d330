// The Amplify screens offscreen, against a fake Amplify: the app table sorted by a header click,
// the branch screen's picker, and the job screen from app to steps with Start Build, Refresh and
// the step cards' log links.

#include "Pelko/viewmodels/amplify/AmplifyAppViewModel.h"
#include "Pelko/viewmodels/amplify/AmplifyBranchViewModel.h"
#include "Pelko/viewmodels/amplify/AmplifyJobViewModel.h"
#include "Pelko/views/amplify/AmplifyAppDetailView.h"
#include "Pelko/views/amplify/AmplifyAppListView.h"
#include "Pelko/views/amplify/AmplifyBranchDetailView.h"
#include "Pelko/views/amplify/AmplifyBranchListView.h"
#include "Pelko/views/amplify/AmplifyJobDetailView.h"
#include "Pelko/views/amplify/AmplifyJobListView.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/ParentPager.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/StatusBadgeView.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/amplify/AmplifyTestSupport.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace pelko {
namespace {

using test::amplifyError;
using test::appsJson;
using test::branchesJson;
using test::clickHeader;
using test::clickMessageBoxButton;
using test::columnTexts;
using test::headerTexts;
using test::JobSpec;
using test::jobsJson;
using test::jobSummaryJson;
using test::RecordedRequest;
using test::RoutedFakeAws;
using test::StepSpec;
using test::stepsJson;
using test::TestApp;
using test::waitUntil;

// Includes the prompt at index 0, so the first real entry sits at index 1. The pick calls in these
// tests count the same way.
QStringList pickerTexts(const QComboBox* picker) {
    QStringList texts;
    for (int i = 0; i < picker->count(); ++i) texts << picker->itemText(i);
    return texts;
}

// The dialog may not exist yet when the click returns, so this waits for a child with that object
// name. On a timeout it returns null, which callers check before using the box.
QMessageBox* confirmation(QWidget* screen) {
    QMessageBox* box = nullptr;
    waitUntil([&] {
        box = screen->findChild<QMessageBox*>(QStringLiteral("confirmationDialog"));
        return box != nullptr;
    });
    return box;
}

// --- Apps

TEST(AmplifyAppListView, SortsOnlyOnAHeaderClickAndRefreshBringsTheApiOrderBack) {
    RoutedFakeAws aws;
    test::serveAmplify(aws);
    // The names are chosen to tell sort rules apart. A plain character comparison would put "Beta"
    // before "alpha" and "app-10" before "app-9"; the order expected below ignores case and
    // compares digits as numbers. As given, the list is sorted in neither direction, so a sort
    // during loading would be noticed.
    aws.answer("ListApps", 200,
               appsJson({{"id-10", "app-10"}, {"id-beta", "Beta"}, {"id-9", "app-9"}, {"id-alpha", "alpha"}}));
    TestApp app(aws);
    AmplifyAppListView view(*app.app);
    view.resize(1200, 700);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return !view.viewModel()->isLoading(); }));

    QTableView* table = view.frame()->tableView();
    EXPECT_EQ(view.windowTitle(), "Amplify Apps");
    EXPECT_EQ(view.frame()->searchField()->placeholderText(), "Search Amplify apps...");
    EXPECT_EQ(headerTexts(table),
              QStringList({"Name", "App ID", "Repository", "Platform", "Default Domain", "Updated"}));
    EXPECT_EQ(columnTexts(table, 0), QStringList({"app-10", "Beta", "app-9", "alpha"})) << "a load keeps the API's order";
    EXPECT_FALSE(view.frame()->model()->isColumnSortable(5)) << "\"Updated\" does not sort";

    clickHeader(table, 0);
    // The test does not fix which direction the first click gives. The first cell decides which
    // complete order to expect, and the two orders are exact reverses of each other.
    const QStringList sorted = columnTexts(table, 0);
    if (sorted.first() == "alpha") {
        EXPECT_EQ(sorted, QStringList({"alpha", "app-9", "app-10", "Beta"}));
    } else {
        EXPECT_EQ(sorted, QStringList({"Beta", "app-10", "app-9", "alpha"})) << "descending";
    }

    view.frame()->refreshButton()->click();
    // The first request came from showing the view and the second from Refresh. Waiting on
    // isLoading alone could succeed before the refresh had started.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("ListApps").size() == 2 && !view.viewModel()->isLoading(); }));
    EXPECT_EQ(columnTexts(table, 0), QStringList({"app-10", "Beta", "app-9", "alpha"}));

    view.viewModel()->setSelectedId("id-9");
    EXPECT_EQ(view.detailView()->titleLabel()->text(), "app-9");
    EXPECT_EQ(view.detailView()->copyIdButton()->toolTip(), "Copy App ID");
    EXPECT_EQ(view.detailView()->copyIdButton()->value(), "id-9");
    // A missing description keeps its row and shows "-", whereas a missing creation time leaves
    // its row out altogether.
    EXPECT_EQ(test::found(propertyRowLabelled(view.detailView(), "Description"), "the row \"Description\"")->value(),
              "-");
    EXPECT_EQ(propertyRowLabelled(view.detailView(), "Created"), nullptr) << "no creation time: no row";
    EXPECT_NE(propertyRowLabelled(view.detailView(), "Updated"), nullptr);
}

// --- Branches

TEST(AmplifyBranchListView, PickingAnAppListsItsBranches) {
    RoutedFakeAws aws;
    test::serveAmplify(aws);
    aws.answer("ListApps", 200, appsJson({{"app1", "Shop"}}));
    aws.answer("ListBranches", 200,
               branchesJson({{"main", "PRODUCTION", "Next.js", true}, {"exp", "SANDBOX", "Vue", false}}));
    TestApp app(aws);
    AmplifyBranchListView view(*app.app, new AmplifyBranchViewModel);
    view.resize(1200, 700);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return !view.viewModel()->isLoadingApps(); }));
    EXPECT_EQ(view.windowTitle(), "Branches");
    EXPECT_EQ(view.frame()->searchField()->placeholderText(), "Filter branches...");
    EXPECT_EQ(pickerTexts(view.appPicker()), QStringList({"Select an app...", "Shop"}));
    // Until an app is picked, the frame shows the placeholder page and not an empty table.
    EXPECT_EQ(view.frame()->currentPage(), ListScreenFrame::Page::custom);
    EXPECT_EQ(view.frame()->placeholderView()->title(), "Select an App");

    // QComboBox emits activated only for a choice made by the user, not for an index set in code,
    // so the test emits the signal itself. Index 1 is "Shop", after the prompt at 0.
    emit view.appPicker()->activated(1);
    ASSERT_TRUE(waitUntil([&] { return !view.viewModel()->isLoadingBranches(); }));
    ASSERT_EQ(view.frame()->currentPage(), ListScreenFrame::Page::table);
    QTableView* table = view.frame()->tableView();
    EXPECT_EQ(headerTexts(table), QStringList({"Branch Name", "Stage", "Framework", "Auto Build", "Jobs", "Updated"}));
    EXPECT_EQ(columnTexts(table, 0), QStringList({"main", "exp"}));
    EXPECT_EQ(columnTexts(table, 3), QStringList({"Yes", "No"}));
    // Row 1, column 1 is the stage of "exp". The badge is read from its own role as a CellBadge
    // and not from the display text.
    EXPECT_EQ(table->model()->index(1, 1).data(TableRole::BadgeRole).value<CellBadge>().text, "SANDBOX");

    view.viewModel()->setSelectedId("exp");
    EXPECT_EQ(view.detailView()->stageBadge()->text(), "SANDBOX");
    EXPECT_EQ(view.detailView()->copyNameButton()->toolTip(), "Copy branch name");
}

TEST(AmplifyBranchListView, AHiddenInspectorStaysHiddenWhenAnotherBranchIsSelected) {
    RoutedFakeAws aws;
    test::serveAmplify(aws);
    aws.answer("ListApps", 200, appsJson({{"app1", "Shop"}, {"app2", "Blog"}}));
    aws.answer("ListBranches", 200,
               branchesJson({{"main", "PRODUCTION", "Next.js", true}, {"exp", "SANDBOX", "Vue", false}}));
    TestApp app(aws);
    AmplifyBranchListView view(*app.app, new AmplifyBranchViewModel);
    view.resize(1200, 700);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return !view.viewModel()->isLoadingApps(); }));
    // Both apps are answered with the same two branches, so waiting for two items shows that the
    // list has been filled. The result is returned so that the caller can assert on it.
    const auto pickApp = [&](int index) {
        emit view.appPicker()->activated(index);
        return waitUntil([&] { return !view.viewModel()->isLoadingBranches() && view.viewModel()->items().size() == 2; });
    };
    ASSERT_TRUE(pickApp(1));
    view.viewModel()->setSelectedId("main");
    EXPECT_TRUE(view.frame()->isInspectorShown());
    // Hides the inspector as a user would. That choice has to last across selections within one
    // app and ends when another app is picked.
    view.frame()->inspectorToggle()->click();
    view.viewModel()->setSelectedId("exp");
    EXPECT_FALSE(view.frame()->isInspectorShown()) << "selecting another branch leaves the hidden inspector hidden";

    ASSERT_TRUE(pickApp(2));
    view.viewModel()->setSelectedId("main");
    EXPECT_TRUE(view.frame()->isInspectorShown()) << "picking an app shows it again";
}

// --- Jobs

struct JobScreen {
    // Builds its own app because the addresses handed to openURL have to be recorded. The callback
    // captures this, so the object must stay where it was constructed. When the constructor
    // returns, the app list has loaded and the app picker can be used.
    explicit JobScreen(RoutedFakeAws& aws) {
        AppViewModel::Dependencies deps;
        deps.preferences = std::make_shared<QSettings>(dir.filePath("preferences.ini"), QSettings::IniFormat);
        deps.homeDir = aws.homePath();
        deps.openURL = [this](const QUrl& url) { opened << url; };
        app = std::make_unique<AppViewModel>(deps);
        app->setSelectedRegion(*AWSRegion::fromRawValue("eu-west-1"));
        // The profile is looked up by name among those found under the fake's home directory, so
        // the order of the profiles does not matter.
        for (const AWSProfile& p : app->profiles()) {
            if (p.name == "work") app->setSelectedProfile(p);
        }
        view = std::make_unique<AmplifyJobListView>(*app);
        view->resize(1300, 800);
        view->show();
        // EXPECT is used because the fatal ASSERT macros return from the function, which a
        // constructor does not allow. A timeout here is recorded but does not stop the test.
        EXPECT_TRUE(waitUntil([&] { return !vm()->isLoadingApps(); }));
    }
    AmplifyJobViewModel* vm() const { return view->viewModel(); }
    ListScreenFrame* frame() const { return view->frame(); }
    QTableView* table() const { return frame()->tableView(); }
    // The helpers build on each other: picking an app loads the branches, picking a branch loads
    // the jobs, and selecting a job loads its steps. Each waits for its own load, so a test can
    // call them in that order without further waits.
    void pickApp(int index) {
        emit view->appPicker()->activated(index);
        EXPECT_TRUE(waitUntil([&] { return !vm()->isLoadingBranches(); }));
    }
    void pickBranch(int index) {
        emit view->branchPicker()->activated(index);
        EXPECT_TRUE(waitUntil([&] { return !vm()->isLoadingJobs(); }));
    }
    void selectJob(const QString& id) {
        // Waits for the steps as well, since the step cards are built from that second request. A
        // failed load also ends the wait, which the test of a finished job relies on.
        vm()->setSelectedId(id);
        EXPECT_TRUE(waitUntil([&] { return !vm()->isLoadingSteps(); }));
    }

    // Members are destroyed in reverse order. The view goes before the app it was built on, and
    // both go before the list and the directory that the app's callbacks and preferences use.
    QTemporaryDir dir;
    QList<QUrl> opened;
    std::unique_ptr<AppViewModel> app;
    std::unique_ptr<AmplifyJobListView> view;
};

// Everything after the question mark is the signed part. The tests expect it to be missing from
// the tooltip but present in the address that is opened.
constexpr const char* kSignedLogUrl =
    "https://logs.example.com/build.txt?X-Amz-Algorithm=AWS4-HMAC-SHA256&X-Amz-Credential=ASIAEXAMPLE%2F20260102%2Fus-east-1%2Fs3%2Faws4_request&X-Amz-Security-Token=FwoGZXIvYXdzEXAMPLE&X-Amz-Signature=0123abcd";

// Sets up one complete path from app to steps. A test may call answer again for one action to
// replace only that reply, as some do for ListApps and GetJob.
void serveJobs(RoutedFakeAws& aws) {
    test::serveAmplify(aws);
    aws.answer("ListApps", 200, appsJson({{"d1a2b3c4e5", "storefront"}}));
    aws.answer("ListBranches", 200, branchesJson({{"main"}, {"feature/login"}}));
    // Job 3 is running and has no end time. Job 2 has both times, 1767398525 - 1767398400 = 125
    // seconds, shown as "2m 5s". Job 1 has neither time and shows "-", and its status is one
    // without a display text of its own.
    aws.answer("ListJobs", 200,
               jobsJson({{"3", "RUNNING", "WEB_HOOK", "c0ffee1", "Fix login", 1767398400, std::nullopt},
                         {"2", "SUCCEED", "RELEASE", "b0ffee2", "Release", 1767398400, 1767398525},
                         {"1", "PAUSED", "MANUAL", "a0ffee3", "Old", std::nullopt, std::nullopt}}));
    // The same two steps are returned whichever job is asked for. One log address is https and the
    // other is a file address, so one reply covers both a step with a log link and a step without
    // one.
    aws.answer("GetJob", 200,
               // A log address is signed: its query is a credential.
               stepsJson({{"BUILD", "SUCCEED", kSignedLogUrl},
                          {"DEPLOY", "FAILED", "file:///etc/passwd", "Deployment failed"}}));
    aws.answer("StartJob", 200, jobSummaryJson({"4", "PENDING"}));
    aws.answer("StopJob", 200, jobSummaryJson({"3", "CANCELLING"}));
}

TEST(AmplifyJobListView, FromAppToSteps) {
    RoutedFakeAws aws;
    serveJobs(aws);
    JobScreen s(aws);
    EXPECT_EQ(s.view->windowTitle(), "Jobs");
    EXPECT_EQ(pickerTexts(s.view->appPicker()), QStringList({"Select an app...", "storefront"}));
    EXPECT_FALSE(s.view->branchPicker()->isEnabled()) << "no branch without an app";
    EXPECT_EQ(s.frame()->placeholderView()->title(), "Select an App");
    EXPECT_FALSE(s.view->startBuildButton()->isVisible());

    // Picking an app enables the branch picker, but the table still waits for a branch, so the
    // placeholder changes its request from app to branch.
    s.pickApp(1);
    EXPECT_EQ(s.vm()->selectedAppId(), "d1a2b3c4e5");
    EXPECT_TRUE(s.view->branchPicker()->isEnabled());
    EXPECT_EQ(pickerTexts(s.view->branchPicker()), QStringList({"Select a branch...", "main", "feature/login"}));
    EXPECT_EQ(s.frame()->placeholderView()->title(), "Select a Branch");

    s.pickBranch(2);
    // The slash belongs to the branch name and must be sent as %2F. Unescaped, it would split the
    // name into two path segments and address a different resource.
    EXPECT_EQ(aws.requestsOf("ListJobs").back().path(), "/apps/d1a2b3c4e5/branches/feature%2Flogin/jobs");
    ASSERT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::table);
    EXPECT_EQ(headerTexts(s.table()), QStringList({"Job ID", "Status", "Type", "Commit", "Started", "Duration"}));
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"3", "2", "1"}));
    EXPECT_EQ(columnTexts(s.table(), 2), QStringList({"Webhook", "Release", "Manual"}));
    EXPECT_EQ(columnTexts(s.table(), 5), QStringList({"In progress", "2m 5s", "-"}));
    // A known status is shown in its display form, so SUCCEED becomes "Succeed". PAUSED in the
    // next row appears exactly as the service sent it, so an unfamiliar status stays readable
    // instead of going blank.
    EXPECT_EQ(s.table()->model()->index(1, 1).data(TableRole::BadgeRole).value<CellBadge>().text, "Succeed");
    EXPECT_EQ(s.table()->model()->index(2, 1).data(TableRole::BadgeRole).value<CellBadge>().text, "PAUSED");
    EXPECT_TRUE(s.view->startBuildButton()->isVisible());
    EXPECT_EQ(s.view->startBuildButton()->toolTip(), "Start a new build");

    s.selectJob("3");
    AmplifyJobDetailView* detail = s.view->detailView();
    ASSERT_TRUE(s.frame()->isInspectorShown());
    EXPECT_EQ(detail->titleLabel()->text(), "Job 3");
    EXPECT_EQ(detail->copyIdButton()->toolTip(), "Copy Job ID");
    EXPECT_EQ(detail->statusIndicator()->labelText(), "Running");
    ASSERT_NE(detail->stopButton(), nullptr) << "a running job can be stopped";
    EXPECT_EQ(test::found(propertyRowLabelled(detail, "Type"), "the row \"Type\"")->value(), "Webhook");
    // Without an end time there is neither an Ended nor a Duration row in the inspector, although
    // the table cell for the same job says "In progress".
    EXPECT_EQ(propertyRowLabelled(detail, "Ended"), nullptr);
    EXPECT_EQ(propertyRowLabelled(detail, "Duration"), nullptr);
    const auto cards = detail->stepsContent()->findChildren<QWidget*>(QStringLiteral("stepCard"));
    ASSERT_EQ(cards.size(), 2);
    // The cards follow the order of the steps in the reply: card 0 is BUILD and card 1 is DEPLOY,
    // the failed one that carries a reason.
    EXPECT_EQ(test::child<QLabel>(cards[1], QStringLiteral("stepReason"))->text(), "Deployment failed");
    EXPECT_EQ(test::child<QLabel>(cards[0], QStringLiteral("stepDuration"))->text(), "0m 25s");

    // A finished job has no Stop section; its steps failing to load say so without a banner.
    aws.answer("GetJob", 404, amplifyError("NotFoundException", "no such job"));
    s.selectJob("2");
    EXPECT_EQ(detail->stopButton(), nullptr);
    EXPECT_EQ(test::found(propertyRowLabelled(detail, "Duration"), "the row \"Duration\"")->value(), "2m 5s");
    ASSERT_NE(detail->stepsContent()->findChild<QLabel*>(QStringLiteral("noStepsLabel")), nullptr);
    EXPECT_EQ(test::child<QLabel>(detail->stepsContent(), QStringLiteral("noStepsLabel"))->text(),
              "No steps available");
    // The failure stays inside the steps area. The screen's error message remains unset, so the
    // job table is not covered by an error about one job's steps.
    EXPECT_EQ(s.vm()->errorMessage(), std::nullopt);
}

TEST(AmplifyJobListView, AHiddenInspectorStaysHiddenWhenAnotherJobIsSelected) {
    RoutedFakeAws aws;
    serveJobs(aws);
    // Must come before JobScreen is built, because its constructor loads the apps. The second app
    // is needed so that the test can switch away and back to a visible inspector.
    aws.answer("ListApps", 200, appsJson({{"d1a2b3c4e5", "storefront"}, {"f6a7b8c9d0", "blog"}}));
    JobScreen s(aws);
    s.pickApp(1);
    s.pickBranch(1);
    s.selectJob("3");
    ASSERT_TRUE(s.frame()->isInspectorShown());
    s.frame()->inspectorToggle()->click();
    ASSERT_FALSE(s.frame()->isInspectorShown());
    s.selectJob("2");
    EXPECT_FALSE(s.frame()->isInspectorShown()) << "selecting another job leaves the hidden inspector hidden";

    s.pickApp(2);
    // The new app starts without a branch, so one has to be picked again before there are jobs to
    // select.
    s.pickBranch(1);
    s.selectJob("1");
    EXPECT_TRUE(s.frame()->isInspectorShown()) << "choosing an app shows it again";
}

TEST(AmplifyJobListView, StartBuildAsksThenStartsOneBuildAndReloadsTheJobs) {
    RoutedFakeAws aws;
    serveJobs(aws);
    JobScreen s(aws);
    s.pickApp(1);
    s.pickBranch(2);
    // Picking the branch has already loaded the jobs, so the reload is measured against this count
    // and not against a fixed number.
    const size_t loadsBefore = aws.requestsOf("ListJobs").size();

    s.view->startBuildButton()->click();
    // The click only opens the question. The request is sent after the button in the box is
    // pressed, and the box names the branch that will be built.
    QMessageBox* box = confirmation(s.view.get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Start Build?");
    EXPECT_EQ(box->informativeText(), "Start a new build for branch \"feature/login\"?");
    clickMessageBoxButton(box, "Start Build");
    // Checked right after the click and before any wait: the button has to be disabled while the
    // start is still running, or a quick second click could start another build.
    EXPECT_FALSE(s.view->startBuildButton()->isEnabled()) << "no second build while one starts";
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isPerformingAction(); }));
    ASSERT_EQ(aws.requestsOf("StartJob").size(), 1u);
    EXPECT_EQ(aws.requestsOf("StartJob")[0].body, R"({"jobType":"RELEASE"})");
    // Exactly one reload follows the start, which is how the new job can reach the table. More
    // would mean needless requests, and none would leave the list out of date.
    EXPECT_EQ(aws.requestsOf("ListJobs").size(), loadsBefore + 1);
    EXPECT_TRUE(s.view->startBuildButton()->isEnabled());
}

TEST(AmplifyJobListView, StopBuildAsksWithTheJobId) {
    RoutedFakeAws aws;
    serveJobs(aws);
    JobScreen s(aws);
    s.pickApp(1);
    s.pickBranch(1);
    s.selectJob("3");
    // Job 3 is chosen because it is running; for a finished job stopButton returns null.
    s.view->detailView()->stopButton()->click();
    QMessageBox* box = confirmation(s.view.get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Stop Build?");
    EXPECT_EQ(box->informativeText(), "Are you sure you want to stop job 3?");
    clickMessageBoxButton(box, "Stop Build");
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isPerformingAction(); }));
    ASSERT_EQ(aws.requestsOf("StopJob").size(), 1u);
    // The path has to name the app, the branch and the job from the current selection. It is read
    // from the recorded request, so the reload that clears the selection does not affect it.
    EXPECT_EQ(aws.requestsOf("StopJob")[0].path(), "/apps/d1a2b3c4e5/branches/main/jobs/3/stop");
    EXPECT_TRUE(s.vm()->selectedId().isEmpty()) << "the reload clears the selection";
}

TEST(AmplifyJobListView, RefreshKeepsTheChosenBranchAndReloadsItsJobs) {
    RoutedFakeAws aws;
    serveJobs(aws);
    JobScreen s(aws);
    s.pickApp(1);
    s.pickBranch(1);
    const size_t loadsBefore = aws.requestsOf("ListJobs").size();
    s.frame()->refreshButton()->click();
    // Both conditions are needed. The flag alone is still false just after the click, and the
    // count alone is reached while the reply may be on its way.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("ListJobs").size() == loadsBefore + 1 && !s.vm()->isLoadingJobs(); }));
    // One request came from opening the screen and one from Refresh. Refresh therefore starts
    // again from the apps, and the branch must survive that reload in the view model as well as in
    // the picker.
    EXPECT_EQ(aws.requestsOf("ListApps").size(), 2u);
    EXPECT_EQ(s.vm()->selectedBranchName(), "main");
    EXPECT_EQ(s.view->branchPicker()->currentText(), "main");
    EXPECT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::table);
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"3", "2", "1"}));
}

TEST(AmplifyJobListView, ViewLogsOnlyForWebAddresses) {
    RoutedFakeAws aws;
    serveJobs(aws);
    JobScreen s(aws);
    s.pickApp(1);
    s.pickBranch(1);
    s.selectJob("2");
    const auto cards = s.view->detailView()->stepsContent()->findChildren<QWidget*>(QStringLiteral("stepCard"));
    ASSERT_EQ(cards.size(), 2);
    // The link is looked up inside a single card, so a link in the other card cannot satisfy the
    // check.
    auto* https = cards[0]->findChild<QToolButton*>(QStringLiteral("viewLogsLink"));
    ASSERT_NE(https, nullptr) << "an https log address is a link";
    EXPECT_EQ(https->text(), "View Logs");
    // The tooltip keeps host and path, enough to recognise the log. The query works as a
    // credential, so it must not appear on screen.
    EXPECT_EQ(https->toolTip(), "logs.example.com/build.txt") << "the signed part of the address is not shown";
    EXPECT_EQ(cards[1]->findChild<QToolButton*>(QStringLiteral("viewLogsLink")), nullptr)
        << "a file: address is no link";
    https->click();
    // The click reaches the recording openURL set up by JobScreen, so no browser starts. The list
    // is empty before this, so the size also shows that one click opens one address.
    ASSERT_EQ(s.opened.size(), 1);
    // The query must arrive unchanged, because the signature is part of it and the address would
    // be refused without it.
    EXPECT_EQ(s.opened[0], QUrl(kSignedLogUrl)) << "the link opens the whole signed address";
}

TEST(AmplifyScreens, TheSidebarEntriesMakeTheScreens) {
    RoutedFakeAws aws;
    test::serveAmplify(aws);
    aws.answer("ListApps", 200, appsJson({}));
    TestApp app(aws);
    // The screens have no parent widget, so the pointers own them. Declared after the app, they
    // are destroyed before it.
    std::unique_ptr<QWidget> apps(makeScreen(NavigationItem::amplifyApps, *app.app));
    std::unique_ptr<QWidget> branches(makeScreen(NavigationItem::amplifyBranches, *app.app));
    std::unique_ptr<QWidget> jobs(makeScreen(NavigationItem::amplifyJobs, *app.app));
    // dynamic_cast gives null for a screen of another type, so a navigation entry wired to the
    // wrong screen fails here even though some widget was made.
    EXPECT_NE(dynamic_cast<AmplifyAppListView*>(apps.get()), nullptr);
    EXPECT_NE(dynamic_cast<AmplifyBranchListView*>(branches.get()), nullptr);
    EXPECT_NE(dynamic_cast<AmplifyJobListView*>(jobs.get()), nullptr);
    // Work the screens may have started is drained while they, the app and the fake still exist.
    // Their destruction begins right after this line.
    test::drainAsync();
}

}  // namespace
}  // namespace pelko
