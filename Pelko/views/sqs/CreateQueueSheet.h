#pragma once
// "Create Queue": a name, the type (standard or FIFO), the four queue settings and, for a FIFO
// queue, content-based deduplication. "Create" creates the queue in the screen's account and region
// on a client built anew, lists the queues again and closes; a failure stays open with its text.
// A FIFO queue's name gets ".fifo" added when it lacks it, which the sheet says while the name is
// typed. The name is sent trimmed of spaces and tabs.

#include "Pelko/views/frame/FormSheet.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace pelko {

class QueueSettingsRows;
class SQSViewModel;

class CreateQueueSheet : public FormSheet {
    Q_OBJECT
public:
    static constexpr int kWidth = 450;
    static constexpr int kStandardHeight = 410;
    static constexpr int kFifoHeight = 470;

    explicit CreateQueueSheet(SQSViewModel* viewModel, QWidget* parent = nullptr);

    bool canCreate() const;

    QLineEdit* nameField() const { return name_; }
    QLabel* suffixNote() const { return suffixNote_; }
    QComboBox* typePicker() const { return type_; }
    QueueSettingsRows* settings() const { return settings_; }
    QGroupBox* fifoSection() const { return fifoSection_; }
    QCheckBox* deduplicationToggle() const { return deduplication_; }
    bool isFifo() const;

private:
    void refreshFifo();
    void create();

    SQSViewModel* vm_;
    QLineEdit* name_;
    QLabel* suffixNote_;
    QComboBox* type_;
    QueueSettingsRows* settings_;
    QGroupBox* fifoSection_;
    QCheckBox* deduplication_;
};

}  // namespace pelko
