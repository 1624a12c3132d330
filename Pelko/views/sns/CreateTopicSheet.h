#pragma once
// The sheet that creates a topic: its name, an optional display name, the type (Standard or FIFO)
// and, for FIFO, content-based deduplication. "Create" waits for a name that holds more than spaces
// and tabs, and while the screen's view model runs an action. Name and display name go trimmed of
// spaces and tabs; a FIFO name gets ".fifo" unless it ends in it, which a note under the name says
// beforehand. On success the topic list is read again and the sheet closes; a failure shows in the
// sheet, which keeps its input.

#include "Pelko/views/frame/FormSheet.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace pelko {

class SNSViewModel;

class CreateTopicSheet : public FormSheet {
    Q_OBJECT
public:
    explicit CreateTopicSheet(SNSViewModel* viewModel, QWidget* parent = nullptr);

    bool isFifo() const;
    void setFifo(bool fifo);

    QLineEdit* nameField() const { return name_; }
    QLineEdit* displayNameField() const { return displayName_; }
    QComboBox* typePicker() const { return type_; }
    QCheckBox* deduplicationToggle() const { return deduplication_; }
    // "A .fifo suffix will be added automatically."
    QLabel* suffixNote() const { return suffixNote_; }
    QWidget* fifoSection() const { return fifoSection_; }

private:
    void refreshShape();
    void create();

    SNSViewModel* vm_;
    QLineEdit* name_;
    QLabel* suffixNote_;
    QLineEdit* displayName_;
    QComboBox* type_;
    QWidget* fifoSection_;
    QCheckBox* deduplication_;
};

}  // namespace pelko
