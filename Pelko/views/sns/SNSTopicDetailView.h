#pragma once
// The topic screen's inspector: the topic's name and kind (a "FIFO" or "Standard" badge), its
// actions (SNSTopicActionButtons: publish a message, delete the topic), its properties with a
// copyable ARN, and its tags, which are added and deleted one key at a time. The tags are the view
// model's, read when the topic was selected. The changing buttons wait while the view model runs
// an action.

#include "Pelko/models/sns/SNSTopic.h"
#include "Pelko/views/frame/ResourceInspector.h"
#include "Pelko/views/sns/PublishMessageSheet.h"

#include <QPointer>

#include <optional>
#include <vector>

#include <QMessageBox>
class QPushButton;

namespace pelko {

class BusyIndicator;
class CapsuleBadge;
class CopyButton;
class SNSViewModel;

// The inspector's row of topic actions. It owns the delete confirmation and the publish sheet.
class SNSTopicActionButtons : public QWidget {
    Q_OBJECT
public:
    SNSTopicActionButtons(SNSViewModel* viewModel, BusyIndicator* busy, QWidget* parent = nullptr);

    void setTopic(const SNSTopic& topic);

    void openPublishSheet();
    void confirmDelete();

    QPushButton* publishButton() const { return publish_; }
    QPushButton* deleteButton() const { return delete_; }
    QMessageBox* deleteConfirmation() const { return confirmation_; }
    PublishMessageSheet* publishSheet() const { return sheet_; }

private:
    void refreshBusy();

    SNSViewModel* vm_;
    std::optional<SNSTopic> topic_;
    QPushButton* publish_;
    QPushButton* delete_;
    BusyIndicator* busy_;
    QPointer<QMessageBox> confirmation_;
    QPointer<PublishMessageSheet> sheet_;
};

class SNSTopicDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit SNSTopicDetailView(SNSViewModel* viewModel, QWidget* parent = nullptr);

    void setTopic(const SNSTopic& topic);

    CapsuleBadge* typeBadge() const { return badge_; }
    SNSTopicActionButtons* actionButtons() const { return actions_; }
    CopyButton* copyArnButton() const;

private:
    void refreshTags();

    SNSViewModel* vm_;
    std::optional<SNSTopic> topic_;
    CapsuleBadge* badge_;
    SNSTopicActionButtons* actions_;
    std::vector<PropertyRow*> rows_;
    PropertyRow* deduplicationRow_ = nullptr;
};

}  // namespace pelko
