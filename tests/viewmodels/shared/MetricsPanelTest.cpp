/*
 * Runs a panel of three RDS series against a fake fetcher and checks what it asks for and which
 * points it keeps. The fetcher records its queries under a mutex and answers with numbers that
 * tell the series and the loads apart. loadAndWait starts a load and waits for its completion
 * callback, so the tests look at the panel and the recorded queries once the load has ended. The
 * reset test holds a fetcher of its own at a gate instead, to catch the panel in mid-load.
 */
#include "Pelko/viewmodels/shared/MetricsPanel.h"
#include "support/ui/EventLoopWaits.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <chrono>
#include <future>
#include <mutex>
#include <set>
#include <stdexcept>

namespace pelko {
namespace {

using test::drainAsync;
using test::waitUntil;

// The time is left at its default, so two points compare equal when their average and maximum
// agree.
MetricDataPoint point(std::optional<double> average, std::optional<double> maximum = std::nullopt) {
    return MetricDataPoint{aws::TimePoint{}, average, maximum};
}

class MetricsPanelTest : public ::testing::Test {
protected:
    // The order here fixes the index passed to points(): 0 is CPU, 1 is connections, 2 is storage.
    MetricsPanel panel{"AWS/RDS",
                       {{"CPU Utilization", "CPUUtilization", MetricValueFormat::percent},
                        {"Database Connections", "DatabaseConnections", MetricValueFormat::count},
                        {"Free Storage Space", "FreeStorageSpace", MetricValueFormat::gigabytes}}};
    std::mutex mutex;
    std::vector<MetricsPanel::Query> queries;

    // Answers each series with one point whose average is `base` plus the series' position.
    MetricsPanel::Fetcher fetcher(double base, const std::string& failing = {}) {
        // The texts and numbers are captured by value because the returned function runs after
        // fetcher() has returned.
        return [this, base, failing](const MetricsPanel::Query& q) {
            {
                std::lock_guard lock(mutex);
                queries.push_back(q);
            }
            // The query is recorded before this throw, so a failing series still counts as asked
            // for. The default empty name matches none of the panel's series.
            if (q.metricName == failing) throw std::runtime_error(failing + " is not available");
            // With base 10 the series answer 10, 11 and 12, whatever order they are fetched in.
            const double offset = q.metricName == "CPUUtilization" ? 0 : q.metricName == "DatabaseConnections" ? 1 : 2;
            return std::vector<MetricDataPoint>{point(base + offset)};
        };
    }

    std::optional<AsyncResult<void>> loadAndWait(const MetricsPanel::Dimensions& dims, MetricsPanel::Fetcher f) {
        std::optional<AsyncResult<void>> outcome;
        panel.load(dims, info(MetricsPeriod::twelveHours), std::move(f), [&](AsyncResult<void> r) { outcome = std::move(r); });
        // A load that does not report in time fails the test here and yields an empty optional.
        EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); }));
        return outcome;
    }
};

TEST_F(MetricsPanelTest, AsksForEverySeriesOfTheResourceOverThePeriod) {
    const MetricsPanel::Dimensions db{{"DBInstanceIdentifier", "orders"}};
    QSignalSpy changed(&panel, &MetricsPanel::changed);
    const auto outcome = loadAndWait(db, fetcher(10));
    ASSERT_TRUE(outcome && outcome->ok());
    ASSERT_EQ(queries.size(), 3u);
    std::set<std::string> names;
    for (const MetricsPanel::Query& q : queries) {
        names.insert(q.metricName);
        EXPECT_EQ(q.nameSpace, "AWS/RDS");
        EXPECT_EQ(q.dimensions, db);
        EXPECT_EQ(q.periodSeconds, 900);
        // Twelve hours are 43200 seconds, which at 900 seconds a point makes 48 points.
        EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(q.endTime - q.startTime).count(), 43200);
        EXPECT_EQ(q.startTime, queries[0].startTime) << "one window for the whole load";
    }
    // Compared as a set, so the order in which the series are asked for stays open.
    EXPECT_EQ(names, (std::set<std::string>{"CPUUtilization", "DatabaseConnections", "FreeStorageSpace"}));
    EXPECT_EQ(panel.points(0), std::vector<MetricDataPoint>{point(10)});
    EXPECT_EQ(panel.points(1), std::vector<MetricDataPoint>{point(11)});
    EXPECT_EQ(panel.points(2), std::vector<MetricDataPoint>{point(12)});
    EXPECT_TRUE(panel.points(3).empty()) << "no such series";
    EXPECT_EQ(panel.subject(), std::optional(db));
    EXPECT_TRUE(panel.belongsTo(db));
    EXPECT_FALSE(panel.belongsTo({{"DBInstanceIdentifier", "other"}}));
    EXPECT_GE(changed.count(), 2) << "start and end are announced";
}

TEST_F(MetricsPanelTest, AFailureKeepsTheSeriesStoredBeforeItAndTheOldPointsAfterIt) {
    const MetricsPanel::Dimensions db{{"DBInstanceIdentifier", "orders"}};
    ASSERT_TRUE(loadAndWait(db, fetcher(10))->ok());
    std::vector<QString> reported;
    panel.setFailureHandler([&](const std::exception_ptr& e) { reported.push_back(userFacingMessage(e)); });
    // Base 50 tells the loads apart: a 50 is new, while 11 and 12 can only come from the first
    // load.
    const auto outcome = loadAndWait(db, fetcher(50, "DatabaseConnections"));
    ASSERT_TRUE(outcome && !outcome->ok());
    EXPECT_EQ(panel.points(0), std::vector<MetricDataPoint>{point(50)}) << "stored before the failure";
    EXPECT_EQ(panel.points(1), std::vector<MetricDataPoint>{point(11)}) << "the failed series keeps its points";
    EXPECT_EQ(panel.points(2), std::vector<MetricDataPoint>{point(12)}) << "later series are not stored";
    EXPECT_EQ(reported, std::vector<QString>{"DatabaseConnections is not available"});
    EXPECT_EQ(panel.errorMessage(), std::optional<QString>("DatabaseConnections is not available"));
    EXPECT_FALSE(panel.isLoading());
}

TEST_F(MetricsPanelTest, ResetForgetsTheSeriesAndDropsALoadInFlight) {
    const MetricsPanel::Dimensions db{{"DBInstanceIdentifier", "orders"}};
    ASSERT_TRUE(loadAndWait(db, fetcher(10))->ok());
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    panel.load(db, info(MetricsPeriod::oneHour), [opened](const MetricsPanel::Query&) {
        opened.wait();
        return std::vector<MetricDataPoint>{point(99)};
    });
    EXPECT_TRUE(panel.isLoading());
    // The workers are still held at the gate here, so the panel has to stop loading without
    // waiting for them.
    panel.reset();
    EXPECT_FALSE(panel.isLoading());
    EXPECT_FALSE(panel.subject().has_value());
    // The gate opens before the drain, which could not finish while the fetchers are blocked.
    gate.set_value();
    drainAsync();
    // Empty means both that the first load's 10, 11 and 12 are forgotten and that the late 99 was
    // not stored.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(panel.points(i).empty()) << i;
}

}  // namespace
}  // namespace pelko
