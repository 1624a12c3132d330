#pragma once
// "Edit Queue Attributes": the queue's visibility timeout, retention period, delivery delay and
// maximum message size, started from the queue's values (the size as whole kilobytes). "Save"
// brings each value into the range SQS accepts and sets, with one call, only those the user
// changed (none changed: it closes and sends nothing); it closes on success and shows the error
// otherwise. The list keeps the old values until the next load.

#include "Pelko/models/sqs/SQSQueue.h"
#include "Pelko/views/frame/FormSheet.h"

namespace pelko {

class QueueSettingsRows;
class SQSViewModel;

class EditQueueAttributesSheet : public FormSheet {
    Q_OBJECT
public:
    EditQueueAttributesSheet(const SQSQueue& queue, SQSViewModel* viewModel, QWidget* parent = nullptr);

    QueueSettingsRows* settings() const { return settings_; }

private:
    void save();

    SQSQueue queue_;
    SQSViewModel* vm_;
    QueueSettingsRows* settings_;
};

}  // namespace pelko
