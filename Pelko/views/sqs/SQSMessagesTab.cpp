/*
 * Shows the messages the view model last received, and starts a new receive for the selected
 * queue. The owner passes in the queue and its redrive count through setQueueUrl(); a press then
 * either loads at once or goes through a confirmation. Results do not come back from that call:
 * the view model's fetch signals a change, and refresh() rebuilds the rows, the button and the
 * panel state from it. The queue URL and the count held here decide whether the button works,
 * whether the note shows and whether an open question still applies.
 */
#include "Pelko/views/sqs/SQSMessagesTab.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/shared/TextTrimming.h"
#include "Pelko/viewmodels/sqs/SQSViewModel.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace pelko {

QString messageBodyPreview(const std::string& body) { return graphemesCut(qs(body), 100); }

namespace {

// Shared by the note and the question, so both read "after 1 receive" or "after 5 receives".
QString receivesText(std::int64_t count) {
    return count == 1 ? QStringLiteral("1 receive") : QStringLiteral("%1 receives").arg(count);
}

}  // namespace

QString SQSMessagesTab::redriveNote(std::int64_t count) {
    return QStringLiteral("Redrive policy: a message moves to the dead-letter queue after %1. Each receive here counts.")
        .arg(receivesText(count));
}

QString SQSMessagesTab::receiveQuestion(std::int64_t count) {
    return QStringLiteral("Receiving raises the receive count of every message it returns. This queue moves a message "
                          "to its dead-letter queue after %1, so messages received here may leave the queue.")
        .arg(receivesText(count));
}

SQSMessagesTab::SQSMessagesTab(SQSViewModel* viewModel, BottomTabPanel* panel)
    : vm_(viewModel),
      panel_(panel),
      receive_(new QPushButton(pelkoIcon(QStringLiteral("tray.and.arrow.down.fill")), QStringLiteral("Receive Messages"))),
      note_(new QLabel),
      model_(new ListTableModel<SQSMessageRow>([](const SQSMessageRow& r) { return qs(r.message.messageId); })) {
    setObjectName(QStringLiteral("sqsMessagesTab"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 6);
    receive_->setObjectName(QStringLiteral("receiveMessagesButton"));
    // A push button inside a dialog is auto-default and could be pressed by the Enter key; a
    // receive should come from a deliberate press.
    receive_->setAutoDefault(false);
    receive_->setFont(captionFont());
    row->addWidget(receive_);
    note_->setObjectName(QStringLiteral("redriveNote"));
    note_->setTextFormat(Qt::PlainText);
    note_->setFont(captionFont());
    note_->setWordWrap(true);
    setTextColor(note_, systemColor(SystemColor::orange));
    note_->hide();
    row->addWidget(note_);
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
                         // The timestamp is optional. A message without one shows a dash, and the
                         // tone below dims it.
                         return r.message.sentTimestamp ? abbreviatedDateTime(*r.message.sentTimestamp)
                                                        : QStringLiteral("-");
                     })
            .toned([](const SQSMessageRow& r) { return r.message.sentTimestamp ? CellTone::primary : CellTone::secondary; })
            .oneLine()
            .widths(120, 180),
    });
    table_ = new SubTable(model_);
    // The model was created before the table, without an owner. Parenting it to the table makes
    // the two end together.
    model_->setParent(table_);
    table_->applyColumnWidths();

    // The tab index has to be stored before the first refresh(), which passes it to the panel.
    tab_ = panel_->addTab(QStringLiteral("Messages"), table_, this);
    panel_->stack(tab_)->setLoadingText(QStringLiteral("Loading messages..."));
    panel_->setEmptyState(tab_, QStringLiteral("tray"), QStringLiteral("No Messages"),
                          QStringLiteral("Click \"Receive Messages\" to peek at messages in the queue."));

    connect(receive_, &QPushButton::clicked, this, &SQSMessagesTab::receiveMessages);
    connect(&vm_->messagesFetch(), &SideFetchBase::changed, this, &SQSMessagesTab::refresh);
    // No queue is set yet, so this first call leaves the button disabled.
    refresh();
}

// Runs on selection changes and also when the same queue is shown again. An open question survives
// the second case as long as the URL and the count are both unchanged; a count that went from 5 to
// 3 closes it, since its text would be out of date. The comparison has to come before the members
// are overwritten.
void SQSMessagesTab::setQueueUrl(const QString& queueUrl, std::optional<std::int64_t> maxReceiveCount) {
    // A question asked for another queue is not answered for this one.
    if (confirmation_ && (queueUrl != queueUrl_ || maxReceiveCount != maxReceiveCount_)) confirmation_->reject();
    queueUrl_ = queueUrl;
    maxReceiveCount_ = maxReceiveCount;
    note_->setText(maxReceiveCount ? redriveNote(*maxReceiveCount) : QString());
    note_->setVisible(maxReceiveCount.has_value() && !queueUrl.isEmpty());
    refresh();
}

void SQSMessagesTab::receiveMessages() {
    // Repeats the conditions that disable the button, because this method is public and can be
    // called without it.
    if (queueUrl_.isEmpty() || vm_->isLoadingMessages()) return;
    if (!maxReceiveCount_) {
        vm_->loadMessages(queueUrl_, SQSViewModel::kMessagesPerReceive);
        return;
    }
    // One question at a time: a further call while it is open changes nothing.
    if (confirmation_ && confirmation_->isVisible()) return;
    confirmation_ = confirmAction(this, QStringLiteral("Receive Messages?"), receiveQuestion(*maxReceiveCount_),
                                  QStringLiteral("Receive"), [this, url = queueUrl_] {
                                      // The question does not block, so the selection may have
                                      // moved or another load begun by the time it is answered.
                                      // The URL is captured by value and compared with the current
                                      // one, and a mismatch receives nothing.
                                      if (url == queueUrl_ && !vm_->isLoadingMessages())
                                          vm_->loadMessages(url, SQSViewModel::kMessagesPerReceive);
                                  });
}

QMessageBox* SQSMessagesTab::receiveConfirmation() const {
    // The pointer clears itself when the box is destroyed, and a box that is closed but not yet
    // destroyed is hidden; both count as no open question.
    return confirmation_ && confirmation_->isVisible() ? confirmation_.data() : nullptr;
}

// Replaces all rows on each change. The preview is cut here, once per message, so the Body column
// only returns a stored string when it is drawn.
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

#include "moc_SQSMessagesTab.cpp"
