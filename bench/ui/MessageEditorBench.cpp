// The message editors at the largest bodies AWS allows: a 1 MiB SQS message body (N = 0) and a
// 256 KB SNS message (N = 1), each one line without a space, pasted into the real sheet, then a
// character typed at its start (the sheet checks its input on every edit), the body read as
// "Send" / "Publish" reads it, and all of it selected and copied (Ctrl+A, Ctrl+C).
// Reports `max_step_ms`, the slowest single turn of the UI thread (scripts/bench --check holds it to
// 50 ms).

#include "Pelko/viewmodels/sns/SNSViewModel.h"
#include "Pelko/viewmodels/sqs/SQSViewModel.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/sns/PublishMessageSheet.h"
#include "Pelko/views/sqs/SendMessageSheet.h"

#include "bench/ui/ScreenFixture.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QTextCursor>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

namespace {

using namespace pelko;
using bench::timedStep;
using Clock = std::chrono::steady_clock;

QString oneLine(qsizetype size) {
    QString text;
    text.reserve(size + 40);
    while (text.size() < size) text += QStringLiteral("{\"order\":\"A-1001\",\"items\":[1,2,3]},");
    text.truncate(size);
    return text;
}

void BM_MessageEditor_PasteLargestBody(benchmark::State& state) {
    const bool sqs = state.range(0) == 0;
    const QString body = oneLine(sqs ? 1024 * 1024 : 256 * 1024);
    SQSViewModel sqsModel;
    SNSViewModel snsModel;
    double slowest = 0;
    for (auto _ : state) {
        std::unique_ptr<FormSheet> sheet;
        LargeTextEditor* editor = nullptr;
        if (sqs) {
            auto* send = new SendMessageSheet(SQSQueue{}, &sqsModel);
            editor = send->bodyField();
            sheet.reset(send);
        } else {
            auto* publish = new PublishMessageSheet(SNSTopic{}, &snsModel);
            editor = publish->bodyEditor();
            sheet.reset(publish);
        }
        sheet->setAttribute(Qt::WA_DeleteOnClose, false);
        sheet->show();
        QCoreApplication::processEvents();
        QApplication::clipboard()->setText(body);
        editor->setFocus();
        slowest = std::max(slowest, timedStep([&] { editor->paste(); }));
        slowest = std::max(slowest, timedStep([&] {
            QTextCursor cursor(editor->document());
            cursor.insertText(QStringLiteral("x"));
        }));
        // What "Send" / "Publish" reads.
        slowest = std::max(slowest, timedStep([&] { benchmark::DoNotOptimize(editor->largeText()); }));
        slowest = std::max(slowest, timedStep([&] { editor->selectAll(); }));
        slowest = std::max(slowest, timedStep([&] {
            editor->copy();
            benchmark::DoNotOptimize(QApplication::clipboard()->text());
        }));
    }
    state.counters["max_step_ms"] = slowest;
    state.counters["chars"] = static_cast<double>(body.size());
}
// 0: a 1 MiB SQS message body, 1: a 256 KB SNS message.
BENCHMARK(BM_MessageEditor_PasteLargestBody)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
