// The events panel of a log stream as "Load More" fills it: pages of 10,000 events (the most
// GetLogEvents gives at once, about 1 MB of realistic application log lines) appended one after
// another up to 100,000 rows. Each iteration is one UI-thread step: the events loaded with the new
// page joined to them (joined on the worker, as the view model does) replacing those shown, the
// table taking them, and the repaint. `max_step_ms` is the slowest step.
// Target: under 50 ms.

#include "Pelko/models/TextLines.h"
#include "Pelko/viewmodels/cloudwatch/CloudWatchLogStreamViewModel.h"
#include "Pelko/views/cloudwatch/CloudWatchLogStreamListView.h"
#include "Pelko/views/frame/TableModel.h"
#include "bench/ui/ScreenFixture.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace pelko;

constexpr int kPageSize = CloudWatchLogStreamViewModel::kEventPageSize;
constexpr int kPages = 10;

std::vector<CloudWatchLogEvent> pageOfEvents(int page, std::mt19937& random) {
    static const char* levels[] = {"INFO", "INFO", "INFO", "DEBUG", "WARN", "ERROR"};
    static const char* paths[] = {"/api/orders", "/api/orders/{id}", "/api/carts", "/health", "/api/payments/authorize"};
    std::vector<CloudWatchLogEvent> events;
    events.reserve(kPageSize);
    const auto start = aws::TimePoint(std::chrono::seconds(1'765'000'000));
    for (int i = 0; i < kPageSize; ++i) {
        const int n = page * kPageSize + i;
        CloudWatchLogEvent e;
        e.id = CloudWatchLogEvent::newIds(1);
        e.timestamp = start + std::chrono::milliseconds(n * 37);
        e.ingestionTime = *e.timestamp + std::chrono::milliseconds(180 + random() % 900);
        const char* level = levels[random() % 6];
        if (n % 50 == 0) {
            e.message = std::string("{\"level\":\"") + level + "\",\"requestId\":\"" + std::to_string(random()) +
                        "\",\"path\":\"" + paths[random() % 5] + "\",\"durationMs\":" + std::to_string(random() % 2000) +
                        ",\"user\":{\"id\":" + std::to_string(random() % 100000) + ",\"plan\":\"pro\"}}";
        } else {
            e.message = std::string(level) + " [http-nio-8080-exec-" + std::to_string(random() % 200) + "] " +
                        paths[random() % 5] + " completed status=" + std::to_string(200 + (random() % 4) * 100) +
                        " in " + std::to_string(random() % 900) + " ms request-id=" + std::to_string(random());
        }
        e.messageLines = textLines(e.message);  // as the mapping counts them
        events.push_back(std::move(e));
    }
    return events;
}

void BM_LogEventsPanel_LoadMorePages(benchmark::State& state) {
    std::mt19937 random(5);
    std::vector<std::vector<CloudWatchLogEvent>> pages;
    for (int p = 0; p < kPages; ++p) pages.push_back(pageOfEvents(p, random));

    CloudWatchLogStreamViewModel vm;
    LogEventsTab tab(&vm);
    tab.resize(1100, 500);
    tab.show();
    QCoreApplication::processEvents();
    double slowest = 0;
    size_t page = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (page % kPages == 0) {
            vm.setEvents(std::vector<CloudWatchLogEvent>{});
            QCoreApplication::processEvents();
        }
        auto joined = CloudWatchLogStreamViewModel::joinedEvents(vm.events(), pages[page % kPages]);
        state.ResumeTiming();
        slowest = std::max(slowest, bench::timedStep([&] { vm.setEvents(std::move(joined)); }));
        ++page;
    }
    state.counters["rows"] = tab.tableModel()->rowCount();
    state.counters["max_step_ms"] = slowest;
}
BENCHMARK(BM_LogEventsPanel_LoadMorePages)->Unit(benchmark::kMillisecond)->Iterations(kPages);

}  // namespace
