/*
 * Drives ContentView windows over a shared AppViewModel and checks that service, screen, sidebar
 * and pickers stay in step. Changes come from three sides: calls on the window, input in its
 * sidebar, and state set on the AppViewModel, which reaches every open window. Screens that are
 * left are destroyed through Qt's deferred deletion, so the tests flush those events before they
 * check that a screen is gone or count what remains. The last test runs a sign-in against a local
 * stub server across two windows and the settings.
 */
#include "Pelko/app/ContentView.h"

#include "ShellTestSupport.h"
#include "Pelko/views/profiles/ProfilePickerView.h"
#include "Pelko/views/profiles/SSOSignInSheet.h"
#include "Pelko/views/profiles/SettingsWindow.h"
#include "support/SSOStubServer.h"
#include "Pelko/views/profiles/RegionPickerView.h"
#include "Pelko/views/shell/ScreenPlaceholderView.h"
#include "Pelko/views/shell/SidebarView.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace pelko {
namespace {

using test::ShellFixture;

// Deferred deletions normally wait for the event loop, which these tests mostly do not run, so
// they are delivered by hand.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The title of the detail column's placeholder ("EC2 Instances" for a screen not built yet,
// "Select a Service" for none).
QString detailTitle(const ContentView& window) {
    auto* placeholder = qobject_cast<ScreenPlaceholderView*>(window.detail());
    // Real screens carry their title as the widget's window title.
    return placeholder ? placeholder->title() : window.detail()->windowTitle();
}

// How many screens the detail column holds (after pending deletions ran).
qsizetype screensInDetailColumn(const ContentView& window) {
    // Counts only direct children of the container that holds the current screen, so the widgets
    // inside a screen do not add to the number.
    flushDeletes();
    return window.detail()->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size();
}

std::string itemName(std::optional<NavigationItem> item) {
    return item ? std::string(item->rawValue()) : std::string("<none>");
}

// Windows are locals of the test bodies and are gone before TearDown, which flushes what they left
// while app still exists.
class ContentViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The files have to be in place before makeApp, since the tests expect profiles from them,
        // such as "default" and "dev".
        fx.writeSampleFiles();
        app = fx.makeApp();
    }
    void TearDown() override { flushDeletes(); }

    // Declared before app so that it is destroyed after it.
    ShellFixture fx;
    std::unique_ptr<AppViewModel> app;
};

TEST_F(ContentViewTest, NewWindowStartsOnEC2InstancesWithTheMinimumSize) {
    ContentView window(*app);
    EXPECT_EQ(window.selectedService(), AWSService::ec2);
    EXPECT_EQ(itemName(window.selectedNavItem()), "EC2");
    EXPECT_EQ(detailTitle(window), "EC2 Instances");
    EXPECT_EQ(window.minimumSize(), QSize(900, 500));
    // Qt holds a resize to the minimum size, so asking for 400 by 200 must still leave at least
    // 900 by 500.
    window.resize(400, 200);
    EXPECT_GE(window.width(), 900);
    EXPECT_GE(window.height(), 500);
    EXPECT_EQ(window.sidebar()->screenList()->selectedItems().size(), 1);
    EXPECT_EQ(window.regionPicker()->text(), "us-east-1");
    EXPECT_EQ(window.profilePicker()->text(), "default");
}

TEST_F(ContentViewTest, PickingAServiceShowsItsFirstScreen) {
    struct Case {
        AWSService service;
        const char* item;
        const char* title;
    };
    // The sidebar name and the screen title are separate texts and can differ: "Cost Dashboard"
    // opens a screen titled "Cost Explorer". One window runs through all rows, so each step is a
    // real change of service.
    const std::vector<Case> cases = {
        {AWSService::iam, "IAM Groups", "Groups"},
        {AWSService::elb, "Load Balancers (ELB)", "Load Balancers"},
        {AWSService::apiGateway, "APIs (API GW)", "APIs"},
        {AWSService::vpc, "VPCs", "VPCs"},
        {AWSService::costExplorer, "Cost Dashboard", "Cost Explorer"},
    };
    ContentView window(*app);
    for (const Case& c : cases) {
        window.chooseService(c.service);
        EXPECT_EQ(itemName(window.selectedNavItem()), c.item) << c.service.rawValue();
        EXPECT_EQ(detailTitle(window), c.title) << c.service.rawValue();
        EXPECT_EQ(window.sidebar()->servicePicker()->currentText().toStdString(), c.service.rawValue());
    }
}

TEST_F(ContentViewTest, OneScreenAtATimeDestroyedOnLeave) {
    ContentView window(*app);
    // A QPointer turns null when its widget is destroyed, which lets the test observe the deletion
    // without touching freed memory.
    QPointer<QWidget> first = window.detail();
    ASSERT_TRUE(first);

    window.chooseNavItem(NavigationItem(NavigationItem::volumes));
    QPointer<QWidget> second = window.detail();
    // Compared before the flush, because once first is null any new screen would pass.
    EXPECT_NE(second.data(), first.data());
    flushDeletes();
    EXPECT_TRUE(first.isNull()) << "the screen left must be destroyed";
    EXPECT_EQ(screensInDetailColumn(window), 1) << "only the selected screen exists";

    // Picking the service already selected changes nothing.
    window.chooseService(AWSService::ec2);
    // The window stays on Volumes; choosing EC2 again does not jump back to that service's first
    // screen.
    EXPECT_EQ(window.detail(), second.data());

    // Coming back builds a new screen.
    window.chooseNavItem(NavigationItem(NavigationItem::ec2));
    flushDeletes();
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(detailTitle(window), "EC2 Instances");
}

TEST_F(ContentViewTest, ClearingTheScreenSelectionShowsThePlaceholderAndKeepsTheService) {
    ContentView window(*app);
    window.chooseService(AWSService::rds);
    window.chooseNavItem(std::nullopt);
    EXPECT_EQ(window.selectedService(), AWSService::rds);
    auto* placeholder = qobject_cast<ScreenPlaceholderView*>(window.detail());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->title(), "Select a Service");
    EXPECT_EQ(placeholder->description(), "Choose a service from the sidebar.");
    EXPECT_EQ(placeholder->symbolName(), "cloud");

    window.chooseNavItem(NavigationItem(NavigationItem::rdsSnapshots));
    EXPECT_EQ(detailTitle(window), "DB Snapshots");
    window.chooseNavItem(std::nullopt);
    // Starts from an empty screen selection: a new service must still select its own first screen.
    window.chooseService(AWSService::sqs);
    EXPECT_EQ(itemName(window.selectedNavItem()), "Queues");
}

TEST_F(ContentViewTest, TheSidebarDrivesTheWindow) {
    ContentView window(*app);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // QComboBox emits activated only when the user picks an entry, not when code sets the index,
    // so the signal is emitted directly. The 5 depends on the order of the services in the picker.
    emit window.sidebar()->servicePicker()->activated(5);  // IAM
    EXPECT_EQ(window.selectedService(), AWSService::iam);
    EXPECT_EQ(itemName(window.selectedNavItem()), "IAM Groups");
    QListWidget* list = window.sidebar()->screenList();
    // Item views take mouse events on their viewport, and visualItemRect gives coordinates in it.
    // Item 2 is the third row, IAM Roles.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(itemName(window.selectedNavItem()), "IAM Roles");
    EXPECT_EQ(detailTitle(window), "Roles");
    EXPECT_FALSE(window.regionPicker()->isEnabled()) << "IAM is global";
    EXPECT_EQ(window.regionPicker()->text(), "Global");
}

TEST_F(ContentViewTest, NavigationRequestsSwitchServiceAndScreen) {
    ContentView window(*app);
    app->setPendingNavigation(NavigationRequest{NavigationItem::subnets, "subnet-1"});
    EXPECT_EQ(window.selectedService(), AWSService::vpc);
    EXPECT_EQ(itemName(window.selectedNavItem()), "Subnets");
    EXPECT_EQ(detailTitle(window), "Subnets");
    EXPECT_TRUE(app->pendingNavigation().has_value()) << "only the target screen clears the request";

    app->setPendingNavigation(NavigationRequest{NavigationItem::iamRoles, "role-a"});
    EXPECT_EQ(window.selectedService(), AWSService::iam);
    EXPECT_EQ(itemName(window.selectedNavItem()), "IAM Roles");

    // Another screen of the same service: only the screen changes.
    app->setPendingNavigation(NavigationRequest{NavigationItem::iamUsers, "alice"});
    EXPECT_EQ(itemName(window.selectedNavItem()), "IAM Users");

    // The screen already shown stays, with its state.
    QPointer<QWidget> shown = window.detail();
    // Same screen as the request before, but another resource ("bob" after "alice"): the widget
    // must be kept, not rebuilt.
    app->setPendingNavigation(NavigationRequest{NavigationItem::iamUsers, "bob"});
    flushDeletes();
    EXPECT_EQ(window.detail(), shown.data());

    // Cleared and stored again: handled again.
    window.chooseService(AWSService::s3);
    // Storing an empty request must leave the window on S3. The request stored next equals the
    // last one and still has to move the window.
    app->setPendingNavigation(std::nullopt);
    EXPECT_EQ(window.selectedService(), AWSService::s3);
    app->setPendingNavigation(NavigationRequest{NavigationItem::iamUsers, "bob"});
    EXPECT_EQ(itemName(window.selectedNavItem()), "IAM Users");
}

TEST_F(ContentViewTest, ARequestMovesEveryOpenWindowButNotOneOpenedLater) {
    ContentView first(*app);
    ContentView second(*app);
    // Puts the two windows on different services first, so both have to move to reach VPC.
    second.chooseService(AWSService::lambda);
    app->setPendingNavigation(NavigationRequest{NavigationItem::natGateways, "nat-1"});
    for (ContentView* window : {&first, &second}) {
        EXPECT_EQ(window->selectedService(), AWSService::vpc);
        EXPECT_EQ(itemName(window->selectedNavItem()), "NAT Gateways");
        EXPECT_EQ(detailTitle(*window), "NAT Gateways");
    }
    ContentView later(*app);
    EXPECT_EQ(itemName(later.selectedNavItem()), "EC2") << "a pending request is not replayed";
}

TEST_F(ContentViewTest, ProfileAndRegionChangesKeepTheScreen) {
    ContentView window(*app);
    window.chooseService(AWSService::dynamoDB);
    QPointer<QWidget> shown = window.detail();
    app->setSelectedRegion(AWSRegion::euCentral1);
    // The region was chosen just before, and the checks below expect eu-central-1 to survive the
    // change of profile. "dev" must be among the sample profiles, as the result is dereferenced
    // unchecked.
    app->setSelectedProfile(*test::findProfile(*app, "dev"));
    flushDeletes();
    EXPECT_EQ(window.detail(), shown.data());
    EXPECT_EQ(window.regionPicker()->text(), "eu-central-1");
    EXPECT_EQ(window.profilePicker()->text(), "dev");
}

TEST_F(ContentViewTest, WalksAllSixtyScreens) {
    ContentView window(*app);
    // Services and screens come from the model's own lists, so a newly added one is walked without
    // a change here.
    for (AWSService service : AWSService::allCases()) {
        window.chooseService(service);
        for (NavigationItem item : service.navigationItems()) {
            window.chooseNavItem(item);
            // An assertion that ends the test, because the count below dereferences the current
            // screen.
            ASSERT_NE(window.detail(), nullptr) << item.rawValue();
            EXPECT_EQ(itemName(window.selectedNavItem()), std::string(item.rawValue()));
            EXPECT_EQ(screensInDetailColumn(window), 1) << "exactly one screen after " << item.rawValue();
        }
    }
}

TEST(ContentViewSignInTest, TheSignInSheetOpensAndClosesInEveryWindowAndSettingsTogether) {
    ShellFixture fx;
    fx.writeSampleFiles();
    // Declared before app, so the server outlives the client that talks to it.
    test::SSOStubServer stub;
    {
        // The configuration is shared with the running server, so it is changed under its lock.
        // The inner block releases the lock before any request is made.
        std::lock_guard<std::mutex> guard(stub.lock());
        // "authorization_pending" tells a device sign-in to keep polling. A thousand such answers
        // keep it from finishing before the test cancels it.
        stub.config().createTokenErrors = std::deque<std::string>(1000, "authorization_pending");
    }
    auto app = fx.makeApp(fx.loginServiceFor(stub.baseUrl()));
    ContentView first(*app);
    ContentView second(*app);
    SettingsWindow settings(*app);
    for (QWidget* w : std::initializer_list<QWidget*>{&first, &second, &settings}) {
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    // Asks the presenters anew on each call, since a stored pointer would not show that a sheet
    // has closed and become null.
    auto sheets = [&] {
        return std::vector<SSOSignInSheet*>{first.signInSheetPresenter()->sheet(), second.signInSheetPresenter()->sheet(),
                                            settings.signInSheetPresenter()->sheet()};
    };

    app->signIn(*test::findProfile(*app, "sso-a"));
    for (SSOSignInSheet* sheet : sheets()) {
        ASSERT_NE(sheet, nullptr) << "every window presents the sheet";
        EXPECT_TRUE(sheet->isVisible());
    }
    // The authorization arrives asynchronously; qWaitFor keeps processing events for up to 10
    // seconds until it is there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->pendingSSOAuthorization().has_value(); }, 10000));

    // Escape in one window cancels the sign-in, which closes the sheet everywhere.
    sheets()[1]->reject();
    EXPECT_EQ(app->signingInProfile(), std::nullopt);
    for (SSOSignInSheet* sheet : sheets()) EXPECT_EQ(sheet, nullptr);
}

}  // namespace
}  // namespace pelko
