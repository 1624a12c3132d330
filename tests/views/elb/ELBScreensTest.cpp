// The three load-balancing screens offscreen against a fake AWS: texts and columns, search by a DNS
// fragment, sorting only on a header click (lb-9 before lb-10), the listener screen's picker of
// names standing for ARNs with its placeholder, the rules tab's "Default" badge, the targets tab's
// health and empty reasons, the inspectors and the delete confirmations with the busy veil lasting
// until the reload ends.

#include "Pelko/viewmodels/elb/ELBListenerViewModel.h"
#include "Pelko/viewmodels/elb/ELBLoadBalancerViewModel.h"
#include "Pelko/viewmodels/elb/ELBTargetGroupViewModel.h"
#include "Pelko/views/elb/ELBListenerDetailView.h"
#include "Pelko/views/elb/ELBListenerListView.h"
#include "Pelko/views/elb/ELBLoadBalancerDetailView.h"
#include "Pelko/views/elb/ELBLoadBalancerListView.h"
#include "Pelko/views/elb/ELBTargetGroupDetailView.h"
#include "Pelko/views/elb/ELBTargetGroupListView.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/elb/ELBTestSupport.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace pelko {
namespace {

namespace elb = test::elb;
using test::columnTexts;
using test::RoutedFakeAws;
using test::TestApp;
using test::waitUntil;

// Makes the screen with makeScreen and narrows the result to View. If the factory gives another
// type the cast yields null, the expectation names the screen, and null is returned, so callers
// assert on the result before using it. The caller owns the view and must declare it after `app`,
// so that it is destroyed first.
template <typename View>
std::unique_ptr<View> showScreen(TestApp& app, NavigationItem item) {
    std::unique_ptr<View> view(dynamic_cast<View*>(makeScreen(item, *app.app)));
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
    // a pointer cannot do.
    EXPECT_NE(view, nullptr) << "the screen of " << item.title();
    if (!view) return view;
    view->resize(1300, 800);
    view->show();
    return view;
}

// Lists the entries in index order, the placeholder included, so the position of a text here is
// also the index to pass to setCurrentIndex and activated.
QStringList pickerTexts(const QComboBox* picker) {
    QStringList texts;
    for (int i = 0; i < picker->count(); ++i) texts << picker->itemText(i);
    return texts;
}

// The fatal assertion leaves only this helper, not the test that called it. A caller notices a
// missing box through the recorded failure and through its own wait for the reload.
void confirmDelete(QMessageBox* box) {
    ASSERT_NE(box, nullptr);
    test::child<QPushButton>(box, "confirmButton")->click();
}

// The three rows are chosen so that every order differs: the service sends lb-10, lb-9, Gate; by
// name they are Gate, lb-9, lb-10; by DNS name (a-1, b-10, c-9) they are Gate, lb-10, lb-9. A sort
// that did not happen, or used the wrong column, therefore shows.
TEST(ELBLoadBalancerListView, ColumnsSearchSortingAndTheInspector) {
    RoutedFakeAws aws;
    // The answer is registered before the screen exists, so that its first load already finds it.
    aws.answer("DescribeLoadBalancers", 200,
               elb::loadBalancersXml({{"lb-10", "network", "b-10.elb.amazonaws.com", "vpc-2", "internal", "provisioning"},
                                      {"lb-9", "application", "c-9.elb.amazonaws.com", "vpc-1"},
                                      {"Gate", "gateway", "a-1.elb.amazonaws.com", "vpc-3", "internal", "active_impaired"}}));
    TestApp app(aws);
    auto view = showScreen<ELBLoadBalancerListView>(app, NavigationItem::elbLoadBalancers);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }));
    QTableView* table = view->frame()->tableView();
    EXPECT_EQ(view->frame()->title(), "Load Balancers");
    EXPECT_EQ(view->frame()->searchField()->placeholderText(), "Search load balancers...");
    // The column numbers used below count along this list: 0 is the name, 1 the type, 2 the state,
    // 3 the DNS name.
    EXPECT_EQ(test::headerTexts(table), QStringList({"Name", "Type", "State", "DNS Name", "Scheme", "VPC"}));
    EXPECT_EQ(columnTexts(table, 0), QStringList({"lb-10", "lb-9", "Gate"})) << "a load keeps the service's order";

    // Reads the badge from the model the table shows, so `row` is the row as currently ordered. A
    // cell without a badge gives a default-made CellBadge, not an error, which is why the texts
    // are compared too.
    const auto badge = [&](int row, int column) { return table->model()->index(row, column).data(BadgeRole).value<CellBadge>(); };
    // The service's type word becomes a short form: "network" gives NLB, "application" ALB and
    // "gateway" GLB, each with its own colour.
    EXPECT_EQ(badge(0, 1).text, "NLB");
    EXPECT_EQ(badge(0, 1).color, systemColor(SystemColor::purple));
    EXPECT_EQ(badge(0, 1).style, CellBadge::Style::capsule);
    EXPECT_EQ(badge(1, 1).text, "ALB");
    EXPECT_EQ(badge(1, 1).color, systemColor(SystemColor::blue));
    EXPECT_EQ(badge(2, 1).text, "GLB");
    EXPECT_EQ(badge(2, 1).color, systemColor(SystemColor::orange));
    // The raw state "active_impaired" is shown as separate capitalized words. States are drawn as
    // a dot, types as a capsule.
    EXPECT_EQ(badge(2, 2).text, "Active Impaired");
    EXPECT_EQ(badge(2, 2).color, systemColor(SystemColor::yellow));
    EXPECT_EQ(badge(2, 2).style, CellBadge::Style::dot);
    // The two badge columns refuse sorting, so a click on their headers must not be expected to
    // reorder the rows.
    for (int column : {1, 2}) EXPECT_FALSE(view->tableModel()->isColumnSortable(column)) << column;

    // Sorting in the localized order, digit runs by value; a second click reverses.
    test::clickHeader(table, 0);
    // Both orders are taken before either is judged, because the test does not fix which direction
    // the first click gives.
    const QStringList once = columnTexts(table, 0);
    test::clickHeader(table, 0);
    const QStringList twice = columnTexts(table, 0);
    // Compared as plain text, lb-10 would come before lb-9, since "1" sorts before "9"; reading
    // the digits as numbers puts 9 before 10.
    const QStringList ascending = {"Gate", "lb-9", "lb-10"};
    const QStringList descending(ascending.rbegin(), ascending.rend());
    // Either direction may come first, but the two clicks must give exact opposites.
    EXPECT_TRUE((once == ascending && twice == descending) || (once == descending && twice == ascending))
        << once.join(",").toStdString();
    test::clickHeader(table, 3);
    // The rows are sorted by column 3 but recognized by their names in column 0. Here the
    // direction is fixed: the first click on this column sorts ascending, even after two clicks on
    // another one.
    EXPECT_EQ(columnTexts(table, 0), QStringList({"Gate", "lb-10", "lb-9"})) << "by DNS name";

    // A refresh brings back the service's order.
    view->frame()->refreshButton()->click();
    // Both conditions are needed. The loading flag alone could be read before the refresh has
    // begun, and the second request alone does not mean that its answer has reached the table.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("DescribeLoadBalancers").size() == 2 && !view->viewModel()->isLoading(); }));
    EXPECT_EQ(columnTexts(table, 0), QStringList({"lb-10", "lb-9", "Gate"}));

    // The fragment occurs only in "c-9.elb.amazonaws.com". The name "lb-9" has no ".elb" after it,
    // so a search through names alone would find nothing.
    view->frame()->searchField()->setText("-9.elb");
    EXPECT_EQ(columnTexts(table, 0), QStringList({"lb-9"})) << "a DNS fragment";
    view->frame()->searchField()->setText("nothing");
    EXPECT_EQ(view->frame()->currentPage(), ListScreenFrame::Page::noResults);
    // Without clearing the filter, the row selected next would still be filtered out of the table.
    view->frame()->searchField()->clear();

    // A selection is an ARN, not a row number, so it does not depend on the sorting or the filter.
    view->viewModel()->setSelectedId(qs(elb::lbArn("lb-10")));
    ELBLoadBalancerDetailView* detail = view->detailView();
    ASSERT_TRUE(view->frame()->isInspectorShown());
    EXPECT_EQ(detail->titleLabel()->text(), "lb-10");
    EXPECT_EQ(detail->typeBadge()->text(), "NLB");
    EXPECT_EQ(detail->stateBadge()->text(), "Provisioning");
    EXPECT_EQ(detail->stateBadge()->color(), systemColor(SystemColor::orange));
    // A property row that does not exist comes back as null, as "Created" does below, so each
    // lookup goes through test::found with the row's name.
    EXPECT_EQ(test::found(detail->propertyRow("Type"), "the row \"Type\"")->value(), "NLB");
    EXPECT_EQ(test::found(detail->propertyRow("State"), "the row \"State\"")->value(), "Provisioning");
    EXPECT_EQ(test::found(detail->propertyRow("ARN"), "the row \"ARN\"")->copyButton()->toolTip(), "Copy ARN");
    EXPECT_EQ(test::found(detail->propertyRow("DNS Name"), "the row \"DNS Name\"")->copyButton()->toolTip(),
              "Copy DNS Name");
    // The fixture gives no creation time, and the inspector then leaves the row out instead of
    // showing it blank.
    EXPECT_EQ(detail->propertyRow("Created"), nullptr) << "no time, no row";
    // Unlike a missing time, missing zones keep their place in the inspector, with a label saying
    // "None".
    EXPECT_NE(detail->findChild<QLabel*>("noZonesLabel"), nullptr);
    EXPECT_EQ(test::child<QLabel>(detail, "noZonesLabel")->text(), "None");
}

// Goes through the confirmation twice, first cancelled and then accepted, and holds back the
// reload's answer so that the state between the deletion and the end of the reload can be looked
// at.
TEST(ELBLoadBalancerListView, DeleteAsksThenStaysBusyUntilTheReloadEnds) {
    RoutedFakeAws aws;
    aws.answer("DescribeLoadBalancers", 200, elb::loadBalancersXml({{"web"}, {"api"}}));
    aws.answer("DeleteLoadBalancer", 200, elb::emptyAnswer("DeleteLoadBalancer"));
    TestApp app(aws);
    auto view = showScreen<ELBLoadBalancerListView>(app, NavigationItem::elbLoadBalancers);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }));
    view->viewModel()->setSelectedId(qs(elb::lbArn("api")));

    ELBLoadBalancerDetailView* detail = view->detailView();
    detail->deleteButton()->click();
    QMessageBox* box = detail->confirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Delete Load Balancer");
    EXPECT_EQ(box->informativeText(), "Are you sure you want to delete this load balancer? This action cannot be undone.");
    // Cancelling must leave the service unasked; the second click on Delete below then gets a
    // confirmation of its own.
    test::clickMessageBoxButton(box, "Cancel");
    EXPECT_TRUE(aws.requestsOf("DeleteLoadBalancer").empty());

    // The gate holds the next DescribeLoadBalancers answer until it is opened. It is set only now,
    // after the first load has had its answer, and the new answer no longer lists "api".
    test::Gate gate;
    aws.answerAfter("DescribeLoadBalancers", gate, 200, elb::loadBalancersXml({{"web"}}));
    detail->deleteButton()->click();
    confirmDelete(detail->confirmation());
    // The second list request means that the reload has begun, while the closed gate keeps it from
    // ending. The busy checks that follow rely on being inside this interval.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("DescribeLoadBalancers").size() == 2; }));
    EXPECT_TRUE(view->viewModel()->isPerformingAction());
    EXPECT_FALSE(detail->deleteButton()->isEnabled());
    // isVisibleTo asks whether the indicator would show if `detail` were shown, so the check does
    // not depend on the windows above it.
    EXPECT_TRUE(detail->actionIndicator()->isVisibleTo(detail));
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isPerformingAction(); }));
    EXPECT_EQ(aws.requestsOf("DeleteLoadBalancer")[0].form("LoadBalancerArn"), elb::lbArn("api"));
    // Only "web" is left in the gated answer, so the table shows the reloaded list and not the one
    // from before the deletion.
    EXPECT_EQ(columnTexts(view->frame()->tableView(), 0), QStringList({"web"}));
    EXPECT_FALSE(view->frame()->isInspectorShown()) << "the deleted ARN names no row";
}

// Follows one path through the screen: nothing chosen, "web" with two listeners, the rules of one
// of them, then "api" with none. Each step relies on the state left by the one before.
TEST(ELBListenerListView, PickerNamesListenersAndTheRulesTab) {
    RoutedFakeAws aws;
    aws.answer("DescribeLoadBalancers", 200, elb::loadBalancersXml({{"web"}, {"api"}}));
    // The 8080 listener has an empty policy and an empty last field, which leaves it without a
    // default action; the "-" in the table and the "None" in the inspector come from that.
    const std::string webListeners = elb::listenersXml({{"web", 443, "HTTPS", "ELBSecurityPolicy-2016-08"},
                                                        {"web", 8080, "HTTP", "", ""}});
    const std::string noListeners = elb::listenersXml({});
    // One action needs two answers here, so the route looks at the ARN in the request: "web" gets
    // its listeners, any other an empty list. The strings are captured by copy, so the route does
    // not depend on the locals.
    aws.route("DescribeListeners", [webListeners, noListeners](const test::RecordedRequest& request) {
        return aws::HttpResponse{200, {}, request.form("LoadBalancerArn") == elb::lbArn("web") ? webListeners : noListeners};
    });
    aws.answer("DescribeRules", 200,
               elb::rulesXml({{"rule-1", "10", false, {"/api", "/web"}}, {"rule-d", "default", true}}));
    TestApp app(aws);
    auto view = showScreen<ELBListenerListView>(app, NavigationItem::elbListeners);
    ASSERT_NE(view, nullptr);
    ELBListenerViewModel* vm = view->viewModel();
    // The load balancers and the listeners have loading flags of their own; the picker is complete
    // once this first one is down.
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoadingLoadBalancers(); }));
    EXPECT_EQ(view->frame()->title(), "Listeners");
    EXPECT_EQ(view->frame()->searchField()->placeholderText(), "Filter listeners...");
    // Names shown, ARNs meant; nothing chosen for the user.
    EXPECT_EQ(pickerTexts(view->loadBalancerPicker()), QStringList({"Select a load balancer...", "web", "api"}));
    // Entry 0 is the placeholder, so the first load balancer is entry 1.
    EXPECT_EQ(view->loadBalancerPicker()->itemData(1).toString(), qs(elb::lbArn("web")));
    // Before a choice the screen shows a page of its own, not the empty one: "nothing chosen" and
    // "no listeners" are different states, and the latter is checked at the end of this test.
    EXPECT_EQ(view->frame()->currentPage(), ListScreenFrame::Page::custom);
    EXPECT_EQ(view->frame()->placeholderView()->title(), "Select a Load Balancer");
    EXPECT_TRUE(aws.requestsOf("DescribeListeners").empty());

    view->loadBalancerPicker()->setCurrentIndex(1);
    // QComboBox emits activated only when the user picks an entry, not for setCurrentIndex, so the
    // test sends the signal itself.
    emit view->loadBalancerPicker()->activated(1);
    // The row count is checked as well as the flag, so the wait cannot end before the listeners
    // have arrived.
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoadingListeners() && vm->listeners().size() == 2; }));
    QTableView* table = view->frame()->tableView();
    EXPECT_EQ(test::headerTexts(table), QStringList({"Port", "Protocol", "SSL Policy", "Default Action"}));
    EXPECT_EQ(columnTexts(table, 0), QStringList({"443", "8080"}));
    EXPECT_EQ(columnTexts(table, 3), QStringList({"forward", "-"}));
    EXPECT_FALSE(view->frame()->isBottomPanelShown());

    vm->setSelectedId(qs(elb::listenerArn("web", 443)));
    ASSERT_TRUE(view->frame()->isBottomPanelShown());
    ELBListenerRulesTab* rules = view->rulesTab();
    EXPECT_EQ(rules->panel()->tabText(0), "Rules");
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoadingRules() && rules->tableModel()->rowCount() == 2; }));
    EXPECT_EQ(rules->panel()->stack(0)->page(), ContentStack::Page::content);
    // The values of one condition are joined with commas: "/api" and "/web" become "path-pattern:
    // /api, /web". The default rule has no conditions and shows "-".
    EXPECT_EQ(columnTexts(rules->table(), 1), QStringList({"path-pattern: /api, /web", "-"}));
    EXPECT_EQ(columnTexts(rules->table(), 2),
              QStringList({QString::fromUtf8("forward \u2192 arn:tg/web"), QString::fromUtf8("forward \u2192 arn:tg/web")}));
    // Row 0 is the ordinary rule with priority 10, so its cell carries no badge; row 1 is the
    // default rule.
    EXPECT_TRUE(rules->table()->cellControl(0, 0).badge.isEmpty());
    const CellControl defaultCell = rules->table()->cellControl(1, 0);
    EXPECT_EQ(defaultCell.badge, "Default");
    EXPECT_EQ(defaultCell.badgeColor, systemColor(SystemColor::blue));
    EXPECT_EQ(defaultCell.text, rules->tableModel()->index(1, 0).data().toString()) << "the priority, read aloud";
    // The size hint is taken from the default rule's cell because that one has to hold both a text
    // and a badge.
    EXPECT_GE(rules->table()->columnWidth(0), rules->table()->sizeHintForIndex(rules->tableModel()->index(1, 0)).width())
        << "the priority and its badge fit, nothing elided";

    ELBListenerDetailView* detail = view->detailView();
    EXPECT_EQ(detail->titleLabel()->text(), "HTTPS:443");
    EXPECT_EQ(test::found(detail->propertyRow("SSL Policy"), "the row \"SSL Policy\"")->value(),
              "ELBSecurityPolicy-2016-08");
    // Fatal, because the next line takes the first block by index.
    ASSERT_EQ(detail->actionBlocks().size(), 1);
    EXPECT_EQ(test::child<QLabel>(detail->actionBlocks()[0], "actionType")->text(), "Type: forward");
    // The same inspector is filled again for the other listener, so the block of the 443 listener
    // must be gone and not merely joined by a label.
    vm->setSelectedId(qs(elb::listenerArn("web", 8080)));
    EXPECT_TRUE(detail->actionBlocks().isEmpty());
    EXPECT_EQ(test::child<QLabel>(detail, "noActionsLabel")->text(), "None");

    // Another load balancer: the selection and the panel go at once.
    view->loadBalancerPicker()->setCurrentIndex(2);
    emit view->loadBalancerPicker()->activated(2);
    // Checked without waiting: the old selection must be dropped while handling the pick, not when
    // the new answer comes, or the rules of a "web" listener would stand under "api" meanwhile.
    EXPECT_TRUE(vm->selectedId().isEmpty());
    EXPECT_FALSE(view->frame()->isBottomPanelShown());
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoadingListeners(); }));
    // "api" was chosen and has no listeners, so this is the empty page and no longer the request
    // to select a load balancer.
    EXPECT_EQ(view->frame()->currentPage(), ListScreenFrame::Page::empty);
    EXPECT_EQ(view->frame()->placeholderView()->title(), "No Listeners");
}

TEST(ELBListenerListView, AHiddenInspectorStaysHiddenWhenAnotherListenerIsSelected) {
    RoutedFakeAws aws;
    aws.answer("DescribeLoadBalancers", 200, elb::loadBalancersXml({{"web"}, {"api"}}));
    // The same two listeners are answered whichever load balancer is asked for, so the "web" ARNs
    // can still be selected after the second one is picked.
    aws.answer("DescribeListeners", 200,
               elb::listenersXml({{"web", 443, "HTTPS", "ELBSecurityPolicy-2016-08"}, {"web", 8080, "HTTP", "", ""}}));
    aws.answer("DescribeRules", 200, elb::rulesXml({}));
    TestApp app(aws);
    auto view = showScreen<ELBListenerListView>(app, NavigationItem::elbListeners);
    ASSERT_NE(view, nullptr);
    ELBListenerViewModel* vm = view->viewModel();
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoadingLoadBalancers(); }));
    // Returns the result of the wait for the test to assert on; a fatal assertion inside the
    // lambda would leave only the lambda.
    const auto pickLoadBalancer = [&](int index) {
        view->loadBalancerPicker()->setCurrentIndex(index);
        emit view->loadBalancerPicker()->activated(index);
        return waitUntil([&] { return !vm->isLoadingListeners() && vm->listeners().size() == 2; });
    };
    ASSERT_TRUE(pickLoadBalancer(1));
    vm->setSelectedId(qs(elb::listenerArn("web", 443)));
    EXPECT_TRUE(view->frame()->isInspectorShown());
    // Hides the inspector by its toggle, as the user would. That choice has to outlast a change of
    // selection, but not a change of load balancer.
    view->frame()->inspectorToggle()->click();
    vm->setSelectedId(qs(elb::listenerArn("web", 8080)));
    EXPECT_FALSE(view->frame()->isInspectorShown()) << "selecting another listener leaves the hidden inspector hidden";

    ASSERT_TRUE(pickLoadBalancer(2));
    vm->setSelectedId(qs(elb::listenerArn("web", 443)));
    EXPECT_TRUE(view->frame()->isInspectorShown()) << "picking a load balancer shows it again";
}

TEST(ELBListenerListView, DeleteReloadsTheListenersOfTheChosenLoadBalancer) {
    RoutedFakeAws aws;
    aws.answer("DescribeLoadBalancers", 200, elb::loadBalancersXml({{"web"}}));
    aws.answer("DescribeListeners", 200, elb::listenersXml({{"web", 80}, {"web", 443}}));
    aws.answer("DescribeRules", 200, elb::rulesXml({}));
    aws.answer("DeleteListener", 200, elb::emptyAnswer("DeleteListener"));
    TestApp app(aws);
    auto view = showScreen<ELBListenerListView>(app, NavigationItem::elbListeners);
    ASSERT_NE(view, nullptr);
    ELBListenerViewModel* vm = view->viewModel();
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoadingLoadBalancers(); }));
    // Only the signal is sent, without moving the picker: the index it carries is enough for the
    // screen to load the listeners.
    emit view->loadBalancerPicker()->activated(1);
    ASSERT_TRUE(waitUntil([&] { return vm->listeners().size() == 2; }));
    vm->setSelectedId(qs(elb::listenerArn("web", 443)));
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoadingRules(); }));
    // A listener whose rules answer is empty gets the tab's empty page, not a table without rows.
    EXPECT_EQ(view->rulesTab()->panel()->stack(0)->page(), ContentStack::Page::empty);

    test::Gate gate;
    // Replaces the answer after the first load, so the reload is held at the gate and then returns
    // port 80 alone.
    aws.answerAfter("DescribeListeners", gate, 200, elb::listenersXml({{"web", 80}}));
    view->detailView()->deleteButton()->click();
    QMessageBox* box = view->detailView()->confirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Delete Listener");
    EXPECT_EQ(box->informativeText(), "Are you sure you want to delete this listener? This action cannot be undone.");
    confirmDelete(box);
    // The first request came from the pick and the second from the deletion; the action must still
    // count as running here.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("DescribeListeners").size() == 2; }));
    EXPECT_TRUE(vm->isPerformingAction());
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return !vm->isPerformingAction(); }));
    EXPECT_EQ(aws.requestsOf("DeleteListener")[0].form("ListenerArn"), elb::listenerArn("web", 443));
    EXPECT_EQ(columnTexts(view->frame()->tableView(), 0), QStringList({"80"}));
    // The reloaded list no longer holds the selected ARN, so the selection is dropped as well.
    EXPECT_TRUE(vm->selectedId().isEmpty());
}

TEST(ELBTargetGroupListView, ColumnsTheTargetsTabAndTheInspector) {
    RoutedFakeAws aws;
    // tg-10 has an empty health check path, while tg-9 leaves the remaining fields at the
    // fixture's defaults; the texts of columns 1 and 3 below show both cases.
    aws.answer("DescribeTargetGroups", 200,
               elb::targetGroupsXml({{"tg-10", "ip", "vpc-2", "TCP", 5432, ""}, {"tg-9", "instance", "vpc-1"}}));
    aws.answer("DescribeTargetHealth", 200,
               elb::targetHealthXml({{"i-1", "healthy"}, {"i-2", "unhealthy.draining", "Target.DeregistrationInProgress"},
                                     {"i-3", "unhealthy", "Target.Timeout", 8080}}));
    TestApp app(aws);
    auto view = showScreen<ELBTargetGroupListView>(app, NavigationItem::elbTargetGroups);
    ASSERT_NE(view, nullptr);
    ELBTargetGroupViewModel* vm = view->viewModel();
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoading(); }));
    QTableView* table = view->frame()->tableView();
    EXPECT_EQ(view->frame()->title(), "Target Groups");
    EXPECT_EQ(test::headerTexts(table), QStringList({"Name", "Protocol:Port", "Target Type", "Health Check", "VPC"}));
    EXPECT_EQ(columnTexts(table, 0), QStringList({"tg-10", "tg-9"}));
    EXPECT_EQ(columnTexts(table, 1), QStringList({"TCP:5432", "HTTP:80"}));
    // The text is the protocol, the port and then the path: "HTTP", "traffic-port" and "/health"
    // give "HTTP:traffic-port/health". With an empty path nothing follows the port.
    EXPECT_EQ(columnTexts(table, 3), QStringList({"TCP:traffic-port", "HTTP:traffic-port/health"}));
    for (int column : {1, 3}) EXPECT_FALSE(view->tableModel()->isColumnSortable(column)) << column;
    test::clickHeader(table, 0);
    const QStringList sorted = columnTexts(table, 0);
    // The first direction is left open, so the reversal after the second click is what shows that
    // the header sorts.
    EXPECT_TRUE(sorted == QStringList({"tg-9", "tg-10"}) || sorted == QStringList({"tg-10", "tg-9"}));
    test::clickHeader(table, 0);
    EXPECT_NE(columnTexts(table, 0), sorted) << "a second click reverses";

    vm->setSelectedId(qs(elb::tgArn("tg-9")));
    ASSERT_TRUE(view->frame()->isBottomPanelShown());
    // Worked out from the ratio alone, without the real window. At a height of 600 the panes get
    // 300 and 292, 8 less than the whole.
    EXPECT_EQ(RatioSplitter::paneHeights(600, view->frame()->topRatio()), (RatioSplitter::PaneHeights{300, 292}));
    // Half of 150 would be under 100, so each pane is held at 100, although together they then
    // need more than there is.
    EXPECT_EQ(RatioSplitter::paneHeights(150, view->frame()->topRatio()), (RatioSplitter::PaneHeights{100, 100}));
    ELBTargetsTab* targets = view->targetsTab();
    EXPECT_EQ(targets->panel()->tabText(0), "Targets");
    ASSERT_TRUE(waitUntil([&] { return targets->tableModel()->rowCount() == 3; }));
    EXPECT_EQ(test::headerTexts(targets->table()), QStringList({"Target ID", "Port", "Health", "Reason"}));
    EXPECT_EQ(columnTexts(targets->table(), 3), QStringList({"", "Target.DeregistrationInProgress", "Target.Timeout"}))
        << "a reason of \"-\" shows empty";
    const auto health = [&](int row) { return targets->table()->model()->index(row, 2).data(BadgeRole).value<CellBadge>(); };
    EXPECT_EQ(health(0).text, "Healthy");
    EXPECT_EQ(health(0).color, systemColor(SystemColor::green));
    // "unhealthy.draining" is a state of its own and shows as a gray "Unavailable". Matching only
    // the beginning of the word would turn it into "Unhealthy".
    EXPECT_EQ(health(1).text, "Unavailable");
    EXPECT_EQ(health(1).color, systemColor(SystemColor::gray));
    EXPECT_EQ(health(2).text, "Unhealthy");
    EXPECT_EQ(aws.requestsOf("DescribeTargetHealth")[0].form("TargetGroupArn"), elb::tgArn("tg-9"));

    ELBTargetGroupDetailView* detail = view->detailView();
    EXPECT_EQ(detail->titleLabel()->text(), "tg-9");
    EXPECT_EQ(test::found(detail->propertyRow("Target Type"), "the row \"Target Type\"")->value(), "instance");
    EXPECT_EQ(test::child<PropertyRow>(detail, "healthCheck:Interval")->value(), "30s");
    EXPECT_EQ(test::child<PropertyRow>(detail, "healthCheck:Timeout")->value(), "5s");
    EXPECT_EQ(test::child<PropertyRow>(detail, "healthCheck:Path")->value(), "/health");
    EXPECT_EQ(test::child<PropertyRow>(detail, "healthCheck:Unhealthy Threshold")->value(), "0");

    // The new answer must be in place before the selection changes, because selecting a group is
    // what asks for its targets.
    aws.answer("DescribeTargetHealth", 200, elb::targetHealthXml({}));
    vm->setSelectedId(qs(elb::tgArn("tg-10")));
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoadingTargets(); }));
    EXPECT_EQ(targets->panel()->stack(0)->page(), ContentStack::Page::empty);
    EXPECT_EQ(targets->panel()->stack(0)->emptyView()->title(), "No Targets");

    aws.answer("DeleteTargetGroup", 200, elb::emptyAnswer("DeleteTargetGroup"));
    // `detail` is the same inspector that showed tg-9; it now stands for tg-10, and the deletion
    // has to use the current group.
    detail->deleteButton()->click();
    QMessageBox* box = detail->confirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Delete Target Group");
    EXPECT_EQ(box->informativeText(), "Are you sure you want to delete this target group? This action cannot be undone.");
    confirmDelete(box);
    // Waits for the reload to be asked for and for the action to end; the request alone would be
    // seen while the deletion is still busy.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("DescribeTargetGroups").size() == 2 && !vm->isPerformingAction(); }));
    EXPECT_EQ(aws.requestsOf("DeleteTargetGroup")[0].form("TargetGroupArn"), elb::tgArn("tg-10"));
}

// The null second argument starts the app without a profile. All three screens are made on the
// same app, so the empty request list covers them together.
TEST(ELBScreens, NoProfileAsksNothing) {
    RoutedFakeAws aws;
    TestApp app(aws, nullptr);
    auto lbs = showScreen<ELBLoadBalancerListView>(app, NavigationItem::elbLoadBalancers);
    auto listeners = showScreen<ELBListenerListView>(app, NavigationItem::elbListeners);
    auto groups = showScreen<ELBTargetGroupListView>(app, NavigationItem::elbTargetGroups);
    // No load is expected, so there is no flag to wait for. Pending work is run to its end first,
    // or the empty request list would prove nothing.
    test::drainAsync();
    // Looks at the transport itself, so a request for any action would be noticed, not only the
    // ones these screens are known to send.
    EXPECT_TRUE(aws.transport().requests().empty());
    EXPECT_EQ(lbs->frame()->currentPage(), ListScreenFrame::Page::notConfigured);
    EXPECT_EQ(groups->frame()->currentPage(), ListScreenFrame::Page::notConfigured);
    // The listener screen is checked by its picker: with no load balancers loaded, only the
    // placeholder entry is there.
    EXPECT_EQ(pickerTexts(listeners->loadBalancerPicker()), QStringList({"Select a load balancer..."}));
}

}  // namespace
}  // namespace pelko
