#pragma once
// What the screen benchmarks share: a whole list screen, shown, without a selected profile (so it
// loads nothing by itself), and the accessibility of the view layer switched on for a while with
// an update handler that records every event, as the platform's bridge would receive them.

#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/views/frame/ListScreenFrame.h"

#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace pelko::bench {

// An AWS-style resource id: the prefix, a dash and 17 hex digits ("i-0123456789abcdef0").
inline std::string randomResourceId(const char* prefix, std::mt19937& random) {
    char id[40];
    std::snprintf(id, sizeof id, "%s-%017x", prefix, static_cast<unsigned>(random()));
    return id;
}

template <typename View>
struct ScreenFixture {
    ScreenFixture() {
        AppViewModel::Dependencies deps;
        deps.preferences = std::make_shared<QSettings>(dir.filePath("preferences.ini"), QSettings::IniFormat);
        deps.homeDir = dir.path().toStdString();
        app = std::make_unique<AppViewModel>(deps);
        app->setSelectedProfile(std::nullopt);
        view = std::make_unique<View>(*app);
        // Without a profile the frame shows its "no profile" page in place of the table, which
        // would then be neither laid out, painted nor seen by a screen reader: the rows a
        // benchmark gives it are shown as a profile's would be.
        if constexpr (requires { view->frame()->setNotConfiguredText(std::nullopt); })
            view->frame()->setNotConfiguredText(std::nullopt);
        view->resize(1200, 800);
        view->show();
        QCoreApplication::processEvents();
    }

    QTemporaryDir dir;
    std::unique_ptr<AppViewModel> app;
    std::unique_ptr<View> view;
};

// While it lives (and `on` is true): accessibility active, and every update recorded as a bridge
// receives it. Like a bridge that announces each cell of the rows an event tells (rows inserted or
// changed), it asks the table for every such cell and its text; a reset or layout change tells no
// rows, and a screen reader then reads only the cells it shows. bench/atspi_reveal.sh times the
// same cases under Qt's own AT-SPI bridge with a listening client, to hold this stand-in to it.
//
// QAccessible::setActive only tells observers; what item views ask (QAccessible::isActive) is the
// platform's state, which only the platform's own bridge turns on (with the offscreen platform:
// never), so it is set here as Qt's own accessibility tests set it.
class AccessibilityRecorder {
public:
    struct Event {
        QAccessible::Event type;
        int child;
        QAccessible::Role role;
        int rowsTold;  // rows inserted or changed, for a table model change
    };

    explicit AccessibilityRecorder(bool on) : on_(on) {
        if (!on_) return;
        events().clear();
        QAccessible::installUpdateHandler(&record);
        setActive(true);
    }
    ~AccessibilityRecorder() {
        if (!on_) return;
        setActive(false);
        QAccessible::installUpdateHandler(nullptr);
    }
    AccessibilityRecorder(const AccessibilityRecorder&) = delete;
    AccessibilityRecorder& operator=(const AccessibilityRecorder&) = delete;

    static std::vector<Event>& events() {
        static std::vector<Event> recorded;
        return recorded;
    }
    // Puts the number of events and of rows they told in the benchmark's counters, and forgets them.
    static void count(benchmark::State& state) {
        double rows = 0;
        for (const Event& e : events()) rows += e.rowsTold;
        state.counters["events"] = static_cast<double>(events().size());
        state.counters["rowsTold"] = rows;
        events().clear();
    }

private:
    static void setActive(bool active) {
        if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility()) {
            platform->setActive(active);
        }
    }
    static void record(QAccessibleEvent* event) {
        QAccessibleInterface* iface = event->accessibleInterface();
        int rowsTold = 0;
        if (event->type() == QAccessible::TableModelChanged && iface && iface->tableInterface()) {
            const auto* change = static_cast<QAccessibleTableModelChangeEvent*>(event);
            using Change = QAccessibleTableModelChangeEvent;
            if (change->modelChangeType() == Change::RowsInserted || change->modelChangeType() == Change::DataChanged) {
                QAccessibleTableInterface* table = iface->tableInterface();
                const int last = std::min(change->lastRow(), table->rowCount() - 1);
                for (int row = std::max(0, change->firstRow()); row <= last; ++row, ++rowsTold) {
                    for (int column = 0; column < table->columnCount(); ++column) {
                        if (QAccessibleInterface* cell = table->cellAt(row, column)) cell->text(QAccessible::Name);
                    }
                }
            }
        }
        events().push_back({event->type(), event->child(), iface ? iface->role() : QAccessible::NoRole, rowsTold});
    }

    bool on_;
};

// Under Qt's own AT-SPI bridge (bench/atspi_reveal.sh sets PELKO_ATSPI_READER to the client
// bench/atspi_client.py): the client finds the shown table of `rows` rows on the registry and reads
// every cell, as a screen reader reviewing it would, while this program's event loop answers it.
// Puts whether the bridge was active, the time the client took (`reader_ms`) and the time the UI
// thread spent answering it (`answer_cpu_ms`) in the counters; `heard` is 1 when it read the rows
// and the first cell's text `firstCell` (any, when empty). Does nothing without the variable;
// returns whether the client read the table.
inline bool readThroughBridge(benchmark::State& state, int rows, const QString& firstCell) {
    const QString reader = qEnvironmentVariable("PELKO_ATSPI_READER");
    if (reader.isEmpty()) return false;
    state.counters["bridge"] = QAccessible::isActive() ? 1 : 0;
    QProcess client;
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QEventLoop loop;
    QObject::connect(&client, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&client, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(std::chrono::minutes(5), &loop, &QEventLoop::quit);
    timespec before{}, after{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
    client.start(reader, {QStringLiteral("walk"), QCoreApplication::applicationName(), QString::number(rows)});
    loop.exec();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
    const QString said = QString::fromUtf8(client.readAllStandardOutput()).trimmed();
    const QStringList words = said.split(QLatin1Char(' '));
    if (words.size() < 6 || words[0] != QLatin1String("rows")) {
        static std::string why;
        why = ("the screen reader's client heard nothing: " + said).toStdString();
        state.SkipWithError(why.c_str());
        return false;
    }
    state.counters["reader_ms"] = words[5].toDouble();
    state.counters["cells_read"] = words[1].toDouble() * words[3].toDouble();
    state.counters["answer_cpu_ms"] =
        (after.tv_sec - before.tv_sec) * 1e3 + (after.tv_nsec - before.tv_nsec) / 1e6;
    state.counters["heard"] = firstCell.isEmpty() || said.contains(QStringLiteral("first '%1'").arg(firstCell)) ? 1 : 0;
    return true;
}

// Paints now what the shown windows would paint on their next update. A widget's repaint
// (QWidget::update) waits for an update request from the platform, a few milliseconds after the
// turn that asked for it: a table that takes new rows paints them once in the turn, then lays them
// out (a layout it delays to that turn) and asks to be painted again.
inline void paintPending() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) continue;
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(window, &request);
    }
}

// One UI-thread step: `work`, the turn of the event loop that lays out what it changed, and the
// repaint of what it changed (paintPending), in milliseconds. Without the repaint, the step would
// end before its own rows are painted, and the next step would count it instead.
template <typename Work>
double timedStep(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    QCoreApplication::processEvents();
    paintPending();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Counts the paint events a widget receives while it lives.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* widget) : widget_(widget) { widget_->installEventFilter(this); }
    ~PaintCount() override { widget_->removeEventFilter(this); }
    PaintCount(const PaintCount&) = delete;
    PaintCount& operator=(const PaintCount&) = delete;
    int paints() const { return paints_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Paint) ++paints_;
        return false;
    }

private:
    QWidget* widget_;
    int paints_ = 0;
};

// Turns the event loop until `done`, timing each turn into `slowest`; `between` runs after each
// turn, untimed. While nothing is posted (work on a worker thread) it waits a millisecond between
// turns. Returns the number of turns.
template <typename Done, typename Between>
int turnsUntil(Done&& done, double& slowest, Between&& between) {
    int turns = 0;
    for (int guard = 0; !done() && guard < 2000000; ++guard) {
        const auto start = std::chrono::steady_clock::now();
        QCoreApplication::processEvents();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, took.count());
        ++turns;
        between();
        if (took.count() < 0.05) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return turns;
}

}  // namespace pelko::bench
