// A revealed secret of 1,000 members (a JSON object, as a configuration secret holds them) arriving
// in the Secrets Manager screen's "Secret Value" tab, with accessibility off and on (A = 0, 1; see
// ScreenFixture.h): a screen-reader user waits for the key/value table no longer than anyone else,
// as for the list tables' loads (BM_SnapshotScreen_Load, BM_EC2Screen_Load). Each iteration is the
// arrival and its repaint; `max_step_ms` is the slowest, `rowsTold` the rows the bridge was told of
// one by one (each of whose cells it reads). Target: under 50 ms, and A = 1 about as fast as A = 0.
// 3,000 members (A = 0) shows the cost grows with the rows no faster than they do.
//
// Under Qt's own AT-SPI bridge with a screen reader's client listening (bench/atspi_reveal.sh),
// the A = 0 cases are the real bridge's cost, and after the timed reveals the client reads the
// whole revealed table back (ScreenFixture.h, readThroughBridge), as does BM_SnapshotScreen_Load
// for a list table, so that the two compare per cell; then a hide and a reveal of the table that
// has been read (whose cells the bridge now holds) are timed too.

#include "Pelko/viewmodels/secretsmanager/SecretsManagerSecretViewModel.h"
#include "Pelko/views/secretsmanager/SecretsManagerSecretListView.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/secretsmanager/SecretsManagerSecretValueTab.h"

#include "bench/ui/ScreenFixture.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>

namespace {

using namespace pelko;

QString membersText(int members) {
    QString text = QStringLiteral("{");
    for (int i = 0; i < members; ++i) {
        if (i > 0) text += QLatin1Char(',');
        text += QStringLiteral("\"SERVICE_%1_URL\":\"https://svc-%1.internal.example.com:8443/v2\"").arg(i);
    }
    text += QLatin1Char('}');
    return text;
}

struct SecretScreen : bench::ScreenFixture<SecretsManagerSecretListView> {
    SecretScreen() {
        SecretsManagerSecret secret;
        secret.name = "prod/app/endpoints";
        secret.arn = "arn:aws:secretsmanager:eu-west-1:123456789012:secret:prod/app/endpoints-AbCdEf";
        view->viewModel()->setItems({secret});
        view->viewModel()->setSelectedId(QStringLiteral("prod/app/endpoints"));
        QCoreApplication::processEvents();
    }
    // The secret's value arriving, as a finished GetSecretValue brings it.
    void arrive(const QString& text) {
        auto& revealed = const_cast<RevealedValue&>(view->viewModel()->revealedValue());
        revealed.storeSaved(QStringLiteral("prod/app/endpoints"), VersionedText{text, QStringLiteral("v1")});
    }
};

void BM_SecretValueAccessible_Reveal(benchmark::State& state) {
    const int members = static_cast<int>(state.range(0));
    const QString text = membersText(members);
    SecretScreen screen;
    const bench::AccessibilityRecorder accessibility(state.range(1) != 0);
    double slowest = 0;
    for (auto _ : state) {
        slowest = std::max(slowest, bench::timedStep([&] { screen.arrive(text); }));
        state.PauseTiming();
        bench::AccessibilityRecorder::count(state);
        if (screen.view->valueTab()->valueTable()->model()->rowCount() != members) {
            state.SkipWithError("the value's members are not all shown");
            return;
        }
        if (!screen.view->valueTab()->valueTable()->isVisible()) {
            state.SkipWithError("the value's table is not on screen");
            return;
        }
        screen.view->viewModel()->hideValue();
        QCoreApplication::processEvents();
        bench::AccessibilityRecorder::events().clear();
        state.ResumeTiming();
    }
    state.counters["members"] = members;
    state.counters["max_step_ms"] = slowest;
    screen.arrive(text);
    QCoreApplication::processEvents();
    if (bench::readThroughBridge(state, members, QStringLiteral("SERVICE_0_URL"))) {
        state.counters["hide_after_read_ms"] = bench::timedStep([&] { screen.view->viewModel()->hideValue(); });
        state.counters["reveal_after_read_ms"] = bench::timedStep([&] { screen.arrive(text); });
    }
}
BENCHMARK(BM_SecretValueAccessible_Reveal)->Args({1000, 0})->Args({1000, 1})->Args({3000, 0})->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
