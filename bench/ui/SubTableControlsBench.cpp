// Sub-tables whose cells hold buttons and links (drawn by the table's delegate, no widget per row),
// at 10,000 rows: the SNS topic screen's subscriptions tab (an unsubscribe button on every confirmed
// row) and a sub-table of links and row buttons (a policy link and a detach button per row, as the
// IAM tabs have). Each iteration is one UI-thread step: a refresh (the same rows read again, a few
// changed, the buttons disabled while an action runs or enabled again) or a selection change (another
// parent's 10,000 rows), then the repaint. `max_step_ms` is the slowest step. Target: under 50 ms.

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/sns/SNSViewModel.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/sns/SNSSubscriptionsTab.h"

#include "bench/ui/ScreenFixture.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace pelko;
using bench::timedStep;

constexpr int kRows = 10'000;

std::vector<SNSSubscription> subscriptionsOf(const std::string& topic, int generation) {
    static const char* protocols[] = {"email", "https", "sqs", "lambda", "sms"};
    std::vector<SNSSubscription> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        SNSSubscription s;
        s.topicArn = "arn:aws:sns:eu-west-1:123456789012:" + topic;
        s.protocol = protocols[i % 5];
        s.endpoint = s.protocol == std::string("email") ? "user" + std::to_string(i) + "@example.com"
                                                         : "https://hooks.example.com/" + topic + "/" + std::to_string(i);
        // Every seventh is pending; on a refresh a few of those have been confirmed.
        const bool pending = i % 7 == 0 && !(generation % 2 == 1 && i % 700 == 0);
        s.subscriptionArn = pending ? SNSSubscription::kPendingConfirmation
                                    : s.topicArn + ":" + std::to_string(100000 + i) + "-a1b2c3d4";
        s.owner = "123456789012";
        rows.push_back(std::move(s));
    }
    return rows;
}

void BM_SNSSubscriptionsTab10k_Refresh(benchmark::State& state) {
    SNSViewModel vm;
    SNSSubscriptionsTab tab(&vm);
    tab.resize(1100, 400);
    tab.show();
    tab.tableModel()->setItems(subscriptionsOf("orders", 0));
    QCoreApplication::processEvents();
    double slowest = 0;
    int generation = 0;
    for (auto _ : state) {
        ++generation;
        slowest = std::max(slowest, timedStep([&] {
            // What the tab's refresh does: the rows read again, the buttons waiting or not.
            tab.tableModel()->setItems(subscriptionsOf("orders", generation));
            tab.table()->setCellControlsEnabled(SNSSubscriptionsTab::unsubscribeColumn, generation % 2 == 0);
        }));
    }
    state.counters["rows"] = tab.tableModel()->rowCount();
    state.counters["max_step_ms"] = slowest;
}
BENCHMARK(BM_SNSSubscriptionsTab10k_Refresh)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SNSSubscriptionsTab10k_SelectionChange(benchmark::State& state) {
    SNSViewModel vm;
    SNSSubscriptionsTab tab(&vm);
    tab.resize(1100, 400);
    tab.show();
    const std::vector<SNSSubscription> orders = subscriptionsOf("orders", 0);
    const std::vector<SNSSubscription> billing = subscriptionsOf("billing", 0);
    tab.tableModel()->setItems(orders);
    QCoreApplication::processEvents();
    double slowest = 0;
    bool toBilling = true;
    for (auto _ : state) {
        // Another topic selected: its list replaces the other one whole.
        slowest = std::max(slowest, timedStep([&] {
            tab.tableModel()->setItems(std::vector<SNSSubscription>{});
            tab.tableModel()->setItems(toBilling ? billing : orders);
        }));
        toBilling = !toBilling;
    }
    state.counters["rows"] = tab.tableModel()->rowCount();
    state.counters["max_step_ms"] = slowest;
}
BENCHMARK(BM_SNSSubscriptionsTab10k_SelectionChange)->Unit(benchmark::kMillisecond)->Iterations(10);

// A policy attached to a principal: a link to the policy and a detach button.
struct AttachedPolicy {
    std::string name;
    std::string arn;
    bool operator==(const AttachedPolicy&) const = default;
};

std::vector<AttachedPolicy> policiesOf(const std::string& principal) {
    std::vector<AttachedPolicy> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        const std::string name = principal + "-policy-" + std::to_string(i);
        rows.push_back({name, "arn:aws:iam::123456789012:policy/" + name});
    }
    return rows;
}

struct LinkTable {
    LinkTable() : model([](const AttachedPolicy& p) { return qs(p.arn); }) {
        using Column = TableColumn<AttachedPolicy>;
        model.setColumns({
            Column::text(QStringLiteral("Policy Name"), [](const AttachedPolicy& p) { return qs(p.name); })
                .mono()
                .widths(200, 300),
            Column::text(QStringLiteral("Policy ARN"), [](const AttachedPolicy& p) { return qs(p.arn); })
                .mono()
                .secondary()
                .oneLine()
                .widths(250, 400),
            Column::text(QString(), [](const AttachedPolicy&) { return QString(); }).widths(30, 30).named(
                QStringLiteral("Detach")),
        });
        table = new SubTable(&model);
        const QIcon detach = pelkoIcon(QStringLiteral("minus.circle"), systemColor(SystemColor::red));
        table->setCellControls(0, [this](int row) {
            CellControl control;
            control.kind = CellControl::Kind::link;
            control.text = qs(model.itemAt(row).name);
            control.activate = [this] { ++activations; };
            return control;
        });
        table->setCellControls(2, [this, detach](int row) {
            CellControl control;
            control.kind = CellControl::Kind::button;
            control.icon = detach;
            control.text = QStringLiteral("Detach");
            control.enabled = !model.itemAt(row).name.empty();
            control.activate = [this] { ++activations; };
            return control;
        });
        table->resize(1100, 400);
        table->show();
    }
    ~LinkTable() { delete table; }
    ListTableModel<AttachedPolicy> model;
    SubTable* table;
    int activations = 0;
};

void BM_LinkSubTable10k_Refresh(benchmark::State& state) {
    LinkTable t;
    std::vector<AttachedPolicy> rows = policiesOf("ops");
    t.model.setItems(rows);
    QCoreApplication::processEvents();
    double slowest = 0;
    int generation = 0;
    for (auto _ : state) {
        ++generation;
        rows[static_cast<size_t>(generation * 37 % kRows)].arn += "-v2";
        slowest = std::max(slowest, timedStep([&] {
            t.model.setItems(rows);
            t.table->setCellControlsEnabled(2, generation % 2 == 0);
        }));
    }
    state.counters["rows"] = t.model.rowCount();
    state.counters["max_step_ms"] = slowest;
}
BENCHMARK(BM_LinkSubTable10k_Refresh)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LinkSubTable10k_SelectionChange(benchmark::State& state) {
    LinkTable t;
    const std::vector<AttachedPolicy> ops = policiesOf("ops");
    const std::vector<AttachedPolicy> dev = policiesOf("dev");
    t.model.setItems(ops);
    QCoreApplication::processEvents();
    double slowest = 0;
    bool toDev = true;
    for (auto _ : state) {
        slowest = std::max(slowest, timedStep([&] {
            t.model.setItems(std::vector<AttachedPolicy>{});
            t.model.setItems(toDev ? dev : ops);
        }));
        toDev = !toDev;
    }
    state.counters["rows"] = t.model.rowCount();
    state.counters["max_step_ms"] = slowest;
}
BENCHMARK(BM_LinkSubTable10k_SelectionChange)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
