// Sorting and filtering of the list screens' table model over 100,000 rows: a search keystroke,
// a header click with cached and with fresh sort keys, and a reload of the rows; and a search
// keystroke through a whole list screen (view model, frame, visible table) over 10,000 and
// 100,000 rows.

#include "Pelko/models/ProcessMemory.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"
#include "Pelko/viewmodels/shared/TextSearch.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/TableModel.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>

#include <cstdlib>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace pelko;

// Times sorting, filtering and reloading of a table model over generated rows, and searching
// through a complete list screen. The model benchmarks get an empty model from makeModel(), fill
// it with makeInstances() and time a single kind of call in the loop; what is built before the
// loop stays out of the measurement. The screen benchmark wires the same model to a view model and
// a frame, so its time includes painting. main() must create the QApplication before the
// benchmarks run, because the screen benchmark builds widgets.
struct Instance {
    std::string id;
    std::string name;
    std::string type;
    std::string state;
    double launchTime;
    double cpu;
};

// The fixed seed makes every call with the same count produce the same rows, so runs and
// benchmarks can be compared. The result is shared and const, which lets one set of rows be given
// to several models.
std::shared_ptr<const std::vector<Instance>> makeInstances(int count) {
    static const char* names[] = {"web", "api", "worker", "batch", "db-proxy", "cache", "Bastion", "build-agent"};
    static const char* types[] = {"t3.micro", "t3.large", "m7i.xlarge", "c6g.2xlarge", "r6i.4xlarge"};
    static const char* states[] = {"running", "stopped", "pending", "terminated"};
    std::mt19937 random(42);
    auto rows = std::make_shared<std::vector<Instance>>();
    rows->reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        char id[32];
        // The value has at most 32 bits, so the padding to 17 hex digits leaves leading zeros: 255
        // becomes i-000000000000000ff. That is 19 characters, well inside the buffer.
        std::snprintf(id, sizeof id, "i-%017x", static_cast<unsigned>(random()));
        // Eight prefixes times 5,000 numbers allow only 40,000 different names, so 100,000 rows
        // must contain duplicates and a sort by name meets ties.
        rows->push_back({id, std::string(names[random() % 8]) + "-" + std::to_string(random() % 5000),
                         types[random() % 5], states[random() % 4], 1.6e9 + double(random() % 100000000),
                         double(random() % 10000) / 100.0});
    }
    return rows;
}

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

std::unique_ptr<ListTableModel<Instance>> makeModel() {
    auto model = std::make_unique<ListTableModel<Instance>>([](const Instance& i) { return qs(i.id); });
    // The sort benchmarks address columns by position: 0 is the name and 3 the launch time.
    // Inserting or moving a column changes what they measure. The launch column shows empty text
    // because its order comes from the number alone.
    model->setColumns({
        TableColumn<Instance>::text("Name", [](const Instance& i) { return qs(i.name); }).sortedByText(),
        TableColumn<Instance>::text("Instance ID", [](const Instance& i) { return qs(i.id); }).sortedByText(),
        TableColumn<Instance>::text("Type", [](const Instance& i) { return qs(i.type); }).sortedByText(),
        TableColumn<Instance>::text("Launched", [](const Instance&) { return QString(); })
            .sortedByNumber([](const Instance& i) { return i.launchTime; }),
    });
    return model;
}

constexpr int kRows = 100000;

void BM_TableModel_FilterKeystroke(benchmark::State& state) {
    auto model = makeModel();
    model->setItems(makeInstances(kRows));
    SearchNeedle needle;
    // The filter holds a reference to the local needle, so the loop changes the search by
    // assigning to it and needs no further setFilter().
    model->setFilter([&needle](const Instance& i) {
        return needle.matches(i.name) || needle.matches(i.id) || needle.matches(i.type);
    });
    // Typing one more character and deleting it again, one keystroke an iteration (held as one step).
    const SearchNeedle shortNeedle(QStringLiteral("web-1"));
    // Both needles are built before the loop, which leaves only a copy of one in the timed part.
    const SearchNeedle longNeedle(QStringLiteral("web-12"));
    bool typed = false;
    for (auto _ : state) {
        typed = !typed;
        needle = typed ? longNeedle : shortNeedle;
        model->refilter();
        benchmark::DoNotOptimize(model->rowCount());
    }
    // Counts the rows examined, not those that pass, so the reported rate does not depend on how
    // many names match.
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_TableModel_FilterKeystroke)->Unit(benchmark::kMillisecond);

void BM_TableModel_FilterNonAsciiNeedle(benchmark::State& state) {
    auto model = makeModel();
    model->setItems(makeInstances(kRows));
    SearchNeedle needle;
    // Only the name is tested here, against needles containing a non-ASCII letter that no
    // generated name has.
    model->setFilter([&needle](const Instance& i) { return needle.matches(i.name); });
    const SearchNeedle a(QStringLiteral("w\u00e9b"));
    const SearchNeedle b(QStringLiteral("w\u00e9"));
    // One keystroke an iteration (a character typed, then taken back): bench/ui_check.py holds a
    // case's time per iteration as one step.
    bool typed = false;
    for (auto _ : state) {
        typed = !typed;
        needle = typed ? a : b;
        model->refilter();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_TableModel_FilterNonAsciiNeedle)->Unit(benchmark::kMillisecond);

void BM_TableModel_SortByTextCachedKeys(benchmark::State& state) {
    auto model = makeModel();
    model->setItems(makeInstances(kRows));
    // Sorting once before the loop keeps the building of keys out of the timing. It also leaves
    // the rows ascending, so the first timed sort is descending and each later one reverses the
    // order before it.
    model->sort(0, Qt::AscendingOrder);
    bool ascending = false;
    for (auto _ : state) {
        model->sort(0, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        ascending = !ascending;
    }
}
BENCHMARK(BM_TableModel_SortByTextCachedKeys)->Unit(benchmark::kMillisecond);

void BM_TableModel_SortByTextFreshKeys(benchmark::State& state) {
    const auto rows = makeInstances(kRows);
    for (auto _ : state) {
        state.PauseTiming();
        auto model = makeModel();  // a model of its own: sort keys carry over from one list to the next
        model->setItems(rows);
        state.ResumeTiming();
        model->sort(0, Qt::AscendingOrder);  // builds 100,000 collation keys, then sorts
        state.PauseTiming();
        // Destroys the model while the clock is stopped; left to the end of the scope, its
        // destruction would be timed.
        model.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TableModel_SortByTextFreshKeys)->Unit(benchmark::kMillisecond);

void BM_TableModel_SortByNumber(benchmark::State& state) {
    auto model = makeModel();
    model->setItems(makeInstances(kRows));
    model->sort(3, Qt::AscendingOrder);
    bool ascending = false;
    for (auto _ : state) {
        model->sort(3, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        ascending = !ascending;
    }
}
BENCHMARK(BM_TableModel_SortByNumber)->Unit(benchmark::kMillisecond);

void BM_TableModel_ReloadRows(benchmark::State& state) {
    auto model = makeModel();
    // Drops one of the four generated states, so each reload also filters away about a quarter of
    // the rows.
    model->setFilter([](const Instance& i) { return i.state != "terminated"; });
    const auto rows = makeInstances(kRows);
    for (auto _ : state) {
        model->setItems(rows);
        benchmark::DoNotOptimize(model->rowCount());
    }
}
BENCHMARK(BM_TableModel_ReloadRows)->Unit(benchmark::kMillisecond);

// Identifies a row by the same id as makeModel(), so an id read from the table model can be used
// as the view model's selection.
class InstanceViewModel : public ListViewModel<Instance> {
public:
    InstanceViewModel() : ListViewModel([](const Instance& i) { return qs(i.id); }) {}
    QString notConfiguredText() const override { return QStringLiteral("EC2 service is not configured."); }
    bool matchesSearch(const Instance& i, const SearchNeedle& n) const override {
        return n.matches(i.name) || n.matches(i.id) || n.matches(i.type);
    }
};

void BM_ListScreen_SearchKeystroke(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    InstanceViewModel vm;
    ListScreenFrame frame;
    auto* model = makeModel().release();
    // The frame becomes the Qt parent and deletes the model, which is why the unique_ptr gave it
    // up. The view model is declared before the frame and therefore outlives it.
    model->setParent(&frame);
    frame.bind(&vm, model);
    vm.setItems(std::vector<Instance>(*makeInstances(rows)));
    // Has to follow setItems(), since the id is read from the model's rows; with 10,000 rows it
    // selects the one at row 5,000.
    vm.setSelectedId(model->idAtRow(rows / 2));
    frame.resize(1200, 800);
    frame.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        vm.setSearchText(QStringLiteral("web-12"));
        // repaint() paints at once, whereas update() would only queue the painting and leave it
        // outside the measured time.
        frame.tableView()->viewport()->repaint();
        vm.setSearchText(QStringLiteral("web-1"));
        frame.tableView()->viewport()->repaint();
    }
    state.SetLabel("two keystrokes with repaint");
}
BENCHMARK(BM_ListScreen_SearchKeystroke)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The heap as the app sets it up (the memory benches measure what the app holds).
    pelko::configureHeap();
    // Must precede the QApplication, which chooses its platform plugin when constructed. A
    // platform already set in the environment is kept.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
