#include "Pelko/views/sqs/SQSMessagesTab.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/shared/TextTrimming.h"
#include "Pelko/viewmodels/sqs/SQSViewModel.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/TableModel.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace pelko {

QString messageBodyPreview(const std::string& body) { return graphemesCut(qs(body), 100); }

SQSMessagesTab::SQSMessagesTab(SQSViewModel* viewModel, BottomTabPanel* panel)
    : vm_(viewModel),
      panel_(panel),
      receive_(new QPushButton(pelkoIcon(QStringLiteral("tray.and.arrow.down.fill")), QStringLiteral("Receive Messages"))),
      model_(new ListTableModel<SQSMessageRow>([](const SQSMessageRow& r) { return qs(r.message.messageId); })) {
    setObjectName(QStringLiteral("sqsMessagesTab"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 6);
    receive_->setObjectName(QStringLiteral("receiveMessagesButton"));
    receive_->setAutoDefault(false);
    receive_->setFont(captionFont());
    row->addWidget(receive_);
    row->addStretch(1);

    using Column = TableColumn<SQSMessageRow>;
    model_->setColumns({
        Column::text(QStringLiteral("Message ID"), [](const SQSMessageRow& r) { return qs(r.message.messageId); })
            .mono()
            .oneLine()
            .widths(150, 250),
        Column::text(QStringLiteral("Body"), [](const SQSMessageRow& r) { return r.bodyPreview; })
            .mono()
            .oneLine()
            .widths(200, 350),
        Column::text(QStringLiteral("Received"),
                     [](const SQSMessageRow& r) { return QStringLiteral("%1x").arg(r.message.approximateReceiveCount); })
            .widths(60, 80),
        Column::text(QStringLiteral("Sent"),
                     [](const SQSMessageRow& r) {
                         return r.message.sentTimestamp ? abbreviatedDateTime(*r.message.sentTimestamp)
                                                        : QStringLiteral("-");
                     })
            .toned([](const SQSMessageRow& r) { return r.message.sentTimestamp ? CellTone::primary : CellTone::secondary; })
            .oneLine()
            .widths(120, 180),
    });
    table_ = new SubTable(model_);
    model_->setParent(table_);
    table_->applyColumnWidths();

    tab_ = panel_->addTab(QStringLiteral("Messages"), table_, this);
    panel_->stack(tab_)->setLoadingText(QStringLiteral("Loading messages..."));
    panel_->setEmptyState(tab_, QStringLiteral("tray"), QStringLiteral("No Messages"),
                          QStringLiteral("Click \"Receive Messages\" to peek at messages in the queue."));

    connect(receive_, &QPushButton::clicked, this, &SQSMessagesTab::receiveMessages);
    connect(&vm_->messagesFetch(), &SideFetchBase::changed, this, &SQSMessagesTab::refresh);
    refresh();
}

void SQSMessagesTab::setQueueUrl(const QString& queueUrl) {
    queueUrl_ = queueUrl;
    refresh();
}

void SQSMessagesTab::receiveMessages() {
    if (queueUrl_.isEmpty() || vm_->isLoadingMessages()) return;
    vm_->loadMessages(queueUrl_, SQSViewModel::kMessagesPerReceive);
}

void SQSMessagesTab::refresh() {
    std::vector<SQSMessageRow> rows;
    rows.reserve(vm_->messages().size());
    for (const SQSMessage& m : vm_->messages()) rows.push_back({m, messageBodyPreview(m.body)});
    model_->setItems(std::move(rows));
    const bool loading = vm_->isLoadingMessages();
    receive_->setEnabled(!loading && !queueUrl_.isEmpty());
    ContentStack::State state;
    state.loading = loading;
    state.empty = vm_->messages().empty();
    panel_->setState(tab_, state);
}

}  // namespace pelko
