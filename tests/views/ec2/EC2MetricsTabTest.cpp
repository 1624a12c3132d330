// The "Monitoring" tab: period choices and the requests they send, card texts, sparkline points,
// loading, failures and late answers.
#include "EC2InspectorTestSupport.h"

#include "Pelko/aws/DateTime.h"
#include "Pelko/views/ec2/EC2InspectorTabs.h"
#include "Pelko/views/ec2/EC2MetricsTab.h"
#include "Pelko/views/frame/SegmentedControl.h"
#include "Pelko/views/frame/Sparkline.h"

#include <QAbstractButton>

#include <chrono>

namespace pelko {
namespace {

using test::InstanceSpec;
using test::RecordedRequest;
using test::waitUntil;

// Drives the metrics tab against scripted GetMetricStatistics answers and checks both the requests
// it sends and what its cards display. The fixture installs a default route whose values depend on
// the instance, so a card's text tells whose answer it shows. Each test loads instances, builds
// the tab over the shared vm_ and waits until the view model reports no metrics load running
// before it reads the cards. Where the time between request and answer matters, a test holds
// chosen answers back and lets them through later.
class EC2MetricsTabTest : public test::EC2InspectorTest {
protected:
    void SetUp() override {
        test::EC2InspectorTest::SetUp();
        // Values for i-0bbb are shifted by 100: its last CPU point is 112.345, where any other
        // instance gets 12.345. NetworkOut matches neither branch and is answered with an empty
        // list, which a card must tell apart from a failure.
        route("GetMetricStatistics", [](const RecordedRequest& r) {
            const std::string metric = r.form("MetricName");
            const std::string instance = r.form("Dimensions.member.1.Value");
            const double base = instance == "i-0bbb" ? 100.0 : 0.0;
            if (metric == "CPUUtilization") return test::ok(test::metricAnswer({base + 10.0, base + 12.345}));
            if (metric == "NetworkIn") return test::ok(test::metricAnswer({base + 1024.0, base + 2048.0}));
            return test::ok(test::metricAnswer({}));
        });
    }

    EC2MetricsTab* makeTab() {
        auto* tab = keep(new EC2MetricsTab(vm_.get()));
        tab->resize(700, 300);
        tab->show();
        return tab;
    }

    InstanceSpec instance(const std::string& id, const std::string& state = "running") {
        InstanceSpec spec;
        spec.id = id;
        spec.state = state;
        return spec;
    }

    // Turns a request's timestamp into whole seconds so that two of them can be subtracted. A text
    // that the strict parser rejects records a test failure and counts as 0, so the empty optional
    // is never read.
    static long long seconds(const std::string& rfc3339) {
        const std::optional<aws::TimePoint> t = aws::parseRfc3339Strict(rfc3339);
        EXPECT_TRUE(t.has_value()) << rfc3339;
        return t ? std::chrono::duration_cast<std::chrono::seconds>(t->time_since_epoch()).count() : 0;
    }
};

TEST_F(EC2MetricsTabTest, PickingAPeriodLoadsTheSelectedInstanceWithThatWindow) {
    // The instance is stopped on purpose: an explicit pick of a period loads its metrics all the
    // same, while the last test shows that merely selecting a stopped instance does not.
    loadInstances({instance("i-0aaa", "stopped")});
    EC2MetricsTab* tab = makeTab();
    EXPECT_EQ(tab->periodPicker()->titles(), QStringList({"1h", "3h", "12h", "1d", "3d", "1w"}));
    EXPECT_EQ(tab->period(), EC2MetricsPeriod::oneHour);

    // Nothing selected: a pick loads nothing.
    tab->periodPicker()->button(1)->click();
    // A check that nothing was sent means something only after pending work has had its chance to
    // run; without this the list could be empty just because it was read too early.
    test::drainAsync();
    EXPECT_TRUE(requestsFor("GetMetricStatistics").empty());

    select("i-0aaa");
    struct Case {
        int segment;
        const char* period;
        long long window;
    };
    // Button 1 is already chosen by the click above, and a click on the chosen segment loads
    // nothing, so no case may repeat the segment before it. The list must also end with segment 1,
    // which the check after the loop relies on. Period and window are in seconds: the week is
    // 604800 / 21600 = 28 points, the hour 3600 / 300 = 12.
    const Case cases[] = {{5, "21600", 604800}, {0, "300", 3600}, {2, "900", 43200}, {3, "1800", 86400},
                          {4, "3600", 259200}, {1, "300", 10800}};
    for (const Case& c : cases) {
        transport_->clearRequests();
        tab->periodPicker()->button(c.segment)->click();
        // Both conditions are needed: the loading flag alone may be false before the pick takes
        // effect, and three requests alone may have gone out with answers still to come.
        ASSERT_TRUE(waitUntil([&] { return requestsFor("GetMetricStatistics").size() == 3 && !vm_->isLoadingMetrics(); }))
            << "segment " << c.segment;
        QStringList metrics;
        for (const RecordedRequest& r : requestsFor("GetMetricStatistics")) {
            metrics << QString::fromStdString(r.form("MetricName"));
            EXPECT_EQ(r.form("Namespace"), "AWS/EC2");
            EXPECT_EQ(r.form("Dimensions.member.1.Name"), "InstanceId");
            EXPECT_EQ(r.form("Dimensions.member.1.Value"), "i-0aaa");
            EXPECT_EQ(r.form("Period"), c.period) << "segment " << c.segment;
            EXPECT_EQ(r.form("Statistics.member.1"), "Average");
            // Only the distance between the two times is compared, because both depend on when the
            // test runs.
            EXPECT_EQ(seconds(r.form("EndTime")) - seconds(r.form("StartTime")), c.window) << "segment " << c.segment;
        }
        // Sorted first, so the test does not depend on the order in which the three metrics are
        // requested.
        metrics.sort();
        EXPECT_EQ(metrics, QStringList({"CPUUtilization", "NetworkIn", "NetworkOut"}));
        // The segment number doubles as the index into ec2MetricsPeriods, so the picker's titles
        // and that array must stay in the same order.
        EXPECT_EQ(tab->period(), ec2MetricsPeriods[static_cast<size_t>(c.segment)].period);
    }

    // A click on the chosen period is no new pick.
    transport_->clearRequests();
    tab->periodPicker()->button(1)->click();
    test::drainAsync();
    EXPECT_TRUE(requestsFor("GetMetricStatistics").empty());
}

TEST_F(EC2MetricsTabTest, CardsShowTheLoadedPointsAndALoadingIndicatorMeanwhile) {
    loadInstances({instance("i-0aaa")});
    EC2MetricsTab* tab = makeTab();
    select("i-0aaa");
    // The gate must be in place before the load starts. Holding one metric of the three is enough
    // to keep the whole load unfinished, and waiting() == 1 proves that its request has arrived at
    // the gate.
    auto gate = hold([](const RecordedRequest& r) { return r.form("MetricName") == "NetworkOut"; });
    tab->loadMetrics("i-0aaa", EC2MetricsPeriod::oneHour);
    ASSERT_TRUE(waitUntil([&] { return gate->waiting() == 1; }));
    EXPECT_TRUE(tab->isShowingLoading()) << "\"Loading metrics...\" while a load runs";
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return !vm_->isLoadingMetrics(); }));
    EXPECT_FALSE(tab->isShowingLoading());

    EXPECT_EQ(tab->cpuCard()->title(), "CPU Utilization");
    // The text takes the last point of the list and rounds it for display, 12.345 to 12.3%, while
    // the sparkline below keeps the unrounded values. For Network In, 2048 bytes / 1024 gives 2.00
    // KB.
    EXPECT_EQ(tab->cpuCard()->latestText(), "Latest: 12.3%");
    EXPECT_EQ(tab->networkInCard()->title(), "Network In");
    EXPECT_EQ(tab->networkInCard()->latestText(), "Latest: 2.00 KB");
    EXPECT_EQ(tab->cpuCard()->sparkline()->values(), (std::vector<double>{10.0, 12.345}));
    EXPECT_EQ(tab->networkOutCard()->title(), "Network Out");
    EXPECT_TRUE(tab->networkOutCard()->showsNoData()) << "an empty list reads \"No data\"";
}

TEST_F(EC2MetricsTabTest, AFailingMetricShowsItsErrorAndKeepsWhatArrivedBefore) {
    loadInstances({instance("i-0aaa")});
    EC2MetricsTab* tab = makeTab();
    select("i-0aaa");
    tab->loadMetrics("i-0aaa", EC2MetricsPeriod::oneHour);
    ASSERT_TRUE(waitUntil([&] { return !vm_->isLoadingMetrics(); }));
    ASSERT_EQ(tab->networkInCard()->latestText(), "Latest: 2.00 KB");

    // Takes over from the fixture's route for the second load. CPU and NetworkOut now answer 50.0,
    // so a changed card can be told from one that kept its first values.
    route("GetMetricStatistics", [](const RecordedRequest& r) {
        if (r.form("MetricName") == "NetworkIn") return test::queryError("AccessDenied", "Not allowed to read NetworkIn");
        return test::ok(test::metricAnswer({50.0}));
    });
    tab->periodPicker()->button(1)->click();
    // Requests are not cleared here: three come from the first load and three from the pick.
    // NetworkOut is thus still requested although NetworkIn fails.
    ASSERT_TRUE(waitUntil([&] { return requestsFor("GetMetricStatistics").size() == 6 && !vm_->isLoadingMetrics(); }));
    EXPECT_EQ(tab->cpuCard()->latestText(), "Latest: 50.0%") << "the CPU list arrived before the failure";
    EXPECT_EQ(tab->networkInCard()->latestText(), "Latest: 2.00 KB") << "the failed list keeps its old points";
    ASSERT_TRUE(vm_->errorMessage().has_value());
    EXPECT_EQ(*vm_->errorMessage(), "Not allowed to read NetworkIn");
    EXPECT_FALSE(vm_->isAccessDenied()) << "a metrics failure is no access-denied screen";
}

TEST_F(EC2MetricsTabTest, AnswersForAnInstanceNoLongerSelectedAreNotShown) {
    loadInstances({instance("i-0aaa"), instance("i-0bbb"), instance("i-0ccc", "stopped")});
    // Uses the whole panel instead of the bare tab, because here the selection itself must start
    // the load: no period is picked and loadMetrics is not called.
    EC2InspectorTabs* panel = keep(new EC2InspectorTabs(vm_.get(), navigateThrough(*app_)));
    panel->resize(700, 300);
    panel->show();
    panel->setCurrentTab(EC2InspectorTabs::monitoringTab);
    EC2MetricsTab* tab = panel->metrics();

    // i-0aaa's answer is late: i-0bbb was selected meanwhile and answered first.
    auto late = hold([](const RecordedRequest& r) {
        return r.form("Dimensions.member.1.Value") == "i-0aaa" && r.form("MetricName") == "CPUUtilization";
    });
    select("i-0aaa");
    ASSERT_TRUE(waitUntil([&] { return late->waiting() == 1; }));
    select("i-0bbb");
    // Three requests for each of the two instances. The loading flag must clear although i-0aaa's
    // CPU answer is still held, so a superseded load may not keep the indicator on.
    ASSERT_TRUE(waitUntil([&] { return requestsFor("GetMetricStatistics").size() == 6 && !vm_->isLoadingMetrics(); }));
    EXPECT_EQ(tab->cpuCard()->latestText(), "Latest: 112.3%");
    late->open();
    // Gives the released answer time to arrive; otherwise the next check would pass before the
    // answer could do any harm.
    test::drainAsync();
    EXPECT_EQ(tab->cpuCard()->latestText(), "Latest: 112.3%") << "i-0aaa's late answer must not replace i-0bbb's";

    // A stopped instance loads nothing, and another instance's chart is not shown for it.
    select("i-0ccc");
    test::drainAsync();
    EXPECT_EQ(requestsFor("GetMetricStatistics").size(), 6u) << "selecting a stopped instance loads no metrics";
    EXPECT_TRUE(tab->cpuCard()->showsNoData());
    EXPECT_TRUE(tab->networkInCard()->showsNoData());
}

}  // namespace
}  // namespace pelko
