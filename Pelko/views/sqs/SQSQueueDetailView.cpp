/*
 * Fills the inspector with one queue's header, actions, property rows and tags. The rows are
 * created once from an empty queue, and setQueue() later writes new values into them by position,
 * so properties() serves both as the layout and as the source of values. Tags take a separate
 * path: they come from the view model, which holds them for the selected queue, and refreshTags()
 * shows them only while that selection and the queue shown here are the same.
 */
#include "Pelko/views/sqs/SQSQueueDetailView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/sqs/SQSViewModel.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TagSection.h"
#include "Pelko/views/frame/TextStyles.h"
#include "Pelko/views/sqs/SQSQueueActionButtons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace pelko {

namespace {

// A property that does not apply is marked as not shown but stays in the list, so the positions of
// the others do not shift.
struct Property {
    QString label;
    QString value;
    bool shown = true;
};

QString seconds(std::int64_t n) { return QStringLiteral("%1s").arg(n); }

// An absent time gives an empty text; the row it belongs to is hidden in that case.
QString dateText(const std::optional<aws::TimePoint>& time) { return time ? abbreviatedDateTime(*time) : QString(); }

// The property rows in order. "Queue URL" and "ARN" carry copy buttons; the deduplication row
// shows for FIFO queues only, the dates only when the queue has them.
std::vector<Property> properties(const SQSQueue& q) {
    // Each call must return the same number of entries in the same order, whatever the queue,
    // because setQueue() pairs entry i with row i. For a standard queue the deduplication entry at
    // index 11 is still present, only hidden, so "Redrive Policy" stays at 12. A new property can
    // go anywhere in the list without other changes, but not conditionally.
    return {
        {QStringLiteral("Queue Name"), qs(q.queueName)},
        {QStringLiteral("Queue URL"), qs(q.queueUrl)},
        {QStringLiteral("ARN"), qs(q.queueArn)},
        {QStringLiteral("Type"), q.isFifo ? QStringLiteral("FIFO") : QStringLiteral("Standard")},
        {QStringLiteral("Approximate Messages"), QString::number(q.approximateMessageCount)},
        {QStringLiteral("In Flight"), QString::number(q.approximateMessagesNotVisible)},
        {QStringLiteral("Delayed"), QString::number(q.approximateMessagesDelayed)},
        {QStringLiteral("Visibility Timeout"), seconds(q.visibilityTimeout)},
        {QStringLiteral("Delay Seconds"), seconds(q.delaySeconds)},
        {QStringLiteral("Max Message Size"), qs(q.maximumMessageSizeText())},
        {QStringLiteral("Retention Period"), qs(q.retentionPeriodText())},
        {QStringLiteral("Content-Based Deduplication"),
         q.contentBasedDeduplication ? QStringLiteral("Yes") : QStringLiteral("No"), q.isFifo},
        {QStringLiteral("Redrive Policy"), qs(q.redrivePolicy)},
        {QStringLiteral("Created"), dateText(q.createdTimestamp), q.createdTimestamp.has_value()},
        {QStringLiteral("Last Modified"), dateText(q.lastModifiedTimestamp), q.lastModifiedTimestamp.has_value()},
    };
}

}  // namespace

SQSQueueDetailView::SQSQueueDetailView(SQSViewModel* viewModel, QWidget* parent)
    : ResourceInspector(parent),
      vm_(viewModel),
      badge_(new CapsuleBadge),
      actions_(new SQSQueueActionButtons(viewModel)) {
    setObjectName(QStringLiteral("sqsQueueDetailView"));
    QVBoxLayout* column = this->column();

    badge_->setObjectName(QStringLiteral("queueTypeBadge"));
    addHeader({.badge = badge_});
    addActionRow(column, {actions_});

    QVBoxLayout* section = addInspectorSection(column, QStringLiteral("Properties"));
    // Only the labels and the order matter here; the values are those of an empty queue until
    // setQueue() replaces them.
    for (const Property& p : properties(SQSQueue{})) {
        PropertyRow* row = nullptr;
        // The rows are picked by label text, so these strings must stay equal to the ones in
        // properties(). A changed label would quietly turn the row into an ordinary one.
        if (p.label == QLatin1String("Queue URL") || p.label == QLatin1String("ARN")) row = new PropertyRow(p.label, p.value, p.label);
        else row = propertyRowBody(p.label, p.value);
        rows_.push_back(row);
        section->addWidget(row);
    }
    // The policy can be a long text. The lookup skips hidden rows, and it works here because none
    // has been hidden yet.
    if (PropertyRow* policy = propertyRow(QStringLiteral("Redrive Policy"))) policy->valueWidget()->setWordWrap(true);

    // The function reads queue_ when it is called, so it follows later setQueue() calls; before
    // the first one it gives an empty string.
    addTags(*vm_, [this] { return queue_ ? qs(queue_->queueUrl) : QString(); });
    column->addStretch(1);

    connect(&vm_->tagsFetch(), &SideFetchBase::changed, this, &SQSQueueDetailView::refreshTags);
    // The selection matters as much as the fetch: moving it away from the shown queue must clear
    // the tags even if no fetch has changed.
    connect(vm_, &ListViewModelBase::selectedIdsChanged, this, &SQSQueueDetailView::refreshTags);
    refreshTags();
}

void SQSQueueDetailView::setQueue(const SQSQueue& queue) {
    queue_ = queue;
    showHeader(qs(queue.queueName));
    badge_->setText(queue.isFifo ? QStringLiteral("FIFO") : QStringLiteral("Standard"));
    badge_->setColor(queue.isFifo ? systemColor(SystemColor::orange) : secondaryTextColor());
    actions_->setQueue(queue);
    const auto values = properties(queue);
    // The row count was fixed in the constructor, and values has the same length, so one index
    // serves both.
    for (size_t i = 0; i < rows_.size(); ++i) {
        rows_[i]->setValue(values[i].value);
        rows_[i]->setVisible(values[i].shown);
    }
    // The tag target depends on queue_, which has just changed, so the section is worked out again
    // even without a signal.
    refreshTags();
}

PropertyRow* SQSQueueDetailView::propertyRow(const QString& label) const {
    for (PropertyRow* row : rows_) {
        // isHidden() is true only for a row hidden explicitly. A row therefore counts as showing
        // even while the whole inspector is not on screen.
        if (row->label() == label && !row->isHidden()) return row;
    }
    return nullptr;
}

// The shown queue and the list's selection can differ for a while, for instance when the selection
// is cleared and this view keeps its last queue. Tag changes then have no target. The last check
// also requires that the selected id still belongs to a queue the view model can return.
std::optional<QString> SQSQueueDetailView::tagTarget() const {
    if (!queue_) return std::nullopt;
    const QString url = qs(queue_->queueUrl);
    if (vm_->selectedId() != url || !vm_->selectedQueue()) return std::nullopt;
    return url;
}

void SQSQueueDetailView::refreshTags() {
    const bool current = tagTarget().has_value();
    tags_->setLoading(current && vm_->isLoadingTags());
    tags_->setActionsEnabled(current);
    // Without a current target the list is emptied, so the tags of another queue never appear
    // under this one's name.
    tags_->setTags(current ? tagEntries(vm_->queueTags()) : QList<TagEntry>{});
}

}  // namespace pelko

#include "moc_SQSQueueDetailView.cpp"
