// The Secrets Manager screen with a secret whose value is a JSON object of 5,000 members (about
// 64 KB, the most a secret holds): revealing it (the value arriving in the "Secret Value" tab),
// opening the key/value editor on it, adding a row and removing one. Each iteration is one
// UI-thread step and its repaint; `max_step_ms` is the slowest. Target: under 50 ms. Also a 64 KB
// value that is no JSON object (one line, no-break spaces in it): revealed as text, and all of it
// selected and copied (Ctrl+A, Ctrl+C, the clipboard's text read).

#include "Pelko/viewmodels/secretsmanager/SecretsManagerSecretViewModel.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/KeyValueEditorSheet.h"
#include "Pelko/views/secretsmanager/SecretsManagerSecretListView.h"
#include "Pelko/views/secretsmanager/SecretsManagerSecretValueTab.h"

#include "bench/ui/ScreenFixture.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <functional>

namespace {

using namespace pelko;
using bench::timedStep;

constexpr int kMembers = 5'000;
constexpr int kSecretLimit = 65'536;

// Strings, numbers and flags under short keys, as a configuration secret holds them.
QString fiveThousandMembers() {
    QString text = QStringLiteral("{");
    for (int i = 0; i < kMembers; ++i) {
        if (i > 0) text += QLatin1Char(',');
        text += QStringLiteral("\"k%1\":").arg(i, 4, 10, QLatin1Char('0'));
        switch (i % 3) {
        case 0: text += QStringLiteral("\"v%1\"").arg(i % 10); break;
        case 1: text += QString::number(i % 100); break;
        default: text += QStringLiteral("true"); break;
        }
    }
    text += QLatin1Char('}');
    return text;
}

struct SecretScreen : bench::ScreenFixture<SecretsManagerSecretListView> {
    SecretScreen() {
        SecretsManagerSecret secret;
        secret.name = "prod/app/config";
        secret.arn = "arn:aws:secretsmanager:eu-west-1:123456789012:secret:prod/app/config-AbCdEf";
        view->viewModel()->setItems({secret});
        view->viewModel()->setSelectedId(QStringLiteral("prod/app/config"));
        QCoreApplication::processEvents();
    }
    RevealedValue& revealed() { return const_cast<RevealedValue&>(view->viewModel()->revealedValue()); }
    // The secret's value arriving, as a finished GetSecretValue brings it.
    void arrive(const QString& text) {
        revealed().storeSaved(QStringLiteral("prod/app/config"), VersionedText{text, QStringLiteral("v1")});
    }
};

bool checkSize(benchmark::State& state, const QString& text) {
    if (text.toUtf8().size() <= kSecretLimit) return true;
    state.SkipWithError("the secret is over the 64 KB limit");
    return false;
}

void BM_SecretValue5000Members_Reveal(benchmark::State& state) {
    const QString text = fiveThousandMembers();
    if (!checkSize(state, text)) return;
    SecretScreen screen;
    double slowest = 0;
    for (auto _ : state) {
        slowest = std::max(slowest, timedStep([&] { screen.arrive(text); }));
        state.PauseTiming();
        screen.view->viewModel()->hideValue();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["members"] = kMembers;
    state.counters["bytes"] = static_cast<double>(text.toUtf8().size());
    state.counters["max_step_ms"] = slowest;
}
BENCHMARK(BM_SecretValue5000Members_Reveal)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SecretValue5000Members_OpenEditor(benchmark::State& state) {
    const QString text = fiveThousandMembers();
    if (!checkSize(state, text)) return;
    SecretScreen screen;
    screen.arrive(text);
    QCoreApplication::processEvents();
    double slowest = 0;
    for (auto _ : state) {
        slowest = std::max(slowest, timedStep([&] { screen.view->valueTab()->openEditor(); }));
        state.PauseTiming();
        if (KeyValueEditorSheet* editor = screen.view->valueTab()->editor()) editor->reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["members"] = kMembers;
    state.counters["max_step_ms"] = slowest;
}
BENCHMARK(BM_SecretValue5000Members_OpenEditor)->Unit(benchmark::kMillisecond)->Iterations(10);

KeyValueEditorSheet* openedEditor(SecretScreen& screen, const QString& text) {
    screen.arrive(text);
    QCoreApplication::processEvents();
    screen.view->valueTab()->openEditor();
    QCoreApplication::processEvents();
    return screen.view->valueTab()->editor();
}

void BM_SecretValue5000Members_AddRow(benchmark::State& state) {
    const QString text = fiveThousandMembers();
    if (!checkSize(state, text)) return;
    SecretScreen screen;
    KeyValueEditorSheet* editor = openedEditor(screen, text);
    if (!editor) {
        state.SkipWithError("no editor");
        return;
    }
    double slowest = 0;
    for (auto _ : state) slowest = std::max(slowest, timedStep([&] { editor->addRowButton()->click(); }));
    state.counters["rows"] = static_cast<double>(editor->rows().size());
    state.counters["max_step_ms"] = slowest;
}
BENCHMARK(BM_SecretValue5000Members_AddRow)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SecretValue5000Members_RemoveRow(benchmark::State& state) {
    const QString text = fiveThousandMembers();
    if (!checkSize(state, text)) return;
    SecretScreen screen;
    KeyValueEditorSheet* editor = openedEditor(screen, text);
    if (!editor) {
        state.SkipWithError("no editor");
        return;
    }
    double slowest = 0;
    int turn = 0;
    for (auto _ : state) {
        // A row in view (its own button) and one far from it, by turns.
        const bool inView = ++turn % 2 == 0;
        slowest = std::max(slowest, timedStep([&] {
            if (inView) editor->removeButton(0)->click();
            else editor->removeRow(editor->rows()[editor->rows().size() / 2].id);
        }));
    }
    state.counters["rows"] = static_cast<double>(editor->rows().size());
    state.counters["max_step_ms"] = slowest;
}
BENCHMARK(BM_SecretValue5000Members_RemoveRow)->Unit(benchmark::kMillisecond)->Iterations(20);

// 64 KB of text on one line, a no-break space between its words: a token or certificate bundle.
QString plainTextValue() {
    QString text;
    while (text.toUtf8().size() < kSecretLimit - 16) text += QStringLiteral("dG9rZW4\u00A0");
    return text;
}

void BM_SecretValuePlainText64KB_Reveal(benchmark::State& state) {
    const QString text = plainTextValue();
    if (!checkSize(state, text)) return;
    SecretScreen screen;
    double slowest = 0;
    for (auto _ : state) {
        // The value arriving, then every later turn until the view holds all of it.
        slowest = std::max(slowest, timedStep([&] { screen.arrive(text); }));
        while (screen.view->valueTab()->plainTextView()->isAppending())
            slowest = std::max(slowest, timedStep([] {}));
        state.PauseTiming();
        screen.view->viewModel()->hideValue();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(text.toUtf8().size());
    state.counters["max_step_ms"] = slowest;
}
BENCHMARK(BM_SecretValuePlainText64KB_Reveal)->Unit(benchmark::kMillisecond)->Iterations(10);

// A key pressed with Control, as the keyboard sends it.
void pressWithControl(QWidget* widget, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
    QCoreApplication::sendEvent(widget, &release);
}

void BM_SecretValuePlainText64KB_SelectAllCopy(benchmark::State& state) {
    const QString text = plainTextValue();
    if (!checkSize(state, text)) return;
    SecretScreen screen;
    screen.arrive(text);
    BoundedTextView* view = screen.view->valueTab()->plainTextView();
    while (view->isAppending()) QCoreApplication::processEvents();
    double slowest = 0;
    bool exact = true;
    for (auto _ : state) {
        slowest = std::max(slowest, timedStep([&] {
            pressWithControl(view, Qt::Key_A);
            pressWithControl(view, Qt::Key_C);
            exact = exact && QApplication::clipboard()->text() == text;
        }));
    }
    if (!exact) state.SkipWithError("the copy is not the value");
    state.counters["max_step_ms"] = slowest;
}
BENCHMARK(BM_SecretValuePlainText64KB_SelectAllCopy)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
