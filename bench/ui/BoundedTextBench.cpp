// Outside values at the largest sizes AWS allows, through the views that show them. Every case
// reports `max_step_ms`, the slowest single turn of the UI thread it saw (scripts/bench --check
// holds each to 50 ms):
// - a DynamoDB item of about 400 KB (one 380 KB string attribute) selected, the inspector resized
//   across widths at which a shorter attribute is cut and then fits (its "Show all" comes and
//   goes), the item editor opened;
// - a 50 MB DB log holding one line of 1 MB or 20 MB, each turn while the log sheet takes it in;
// - a 6 MB Lambda answer on one line and its 4 KB log tail, each turn while the views take them in;
// - property rows holding a 256-character name without spaces, a 6,144-character policy on one
//   line, an 8 KB parameter, a 256 KB log event and a 1 MiB message body: set and resized;
// - the log events table's cell and tip text of a 256 KB event.

#include "Pelko/models/dynamodb/DynamoDBItem.h"
#include "Pelko/models/dynamodb/DynamoDBTable.h"
#include "Pelko/viewmodels/dynamodb/DynamoDBItemViewModel.h"
#include "Pelko/viewmodels/rds/RDSViewModel.h"
#include "Pelko/views/cloudwatch/CloudWatchLogStreamListView.h"
#include "Pelko/views/dynamodb/DynamoDBItemDetailView.h"
#include "Pelko/views/dynamodb/DynamoDBItemEditorSheet.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/rds/RDSLogContentSheet.h"
#include "bench/ui/ScreenFixture.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace {

using namespace pelko;
using bench::timedStep;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string longText(size_t size, char seed) {
    std::string text;
    text.reserve(size);
    // Words of letters and digits without a space, as minified data or a base64 blob reads.
    while (text.size() < size) text += std::string("abcdefghijklmnopqrstuvwxyz0123456789").substr(0, 36) + seed;
    text.resize(size);
    return text;
}

DynamoDBItem bigItem(char seed) {
    DynamoDBItem item;
    item.attributes.set("pk", aws::AttributeValue::S(std::string("order-") + seed));
    item.attributes.set("sk", aws::AttributeValue::S("2026-03-01"));
    item.attributes.set("payload", aws::AttributeValue::S(longText(380 * 1024, seed)));
    item.attributes.set("note", aws::AttributeValue::S(longText(16 * 1024, seed)));
    // Cut in a narrow inspector, whole in a wide one (one line within what a label lays out).
    item.attributes.set("token", aws::AttributeValue::S(longText(390, seed)));
    item.attributes.set("qty", aws::AttributeValue::N("42"));
    return item;
}

DynamoDBTable itemTable() {
    DynamoDBTable table;
    table.tableName = "orders";
    DynamoDBKeySchemaElement hash;
    hash.attributeName = "pk";
    hash.keyType = "HASH";
    DynamoDBKeySchemaElement range;
    range.attributeName = "sk";
    range.keyType = "RANGE";
    table.keySchema = {hash, range};
    return table;
}

void BM_DynamoDBItem_Select400KB(benchmark::State& state) {
    const DynamoDBItem items[2] = {bigItem('a'), bigItem('b')};
    const DynamoDBTable table = itemTable();
    DynamoDBItemDetailView view;
    view.resize(420, 800);
    view.show();
    QCoreApplication::processEvents();
    double slowest = 0;
    int turn = 0;
    for (auto _ : state) {
        slowest = std::max(slowest, timedStep([&] { view.setItem(items[turn++ % 2], table); }));
    }
    state.counters["max_step_ms"] = slowest;
}
BENCHMARK(BM_DynamoDBItem_Select400KB)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_DynamoDBItem_Resize400KB(benchmark::State& state) {
    const DynamoDBItem item = bigItem('a');
    DynamoDBItemDetailView view;
    view.resize(420, 800);
    view.show();
    view.setItem(item, itemTable());
    QCoreApplication::processEvents();
    double slowest = 0;
    int turn = 0;
    bool tokenShowAll = false;
    int showAllChanges = 0;
    for (auto _ : state) {
        const int width = 340 + (turn++ % 8) * 110;
        slowest = std::max(slowest, timedStep([&] { view.resize(width, 800); }));
        QPushButton* showAll = view.attributeBlock("token")->findChild<QPushButton*>(QStringLiteral("showAllButton"));
        const bool shown = showAll && showAll->isVisibleTo(&view);
        if (shown != tokenShowAll) ++showAllChanges;
        tokenShowAll = shown;
    }
    state.counters["max_step_ms"] = slowest;
    // How often the shorter attribute's "Show all" came or went: the resizes crossed its width.
    state.counters["show_all_changes"] = showAllChanges;
}
BENCHMARK(BM_DynamoDBItem_Resize400KB)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_DynamoDBItem_OpenEditor400KB(benchmark::State& state) {
    const DynamoDBItem item = bigItem('a');
    const DynamoDBTable table = itemTable();
    DynamoDBItemViewModel vm;
    double slowest = 0;
    for (auto _ : state) {
        std::unique_ptr<DynamoDBItemEditorSheet> sheet;
        slowest = std::max(slowest, timedStep([&] {
            sheet = std::make_unique<DynamoDBItemEditorSheet>(&vm, table, item);
            sheet->show();
        }));
        // The text is written out on a worker: every turn until it is in the editor.
        while (sheet->isLoadingText()) slowest = std::max(slowest, timedStep([] {}));
        // Scrolled to the long line: the blocks there are laid out.
        slowest = std::max(slowest, timedStep([&] {
            sheet->jsonEditor()->moveCursor(QTextCursor::End);
            sheet->jsonEditor()->ensureCursorVisible();
        }));
        state.PauseTiming();
        sheet.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["max_step_ms"] = slowest;
}
BENCHMARK(BM_DynamoDBItem_OpenEditor400KB)->Unit(benchmark::kMillisecond)->Iterations(10);

// 50 MB of log lines of about 100 bytes with one line of `longLine` bytes in the middle.
QString logWithLongLine(qsizetype longLine) {
    QString text;
    const qsizetype limit = static_cast<qsizetype>(RDSViewModel::kLogByteLimit) - 200;
    text.reserve(limit + 200);
    int line = 0;
    bool placed = false;
    while (text.size() < limit) {
        if (!placed && text.size() >= (limit - longLine) / 2) {
            text += QString::fromStdString(longText(static_cast<size_t>(longLine), 'q'));
            text += QLatin1Char('\n');
            placed = true;
            continue;
        }
        text += QStringLiteral("2026-03-01T12:00:%1.123456Z 4711 [Note] [Server] Aborted connection %2 to db\n")
                    .arg(line % 60, 2, 10, QLatin1Char('0'))
                    .arg(line);
        ++line;
    }
    return text;
}

void BM_RDSLogSheet_LongLineStep(benchmark::State& state) {
    const QString text = logWithLongLine(static_cast<qsizetype>(state.range(0)) * 1024 * 1024);
    RDSViewModel vm;
    RDSLogContentSheet sheet(&vm);
    sheet.resize(900, 600);
    sheet.show();
    QCoreApplication::processEvents();
    double slowest = 0;
    double turns = 0;
    for (auto _ : state) {
        slowest = std::max(slowest, timedStep([&] { sheet.showText(text); }));
        turns += bench::turnsUntil([&] { return !sheet.isAppending(); }, slowest, [&] {
            // Scrolled through the text as it arrives, the long line among it.
            sheet.textView()->moveCursor(QTextCursor::End);
        });
    }
    state.counters["max_step_ms"] = slowest;
    state.counters["turns"] = turns / static_cast<double>(state.iterations());
    state.counters["chars_per_step"] = static_cast<double>(kViewCharsPerStep);
}
BENCHMARK(BM_RDSLogSheet_LongLineStep)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_LambdaOutput_Answer6MB(benchmark::State& state) {
    const QString answer = QStringLiteral("Status: 200\n\n") +
                           QString::fromStdString("[\"" + longText(6 * 1024 * 1024, 'l') + "\"]");
    QString tail;
    while (tail.size() < 4096) tail += QStringLiteral("START RequestId: 8f5a Version: $LATEST\tREPORT Duration: 1.2 ms\n");
    QWidget sheet;
    auto* column = new QVBoxLayout(&sheet);
    auto* response = new BoundedTextView;
    response->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    response->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    response->setMaximumHeight(120);
    auto* logs = new BoundedTextView;
    logs->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    logs->setMaximumHeight(100);
    column->addWidget(response);
    column->addWidget(logs);
    sheet.resize(600, 650);
    sheet.show();
    QCoreApplication::processEvents();
    double slowest = 0;
    for (auto _ : state) {
        slowest = std::max(slowest, timedStep([&] {
            response->showText(answer);
            logs->showText(tail);
        }));
        bench::turnsUntil([&] { return !response->isAppending() && !logs->isAppending(); }, slowest, [] {});
    }
    state.counters["max_step_ms"] = slowest;
}
BENCHMARK(BM_LambdaOutput_Answer6MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// A property row in an inspector's column, its value set (two values in turn) and the column
// resized.
void BM_PropertyRow_LongValue(benchmark::State& state) {
    static const qsizetype sizes[] = {256, 6144, 8 * 1024, 256 * 1024, 1024 * 1024};
    const qsizetype size = sizes[state.range(0)];
    const QString values[2] = {QString::fromStdString(longText(static_cast<size_t>(size), 'x')),
                               QString::fromStdString(longText(static_cast<size_t>(size), 'y'))};
    QWidget inspector;
    auto* column = new QVBoxLayout(&inspector);
    auto* row = new PropertyRow(QStringLiteral("Value"), QString(), QStringLiteral("Value"));
    column->addWidget(row);
    column->addStretch(1);
    inspector.resize(360, 700);
    inspector.show();
    QCoreApplication::processEvents();
    double slowest = 0;
    int turn = 0;
    for (auto _ : state) {
        slowest = std::max(slowest, timedStep([&] { row->setValue(values[turn % 2]); }));
        slowest = std::max(slowest, timedStep([&] { inspector.resize(300 + (turn % 5) * 40, 700); }));
        ++turn;
    }
    state.counters["max_step_ms"] = slowest;
    state.counters["chars"] = static_cast<double>(size);
}
// 0: a 256-character name, 1: a 6,144-character policy, 2: an 8 KB parameter, 3: a 256 KB log
// event, 4: a 1 MiB message body.
BENCHMARK(BM_PropertyRow_LongValue)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_LogEventCell_256KB(benchmark::State& state) {
    const QString message = QString::fromStdString(longText(256 * 1024, 'e'));
    double slowest = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(LogEventsTab::cellText(message));
        benchmark::DoNotOptimize(LogEventsTab::tipText(message));
        slowest = std::max(slowest, msSince(start));
    }
    state.counters["max_step_ms"] = slowest;
}
BENCHMARK(BM_LogEventCell_256KB)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
