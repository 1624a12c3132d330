// The IAM users screen offscreen, against a fake IAM: texts, columns with named relative dates,
// sorting on a header click only, navigation by user name, a region change loading nothing, the
// split with its four tabs, the confirmations, the create sheet and the attach and add sheets with
// a failing item; one part at a time read as focused as Tab goes round.

#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/ContentStack.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/ErrorBannerView.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/ResourceLinkButton.h"
#include "Pelko/views/iam/AddUserToGroupsSheet.h"
#include "Pelko/views/iam/AttachPolicyToUserSheet.h"
#include "Pelko/views/iam/CreateIAMNameSheet.h"
#include "Pelko/views/iam/IAMUserAccessKeysTableView.h"
#include "Pelko/views/iam/IAMUserDetailTabsView.h"
#include "Pelko/views/iam/IAMUserDetailView.h"
#include "Pelko/views/iam/IAMUserGroupsTableView.h"
#include "Pelko/views/iam/IAMNewAccessKeySheet.h"
#include "Pelko/views/iam/IAMUserListView.h"
#include "Pelko/views/iam/IAMUserPoliciesTableView.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "support/ui/EventLoopWaits.h"
#include "support/ui/KeyboardWalk.h"
#include "support/ui/PlatformAccessibility.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/iam/IAMTestSupport.h"
#include "support/ui/SubTableClicks.h"
#include "support/ui/Found.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QMimeData>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <functional>

namespace pelko {
namespace {

using test::answerIAM;
using test::columnTexts;
using test::RoutedFakeAws;
using test::TestApp;
using test::UserDetailSpec;
using test::UserSpec;
using test::waitUntil;
using ::testing::ElementsAre;

// Dates are counted back from the clock, so the relative texts the tests expect stay the same on
// whatever day they run. The result is whole seconds in UTC, in ISO form as IAM's answers carry
// them.
std::string isoAgo(std::chrono::hours ago) {
    const auto t = std::chrono::system_clock::now() - ago;
    return QDateTime::fromSecsSinceEpoch(std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count(),
                                         Qt::UTC)
        .toString(Qt::ISODate)
        .toStdString();
}

// The order zeta, Alpha, beta is neither ascending nor descending by name, so a list that sorted
// itself on loading would be noticed. The ages fall well inside their texts: 30 hours is one day
// and 6 hours, \"yesterday\", and 800 days is two years and 70 days, \"2 years ago\".
std::vector<UserSpec> users() {
    return {
        {"zeta", "AIDAZ", "/", isoAgo(std::chrono::hours(30)), isoAgo(std::chrono::hours(3))},
        {"Alpha", "AIDAA", "/ops/", "", ""},
        {"beta", "AIDAB", "/", isoAgo(std::chrono::hours(24 * 800)), ""},
    };
}

// Only zeta has details; the other two users show empty tabs. ReadOnlyAccess is there twice,
// attached to the user and to the group Dev, so that the same policy reached in two ways gives two
// rows. The second key has a status that is neither Active nor Inactive.
const std::map<std::string, UserDetailSpec> kDetails = {
    {"zeta",
     {{"Dev"},
      {{"Dev", {{"ReadOnlyAccess", "arn:aws:iam::aws:policy/ReadOnlyAccess"}, {"Tools", "arn:aws:iam::123456789012:policy/Tools"}}}},
      {{"ReadOnlyAccess", "arn:aws:iam::aws:policy/ReadOnlyAccess"}},
      {{"AKIAZ1", "Active"}, {"AKIAZ2", "Expired"}},
      {}}},
};

// The fake must outlive this object, so the tests declare it first. The view is declared after the
// app it was made from and is therefore destroyed before it.
struct UserScreen {
    explicit UserScreen(RoutedFakeAws& aws) : app(aws) {}
    void show() {
        // The screen is made by the same factory call a navigation item leads to. A screen of
        // another type makes the cast give null, which the assertion reports before the view is
        // used. Whatever a test sets on the app before show(), such as a pending navigation, is
        // there when the view is built.
        view.reset(dynamic_cast<IAMUserListView*>(makeScreen(NavigationItem::iamUsers, *app.app)));
        ASSERT_NE(view, nullptr) << "the IAM users screen must be the user list";
        view->resize(1200, 700);
        view->show();
        ASSERT_TRUE(waitUntil([&] { return !vm()->users()->isLoading(); }));
    }
    // Selecting a user starts the load of its details, and the tabs hold nothing to check until it
    // has ended. A test that wants to see the loading state sets the id itself instead.
    void select(const QString& id) {
        vm()->users()->setSelectedId(id);
        ASSERT_TRUE(waitUntil([&] { return !vm()->isLoadingUserDetail(); }));
    }
    IAMViewModel* vm() const { return view->viewModel(); }
    QTableView* table() const { return view->frame()->tableView(); }
    TestApp app;
    std::unique_ptr<IAMUserListView> view;
};

TEST(IAMUserListView, ShowsUsersInTheServicesOrderWithNamedRelativeDatesAndSortsOnAHeaderClickOnly) {
    RoutedFakeAws aws;
    answerIAM(aws, users(), kDetails);
    UserScreen s(aws);
    s.show();
    EXPECT_EQ(s.view->frame()->title(), "Users");
    EXPECT_EQ(s.view->frame()->searchField()->placeholderText(), "Search users...");
    QStringList headers;
    for (int c = 0; c < s.table()->model()->columnCount(); ++c)
        headers << s.table()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{"User Name", "User ID", "Path", "Created", "Password Last Used"}));
    EXPECT_EQ(columnTexts(s.table(), 0), (QStringList{"zeta", "Alpha", "beta"})) << "a load keeps the service's order";
    // Column 3 is Created and column 4 is Password Last Used. The rows are still in the service's
    // order, so the dash in the middle belongs to Alpha.
    EXPECT_EQ(columnTexts(s.table(), 3), (QStringList{"yesterday", "-", "2 years ago"}));
    EXPECT_EQ(columnTexts(s.table(), 4), (QStringList{"3 hours ago", "-", "-"}));

    // The header shows User Name ascending from the start: the first click sorts descending.
    test::clickHeader(s.table(), 0);
    EXPECT_EQ(columnTexts(s.table(), 0), (QStringList{"zeta", "beta", "Alpha"}));
    test::clickHeader(s.table(), 0);
    EXPECT_EQ(columnTexts(s.table(), 0), (QStringList{"Alpha", "beta", "zeta"}));
    // The rows stand in ascending order from the click before, and a click on Created must leave
    // them so. By date they would have moved, since zeta is far newer than beta.
    test::clickHeader(s.table(), 3);
    EXPECT_EQ(columnTexts(s.table(), 0), (QStringList{"Alpha", "beta", "zeta"})) << "Created does not sort";

    // A search without a match has its own page, apart from the one for an account without users,
    // and clearing the text brings the table back without a new load.
    s.vm()->users()->setSearchText("nobody");
    EXPECT_EQ(s.view->frame()->currentPage(), ListScreenFrame::Page::noResults);
    s.vm()->users()->setSearchText("");
    EXPECT_EQ(s.view->frame()->currentPage(), ListScreenFrame::Page::table);
}

TEST(IAMUserListView, WithoutUsersShowsNoIAMUsers) {
    RoutedFakeAws aws;
    // The list is answered successfully but with no users, which leads to the empty page and not
    // to the one for a search without a match.
    answerIAM(aws, {});
    UserScreen s(aws);
    s.show();
    EXPECT_EQ(s.view->frame()->currentPage(), ListScreenFrame::Page::empty);
    EXPECT_EQ(s.view->frame()->placeholderView()->title(), "No IAM Users");
    EXPECT_EQ(s.view->frame()->placeholderView()->description(), "No users found.");
}

TEST(IAMUserListView, ARefusedLoadShowsAccessDeniedAndAnotherFailureTheBannerOverNoUsers) {
    RoutedFakeAws aws;
    answerIAM(aws, users(), kDetails);
    // Set after the general answers, which it replaces for this one action. A 403 with
    // AccessDenied gets a page of its own and leaves the error message unset, so there is no
    // banner beside it.
    test::failIAM(aws, "ListUsers", 403, "AccessDenied", "User is not authorized to perform: iam:ListUsers");
    UserScreen s(aws);
    // The request names a user that the refused load can't deliver. It must still be cleared, or
    // it would stay pending and could select the user at some later load.
    s.app.app->setPendingNavigation(NavigationRequest{NavigationItem::iamUsers, "beta"});
    s.show();
    EXPECT_EQ(s.view->frame()->currentPage(), ListScreenFrame::Page::accessDenied);
    EXPECT_FALSE(s.vm()->users()->errorMessage());
    EXPECT_FALSE(s.app.app->pendingNavigation().has_value()) << "cleared although nothing was selected";

    // The failure is swapped on the same screen, so the refresh also shows that the page for
    // denied access gives way to the one for other errors.
    test::failIAM(aws, "ListUsers", 500, "ServiceFailure", "Try again later.");
    s.view->frame()->refreshAction()->trigger();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->users()->isLoading(); }));
    EXPECT_EQ(s.vm()->users()->errorMessage().value_or("<none>"), "Try again later.");
    EXPECT_EQ(s.view->frame()->currentPage(), ListScreenFrame::Page::failed) << "no \"No IAM Users\" under the banner";
}

TEST(IAMUserListView, SelectsTheUserAPendingRequestNamesExactlyAndClearsIt) {
    struct Case {
        NavigationRequest request;
        QString selected;
        bool cleared;
    };
    // An exact name selects the user's id. BETA differs from beta in case alone: it selects
    // nothing, yet the request is used up. A request for the groups screen is neither followed nor
    // cleared, as it is meant for another screen.
    const Case cases[] = {
        {{NavigationItem::iamUsers, "beta"}, "AIDAB", true},
        {{NavigationItem::iamUsers, "BETA"}, "", true},
        {{NavigationItem::iamGroups, "beta"}, "", false},
    };
    // A new fake and a new screen for each case, so no selection or pending request is carried
    // over from the one before.
    for (const Case& c : cases) {
        RoutedFakeAws aws;
        answerIAM(aws, users(), kDetails);
        UserScreen s(aws);
        s.app.app->setPendingNavigation(c.request);
        s.show();
        EXPECT_EQ(s.vm()->users()->selectedId(), c.selected) << c.request.resourceIdentifier;
        EXPECT_EQ(!s.app.app->pendingNavigation().has_value(), c.cleared) << c.request.resourceIdentifier;
    }
}

TEST(IAMUserListView, AProfileChangeReloadsButARegionChangeDoesNot) {
    RoutedFakeAws aws;
    answerIAM(aws, users(), kDetails);
    UserScreen s(aws);
    s.show();
    ASSERT_EQ(aws.requestsOf("ListUsers").size(), 1u);
    // IAM is a global service, so its users are the same in every region and a new load would
    // fetch nothing new. Draining the queued work gives an unwanted request the chance to show up
    // before the count is compared.
    s.app.app->setSelectedRegion(*AWSRegion::fromRawValue("ap-south-1"));
    test::drainAsync();
    EXPECT_EQ(aws.requestsOf("ListUsers").size(), 1u);
    s.app.select("other");
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("ListUsers").size() == 2; }));
    // The count alone would not tell whose users were asked for. A signed request carries the
    // access key id in its Authorization header, so finding the other profile's key there shows
    // that the new credentials were used.
    EXPECT_EQ(aws.requestsOf("ListUsers")[1].header("Authorization").find("AKIDOTHER") != std::string::npos, true);
}

TEST(IAMUserListView, ASelectedUserSplitsTheScreenAndFillsTheTabs) {
    RoutedFakeAws aws;
    answerIAM(aws, users(), kDetails);
    UserScreen s(aws);
    s.show();
    EXPECT_FALSE(s.view->frame()->isBottomPanelShown());
    s.select("AIDAZ");
    EXPECT_TRUE(s.view->frame()->isBottomPanelShown());
    EXPECT_TRUE(s.view->frame()->isInspectorShown());
    IAMUserDetailTabsView* tabs = s.view->tabs();
    EXPECT_EQ(tabs->selectedTab(), UserDetailTab::policies);
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i) titles << tabs->tabText(i);
    EXPECT_EQ(titles, (QStringList{"Attached Policies", "Groups", "Access Keys", "MFA Devices"}));

    // Policies: direct first among equal names, each way one row; links; detach only on direct rows.
    IAMUserPoliciesTableView* policies = tabs->policiesTable();
    // One direct policy and two through Dev make three rows. They are ordered by name, and the two
    // equal names are told apart by the third column: User first, then Dev.
    EXPECT_EQ(columnTexts(policies, 0), (QStringList{"ReadOnlyAccess", "ReadOnlyAccess", "Tools"}));
    EXPECT_EQ(columnTexts(policies, 1), (QStringList{"AWS managed", "AWS managed", "Customer managed"}));
    EXPECT_EQ(columnTexts(policies, 2), (QStringList{"User", "Dev", "Dev"}));
    // Detaching works on the user's own attachment. The second row's policy belongs to the group,
    // so it has no control there, for the mouse or for a screen reader.
    EXPECT_TRUE(test::hasCellControl(policies, 0, IAMUserPoliciesTableView::detachColumn));
    EXPECT_FALSE(test::hasCellControl(policies, 1, IAMUserPoliciesTableView::detachColumn));
    EXPECT_EQ(policies->model()->index(0, IAMUserPoliciesTableView::detachColumn).data(Qt::AccessibleTextRole).toString(),
              "Detach policy");
    EXPECT_EQ(policies->model()->index(1, IAMUserPoliciesTableView::detachColumn).data(Qt::AccessibleTextRole).toString(),
              "") << "no button, nothing to read";
    // Where the policy is attached to the user there is nothing to lead to, so the cell is plain.
    // On the next row the cell names the group and is a link, which leaves a navigation request on
    // the app.
    EXPECT_FALSE(test::hasCellControl(policies, 0, IAMUserPoliciesTableView::attachedViaColumn));
    ASSERT_TRUE(test::clickCellControl(policies, 1, IAMUserPoliciesTableView::attachedViaColumn));
    ASSERT_TRUE(s.app.app->pendingNavigation().has_value());
    EXPECT_EQ(*s.app.app->pendingNavigation(), (NavigationRequest{NavigationItem::iamGroups, "Dev"}));
    // Cleared so that the next check sees the request of its own click and not the one left by
    // this link.
    s.app.app->setPendingNavigation(std::nullopt);
    ASSERT_TRUE(test::clickCellControl(policies, 2, IAMUserPoliciesTableView::nameColumn));
    EXPECT_EQ(*s.app.app->pendingNavigation(), (NavigationRequest{NavigationItem::iamPolicies, "Tools"}));
    s.app.app->setPendingNavigation(std::nullopt);

    // The groups tab gathers the names of a group's policies in one cell.
    EXPECT_EQ(columnTexts(tabs->groupsTable(), 1), (QStringList{"ReadOnlyAccess, Tools"}));
    EXPECT_EQ(columnTexts(tabs->accessKeysTable(), 0), (QStringList{"AKIAZ1", "AKIAZ2"}));
    // The button depends on whether the status is exactly Active; every other status, such as that
    // of the second key, offers activation.
    EXPECT_EQ(tabs->accessKeysTable()->cellControl(0, IAMUserAccessKeysTableView::toggleColumn).text, "Deactivate");
    EXPECT_EQ(tabs->accessKeysTable()->cellControl(1, IAMUserAccessKeysTableView::toggleColumn).text, "Activate")
        << "Expired is not Active";
    EXPECT_EQ(tabs->stack(static_cast<int>(UserDetailTab::mfaDevices))->page(), ContentStack::Page::empty);
    EXPECT_EQ(tabs->stack(static_cast<int>(UserDetailTab::mfaDevices))->emptyView()->title(), "No MFA Devices");

    // Another user keeps the chosen tab; its details show empty states.
    tabs->setSelectedTab(UserDetailTab::accessKeys);
    // Alpha has no details, so its tabs are empty, but the choice of the tab belongs to the panel
    // and survives the change of user.
    s.select("AIDAA");
    EXPECT_EQ(tabs->selectedTab(), UserDetailTab::accessKeys);
    EXPECT_EQ(tabs->stack(static_cast<int>(UserDetailTab::policies))->emptyView()->title(), "No Policies");
    EXPECT_EQ(tabs->stack(static_cast<int>(UserDetailTab::groups))->page(), ContentStack::Page::empty);
    // No user, then one again: the panel starts on its first tab.
    s.vm()->users()->clearSelection();
    // Without a user the panel closes, and this is what resets the tab: selecting zeta again
    // starts on the policies although access keys was chosen before.
    EXPECT_FALSE(s.view->frame()->isBottomPanelShown());
    s.select("AIDAZ");
    EXPECT_EQ(tabs->selectedTab(), UserDetailTab::policies);
}

TEST(IAMUserListView, TheTabsShowTheirLoadingTextsWhileTheDetailsLoad) {
    RoutedFakeAws aws;
    answerIAM(aws, users(), kDetails);
    test::Gate gate;
    // One answer of the detail load is held back. The load as a whole can't end without it, so the
    // loading pages can be looked at for as long as the test needs.
    aws.answerAfter("ListMFADevices", gate, 200, test::iamAnswer("ListMFADevices"));
    UserScreen s(aws);
    s.show();
    // Set directly, because select() would wait for a load that can't end while the gate is shut.
    s.vm()->users()->setSelectedId("AIDAZ");
    IAMUserDetailTabsView* tabs = s.view->tabs();
    // All four tabs wait for the whole load, including those whose own answers are not held back.
    for (int tab = 0; tab < tabs->count(); ++tab) EXPECT_EQ(tabs->stack(tab)->page(), ContentStack::Page::loading);
    EXPECT_EQ(tabs->stack(2)->loadingView()->text(), "Loading access keys...");
    EXPECT_EQ(tabs->stack(3)->loadingView()->text(), "Loading MFA devices...");
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoadingUserDetail(); }));
    EXPECT_EQ(tabs->stack(0)->page(), ContentStack::Page::content);
}

TEST(IAMUserListView, ConfirmationsSayWhatGoesAndActOnlyWhenConfirmed) {
    RoutedFakeAws aws;
    answerIAM(aws, users(), kDetails);
    UserScreen s(aws);
    s.show();
    s.select("AIDAZ");
    IAMUserDetailTabsView* tabs = s.view->tabs();

    // The first row is the policy attached directly, the kind that can be detached. The box is
    // asked for its texts and then rejected, and the queued work is drained before the log is
    // checked, so a request sent in spite of the refusal would be found.
    tabs->policiesTable()->confirmDetach(tabs->policiesTable()->rows().front());
    QMessageBox* box = tabs->policiesTable()->confirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Detach Policy");
    EXPECT_EQ(box->informativeText(), "Are you sure you want to detach \"ReadOnlyAccess\" from this user?");
    box->reject();
    test::drainAsync();
    EXPECT_TRUE(aws.requestsOf("DetachUserPolicy").empty());

    tabs->groupsTable()->confirmRemove("Dev");
    EXPECT_EQ(tabs->groupsTable()->confirmation()->informativeText(),
              "Are you sure you want to remove this user from \"Dev\"?");
    test::child<QPushButton>(tabs->groupsTable()->confirmation(), "confirmButton")->click();
    // Removing the user from a group changes the details too, so both the action and the load that
    // may follow it must be over before the next step uses the tabs.
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->users()->isPerformingAction() && !s.vm()->isLoadingUserDetail(); }));
    ASSERT_EQ(aws.requestsOf("RemoveUserFromGroup").size(), 1u);
    EXPECT_EQ(aws.requestsOf("RemoveUserFromGroup")[0].form("UserName"), "zeta");

    ASSERT_TRUE(test::clickCellControl(tabs->accessKeysTable(), 0, IAMUserAccessKeysTableView::deleteColumn));
    EXPECT_EQ(tabs->accessKeysTable()->confirmation()->windowTitle(), "Delete Access Key");
    EXPECT_EQ(tabs->accessKeysTable()->confirmation()->informativeText(),
              "Are you sure you want to delete access key \"AKIAZ1\"?");
    test::child<QPushButton>(tabs->accessKeysTable()->confirmation(), "confirmButton")->click();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->users()->isPerformingAction(); }));
    // Only the action was waited for, so the deleted key's row has to be gone by the time the
    // action ends.
    EXPECT_EQ(columnTexts(tabs->accessKeysTable(), 0), (QStringList{"AKIAZ2"}));

    IAMUserDetailView* detail = s.view->detailView();
    EXPECT_EQ(test::found(detail->propertyRow("Password Last Used"), "the row \"Password Last Used\"")->value() != "-",
              true);
    detail->deleteButton()->click();
    ASSERT_NE(detail->confirmation(), nullptr);
    EXPECT_EQ(detail->confirmation()->windowTitle(), "Delete User?");
    // The text names what goes along with the user, since the deletion takes more than the one row
    // that is selected.
    EXPECT_EQ(detail->confirmation()->informativeText(),
              "Are you sure you want to delete \"zeta\"? This will remove the user from all groups, detach all "
              "policies, and delete all access keys and MFA devices.");
    test::child<QPushButton>(detail->confirmation(), "confirmButton")->click();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->users()->isPerformingAction(); }));
    // The deleted user was the selected one. Its row leaves the list, and with no selection the
    // bottom panel closes.
    EXPECT_EQ(columnTexts(s.table(), 0), (QStringList{"Alpha", "beta"}));
    EXPECT_FALSE(s.view->frame()->isBottomPanelShown());
}

// Delete on a row of the user's tabs asks what that row's button asks; on a row without one
// (a policy the user has through a group) it asks nothing. Nothing goes before the answer.
TEST(IAMUserListView, DeleteOnATabsRowAsksWhatItsRowButtonAsks) {
    RoutedFakeAws aws;
    answerIAM(aws, users(), kDetails);
    UserScreen s(aws);
    s.show();
    s.select("AIDAZ");
    IAMUserDetailTabsView* tabs = s.view->tabs();
    // The confirmation is held as a function because the box does not exist until the key has been
    // pressed; a pointer taken while the cases are built would be of no use.
    struct Case {
        const char* name;
        SubTable* table;
        int row;
        std::function<QMessageBox*()> confirmation;
        QString title;  // empty: none
    };
    const Case cases[] = {
        {"a policy attached to the user", tabs->policiesTable(), 0, [&] { return tabs->policiesTable()->confirmation(); },
         "Detach Policy"},
        {"a policy through a group", tabs->policiesTable(), 1, [&] { return tabs->policiesTable()->confirmation(); }, ""},
        {"a group", tabs->groupsTable(), 0, [&] { return tabs->groupsTable()->confirmation(); }, "Remove from Group"},
        {"an access key", tabs->accessKeysTable(), 0, [&] { return tabs->accessKeysTable()->confirmation(); },
         "Delete Access Key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.table->selectRow(c.row);
        // The key goes straight to the table, so the test does not depend on the tab being in
        // front or the window having the focus.
        QTest::keyClick(c.table, Qt::Key_Delete);
        QMessageBox* box = c.confirmation();
        if (c.title.isEmpty()) {
            // The row before this one, in the same table, did open a box, and that rejected box
            // may still be there. So a hidden one counts as not asked. The title is read only if
            // the check fails, and then the box is not null.
            EXPECT_TRUE(box == nullptr || !box->isVisible()) << "asked " << box->windowTitle().toStdString();
            continue;
        }
        ASSERT_NE(box, nullptr) << "Delete opened no confirmation";
        EXPECT_EQ(box->windowTitle(), c.title);
        // Each question is turned down, so the three checks after the loop must find no request
        // for any of the rows.
        box->reject();
    }
    test::drainAsync();
    EXPECT_TRUE(aws.requestsOf("DetachUserPolicy").empty());
    EXPECT_TRUE(aws.requestsOf("RemoveUserFromGroup").empty());
    EXPECT_TRUE(aws.requestsOf("DeleteAccessKey").empty());
}

TEST(IAMUserListView, TheInspectorShowsPropertiesAndADashForANeverUsedPassword) {
    RoutedFakeAws aws;
    answerIAM(aws, users(), kDetails);
    UserScreen s(aws);
    s.show();
    s.select("AIDAA");
    IAMUserDetailView* detail = s.view->detailView();
    EXPECT_EQ(test::found(detail->propertyRow("User Name"), "the row \"User Name\"")->value(), "Alpha");
    // The user's path is part of the ARN: /ops/ stands between \"user\" and the name, giving
    // user/ops/Alpha.
    EXPECT_EQ(test::found(detail->propertyRow("ARN"), "the row \"ARN\"")->value(),
              "arn:aws:iam::123456789012:user/ops/Alpha");
    EXPECT_NE(detail->copyArnButton(), nullptr);
    EXPECT_EQ(detail->copyArnButton()->toolTip(), "Copy ARN");
    // The two missing dates are treated differently: the row for the creation date is hidden,
    // while the one for the password stays and shows a dash, because a password that was never
    // used is worth knowing.
    EXPECT_TRUE(test::found(detail->propertyRow("Created"), "the row \"Created\"")->isHidden());
    EXPECT_EQ(test::found(detail->propertyRow("Password Last Used"), "the row \"Password Last Used\"")->value(), "-");
}

TEST(IAMUserListView, CreateUserTrimsTheNameAndWaitsForAName) {
    RoutedFakeAws aws;
    answerIAM(aws, users(), kDetails);
    UserScreen s(aws);
    s.show();
    s.view->createButton()->click();
    CreateIAMUserSheet* sheet = s.view->createSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Create User");
    // Spaces and a tab alone count as no name, so the button stays disabled and nothing can be
    // submitted.
    sheet->nameField()->setText(" \t ");
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    // Trimming removes tabs as well as spaces. The request is checked below, not just the field,
    // so the name has to be trimmed before it is sent.
    sheet->nameField()->setText("  carol\t");
    ASSERT_TRUE(sheet->defaultButton()->isEnabled());
    // The sheet is deleted once it has been accepted; the guarded pointer turns null then, where
    // the plain one could no longer be used.
    QPointer<CreateIAMUserSheet> guard(sheet);
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !guard; })) << "the sheet closes once the user exists";
    ASSERT_EQ(aws.requestsOf("CreateUser").size(), 1u);
    EXPECT_EQ(aws.requestsOf("CreateUser")[0].form("UserName"), "carol");
}

TEST(IAMUserListView, AnAttachRunStopsAtItsFirstFailureAndKeepsTheTicks) {
    RoutedFakeAws aws;
    answerIAM(aws, users(), kDetails);
    // Four policies are listed, and zeta already holds the first one directly, which leaves three
    // to offer. The bad one stands in the middle, so that a success comes before it and an untried
    // item after it.
    aws.answer("ListPolicies", 200,
               test::iamAnswer("ListPolicies", test::policiesXml({{"ReadOnlyAccess", "arn:aws:iam::aws:policy/ReadOnlyAccess"},
                                                                  {"First", "arn:aws:iam::123456789012:policy/First"},
                                                                  {"Bogus", "arn:bogus"},
                                                                  {"Third", "arn:aws:iam::123456789012:policy/Third"}})));
    // The answer depends on the ARN in the form: the bad one is refused with a 400 and the others
    // succeed.
    aws.route("AttachUserPolicy", [](const test::RecordedRequest& r) {
        if (r.form("PolicyArn") == "arn:bogus") return test::iamError(400, "InvalidInput", "ARN arn:bogus is not valid.");
        return aws::HttpResponse{200, {}, test::iamAnswer("AttachUserPolicy")};
    });
    UserScreen s(aws);
    s.show();
    s.select("AIDAZ");
    s.view->tabs()->policiesTable()->attachButton()->click();
    AttachPolicyToUserSheet* sheet = s.view->tabs()->policiesTable()->attachSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoadingAllPolicies(); }));
    // The sheet may take up the loaded policies in a later event than the one that ends the load,
    // so the queue is drained before the keys are read.
    test::drainAsync();
    EXPECT_EQ(sheet->shownKeys(), (QStringList{"arn:aws:iam::123456789012:policy/First", "arn:bogus",
                                               "arn:aws:iam::123456789012:policy/Third"}))
        << "a policy the user holds directly is not offered";
    // The search ignores case. \"FIR\" finds First but not Third, which has the letters \"hir\".
    sheet->searchField()->setText("FIR");
    EXPECT_EQ(sheet->shownKeys(), (QStringList{"arn:aws:iam::123456789012:policy/First"}));
    sheet->searchField()->setText("nothing");
    EXPECT_EQ(sheet->messageLabel()->text(), "No policies matching \"nothing\".");
    // The keys shown are the filtered ones, so the search has to be cleared before the loop below
    // can tick all three.
    sheet->searchField()->clear();
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    for (const QString& key : sheet->shownKeys()) sheet->setChecked(key, true);
    EXPECT_EQ(sheet->countLabel()->text(), "3 selected");

    QPointer<AttachPolicyToUserSheet> guard(sheet);
    sheet->defaultButton()->click();
    // The sheet is read only while the guard says it exists. If it closed in spite of the failure,
    // the wait would run out and fail instead of touching a deleted object.
    ASSERT_TRUE(waitUntil([&] { return guard && sheet->errorText().has_value(); }));
    EXPECT_EQ(*sheet->errorText(), "ARN arn:bogus is not valid.");
    const auto attached = aws.requestsOf("AttachUserPolicy");
    // First went through and the bad one was refused, which makes two requests; the run ended
    // there.
    ASSERT_EQ(attached.size(), 2u) << "the third is not tried";
    EXPECT_EQ(attached[0].form("PolicyArn"), "arn:aws:iam::123456789012:policy/First");
    // All three ticks stay, including the one for First, which is already attached by now.
    EXPECT_EQ(sheet->countLabel()->text(), "3 selected");
    EXPECT_FALSE(s.vm()->users()->errorMessage()) << "the sheet shows the failure, not the banner";
    sheet->reject();
}

TEST(IAMUserListView, AnAttachItemThatFailsAfterCancelIsReportedInTheBanner) {
    RoutedFakeAws aws;
    answerIAM(aws, users(), kDetails);
    aws.answer("ListPolicies", 200,
               test::iamAnswer("ListPolicies", test::policiesXml({{"First", "arn:aws:iam::123456789012:policy/First"},
                                                                  {"Bogus", "arn:bogus"}})));
    test::Gate gate;
    // The route keeps its own copy of the gate's future and holds every attach request until the
    // gate opens. That makes sure the first item is still on its way when the sheet is cancelled.
    aws.route("AttachUserPolicy", [opened = gate.future()](const test::RecordedRequest& r) {
        opened.wait();
        if (r.form("PolicyArn") == "arn:bogus") return test::iamError(400, "InvalidInput", "ARN arn:bogus is not valid.");
        return aws::HttpResponse{200, {}, test::iamAnswer("AttachUserPolicy")};
    });
    UserScreen s(aws);
    s.show();
    s.select("AIDAZ");
    s.view->tabs()->policiesTable()->attachButton()->click();
    AttachPolicyToUserSheet* sheet = s.view->tabs()->policiesTable()->attachSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoadingAllPolicies(); }));
    sheet->setChecked("arn:aws:iam::123456789012:policy/First", true);
    sheet->setChecked("arn:bogus", true);
    sheet->defaultButton()->click();
    sheet->cancelButton()->click();  // while the first item is on its way
    EXPECT_FALSE(sheet->isVisible());
    gate.open();
    // Cancelling closes the sheet but does not stop the run: the second request is still sent.
    // Both conditions are needed, since the request is recorded before its answer has been dealt
    // with.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("AttachUserPolicy").size() == 2 && !s.vm()->users()->isPerformingAction(); }));
    test::drainAsync();
    EXPECT_EQ(aws.requestsOf("AttachUserPolicy")[1].form("PolicyArn"), "arn:bogus");
    // With the sheet open this failure would be shown there and the message would stay unset. Here
    // it goes to the list's error message, which the frame shows in its banner.
    EXPECT_EQ(s.vm()->users()->errorMessage(), QStringLiteral("ARN arn:bogus is not valid."))
        << "no sheet is left to show it";
    EXPECT_EQ(s.view->frame()->errorBanner()->message(), "ARN arn:bogus is not valid.");
}

TEST(IAMUserListView, ANewAccessKeysSecretShowsOnceInASheetOnlyDoneCloses) {
    RoutedFakeAws aws;
    answerIAM(aws, users(), kDetails);
    UserScreen s(aws);
    s.show();
    s.select("AIDAZ");
    IAMUserAccessKeysTableView* keys = s.view->tabs()->accessKeysTable();
    keys->createButton()->click();
    // The sheet has something to show only once the service has answered with the key, so it is
    // waited for and not expected right after the click.
    ASSERT_TRUE(waitUntil([&] { return keys->newKeySheet() != nullptr; }));
    // Guarded because the test asks twice whether the sheet still exists: after the attempts to
    // dismiss it, when it must, and after Done, when it must not.
    QPointer<IAMNewAccessKeySheet> sheet(keys->newKeySheet());
    ASSERT_EQ(aws.requestsOf("CreateAccessKey").size(), 1u);
    EXPECT_EQ(aws.requestsOf("CreateAccessKey")[0].form("UserName"), "zeta");
    EXPECT_EQ(sheet->title(), "Access Key Created");
    EXPECT_EQ(sheet->accessKeyIdLabel()->text(), "AKIANEW");
    EXPECT_EQ(sheet->secretLabel()->text(), "shown-once-secret");
    // A screen reader reads the key itself, not its caption.
    for (QLabel* label : {sheet->accessKeyIdLabel(), sheet->secretLabel()}) {
        // The name is compared with the label's own text, so a caption set as the accessible name
        // would fail here.
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(label);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->text(QAccessible::Name), label->text());
    }
    EXPECT_TRUE(sheet->cancelButton()->isHidden());

    QGuiApplication::clipboard()->clear();
    sheet->copySecretButton()->click();
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text(), "shown-once-secret");
    // Clipboard managers that know this hint, such as KDE's, keep such an entry out of their
    // history. The id is copied with the same hint as the secret.
    EXPECT_EQ(copied->data("x-kde-passwordManagerHint"), QByteArray("secret"));
    sheet->copyIdButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "AKIANEW");
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data("x-kde-passwordManagerHint"), QByteArray("secret"));

    // Both ways of dismissing a dialog are tried, and the queue is drained so that a deletion put
    // off to a later event would have happened by the check.
    sheet->reject();
    sheet->close();
    test::drainAsync();
    ASSERT_TRUE(sheet) << "Escape and the close button leave the secret on screen";
    EXPECT_TRUE(sheet->isVisible());

    sheet->defaultButton()->click();
    // Read right after the click, before the event loop runs again: the sheet is deleted in a
    // later event, so its labels are still there and must already be empty.
    EXPECT_TRUE(sheet->secretLabel()->text().isEmpty()) << "the secret is wiped as the sheet closes";
    EXPECT_TRUE(sheet->accessKeyIdLabel()->text().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !sheet; }));
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoadingUserDetail(); }));
    // One listing when the user was selected, one made by the creation and one when the details
    // were loaded again after the sheet closed.
    EXPECT_EQ(aws.requestsOf("ListAccessKeys").size(), 3u) << "the tab lists the keys again (the create listed them too)";
}

TEST(IAMUserListView, AddToGroupsOffersOnlyGroupsTheUserIsNotIn) {
    RoutedFakeAws aws;
    answerIAM(aws, users(), kDetails);
    // The user is in Dev. Group names are compared exactly, so \"dev\" counts as another group and
    // is still offered beside Ops.
    aws.answer("ListGroups", 200, test::iamAnswer("ListGroups", test::groupsXml({"Dev", "Ops", "dev"})));
    UserScreen s(aws);
    s.show();
    s.select("AIDAZ");
    s.view->tabs()->groupsTable()->addButton()->click();
    AddUserToGroupsSheet* sheet = s.view->tabs()->groupsTable()->addSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoadingAllGroups(); }));
    test::drainAsync();
    EXPECT_EQ(sheet->shownKeys(), (QStringList{"Ops", "dev"}));
    sheet->setChecked("Ops", true);
    QPointer<AddUserToGroupsSheet> guard(sheet);
    sheet->defaultButton()->click();
    // The sheet closes by itself when all the ticked items have gone through, in contrast to a run
    // with a failure, which leaves it open.
    ASSERT_TRUE(waitUntil([&] { return !guard; }));
    ASSERT_EQ(aws.requestsOf("AddUserToGroup").size(), 1u);
    EXPECT_EQ(aws.requestsOf("AddUserToGroup")[0].form("GroupName"), "Ops");
}


// A part as a failure message names it: "role class objectName name", a cell by its row and column.
QString describePart(QAccessibleInterface* node) {
    // Not every accessible part has an object behind it; a table's cell, for one, may have none.
    // Such a part gets \"?\" as its class and no object name, which is why the expected text of a
    // cell has two spaces after the question mark.
    QObject* object = node->object();
    QString part = QStringLiteral("%1 %2 %3 \"%4\"")
                       .arg(int(node->role()))
                       .arg(object ? object->metaObject()->className() : "?", object ? object->objectName() : QString(),
                            node->text(QAccessible::Name));
    // This is null for parts that are not cells, and those get no position. The position tells
    // apart cells that have the same text.
    if (QAccessibleTableCellInterface* cell = node->tableCellInterface())
        part += QStringLiteral(" at %1,%2").arg(cell->rowIndex()).arg(cell->columnIndex());
    return part;
}

// The parts of `window` a screen reader is told are focused, whatever it shows.
QStringList focusedParts(QWidget* window) {
    QStringList focused;
    // Held in a std::function so that it can call itself. A part comes before its children in the
    // result, so a table stands in front of its cell, the same order that focusedAsItShouldBe()
    // builds.
    const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (!node) return;
        if (node->state().focused) focused << describePart(node);
        // The walk goes on below a part that is focused and below those that are not, so a second
        // focused part is found wherever it sits.
        for (int i = 0; i < node->childCount(); ++i) walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(window));
    return focused;
}

// What should read as focused: the widget with the focus; a table with the focus is read at its
// current cell, the one part focused within it (the toolkit says the table is focused too).
QStringList focusedAsItShouldBe() {
    // Starts from the toolkit's own focus widget, not from the accessible tree that is being
    // tested. With no focus, or none that a screen reader can see, the list is empty.
    QWidget* focus = QApplication::focusWidget();
    QAccessibleInterface* node = focus ? QAccessible::queryAccessibleInterface(focus) : nullptr;
    if (!node) return {};
    QStringList focused{describePart(node)};
    // A table gives two entries, itself and its current cell. A view without a current index, or
    // one that offers no table interface, gives one like any other control.
    if (auto* view = qobject_cast<QAbstractItemView*>(focus); view && view->currentIndex().isValid() && node->tableInterface()) {
        const QModelIndex current = view->currentIndex();
        focused << describePart(node->tableInterface()->cellAt(current.row(), current.column()));
    }
    return focused;
}

// One part of the window at a time reads as focused to a screen reader: after a click on a row,
// at every stop Tab goes through, the control with the focus (in a table: its current cell), not
// the selected row's cell of a table left, nor the inspector's viewport beside its scroll area.
TEST(IAMUserListView, OnePartAtATimeReadsAsFocusedAtEveryTabStop) {
    // Declared first, so it is in place before the screen is built and stays until the screen is
    // gone.
    test::PlatformAccessibility accessibility;
    RoutedFakeAws aws;
    answerIAM(aws, users(), kDetails);
    UserScreen s(aws);
    s.show();
    // The focus is put outside the table first, so that the click on the row has to move it there.
    ASSERT_TRUE(test::giveFocus(s.view->frame()->searchField()));
    // The rectangle is in the viewport's coordinates, and so the click is sent to the viewport and
    // not to the table around it.
    const QRect zeta = s.table()->visualRect(s.table()->model()->index(0, 0));
    QTest::mouseClick(s.table()->viewport(), Qt::LeftButton, {}, zeta.center());
    ASSERT_TRUE(waitUntil([&] { return s.vm()->users()->selectedIds() == QStringList{"AIDAZ"}; }));
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoadingUserDetail(); }));
    // The panel and the inspector appear with the selection. They have to be settled before the
    // round starts, or the stops would change on the way.
    test::drainAsync();
    ASSERT_EQ(QApplication::focusWidget(), s.table());

    QWidget* const start = s.table();
    std::vector<QWidget*> stops;
    // The round ends when it is back at the table, when nothing has the focus, or after more than
    // 100 stops, so that a control that keeps Tab moving among a few others can't hold the test
    // forever.
    for (QWidget* focus = start;;) {
        SCOPED_TRACE(test::describeWidget(focus));
        // Both sides are joined into one text, so a failure shows every part by name, and the
        // trace adds the stop at which it happened.
        EXPECT_EQ(focusedParts(s.view.get()).join("; ").toStdString(), focusedAsItShouldBe().join("; ").toStdString());
        stops.push_back(focus);
        QTest::keyClick(focus, Qt::Key_Tab);
        test::drainAsync();
        focus = QApplication::focusWidget();
        if (!focus || focus == start || stops.size() > 100) break;
    }
    // Tab went round the whole window, the inspector among the stops, back to the table at the
    // row it had.
    ASSERT_EQ(QApplication::focusWidget(), start) << test::describeSequence(stops);
    // Spelled out in full, as the comparisons in the loop would also hold if both helpers returned
    // nothing. The table and its cell at row 0, column 0 are the two focused parts.
    EXPECT_EQ(focusedParts(s.view.get()).join("; ").toStdString(), "24 QTableView listTable \"Users\"; 29 ?  \"zeta\" at 0,0");
    const auto* inspector = s.view->frame()->findChild<QWidget*>(QStringLiteral("inspectorPane"));
    ASSERT_NE(inspector, nullptr);
    // A round that skipped the inspector would still come back to the table and pass the checks in
    // the loop, so its presence among the stops is asserted separately.
    EXPECT_TRUE(std::any_of(stops.begin(), stops.end(), [&](QWidget* stop) { return inspector->isAncestorOf(stop); }))
        << test::describeSequence(stops);
}

}  // namespace
}  // namespace pelko
