#pragma once
// The inspector of the queue screen: the queue's name and type, its "Actions" menu, its properties
// with copyable URL and ARN, and its tags as SQS has them, with adding and deleting one key at a
// time. The tags show once SQS has answered for the queue; tag changes act only on the queue the
// list still has selected, and wait while another action of the screen runs.
//
// The widgets live as long as the inspector: showing another queue only changes their texts, so an
// open tag editor stays open.

#include "Pelko/models/sqs/SQSQueue.h"
#include "Pelko/views/frame/ResourceInspector.h"

#include <QString>

#include <optional>
#include <vector>

class QLabel;

namespace pelko {

class CapsuleBadge;
class PropertyRow;
class SQSQueueActionButtons;
class SQSViewModel;
class TagSection;

class SQSQueueDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit SQSQueueDetailView(SQSViewModel* viewModel, QWidget* parent = nullptr);

    void setQueue(const SQSQueue& queue);
    const std::optional<SQSQueue>& queue() const { return queue_; }

    CapsuleBadge* typeBadge() const { return badge_; }
    SQSQueueActionButtons* actionButtons() const { return actions_; }
    // The property row with that label while it shows; nullptr otherwise.
    PropertyRow* propertyRow(const QString& label) const;

private:
    void refreshTags();
    // The shown queue's URL while it is still the list's selected queue.
    std::optional<QString> tagTarget() const;

    SQSViewModel* vm_;
    std::optional<SQSQueue> queue_;
    CapsuleBadge* badge_;
    SQSQueueActionButtons* actions_;
    std::vector<PropertyRow*> rows_;
};

}  // namespace pelko
