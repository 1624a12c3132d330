// The snapshot screen's load of 1,200 snapshots (a long list of one account's own snapshots), with
// accessibility off and on: the rows must appear about as fast for a screen-reader user.

#include "Pelko/viewmodels/ec2/SnapshotViewModel.h"
#include "Pelko/views/ec2/SnapshotListView.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "bench/ui/ScreenFixture.h"

#include <benchmark/benchmark.h>

#include <QTableView>

#include <chrono>
#include <random>

namespace {

using namespace pelko;

std::vector<EBSSnapshot> makeSnapshots(int count) {
    static const char* states[] = {"completed", "completed", "completed", "pending", "error"};
    std::mt19937 random(11);
    std::vector<EBSSnapshot> snapshots;
    snapshots.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        EBSSnapshot s;
        s.snapshotId = bench::randomResourceId("snap", random);
        s.volumeId = bench::randomResourceId("vol", random);
        s.state = EBSSnapshot::SnapshotState::fromApi(states[random() % 5]);
        s.progress = s.state.text() == "pending" ? std::to_string(random() % 100) + "%" : "100%";
        s.startTime = aws::TimePoint(std::chrono::seconds(1'600'000'000 + random() % 100'000'000));
        s.volumeSize = 8 << (random() % 5);
        s.snapshotDescription = "Created by backup plan " + std::to_string(random() % 40);
        s.encrypted = random() % 2 != 0;
        s.ownerId = "123456789012";
        if (random() % 3 != 0) s.tags = {{"Name", "backup-" + std::to_string(random() % 900)}};
        snapshots.push_back(std::move(s));
    }
    return snapshots;
}

// The rows arriving in the empty screen (prepared off the UI thread, as a load's answer is), shown
// and painted; the second argument 1 turns accessibility on (ScreenFixture.h).
void BM_SnapshotScreen_Load(benchmark::State& state) {
    const auto snapshots = makeSnapshots(static_cast<int>(state.range(0)));
    bench::ScreenFixture<SnapshotListView> screen;
    SnapshotViewModel& vm = *screen.view->viewModel();
    const bench::AccessibilityRecorder accessibility(state.range(1) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        auto answer = vm.preparer()(snapshots);
        state.ResumeTiming();
        vm.setPreparedItems(std::move(answer));
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (!screen.view->frame()->tableView()->isVisible()) {
            state.SkipWithError("the table is not on screen");
            return;
        }
        bench::AccessibilityRecorder::count(state);
        vm.setItems({});
        QCoreApplication::processEvents();
        bench::AccessibilityRecorder::events().clear();
        state.ResumeTiming();
    }
    vm.setPreparedItems(vm.preparer()(snapshots));
    QCoreApplication::processEvents();
    bench::readThroughBridge(state, static_cast<int>(snapshots.size()), QString());
}
BENCHMARK(BM_SnapshotScreen_Load)->Args({1200, 0})->Args({1200, 1})->Unit(benchmark::kMillisecond);

}  // namespace
