// The CloudFront distributions screen offscreen, against a fake CloudFront: texts, columns and the
// status dot, sorting on header clicks only, the panel under the table, the inspector with its
// action buttons and their three confirmations, and what changes of profile and region do.

#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/cloudfront/CloudFrontViewModel.h"
#include "Pelko/views/cloudfront/CloudFrontActionButtons.h"
#include "Pelko/views/cloudfront/CloudFrontDetailView.h"
#include "Pelko/views/cloudfront/CloudFrontListView.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/ContentStack.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/StatusBadgeView.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TagSection.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/cloudfront/CloudFrontTestSupport.h"
#include "support/ui/SubTableClicks.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace pelko {
namespace {

using test::answerCloudFront;
using test::columnTexts;
using test::Gate;
using test::RoutedFakeAws;
using test::TestApp;
using test::waitUntil;

// Holds the app and the screen for one test. The constructor only builds the app; show() makes the
// view and has to come before the other helpers, since they all go through `view`.
struct CloudFrontScreen {
    explicit CloudFrontScreen(RoutedFakeAws& aws, const char* profile = "work") : app(aws, profile) {}
    // A function of its own and not part of the constructor, because ASSERT macros need a function
    // that returns void. It returns once the first list has loaded, so the rows can be read
    // straight away.
    void show() {
        view.reset(dynamic_cast<CloudFrontListView*>(makeScreen(NavigationItem::cloudFrontDistributions, *app.app)));
        ASSERT_NE(view, nullptr) << "the distributions screen must be the CloudFront list";
        view->resize(1200, 800);
        view->show();
        ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }));
    }
    // A selection starts two further loads, the invalidations and the tags. Both must have ended
    // before the panel and the inspector are compared.
    void select(const QString& id) {
        vm()->setSelectedId(id);
        ASSERT_TRUE(waitUntil([&] { return !vm()->isLoadingInvalidations() && !vm()->isLoadingTags(); }));
    }
    ListScreenFrame* frame() const { return view->frame(); }
    QTableView* table() const { return view->frame()->tableView(); }
    CloudFrontViewModel* vm() const { return view->viewModel(); }
    CloudFrontActionButtons* actions() const { return view->detailView()->actionButtons(); }

    // Declared before the view so that it outlives it: the view is destroyed first.
    TestApp app;
    std::unique_ptr<CloudFrontListView> view;
};

// Takes a model and not a table view, so that it serves the main table and the tables in the panel
// alike.
QStringList headers(const QAbstractItemModel* model) {
    QStringList out;
    for (int c = 0; c < model->columnCount(); ++c) out << model->headerData(c, Qt::Horizontal).toString();
    return out;
}

TEST(CloudFrontListView, ShowsItsTextsColumnsAndStatusDots) {
    RoutedFakeAws aws;
    answerCloudFront(aws);
    CloudFrontScreen s(aws);
    s.show();
    EXPECT_EQ(s.view->windowTitle(), "Distributions");
    EXPECT_EQ(s.frame()->searchField()->placeholderText(), "Search distributions...");
    EXPECT_EQ(s.frame()->refreshButton()->toolTip(), "Refresh distributions");
    EXPECT_EQ(headers(s.table()->model()),
              QStringList({"Domain Name", "Status", "Enabled", "Description", "Aliases", "Origins", "Last Modified"}));
    // d0 in the last place shows that nothing was sorted on loading. The rows are E1WEB, E2API and
    // E3OLD, the ids that the other tests select.
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"d1.cloudfront.net", "d2.cloudfront.net", "d0.cloudfront.net"}))
        << "the service's order";
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"InProgress", "Deployed", "Deployed"}));
    EXPECT_EQ(columnTexts(s.table(), 2), QStringList({"Enabled", "Disabled", "Enabled"}));
    EXPECT_EQ(columnTexts(s.table(), 3), QStringList({"Marketing SITE", "-", "legacy shop"}));
    EXPECT_EQ(columnTexts(s.table(), 4), QStringList({"www.example.com", "-", "shop.example.net"}));
    EXPECT_EQ(columnTexts(s.table(), 5), QStringList({"web.s3.amazonaws.com", "api.example.org", "-"}));
    EXPECT_EQ(columnTexts(s.table(), 6), QStringList({"-", "-", "-"}));
    // Column 1 is the status. Row 0 is still in progress and gets an orange dot, row 1 is deployed
    // and gets a green one.
    const auto dot = s.table()->model()->index(0, 1).data(BadgeRole).value<CellBadge>();
    EXPECT_EQ(dot.style, CellBadge::Style::dot);
    EXPECT_EQ(dot.color, systemColor(SystemColor::orange));
    EXPECT_EQ(s.table()->model()->index(1, 1).data(BadgeRole).value<CellBadge>().color, systemColor(SystemColor::green));
}

TEST(CloudFrontListView, SortsOnHeaderClicksOnlyInPlainOrderAndARefreshKeepsTheServicesOrder) {
    RoutedFakeAws aws;
    answerCloudFront(aws);
    CloudFrontScreen s(aws);
    s.show();
    // The header marks the domain name as ascending from the start, although the rows are still in
    // the service's order; only a click sorts them.
    EXPECT_EQ(s.table()->horizontalHeader()->sortIndicatorSection(), 0);
    EXPECT_EQ(s.table()->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    test::clickHeader(s.table(), 1);
    // The first click on another column sorts it ascending, and "Deployed" comes before
    // "InProgress".
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"Deployed", "Deployed", "InProgress"}));
    test::clickHeader(s.table(), 0);
    test::clickHeader(s.table(), 0);
    s.frame()->refreshAction()->trigger();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoading(); }));
    // One request from opening the screen and one from the refresh; the header clicks sort the
    // rows already loaded and send nothing.
    EXPECT_EQ(aws.requestsOf("ListDistributions").size(), 2u);

    // Replaces the answer for the next refresh only, so the same screen goes from a filled table
    // to its empty page.
    aws.answer("ListDistributions", 200, test::distributionsXml({}));
    s.frame()->refreshAction()->trigger();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoading(); }));
    ASSERT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::empty);
    EXPECT_EQ(s.frame()->placeholderView()->title(), "No CloudFront Distributions");
    EXPECT_EQ(s.frame()->placeholderView()->description(), "No distributions found.");
    EXPECT_EQ(s.frame()->placeholderView()->symbolName(), "globe");
}

TEST(CloudFrontListView, ASelectionShowsThePanelAndTheInspector) {
    RoutedFakeAws aws;
    answerCloudFront(aws);
    CloudFrontScreen s(aws);
    s.show();
    EXPECT_FALSE(s.frame()->isBottomPanelShown());
    s.select("E1WEB");
    ASSERT_TRUE(s.frame()->isBottomPanelShown());
    BottomTabPanel* panel = s.view->bottomPanel();
    EXPECT_EQ(panel->tabText(0), "Origins");
    EXPECT_EQ(panel->tabText(1), "Cache Behaviors");
    EXPECT_EQ(panel->tabText(2), "Invalidations");
    EXPECT_EQ(headers(s.view->originsTable()->model()), QStringList({"ID", "Type", "Domain Name", "Origin Path"}));
    EXPECT_EQ(columnTexts(s.view->originsTable(), 3), QStringList({"-"}));
    EXPECT_EQ(s.view->originsTable()->model()->index(0, 1).data(BadgeRole).value<CellBadge>().text, "S3");
    EXPECT_EQ(headers(s.view->cacheBehaviorsTable()->model()),
              QStringList({"Path Pattern", "Target Origin", "Viewer Protocol", "Allowed Methods", "Compress"}));
    // The default behaviour has no path pattern of its own and is listed as "*", the badge telling
    // it from a pattern that was entered.
    EXPECT_EQ(columnTexts(s.view->cacheBehaviorsTable(), 0), QStringList({"*"}));
    EXPECT_EQ(s.view->cacheBehaviorsTable()->cellControl(0, 0).badge, "Default")
        << "the default behaviour carries a Default badge";
    // The ids contain that of the distribution, which proves that the invalidations were asked for
    // the selected row.
    EXPECT_EQ(columnTexts(s.view->invalidationsTable(), 0), QStringList({"I-E1WEB", "I2-E1WEB"}));
    EXPECT_EQ(columnTexts(s.view->invalidationsTable(), 1), QStringList({"Completed", "InProgress"}));

    CloudFrontDetailView* detail = s.view->detailView();
    EXPECT_TRUE(s.frame()->isInspectorShown());
    // The title is the alias when there is one. E2API below has none and is titled by its domain
    // name.
    EXPECT_EQ(detail->titleLabel()->text(), "www.example.com");
    EXPECT_EQ(detail->idLabel()->text(), "E1WEB");
    EXPECT_EQ(test::found(detail->propertyRow("Default Root Object"), "the row \"Default Root Object\"")->value(), "-");
    // These rows exist for every selection and are shown or hidden, so the test asks for
    // visibility and not for null. isVisibleTo() answers relative to the inspector, whatever the
    // state of the widgets around it.
    EXPECT_TRUE(test::found(detail->propertyRow("Comment"), "the row \"Comment\"")->isVisibleTo(detail));
    EXPECT_FALSE(test::found(detail->propertyRow("Last Modified"), "the row \"Last Modified\"")->isVisibleTo(detail));
    // The tag's value repeats the distribution's id, so tags fetched for another one would not
    // match.
    EXPECT_EQ(detail->tagSection()->tags(), (QList<TagEntry>{{"arn", "E1WEB"}}));
    // In progress: Delete only.
    EXPECT_FALSE(s.actions()->enableButton()->isVisibleTo(detail));
    EXPECT_FALSE(s.actions()->disableButton()->isVisibleTo(detail));
    EXPECT_TRUE(s.actions()->deleteButton()->isVisibleTo(detail));

    s.select("E2API");  // deployed, disabled: Enable; no comment row; titled by its domain
    EXPECT_TRUE(s.actions()->enableButton()->isVisibleTo(detail));
    EXPECT_FALSE(s.actions()->disableButton()->isVisibleTo(detail));
    EXPECT_FALSE(test::found(detail->propertyRow("Comment"), "the row \"Comment\"")->isVisibleTo(detail));
    EXPECT_EQ(detail->titleLabel()->text(), "d2.cloudfront.net");
    EXPECT_EQ(test::found(detail->propertyRow("Aliases"), "the row \"Aliases\"")->value(), "-");
    s.select("E3OLD");  // deployed, enabled: Disable; no origins
    EXPECT_FALSE(s.actions()->enableButton()->isVisibleTo(detail));
    EXPECT_TRUE(s.actions()->disableButton()->isVisibleTo(detail));
    // Each tab has a page of its own: without origins the first shows its placeholder, while the
    // cache behaviours next to it still have content.
    EXPECT_EQ(panel->stack(0)->page(), ContentStack::Page::empty);
    EXPECT_EQ(panel->stack(0)->emptyView()->title(), "No Origins");
    EXPECT_EQ(panel->stack(1)->page(), ContentStack::Page::content);
}

TEST(CloudFrontListView, TheThreeConfirmationsAskFirstAndCancellingSendsNothing) {
    RoutedFakeAws aws;
    answerCloudFront(aws);
    CloudFrontScreen s(aws);
    s.show();
    s.select("E2API");
    // One row per confirmation. `press` is a function because the box is opened twice, once to
    // cancel and once to confirm, and `sends` names the operation whose requests are counted.
    struct Case {
        std::function<void()> press;
        QString title, message, action;
        QMessageBox::ButtonRole role;
        const char* sends;
    };
    // The order matters: Delete removes E2API and must come last. Disable is opened through
    // confirmDisable(), so the case does not depend on its button being visible for a distribution
    // that starts out disabled.
    const Case cases[] = {
        {[&] { s.actions()->enableButton()->click(); }, "Enable Distribution?",
         "Are you sure you want to enable E2API? It may take a few minutes to deploy.", "Enable",
         QMessageBox::AcceptRole, "UpdateDistribution"},
        {[&] { s.actions()->confirmDisable(); }, "Disable Distribution?",
         "Are you sure you want to disable E2API? The distribution will stop serving content.", "Disable",
         QMessageBox::DestructiveRole, "UpdateDistribution"},
        {[&] { s.actions()->deleteButton()->click(); }, "Delete Distribution?",
         "Are you sure you want to delete E2API? The distribution must be disabled first. This action cannot be "
         "undone.",
         "Delete", QMessageBox::DestructiveRole, "DeleteDistribution"},
    };
    for (const Case& c : cases) {
        c.press();
        QMessageBox* box = s.actions()->confirmation();
        ASSERT_NE(box, nullptr) << c.title.toStdString();
        EXPECT_EQ(box->windowTitle(), c.title);
        EXPECT_EQ(box->informativeText(), c.message);
        auto* confirm = box->findChild<QPushButton*>("confirmButton");
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->text(), c.action);
        // The role separates the harmless action from the others: Enable is an ordinary accept,
        // Disable and Delete are marked destructive.
        EXPECT_EQ(box->buttonRole(confirm), c.role) << c.title.toStdString();
        // Counted anew for each case because Enable and Disable send the same operation:
        // UpdateDistribution stands at 0 before the first and at 1 before the second.
        const size_t before = aws.requestsOf(c.sends).size();
        // reject() is what closing the box or pressing Escape comes to.
        box->reject();
        test::drainAsync();
        EXPECT_EQ(aws.requestsOf(c.sends).size(), before) << "cancelled: nothing sent";
        c.press();
        // The confirmation is fetched again, since `box` still points to the one that was
        // cancelled.
        test::child<QPushButton>(s.actions()->confirmation(), "confirmButton")->click();
        ASSERT_TRUE(waitUntil([&] { return aws.requestsOf(c.sends).size() == before + 1 && !s.vm()->isPerformingAction(); }));
    }
    EXPECT_FALSE(s.vm()->itemWithId("E2API")) << "deleted by its own success";
}

TEST(CloudFrontListView, AConfirmationAnsweredAfterAProfileChangeSendsNothing) {
    RoutedFakeAws aws;
    answerCloudFront(aws);
    CloudFrontScreen s(aws);
    s.show();
    s.select("E3OLD");
    s.actions()->confirmDelete();
    // The profile change may destroy the box. The pointer then becomes null and the click is
    // skipped; if the box survives, confirming it must have no effect.
    QPointer<QMessageBox> box = s.actions()->confirmation();
    ASSERT_NE(box, nullptr);
    s.app.select("other");
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoading(); }));
    if (box) test::child<QPushButton>(box, "confirmButton")->click();
    test::drainAsync();
    // CloudFront deletes only with the current ETag, which has to be read first. A config request
    // would therefore already betray a deletion under way, even if DeleteDistribution never
    // followed.
    EXPECT_TRUE(aws.requestsOf("GetDistributionConfig").empty());
    EXPECT_TRUE(aws.requestsOf("DeleteDistribution").empty());
}

TEST(CloudFrontListView, ARegionChangeLoadsNothingAndAProfileChangeReloads) {
    RoutedFakeAws aws;
    answerCloudFront(aws);
    CloudFrontScreen s(aws);
    s.show();
    s.select("E1WEB");
    // CloudFront is a global service, so its distributions are the same in each region: the list
    // is not loaded again and the selection stays.
    s.app.app->setSelectedRegion(*AWSRegion::fromRawValue("ap-southeast-2"));
    test::drainAsync();
    EXPECT_EQ(aws.requestsOf("ListDistributions").size(), 1u);
    EXPECT_EQ(s.vm()->selectedId(), "E1WEB");
    s.app.select("other");
    // Waits for the second request as well as for the end of loading, because the flag alone could
    // be read before the reload has begun.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("ListDistributions").size() == 2 && !s.vm()->isLoading(); }));
    EXPECT_TRUE(s.vm()->selectedId().isEmpty());
    // Index 1 is the reload. A signed request names its access key in the Authorization header,
    // which shows that the new profile's credentials were used.
    EXPECT_NE(aws.requestsOf("ListDistributions")[1].header("Authorization").find("AKIDOTHER"), std::string::npos);
}

TEST(CloudFrontListView, AccessDeniedShowsItsView) {
    RoutedFakeAws aws;
    answerCloudFront(aws);
    // Set before show(), which sends the first request, and after answerCloudFront(), whose list
    // it replaces.
    aws.answer("ListDistributions", 403,
               "<ErrorResponse><Error><Code>AccessDenied</Code><Message>not authorized</Message></Error></ErrorResponse>");
    CloudFrontScreen s(aws);
    s.show();
    // The error code AccessDenied leads to a page of its own instead of an empty table.
    EXPECT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::accessDenied);
}

}  // namespace
}  // namespace pelko
