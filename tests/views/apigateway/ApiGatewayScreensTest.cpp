// The three API Gateway screens offscreen against a fake API Gateway v2, each made as the sidebar
// makes it: texts and columns, the name sort of the APIs, the "API:" picker, the search, the
// inspectors and the deletions with their confirmations.

#include "Pelko/viewmodels/apigateway/ApiGatewayApiViewModel.h"
#include "Pelko/viewmodels/apigateway/ApiGatewayRouteViewModel.h"
#include "Pelko/viewmodels/apigateway/ApiGatewayStageViewModel.h"
#include "Pelko/views/apigateway/ApiGatewayApiDetailView.h"
#include "Pelko/views/apigateway/ApiGatewayApiListView.h"
#include "Pelko/views/apigateway/ApiGatewayRouteDetailView.h"
#include "Pelko/views/apigateway/ApiGatewayRouteListView.h"
#include "Pelko/views/apigateway/ApiGatewayStageDetailView.h"
#include "Pelko/views/apigateway/ApiGatewayStageListView.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/ErrorBannerView.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/apigateway/ApiGatewayTestSupport.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>

namespace pelko {
namespace {

using test::apisJson;
using test::columnTexts;
using test::headerTexts;
using test::RecordedRequest;
using test::RoutedFakeAws;
using test::routesJson;
using test::stagesJson;
using test::TestApp;
using test::waitUntil;

// Texts in index order with the prompt entry at 0, so a text's position in the result is also the
// index that picking it takes.
QStringList pickerTexts(const QComboBox* picker) {
    QStringList texts;
    for (int i = 0; i < picker->count(); ++i) texts << picker->itemText(i);
    return texts;
}

// The returned pointer owns the screen. The cast gives null when makeScreen returns another type;
// the EXPECT then records the failure but lets the test run on, so callers must check the pointer
// with ASSERT_NE before they use it.
template <typename View>
std::unique_ptr<View> makeShown(NavigationItem item, TestApp& app) {
    std::unique_ptr<View> view(dynamic_cast<View*>(makeScreen(item, *app.app)));
    EXPECT_NE(view, nullptr) << "the sidebar must make this screen";
    if (!view) return view;
    view->resize(1300, 800);
    view->show();
    return view;
}

// Clicks "Delete" in the inspector and then `answer` in its confirmation, whose title and message
// must be the given ones.
template <typename Inspector>
void confirmDeletion(Inspector* inspector, const QString& title, const QString& message, const QString& answer) {
    // The click returns while the box is still open, which is why the next line can fetch it and
    // the answer can be given by a second click. A box run modally with exec() would block here.
    inspector->deleteButton()->click();
    QMessageBox* box = inspector->confirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), title);
    EXPECT_EQ(box->informativeText(), message);
    test::clickMessageBoxButton(box, answer);
}

// Four APIs in an order that is sorted neither by id nor by name, so that a test can tell the
// service's order from a sorted one. They also cover the gaps: one without a name, one with a
// protocol the screen has no badge for, and three without a description. The GetApis answer is set
// after serveApiGateway(), so that it is the one in force.
void serveApis(RoutedFakeAws& aws) {
    test::serveApiGateway(aws);
    aws.answer("GetApis", 200,
               apisJson({{"cc3", "c", "WEBSOCKET"}, {"bb2", "b-api", "HTTP", "Orders"}, {"ee5", std::nullopt, "GRPC"},
                         {"dd4", "A-api"}}));
}

// --- APIs

TEST(ApiGatewayApiListView, ListsSortsByNameOnlyOnAClickAndSearches) {
    RoutedFakeAws aws;
    serveApis(aws);
    TestApp app(aws);
    auto view = makeShown<ApiGatewayApiListView>(NavigationItem::apiGatewayApis, app);
    ASSERT_NE(view, nullptr);
    // Making the screen starts the load, which ends asynchronously; before that the table has no
    // rows to compare.
    ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }));
    ListScreenFrame* frame = view->frame();
    QTableView* table = frame->tableView();

    EXPECT_EQ(view->windowTitle(), "APIs");
    EXPECT_EQ(frame->searchField()->placeholderText(), "Search APIs...");
    EXPECT_EQ(frame->refreshButton()->toolTip(), "Refresh APIs");
    EXPECT_EQ(headerTexts(table), QStringList({"Name", "Protocol Type", "API Endpoint", "Description", "Created"}));
    // The "-" in the third place is ee5, the API without a name.
    EXPECT_EQ(columnTexts(table, 0), QStringList({"c", "b-api", "-", "A-api"})) << "the service's order";
    EXPECT_EQ(columnTexts(table, 3), QStringList({"-", "Orders", "-", "-"}));

    // Protocol badges.
    const auto badge = [&](int row) {
        // Column 1 is "Protocol Type". The badges are read before any header click, so row 0 is
        // cc3, row 1 is bb2 and row 2 is ee5.
        return view->tableModel()->data(view->tableModel()->index(row, 1), BadgeRole).value<CellBadge>();
    };
    EXPECT_EQ(badge(0).text, "WEBSOCKET");
    EXPECT_EQ(badge(0).color, systemColor(SystemColor::purple));
    EXPECT_EQ(badge(1).color, systemColor(SystemColor::blue));
    // ee5 reports GRPC, which is not shown as it came: the badge falls back to "-" in gray.
    EXPECT_EQ(badge(2).text, "-");
    EXPECT_EQ(badge(2).color, systemColor(SystemColor::gray));

    // The header marks Name ascending; the first click reverses it, in plain case-sensitive order.
    test::clickHeader(table, 1);
    EXPECT_EQ(columnTexts(table, 0), QStringList({"c", "b-api", "-", "A-api"})) << "only Name sorts";
    test::clickHeader(table, 0);
    // Descending by character code: "c", "b-api", then "A-api", because upper case comes before
    // lower case, and the nameless API last. A comparison that ignored case would order these
    // names the same way only by chance of their letters, so keep the mixed case when changing the
    // data.
    EXPECT_EQ(columnTexts(table, 0), QStringList({"c", "b-api", "A-api", "-"}));
    test::clickHeader(table, 0);
    EXPECT_EQ(columnTexts(table, 0), QStringList({"-", "A-api", "b-api", "c"}));

    // The search covers ids and ignores case: "BB2" occurs in no name, only in the id bb2 of
    // b-api.
    frame->searchField()->setText("BB2");
    EXPECT_EQ(columnTexts(table, 0), QStringList({"b-api"}));
    // cc3 has this protocol and still is not found. A search without a match gets its own page,
    // different from the one for an account without APIs.
    frame->searchField()->setText("websocket");
    EXPECT_EQ(frame->currentPage(), ListScreenFrame::Page::noResults) << "the protocol is not searched";
}

TEST(ApiGatewayApiListView, TheInspectorShowsTheApiAndDeletesItAfterItsConfirmation) {
    RoutedFakeAws aws;
    test::serveApiGateway(aws);
    aws.answer("GetApis", 200, apisJson({{"bb2", "b-api", "HTTP", "Orders"}}));
    TestApp app(aws);
    auto view = makeShown<ApiGatewayApiListView>(NavigationItem::apiGatewayApis, app);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }));

    // Hidden first, because otherwise the check after the selection would pass on an inspector
    // that had been open all along.
    view->frame()->setShowInspector(false);
    view->viewModel()->setSelectedId("bb2");
    EXPECT_TRUE(view->frame()->isInspectorShown()) << "selecting a row shows the inspector again";
    ApiGatewayApiDetailView* detail = view->detailView();
    EXPECT_EQ(detail->titleLabel()->text(), "b-api");
    EXPECT_EQ(detail->protocolBadge()->text(), "HTTP");
    EXPECT_EQ(test::found(detail->propertyRow("API ID"), "the row \"API ID\"")->copyButton()->toolTip(), "Copy API ID");
    EXPECT_EQ(test::found(detail->propertyRow("Endpoint"), "the row \"Endpoint\"")->copyButton()->toolTip(),
              "Copy Endpoint");
    EXPECT_EQ(test::found(detail->propertyRow("Description"), "the row \"Description\"")->value(), "Orders");
    // The API has no address type, and the row stays with "-" instead of being left out.
    EXPECT_EQ(test::found(detail->propertyRow("IP Address Type"), "the row \"IP Address Type\"")->value(), "-");
    EXPECT_NE(detail->propertyRow("Created"), nullptr);
    test::found(detail->propertyRow("API ID"), "the row \"API ID\"")->copyButton()->click();
    // The button must copy the bare id without its label. The clipboard belongs to the whole
    // application, so the text is read right after the click.
    EXPECT_EQ(QApplication::clipboard()->text(), "bb2");

    // "Cancel" sends nothing; "Delete" deletes and reloads.
    confirmDeletion(detail, "Delete API", "Are you sure you want to delete this API? This action cannot be undone.",
                    "Cancel");
    // Proving that nothing was sent needs the pending work to run first; without this a request
    // still queued would go unnoticed.
    test::drainAsync();
    EXPECT_TRUE(aws.requestsOf("DeleteApi").empty());

    // Must be set before the confirmation, since a successful deletion loads the list again. With
    // the former answer bb2 would return and the empty page would not appear.
    aws.answer("GetApis", 200, apisJson({}));
    confirmDeletion(detail, "Delete API", "Are you sure you want to delete this API? This action cannot be undone.",
                    "Delete");
    // The first GetApis came from opening the screen, the second from the deletion. The count
    // alone is not enough, because a request is counted before its answer has been handled; the
    // flag tells when the action is over.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("GetApis").size() == 2u && !view->viewModel()->isPerformingAction(); }));
    EXPECT_EQ(aws.requestsOf("DeleteApi").at(0).path(), "/v2/apis/bb2");
    EXPECT_EQ(view->frame()->currentPage(), ListScreenFrame::Page::empty);
    EXPECT_EQ(view->frame()->placeholderView()->title(), "No APIs");
    EXPECT_FALSE(view->frame()->isInspectorShown());
}

TEST(ApiGatewayApiListView, AConfirmationAnsweredAfterARegionChangeSendsNothing) {
    RoutedFakeAws aws;
    serveApis(aws);
    TestApp app(aws);
    auto view = makeShown<ApiGatewayApiListView>(NavigationItem::apiGatewayApis, app);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }));
    view->viewModel()->setSelectedId("bb2");
    view->detailView()->deleteButton()->click();
    // The region change may close and destroy the box, and a QPointer then turns null where a
    // plain pointer would dangle. The test accepts both outcomes: a box that is gone, or one that
    // stays and whose "Delete" has no effect.
    QPointer<QMessageBox> box = view->detailView()->confirmation();
    ASSERT_NE(box, nullptr);
    app.app->setSelectedRegion(*AWSRegion::fromRawValue("us-west-2"));
    if (box) test::clickMessageBoxButton(box, "Delete");
    test::drainAsync();
    EXPECT_TRUE(aws.requestsOf("DeleteApi").empty());
}

// --- Routes

struct RouteScreen {
    // Opens the routes screen and waits for the APIs in its picker. GoogleTest's ASSERT macros
    // cannot be used in a constructor, so a failure is only recorded here, and each test checks
    // `view` itself before going on. A null profile stands for no profile chosen; nothing loads
    // then and the wait ends at once.
    explicit RouteScreen(RoutedFakeAws& aws, const char* profile = "work") : app(aws, profile) {
        view = makeShown<ApiGatewayRouteListView>(NavigationItem::apiGatewayRoutes, app);
        if (view) {
            EXPECT_TRUE(waitUntil([&] { return !vm()->isLoadingApis(); }));
        }
    }
    ApiGatewayRouteViewModel* vm() const { return view->viewModel(); }
    ListScreenFrame* frame() const { return view->frame(); }
    QTableView* table() const { return frame()->tableView(); }
    // Chooses an entry as a user would. QComboBox emits activated() only for a user's choice and
    // not for setCurrentIndex(), so the signal is emitted directly. The index counts the prompt: 1
    // is the first API.
    void pick(int index) {
        emit view->apiPicker()->activated(index);
        EXPECT_TRUE(waitUntil([&] { return !vm()->isLoadingRoutes(); }));
    }

    // The order of these two members matters: members are destroyed in reverse, so the view goes
    // before the app it was made from.
    TestApp app;
    std::unique_ptr<ApiGatewayRouteListView> view;
};

void serveRoutes(RoutedFakeAws& aws) {
    serveApis(aws);
    // The answer depends on the path, so that only dd4 has routes and the other APIs get an empty
    // list. A request for the wrong API thus shows up as a missing table and not as the same rows.
    aws.route("GetRoutes", [](const RecordedRequest& request) {
        if (request.path() == "/v2/apis/dd4/routes")
            return aws::HttpResponse{
                200, {}, routesJson({{"r0ute1", "GET /items", "integrations/i1", "JWT"}, {"r0ute2", "$default"}})};
        return aws::HttpResponse{200, {}, routesJson({})};
    });
}

TEST(ApiGatewayRouteListView, WithoutAProfileNothingLoadsAndThePickerOffersNothing) {
    RoutedFakeAws aws;
    serveRoutes(aws);
    RouteScreen s(aws, nullptr);
    ASSERT_NE(s.view, nullptr);
    test::drainAsync();
    // Counted on the transport and not per operation, so that a request of whatever kind would
    // fail the test.
    EXPECT_EQ(aws.transport().requestCount(), 0u);
    EXPECT_EQ(pickerTexts(s.view->apiPicker()), QStringList({"Select an API..."}));
    EXPECT_EQ(s.view->windowTitle(), "Routes");
}

TEST(ApiGatewayRouteListView, PickingAnApiListsItsRoutesInTheServicesOrderAndFilters) {
    RoutedFakeAws aws;
    serveRoutes(aws);
    RouteScreen s(aws);
    ASSERT_NE(s.view, nullptr);
    // The sorted entries fix the indexes used below: 1 is A-api with the id dd4, 2 is b-api with
    // the id bb2. The table of APIs keeps the service's order, the picker does not.
    EXPECT_EQ(pickerTexts(s.view->apiPicker()), QStringList({"Select an API...", "A-api", "b-api", "c", "ee5"}))
        << "names for ids, sorted; a nameless API by its id";
    // Before a choice the screen shows its prompt on the custom page, which is kept apart from the
    // empty page of an API that has no routes.
    EXPECT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::custom);
    EXPECT_EQ(s.frame()->placeholderView()->title(), "Select an API");
    EXPECT_EQ(s.frame()->searchField()->placeholderText(), "Filter routes...");

    s.pick(1);
    EXPECT_EQ(s.vm()->selectedApiId(), "dd4");
    // The picker shows names, but the request must carry the id that belongs to the chosen name.
    EXPECT_EQ(aws.requestsOf("GetRoutes").at(0).path(), "/v2/apis/dd4/routes");
    ASSERT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::table);
    EXPECT_EQ(headerTexts(s.table()),
              QStringList({"Route Key", "Authorization Type", "Target", "API Key Required", "Managed"}));
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"GET /items", "$default"}));
    EXPECT_EQ(columnTexts(s.table(), 2), QStringList({"integrations/i1", "-"}));
    test::clickHeader(s.table(), 0);
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"GET /items", "$default"})) << "no column sorts";

    s.frame()->searchField()->setText("get /");
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"GET /items"}));
    s.frame()->searchField()->setText("r0ute1");
    EXPECT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::noResults) << "a route id finds nothing";
    // Cleared before the next pick, so that the page checked there comes from the missing routes
    // and not from a leftover filter.
    s.frame()->searchField()->clear();

    // An API without routes.
    s.pick(2);
    EXPECT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::empty);
    EXPECT_EQ(s.frame()->placeholderView()->title(), "No Routes");
}

TEST(ApiGatewayRouteListView, TheInspectorDeletesTheRouteOfTheChosenApi) {
    RoutedFakeAws aws;
    serveRoutes(aws);
    RouteScreen s(aws);
    ASSERT_NE(s.view, nullptr);
    s.pick(1);
    s.vm()->setSelectedId("r0ute1");
    ApiGatewayRouteDetailView* detail = s.view->detailView();
    EXPECT_EQ(detail->titleLabel()->text(), "GET /items");
    EXPECT_EQ(detail->authorizationBadge()->text(), "JWT");
    EXPECT_EQ(detail->authorizationBadge()->color(), systemColor(SystemColor::green));
    EXPECT_EQ(test::found(detail->propertyRow("Route ID"), "the row \"Route ID\"")->copyButton()->toolTip(),
              "Copy Route ID");
    // The route has an authorization type but no authorizer, and this row is then left out, unlike
    // the rows that show "-" for a missing value.
    EXPECT_EQ(detail->propertyRow("Authorizer ID"), nullptr);
    EXPECT_EQ(test::found(detail->propertyRow("Target"), "the row \"Target\"")->value(), "integrations/i1");

    confirmDeletion(detail, "Delete Route", "Are you sure you want to delete this route? This action cannot be undone.",
                    "Delete");
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("GetRoutes").size() == 2u && !s.vm()->isPerformingAction(); }));
    EXPECT_EQ(aws.requestsOf("DeleteRoute").at(0).path(), "/v2/apis/dd4/routes/r0ute1");
    // The fake still lists r0ute1 after the deletion, so the selection is not lost because the row
    // has vanished from the reload: the deletion itself has to clear it.
    EXPECT_EQ(s.vm()->selectedRouteId(), "");
    EXPECT_FALSE(s.frame()->isInspectorShown());
}

TEST(ApiGatewayRouteListView, ARegionChangeDropsTheChosenApiAndItsRoutes) {
    RoutedFakeAws aws;
    serveRoutes(aws);
    RouteScreen s(aws);
    ASSERT_NE(s.view, nullptr);
    s.pick(1);
    ASSERT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::table);
    s.app.app->setSelectedRegion(*AWSRegion::fromRawValue("us-west-2"));
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoadingApis(); }));
    // API ids belong to one region, so the choice cannot be carried over, and the screen returns
    // to its prompt.
    EXPECT_EQ(s.vm()->selectedApiId(), "");
    EXPECT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::custom);
    EXPECT_EQ(s.view->apiPicker()->currentIndex(), 0);
    // back() is the latest request, the one sent after the change; its host shows that the new
    // region was used.
    EXPECT_EQ(aws.requestsOf("GetApis").back().host(), "apigateway.us-west-2.amazonaws.com");
}

// --- Stages

TEST(ApiGatewayStageListView, ListsFiltersAndDeletesTheDefaultStage) {
    RoutedFakeAws aws;
    serveApis(aws);
    // These stages are given for whichever API is asked about. The first has an empty description
    // and deploys automatically; the second leaves auto deploy out.
    aws.answer("GetStages", 200,
               stagesJson({{"$default", "dep0001", "", true}, {"prod", "dep0002", "Production traffic"}}));
    TestApp app(aws);
    auto view = makeShown<ApiGatewayStageListView>(NavigationItem::apiGatewayStages, app);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoadingApis(); }));
    ListScreenFrame* frame = view->frame();
    EXPECT_EQ(view->windowTitle(), "Stages");
    EXPECT_EQ(frame->placeholderView()->title(), "Select an API");
    EXPECT_EQ(frame->searchField()->placeholderText(), "Filter stages...");

    emit view->apiPicker()->activated(1);
    ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoadingStages(); }));
    ASSERT_EQ(frame->currentPage(), ListScreenFrame::Page::table);
    EXPECT_EQ(headerTexts(frame->tableView()),
              QStringList({"Stage Name", "Auto Deploy", "Deployment ID", "Last Updated", "Managed"}));
    EXPECT_EQ(columnTexts(frame->tableView(), 0), QStringList({"$default", "prod"}));
    // Matches the description "Production traffic" without regard to case. The stage name "prod"
    // does not contain the word, so the hit can only come from the description.
    frame->searchField()->setText("PRODUCTION");
    EXPECT_EQ(columnTexts(frame->tableView(), 0), QStringList({"prod"}));
    frame->searchField()->clear();

    view->viewModel()->setSelectedId("$default");
    ApiGatewayStageDetailView* detail = view->detailView();
    EXPECT_EQ(detail->deploymentBadge()->text(), "Auto Deploy");
    // The stage sets no throttling, and the limits are shown as zeros instead of "-". The rate is
    // a decimal number with one digit after the point, the burst a whole number.
    EXPECT_EQ(test::found(detail->propertyRow("Throttling Burst Limit"), "the row \"Throttling Burst Limit\"")->value(),
              "0");
    EXPECT_EQ(test::found(detail->propertyRow("Throttling Rate Limit"), "the row \"Throttling Rate Limit\"")->value(),
              "0.0");
    EXPECT_EQ(test::found(detail->propertyRow("Deployment ID"), "the row \"Deployment ID\"")->copyButton()->toolTip(),
              "Copy Deployment ID");
    // An empty description counts as none, so its row is missing.
    EXPECT_EQ(detail->propertyRow("Description"), nullptr);

    confirmDeletion(detail, "Delete Stage", "Are you sure you want to delete stage \"$default\"? This action cannot be undone.",
                    "Delete");
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("GetStages").size() == 2u && !view->viewModel()->isPerformingAction(); }));
    // The "$" of the stage name must be percent-encoded in the path: its code is 0x24, hence
    // "%24default".
    EXPECT_EQ(aws.requestsOf("DeleteStage").at(0).path(), "/v2/apis/dd4/stages/%24default");
}

TEST(ApiGatewayStageDetailView, ShowsSettingsAndTimelineRowsOnlyWhenPresent) {
    // The inspector is tested alone, fed through setStage() without an app or a fake service. The
    // view model is declared first because the view gets a pointer to it and must be destroyed
    // before it.
    ApiGatewayStageViewModel vm;
    ApiGatewayStageDetailView detail(&vm);
    ApiGatewayStage stage;
    stage.stageName = "prod";
    stage.description = "Production";
    stage.apiGatewayManaged = true;
    stage.detailedMetricsEnabled = true;
    stage.throttlingBurstLimit = 5000;
    stage.throttlingRateLimit = 10000;
    // The current time gives a text that changes with each run, so below only the presence of the
    // row is checked.
    stage.lastUpdatedDate = std::chrono::system_clock::now();
    stage.lastDeploymentStatusMessage = "Deployed";
    detail.setStage(stage);

    // autoDeploy was not set on the stage, so the default decides this text and the "Disabled"
    // badge at the end.
    EXPECT_EQ(detail.deploymentBadge()->text(), "Manual Deploy");
    EXPECT_EQ(detail.deploymentBadge()->color(), systemColor(SystemColor::gray));
    EXPECT_EQ(test::found(detail.propertyRow("Description"), "the row \"Description\"")->value(), "Production");
    EXPECT_EQ(test::found(detail.propertyRow("Throttling Burst Limit"), "the row \"Throttling Burst Limit\"")->value(),
              "5000");
    EXPECT_EQ(test::found(detail.propertyRow("Throttling Rate Limit"), "the row \"Throttling Rate Limit\"")->value(),
              "10000.0");
    // The stage has no creation date, and a missing date removes the row.
    EXPECT_EQ(detail.propertyRow("Created"), nullptr);
    EXPECT_NE(detail.propertyRow("Last Updated"), nullptr);
    EXPECT_EQ(test::found(detail.propertyRow("Last Deployment Status"), "the row \"Last Deployment Status\"")->value(),
              "Deployed");
    const auto badgeText = [&](const QString& label) {
        // The badges are found by their object name, "badge:" plus the label. A missing one yields
        // "(none)", so the comparison fails with a readable text instead of a null pointer being
        // followed.
        auto* badge = detail.findChild<CapsuleBadge*>(QStringLiteral("badge:") + label);
        return badge ? badge->text() : QStringLiteral("(none)");
    };
    EXPECT_EQ(badgeText("Managed"), "Yes");
    EXPECT_EQ(badgeText("Detailed Metrics"), "Enabled");
    EXPECT_EQ(badgeText("Auto Deploy"), "Disabled");
}

}  // namespace
}  // namespace pelko
