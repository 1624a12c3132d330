/*
 * Loads several metric series of one resource in parallel and formats their newest value for
 * display. load hands a job to fetch_, which runs it away from the caller, and the job starts one
 * thread per series and gathers the answers in order. The job works on copies of the panel's data,
 * so it never reads the members while it runs.
 */
#include "Pelko/viewmodels/shared/MetricsPanel.h"

#include <chrono>
#include <future>

namespace pelko {

const MetricValueFormat MetricValueFormat::percent{"%.1f%%"};
// Values are divided before printing: 1536 bytes read "1.50 KB".
const MetricValueFormat MetricValueFormat::kilobytes{"%.2f KB", 1024.0};
const MetricValueFormat MetricValueFormat::count{"%.0f"};
const MetricValueFormat MetricValueFormat::gigabytes{"%.2f GB", 1024.0 * 1024.0 * 1024.0};

std::optional<QString> metricLatestText(const MetricValueFormat& format, const std::vector<MetricDataPoint>& points) {
    if (points.empty()) return std::nullopt;
    const MetricDataPoint& last = points.back();
    const std::optional<double> value = last.average ? last.average : last.maximum;
    if (!value) return std::nullopt;
    // asprintf formats in the C locale: the decimal point is always ".".
    return QStringLiteral("Latest: ") + QString::asprintf(format.format, *value / format.divisor);
}

MetricsPanel::MetricsPanel(std::string nameSpace, std::vector<MetricSeriesSpec> series, QObject* parent)
    : QObject(parent), nameSpace_(std::move(nameSpace)), series_(std::move(series)), fetch_(this) {
    connect(&fetch_, &SideFetchBase::changed, this, &MetricsPanel::changed);
}

const std::vector<MetricDataPoint>& MetricsPanel::points(std::size_t index) const {
    // The function returns a reference, so an index past the stored series needs an empty list
    // that outlives the call.
    static const std::vector<MetricDataPoint> none;
    const Series& all = fetch_.value();
    return index < all.size() ? all[index] : none;
}

void MetricsPanel::load(Dimensions dimensions, long long durationSeconds, long long periodSeconds, Fetcher fetcher,
                        Done done) {
    // Copied before dimensions is moved into the job below. From here on belongsTo() answers for
    // the new resource, even while its points are still loading.
    subject_ = dimensions;
    std::vector<std::string> names;
    for (const MetricSeriesSpec& spec : series_) names.push_back(spec.metricName);
    Series previous = fetch_.value();
    // Gives every series a slot, so result.value[i] below is valid even when nothing was stored
    // before.
    previous.resize(names.size());
    fetch_.fetch(
        [fetcher = std::move(fetcher), nameSpace = nameSpace_, names = std::move(names),
         dimensions = std::move(dimensions), durationSeconds, periodSeconds, previous = std::move(previous)] {
            const auto end = std::chrono::system_clock::now();
            const auto start = end - std::chrono::seconds(durationSeconds);
            std::vector<std::future<std::vector<MetricDataPoint>>> requests;
            for (const std::string& name : names) {
                // Capturing fetcher by reference works because the job outlasts its threads: it
                // waits on every future, and a future from std::async also waits in its
                // destructor.
                requests.push_back(std::async(std::launch::async, [&fetcher, query = Query{nameSpace, name, dimensions,
                                                                                         start, end, periodSeconds}] {
                    return fetcher(query);
                }));
            }
            // Stored in their order; after the first failure the others only end.
            PartialValue<Series> result{previous, nullptr};
            // With three series and a failure in the second, the first gets new points while the
            // second and third keep the old ones, even if the third was answered.
            for (std::size_t i = 0; i < requests.size(); ++i) {
                try {
                    std::vector<MetricDataPoint> points = requests[i].get();
                    if (!result.error) result.value[i] = std::move(points);
                } catch (...) {
                    if (!result.error) result.error = std::current_exception();
                }
            }
            // The failure travels inside the result instead of being thrown, so the points stored
            // before it are not lost.
            return result;
        },
        [done = std::move(done)](AsyncResult<Series> result) {
            if (done) done(withoutValue(result));
        });
}

void MetricsPanel::reset() {
    // Cleared first, so a slot run by a change in fetch_ already finds no subject.
    subject_.reset();
    fetch_.reset();
}

}  // namespace pelko

#include "moc_MetricsPanel.cpp"
