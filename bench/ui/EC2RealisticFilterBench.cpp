// The filter bar of the EC2 instance screen over realistic rows (bench/ui/EC2RealisticFleet.h) at
// 10,000 and 100,000 instances in both account shapes (S = 0: shared networks, S = 1: every
// instance in networks of its own). Each iteration is one UI-thread step: the filter changes and
// the table shows the rows it leaves. From 10,000 to 100,000 rows each step should take about ten
// times as long, not more.
//
//   BM_EC2RealisticScreen_TagValueKeystroke/N/S   with the tag key "Environment" set, a keystroke
//                                                 in the tag value ("productio" <-> "production")
//   BM_EC2RealisticScreen_StateAndVpcFilter/N/S   the state picker set to Running and the VPC picker
//                                                 to the first instance's VPC, then both cleared

#include "Pelko/views/frame/TableModel.h"
#include "bench/ui/EC2RealisticFleet.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

namespace {

using namespace pelko;
using bench::FleetShape;

struct FilterScreen {
    explicit FilterScreen(benchmark::State& state)
        : count(static_cast<int>(state.range(0))), shape(static_cast<FleetShape>(state.range(1))),
          rows(bench::realisticInstances(count, shape)) {
        state.SetLabel(bench::shapeName(shape));
        screen.arrive(rows);
        screen.settle();
    }
    int count;
    FleetShape shape;
    const std::vector<EC2Instance>& rows;
    bench::RealisticScreen screen;
};

void BM_EC2RealisticScreen_TagValueKeystroke(benchmark::State& state) {
    FilterScreen f(state);
    f.screen.vm().setFilterTagKey(QStringLiteral("Environment"));
    f.screen.settle();
    bool whole = false;
    for (auto _ : state) {
        f.screen.vm().setFilterTagValue(whole ? QStringLiteral("production") : QStringLiteral("productio"));
        whole = !whole;
        QCoreApplication::processEvents();
    }
    f.screen.vm().setFilterTagValue(QStringLiteral("production"));
    const int shown = f.screen.view->tableModel()->rowCount();
    if (shown <= 0 || shown >= f.count) state.SkipWithError("the tag value did not narrow the rows");
}
BENCHMARK(BM_EC2RealisticScreen_TagValueKeystroke)
    ->ArgNames({"rows", "shape"})
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_EC2RealisticScreen_StateAndVpcFilter(benchmark::State& state) {
    FilterScreen f(state);
    const QString vpc = QString::fromStdString(*f.rows.front().vpcId);
    bool on = false;
    for (auto _ : state) {
        f.screen.vm().setFilterState(on ? std::optional(EC2InstanceState::running) : std::nullopt);
        f.screen.vm().setFilterVpcId(on ? std::optional(vpc) : std::nullopt);
        on = !on;
        QCoreApplication::processEvents();
    }
    f.screen.vm().setFilterVpcId(vpc);
    const int shown = f.screen.view->tableModel()->rowCount();
    if (shown <= 0 || shown >= f.count) state.SkipWithError("the VPC did not narrow the rows");
}
BENCHMARK(BM_EC2RealisticScreen_StateAndVpcFilter)
    ->ArgNames({"rows", "shape"})
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
