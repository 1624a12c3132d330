#pragma once
// The SQS queue screen ("Queues"): the queues of the selected account and region in a searchable
// table sorted on a header click only (a load shows the service's order), the queue inspector
// beside it with the queue's actions and tags, and, while a queue is selected, its "Messages" tab
// under the table. The screen loads when it is shown, when the profile or region changes, and on
// Refresh and retry; "Create queue" opens the create sheet.

#include "Pelko/models/sqs/SQSQueue.h"

#include <QPointer>
#include <QWidget>

namespace pelko {

class AppViewModel;
class BottomTabPanel;
class CreateQueueSheet;
class ListScreenFrame;
class SQSMessagesTab;
class SQSQueueDetailView;
class SQSViewModel;
template <typename T>
class ListTableModel;

class SQSQueueListView : public QWidget {
    Q_OBJECT
public:
    explicit SQSQueueListView(AppViewModel& app, QWidget* parent = nullptr);

    // What "Create queue" does.
    void openCreateSheet();

    SQSViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<SQSQueue>* tableModel() const { return model_; }
    SQSQueueDetailView* detailView() const { return detail_; }
    BottomTabPanel* bottomPanel() const { return panel_; }
    SQSMessagesTab* messagesTab() const { return messages_; }
    CreateQueueSheet* createSheet() const;

private:
    void showSelected(const SQSQueue* queue);

    AppViewModel& app_;
    SQSViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<SQSQueue>* model_;
    SQSQueueDetailView* detail_;
    BottomTabPanel* panel_;
    SQSMessagesTab* messages_;
    QPointer<CreateQueueSheet> createSheet_;
};

}  // namespace pelko
