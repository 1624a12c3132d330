// The DynamoDB Tables screen with 10,000 table names: a search keystroke through the whole screen
// (view model, table model, visible table). Target: under 20 ms.

#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/dynamodb/DynamoDBTableViewModel.h"
#include "Pelko/views/dynamodb/DynamoDBTableListView.h"
#include "Pelko/views/frame/TableModel.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>
#include <random>

namespace {

using namespace pelko;

void BM_DynamoDBTables_SearchKeystroke(benchmark::State& state) {
    QTemporaryDir dir;
    AppViewModel::Dependencies deps;
    // Preferences and home directory both sit in the temporary directory, so the user's own
    // settings stay out of the run; `dir` is declared first and so is removed only after the view
    // and `app` are destroyed.
    deps.preferences = std::make_shared<QSettings>(dir.filePath("preferences.ini"), QSettings::IniFormat);
    deps.homeDir = dir.path().toStdString();
    AppViewModel app(deps);
    app.setSelectedProfile(std::nullopt);
    DynamoDBTableListView view(app);
    view.resize(1200, 800);
    view.show();
    QCoreApplication::processEvents();

    static const char* words[] = {"orders", "Users", "sessions", "audit-log", "inventory", "Payments", "events"};
    // The fixed seed yields the same number sequence on every run, which keeps timings comparable.
    std::mt19937 random(11);
    std::vector<std::string> names;
    for (int i = 0; i < state.range(0); ++i)
        names.push_back(std::string(words[random() % 7]) + "-" + std::to_string(random() % 100000));
    // Byte order, so capitals come first: "Payments-5" and "Users-5" precede "audit-log-5".
    std::sort(names.begin(), names.end());
    view.viewModel()->setItems(std::move(names));
    QCoreApplication::processEvents();

    bool longer = false;
    for (auto _ : state) {
        // Alternating the text makes every iteration a real change of filter: "ord" first, then
        // "ord-12", then "ord" again.
        view.viewModel()->setSearchText(longer ? QStringLiteral("ord-12") : QStringLiteral("ord"));
        longer = !longer;
        // Inside the timed loop, so events the keystroke queued, repaints among them, count
        // towards its time.
        QCoreApplication::processEvents();
    }
    // Reflects only the last text set: "ord" after an odd number of iterations, "ord-12" after an
    // even one.
    state.counters["rows"] = view.tableModel()->rowCount();
}
BENCHMARK(BM_DynamoDBTables_SearchKeystroke)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
