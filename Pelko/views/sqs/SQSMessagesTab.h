#pragma once
// The "Messages" tab under the queue table: a look at up to ten waiting messages of the selected
// queue, fetched only when the user presses "Receive Messages", without hiding or deleting them.
// The tab is the row holding that button; the table under it lives in the panel's ContentStack.

#include "Pelko/models/sqs/SQSMessage.h"

#include <QString>
#include <QWidget>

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
    void setQueueUrl(const QString& queueUrl);
    const QString& queueUrl() const { return queueUrl_; }

    // What the button does.
    void receiveMessages();

    QPushButton* receiveButton() const { return receive_; }
    SubTable* table() const { return table_; }
    ListTableModel<SQSMessageRow>* tableModel() const { return model_; }
    int tabIndex() const { return tab_; }

private:
    void refresh();

    SQSViewModel* vm_;
    BottomTabPanel* panel_;
    QPushButton* receive_;
    ListTableModel<SQSMessageRow>* model_;
    SubTable* table_;
    QString queueUrl_;
    int tab_ = 0;
};

}  // namespace pelko
