/*
 * Edits the settings of an existing queue: the rows start from the queue's current values, and on
 * "Save" only what settings_ reports as changed goes to the view model.
 */
#include "Pelko/views/sqs/EditQueueAttributesSheet.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/sqs/SQSViewModel.h"
#include "Pelko/views/sqs/QueueSettingsRows.h"

namespace pelko {

EditQueueAttributesSheet::EditQueueAttributesSheet(const SQSQueue& queue, SQSViewModel* viewModel, QWidget* parent)
    : FormSheet(QStringLiteral("Edit Queue Attributes"), QStringLiteral("Save"), parent), queue_(queue), vm_(viewModel) {
    setObjectName(QStringLiteral("editQueueAttributesSheet"));
    setFixedSize(450, 380);
    // The braces fill the settings by position, so their order must match the fields of
    // QueueSettings.
    settings_ = new QueueSettingsRows(formLayout(),
                                      {queue.visibilityTimeout, queue.messageRetentionPeriod, queue.delaySeconds,
                                       queue.maximumMessageSize},
                                      this);
    followBusyOf(vm_);
    connect(this, &FormSheet::submitted, this, &EditQueueAttributesSheet::save);
}

void EditQueueAttributesSheet::save() {
    const SQSViewModel::AttributeChanges changes = settings_->changes();
    // Nothing changed: nothing to send.
    if (changes.empty()) return accept();
    const QString url = qs(queue_.queueUrl);
    // Both the URL and the changes are copied into the operation. The reply arrives through done,
    // with the failure text taken from the result.
    runOperation([this, url, changes](OperationDone done) {
        vm_->updateQueueAttributes(url, changes, [done](AsyncResult<void> r) { done(failureText(r)); });
    });
}

}  // namespace pelko

#include "moc_EditQueueAttributesSheet.cpp"
