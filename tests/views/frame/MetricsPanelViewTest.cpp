// The shared metrics panel: card texts, sparkline points, the period picker, the loading indicator
// and whose points the cards show.
#include "Pelko/views/frame/MetricsPanelView.h"
#include "Pelko/views/frame/SegmentedControl.h"
#include "Pelko/views/frame/Sparkline.h"
#include "Pelko/views/frame/FieldNames.h"
#include "support/ui/KeyboardWalk.h"
#include "views/frame/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <QSignalSpy>

#include <future>

namespace pelko {
namespace {

using test::waitUntil;

// Every point gets the same default timestamp, so the tests depend on a point's position in the
// vector and never on its time. Leaving both values empty makes a point that exists but carries no
// value, which is not the same case as an empty series.
MetricDataPoint point(std::optional<double> average, std::optional<double> maximum = std::nullopt) {
    return MetricDataPoint{aws::TimePoint{}, average, maximum};
}

TEST(MetricLatestText, FormatsTheLastPointPerKind) {
    struct Case {
        MetricValueFormat format;
        std::vector<MetricDataPoint> points;
        std::optional<QString> expected;
    };
    // Only the last point of a series counts: 1.0 followed by 12.345 gives 12.3%. Kilobytes divide
    // by 1024, so 1536 becomes 1.50, and gigabytes divide by 1024 three times. Counts round to a
    // whole number, 41.6 to 42. A last point without a value gives no text at all, even when an
    // earlier point has one, so an old reading is not presented as the latest.
    const Case cases[] = {
        {MetricValueFormat::percent, {point(1.0), point(12.345)}, "Latest: 12.3%"},
        {MetricValueFormat::percent, {point(7.0)}, "Latest: 7.0%"},
        {MetricValueFormat::kilobytes, {point(2048.0)}, "Latest: 2.00 KB"},
        {MetricValueFormat::kilobytes, {point(0.0)}, "Latest: 0.00 KB"},
        {MetricValueFormat::kilobytes, {point(1536.0)}, "Latest: 1.50 KB"},
        {MetricValueFormat::percent, {point(std::nullopt, 55.56)}, "Latest: 55.6%"},  // the maximum stands in
        {MetricValueFormat::percent, {point(3.0), point(std::nullopt)}, std::nullopt},  // last point without value
        {MetricValueFormat::kilobytes, {}, std::nullopt},
        {MetricValueFormat::count, {point(41.6)}, "Latest: 42"},
        {MetricValueFormat::gigabytes, {point(3.0 * 1024 * 1024 * 1024)}, "Latest: 3.00 GB"},
        {MetricValueFormat::gigabytes, {point(1.5 * 1024 * 1024 * 1024)}, "Latest: 1.50 GB"},
        {MetricValueFormat::count, {point(std::nullopt, 7.0)}, "Latest: 7"},
    };
    for (const Case& c : cases) {
        const std::optional<QString> text = metricLatestText(c.format, c.points);
        EXPECT_EQ(text, c.expected) << "got " << text.value_or("<none>").toStdString() << ", expected "
                                    << c.expected.value_or("<none>").toStdString();
    }
}

TEST(SparklinePoints, SpansTheAreaWithMinimumAtTheBottomAndMaximumAtTheTop) {
    // Three values over a width of 200 are 200 / (3 - 1) = 100 apart. Heights scale between the
    // series' own minimum and maximum, and y grows downwards: 20 lies halfway from 10 to 30, so it
    // lands at y = 40 / 2 = 20.
    const std::vector<QPointF> points = sparklinePoints({10, 30, 20}, 200, 40);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0], QPointF(0, 40)) << "smallest value on the bottom edge";
    EXPECT_EQ(points[1], QPointF(100, 0)) << "largest value on the top edge";
    EXPECT_EQ(points[2], QPointF(200, 20));

    // Here the maximum equals the minimum, so scaling by the range would divide by zero. The
    // expected result is a level line at 40 / 2 = 20 that still spans the full width, with steps
    // of 90 / 3 = 30.
    const std::vector<QPointF> flat = sparklinePoints({5, 5, 5, 5}, 90, 40);
    ASSERT_EQ(flat.size(), 4u);
    for (const QPointF& p : flat) EXPECT_EQ(p.y(), 20) << "a constant series runs at half height";
    EXPECT_EQ(flat[3].x(), 90);

    EXPECT_TRUE(sparklinePoints({7}, 100, 40).empty()) << "one value draws nothing";
    EXPECT_TRUE(sparklinePoints({}, 100, 40).empty());

    // Each point keeps its slot: one without a value becomes 0 instead of being dropped, so the
    // positions along the x axis still match the series. The latest text treats the same point
    // differently and gives nothing.
    EXPECT_EQ(sparklineValues({point(1.5), point(std::nullopt, 4.0), point(std::nullopt)}),
              (std::vector<double>{1.5, 4.0, 0.0}))
        << "average, else maximum, else 0";
}

TEST(MetricCard, ShowsNoDataAChartOrJustTheLatestLine) {
    MetricCard card("CPU Utilization", MetricValueFormat::percent);
    card.resize(200, 120);
    card.show();
    EXPECT_EQ(card.title(), "CPU Utilization");
    EXPECT_TRUE(card.showsNoData());
    // isHidden reads the widget's own hidden state, so the check does not depend on whether the
    // parent card is on screen.
    EXPECT_TRUE(card.sparkline()->isHidden());
    EXPECT_TRUE(card.latestText().isEmpty());

    // One point is enough to leave the no-data state and show a latest value, although a line
    // needs at least two. The two conditions are separate: the strip is present but has nothing
    // plotted.
    card.setPoints({point(2.0)});
    EXPECT_FALSE(card.showsNoData());
    EXPECT_FALSE(card.sparkline()->isHidden());
    EXPECT_TRUE(card.sparkline()->plottedPoints().empty()) << "one point: the strip stays empty";
    EXPECT_EQ(card.latestText(), "Latest: 2.0%");
    EXPECT_EQ(card.sparkline()->height(), 40);

    // The valueless last point is still plotted, as 0, which makes three plotted points, while the
    // latest line left by the previous setPoints call has to be cleared.
    card.setPoints({point(2.0), point(4.0), point(std::nullopt)});
    EXPECT_EQ(card.sparkline()->plottedPoints().size(), 3u);
    EXPECT_TRUE(card.latestText().isEmpty()) << "no value in the last point: no Latest line";
}

MetricsPanel::Fetcher onePointPerSeries(double value) {
    // The value is captured by copy because the fetcher runs after this function has returned.
    // "Second" starts at twice the value, so with 3 the series are {3, 3} and {6, 3}: both end on
    // the same latest value, and only the first point reveals points given to the wrong card.
    return [value](const MetricsPanel::Query& q) {
        return std::vector<MetricDataPoint>{point(q.metricName == "Second" ? value * 2 : value), point(value)};
    };
}

TEST(MetricsPanelView, ShowsOneCardPerSeriesAndOnlyTheirSubjectsPoints) {
    MetricsPanel panel("AWS/SQS", {{"First", "First", MetricValueFormat::count}, {"Second", "Second", MetricValueFormat::count}});
    MetricsPanelView view(&panel, MetricsPanelView::PickerPlacement::leading);
    view.resize(600, 300);
    view.show();
    ASSERT_EQ(view.cards().size(), 2u);
    EXPECT_EQ(view.cards()[0]->title(), "First");
    EXPECT_EQ(view.cards()[1]->title(), "Second");
    EXPECT_TRUE(view.cards()[0]->showsNoData());
    EXPECT_EQ(view.periodPicker()->titles(), QStringList({"1h", "3h", "12h", "1d", "3d", "1w"}));

    const MetricsPanel::Dimensions queue{{"QueueName", "orders"}};
    std::promise<void> gate;
    // A shared future can be copied along with the fetcher and waited on by more than one call,
    // which a plain future does not allow.
    std::shared_future<void> opened = gate.get_future().share();
    view.setShownSubject(queue);
    // The fetch blocks until the gate opens, and the gate opens further down on this thread, so
    // load has to return before its fetch is done. That holds the loading state still long enough
    // to be checked.
    panel.load(queue, info(MetricsPeriod::oneHour), [opened](const MetricsPanel::Query& q) {
        opened.wait();
        return onePointPerSeries(3)(q);
    });
    EXPECT_TRUE(view.isShowingLoading()) << "\"Loading metrics...\" while a load runs";
    gate.set_value();
    ASSERT_TRUE(waitUntil([&] { return !panel.isLoading(); }));
    EXPECT_FALSE(view.isShowingLoading());
    EXPECT_EQ(view.cards()[0]->latestText(), "Latest: 3");
    EXPECT_EQ(view.cards()[1]->sparkline()->values(), (std::vector<double>{6, 3}));

    // Changing the shown subject starts no load. The panel keeps the points it loaded for the
    // first queue, and the view shows them only while its subject equals the one they were loaded
    // for, so returning to that queue below brings the chart back without a new fetch.
    view.setShownSubject(MetricsPanel::Dimensions{{"QueueName", "invoices"}});
    EXPECT_TRUE(view.cards()[0]->showsNoData()) << "another queue's chart is not shown for this one";
    view.setShownSubject(std::nullopt);
    EXPECT_TRUE(view.cards()[1]->showsNoData()) << "nothing shown: no chart";
    view.setShownSubject(queue);
    EXPECT_EQ(view.cards()[0]->latestText(), "Latest: 3");
}

TEST(MetricsPanelView, APickIsAnnouncedAndSetPeriodIsNot) {
    MetricsPanel panel("AWS/EC2", {{"CPU Utilization", "CPUUtilization", MetricValueFormat::percent}});
    MetricsPanelView view(&panel);
    view.show();
    // The spy is attached before setPeriod so that a signal sent by the programmatic change would
    // be counted too.
    QSignalSpy picked(&view, &MetricsPanelView::periodPicked);
    view.setPeriod(MetricsPeriod::oneDay);
    // Picker indexes follow the order of the titles, 1h, 3h, 12h, 1d, 3d, 1w, so one day is index
    // 3 and the button at index 5 is one week.
    EXPECT_EQ(view.periodPicker()->currentIndex(), 3);
    EXPECT_EQ(picked.count(), 0);
    view.periodPicker()->button(5)->click();
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked[0][0].value<MetricsPeriod>(), MetricsPeriod::oneWeek);
    EXPECT_EQ(view.period(), MetricsPeriod::oneWeek);
}

// The cards hold nothing to focus: Tab goes from the period picker past their pane while they fit,
// and stops on it only while they do not (its arrows then scroll them). Either way the pane is
// heard for what it shows, not by the caption of the picker above it.
TEST(MetricsPanelView, TabPassesTheCardsWhileTheyFitAndTheirPaneIsNamedForThem) {
    MetricsPanel panel("AWS/EC2", {{"CPU Utilization", "CPUUtilization", MetricValueFormat::percent},
                                   {"Network In", "NetworkIn", MetricValueFormat::kilobytes},
                                   {"Network Out", "NetworkOut", MetricValueFormat::kilobytes}});
    // The window is declared after the panel and therefore destroyed first, taking the view with
    // it through Qt's parent ownership, so the view does not outlive the panel it points to.
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto* view = new MetricsPanelView(&panel);
    column->addWidget(view, 1);
    // A focusable widget behind the view makes the difference visible: Tab from the picker either
    // reaches this button directly or stops on the pane first.
    auto* after = new QPushButton(QStringLiteral("After"));
    column->addWidget(after);
    keepFieldsNamed(&window);  // as a bottom panel's fields are named by their captions
    window.resize(1072, 420);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    test::drainAsync();
    QScrollArea* pane = view->cardsPane();
    QAbstractButton* picked = view->periodPicker()->button(view->periodPicker()->currentIndex());
    ASSERT_NE(picked, nullptr);

    const auto nameOfPane = [&] {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(pane);
        // A missing interface yields a readable text, so the comparison fails with a message
        // instead of dereferencing null.
        return node ? node->text(QAccessible::Name).toStdString() : std::string("<no interface>");
    };
    EXPECT_EQ(nameOfPane(), "Metrics");
    // The walk starts from the checked segment, which stands for the whole picker in the expected
    // cycle: the other segments are not Tab stops of their own.
    ASSERT_TRUE(test::giveFocus(picked, Qt::TabFocusReason));
    std::vector<QWidget*> cycle = test::tabCycle(picked, true);
    EXPECT_EQ(test::describeSequence(cycle), test::describeSequence({picked, after}))
        << "Tab stops on the cards' pane while they fit";

    // Too low for the cards (a divider dragged down): their pane is where the keys scroll them.
    view->setFixedHeight(80);
    // The pane becomes a Tab stop only once the new height has taken effect, so the state is
    // polled rather than read straight after the resize.
    ASSERT_TRUE(waitUntil([&] { return test::isTabStop(pane); }, 20000))
        << "the cut cards cannot be scrolled by keys; pane " << pane->height() << ", cards "
        << pane->widget()->sizeHint().height();
    test::drainAsync();
    cycle = test::tabCycle(picked, true);
    EXPECT_EQ(test::describeSequence(cycle), test::describeSequence({picked, pane, after}));
    EXPECT_EQ(nameOfPane(), "Metrics");

    // setFixedHeight pinned both the minimum and the maximum to 80, so both must be released
    // before the layout's stretch can give the view its height back. QWIDGETSIZE_MAX is Qt's value
    // for no maximum.
    view->setMinimumHeight(0);
    view->setMaximumHeight(QWIDGETSIZE_MAX);
    EXPECT_TRUE(waitUntil([&] { return !test::isTabStop(pane); }, 20000)) << "the cards fit again";
}

}  // namespace
}  // namespace pelko
