#pragma once
// The state of a metrics panel: a few CloudWatch series of one resource (its namespace and
// dimensions) over a chosen span of time, as the "Monitoring" tabs of the instance, database,
// function and queue screens show them. A screen's view model owns one and hands it to the shared
// widget (MetricsPanelView):
//
//   MetricsPanel metrics_{"AWS/EC2",
//                         {{"CPU Utilization", "CPUUtilization", MetricValueFormat::percent},
//                          {"Network In", "NetworkIn", MetricValueFormat::kilobytes},
//                          {"Network Out", "NetworkOut", MetricValueFormat::kilobytes}},
//                         this};
//   metrics_.load({{"InstanceId", id}}, info(MetricsPeriod::oneHour), fetcher);
//
// A load asks for every series at once (the average of each period) and stores them in their
// order; when one fails, the series stored before it keep their new points, the others keep their
// old ones, and the failure is reported (errorMessage, the failure handler, `done`). Only the
// newest load lands; reset() (a change of profile or region) empties everything.

#include "Pelko/models/cloudwatch/MetricDataPoint.h"
#include "Pelko/viewmodels/shared/SideFetch.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelko {

// How far back a panel reaches (`duration`) and how long one data point is (`statisticsPeriod`),
// both in seconds. The raw value is also the text of the period's segment in the picker.
enum class MetricsPeriod { oneHour, threeHours, twelveHours, oneDay, threeDays, oneWeek };

struct MetricsPeriodInfo {
    MetricsPeriod period;
    std::string_view rawValue;
    long long duration;
    long long statisticsPeriod;
};

// Every period, in picker order.
inline constexpr std::array<MetricsPeriodInfo, 6> metricsPeriods = {{
    {MetricsPeriod::oneHour, "1h", 3600, 300},
    {MetricsPeriod::threeHours, "3h", 10800, 300},
    {MetricsPeriod::twelveHours, "12h", 43200, 900},
    {MetricsPeriod::oneDay, "1d", 86400, 1800},
    {MetricsPeriod::threeDays, "3d", 259200, 3600},
    {MetricsPeriod::oneWeek, "1w", 604800, 21600},
}};

constexpr const MetricsPeriodInfo& info(MetricsPeriod period) {
    return metricsPeriods[static_cast<std::size_t>(period)];
}

// How a card writes a value: divided by `divisor`, then through the printf `format` (C locale).
struct MetricValueFormat {
    const char* format;
    double divisor = 1.0;

    static const MetricValueFormat percent;    // "%.1f%%"
    static const MetricValueFormat kilobytes;  // bytes as "%.2f KB"
    static const MetricValueFormat count;      // "%.0f"
    static const MetricValueFormat gigabytes;  // bytes as "%.2f GB"
};

// "Latest: " and the last point's average (else its maximum) in `format`; none when the list is
// empty or its last point has no value.
std::optional<QString> metricLatestText(const MetricValueFormat& format, const std::vector<MetricDataPoint>& points);

// One series of a panel: the card's title, the CloudWatch metric name and how its values read.
struct MetricSeriesSpec {
    QString title;
    std::string metricName;
    MetricValueFormat format;
};

class MetricsPanel : public QObject {
    Q_OBJECT
public:
    // (name, value), such as ("InstanceId", "i-0abc").
    using Dimension = std::pair<std::string, std::string>;
    using Dimensions = std::vector<Dimension>;
    // One GetMetricStatistics request of a load.
    struct Query {
        std::string nameSpace;
        std::string metricName;
        Dimensions dimensions;
        aws::TimePoint startTime;
        aws::TimePoint endTime;
        long long periodSeconds = 0;
    };
    // Fetches one series for the account and region of the panel's screen. Runs on a worker
    // thread, several at once.
    using Fetcher = std::function<std::vector<MetricDataPoint>(const Query&)>;
    using Done = std::function<void(AsyncResult<void>)>;

    MetricsPanel(std::string nameSpace, std::vector<MetricSeriesSpec> series, QObject* parent = nullptr);

    const std::string& nameSpace() const { return nameSpace_; }
    const std::vector<MetricSeriesSpec>& series() const { return series_; }

    // The points of the series at `index` (in the order given), oldest first.
    const std::vector<MetricDataPoint>& points(std::size_t index) const;
    bool isLoading() const { return fetch_.isLoading(); }
    const std::optional<QString>& errorMessage() const { return fetch_.errorMessage(); }
    // The dimensions of the newest load, whose points the series hold; none before the first.
    const std::optional<Dimensions>& subject() const { return subject_; }
    // Whether the series may be shown for `dimensions`: they were loaded for them, or nothing
    // was loaded yet.
    bool belongsTo(const Dimensions& dimensions) const { return !subject_ || *subject_ == dimensions; }

    // Loads every series for the last `durationSeconds`, one point per `periodSeconds`.
    void load(Dimensions dimensions, long long durationSeconds, long long periodSeconds, Fetcher fetcher,
              Done done = {});
    void load(Dimensions dimensions, const MetricsPeriodInfo& period, Fetcher fetcher, Done done = {}) {
        load(std::move(dimensions), period.duration, period.statisticsPeriod, std::move(fetcher), std::move(done));
    }
    // Empties the series and forgets the subject; loads in flight are dropped.
    void reset();

    // Receives every failure that lands (a screen shows it in its banner).
    void setFailureHandler(SideFetchBase::FailureHandler handler) { fetch_.setFailureHandler(std::move(handler)); }

signals:
    // Points, loading or failure changed.
    void changed();

private:
    using Series = std::vector<std::vector<MetricDataPoint>>;

    std::string nameSpace_;
    std::vector<MetricSeriesSpec> series_;
    std::optional<Dimensions> subject_;
    SideFetch<Series> fetch_;
};

// The fetcher of a screen whose CloudWatch service runs in its view model's account context
// (`inContext(cloudWatchService_)`, a function giving the configured service on the worker thread):
//
//   metrics_.load(dimensions, durationSeconds, periodSeconds, cloudWatchFetcher(inContext(cloudWatch_)));
template <typename ServiceInContext>
MetricsPanel::Fetcher cloudWatchFetcher(ServiceInContext service) {
    return [service = std::move(service)](const MetricsPanel::Query& query) {
        return service()->getMetricStatistics(query.nameSpace, query.metricName, query.dimensions, query.startTime,
                                              query.endTime, query.periodSeconds);
    };
}

}  // namespace pelko
