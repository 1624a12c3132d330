// The EC2 instances screen with 10,000 and 100,000 instances: a search keystroke, a filter-bar
// change, a header click and a polling refresh, each through the whole screen (view model, table
// model, visible table). Target: a filter keystroke under 20 ms at 10,000 instances.

#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
#include "Pelko/views/ec2/EC2ListView.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/TableModel.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>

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
        char id[32];
        std::snprintf(id, sizeof id, "i-%017x", static_cast<unsigned>(random()));
        instance.instanceId = id;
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

// A screen without a selected profile (so it loads nothing by itself) holding `count` instances.
struct Screen {
    explicit Screen(int count) {
        AppViewModel::Dependencies deps;
        deps.preferences = std::make_shared<QSettings>(dir.filePath("preferences.ini"), QSettings::IniFormat);
        deps.homeDir = dir.path().toStdString();
        app = std::make_unique<AppViewModel>(deps);
        app->setSelectedProfile(std::nullopt);
        view = std::make_unique<EC2ListView>(*app);
        view->resize(1200, 800);
        view->show();
        QCoreApplication::processEvents();
        view->viewModel()->setItems(makeInstances(count));
        QCoreApplication::processEvents();
    }
    EC2ViewModel& vm() { return *view->viewModel(); }

    QTemporaryDir dir;
    std::unique_ptr<AppViewModel> app;
    std::unique_ptr<EC2ListView> view;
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

// What the main thread does when a polling refresh arrives: the new list (moved in and prepared
// on the worker, as the poll's answer is) replaces the rows, the user's sort order is applied
// again and the notices are worked out. Polls alternate between two lists that differ as polls do: 1% of the instances changed
// state and, with the second argument 1, 20 gone and 20 new (with 0: the same instances in the
// same order, the usual poll while instances change state). The user sorted by instance ID, so
// each refresh is sorted again.
void BM_EC2Screen_PollingRefreshApplied(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool membershipChanges = state.range(1) != 0;
    Screen screen(count);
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
BENCHMARK(BM_EC2Screen_PollingRefreshApplied)
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
