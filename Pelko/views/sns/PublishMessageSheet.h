#pragma once
// The sheet that publishes one message to a topic: an optional subject, the body and, for a FIFO
// topic, the message group ID (required) and an optional deduplication ID. "Publish" waits for a
// body (and a group ID on a FIFO topic) that holds more than blanks, and while the screen's view
// model runs an action. The body goes as typed; the subject only when it is not blank, the FIFO ids
// only when typed. On success the topic screen shows "Message published: " + the id and the sheet
// closes; a failure shows in the sheet, which keeps its input.

#include "Pelko/models/sns/SNSTopic.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/FormSheet.h"

class QLineEdit;

namespace pelko {

class SNSViewModel;

class PublishMessageSheet : public FormSheet {
    Q_OBJECT
public:
    PublishMessageSheet(const SNSTopic& topic, SNSViewModel* viewModel, QWidget* parent = nullptr);

    bool canPublish() const;

    QLineEdit* subjectField() const { return subject_; }
    // The body editor takes a message of any size AWS allows (256 KB, on one line) without blocking.
    LargeTextEditor* bodyEditor() const { return body_; }
    // nullptr for a standard topic.
    QLineEdit* groupIdField() const { return groupId_; }
    QLineEdit* deduplicationIdField() const { return deduplicationId_; }

private:
    void publish();

    SNSTopic topic_;
    SNSViewModel* vm_;
    QLineEdit* subject_;
    LargeTextEditor* body_;
    QLineEdit* groupId_ = nullptr;
    QLineEdit* deduplicationId_ = nullptr;
};

}  // namespace pelko
