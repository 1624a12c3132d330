// The DB log sheet taking in a 50 MB log (the most a download keeps): the text goes into the
// plain-text view one step of at most kViewCharsPerStep characters per turn of the event loop.
// Each iteration is the whole log shown, turn by turn (the log is cut into bounded lines on a worker,
// then each step and the repaint of the visible lines); `max_step_ms` is the slowest turn of the run.
// Target: every turn within about one frame, 16 ms.

#include "Pelko/viewmodels/rds/RDSViewModel.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/rds/RDSLogContentSheet.h"
#include "bench/ui/ScreenFixture.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <chrono>

namespace {

using namespace pelko;

// Lines as a database writes them, about 100 bytes each, up to 50 MB.
QString fiftyMegabytesOfLog() {
    QString text;
    text.reserve(static_cast<qsizetype>(RDSViewModel::kLogByteLimit));
    int line = 0;
    while (text.size() < static_cast<qsizetype>(RDSViewModel::kLogByteLimit) - 200) {
        text += QStringLiteral("2026-03-01T12:%1:%2.123456Z 4711 [Note] [MY-010914] [Server] Aborted connection %3 to db\n")
                    .arg(line / 60 % 60, 2, 10, QLatin1Char('0'))
                    .arg(line % 60, 2, 10, QLatin1Char('0'))
                    .arg(line);
        ++line;
    }
    return text;
}

void BM_RDSLogSheet_AppendStep(benchmark::State& state) {
    static const QString text = fiftyMegabytesOfLog();
    RDSViewModel vm;
    RDSLogContentSheet sheet(&vm);
    sheet.resize(900, 600);
    sheet.show();
    QCoreApplication::processEvents();
    double slowest = 0;
    double turns = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        sheet.showText(text);
        QCoreApplication::processEvents();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, took.count());
        turns += bench::turnsUntil([&] { return !sheet.isAppending(); }, slowest, [] {});
    }
    state.counters["max_step_ms"] = slowest;
    state.counters["turns"] = turns / static_cast<double>(state.iterations());
    state.counters["chars_per_step"] = static_cast<double>(kViewCharsPerStep);
}
BENCHMARK(BM_RDSLogSheet_AppendStep)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
