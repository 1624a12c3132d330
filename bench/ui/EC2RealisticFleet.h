#pragma once
// What the benches of the EC2 instance screen with realistic rows share: the rows of `count`
// instances mapped by the service's own mapping from generated DescribeInstances pages
// (bench/RecordedPages.cpp) in one of two account shapes, and the screen that holds them.
//
//   FleetShape::sharedNetworks   the fleet in 6 VPCs, each with its 3 subnets and a pool of 24
//                                security groups its instances share, launched from 16 images
//   FleetShape::ownNetworks      every instance with a VPC, subnet, image and security group ids of
//                                its own (accounts built per service or per team); the groups'
//                                names repeat ("web-sg-0")

#include "Pelko/services/EC2Service.h"
#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
#include "Pelko/views/ec2/EC2ListView.h"
#include "bench/RecordedPages.h"
#include "bench/ui/ScreenFixture.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pelko::bench {

enum class FleetShape { sharedNetworks = 0, ownNetworks = 1 };

inline const char* shapeName(FleetShape shape) {
    return shape == FleetShape::ownNetworks ? "own networks" : "shared networks";
}

// The instances of `count / 1000` pages, each page parsed and mapped as the service maps an
// answer, on the calling thread.
inline std::vector<EC2Instance> mapFleet(int count, FleetShape shape) {
    EC2Service::InstanceMapping mapping;
    const auto add = [&](const std::string& page) { mapping.addPage(page); };
    const int pages = count / kEc2InstancesPerPage;
    if (shape == FleetShape::ownNetworks) {
        forEachDescribeInstancesPage(pages, kEc2InstancesPerPage, add);
    } else {
        forEachFleetDescribeInstancesPage(pages, kEc2InstancesPerPage, 6, add);
    }
    return std::move(mapping).finish();
}

inline std::map<std::pair<int, FleetShape>, std::vector<EC2Instance>>& madeFleets() {
    static std::map<std::pair<int, FleetShape>, std::vector<EC2Instance>> made;
    return made;
}

// The mapped rows of one size and shape, made once (on a worker thread, as a load's answer is) and
// kept until dropRealisticInstances.
inline const std::vector<EC2Instance>& realisticInstances(int count, FleetShape shape) {
    auto& made = madeFleets();
    const auto key = std::make_pair(count, shape);
    auto it = made.find(key);
    if (it == made.end()) it = made.emplace(key, std::async(std::launch::async, mapFleet, count, shape).get()).first;
    return it->second;
}

// Frees the rows realisticInstances kept: the texts they interned (their VPCs, subnets, images and
// groups) are then no longer held, and a case that measures memory counts its own rows' texts.
inline void dropRealisticInstances() { madeFleets().clear(); }

// An instance that was not there before, made from `from`: an id of its own and, in an account
// whose instances hold their own networks, a VPC, subnet and security groups of its own too.
inline EC2Instance newInstanceLike(const EC2Instance& from, int serial, FleetShape shape) {
    EC2Instance made = from;
    const std::string tail = std::to_string(1000000 + serial);
    made.instanceId = "i-0ffffffffff" + tail;
    if (shape == FleetShape::ownNetworks) {
        made.vpcId = "vpc-0ffffffffff" + tail;
        made.subnetId = "subnet-0ffffffffff" + tail;
        for (size_t g = 0; g < made.securityGroups.size(); ++g)
            made.securityGroups[g].groupId = "sg-0fffffffff" + std::to_string(g) + tail;
    }
    return made;
}

// `first` as a poll sees it while some instances stop and others start: `changedRows` spread over
// the list change state, and `replacedRows` instances are gone from the middle, as many new ones
// launched at a third.
inline std::vector<EC2Instance> polledFleet(const std::vector<EC2Instance>& first, int changedRows, int replacedRows,
                                            FleetShape shape) {
    std::vector<EC2Instance> second = first;
    const int count = static_cast<int>(first.size());
    for (int c = 0; c < changedRows; ++c) {
        EC2Instance& row = second[static_cast<size_t>(c) * second.size() / static_cast<size_t>(changedRows)];
        row.state = row.state == EC2InstanceState::running ? EC2InstanceState::stopping : EC2InstanceState::pending;
    }
    if (replacedRows > 0) {
        second.erase(second.begin() + count / 2, second.begin() + count / 2 + replacedRows);
        for (int n = 0; n < replacedRows; ++n)
            second.insert(second.begin() + count / 3 + n, newInstanceLike(first[static_cast<size_t>(n)], n, shape));
    }
    return second;
}

struct RealisticScreen : ScreenFixture<EC2ListView> {
    EC2ViewModel& vm() { return *view->viewModel(); }
    // Hands `rows` to the screen as a load's answer: copied and prepared on a worker thread.
    void arrive(const std::vector<EC2Instance>& rows) { vm().setPreparedItems(prepareOnWorker(rows)); }
    EC2ViewModel::PreparedItems prepareOnWorker(const std::vector<EC2Instance>& rows) {
        return std::async(std::launch::async, [&rows, prepare = vm().preparer()] { return prepare(rows); }).get();
    }
    void settle() {
        double ignored = 0;
        for (int i = 0; i < 50; ++i) turnsUntil([&] { return true; }, ignored, [] {});
        QCoreApplication::processEvents();
    }
};

// Turns the event loop for `ms` milliseconds (at least a few turns), the slowest turn into `slowest`:
// what the UI thread does while work it handed off (freeing the old rows) runs elsewhere.
inline void turnFor(double ms, double& slowest) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(ms);
    int turns = 0;
    turnsUntil([&] { return ++turns > 3 && std::chrono::steady_clock::now() >= end; }, slowest, [] {});
}

// The account shape a bench's `argument` names, shown as the bench's label.
inline FleetShape shapeOf(benchmark::State& state, int argument) {
    const auto shape = static_cast<FleetShape>(state.range(argument));
    state.SetLabel(shapeName(shape));
    return shape;
}

// As a user has the screen while it polls: sorted by name (a click on the header that shows the
// indicator turns it around) and an instance of `shown` selected.
inline void sortByNameAndSelect(RealisticScreen& screen, const std::vector<EC2Instance>& shown) {
    screen.view->frame()->tableView()->horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
    screen.settle();
    screen.vm().setSelectedId(QString::fromStdString(shown[shown.size() / 4].instanceId));
    screen.settle();
}

// Polling refreshes of a screen that holds `first`: each iteration hands it the other of `first`
// and `second` as a load's answer, prepared on a worker outside the timing. `slowest` is the
// slowest step (the answer adopted and painted, and the turns of the next 60 ms), `slowestApply`
// the slowest adoption alone, before painting.
struct RefreshTimes {
    double slowest = 0;
    double slowestApply = 0;
};
inline RefreshTimes timeRefreshes(benchmark::State& state, RealisticScreen& screen, const std::vector<EC2Instance>& first,
                                  const std::vector<EC2Instance>& second) {
    RefreshTimes times;
    bool toSecond = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto answer = screen.prepareOnWorker(toSecond ? second : first);
        toSecond = !toSecond;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        screen.vm().setPreparedItems(std::move(answer));
        const auto applied = std::chrono::steady_clock::now();
        QCoreApplication::processEvents();
        const auto ms = [start](std::chrono::steady_clock::time_point end) {
            return std::chrono::duration<double, std::milli>(end - start).count();
        };
        times.slowest = std::max(times.slowest, ms(std::chrono::steady_clock::now()));
        times.slowestApply = std::max(times.slowestApply, ms(applied));
        turnFor(60, times.slowest);
    }
    return times;
}

// For benches whose every iteration has a screen just filled with `rows`: times `step` on it with
// the turn of the event loop that paints it (and the turns of the next 20 ms), lets `look` see the
// screen outside the timing before it goes, and returns the slowest turn in milliseconds.
template <typename Step, typename Look>
double slowestOnFreshScreens(benchmark::State& state, const std::vector<EC2Instance>& rows, Step step, Look look) {
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<RealisticScreen>();
        screen->arrive(rows);
        screen->settle();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        step(*screen);
        QCoreApplication::processEvents();
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        turnFor(20, slowest);
        state.PauseTiming();
        look(*screen);
        screen.reset();
        state.ResumeTiming();
    }
    return slowest;
}

}  // namespace pelko::bench
