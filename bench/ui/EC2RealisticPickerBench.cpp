// The filter bar's pickers of the EC2 instance screen while the bar shows, over realistic rows
// (bench/ui/EC2RealisticFleet.h) at 100,000 instances in both account shapes (S = 0: shared
// networks; S = 1: every instance in networks of its own, 100,000 VPCs to pick from):
//
//   BM_EC2RealisticScreen_FilterBarRefresh/N/C/R/S  with the bar shown, a polling refresh that
//                                                   changes C instances' state and replaces R of
//                                                   them by new ones (their VPCs and groups new too),
//                                                   sorted by the user, one instance selected
//   BM_EC2RealisticScreen_ShowFilterBar/N/S         the first click on the filter button after a load
//   BM_EC2RealisticScreen_PickVpc/N/S               the VPC picker opened, the first instance's VPC
//                                                   picked with the keyboard (and then "All VPCs")
//   BM_EC2RealisticScreen_PickerTypeAhead/N/S       a key typed into the closed VPC picker
//
// Each reports `max_step_ms`, the slowest turn of the UI thread from the moment the answer (or the
// click, or the key) arrives until the screen has settled, which scripts/bench holds to 50 ms.

#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/TableModel.h"
#include "bench/ui/EC2RealisticFleet.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

using namespace pelko;
using bench::FleetShape;
using bench::realisticInstances;
using bench::shapeOf;
using bench::turnFor;
using Screen = bench::RealisticScreen;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void showFilterBar(Screen& screen) {
    screen.view->filterButton()->click();
    screen.settle();
}

void BM_EC2RealisticScreen_FilterBarRefresh(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const FleetShape shape = shapeOf(state, 3);
    const std::vector<EC2Instance>& first = realisticInstances(count, shape);
    const std::vector<EC2Instance> second =
        bench::polledFleet(first, static_cast<int>(state.range(1)), static_cast<int>(state.range(2)), shape);
    Screen screen;
    screen.arrive(first);
    screen.settle();
    // As the refresh bench without the bar.
    bench::sortByNameAndSelect(screen, first);
    showFilterBar(screen);
    const double slowest = bench::timeRefreshes(state, screen, first, second).slowest;
    const auto& vpcs = screen.vm().filterChoices()->vpcIds;
    if (screen.view->tableModel()->rowCount() != count) state.SkipWithError("the screen does not show every row");
    if (screen.view->vpcFilter()->count() != 2 + static_cast<int>(vpcs.size()))
        state.SkipWithError("the VPC picker does not offer the loaded VPCs");
    state.counters["max_step_ms"] = slowest;
    state.counters["vpcs"] = static_cast<double>(vpcs.size());
}
BENCHMARK(BM_EC2RealisticScreen_FilterBarRefresh)
    ->ArgNames({"rows", "changed", "replaced", "shape"})
    ->Args({100000, 12, 0, 0})
    ->Args({100000, 1000, 20, 0})
    ->Args({100000, 12, 0, 1})
    ->Args({100000, 1000, 20, 1})
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

// Each iteration has a screen just filled whose bar has not shown yet.
void BM_EC2RealisticScreen_ShowFilterBar(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<EC2Instance>& rows = realisticInstances(count, shapeOf(state, 1));
    int offered = -1;
    const double slowest = bench::slowestOnFreshScreens(
        state, rows, [](Screen& screen) { screen.view->filterButton()->click(); },
        [&offered](Screen& screen) { offered = screen.view->vpcFilter()->count(); });
    if (offered < 3) state.SkipWithError("the VPC picker offers no VPC");
    state.counters["max_step_ms"] = slowest;
    state.counters["vpcs_offered"] = offered - 2;
}
BENCHMARK(BM_EC2RealisticScreen_ShowFilterBar)
    ->ArgNames({"rows", "shape"})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

// As a user picks: the pop-up opens on a click, the arrow keys move to the row, Return picks it.
// Odd iterations pick "All VPCs" back the same way.
void BM_EC2RealisticScreen_PickVpc(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<EC2Instance>& rows = realisticInstances(count, shapeOf(state, 1));
    const QString vpc = QString::fromStdString(*rows.front().vpcId);
    Screen screen;
    screen.arrive(rows);
    screen.settle();
    showFilterBar(screen);
    QComboBox* picker = screen.view->vpcFilter();
    const int vpcRow = picker->findData(vpc);
    if (vpcRow < 0) {
        state.SkipWithError("the first instance's VPC is not offered");
        return;
    }
    bool pickVpc = true;
    double slowest = 0, slowestOpen = 0;
    int shownWithVpc = -1;
    for (auto _ : state) {
        const auto start = Clock::now();
        picker->showPopup();
        QCoreApplication::processEvents();
        const double opened = msSince(start);
        slowestOpen = std::max(slowestOpen, opened);
        slowest = std::max(slowest, opened);
        QAbstractItemView* list = picker->view();
        bench::turnsUntil([&] { return list->isVisible(); }, slowest, [] {});
        // The pop-up opens on the current row; the keys walk to the wanted one. The walk itself
        // is a few key presses: it moves the pop-up's current row directly, as the arrows would.
        list->setCurrentIndex(picker->model()->index(pickVpc ? vpcRow : 0, 0));
        const auto key = Clock::now();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(list, &press);
        QCoreApplication::processEvents();
        slowest = std::max(slowest, msSince(key));
        turnFor(20, slowest);
        if (pickVpc) shownWithVpc = screen.view->tableModel()->rowCount();
        pickVpc = !pickVpc;
    }
    if (shownWithVpc <= 0 || shownWithVpc >= count) state.SkipWithError("picking the VPC did not narrow the rows");
    state.counters["max_step_ms"] = slowest;
    // Of which opening the pop-up.
    state.counters["max_open_ms"] = slowestOpen;
}
BENCHMARK(BM_EC2RealisticScreen_PickVpc)
    ->ArgNames({"rows", "shape"})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);

// Keys typed into the closed VPC picker: "x" (no VPC starts with it: every row is looked at) and
// "v" (the next row), in turns.
void BM_EC2RealisticScreen_PickerTypeAhead(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<EC2Instance>& rows = realisticInstances(count, shapeOf(state, 1));
    Screen screen;
    screen.arrive(rows);
    screen.settle();
    showFilterBar(screen);
    QComboBox* picker = screen.view->vpcFilter();
    const int before = picker->currentIndex();
    double slowest = 0;
    bool miss = true;
    for (auto _ : state) {
        const auto start = Clock::now();
        QKeyEvent press(QEvent::KeyPress, miss ? Qt::Key_X : Qt::Key_V, Qt::NoModifier, miss ? "x" : "v");
        QCoreApplication::sendEvent(picker, &press);
        QCoreApplication::processEvents();
        slowest = std::max(slowest, msSince(start));
        miss = !miss;
        // Apart by more than the keyboard's search interval: each key starts a search of its own.
        turnFor(QApplication::keyboardInputInterval() + 20, slowest);
    }
    if (picker->currentIndex() == before) state.SkipWithError("typing did not move the picker");
    state.counters["max_step_ms"] = slowest;
}
BENCHMARK(BM_EC2RealisticScreen_PickerTypeAhead)
    ->ArgNames({"rows", "shape"})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);

}  // namespace
