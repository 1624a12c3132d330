// The ECS screens offscreen, made as the sidebar makes them: their texts and columns, the header
// sort of clusters and task definitions (a load keeps the service's order), the cluster picker of
// services and tasks, the four confirmations word for word with the busy veil lasting until the
// reload ends, and the "Update Desired Count" sheet.

#include "Pelko/viewmodels/ecs/ECSClusterViewModel.h"
#include "Pelko/viewmodels/ecs/ECSServiceViewModel.h"
#include "Pelko/viewmodels/ecs/ECSTaskDefinitionViewModel.h"
#include "Pelko/viewmodels/ecs/ECSTaskViewModel.h"
#include "Pelko/views/ecs/ECSClusterDetailView.h"
#include "Pelko/views/ecs/ECSClusterListView.h"
#include "Pelko/views/ecs/ECSServiceDetailView.h"
#include "Pelko/views/ecs/ECSServiceListView.h"
#include "Pelko/views/ecs/ECSTaskDefinitionDetailView.h"
#include "Pelko/views/ecs/ECSTaskDefinitionListView.h"
#include "Pelko/views/ecs/ECSTaskDetailView.h"
#include "Pelko/views/ecs/ECSTaskListView.h"
#include "Pelko/views/ecs/ECSUpdateDesiredCountSheet.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/StepperField.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/ecs/ECSTestSupport.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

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

// Limit handed to each waitUntil in these tests. A wait that runs out reports false, so the
// surrounding EXPECT or ASSERT fails instead of the test hanging.
constexpr int kWait = 20000;

// One loaded screen together with the app it runs in. View has to offer viewModel() and frame(),
// and the view model isLoading() and isPerformingAction(), because the helpers below are written
// against those names alone.
template <typename View>
struct Screen {
    // The constructor shows the view and waits for its first load, so the answers that load needs
    // must be registered on aws before a Screen is built. The cast also checks that the factory
    // maps the navigation item to the expected view class.
    Screen(RoutedFakeAws& aws, NavigationItem item) : app(aws) {
        view.reset(dynamic_cast<View*>(makeScreen(item, *app.app)));
        EXPECT_NE(view, nullptr);
        view->resize(1300, 800);
        view->show();
        EXPECT_TRUE(loaded());
    }
    auto* vm() const { return view->viewModel(); }
    ListScreenFrame* frame() const { return view->frame(); }
    QTableView* table() const { return frame()->tableView(); }
    // Covers the list itself only. The services and tasks screens load their cluster names
    // separately, so their tests wait for isLoadingClusterNames() as well.
    bool loaded() const { return waitUntil([&] { return !view->viewModel()->isLoading(); }, kWait); }

    // Confirms an inspector action: the alert's title, message and action button, a Cancel that
    // sends nothing, then the action with the busy veil on until the gated reload (of `reloadOp`)
    // has ended. Returns the requests of `actionOp`.
    std::vector<RecordedRequest> confirmThroughTheAlert(RoutedFakeAws& aws, ResourceInspector* detail, QPushButton* button,
                                                        const QString& title, const QString& message,
                                                        const QString& action, const std::string& actionOp,
                                                        const std::string& reloadOp, const std::string& reloadAnswer) {
        // First round: the alert is opened and cancelled. The same button is clicked again further
        // down for the round that goes through.
        button->click();
        QMessageBox* box = detail->confirmation();
        EXPECT_NE(box, nullptr);
        if (!box) return {};
        EXPECT_EQ(box->text(), title);
        EXPECT_EQ(box->informativeText(), message);
        test::clickMessageBoxButton(box, "Cancel");
        // Lets pending asynchronous work run first, so that a request sent by mistake would
        // already be recorded when the next line looks for it.
        test::drainAsync();
        // requestsOf covers the whole life of the fake, so this helper needs a test that has not
        // sent actionOp before.
        EXPECT_TRUE(aws.requestsOf(actionOp).empty()) << "Cancel sends nothing";

        // The gate must be in place before the second click. Otherwise the reload could be
        // answered at once, and the moment in which the veil is checked would be gone.
        test::Gate gate;
        aws.answerAfter(reloadOp, gate, 200, reloadAnswer);
        // The screen has loaded at least once by now, so the reload is recognised as one request
        // more than this count, not as the first one.
        const size_t loads = aws.requestsOf(reloadOp).size();
        button->click();
        // The alert is asked for anew, since the second click opens its own and the box from the
        // cancelled round is finished with.
        test::clickMessageBoxButton(detail->confirmation(), action);
        // Once the reload request is recorded and its answer is held by the gate, the screen
        // stands still. The veil and the disabled button can then be checked without a race.
        EXPECT_TRUE(waitUntil([&] { return aws.requestsOf(reloadOp).size() == loads + 1; }, kWait));
        EXPECT_TRUE(frame()->busyVeil()->isActive()) << "the veil stays while the reload runs";
        EXPECT_FALSE(button->isEnabled());
        gate.open();
        // isPerformingAction() stays true through both the action and the reload after it, so its
        // end is also the point where the veil must be gone.
        EXPECT_TRUE(waitUntil([&] { return !vm()->isPerformingAction(); }, kWait));
        EXPECT_FALSE(frame()->busyVeil()->isActive());
        // Callers assert that exactly one request is returned, which proves that confirming sent
        // the action once and that Cancel added nothing.
        return aws.requestsOf(actionOp);
    }

    // Declared before view on purpose: members are built in this order and destroyed in reverse,
    // so the view goes away before the app it was made with.
    TestApp app;
    std::unique_ptr<View> view;
};

// Chooses an entry as a user would. Setting the index from code does not make QComboBox emit
// activated, which it keeps for user choices, so the signal is emitted by hand. A missing name
// fails the ASSERT, which leaves this function but not the calling test.
void pick(QComboBox* picker, const QString& name) {
    const int index = picker->findText(name);
    ASSERT_GE(index, 0) << name.toStdString();
    picker->setCurrentIndex(index);
    emit picker->activated(index);
}

// Follows the clusters screen from its first load through sorting and the inspector to a deletion.
// The three clusters differ in which fields they carry, so the defaults for absent values are
// checked along the way.
TEST(ECSClusterListView, ListsInTheServiceOrderSortsOnAHeaderClickAndDeletesAfterTheAlert) {
    RoutedFakeAws aws;
    // This order is neither ascending nor descending, so finding it unchanged in the table shows
    // that loading did not sort.
    aws.answer("ListClusters", 200, test::clusterArnsJson({"beta", "Alpha", "prod"}));
    aws.answer("DescribeClusters", 200,
               json{{"clusters",
                     {{{"clusterName", "beta"}, {"status", "ACTIVE"}, {"runningTasksCount", 1200}},
                      {{"clusterName", "Alpha"}, {"status", "UPDATING"}, {"capacityProviders", {"FARGATE", "SPOT"}}},
                      {{"clusterName", "prod"}, {"status", "FAILED"}}}}}
                   .dump());
    Screen<ECSClusterListView> s(aws, NavigationItem::ecsClusters);
    EXPECT_EQ(s.view->windowTitle(), "Clusters");
    EXPECT_EQ(test::headerTexts(s.table()), QStringList({"Cluster Name", "Status", "Active Services", "Running Tasks",
                                                         "Pending Tasks", "Container Instances"}));
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"beta", "Alpha", "prod"})) << "a load keeps the service's order";
    // UPDATING has no label of its own here and falls to "Unknown", while ACTIVE and FAILED are
    // shown as words.
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"Active", "Unknown", "Failed"}));
    // 1200 appears without a thousands separator, and the two clusters without runningTasksCount
    // count as 0.
    EXPECT_EQ(columnTexts(s.table(), 3), QStringList({"1200", "0", "0"}));
    test::clickHeader(s.table(), 0);
    const QStringList sorted = columnTexts(s.table(), 0);
    // Either direction is accepted, so the test does not fix whether the first click sorts up or
    // down. What matters is that the rows left the service's order.
    EXPECT_TRUE(sorted == QStringList({"Alpha", "beta", "prod"}) || sorted == QStringList({"prod", "beta", "Alpha"}))
        << "code-point order";
    // The Status column would give another order (Active, Failed, Unknown is beta, prod, Alpha),
    // so unchanged rows mean the click was ignored.
    test::clickHeader(s.table(), 1);
    EXPECT_EQ(columnTexts(s.table(), 0), sorted) << "only the name sorts";

    // A cluster's id in the view model is its name. Selecting it fills the inspector that is read
    // next.
    s.vm()->setSelectedId("Alpha");
    ECSClusterDetailView* d = s.view->detailView();
    EXPECT_EQ(d->titleLabel()->text(), "Alpha");
    EXPECT_EQ(d->statusBadge()->text(), "Unknown");
    EXPECT_EQ(test::found(d->propertyRow("Capacity Providers"), "the row \"Capacity Providers\"")->value(),
              "FARGATE, SPOT");
    // The answer holds no settings for this cluster, and the row then says "disabled" instead of
    // staying empty.
    EXPECT_EQ(test::found(d->propertyRow("Container Insights"), "the row \"Container Insights\"")->value(), "disabled");

    aws.answer("DeleteCluster", 200, test::ecsOk());
    // Only the ListClusters answer changes for the reload. DescribeClusters still describes all
    // three clusters, so the test looks at the request sent and not at the rows left afterwards.
    const auto deletes = s.confirmThroughTheAlert(
        aws, d, d->deleteButton(), "Delete Cluster",
        "Are you sure you want to delete cluster \"Alpha\"? This action cannot be undone.", "Delete", "DeleteCluster",
        "ListClusters", test::clusterArnsJson({"beta", "prod"}));
    ASSERT_EQ(deletes.size(), 1u);
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping:
    // a comma inside them would otherwise split the macro's arguments.
    EXPECT_EQ(deletes[0].json(), (json{{"cluster", "Alpha"}}));
}

// One screen is carried through picking, two updates, a cancelled sheet, a deletion and a profile
// change. Later steps depend on earlier ones: the request counts add up, and the chosen cluster
// stays "prod" until the profile changes.
TEST(ECSServiceListView, PicksAClusterUpdatesTheCountThroughTheSheetAndForceDeletes) {
    RoutedFakeAws aws;
    aws.answer("ListClusters", 200, test::clusterArnsJson({"prod", "Alpha"}));
    aws.answer("ListServices", 200, test::serviceArnsJson("prod", {"web", "api"}));
    // The same two services are returned whatever was asked, so "web" keeps its count of 3 and
    // "api" its 1500 through the reloads below, even after an update was sent.
    aws.route("DescribeServices", [](const RecordedRequest&) {
        return aws::HttpResponse{200, {}, json{{"services",
                                                {{{"serviceName", "web"}, {"status", "ACTIVE"}, {"desiredCount", 3}},
                                                 {{"serviceName", "api"}, {"status", "DRAINING"}, {"desiredCount", 1500}}}}}
                                              .dump()};
    });
    Screen<ECSServiceListView> s(aws, NavigationItem::ecsServices);
    // With no cluster chosen there is no service list to load, so the end of isLoading() says
    // nothing about the picker. Its names have to be awaited on their own.
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoadingClusterNames(); }, kWait));
    EXPECT_EQ(s.view->windowTitle(), "Services");
    EXPECT_EQ(s.frame()->placeholderView()->title(), "Select a Cluster");
    EXPECT_TRUE(aws.requestsOf("ListServices").empty()) << "no cluster is chosen by itself";
    QStringList offered;
    for (int i = 0; i < s.view->clusterPicker()->count(); ++i) offered << s.view->clusterPicker()->itemText(i);
    // The prompt takes index 0 and the names follow sorted: the service gave "prod" first, the
    // picker offers "Alpha" first.
    EXPECT_EQ(offered, QStringList({"Select a cluster...", "Alpha", "prod"}));

    pick(s.view->clusterPicker(), "prod");
    // Both conditions are needed: the row count shows that the services arrived, and isLoading()
    // that the load has finished.
    ASSERT_TRUE(waitUntil([&] { return s.vm()->services().size() == 2 && !s.vm()->isLoading(); }, kWait));
    EXPECT_EQ(test::headerTexts(s.table()), QStringList({"Service Name", "Status", "Task Definition", "Desired", "Running",
                                                         "Pending", "Launch Type", "Created"}));
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"web", "api"}));
    test::clickHeader(s.table(), 0);
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"web", "api"})) << "services never sort";
    // Neither service has a creation time in the answer, which the Created column shows as a dash.
    EXPECT_EQ(columnTexts(s.table(), 7), QStringList({"-", "-"}));

    // The sheet on a count above the stepper's range shows and sends it unchanged.
    aws.answer("UpdateService", 200, test::ecsOk());
    s.vm()->setSelectedId("api");
    ECSServiceDetailView* d = s.view->detailView();
    d->updateDesiredCountButton()->click();
    // A QPointer becomes null when the sheet is destroyed. That is how the test sees the sheet
    // close, where a plain pointer would be left dangling.
    QPointer<ECSUpdateDesiredCountSheet> sheet = s.view->updateSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Update Desired Count");
    EXPECT_EQ(sheet->serviceLabel()->text(), "Service: api");
    EXPECT_EQ(sheet->countLabel()->text(), "Desired Count: 1500");
    // 1500 is above the 1000 that stepping allows. Opening the sheet must not clamp it, or
    // confirming without a change would quietly scale the service down.
    EXPECT_EQ(sheet->stepper()->value(), 1500);
    sheet->defaultButton()->click();
    EXPECT_TRUE(waitUntil([&] { return sheet.isNull(); }, kWait)) << "the sheet closes without waiting";
    // The sheet is gone before the work is done, so the test waits for the request and then for
    // the action to end before it goes on.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("UpdateService").size() == 1 && !s.vm()->isPerformingAction(); },
                          kWait));
    // forceNewDeployment is expected in the request even when it is false.
    EXPECT_EQ(aws.requestsOf("UpdateService")[0].json(),
              (json{{"cluster", "prod"}, {"service", "api"}, {"desiredCount", 1500}, {"forceNewDeployment", false}}));

    // Unchanged and stepped counts; the stepper keeps to 0-1000.
    s.vm()->setSelectedId("web");
    d->updateDesiredCountButton()->click();
    sheet = s.view->updateSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->stepper()->value(), 3);
    // 3 - 10 would be -7, and the stepper stops at 0. The label has to follow the clamped value.
    sheet->stepper()->stepBy(-10);
    EXPECT_EQ(sheet->stepper()->value(), 0);
    EXPECT_EQ(sheet->countLabel()->text(), "Desired Count: 0");
    // From 0, a step of 2000 stops at 1000, the upper end.
    sheet->stepper()->stepBy(2000);
    EXPECT_EQ(sheet->stepper()->value(), 1000);
    // Cancelled while the stepper stands at 1000. Had that been sent, the second recorded update
    // below would carry 1000 and not 3.
    sheet->cancelButton()->click();
    EXPECT_TRUE(waitUntil([&] { return sheet.isNull(); }, kWait));
    // A reopened sheet starts from the service's own count again, not from the value left in the
    // cancelled one.
    d->updateDesiredCountButton()->click();
    sheet = s.view->updateSheet();
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("UpdateService").size() == 2 && !s.vm()->isPerformingAction(); },
                          kWait));
    EXPECT_EQ(aws.requestsOf("UpdateService")[1].json()["desiredCount"], 3) << "an unchanged count is still sent";

    s.vm()->setSelectedId("web");
    aws.answer("DeleteService", 200, test::ecsOk());
    // The deletion is a forced one: the alert says so, and the request must carry force set to
    // true. The reload is answered with "api" alone.
    const auto deletes = s.confirmThroughTheAlert(
        aws, d, d->deleteButton(), "Delete Service",
        "Are you sure you want to force-delete service \"web\"? This will stop all running tasks and cannot be undone.",
        "Delete", "DeleteService", "ListServices", test::serviceArnsJson("prod", {"api"}));
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].json(), (json{{"cluster", "prod"}, {"service", "web"}, {"force", true}}));

    // A change of profile drops the chosen cluster and asks for one again.
    s.app.select("other");
    // These checks follow select() without a wait, so the cluster and its services have to be
    // cleared during the change of profile itself, not by a later answer.
    EXPECT_TRUE(s.vm()->selectedClusterName().isEmpty());
    EXPECT_TRUE(s.vm()->services().empty());
    EXPECT_EQ(s.frame()->placeholderView()->title(), "Select a Cluster");
}

// Unlike the clusters, families are shown sorted from the first load. "Batch" is the bare
// definition and "web" the full one, so the two together cover absent and present values.
TEST(ECSTaskDefinitionListView, ListsFamiliesInOrderAndDeregistersAfterTheAlert) {
    RoutedFakeAws aws;
    aws.answer("ListTaskDefinitionFamilies", 200, test::familiesJson({"web", "Batch"}));
    // Answers by what is asked: the request names a family, and the answer carries its revision, 7
    // for "web" and 2 for any other.
    aws.route("DescribeTaskDefinition", [](const RecordedRequest& r) {
        const std::string family = r.json()["taskDefinition"];
        json definition = json::parse(test::taskDefinitionJson(family, family == "web" ? 7 : 2));
        // The container leaves out essential, memoryReservation and the protocol of its port on
        // purpose; the inspector checks below rely on those gaps.
        if (family == "web") {
            definition["taskDefinition"]["requiresCompatibilities"] = {"EC2", "FARGATE"};
            definition["taskDefinition"]["containerDefinitions"] = {
                {{"name", "app"}, {"image", "nginx"}, {"portMappings", {{{"containerPort", 80}, {"hostPort", 443}}}}}};
        }
        return aws::HttpResponse{200, {}, definition.dump()};
    });
    Screen<ECSTaskDefinitionListView> s(aws, NavigationItem::ecsTaskDefinitions);
    EXPECT_EQ(s.view->windowTitle(), "Task Definitions");
    EXPECT_EQ(test::headerTexts(s.table()), QStringList({"Family", "Revision", "Status", "CPU", "Memory", "Network Mode",
                                                         "Compatibilities"}));
    // The service listed "web" first, so this order comes from the screen.
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"Batch", "web"}));
    // Missing compatibilities are an empty cell in the table but a dash in the inspector.
    EXPECT_EQ(columnTexts(s.table(), 6), QStringList({"", "EC2, FARGATE"}));

    // The id is the family and the revision joined by a colon, so "Batch" alone would not select
    // the row.
    s.vm()->setSelectedId("Batch:2");
    ECSTaskDefinitionDetailView* d = s.view->detailView();
    EXPECT_EQ(d->titleLabel()->text(), "Batch:2");
    EXPECT_EQ(test::found(d->propertyRow("Compatibilities"), "the row \"Compatibilities\"")->value(), "-");
    // isVisibleTo asks whether the section would show if the inspector did, so the result does not
    // depend on the inspector being on screen.
    EXPECT_FALSE(d->containerSection()->isVisibleTo(d));
    s.vm()->setSelectedId("web:7");
    EXPECT_TRUE(d->containerSection()->isVisibleTo(d));
    // Host port first, then container port: hostPort 443 and containerPort 80 give 443:80, and a
    // mapping without a protocol reads as tcp.
    EXPECT_EQ(test::found(propertyRowLabelled(d, "Port Mappings"), "the row \"Port Mappings\"")->value(), "443:80/tcp");
    EXPECT_EQ(test::found(propertyRowLabelled(d, "Essential"), "the row \"Essential\"")->value(), "No");
    // With no reservation in the answer the row is not there at all, whereas a missing essential
    // flag still gives a row that says "No".
    EXPECT_EQ(propertyRowLabelled(d, "Memory Reservation"), nullptr);

    aws.answer("DeregisterTaskDefinition", 200, test::ecsOk());
    // The reload lists only "Batch", and since each family is described by name, "web" then
    // disappears from the table too.
    const auto deregistered = s.confirmThroughTheAlert(
        aws, d, d->deregisterButton(), "Deregister Task Definition",
        "Are you sure you want to deregister task definition \"web:7\"? This action cannot be undone.", "Deregister",
        "DeregisterTaskDefinition", "ListTaskDefinitionFamilies", test::familiesJson({"Batch"}));
    ASSERT_EQ(deregistered.size(), 1u);
    EXPECT_EQ(deregistered[0].json(), (json{{"taskDefinition", "web:7"}}));
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"Batch"}));
}

// The single task is running and has no start or stop times, which exercises the dashes and the
// hidden rows of the inspector.
TEST(ECSTaskListView, ShowsTheChosenClustersTasksAndStopsOneAfterTheAlert) {
    RoutedFakeAws aws;
    aws.answer("ListClusters", 200, test::clusterArnsJson({"prod"}));
    aws.answer("ListTasks", 200, test::taskArnsJson({"aa11"}));
    aws.answer("DescribeTasks", 200,
               json{{"tasks",
                     {{{"taskArn", test::kEcsArn + "task/prod/aa11"},
                       {"lastStatus", "RUNNING"},
                       {"taskDefinitionArn", test::kEcsArn + "task-definition/web:3"},
                       {"launchType", "FARGATE"},
                       {"cpu", "256"},
                       {"memory", "512"},
                       {"containers", {{{"name", "app"}, {"lastStatus", "RUNNING"}}}}}}}}
                   .dump());
    Screen<ECSTaskListView> s(aws, NavigationItem::ecsTasks);
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoadingClusterNames(); }, kWait));
    EXPECT_EQ(s.view->windowTitle(), "Tasks");
    pick(s.view->clusterPicker(), "prod");
    ASSERT_TRUE(waitUntil([&] { return s.vm()->tasks().size() == 1 && !s.vm()->isLoading(); }, kWait));
    EXPECT_EQ(test::headerTexts(s.table()), QStringList({"Task ID", "Status", "Task Definition", "Launch Type", "CPU",
                                                         "Memory", "Started At"}));
    // The table shortens ARNs to their last part: the task becomes "aa11" and its definition
    // "web:3".
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"aa11"}));
    EXPECT_EQ(columnTexts(s.table(), 2), QStringList({"web:3"}));
    EXPECT_EQ(columnTexts(s.table(), 6), QStringList({"-"}));

    // Selection uses the full task ARN, although the table and the inspector's title show only the
    // short id.
    s.vm()->setSelectedId(QString::fromStdString(test::kEcsArn + "task/prod/aa11"));
    ECSTaskDetailView* d = s.view->detailView();
    EXPECT_EQ(d->titleLabel()->text(), "aa11");
    EXPECT_EQ(test::found(d->propertyRow("Started At"), "the row \"Started At\"")->value(), "-");
    // These rows exist even for a running task and are merely hidden, so they must be found first
    // and then be invisible.
    EXPECT_FALSE(test::found(d->propertyRow("Stopped At"), "the row \"Stopped At\"")->isVisibleTo(d));
    EXPECT_FALSE(test::found(d->propertyRow("Stopped Reason"), "the row \"Stopped Reason\"")->isVisibleTo(d));
    EXPECT_TRUE(d->containerSection()->isVisibleTo(d));
    // The container has not exited, so there is no exit code and no row is made for one.
    EXPECT_EQ(propertyRowLabelled(d, "Exit Code"), nullptr);

    aws.answer("StopTask", 200, test::ecsOk());
    const auto stops = s.confirmThroughTheAlert(aws, d, d->stopButton(), "Stop Task",
                                                "Are you sure you want to stop this task? This action cannot be undone.",
                                                "Stop", "StopTask", "ListTasks", test::taskArnsJson({}));
    ASSERT_EQ(stops.size(), 1u);
    // The task is named by its full ARN together with the chosen cluster, and the reason is a
    // fixed text.
    EXPECT_EQ(stops[0].json(), (json{{"cluster", "prod"},
                                     {"task", test::kEcsArn + "task/prod/aa11"},
                                     {"reason", "Stopped from Pelko"}}));
}

// After the user hid the inspector, selecting other rows leaves it hidden; picking a cluster shows
// it again for the next row selected.
template <typename View>
void checkTheHiddenInspectorStaysHidden(RoutedFakeAws& aws, NavigationItem item, const QStringList& ids) {
    // Two clusters are offered because the check needs a second one to pick. The caller must
    // already have answered the list and describe operations with the two items named in ids.
    aws.answer("ListClusters", 200, test::clusterArnsJson({"prod", "Alpha"}));
    Screen<View> s(aws, item);
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoadingClusterNames(); }, kWait));
    pick(s.view->clusterPicker(), "prod");
    ASSERT_TRUE(waitUntil([&] { return s.vm()->items().size() == 2 && !s.vm()->isLoading(); }, kWait));
    s.vm()->setSelectedId(ids[0]);
    // The first selection after picking a cluster opens the inspector, which gives the toggle
    // something to hide.
    EXPECT_TRUE(s.frame()->isInspectorShown());
    s.frame()->inspectorToggle()->click();
    EXPECT_FALSE(s.frame()->isInspectorShown());
    // The selection does change here; only the inspector's visibility has to stay as the user left
    // it.
    s.vm()->setSelectedId(ids[1]);
    EXPECT_FALSE(s.frame()->isInspectorShown()) << "selecting another row must not show the inspector the user hid";
    EXPECT_EQ(s.frame()->inspectorToggle()->toolTip(), "Show inspector");

    // The fake gives the same two items for either cluster, so ids[0] can be selected again. What
    // differs is the pick in between, which is what lets the inspector return.
    pick(s.view->clusterPicker(), "Alpha");
    ASSERT_TRUE(waitUntil([&] { return s.vm()->items().size() == 2 && !s.vm()->isLoading(); }, kWait));
    s.vm()->setSelectedId(ids[0]);
    EXPECT_TRUE(s.frame()->isInspectorShown()) << "picking a cluster shows it again";
}

TEST(ECSServiceListView, AHiddenInspectorStaysHiddenWhenAnotherServiceIsSelected) {
    RoutedFakeAws aws;
    aws.answer("ListServices", 200, test::serviceArnsJson("prod", {"web", "api"}));
    aws.answer("DescribeServices", 200, test::servicesJson({"web", "api"}));
    // Services are selected by name, so the ids are the plain service names.
    checkTheHiddenInspectorStaysHidden<ECSServiceListView>(aws, NavigationItem::ecsServices, {"web", "api"});
}

TEST(ECSTaskListView, AHiddenInspectorStaysHiddenWhenAnotherTaskIsSelected) {
    RoutedFakeAws aws;
    aws.answer("ListTasks", 200, test::taskArnsJson({"aa11", "bb22"}));
    aws.answer("DescribeTasks", 200, test::tasksJson({"aa11", "bb22"}));
    // Tasks are selected by full ARN, so the short ids need this prefix to match a row.
    const QString prefix = QString::fromStdString(test::kEcsArn + "task/prod/");
    checkTheHiddenInspectorStaysHidden<ECSTaskListView>(aws, NavigationItem::ecsTasks, {prefix + "aa11", prefix + "bb22"});
}

}  // namespace
}  // namespace pelko
