#pragma once
// The "Messages" tab under the queue table: a look at up to ten waiting messages of the selected
// queue, fetched only when the user presses "Receive Messages", without hiding or deleting them.
// The tab is the row holding that button; the table under it lives in the panel's ContentStack.
//
// A look is still a receive: it raises every message's receive count. On a queue with a redrive
// policy that count moves messages to the dead-letter queue, so the tab says so beside the button
// and each press asks first, naming the policy's count.

#include "Pelko/models/sqs/SQSMessage.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>

class QLabel;
class QMessageBox;
class QPushButton;

namespace pelko {

class BottomTabPanel;
class SQSViewModel;
class SubTable;
template <typename T>
class ListTableModel;

// One row of the table: the message and its body's preview, cut once.
struct SQSMessageRow {
    SQSMessage message;
    QString bodyPreview;
};

// The first 100 characters a person sees (grapheme clusters) of a body, then "...".
QString messageBodyPreview(const std::string& body);

class SQSMessagesTab : public QWidget {
    Q_OBJECT
public:
    // Adds the tab to `panel` and follows `viewModel`'s messages.
    SQSMessagesTab(SQSViewModel* viewModel, BottomTabPanel* panel);

    // The queue the button asks about (the selected one); empty: the button does nothing.
    // `maxReceiveCount`: the queue's redrive policy's count, none without a policy.
    void setQueueUrl(const QString& queueUrl, std::optional<std::int64_t> maxReceiveCount = std::nullopt);
    const QString& queueUrl() const { return queueUrl_; }

    // What the button does: receives at once, or, on a queue with a redrive policy, after the
    // user confirmed.
    void receiveMessages();

    // The texts of the note and the question for a queue whose policy's count is `count`.
    static QString redriveNote(std::int64_t count);
    static QString receiveQuestion(std::int64_t count);

    QPushButton* receiveButton() const { return receive_; }
    QLabel* redriveNoteLabel() const { return note_; }
    // The open question before a receive; nullptr when none is open.
    QMessageBox* receiveConfirmation() const;
    SubTable* table() const { return table_; }
    ListTableModel<SQSMessageRow>* tableModel() const { return model_; }
    int tabIndex() const { return tab_; }

private:
    void refresh();

    SQSViewModel* vm_;
    BottomTabPanel* panel_;
    QPushButton* receive_;
    QLabel* note_;
    ListTableModel<SQSMessageRow>* model_;
    SubTable* table_;
    QString queueUrl_;
    std::optional<std::int64_t> maxReceiveCount_;
    QPointer<QMessageBox> confirmation_;
    int tab_ = 0;
};

}  // namespace pelko
