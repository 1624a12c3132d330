#pragma once
// The "Actions" menu of the queue inspector: "Send Message" and "Edit Attributes" open their
// sheets, "Purge" asks "Purge Queue?" and "Delete Queue" asks "Delete Queue?" first. The whole menu
// waits, with a small spinner beside it, while any action of the screen runs. A confirmation
// answered after the profile or region changed sends nothing, and a change of either closes what
// is open.

#include "Pelko/models/sqs/SQSQueue.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QAction;
class QMenu;
class QMessageBox;
class QToolButton;

namespace pelko {

class BusyIndicator;
class EditQueueAttributesSheet;
class SQSViewModel;
class SendMessageSheet;

class SQSQueueActionButtons : public QWidget {
    Q_OBJECT
public:
    explicit SQSQueueActionButtons(SQSViewModel* viewModel, QWidget* parent = nullptr);

    void setQueue(const SQSQueue& queue);

    // What the menu items do.
    void openSendMessageSheet();
    void openEditAttributesSheet();
    void confirmPurge();
    void confirmDelete();
    static QString purgeMessage(const QString& queueName);
    static QString deleteMessage(const QString& queueName);

    QToolButton* menuButton() const { return button_; }
    QMenu* menu() const { return menu_; }
    // The menu's item with that text ("Purge"); nullptr when none.
    QAction* action(const QString& text) const;
    BusyIndicator* busyIndicator() const { return busy_; }
    SendMessageSheet* sendMessageSheet() const;
    EditQueueAttributesSheet* editAttributesSheet() const;
    QMessageBox* confirmation() const;

private:
    void refresh();
    void closeOpen();

    SQSViewModel* vm_;
    std::optional<SQSQueue> queue_;
    QMenu* menu_;
    QToolButton* button_;
    BusyIndicator* busy_;
    QPointer<SendMessageSheet> sendSheet_;
    QPointer<EditQueueAttributesSheet> editSheet_;
    QPointer<QMessageBox> confirmation_;
};

}  // namespace pelko
