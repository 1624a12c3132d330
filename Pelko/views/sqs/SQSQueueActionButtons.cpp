/*
 * Offers the actions for one queue and keeps track of the sheet or question each of them opened.
 * The owner supplies the queue through setQueue(); until then the button is disabled and the
 * handlers return early. The work itself is done by the view model, whose busy signal drives
 * refresh() and whose context signal drives closeOpen(). What is open is held in guarded pointers,
 * which turn null when the dialog is destroyed.
 */
#include "Pelko/views/sqs/SQSQueueActionButtons.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/sqs/SQSViewModel.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/sqs/EditQueueAttributesSheet.h"
#include "Pelko/views/sqs/SendMessageSheet.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QMessageBox>
#include <QToolButton>

namespace pelko {

SQSQueueActionButtons::SQSQueueActionButtons(SQSViewModel* viewModel, QWidget* parent)
    : QWidget(parent), vm_(viewModel), menu_(new QMenu(this)), busy_(new BusyIndicator(14)) {
    menu_->addAction(pelkoIcon(QStringLiteral("paperplane.fill")), QStringLiteral("Send Message"), this,
                     &SQSQueueActionButtons::openSendMessageSheet);
    menu_->addAction(pelkoIcon(QStringLiteral("slider.horizontal.3")), QStringLiteral("Edit Attributes"), this,
                     &SQSQueueActionButtons::openEditAttributesSheet);
    menu_->addSeparator();
    menu_->addAction(pelkoIcon(QStringLiteral("trash.fill")), QStringLiteral("Purge"), this,
                     &SQSQueueActionButtons::confirmPurge);
    menu_->addAction(pelkoIcon(QStringLiteral("xmark.bin.fill")), QStringLiteral("Delete Queue"), this,
                     &SQSQueueActionButtons::confirmDelete);
    button_ = actionsMenuButton(menu_);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(button_);
    row->addWidget(busy_);
    row->addStretch(1);
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &SQSQueueActionButtons::refresh);
    // The context signal closes dialogs, while the busy signal above only changes the button and
    // the spinner.
    connect(vm_, &SQSViewModel::contextChanged, this, &SQSQueueActionButtons::closeOpen);
    refresh();
}

// These getters are defined here and not in the header because QPointer casts down from QObject,
// which needs the complete classes.
SendMessageSheet* SQSQueueActionButtons::sendMessageSheet() const { return sendSheet_; }
EditQueueAttributesSheet* SQSQueueActionButtons::editAttributesSheet() const { return editSheet_; }
QMessageBox* SQSQueueActionButtons::confirmation() const { return confirmation_; }

// Matches the whole visible text, case included, so renaming a menu item also changes what callers
// must pass.
QAction* SQSQueueActionButtons::action(const QString& text) const {
    for (QAction* a : menu_->actions()) {
        if (a->text() == text) return a;
    }
    return nullptr;
}

// Replaces the copy used by the next action. A question that is already open keeps the URL it
// captured.
void SQSQueueActionButtons::setQueue(const SQSQueue& queue) {
    queue_ = queue;
    refresh();
}

void SQSQueueActionButtons::refresh() {
    const bool idle = !vm_->isPerformingAction();
    // Both conditions are needed: the view model can be idle before any queue was set, and a set
    // queue does not mean it is idle.
    button_->setEnabled(queue_ && idle);
    busy_->setVisible(!idle);
}

void SQSQueueActionButtons::closeOpen() {
    // Rejecting counts as cancelling, so a pending purge or delete is not carried out. Dialogs
    // already destroyed are null here and are skipped.
    if (confirmation_) confirmation_->reject();
    if (sendSheet_) sendSheet_->reject();
    if (editSheet_) editSheet_->reject();
}

void SQSQueueActionButtons::openSendMessageSheet() {
    if (!queue_) return;
    // At most one sheet of this kind is tracked, so the earlier one is closed before its pointer
    // is overwritten; otherwise closeOpen() could no longer reach it.
    if (sendSheet_) sendSheet_->close();
    sendSheet_ = new SendMessageSheet(*queue_, vm_, window());
    sendSheet_->open();
}

void SQSQueueActionButtons::openEditAttributesSheet() {
    if (!queue_) return;
    if (editSheet_) editSheet_->close();
    editSheet_ = new EditQueueAttributesSheet(*queue_, vm_, window());
    // open() returns at once and leaves the sheet modal to its window, so the sheet lives on the
    // heap with that window as its parent.
    editSheet_->open();
}

QString SQSQueueActionButtons::purgeMessage(const QString& queueName) {
    return QStringLiteral("This will delete all messages in %1. This action cannot be undone.").arg(queueName);
}

QString SQSQueueActionButtons::deleteMessage(const QString& queueName) {
    return QStringLiteral("Are you sure you want to delete %1? This action cannot be undone.").arg(queueName);
}

void SQSQueueActionButtons::confirmPurge() {
    if (!queue_) return;
    // The URL is copied now because queue_ can be replaced while the question is open. The purge
    // then still goes to the queue named in the question, not to the one selected later. The
    // wrapper around the callback covers the other change, that of profile or region.
    const QString url = qs(queue_->queueUrl);
    confirmation_ = confirmAction(this, QStringLiteral("Purge Queue?"), purgeMessage(qs(queue_->queueName)),
                                  QStringLiteral("Purge"), vm_->whileContextUnchanged([this, url] { vm_->purgeQueue(url); }));
}

void SQSQueueActionButtons::confirmDelete() {
    if (!queue_) return;
    // Same pattern as confirmPurge(): the user reads the name, the request uses the URL, and both
    // are taken from the queue at the moment of asking.
    const QString url = qs(queue_->queueUrl);
    confirmation_ = confirmAction(this, QStringLiteral("Delete Queue?"), deleteMessage(qs(queue_->queueName)),
                                  QStringLiteral("Delete"), vm_->whileContextUnchanged([this, url] { vm_->deleteQueue(url); }));
}

}  // namespace pelko

#include "moc_SQSQueueActionButtons.cpp"
