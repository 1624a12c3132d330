#pragma once
// "Send Message": a body (first, its label right above it), a delivery delay and, for a FIFO queue, a message group id and an
// optional deduplication id. "Send" sends with the screen's client and keeps the sheet open: a
// success shows "Message Sent" with the new message's id, a failure its text, and the form keeps
// its input so the user can send again. The body and the ids are sent as typed; a delay is sent
// only above 0.

#include "Pelko/models/sqs/SQSQueue.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/FormSheet.h"

#include <optional>

class QLabel;
class QLineEdit;
class QWidget;

namespace pelko {

class SQSViewModel;
class StepperField;

class SendMessageSheet : public FormSheet {
    Q_OBJECT
public:
    static constexpr int kWidth = 500;
    static constexpr int kStandardHeight = 420;
    static constexpr int kFifoHeight = 520;

    SendMessageSheet(const SQSQueue& queue, SQSViewModel* viewModel, QWidget* parent = nullptr);

    bool canSend() const;
    const std::optional<QString>& sentMessageId() const { return sentMessageId_; }

    // The body editor takes a body of any size AWS allows (1 MiB, on one line) without blocking.
    LargeTextEditor* bodyField() const { return body_; }
    QLabel* bodyLabel() const { return bodyLabel_; }
    StepperField* delayField() const { return delay_; }
    QLineEdit* groupIdField() const { return groupId_; }
    QLineEdit* deduplicationIdField() const { return deduplicationId_; }
    QWidget* fifoSection() const { return fifoSection_; }
    QWidget* successRow() const { return successRow_; }
    QLabel* sentIdLabel() const { return sentId_; }

private:
    void send();

    SQSQueue queue_;
    SQSViewModel* vm_;
    LargeTextEditor* body_;
    QWidget* bodyBox_ = nullptr;
    QLabel* bodyLabel_ = nullptr;
    StepperField* delay_;
    QLineEdit* groupId_;
    QLineEdit* deduplicationId_;
    QWidget* fifoSection_;
    QWidget* successRow_;
    QLabel* sentId_;
    std::optional<QString> sentMessageId_;
};

}  // namespace pelko
