// The EC2 instances screen with 10,000 and 100,000 instances: a search keystroke, a filter-bar
// change, a header click and a polling refresh, each through the whole screen (view model, table
// model, visible table). Target: a filter keystroke under 20 ms at 10,000 instances.

#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
#include "Pelko/views/ec2/EC2ListView.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/TableModel.h"
#include "bench/ui/ScreenFixture.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QTableView>

#include <chrono>
#include <future>
#include <memory>
#include <random>

namespace {

using namespace pelko;

std::vector<EC2Instance> makeInstances(int count, unsigned seed = 7) {
    static const char* names[] = {"web", "api", "worker", "batch", "db-proxy", "cache", "Bastion", "build-agent"};
    static const char* types[] = {"t3.micro", "t3.large", "m7i.xlarge", "c6g.2xlarge", "r6i.4xlarge"};
    static const EC2InstanceState states[] = {EC2InstanceState::running, EC2InstanceState::stopped,
                                              EC2InstanceState::pending, EC2InstanceState::terminated};
    std::mt19937 random(seed);
    std::vector<EC2Instance> instances;
    instances.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        EC2Instance instance;
        instance.instanceId = bench::randomResourceId("i", random);
        instance.name = std::string(names[random() % 8]) + "-" + std::to_string(random() % 5000);
        instance.instanceType = types[random() % 5];
        instance.state = states[random() % 4];
        instance.vpcId = "vpc-" + std::to_string(random() % 20);
        instance.privateIP = "10.0." + std::to_string(random() % 256) + "." + std::to_string(random() % 256);
        if (random() % 2) instance.publicIP = "54.12." + std::to_string(random() % 256) + "." + std::to_string(random() % 256);
        instance.securityGroups = {{"sg-" + std::to_string(random() % 50), "group-" + std::to_string(random() % 50)}};
        instance.tags = {{"Name", instance.name}, {"env", random() % 2 ? "prod" : "dev"}};
        instances.push_back(std::move(instance));
    }
    return instances;
}

// The instance screen holding `count` instances.
struct Screen : bench::ScreenFixture<EC2ListView> {
    explicit Screen(int count) {
        view->viewModel()->setItems(makeInstances(count));
        QCoreApplication::processEvents();
    }
    EC2ViewModel& vm() { return *view->viewModel(); }
};

void BM_EC2Screen_SearchKeystroke(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)));
    bool longer = false;
    for (auto _ : state) {
        screen.vm().setSearchText(longer ? QStringLiteral("web-12") : QStringLiteral("web-1"));
        longer = !longer;
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = screen.view->tableModel()->rowCount();
}
BENCHMARK(BM_EC2Screen_SearchKeystroke)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_EC2Screen_TagFilterKeystroke(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)));
    screen.vm().setFilterTagKey(QStringLiteral("env"));
    bool prod = false;
    for (auto _ : state) {
        screen.vm().setFilterTagValue(prod ? QStringLiteral("prod") : QStringLiteral("pro"));
        prod = !prod;
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_EC2Screen_TagFilterKeystroke)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_EC2Screen_StateAndVpcFilter(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)));
    bool on = false;
    for (auto _ : state) {
        screen.vm().setFilterState(on ? std::optional(EC2InstanceState::running) : std::nullopt);
        screen.vm().setFilterVpcId(on ? std::optional(QStringLiteral("vpc-3")) : std::nullopt);
        on = !on;
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_EC2Screen_StateAndVpcFilter)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_EC2Screen_HeaderClick(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)));
    auto* header = screen.view->frame()->tableView()->horizontalHeader();
    int column = 0;
    for (auto _ : state) {
        header->setSortIndicator(column, Qt::AscendingOrder);  // Name, Instance ID, Type, State
        column = (column + 1) % 4;
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_EC2Screen_HeaderClick)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A header clicked for the first time on a screen just filled: the column's sort keys do not exist
// yet. Each iteration has a screen of its own and clicks the next of the four sortable headers
// (Name, which shows the sort indicator already, toggles to descending as a click does).
void BM_EC2Screen_FirstHeaderClick(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    int column = 0;
    double sortMs = 0, paintMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<Screen>(count);
        auto* header = screen->view->frame()->tableView()->horizontalHeader();
        const Qt::SortOrder order = header->sortIndicatorSection() == column && header->sortIndicatorOrder() == Qt::AscendingOrder
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        header->setSortIndicator(column, order);
        const auto t1 = std::chrono::steady_clock::now();
        QCoreApplication::processEvents();
        const auto t2 = std::chrono::steady_clock::now();
        state.PauseTiming();
        sortMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        paintMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
        if (screen->view->tableModel()->sortColumn() != column) state.SkipWithError("the click did not sort");
        screen.reset();
        column = (column + 1) % 4;
        state.ResumeTiming();
    }
    state.counters["sortMs"] = sortMs / double(state.iterations());
    state.counters["paintMs"] = paintMs / double(state.iterations());
}
BENCHMARK(BM_EC2Screen_FirstHeaderClick)->Arg(10000)->Arg(100000)->Iterations(12)->Unit(benchmark::kMillisecond);

// A load of N instances into the empty screen, shown and painted; with the second argument 1,
// with accessibility active (an update handler records every event, as the bridge gets them).
void BM_EC2Screen_Load(benchmark::State& state) {
    const auto instances = makeInstances(static_cast<int>(state.range(0)));
    Screen screen(0);
    const bench::AccessibilityRecorder accessibility(state.range(1) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        auto answer = screen.vm().preparer()(instances);  // on the worker, as a load's answer
        state.ResumeTiming();
        screen.vm().setPreparedItems(std::move(answer));
        QCoreApplication::processEvents();
        state.PauseTiming();
        bench::AccessibilityRecorder::count(state);
        screen.vm().setItems({});
        QCoreApplication::processEvents();
        bench::AccessibilityRecorder::events().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EC2Screen_Load)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMillisecond);

// What the main thread does when a polling refresh arrives: the new list (moved in and prepared
// on the worker, as the poll's answer is) replaces the rows, the user's sort order is applied
// again and the notices are worked out. Polls alternate between two lists that differ as polls do: 1% of the instances changed
// state and, with the second argument 1, 20 gone and 20 new (with 0: the same instances in the
// same order, the usual poll while instances change state). The user sorted by instance ID, so
// each refresh is sorted again.
void pollingRefresh(benchmark::State& state, bool accessible) {
    const int count = static_cast<int>(state.range(0));
    const bool membershipChanges = state.range(1) != 0;
    Screen screen(count);
    const bench::AccessibilityRecorder accessibility(accessible);
    screen.view->frame()->tableView()->horizontalHeader()->setSortIndicator(1, Qt::AscendingOrder);
    const std::vector<EC2Instance> first = screen.vm().instances();
    std::vector<EC2Instance> second = first;
    for (size_t i = 0; i < second.size(); i += 100) {
        second[i].state = second[i].state == EC2InstanceState::running ? EC2InstanceState::stopping
                                                                        : EC2InstanceState::running;
    }
    if (membershipChanges) {
        second.erase(second.begin() + count / 2, second.begin() + count / 2 + 20);
        const auto added = makeInstances(20, 99);
        second.insert(second.begin() + count / 3, added.begin(), added.end());
    }
    const QStringList previous = screen.vm().transitionalIds();
    screen.vm().setSelectedId(QString::fromStdString(first[static_cast<size_t>(count) / 4].instanceId));
    bool toSecond = true;
    for (auto _ : state) {
        state.PauseTiming();
        bench::AccessibilityRecorder::count(state);  // what the last poll told
        // Built on a worker thread, as a poll's answer is: its memory comes from (and, once
        // replaced, goes back to) another thread's allocator than the UI thread's.
        // The worker also prepares it against the rows shown when the poll started (their ids
        // indexed, every row compared), as the poll does.
        auto answer = std::async(std::launch::async, [&, prepare = screen.vm().preparer()] {
                          return prepare(toSecond ? second : first);
                      }).get();
        toSecond = !toSecond;
        state.ResumeTiming();
        screen.vm().setPreparedItems(std::move(answer));
        screen.vm().announceTransitions(previous);
        QCoreApplication::processEvents();
    }
}
void BM_EC2Screen_PollingRefreshApplied(benchmark::State& state) {
    pollingRefresh(state, false);
}
BENCHMARK(BM_EC2Screen_PollingRefreshApplied)
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond);

// The same with accessibility active, as BM_EC2Screen_Load.
void BM_EC2Screen_PollingRefreshAccessible(benchmark::State& state) {
    pollingRefresh(state, true);
}
BENCHMARK(BM_EC2Screen_PollingRefreshAccessible)->Args({100000, 1})->Args({100000, 0})->Unit(benchmark::kMillisecond);

}  // namespace
