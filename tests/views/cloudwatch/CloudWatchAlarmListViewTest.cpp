// The alarm screen offscreen, against a fake CloudWatch: listing, search, sorting, the context
// menu's enable and disable, the inspector; and the alarm inspector's rows.

#include "Pelko/viewmodels/cloudwatch/CloudWatchAlarmViewModel.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/cloudwatch/CloudWatchAlarmDetailView.h"
#include "Pelko/views/cloudwatch/CloudWatchAlarmListView.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "views/cloudwatch/CloudWatchScreenTestSupport.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace pelko {
namespace {

using test::AlarmSpec;
using test::alarmsXml;
using test::CloudWatchApp;
using test::columnTexts;
using test::FakeCloudWatch;
using test::menuTexts;
using test::queryOk;
using test::waitUntil;

// Each test scripts a fake CloudWatch first and then builds the alarm screen on it, because the
// screen sends its first listing while it is being constructed and the helper waits for that load
// to end. From there the tests act through the view's frame or its view model, and read back
// either what the widgets show or which requests the fake recorded. Requests run asynchronously,
// so a test waits on a condition before it counts them, or drains the pending work when it expects
// that nothing was sent. The inspector is also tested alone, with an alarm filled in by hand and
// no service behind it.
const std::vector<AlarmSpec> kAlarms = {
    {"web-cpu-high", "CPUUtilization", "AWS/EC2", "ALARM", true},
    {"orders-depth", "ApproximateNumberOfMessagesVisible", "AWS/SQS", "OK", false},
    {"alarm-10", "BurstBalance", "AWS/EBS", "INSUFFICIENT_DATA", true},
    {"alarm-9", "Latency", "AWS/ELB", "OK", true},
};

// Holds one shown alarm screen together with the application it runs in. The caller keeps the fake
// alive for longer, which the tests do by declaring it first.
struct AlarmScreen {
    // A null profile stands for no profile selected. The wait uses EXPECT because gtest's ASSERT
    // macros return from the function and cannot be used in a constructor, so a load that never
    // ends is reported and the test still goes on.
    explicit AlarmScreen(FakeCloudWatch& aws, const char* profile = "work") : app(aws, profile) {
        view = std::make_unique<CloudWatchAlarmListView>(*app.app);
        view->resize(1100, 600);
        view->show();
        EXPECT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }));
    }
    QTableView* table() const { return view->frame()->tableView(); }

    // The view is built on this application, so the application is declared first: members are
    // destroyed in reverse order, and the view goes before what it refers to.
    CloudWatchApp app;
    std::unique_ptr<CloudWatchAlarmListView> view;
};

// The rows of kAlarms are neither in name order nor in metric order, so each sort below has to
// move rows to pass.
TEST(CloudWatchAlarmListView, ListsSearchesAndSortsOnlyByNameAndMetric) {
    FakeCloudWatch aws;
    aws.answer("DescribeAlarms", 200, alarmsXml(kAlarms));
    AlarmScreen s(aws);
    EXPECT_EQ(s.view->windowTitle(), "Alarms");
    ASSERT_EQ(s.view->frame()->currentPage(), ListScreenFrame::Page::table);
    QStringList headers;
    // This also fixes the column numbers used in the rest of the test: 0 is the name, 1 the state,
    // 2 the metric, 3 the condition and 4 the actions flag.
    for (int c = 0; c < s.table()->model()->columnCount(); ++c) headers << s.table()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"Name", "State", "Metric", "Condition", "Actions Enabled"}));
    // The service's order first.
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"web-cpu-high", "orders-depth", "alarm-10", "alarm-9"}));
    // INSUFFICIENT_DATA is put into readable words, while ALARM and OK are shown as the service
    // spells them.
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"ALARM", "OK", "Insufficient Data", "OK"}));
    // kAlarms gives no operator or threshold, so these come from what alarmsXml fills in for every
    // alarm.
    EXPECT_EQ(columnTexts(s.table(), 3), QStringList({"> 80.0", "> 80.0", "> 80.0", "> 80.0"}));
    EXPECT_EQ(columnTexts(s.table(), 4), QStringList({"Yes", "No", "Yes", "Yes"}));

    test::clickHeader(s.table(), 2);
    EXPECT_EQ(columnTexts(s.table(), 2),
              QStringList({"ApproximateNumberOfMessagesVisible", "BurstBalance", "CPUUtilization", "Latency"}));
    test::clickHeader(s.table(), 2);
    EXPECT_EQ(columnTexts(s.table(), 2).first(), "Latency") << "a second click reverses the order";
    test::clickHeader(s.table(), 0);
    // Compared character by character, alarm-10 would come before alarm-9, since 1 is less than 9.
    // Comparing the digits as numbers puts 9 before 10.
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"alarm-9", "alarm-10", "orders-depth", "web-cpu-high"}))
        << "names sort in the localized order with numbers by value";
    // The rows are in name order here. Sorting by state would bring web-cpu-high (ALARM) to the
    // top, and sorting by the flag would bring orders-depth (No) there, so an unchanged order
    // shows that neither click sorted.
    const QStringList before = columnTexts(s.table(), 0);
    test::clickHeader(s.table(), 1);  // State does not sort
    test::clickHeader(s.table(), 4);  // nor Actions Enabled
    EXPECT_EQ(columnTexts(s.table(), 0), before);

    // Among the fields in kAlarms only the namespace AWS/EC2 holds these letters, and in capitals.
    // The search therefore ignores case and looks at a field that has no column of its own.
    s.view->frame()->searchField()->setText("ec2");
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"web-cpu-high"}));
    s.view->frame()->searchField()->setText("nothing-like-this");
    // A search without matches has its own page, separate from the one for a region without
    // alarms.
    EXPECT_EQ(s.view->frame()->currentPage(), ListScreenFrame::Page::noResults);
}

TEST(CloudWatchAlarmListView, AnEmptyRegionShowsNoAlarmsWithRefresh) {
    FakeCloudWatch aws;
    aws.answer("DescribeAlarms", 200, alarmsXml({}));
    AlarmScreen s(aws);
    ASSERT_EQ(s.view->frame()->currentPage(), ListScreenFrame::Page::empty);
    EXPECT_EQ(s.view->frame()->placeholderView()->title(), "No Alarms");
    EXPECT_EQ(s.view->frame()->placeholderView()->description(), "No CloudWatch alarms found in this region.");
    EXPECT_EQ(s.view->frame()->refreshButton()->toolTip(), "Refresh alarms");
    // Asserted, not just expected, because first() on an empty list is undefined.
    ASSERT_EQ(s.view->frame()->placeholderView()->buttons().size(), 1);
    s.view->frame()->placeholderView()->buttons().first()->click();
    // The first of the two requests is the load made when the screen was built; the second comes
    // from the button.
    EXPECT_TRUE(waitUntil([&] { return aws.requestsOf("DescribeAlarms").size() == 2; }));
}

// The menu offers the opposite of the alarm's present setting: web-cpu-high has its actions on and
// gets Disable, orders-depth has them off and gets Enable.
TEST(CloudWatchAlarmListView, ContextMenuEnablesOrDisablesTheClickedAlarmsActions) {
    FakeCloudWatch aws;
    aws.answer("DescribeAlarms", 200, alarmsXml(kAlarms));
    aws.answer("EnableAlarmActions", 200, queryOk("EnableAlarmActions"));
    aws.answer("DisableAlarmActions", 200, queryOk("DisableAlarmActions"));
    AlarmScreen s(aws);
    ListScreenFrame* frame = s.view->frame();

    EXPECT_EQ(frame->buildContextMenu({}), nullptr) << "no row, no menu";
    EXPECT_EQ(frame->buildContextMenu({"gone"}), nullptr) << "an alarm not in the list has no menu";

    // The caller owns the returned menu, hence the unique_ptr. Both menus are built before either
    // is used, so the second one is triggered after the list has been reloaded.
    std::unique_ptr<QMenu> enabled(frame->buildContextMenu({"web-cpu-high"}));
    ASSERT_NE(enabled, nullptr);
    EXPECT_EQ(menuTexts(*enabled), QStringList({"Disable Actions"}));
    std::unique_ptr<QMenu> disabled(frame->buildContextMenu({"orders-depth"}));
    ASSERT_NE(disabled, nullptr);
    EXPECT_EQ(menuTexts(*disabled), QStringList({"Enable Actions"}));

    test::firstOf(disabled->actions(), "the menu's entries")->trigger();
    // A successful action is followed by a new listing, so the second DescribeAlarms is part of
    // what is checked. The flag is waited for as well, so that the next action does not start
    // while this one is running.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("DescribeAlarms").size() == 2 && !s.view->viewModel()->isPerformingAction(); }));
    ASSERT_EQ(aws.requestsOf("EnableAlarmActions").size(), 1u);
    // The Query protocol sends a list as numbered form fields that count from 1, so a single name
    // is member.1.
    EXPECT_EQ(aws.requestsOf("EnableAlarmActions")[0].form("AlarmNames.member.1"), "orders-depth");
    EXPECT_EQ(aws.requestsOf("EnableAlarmActions")[0].host(), "monitoring.eu-west-1.amazonaws.com");

    // This menu dates from before the reload and still acts on the alarm it was opened for.
    test::firstOf(enabled->actions(), "the menu's entries")->trigger();
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("DisableAlarmActions").size() == 1 && !s.view->viewModel()->isPerformingAction(); }));
    EXPECT_EQ(aws.requestsOf("DisableAlarmActions")[0].form("AlarmNames.member.1"), "web-cpu-high");

    // A menu opened before the profile changed acts on nothing afterwards.
    std::unique_ptr<QMenu> stale(frame->buildContextMenu({"web-cpu-high"}));
    // The fake's listing is not tied to a profile, so web-cpu-high is a valid name in the new list
    // too. Checking the name alone would not stop the old menu from acting.
    s.app.select("other");
    ASSERT_TRUE(waitUntil([&] { return !s.view->viewModel()->isLoading(); }));
    test::firstOf(test::found(stale.get(), "the row menu")->actions(), "the menu's entries")->trigger();
    // There is no condition to wait for when nothing should happen. Draining gives a wrongly sent
    // request the time to reach the fake before the count is read.
    test::drainAsync();
    // The one request is the earlier, intended disable.
    EXPECT_EQ(aws.requestsOf("DisableAlarmActions").size(), 1u) << "an alarm of the old profile must not be touched";
}

// Selecting an alarm opens the inspector even if the user has closed it, and the toggle can be
// used only while there is something to inspect.
TEST(CloudWatchAlarmListView, SelectingARowShowsItsInspectorAgainAfterHiding) {
    FakeCloudWatch aws;
    aws.answer("DescribeAlarms", 200, alarmsXml(kAlarms));
    AlarmScreen s(aws);
    ListScreenFrame* frame = s.view->frame();
    // Nothing is selected after the first load.
    EXPECT_FALSE(frame->inspectorToggle()->isEnabled());
    s.view->viewModel()->setSelectedId("orders-depth");
    EXPECT_TRUE(frame->isInspectorShown());
    ASSERT_TRUE(s.view->detailView()->alarm().has_value());
    EXPECT_EQ(s.view->detailView()->alarm()->alarmName, "orders-depth");
    frame->inspectorToggle()->click();
    EXPECT_FALSE(frame->isInspectorShown());
    EXPECT_EQ(frame->inspectorToggle()->toolTip(), "Show inspector");
    // A different alarm has to be chosen here, since the selection is still orders-depth while the
    // inspector is hidden.
    s.view->viewModel()->setSelectedId("alarm-9");
    EXPECT_TRUE(frame->isInspectorShown());

    // A reload without the selected alarm hides the inspector and disables the toggle.
    aws.answer("DescribeAlarms", 200, alarmsXml({kAlarms[0]}));
    // The new answer holds only web-cpu-high, while alarm-9 is selected, so the selection has no
    // row left after this reload.
    frame->refreshAction()->trigger();
    ASSERT_TRUE(waitUntil([&] { return !s.view->viewModel()->isLoading(); }));
    EXPECT_FALSE(frame->isInspectorShown());
    EXPECT_FALSE(frame->inspectorToggle()->isEnabled());
}

// The listing is scripted although it should never be asked for: if the screen did send a request
// it would get a good answer, and the checks on the count and the page would catch it.
TEST(CloudWatchAlarmListView, NoProfileLoadsNothing) {
    FakeCloudWatch aws;
    aws.answer("DescribeAlarms", 200, alarmsXml(kAlarms));
    AlarmScreen s(aws, nullptr);
    test::drainAsync();
    // Counts requests of every kind, not just the alarm listing.
    EXPECT_EQ(aws.transport().requestCount(), 0u);
    EXPECT_EQ(s.view->frame()->currentPage(), ListScreenFrame::Page::notConfigured);
    EXPECT_EQ(s.view->frame()->placeholderView()->title(),
              "CloudWatch service is not configured. Please select a profile and region.");
}

// --- Inspector

QStringList rowLabels(const QWidget& view) {
    // Gives each row as label=value in the order findChildren finds them, so the comparisons below
    // check the order of the rows as well as their text.
    QStringList labels;
    for (PropertyRow* row : view.findChildren<PropertyRow*>()) labels << row->label() + "=" + row->value();
    return labels;
}

TEST(CloudWatchAlarmDetailView, ShowsPropertiesMetricAndActionLists) {
    // The update time, the OK actions and the insufficient data actions are left unset on purpose;
    // the expected rows show how each gap is presented.
    CloudWatchAlarm alarm;
    alarm.alarmName = "web-cpu-high";
    alarm.alarmArn = "arn:aws:cloudwatch:eu-west-1:1:alarm:web-cpu-high";
    alarm.state = CloudWatchAlarm::AlarmState::alarm;
    alarm.stateReason = "Threshold Crossed";
    alarm.metricName = "CPUUtilization";
    alarm.namespace_ = "AWS/EC2";
    alarm.statistic = "Average";
    alarm.period = 300;
    alarm.evaluationPeriods = 3;
    alarm.comparisonOperator = "GreaterThanThreshold";
    alarm.threshold = 80;
    alarm.actionsEnabled = false;
    alarm.alarmActions = {"arn:aws:sns:eu-west-1:1:pager", "arn:aws:sns:eu-west-1:1:mail"};

    CloudWatchAlarmDetailView view;
    view.setAlarm(alarm);
    // Lets work that waits for the event loop finish before the view's children are read.
    QCoreApplication::processEvents();
    // The period of 300 seconds is shown as 300 / 60 = 5 minutes. The threshold of 80 appears
    // twice, with one decimal in the comparison and with two in its own row. Empty action lists
    // become rows that say None.
    EXPECT_EQ(rowLabels(view),
              QStringList({"Name=web-cpu-high", "ARN=arn:aws:cloudwatch:eu-west-1:1:alarm:web-cpu-high", "State=ALARM",
                           "State Reason=Threshold Crossed", "Actions Enabled=No", "Namespace=AWS/EC2",
                           "Metric Name=CPUUtilization", "Statistic=Average", "Period=5 minutes",
                           "Evaluation Periods=3", "Comparison=> 80.0", "Threshold=80.00", "OK Actions=None",
                           "Insufficient Data Actions=None"}))
        << "no State Updated row without a time; a non-empty action list is not a plain row";
    // The two alarm actions are separate labels, found by their object name, in the order of the
    // alarm's list.
    QStringList arns;
    for (QLabel* label : view.findChildren<QLabel*>("actionArn")) arns << label->text();
    EXPECT_EQ(arns, QStringList({"arn:aws:sns:eu-west-1:1:pager", "arn:aws:sns:eu-west-1:1:mail"}));
    auto* badge = view.findChild<CapsuleBadge*>("stateBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->text(), "ALARM");
    EXPECT_EQ(badge->color(), systemColor(SystemColor::red));

    // With a time the row comes after State Reason.
    alarm.stateUpdatedTimestamp = aws::TimePoint(std::chrono::seconds(1709301909));
    // The state changes along with the time, so the badge check below shows that a second setAlarm
    // updates the header as well as the rows.
    alarm.state = CloudWatchAlarm::AlarmState::insufficientData;
    view.setAlarm(alarm);
    QCoreApplication::processEvents();
    const QStringList labels = rowLabels(view);
    ASSERT_GE(labels.size(), 5);
    // Index 4 follows Name, ARN, State and State Reason. The time is 14:05 UTC on the first of the
    // month, so it falls in March in every time zone, and only that prefix is compared.
    EXPECT_TRUE(labels[4].startsWith("State Updated=Mar ")) << labels[4].toStdString();
    EXPECT_EQ(test::child<CapsuleBadge>(&view, "stateBadge")->text(), "Insufficient Data");

    ASSERT_NE(view.copyArnButton(), nullptr);
    EXPECT_EQ(view.copyArnButton()->toolTip(), "Copy ARN");
    // Puts known text on the clipboard first, so that a copy that does nothing cannot pass on what
    // was there before.
    QApplication::clipboard()->setText("something else");
    view.copyArnButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "arn:aws:cloudwatch:eu-west-1:1:alarm:web-cpu-high");
    EXPECT_TRUE(view.copyArnButton()->isShowingCopied());
}

}  // namespace
}  // namespace pelko
