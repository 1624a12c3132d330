// The EC2 instances screen holding 100,000 realistic instances: rows mapped from generated
// DescribeInstances pages (bench/RecordedPages.cpp: tags, one to three security groups and network
// interfaces, several addresses) by the service's own mapping, not records made up field by field,
// in both account shapes of bench/ui/EC2RealisticFleet.h (S = 0: the fleet shares a few VPCs and
// their groups; S = 1: every instance holds networks of its own). Three things a user of a large
// account meets:
//
//   BM_EC2RealisticScreen_PollingRefresh/N/C/R/S  a polling refresh that changes C instances' state
//                                                 and replaces R of them by new ones (0/0: the same
//                                                 list again), sorted by the user
//   BM_EC2RealisticScreen_FirstKeystroke/N/S      the first search keystroke after a load
//   BM_EC2RealisticScreen_MemoryPerRow/N/S        resident bytes per row with the screen holding them
//
// Each reports `max_step_ms`, the slowest turn of the UI thread from the moment the answer (or the
// keystroke) arrives until the screen has settled, which scripts/bench holds to 50 ms; the memory
// case reports `bytes_per_row` (held to 2,048 by bench/ui_check.py).

#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/TableModel.h"
#include "bench/ui/EC2RealisticFleet.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QTableView>
#include <QThreadPool>

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <string>

namespace {

using namespace pelko;
using bench::FleetShape;
using bench::realisticInstances;
using bench::shapeOf;
using bench::turnFor;
using Screen = bench::RealisticScreen;

void BM_EC2RealisticScreen_PollingRefresh(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const FleetShape shape = shapeOf(state, 3);
    const std::vector<EC2Instance>& first = realisticInstances(count, shape);
    const std::vector<EC2Instance> second =
        bench::polledFleet(first, static_cast<int>(state.range(1)), static_cast<int>(state.range(2)), shape);
    Screen screen;
    screen.arrive(first);
    screen.settle();
    bench::sortByNameAndSelect(screen, first);
    const auto [slowest, slowestApply] = bench::timeRefreshes(state, screen, first, second);
    if (screen.view->tableModel()->rowCount() != count) state.SkipWithError("the screen does not show every row");
    state.counters["max_step_ms"] = slowest;
    // Of which the new rows' adoption by the view model, the table and the screen, before painting.
    state.counters["max_apply_ms"] = slowestApply;
    state.counters["rows"] = count;
}
BENCHMARK(BM_EC2RealisticScreen_PollingRefresh)
    ->ArgNames({"rows", "changed", "replaced", "shape"})
    ->Args({100000, 0, 0, 0})
    ->Args({100000, 12, 0, 0})
    ->Args({100000, 1000, 20, 0})
    ->Args({100000, 0, 0, 1})
    ->Args({100000, 12, 0, 1})
    ->Args({100000, 1000, 20, 1})
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

// The first keystroke of a search after a load: each iteration has a screen just filled.
void BM_EC2RealisticScreen_FirstKeystroke(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<EC2Instance>& rows = realisticInstances(count, shapeOf(state, 1));
    int shown = -1;
    const double slowest = bench::slowestOnFreshScreens(
        state, rows, [](Screen& screen) { screen.vm().setSearchText(QStringLiteral("w")); },
        [&shown](Screen& screen) { shown = screen.view->tableModel()->rowCount(); });
    if (shown <= 0 || shown >= count) state.SkipWithError("the search did not filter the rows");
    state.counters["max_step_ms"] = slowest;
    state.counters["rows_shown"] = shown;
}
BENCHMARK(BM_EC2RealisticScreen_FirstKeystroke)
    ->ArgNames({"rows", "shape"})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Iterations(6)->Unit(benchmark::kMillisecond);

// The bytes malloc has handed out and not had back: from its arenas and, for large blocks, mapped
// by themselves.
size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The process's resident anonymous memory (RssAnon), where the rows live. Not the whole resident
// size: the system may drop the pages of the program's libraries and fonts between the two
// readings whenever it needs room for its file cache, and each page so dropped would be counted
// off the rows.
size_t residentBytes() {
    size_t kilobytes = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            if (std::sscanf(line, "RssAnon: %zu kB", &kilobytes) == 1) break;
        }
        std::fclose(f);
    }
    return kilobytes * 1024;
}

// What the screen holding `count` rows costs in resident memory: the pages are mapped one by one on
// a worker thread (each freed before the next is made), the answer prepared there and shown, the
// list sorted by name and searched once (so its sort keys and search texts exist); then every
// arena is trimmed and the resident anonymous memory compared with that of the empty screen,
// trimmed too.
//
// scripts/bench runs it in a process of its own (bench/ui_run.py): after other cases the heap
// keeps pages resident around what they still hold, and these rows would fill them for nothing.
// Run after others by hand, the rows the earlier cases kept are freed first, and the case refuses
// to measure while any text is still interned: a VPC, subnet or image text some other row holds
// already would cost these rows nothing.
void BM_EC2RealisticScreen_MemoryPerRow(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const FleetShape shape = shapeOf(state, 1);
    bench::dropRealisticInstances();
    QThreadPool::globalInstance()->waitForDone();  // the rows and choices freed on workers
    if (const size_t held = InternedText::distinctCount(); held != 0) {
        static std::string why;
        why = std::to_string(held) + " texts of earlier cases are still interned";
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) {
        Screen screen;
        screen.settle();
        malloc_trim(0);
        const size_t before = residentBytes();
        const size_t heapBefore = heapInUse();
        {
            auto answer = std::async(std::launch::async, [count, shape, prepare = screen.vm().preparer()] {
                              return prepare(bench::mapFleet(count, shape));
                          }).get();
            screen.vm().setPreparedItems(std::move(answer));
        }
        screen.settle();
        screen.view->frame()->tableView()->horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
        screen.vm().setSearchText(QStringLiteral("web"));
        screen.settle();
        screen.vm().setSearchText(QString());
        screen.settle();
        // The worker threads' frees (the old answer, the pages) done before the reading.
        QThreadPool::globalInstance()->waitForDone();
        screen.settle();
        malloc_trim(0);
        const size_t after = residentBytes();
        const size_t heapAfter = heapInUse();
        if (screen.view->tableModel()->rowCount() != count) state.SkipWithError("the screen does not show every row");
        state.counters["bytes_per_row"] = (static_cast<double>(after) - static_cast<double>(before)) / count;
        // Of which malloc's blocks in use (the rest: pages its free blocks keep resident).
        state.counters["heap_bytes_per_row"] = (static_cast<double>(heapAfter) - static_cast<double>(heapBefore)) / count;
        state.counters["rows"] = count;
        // The distinct texts the rows hold (each counted once, in these rows alone).
        state.counters["interned_texts"] = static_cast<double>(InternedText::distinctCount());
    }
}
BENCHMARK(BM_EC2RealisticScreen_MemoryPerRow)
    ->ArgNames({"rows", "shape"})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
