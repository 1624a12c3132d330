// The object table of the S3 buckets screen with a full page (1,000 entries, the most it shows:
// "Next Page" replaces the page): a keystroke in "Filter objects...", through the filter field,
// the table model and the visible table. Target: under 20 ms.

#include "Pelko/viewmodels/s3/S3ViewModel.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/s3/S3ObjectTableView.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLineEdit>

#include <chrono>
#include <random>

namespace {

using namespace pelko;

std::vector<S3Object> makePage(int count) {
    static const char* stems[] = {"report", "photo", "invoice", "backup", "Notes", "log", "image", "data"};
    static const char* extensions[] = {".txt", ".jpg", ".json", ".csv", ".png", ".gz"};
    std::mt19937 random(11);
    std::vector<S3Object> page;
    for (int i = 0; i < count / 20; ++i) {
        S3Object folder;
        folder.key = "logs/2024/" + std::string(stems[random() % 8]) + "-" + std::to_string(i) + "/";
        folder.isFolder = true;
        page.push_back(folder);
    }
    while (static_cast<int>(page.size()) < count) {
        S3Object object;
        object.key = "logs/2024/" + std::string(stems[random() % 8]) + "-" + std::to_string(random() % 100000) +
                     extensions[random() % 6];
        object.size = static_cast<std::int64_t>(random() % 50000000);
        object.lastModified = std::chrono::system_clock::time_point(std::chrono::seconds(1700000000 + random() % 10000000));
        object.storageClass = "STANDARD";
        object.eTag = "\"0123456789abcdef\"";
        page.push_back(object);
    }
    return page;
}

void BM_S3ObjectTable_FilterKeystroke(benchmark::State& state) {
    S3ViewModel vm;
    S3ObjectTableView view(&vm);
    view.resize(1000, 600);
    view.show();
    view.model()->setItems(makePage(static_cast<int>(state.range(0))));
    QCoreApplication::processEvents();
    bool longer = false;
    for (auto _ : state) {
        view.filterField()->setText(longer ? QStringLiteral("photo-1") : QStringLiteral("photo-"));
        longer = !longer;
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = view.model()->rowCount();
}
BENCHMARK(BM_S3ObjectTable_FilterKeystroke)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
