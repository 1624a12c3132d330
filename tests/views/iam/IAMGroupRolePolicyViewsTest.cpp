// The IAM roles, policies and groups screens offscreen, against a fake IAM: their texts, columns
// and sorts, the tabs with their links and confirmations, the inspectors, the create sheets'
// enabling and request values, a role's attach sheet with a bogus second ARN, and the add-users
// offer of a group.

#include "Pelko/models/iam/IAMDocuments.h"
#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/viewmodels/shared/ErrorHelpers.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/ContentStack.h"
#include "Pelko/views/frame/ErrorBannerView.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/ResourceLinkButton.h"
#include "Pelko/views/iam/CreateIAMNameSheet.h"
#include "Pelko/views/iam/CreateIAMPolicySheet.h"
#include "Pelko/views/iam/CreateIAMRoleSheet.h"
#include "Pelko/views/iam/IAMGroupDetailView.h"
#include "Pelko/views/iam/IAMGroupListView.h"
#include "Pelko/views/iam/IAMPolicyDetailView.h"
#include "Pelko/views/iam/IAMPolicyListView.h"
#include "Pelko/views/iam/IAMRoleDetailView.h"
#include "Pelko/views/iam/IAMRoleListView.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/iam/IAMTestSupport.h"
#include "support/ui/SubTableClicks.h"
#include "support/ui/Found.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QUrl>

namespace pelko {
namespace {

using test::columnTexts;
using test::iamAnswer;
using test::RoutedFakeAws;
using test::TestApp;
using test::waitUntil;

// Policy documents travel percent-encoded in IAM's XML answers, so the fixtures encode theirs too.
// The result is plain ASCII, which makes the Latin-1 step lossless, and quotes, ampersands and
// angle brackets become escapes that cannot disturb the XML around them: {"a" turns into
// %7B%22a%22.
std::string encoded(const std::string& document) {
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(document))).toStdString();
}

// The default trust of a RoleSpec. "Version" stands before "Statement" here on purpose: the
// inspector test expects them the other way round, which can only come from the printer ordering
// the keys.
const std::string kTrust =
    R"({"Version":"2012-10-17","Statement":[{"Effect":"Allow","Principal":{"Service":"ec2.amazonaws.com"},"Action":"sts:AssumeRole"}]})";

// Filled by position in brace lists, so the order of the fields is part of its use: {"web",
// "AROAW", "", kTrust, 5430} reaches maxSession and leaves created at its default. An empty
// description or created means that the answer lacks the element altogether.
struct RoleSpec {
    std::string name;
    std::string id;
    std::string description;
    std::string trust = kTrust;
    // In seconds; the inspector shows it as hours and minutes.
    int maxSession = 3600;
    std::string created = "2024-03-01T10:00:00Z";
};

// Builds the body of a ListRoles answer. The trust document goes through encoded(), but names, ids
// and descriptions are pasted in as they are, so they must hold no XML special characters. The ARN
// is made from the name, in account 123456789012.
std::string rolesXml(const std::vector<RoleSpec>& roles) {
    std::string xml = "<Roles>";
    for (const RoleSpec& r : roles) {
        xml += "<member><RoleName>" + r.name + "</RoleName><RoleId>" + r.id + "</RoleId><Path>/</Path>"
               "<Arn>arn:aws:iam::123456789012:role/" + r.name + "</Arn><AssumeRolePolicyDocument>" + encoded(r.trust) +
               "</AssumeRolePolicyDocument><MaxSessionDuration>" + std::to_string(r.maxSession) +
               "</MaxSessionDuration>";
        // An optional value that is empty is left out instead of sent as an empty element, so that
        // tests can see how the screen treats a field the service does not return.
        if (!r.description.empty()) xml += "<Description>" + r.description + "</Description>";
        if (!r.created.empty()) xml += "<CreateDate>" + r.created + "</CreateDate>";
        xml += "</member>";
    }
    return xml + "</Roles>";
}

// Like RoleSpec, filled by position. The attachment count has no default and is always given,
// while an empty created drops both dates from the answer.
struct PolicySpec {
    std::string name;
    int attachments;
    std::string created = "2024-03-01T10:00:00Z";
};

// Builds the body of a ListPolicies answer. The id is "ANPA" followed by the name, which is why
// tests select "ANPATools" or expect "ANPAAudit". Each policy has default version v2, the version
// that answerPolicies returns a document for.
std::string localPoliciesXml(const std::vector<PolicySpec>& policies) {
    std::string xml = "<Policies>";
    for (const PolicySpec& p : policies) {
        xml += "<member><PolicyName>" + p.name + "</PolicyName><PolicyId>ANPA" + p.name + "</PolicyId><Path>/</Path>"
               "<Arn>arn:aws:iam::123456789012:policy/" + p.name + "</Arn><DefaultVersionId>v2</DefaultVersionId>"
               "<AttachmentCount>" + std::to_string(p.attachments) + "</AttachmentCount>";
        // One value feeds both dates, so a policy has either a created and an updated date or
        // neither.
        if (!p.created.empty()) xml += "<CreateDate>" + p.created + "</CreateDate><UpdateDate>" + p.created + "</UpdateDate>";
        xml += "</member>";
    }
    return xml + "</Policies>";
}

// Gives the actions that the screens may send while creating, attaching, detaching or deleting a
// plain success. The answer functions of each screen call it first and then add their lists; a
// test that needs a refusal sets its own answer for that action afterwards.
void answerAllChanges(RoutedFakeAws& aws) {
    // The last four names are reads, not changes. IAM refuses to delete a role, group or policy
    // that still has inline policies, instance profiles or extra versions, so a delete has to look
    // these up first; here the lookups come back with nothing to clean up.
    for (const char* action : {"CreateGroup", "CreateRole", "CreatePolicy", "AttachGroupPolicy", "DetachGroupPolicy",
                               "AttachRolePolicy", "DetachRolePolicy", "AddUserToGroup", "RemoveUserFromGroup",
                               "DeleteGroup", "DeleteRole", "DeletePolicy", "ListGroupPolicies", "ListRolePolicies",
                               "ListInstanceProfilesForRole", "ListPolicyVersions"}) {
        aws.answer(action, 200, iamAnswer(action));
    }
}

// Holds the app and one list screen for a test. Construction makes the app alone; the view exists
// after show(), so anything that must be in place before the first load, such as a pending
// navigation, is set on the app between the two.
template <typename View>
struct Screen {
    // The app starts on the profile "work". Looking up account ids is off by default, which keeps
    // GetCallerIdentity out of tests that do not deal with accounts.
    Screen(RoutedFakeAws& aws, NavigationItem item, bool lookUpAccountIds = false)
        : app(aws, "work", lookUpAccountIds), item(item) {}
    // Makes the screen, shows it and waits until the given condition holds for its view model. It
    // returns nothing because the ASSERT macros of GoogleTest can only be used in functions
    // returning void.
    void show(const std::function<bool(IAMViewModel*)>& loaded) {
        // The factory picks the view from the navigation item; the cast gives null, and the next
        // line fails the test, if the item and the View type do not belong together. The
        // unique_ptr takes ownership of the view.
        view.reset(dynamic_cast<View*>(makeScreen(item, *app.app)));
        ASSERT_NE(view, nullptr);
        // A fixed size makes the layout definite, which matters to the tests that measure the
        // inspector's width or the height of an editor. Showing the view is needed too, since
        // isVisible() is false for any widget whose window is not shown.
        view->resize(1200, 700);
        view->show();
        // The conditions passed in are of the kind "no longer loading", so the wait relies on the
        // loading flag being up by its first look; with the flag still down it would end before
        // any rows arrived.
        ASSERT_TRUE(waitUntil([&] { return loaded(vm()); }));
    }
    // This and table() go through the view, so they may be used only after show().
    IAMViewModel* vm() const { return view->viewModel(); }
    QTableView* table() const { return view->frame()->tableView(); }
    QStringList headers() const {
        QStringList titles;
        for (int c = 0; c < table()->model()->columnCount(); ++c)
            titles << table()->model()->headerData(c, Qt::Horizontal).toString();
        return titles;
    }
    // Declared before the view so that it is destroyed after it: members go in reverse order, and
    // the view was built on this app.
    TestApp app;
    NavigationItem item;
    std::unique_ptr<View> view;
};

// ---- Roles

struct RoleScreen : Screen<IAMRoleListView> {
    explicit RoleScreen(RoutedFakeAws& aws) : Screen(aws, NavigationItem::iamRoles) {}
    // Hides the base's show(), which takes a condition, and calls it by its qualified name with
    // the one that fits roles.
    void show() {
        Screen::show([](IAMViewModel* vm) { return !vm->roles()->isLoading(); });
    }
    // Takes the role's id, such as "AROAW", not its name, and returns when the detail has loaded,
    // so that the inspector and the tabs can be read straight away.
    void select(const QString& id) {
        vm()->roles()->setSelectedId(id);
        ASSERT_TRUE(waitUntil([&] { return !vm()->isLoadingRoleDetail(); }));
    }
};

// Three roles that differ in each optional or derived field, in an order that is neither ascending
// nor descending by name, so that a sort on load would show.
void answerRoles(RoutedFakeAws& aws) {
    answerAllChanges(aws);
    // The session lengths test the formatting: 5430 seconds is 1 h 30 min with 30 seconds to drop,
    // 900 is less than an hour, and 43200 is exactly 12 hours. "Admin" has no created date and an
    // account as its principal; the trust of "batch" cannot be parsed.
    aws.answer("ListRoles", 200,
               iamAnswer("ListRoles", rolesXml({{"web", "AROAW", "", kTrust, 5430},
                                                {"Admin", "AROAA", "Full access", R"({"Statement":[{"Principal":{"AWS":"arn:aws:iam::111122223333:root"}}]})", 900, ""},
                                                {"batch", "AROAB", "Jobs", "not json", 43200}})));
    // Answers by role: "web" has one policy in the account "aws" and one in the customer's
    // account, and the other roles have none, which gives the empty tab its case.
    aws.route("ListAttachedRolePolicies", [](const test::RecordedRequest& r) {
        if (r.form("RoleName") != "web") return aws::HttpResponse{200, {}, iamAnswer("ListAttachedRolePolicies")};
        return aws::HttpResponse{200, {}, iamAnswer("ListAttachedRolePolicies",
                                                    test::attachedXml({{"ReadOnlyAccess", "arn:aws:iam::aws:policy/ReadOnlyAccess"},
                                                                       {"Tools", "arn:aws:iam::123456789012:policy/Tools"}}))};
    });
}

// Covers the list alone: texts, missing values, header clicks and search. No role is selected, so
// the requests counted at the end are those of the list.
TEST(IAMRoleListView, ShowsRolesInTheServicesOrderWithTrustedEntitiesAndSortsOnAHeaderClickOnly) {
    RoutedFakeAws aws;
    answerRoles(aws);
    RoleScreen s(aws);
    s.show();
    EXPECT_EQ(s.view->frame()->title(), "Roles");
    EXPECT_EQ(s.view->frame()->searchField()->placeholderText(), "Search roles...");
    EXPECT_EQ(s.headers(), (QStringList{"Role Name", "Created", "Last Used", "Trusted Entity", "Description"}));
    EXPECT_EQ(columnTexts(s.table(), 0), (QStringList{"web", "Admin", "batch"})) << "a load keeps the service's order";
    // "Admin" came without a CreateDate.
    EXPECT_EQ(columnTexts(s.table(), 1)[1], "-");
    EXPECT_EQ(columnTexts(s.table(), 2), (QStringList{"-", "-", "-"})) << "ListRoles carries no RoleLastUsed";
    // The text is derived from the trust policy's principal: a service is shown by its host name,
    // and an account by the number cut out of arn:aws:iam::111122223333:root. A document that is
    // not JSON yields a dash.
    EXPECT_EQ(columnTexts(s.table(), 3),
              (QStringList{"AWS Service: ec2.amazonaws.com", "AWS Account: 111122223333", "-"}));
    // The first click on the name column sorts descending, so "web" leads and "Admin" comes last;
    // the attachment count of the policies screen starts ascending instead.
    test::clickHeader(s.table(), 0);
    EXPECT_EQ(columnTexts(s.table(), 0), (QStringList{"web", "batch", "Admin"}));
    test::clickHeader(s.table(), 3);
    EXPECT_EQ(columnTexts(s.table(), 0), (QStringList{"web", "batch", "Admin"})) << "Trusted Entity does not sort";
    // "full" occurs in no role name but matches "Full access" of "Admin", which also shows that
    // the search ignores case.
    s.vm()->roles()->setSearchText("full");
    EXPECT_EQ(columnTexts(s.table(), 0), (QStringList{"Admin"})) << "the description is searched";
    s.vm()->roles()->setSearchText("nobody");
    // Having rows that the search hides is a different page from having no rows at all, which the
    // next test covers.
    EXPECT_EQ(s.view->frame()->currentPage(), ListScreenFrame::Page::noResults);
    // The last use of a role is part of GetRole's answer, so filling that column would cost a
    // request for each role; the dash is accepted instead.
    EXPECT_EQ(aws.requestsOf("GetRole").size(), 0u) << "no extra calls";
}

TEST(IAMRoleListView, WithoutRolesShowsNoIAMRolesAndAPendingRequestSelectsByName) {
    {
        // The empty account has a scope of its own, so its screen and app are gone before the
        // second fake and screen are made.
        RoutedFakeAws aws;
        answerAllChanges(aws);
        aws.answer("ListRoles", 200, iamAnswer("ListRoles", "<Roles></Roles>"));
        RoleScreen s(aws);
        s.show();
        EXPECT_EQ(s.view->frame()->currentPage(), ListScreenFrame::Page::empty);
        EXPECT_EQ(s.view->frame()->placeholderView()->title(), "No IAM Roles");
        EXPECT_EQ(s.view->frame()->placeholderView()->description(), "No roles found.");
    }
    RoutedFakeAws aws;
    answerRoles(aws);
    RoleScreen s(aws);
    // Set before show(), so that the request is already waiting when the roles arrive. It carries
    // the name "batch", and the screen has to find the id "AROAB" for it.
    s.app.app->setPendingNavigation(NavigationRequest{NavigationItem::iamRoles, "batch"});
    s.show();
    EXPECT_EQ(s.vm()->roles()->selectedId(), "AROAB");
    // The request is used up, so a later load does not select the role again.
    EXPECT_FALSE(s.app.app->pendingNavigation().has_value());
}

// A trust policy of 6,144 characters (the most IAM allows) is drawn cut to the inspector's lines,
// the whole document behind "Show all" and its "Copy".
TEST(IAMRoleListView, ALongTrustPolicyIsShownCutWithTheWholeBehindShowAll) {
    std::string statements;
    // Each statement is 97 characters and each comma one more, so the loop stops after 62
    // statements at 6,075 characters. With the 39 around them the policy has 6,114, just under the
    // limit.
    for (int i = 0; statements.size() < 6000; ++i) {
        if (!statements.empty()) statements += ",";
        // Adding 10 keeps the suffix at two digits, so that each account number has the usual
        // twelve and all statements are equally long.
        statements += R"({"Effect":"Allow","Principal":{"AWS":"arn:aws:iam::1111222233)" + std::to_string(10 + i % 90) +
                      R"(:root"},"Action":"sts:AssumeRole"})";
    }
    const std::string policy = R"({"Version":"2012-10-17","Statement":[)" + statements + "]}";
    RoutedFakeAws aws;
    answerAllChanges(aws);
    aws.answer("ListRoles", 200, iamAnswer("ListRoles", rolesXml({{"big", "AROAG", "", policy, 3600}})));
    RoleScreen s(aws);
    s.show();
    s.select("AROAG");
    IAMRoleDetailView* detail = s.view->detailView();
    // The cast gives access to the cutting: text() still returns the whole document, while
    // visibleLines() returns what is drawn.
    auto* label = qobject_cast<BoundedLabel*>(detail->trustPolicyLabel());
    ASSERT_NE(label, nullptr);
    const QString whole = label->text();
    EXPECT_GT(whole.count('\n'), 100) << "pretty-printed";
    EXPECT_LE(label->visibleLines().size(), 40);
    EXPECT_TRUE(label->isCut());
    // isVisibleTo asks whether the button would show if the inspector did, so the check concerns
    // the button's own state and not that of the panes around it.
    ASSERT_TRUE(detail->trustPolicyShowAllButton()->isVisibleTo(detail));
    detail->trustPolicyShowAllButton()->click();
    // The sheet is looked up from the window because it is not among the inspector's own children
    // by contract; its object name identifies it.
    auto* sheet = detail->window()->findChild<QDialog*>(QStringLiteral("showAllSheet"));
    ASSERT_NE(sheet, nullptr);
    test::child<CopyButton>(sheet, QStringLiteral("copyAllButton"))->click();
    // The copy must equal the label's whole text, not the 40 lines or fewer that are drawn.
    EXPECT_EQ(QApplication::clipboard()->text(), whole);
    sheet->reject();
}

TEST(IAMRoleListView, TheInspectorShowsPropertiesDurationAndThePrettyTrustPolicy) {
    RoutedFakeAws aws;
    answerRoles(aws);
    RoleScreen s(aws);
    s.show();
    s.select("AROAW");
    IAMRoleDetailView* detail = s.view->detailView();
    EXPECT_TRUE(s.view->frame()->isInspectorShown());
    EXPECT_EQ(detail->titleLabel()->text(), "web");
    // There is no "Description" row: "web" has none, and a row without a value is left out instead
    // of showing a dash as the table does.
    EXPECT_EQ(detail->shownRows(), (QStringList{"Role Name", "Role ID", "ARN", "Path", "Created", "Max Session Duration"}));
    // 5430 = 1 * 3600 + 30 * 60 + 30, and the odd 30 seconds are dropped.
    EXPECT_EQ(test::found(detail->propertyRow("Max Session Duration"), "the row \"Max Session Duration\"")->value(),
              "1h 30m");
    EXPECT_EQ(detail->copyArnButton()->toolTip(), "Copy ARN");
    const QString trust = detail->trustPolicyLabel()->text();
    EXPECT_GT(trust.count('\n'), 5);
    // kTrust has "Version" first, so this order shows that the keys were sorted in printing.
    EXPECT_LT(trust.indexOf("\"Statement\""), trust.indexOf("\"Version\""));
    EXPECT_TRUE(detail->noTrustPolicyLabel()->isHidden());

    s.select("AROAA");
    // For "Admin" the rows change both ways: "Created" goes, since its date is missing, and
    // "Description" appears.
    EXPECT_EQ(detail->shownRows(), (QStringList{"Role Name", "Role ID", "ARN", "Path", "Description", "Max Session Duration"}));
    // 900 seconds is 15 minutes; the zero hours are still written. Likewise 43200 seconds below
    // keeps its zero minutes.
    EXPECT_EQ(test::found(detail->propertyRow("Max Session Duration"), "the row \"Max Session Duration\"")->value(),
              "0h 15m");
    s.select("AROAB");
    EXPECT_EQ(detail->trustPolicyLabel()->text(), "not json") << "text that is not JSON shows unchanged";
    EXPECT_EQ(test::found(detail->propertyRow("Max Session Duration"), "the row \"Max Session Duration\"")->value(),
              "12h 0m");

    // The button only opens the confirmation. Nothing is sent until the button in it is clicked.
    detail->deleteButton()->click();
    ASSERT_NE(detail->confirmation(), nullptr);
    EXPECT_EQ(detail->confirmation()->windowTitle(), "Delete Role?");
    EXPECT_EQ(detail->confirmation()->informativeText(),
              "Are you sure you want to delete \"batch\"? This will detach all policies and remove the role from all "
              "instance profiles.");
    test::child<QPushButton>(detail->confirmation(), "confirmButton")->click();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->roles()->isPerformingAction(); }));
    EXPECT_EQ(aws.requestsOf("DeleteRole").size(), 1u);
    // The fake's ListRoles would still return "batch", so its absence shows that the row was taken
    // out of the list after the delete instead of depending on a fresh answer.
    EXPECT_EQ(columnTexts(s.table(), 0), (QStringList{"web", "Admin"}));
    // With the selected role gone nothing is selected, and the panel of tabs, which belongs to a
    // selection, closes.
    EXPECT_TRUE(s.vm()->roles()->selectedId().isEmpty());
    EXPECT_FALSE(s.view->frame()->isBottomPanelShown());
}

TEST(IAMRoleListView, ThePoliciesTabListsTypesLinksByNameAndDetachesAfterConfirming) {
    RoutedFakeAws aws;
    answerRoles(aws);
    RoleScreen s(aws);
    s.show();
    s.select("AROAW");
    IAMRoleDetailTabsView* tabs = s.view->tabs();
    EXPECT_TRUE(s.view->frame()->isBottomPanelShown());
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), "Attached Policies");
    // Turns a tab's title back into its enum value. "Members" is a tab of the groups screen, so it
    // gives no value here.
    EXPECT_EQ(roleDetailTabNamed("Attached Policies"), RoleDetailTab::policies);
    EXPECT_EQ(roleDetailTabNamed("Members"), std::nullopt);
    IAMRolePoliciesTableView* table = tabs->policiesTable();
    EXPECT_EQ(columnTexts(table, 0), (QStringList{"ReadOnlyAccess", "Tools"}));
    // The kind follows from the ARN's account field, "aws" for the first policy and an account
    // number for the second.
    EXPECT_EQ(columnTexts(table, 1), (QStringList{"AWS managed", "Customer managed"}));
    EXPECT_EQ(columnTexts(table, 2), (QStringList{"Role", "Role"}));
    // Clicking the policy's name leaves a request for the policies screen. It names the policy by
    // "Tools", not by its ARN, as the request for "batch" named a role.
    ASSERT_TRUE(test::clickCellControl(table, 1, IAMAttachedPoliciesTableView::nameColumn));
    ASSERT_TRUE(s.app.app->pendingNavigation().has_value());
    EXPECT_EQ(*s.app.app->pendingNavigation(), (NavigationRequest{NavigationItem::iamPolicies, "Tools"}));

    // The last row is "Tools", the customer's own policy, so the ARN sent below can be told from
    // that of the first row.
    table->confirmDetach(table->rows().back());
    ASSERT_NE(table->confirmation(), nullptr);
    EXPECT_EQ(table->confirmation()->windowTitle(), "Detach Policy");
    EXPECT_EQ(table->confirmation()->informativeText(), "Are you sure you want to detach \"Tools\" from this role?");
    test::child<QPushButton>(table->confirmation(), "confirmButton")->click();
    // Both flags are needed: the detach ends first and the detail is then read again. Waiting for
    // the action alone could count the requests before the second ListAttachedRolePolicies.
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->roles()->isPerformingAction() && !s.vm()->isLoadingRoleDetail(); }));
    ASSERT_EQ(aws.requestsOf("DetachRolePolicy").size(), 1u);
    EXPECT_EQ(aws.requestsOf("DetachRolePolicy")[0].form("RoleName"), "web");
    EXPECT_EQ(aws.requestsOf("DetachRolePolicy")[0].form("PolicyArn"), "arn:aws:iam::123456789012:policy/Tools");
    // Once for the selection and once after the detach.
    EXPECT_EQ(aws.requestsOf("ListAttachedRolePolicies").size(), 2u) << "the detail reloads";

    // A role with no policies shows the placeholder in place of the table, and the attach button
    // must remain usable, since it is the way to add the first one.
    s.select("AROAB");
    EXPECT_EQ(tabs->stack(0)->page(), ContentStack::Page::empty);
    EXPECT_EQ(tabs->stack(0)->emptyView()->title(), "No Policies");
    EXPECT_EQ(tabs->stack(0)->emptyView()->description(), "This role has no attached policies.");
    EXPECT_TRUE(table->attachButton()->isEnabled());
}

// The detach buttons sit in the table's last column: a screen reader reaches them as its cells.
TEST(IAMRoleListView, ThePoliciesTabsDetachCellsAreNamed) {
    RoutedFakeAws aws;
    answerRoles(aws);
    RoleScreen s(aws);
    s.show();
    s.select("AROAW");
    IAMRolePoliciesTableView* table = s.view->tabs()->policiesTable();
    // Makes sure that the loop below has rows to look at; with none it would pass without checking
    // anything.
    ASSERT_EQ(table->model()->rowCount(), 2);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(table);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->tableInterface(), nullptr);
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        // First establishes that the cell holds a button, so that the name read next is that of a
        // control and not of an empty cell.
        ASSERT_EQ(table->cellControl(row, IAMAttachedPoliciesTableView::detachColumn).kind, CellControl::Kind::button);
        QAccessibleInterface* cell = node->tableInterface()->cellAt(row, IAMAttachedPoliciesTableView::detachColumn);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), "Detach policy") << row;
    }
}

TEST(IAMRoleListView, ARolesAttachSheetStopsAtABogusSecondARNAndShowsItsError) {
    RoutedFakeAws aws;
    answerRoles(aws);
    // The four policies each have a part: the first is already attached to "web" and must be
    // filtered out, the second succeeds, the third is refused, and the fourth is there to show
    // that sending stops.
    aws.answer("ListPolicies", 200,
               iamAnswer("ListPolicies", test::policiesXml({{"ReadOnlyAccess", "arn:aws:iam::aws:policy/ReadOnlyAccess"},
                                                           {"First", "arn:aws:iam::123456789012:policy/First"},
                                                           {"Bogus", "arn:bogus"},
                                                           {"Third", "arn:aws:iam::123456789012:policy/Third"}})));
    // Answers by the ARN sent, so that the outcome does not depend on how many requests came
    // before.
    aws.route("AttachRolePolicy", [](const test::RecordedRequest& r) {
        if (r.form("PolicyArn") == "arn:bogus") return test::iamError(400, "InvalidInput", "ARN arn:bogus is not valid.");
        return aws::HttpResponse{200, {}, iamAnswer("AttachRolePolicy")};
    });
    RoleScreen s(aws);
    s.show();
    s.select("AROAW");
    IAMRolePoliciesTableView* table = s.view->tabs()->policiesTable();
    table->attachButton()->click();
    auto* sheet = qobject_cast<AttachPolicyToRoleSheet*>(table->attachSheet());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Attach Policies");
    // The sheet asks for all policies when it opens. The drain after the wait lets work that is
    // still queued run, so that the offer is complete before it is compared.
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoadingAllPolicies(); }));
    test::drainAsync();
    EXPECT_EQ(sheet->shownKeys(), (QStringList{"arn:aws:iam::123456789012:policy/First", "arn:bogus",
                                               "arn:aws:iam::123456789012:policy/Third"}))
        << "a policy attached to the role is not offered";
    for (const QString& key : sheet->shownKeys()) sheet->setChecked(key, true);
    // The sheet deletes itself when it succeeds, so the pointer is watched: if the sheet closed by
    // mistake, the wait below would fail instead of reading a deleted object.
    QPointer<AttachPolicyToRoleSheet> guard(sheet);
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return guard && sheet->errorText().has_value(); }));
    EXPECT_EQ(*sheet->errorText(), "ARN arn:bogus is not valid.");
    const auto attached = aws.requestsOf("AttachRolePolicy");
    // "First" and the bogus ARN, in the order in which the sheet lists them.
    ASSERT_EQ(attached.size(), 2u) << "the third is not sent";
    EXPECT_EQ(attached[0].form("RoleName"), "web");
    EXPECT_FALSE(s.vm()->roles()->errorMessage()) << "the sheet shows the failure, not the banner";
    sheet->reject();
}

TEST(IAMRoleListView, TheCreateRoleSheetStartsFromTheDefaultTrustPolicyAndSendsItUntrimmed) {
    using Request = CreateIAMDocumentSheet::Request;
    // The name and the description are trimmed, and a description of blanks becomes no value at
    // all. The document keeps its line breaks, since it is the user's text.
    EXPECT_EQ(CreateIAMDocumentSheet::requestOf("  r1\t", " \t ", "\n{}\n"), (Request{"r1", std::nullopt, "\n{}\n"}));
    EXPECT_EQ(CreateIAMDocumentSheet::requestOf("r1", "  for jobs ", "x"), (Request{"r1", QString("for jobs"), "x"}));
    // Both the name and the document need something other than white space. Whether the document
    // is valid JSON is not asked here; that is left to the service to judge.
    EXPECT_FALSE(CreateIAMDocumentSheet::canCreate(" \t", "{}"));
    EXPECT_FALSE(CreateIAMDocumentSheet::canCreate("r1", " \n\t\n"));
    EXPECT_TRUE(CreateIAMDocumentSheet::canCreate("r1", "not json"));

    RoutedFakeAws aws;
    answerRoles(aws);
    RoleScreen s(aws);
    s.show();
    s.view->createButton()->click();
    CreateIAMRoleSheet* sheet = s.view->createSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Create Role");
    EXPECT_EQ(sheet->nameField()->placeholderText(), "Role Name");
    EXPECT_EQ(sheet->descriptionField()->placeholderText(), "Description (optional)");
    EXPECT_EQ(test::child<QLabel>(sheet, "documentHeading")->text(), "Trust Policy");
    EXPECT_EQ(sheet->documentEditor()->toPlainText().toStdString(), std::string(kDefaultTrustPolicyDocument));
    // The document is filled in from the start, so it is the empty name that keeps the button
    // disabled.
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    sheet->nameField()->setText("  r1  ");
    sheet->descriptionField()->setText("  ");
    // The added line break tells whether the document is trimmed on its way to the request.
    sheet->documentEditor()->setPlainText(sheet->documentEditor()->toPlainText() + "\n");
    ASSERT_TRUE(sheet->defaultButton()->isEnabled());
    QPointer<CreateIAMRoleSheet> guard(sheet);
    sheet->defaultButton()->click();
    // The sheet closes and is deleted after a successful create, which clears the guard.
    ASSERT_TRUE(waitUntil([&] { return !guard; }));
    ASSERT_EQ(aws.requestsOf("CreateRole").size(), 1u);
    const auto request = aws.requestsOf("CreateRole")[0];  // a copy: the list is a temporary
    EXPECT_EQ(request.form("RoleName"), "r1");
    EXPECT_EQ(request.form("AssumeRolePolicyDocument"), std::string(kDefaultTrustPolicyDocument) + "\n");
    // The parameter has to be absent, not sent empty, so the optional is checked instead of its
    // text.
    EXPECT_FALSE(request.formParam("Description").has_value());
    EXPECT_EQ(aws.requestsOf("ListRoles").size(), 2u) << "the list reloads";
}

// ---- Policies

struct PolicyScreen : Screen<IAMPolicyListView> {
    // Passes the account lookup on, which the test of creates by ARN turns on.
    explicit PolicyScreen(RoutedFakeAws& aws, bool lookUpAccountIds = false)
        : Screen(aws, NavigationItem::iamPolicies, lookUpAccountIds) {}
    void show() {
        Screen::show([](IAMViewModel* vm) { return !vm->policies()->isLoading(); });
    }
    // The id is "ANPA" followed by the policy's name, as localPoliciesXml makes it. The wait
    // covers the document and the attached entities, which load as one detail.
    void select(const QString& id) {
        vm()->policies()->setSelectedId(id);
        ASSERT_TRUE(waitUntil([&] { return !vm()->isLoadingPolicyDetail(); }));
    }
};

void answerPolicies(RoutedFakeAws& aws) {
    answerAllChanges(aws);
    // The counts are chosen so that text and number order differ: as text "10" would come before
    // "2". "Spare" has no dates.
    aws.answer("ListPolicies", 200,
               iamAnswer("ListPolicies", localPoliciesXml({{"Tools", 10}, {"Audit", 2}, {"Spare", 0, ""}})));
    // The keys of the statement are in reverse alphabetical order, so an ordered printout cannot
    // be mistaken for the text as sent. The same document is returned whichever policy is asked
    // for.
    aws.answer("GetPolicyVersion", 200,
               iamAnswer("GetPolicyVersion", "<PolicyVersion><Document>" +
                                                 encoded(R"({"Version":"2012-10-17","Statement":[{"Resource":"*","Effect":"Allow","Action":"s3:*"}]})") +
                                                 "</Document><VersionId>v2</VersionId><IsDefaultVersion>true</IsDefaultVersion>"
                                                 "</PolicyVersion>"));
    // Two users, one role and no groups: a list with several links, one with a single link, and
    // one that shows its text for nothing attached.
    aws.answer("ListEntitiesForPolicy", 200,
               iamAnswer("ListEntitiesForPolicy",
                         "<PolicyGroups></PolicyGroups><PolicyUsers><member><UserName>alice</UserName><UserId>AIDA1</UserId>"
                         "</member><member><UserName>bob</UserName><UserId>AIDA2</UserId></member></PolicyUsers>"
                         "<PolicyRoles><member><RoleName>web</RoleName><RoleId>AROAW</RoleId></member></PolicyRoles>"));
}

TEST(IAMPolicyListView, ShowsLocalPoliciesWithCountsSortedAsNumbersAndDatesWithoutTime) {
    RoutedFakeAws aws;
    answerPolicies(aws);
    PolicyScreen s(aws);
    s.show();
    EXPECT_EQ(s.view->frame()->title(), "Policies");
    EXPECT_EQ(s.view->frame()->searchField()->placeholderText(), "Search policies...");
    EXPECT_EQ(s.headers(), (QStringList{"Policy Name", "Attachment Count", "Created"}));
    ASSERT_EQ(aws.requestsOf("ListPolicies").size(), 1u);
    // The scope "Local" limits the answer to the account's own policies, so AWS managed ones do
    // not appear in this list.
    EXPECT_EQ(aws.requestsOf("ListPolicies")[0].form("Scope"), "Local");
    EXPECT_EQ(columnTexts(s.table(), 0), (QStringList{"Tools", "Audit", "Spare"}));
    EXPECT_EQ(columnTexts(s.table(), 1), (QStringList{"10", "2", "0"}));
    EXPECT_EQ(columnTexts(s.table(), 2), (QStringList{"Mar 1, 2024", "Mar 1, 2024", "-"}));
    // The first click on this column sorts ascending.
    test::clickHeader(s.table(), 1);
    EXPECT_EQ(columnTexts(s.table(), 1), (QStringList{"0", "2", "10"})) << "2 before 10";
    // The order of the counts stays as it was, so the click on a column that cannot be sorted
    // neither reorders the rows nor undoes the sort before it.
    test::clickHeader(s.table(), 2);
    EXPECT_EQ(columnTexts(s.table(), 1), (QStringList{"0", "2", "10"})) << "Created does not sort";

    RoutedFakeAws none;
    answerAllChanges(none);
    none.answer("ListPolicies", 200, iamAnswer("ListPolicies", "<Policies></Policies>"));
    PolicyScreen empty(none);
    empty.show();
    EXPECT_EQ(empty.view->frame()->placeholderView()->title(), "No IAM Policies");
    EXPECT_EQ(empty.view->frame()->placeholderView()->description(), "No customer-managed policies found.");
}

TEST(IAMPolicyListView, TheInspectorShowsTheDocumentAndEntitiesThatLinkByName) {
    RoutedFakeAws aws;
    answerPolicies(aws);
    PolicyScreen s(aws);
    // The navigation request selects the policy by itself, without select(), and so the test waits
    // for the detail on its own below.
    s.app.app->setPendingNavigation(NavigationRequest{NavigationItem::iamPolicies, "Audit"});
    s.show();
    ASSERT_EQ(s.vm()->policies()->selectedId(), "ANPAAudit");
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoadingPolicyDetail(); }));
    ASSERT_EQ(aws.requestsOf("GetPolicyVersion").size(), 1u);
    // The version asked for is the policy's DefaultVersionId, since GetPolicyVersion needs one
    // named.
    EXPECT_EQ(aws.requestsOf("GetPolicyVersion")[0].form("VersionId"), "v2");
    IAMPolicyDetailView* detail = s.view->detailView();
    EXPECT_EQ(detail->shownRows(),
              (QStringList{"Policy Name", "Policy ID", "ARN", "Path", "Created", "Updated", "Default Version"}))
        << "ListPolicies carries no description";
    EXPECT_EQ(test::found(detail->propertyRow("Default Version"), "the row \"Default Version\"")->value(), "v2");
    const QString document = detail->documentLabel()->text();
    // Sent as Resource, Effect, Action, and shown in alphabetical order.
    EXPECT_LT(document.indexOf("\"Action\""), document.indexOf("\"Effect\""));
    EXPECT_LT(document.indexOf("\"Effect\""), document.indexOf("\"Resource\""));
    EXPECT_TRUE(detail->noDocumentLabel()->isHidden());

    // Each kind of entity has a widget of its own, found by object name, so that links and texts
    // can be checked for one kind at a time.
    QWidget* users = detail->entitiesHost()->findChild<QWidget*>("entities:Users");
    QWidget* groups = detail->entitiesHost()->findChild<QWidget*>("entities:Groups");
    QWidget* roles = detail->entitiesHost()->findChild<QWidget*>("entities:Roles");
    ASSERT_TRUE(users && groups && roles);
    EXPECT_EQ(users->findChildren<ResourceLinkButton*>().size(), 2);
    QStringList groupTexts;
    for (QLabel* label : groups->findChildren<QLabel*>()) groupTexts << label->text();
    EXPECT_TRUE(groupTexts.contains("No groups attached."));
    test::child<ResourceLinkButton>(roles)->click();
    ASSERT_TRUE(s.app.app->pendingNavigation().has_value());
    EXPECT_EQ(*s.app.app->pendingNavigation(), (NavigationRequest{NavigationItem::iamRoles, "web"}));

    detail->deleteButton()->click();
    EXPECT_EQ(detail->confirmation()->windowTitle(), "Delete Policy?");
    EXPECT_EQ(detail->confirmation()->informativeText(),
              "Are you sure you want to delete \"Audit\"? This will detach it from all users, roles, and groups, and "
              "delete all non-default versions.");
    detail->confirmation()->reject();
}

TEST(IAMPolicyListView, AFailedDetailLoadShowsNoDocumentAndNoEntityData) {
    RoutedFakeAws aws;
    answerPolicies(aws);
    // The request for the document still succeeds; it is the list of entities that is refused. The
    // detail stores both or neither, so the document is missing as well.
    test::failIAM(aws, "ListEntitiesForPolicy", 403, "AccessDenied", "no");
    PolicyScreen s(aws);
    s.show();
    s.select("ANPATools");
    IAMPolicyDetailView* detail = s.view->detailView();
    EXPECT_FALSE(detail->noDocumentLabel()->isHidden()) << "either failure stores nothing";
    EXPECT_EQ(detail->noDocumentLabel()->text(), "No policy document.");
    QStringList texts;
    for (QLabel* label : detail->entitiesHost()->findChildren<QLabel*>()) texts << label->text();
    // The one text is all there is: the headings for users, groups and roles are not drawn without
    // data.
    EXPECT_EQ(texts, (QStringList{"No entity data available."}));
    // The failure of a detail is not reported in the banner over the list.
    EXPECT_FALSE(s.vm()->policies()->errorMessage());
}

// A policy document of 6,144 characters (the most IAM allows for a managed policy) on one line,
// without a space and nested deep: within the printer's depth it is reformatted (and its
// indentation grows with every level), past it shown as sent. Either way the inspector lays out
// only its 40 lines, each bounded, stays within its column, and gives the whole behind "Show all".
TEST(IAMPolicyListView, ALongDeeplyNestedDocumentIsShownBoundedWithTheWholeBehindShowAll) {
    constexpr std::size_t kMostCharacters = 6144;
    // {"Version":"2012-10-17","Statement":[{"Effect":"Allow","Action":"s3:GetObject","Resource":"*",
    // "Condition":{"a":{"a":...{"a":"xxx..."}...}}}]}, padded to the limit by the innermost value.
    const auto nested = [](int levels) {
        // Builds a document of exactly kMostCharacters at any depth that fits. Deeper nesting
        // takes more of the length, and the innermost string fills up the rest.
        const std::string head = R"({"Version":"2012-10-17","Statement":[{"Effect":"Allow","Action":"s3:GetObject",)"
                                 R"("Resource":"*","Condition":)";
        std::string open, close;
        for (int i = 0; i < levels; ++i) {
            open += R"({"a":)";
            close += "}";
        }
        const std::string tail = "}]}";
        // The 2 is for the quotes around the padding. The fixed part is 111 characters and 6 for
        // each level: 60 levels make 471 and leave 5,673 x's, 1,000 levels make 6,111 and leave
        // 33. Beyond 1,005 levels the unsigned subtraction below would wrap around, so levels must
        // stay at or below that.
        const std::size_t fixed = head.size() + open.size() + close.size() + tail.size() + 2;
        return head + open + "\"" + std::string(kMostCharacters - fixed, 'x') + "\"" + close + tail;
    };
    struct Case {
        const char* name;
        std::string document;
        // The 60 levels sit inside the root object, the statement array and the statement, which
        // makes 63, within the 64 that the printer allows.
        int depth;  // printed with a line for each level opened and closed, or 0: shown as sent
    };
    // The printer goes 64 levels deep.
    const Case cases[] = {{"within the printer's depth", nested(60), 60},
                          {"past the printer's depth", nested(1000), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These two checks guard the test's own data: the length is exactly the limit, and with no
        // space or line break the text offers no word boundary at which a line could be wrapped.
        ASSERT_EQ(c.document.size(), kMostCharacters);
        ASSERT_EQ(c.document.find_first_of(" \n"), std::string::npos);
        RoutedFakeAws aws;
        answerPolicies(aws);
        aws.answer("GetPolicyVersion", 200,
                   iamAnswer("GetPolicyVersion", "<PolicyVersion><Document>" + encoded(c.document) +
                                                     "</Document><VersionId>v2</VersionId>"
                                                     "<IsDefaultVersion>true</IsDefaultVersion></PolicyVersion>"));
        PolicyScreen s(aws);
        s.show();
        s.select("ANPATools");
        IAMPolicyDetailView* detail = s.view->detailView();
        auto* label = qobject_cast<BoundedLabel*>(detail->documentLabel());
        ASSERT_NE(label, nullptr);
        ASSERT_TRUE(label->isVisibleTo(detail));
        const QString whole = label->text();
        if (c.depth > 0) {
            // Each level gives one line break when opened and one when closed, so 60 levels
            // account for 120, and the statement around them adds more.
            EXPECT_GT(whole.count('\n'), 2 * c.depth) << "a line for each level opened and each closed";
        } else {
            EXPECT_EQ(whole, QString::fromStdString(c.document)) << "shown as sent";
        }
        // Being cut limits the number of lines and being bounded the length of each. The document
        // that is shown as sent is one line of 6,144 characters, so limiting the number of lines
        // alone would not help it.
        EXPECT_TRUE(label->isBounded());
        EXPECT_TRUE(label->isCut());
        const QStringList lines = label->visibleLines();
        EXPECT_LE(lines.size(), 40);
        for (const QString& line : lines) EXPECT_LE(line.size(), kLabelCharsPerLine);
        QWidget* pane = s.view->frame()->findChild<QWidget*>("inspectorPane");
        ASSERT_NE(pane, nullptr);
        EXPECT_LE(pane->width(), 400);
        // A long line without a break could otherwise widen the label, and with it the pane.
        EXPECT_LE(label->width(), pane->width()) << "the document stays within the inspector's column";

        ASSERT_TRUE(detail->documentShowAllButton()->isVisibleTo(detail));
        detail->documentShowAllButton()->click();
        auto* sheet = detail->window()->findChild<QDialog*>(QStringLiteral("showAllSheet"));
        ASSERT_NE(sheet, nullptr);
        test::child<CopyButton>(sheet, QStringLiteral("copyAllButton"))->click();
        EXPECT_EQ(QApplication::clipboard()->text(), whole);
        sheet->reject();
    }
}

TEST(IAMPolicyListView, TheCreatePolicySheetShowsAWSsRefusalOfTheDefaultDocument) {
    RoutedFakeAws aws;
    answerPolicies(aws);
    test::failIAM(aws, "CreatePolicy", 400, "MalformedPolicyDocument", "Policy statement must contain actions.");
    PolicyScreen s(aws);
    s.show();
    s.view->createButton()->click();
    CreateIAMPolicySheet* sheet = s.view->createSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Create Policy");
    EXPECT_EQ(test::child<QLabel>(sheet, "documentHeading")->text(), "Policy Document");
    EXPECT_EQ(sheet->documentEditor()->toPlainText().toStdString(), std::string(kDefaultPolicyDocument));
    sheet->nameField()->setText("p1");
    // The blanks at both ends, a tab among them, must be gone from the request.
    sheet->descriptionField()->setText(" Reads \t");
    sheet->defaultButton()->click();
    // On a refusal the sheet stays open, so its pointer remains usable after the click.
    ASSERT_TRUE(waitUntil([&] { return sheet->errorText().has_value(); }));
    EXPECT_EQ(*sheet->errorText(), "Policy statement must contain actions.");
    ASSERT_EQ(aws.requestsOf("CreatePolicy").size(), 1u);
    EXPECT_EQ(aws.requestsOf("CreatePolicy")[0].form("Description"), "Reads");
    EXPECT_EQ(aws.requestsOf("CreatePolicy")[0].form("PolicyDocument"), std::string(kDefaultPolicyDocument));
    EXPECT_EQ(sheet->nameField()->text(), "p1") << "the fields stay for another try";
    sheet->reject();
}

// Once the window knows the account of the selected profile (and the partition its ARN names), a
// create reads the one policy of its name by ARN, before it and after its answer was lost, and never
// lists the account's policies for it; for a profile whose account is not known, the policies are
// listed as before.
TEST(IAMPolicyListView, ACreateReadsThePolicyByTheARNOfTheAccountTheWindowKnows) {
    RoutedFakeAws aws;
    answerPolicies(aws);
    // The two profiles are told apart by the access key id in the signature's Authorization
    // header. The one with "AKIDOTHER" is refused, so its account stays unknown; the other is told
    // its account.
    aws.route("GetCallerIdentity", [](const test::RecordedRequest& r) {
        if (r.header("Authorization").find("AKIDOTHER") != std::string::npos) {
            return test::iamError(403, "AccessDenied", "not authorized to perform: sts:GetCallerIdentity");
        }
        // The ARN names the partition aws-us-gov, not the usual aws, so the ARN that the create
        // later reads shows whether the partition was taken from here.
        return aws::HttpResponse{200, {},
                                 "<GetCallerIdentityResponse xmlns=\"https://sts.amazonaws.com/doc/2011-06-15/\">"
                                 "<GetCallerIdentityResult><Arn>arn:aws-us-gov:iam::123456789012:user/app</Arn>"
                                 "<UserId>AIDAEXAMPLE</UserId><Account>123456789012</Account></GetCallerIdentityResult>"
                                 "<ResponseMetadata><RequestId>r</RequestId></ResponseMetadata>"
                                 "</GetCallerIdentityResponse>"};
    });
    // No policy of that name is found, before the create or after it.
    aws.answer("GetPolicy", 404, test::fixture("iam/error-NoSuchEntity.xml"));
    // The exception takes the place of an answer: the request went out, but whether the policy was
    // made is not known. That is what leads to the second read.
    aws.route("CreatePolicy", [](const test::RecordedRequest&) -> aws::HttpResponse {
        throw aws::TransportError(aws::TransportError::Kind::other, "Connection reset by peer");
    });
    PolicyScreen s(aws, true);
    s.show();
    // The create depends on what is known when it starts, so the account has to have arrived
    // first.
    ASSERT_TRUE(waitUntil([&] { return s.app.app->selectedAccountId() == std::optional<QString>("123456789012"); }));
    // Runs one create to its end and returns its message, or "done" if it succeeded. The callback
    // writes to locals by reference, which holds because the function waits for it before
    // returning.
    const auto create = [&] {
        bool finished = false;
        std::optional<std::string> failure;
        s.vm()->createPolicy("p1", "{}", std::nullopt, [&](AsyncResult<void> result) {
            finished = true;
            if (!result.ok()) failure = userFacingMessage(result.error()).toStdString();
        });
        // EXPECT instead of ASSERT, since the lambda returns a value.
        EXPECT_TRUE(waitUntil([&] { return finished; }));
        return failure.value_or("done");
    };
    // The requests of the create, from the first read to the last.
    const auto createCalls = [&](std::size_t from) {
        // Looks at the requests from the given index on and keeps those that can belong to a
        // create; lookups of other kinds are skipped. A GetPolicy is listed with its ARN, so that
        // the comparison covers which policy was read.
        std::vector<std::string> calls;
        const auto requests = aws.transport().requests();
        for (std::size_t i = from; i < requests.size(); ++i) {
            const std::string op = aws.classify(requests[i]);
            if (op == "GetPolicy") calls.push_back(op + " " + requests[i].form("PolicyArn"));
            else if (op == "CreatePolicy" || op == "ListPolicies") calls.push_back(op);
        }
        return calls;
    };
    const std::string notYet = "Reading it back finds no policy 'p1' yet; a new one may take a few seconds to show.";

    // Taken after the screen has loaded, so that the ListPolicies of the load is not counted as
    // part of the create.
    std::size_t from = aws.transport().requestCount();
    EXPECT_THAT(create(), ::testing::EndsWith(notYet));
    const std::string arn = "GetPolicy arn:aws-us-gov:iam::123456789012:policy/p1";
    // One read to see whether the name is taken, the create whose answer is lost, and one read to
    // see whether it took effect after all.
    EXPECT_THAT(createCalls(from), ::testing::ElementsAre(arn, "CreatePolicy", arn));

    // Another profile, whose account is not known: the policies are listed.
    s.app.select("other");
    // Changing the profile also lists the policies again. The wait and the drain let that request
    // finish before the next index is taken, or it would be counted with the create's own.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("GetCallerIdentity").size() == 2 && !s.vm()->policies()->isLoading(); }));
    test::drainAsync();
    ASSERT_EQ(s.app.app->selectedAccountId(), std::nullopt);
    from = aws.transport().requestCount();
    EXPECT_THAT(create(), ::testing::EndsWith(notYet));
    // The same three steps, but without an account there is no ARN to build, so the name is looked
    // for in the list.
    EXPECT_THAT(createCalls(from), ::testing::ElementsAre("ListPolicies", "CreatePolicy", "ListPolicies"));
}

// A failed create shows its error once, in the sheet, not again in the banner behind it; and the
// editor shows the whole default document.
TEST(IAMPolicyListView, AFailedCreateShowsItsErrorInTheSheetAloneAndTheWholeDocument) {
    RoutedFakeAws aws;
    answerPolicies(aws);
    test::failIAM(aws, "CreatePolicy", 400, "MalformedPolicyDocument", "Policy statement must contain actions.");
    PolicyScreen s(aws);
    s.show();
    s.view->createButton()->click();
    CreateIAMPolicySheet* sheet = s.view->createSheet();
    ASSERT_NE(sheet, nullptr);
    // Lets the sheet's layout settle, since the editor's height is measured next.
    test::drainAsync();
    QPlainTextEdit* editor = sheet->documentEditor();
    const int lines = editor->document()->blockCount();
    EXPECT_GE(lines, 10);
    // Measured in line heights of the editor's own font, so that the check holds whatever font the
    // platform uses.
    EXPECT_GE(editor->viewport()->height(), 12 * editor->fontMetrics().lineSpacing())
        << "12 lines in view: " << editor->viewport()->height();

    sheet->nameField()->setText("p1");
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return sheet->errorText().has_value(); }));
    EXPECT_EQ(*sheet->errorText(), "Policy statement must contain actions.");
    EXPECT_FALSE(s.vm()->policies()->errorMessage().has_value()) << "the banner behind shows it again";
    sheet->reject();
}

TEST(IAMRoleListView, TheCreateRoleSheetShowsTheWholeTwelveLineTrustPolicy) {
    RoutedFakeAws aws;
    answerRoles(aws);
    RoleScreen s(aws);
    s.show();
    s.view->createButton()->click();
    CreateIAMRoleSheet* sheet = s.view->createSheet();
    ASSERT_NE(sheet, nullptr);
    test::drainAsync();
    QPlainTextEdit* editor = sheet->documentEditor();
    // Fixes the length of the default document: the check below asks for as many lines in view, so
    // the two numbers belong together.
    ASSERT_EQ(editor->document()->blockCount(), 12);
    // Integer division, so a line that is partly cut off does not count.
    const int visible = editor->viewport()->height() / editor->fontMetrics().lineSpacing();
    EXPECT_GE(visible, 12) << "the document's first and last lines in view";
    EXPECT_FALSE(editor->verticalScrollBar()->isVisible());
    sheet->reject();
}

// ---- Groups

struct GroupScreen : Screen<IAMGroupListView> {
    // Looks like the other two screens, with the loading flags of groups.
    explicit GroupScreen(RoutedFakeAws& aws) : Screen(aws, NavigationItem::iamGroups) {}
    void show() {
        Screen::show([](IAMViewModel* vm) { return !vm->groups()->isLoading(); });
    }
    void select(const QString& id) {
        vm()->groups()->setSelectedId(id);
        ASSERT_TRUE(waitUntil([&] { return !vm()->isLoadingGroupDetail(); }));
    }
};

void answerGroups(RoutedFakeAws& aws) {
    answerAllChanges(aws);
    // "Admins" has no CreateDate. The names come in descending order, which the header clicks
    // below depend on.
    aws.answer("ListGroups", 200,
               iamAnswer("ListGroups", "<Groups><member><GroupName>devs</GroupName><GroupId>AGPAD</GroupId><Path>/</Path>"
                                       "<Arn>arn:aws:iam::123456789012:group/devs</Arn><CreateDate>2024-03-01T10:00:00Z"
                                       "</CreateDate></member><member><GroupName>Admins</GroupName><GroupId>AGPAA"
                                       "</GroupId><Path>/</Path><Arn>arn:aws:iam::123456789012:group/Admins</Arn>"
                                       "</member></Groups>"));
    // The same answer whichever group is asked for, with one member. The empty last fields of that
    // user are what the members table shows as no activity and a dash.
    aws.answer("GetGroup", 200,
               iamAnswer("GetGroup", "<Group><GroupName>devs</GroupName><GroupId>AGPAD</GroupId><Path>/</Path><Arn>a</Arn>"
                                     "</Group>" + test::usersXml({{"carol", "AIDAC", "/", "", ""}})));
    aws.answer("ListAttachedGroupPolicies", 200,
               iamAnswer("ListAttachedGroupPolicies",
                         test::attachedXml({{"ReadOnlyAccess", "arn:aws:iam::aws:policy/ReadOnlyAccess"}})));
    // The first user is already a member and the other two are not, which gives the add sheet
    // someone to leave out.
    aws.answer("ListUsers", 200,
               iamAnswer("ListUsers", test::usersXml({{"carol", "AIDAC"}, {"dave", "AIDAD"}, {"Erin", "AIDAE"}})));
}

TEST(IAMGroupListView, ShowsGroupsWithTheirTabsAndInspector) {
    RoutedFakeAws aws;
    answerGroups(aws);
    GroupScreen s(aws);
    s.show();
    EXPECT_EQ(s.view->frame()->title(), "Groups");
    EXPECT_EQ(s.view->frame()->searchField()->placeholderText(), "Search groups...");
    EXPECT_EQ(s.headers(), (QStringList{"Group Name", "Created"}));
    EXPECT_EQ(columnTexts(s.table(), 0), (QStringList{"devs", "Admins"}));
    EXPECT_EQ(columnTexts(s.table(), 1)[1], "-");
    // The first click sorts by name descending, which is the order the rows already have; it takes
    // the second click to see them move.
    test::clickHeader(s.table(), 0);
    EXPECT_EQ(columnTexts(s.table(), 0), (QStringList{"devs", "Admins"}));
    test::clickHeader(s.table(), 0);
    EXPECT_EQ(columnTexts(s.table(), 0), (QStringList{"Admins", "devs"}));

    s.select("AGPAD");
    IAMGroupDetailTabsView* tabs = s.view->tabs();
    EXPECT_EQ(tabs->tabText(0), "Members");
    EXPECT_EQ(tabs->tabText(1), "Attached Policies");
    EXPECT_EQ(tabs->selectedTab(), GroupDetailTab::members);
    IAMGroupMembersTableView* members = tabs->membersTable();
    EXPECT_EQ(columnTexts(members, 0), (QStringList{"carol"}));
    EXPECT_EQ(columnTexts(members, 1), (QStringList{"No activity"}));
    EXPECT_EQ(columnTexts(members, 2), (QStringList{"-"}));
    ASSERT_TRUE(test::clickCellControl(members, 0, IAMGroupMembersTableView::nameColumn));
    EXPECT_EQ(*s.app.app->pendingNavigation(), (NavigationRequest{NavigationItem::iamUsers, "carol"}));
    EXPECT_EQ(columnTexts(tabs->policiesTable(), 2), (QStringList{"Group"}));

    members->confirmRemove(members->rows().front());
    EXPECT_EQ(members->confirmation()->windowTitle(), "Remove User");
    EXPECT_EQ(members->confirmation()->informativeText(), "Are you sure you want to remove \"carol\" from this group?");
    test::child<QPushButton>(members->confirmation(), "confirmButton")->click();
    // The removal is followed by a new load of the group, so both flags have to be down before the
    // requests are counted.
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->groups()->isPerformingAction() && !s.vm()->isLoadingGroupDetail(); }));
    ASSERT_EQ(aws.requestsOf("RemoveUserFromGroup").size(), 1u);
    EXPECT_EQ(aws.requestsOf("RemoveUserFromGroup")[0].form("GroupName"), "devs");
    EXPECT_EQ(aws.requestsOf("RemoveUserFromGroup")[0].form("UserName"), "carol");

    IAMGroupDetailView* detail = s.view->detailView();
    // The answer includes a path, but the inspector of a group has no row for it, unlike that of a
    // role.
    EXPECT_EQ(detail->shownRows(), (QStringList{"Group Name", "Group ID", "ARN", "Created"}));
    detail->deleteButton()->click();
    EXPECT_EQ(detail->confirmation()->windowTitle(), "Delete Group?");
    EXPECT_EQ(detail->confirmation()->informativeText(),
              "Are you sure you want to delete \"devs\"? This will remove all members, detach all policies, and delete "
              "all inline policies.");
    detail->confirmation()->reject();
    s.select("AGPAA");
    // This group came without a date, so the row is left out.
    EXPECT_EQ(detail->shownRows(), (QStringList{"Group Name", "Group ID", "ARN"}));
}

TEST(IAMGroupListView, AddUsersOffersOnlyUsersWhoAreNotMembers) {
    RoutedFakeAws aws;
    answerGroups(aws);
    GroupScreen s(aws);
    s.show();
    s.select("AGPAD");
    IAMGroupMembersTableView* members = s.view->tabs()->membersTable();
    EXPECT_EQ(members->addButton()->toolTip(), "Add user to group");
    members->addButton()->click();
    AddUserToGroupSheet* sheet = members->addSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Add Users to Group");
    EXPECT_EQ(sheet->defaultButton()->text(), "Add Users");
    // All users are loaded when the sheet opens, and those who are members are then taken out; the
    // drain lets queued updates reach the sheet.
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoadingAllUsers(); }));
    test::drainAsync();
    EXPECT_EQ(sheet->shownKeys(), (QStringList{"dave", "Erin"}));
    // The search ignores case, as "ERI" finds "Erin".
    sheet->searchField()->setText("ERI");
    EXPECT_EQ(sheet->shownKeys(), (QStringList{"Erin"}));
    sheet->searchField()->setText("zz");
    EXPECT_EQ(sheet->messageLabel()->text(), "No users matching \"zz\".");
    // Emptying the search brings both users back, so that "dave" is listed when he is checked.
    sheet->searchField()->clear();
    sheet->setChecked("dave", true);
    QPointer<AddUserToGroupSheet> guard(sheet);
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !guard; }));
    ASSERT_EQ(aws.requestsOf("AddUserToGroup").size(), 1u);
    EXPECT_EQ(aws.requestsOf("AddUserToGroup")[0].form("UserName"), "dave");
    EXPECT_EQ(aws.requestsOf("AddUserToGroup")[0].form("GroupName"), "devs");
}

TEST(IAMGroupListView, CreateGroupTrimsTheNameAndRereadsTheList) {
    RoutedFakeAws aws;
    answerGroups(aws);
    GroupScreen s(aws);
    s.show();
    s.view->createButton()->click();
    CreateIAMGroupSheet* sheet = s.view->createSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Create Group");
    // White space alone does not count as a name.
    sheet->nameField()->setText(" \t");
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    sheet->nameField()->setText("  ops  ");
    QPointer<CreateIAMGroupSheet> guard(sheet);
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !guard; }));
    ASSERT_EQ(aws.requestsOf("CreateGroup").size(), 1u);
    EXPECT_EQ(aws.requestsOf("CreateGroup")[0].form("GroupName"), "ops");
    // Once for the first load and once after the create.
    EXPECT_EQ(aws.requestsOf("ListGroups").size(), 2u);

    // The group is made, but the list cannot be read again: the sheet closes all the same (a second
    // create would meet EntityAlreadyExists), and the banner says why over the rows, which stay.
    test::failIAM(aws, "ListGroups", 500, "ServiceFailure", "The list could not be read.");
    s.view->createButton()->click();
    // The pointer is watched from the start, since this sheet too is deleted when it closes.
    QPointer<CreateIAMGroupSheet> second(s.view->createSheet());
    ASSERT_TRUE(second);
    second->nameField()->setText("audit");
    second->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !second; })) << "the sheet stays open: the create is shown as failed";
    EXPECT_EQ(aws.requestsOf("CreateGroup").size(), 2u);
    // Waited for on its own, because the failed reading of the list is reported separately from
    // the closing of the sheet.
    ASSERT_TRUE(waitUntil([&] { return s.view->frame()->errorBanner()->isVisible(); }));
    EXPECT_EQ(s.view->frame()->errorBanner()->message(), "The list could not be read.");
    EXPECT_EQ(s.view->frame()->currentPage(), ListScreenFrame::Page::table);
    // The two groups from before remain: a failed reload neither empties the list nor replaces the
    // table with an error page.
    EXPECT_EQ(s.vm()->groups()->items().size(), 2u);
}

}  // namespace
}  // namespace pelko
