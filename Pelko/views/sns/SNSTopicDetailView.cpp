/*
 * Fills the inspector in two steps: the constructor lays out every row once with blank values, and
 * setTopic() then writes a topic's values into those same widgets. The topic is stored twice, here
 * for the tags and in the action buttons for publishing and deleting, and setTopic() keeps both
 * copies in step. Tags take a separate path: they come from the view model's fetch and are redrawn
 * by refreshTags() whenever that fetch or the selection changes.
 */
#include "Pelko/views/sns/SNSTopicDetailView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/sns/SNSViewModel.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/ResourceTags.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TagSection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace pelko {

namespace {

// Serves both the badge and the "Type" row, so the two cannot disagree.
QString typeText(const SNSTopic& topic) { return topic.isFifo ? QStringLiteral("FIFO") : QStringLiteral("Standard"); }

// The "Properties" rows, in order; "ARN" carries the copy button.
std::vector<std::pair<QString, QString>> propertyRows(const SNSTopic& topic) {
    // setTopic() matches these entries to the built rows by position. The list must have the same
    // length and order for every topic, so a row that applies to some topics only does not belong
    // here; see deduplicationRow_ for that case.
    return {
        {QStringLiteral("Topic Name"), qs(topic.topicName)},
        {QStringLiteral("Display Name"), qs(topic.displayName)},
        {QStringLiteral("ARN"), qs(topic.topicArn)},
        {QStringLiteral("Owner"), qs(topic.owner)},
        {QStringLiteral("Type"), typeText(topic)},
        // Plain integers: no grouping separators.
        {QStringLiteral("Subscriptions Confirmed"), QString::number(topic.subscriptionsConfirmed)},
        {QStringLiteral("Subscriptions Pending"), QString::number(topic.subscriptionsPending)},
        {QStringLiteral("Subscriptions Deleted"), QString::number(topic.subscriptionsDeleted)},
    };
}

}  // namespace

// ---- SNSTopicActionButtons

SNSTopicActionButtons::SNSTopicActionButtons(SNSViewModel* viewModel, BusyIndicator* busy, QWidget* parent)
    : QWidget(parent),
      vm_(viewModel),
      publish_(actionButton(QStringLiteral("paperplane.fill"), QStringLiteral("Publish Message"),
                            QStringLiteral("publishButton"))),
      delete_(actionButton(QStringLiteral("trash.fill"), QStringLiteral("Delete"), QStringLiteral("deleteButton"))),
      busy_(busy) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(publish_);
    row->addWidget(delete_);
    // The indicator is handed in by the inspector. Adding it to this layout makes it a child of
    // this widget, which shows it only while an action runs.
    row->addWidget(busy_);
    row->addStretch(1);
    connect(publish_, &QPushButton::clicked, this, &SNSTopicActionButtons::openPublishSheet);
    connect(delete_, &QPushButton::clicked, this, &SNSTopicActionButtons::confirmDelete);
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &SNSTopicActionButtons::refreshBusy);
    // Sets the buttons for an action that may already be running when the row is built.
    refreshBusy();
}

// Keeps a copy. Until the first call there is no topic, and both buttons do nothing when clicked.
void SNSTopicActionButtons::setTopic(const SNSTopic& topic) { topic_ = topic; }

void SNSTopicActionButtons::openPublishSheet() {
    if (!topic_) return;
    // At most one publish sheet is kept: one still open is closed before its pointer is
    // overwritten.
    if (sheet_) sheet_->close();
    sheet_ = new PublishMessageSheet(*topic_, vm_, window());
    sheet_->open();
}

void SNSTopicActionButtons::confirmDelete() {
    if (!topic_) return;
    // The name in the question and the ARN in the action are taken from the same topic at the same
    // moment. A later setTopic() changes topic_ but not the open dialog, so the topic deleted is
    // the one that was asked about.
    confirmation_ = confirmAction(
        this, QStringLiteral("Delete Topic?"),
        QStringLiteral("This will permanently delete %1. This action cannot be undone.").arg(qs(topic_->topicName)),
        QStringLiteral("Delete"),
        vm_->whileContextUnchanged([vm = vm_, arn = qs(topic_->topicArn)] { vm->deleteTopic(arn); }));
}

void SNSTopicActionButtons::refreshBusy() {
    const bool busy = vm_->isPerformingAction();
    publish_->setEnabled(!busy);
    delete_->setEnabled(!busy);
    busy_->setVisible(busy);
}

// ---- SNSTopicDetailView

SNSTopicDetailView::SNSTopicDetailView(SNSViewModel* viewModel, QWidget* parent)
    : ResourceInspector(parent), vm_(viewModel), badge_(new CapsuleBadge) {
    setObjectName(QStringLiteral("topicDetailView"));
    QVBoxLayout* column = inspectorColumn(this);
    addResourceHeader(column, title_, nullptr, badge_);

    actions_ = new SNSTopicActionButtons(vm_, busy_);
    column->addWidget(actions_);
    column->addWidget(horizontalDivider());

    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    // An empty topic is enough here, since only the labels and their order matter; setTopic()
    // replaces the values.
    for (const auto& [label, value] : propertyRows(SNSTopic{})) {
        // Only the "ARN" row is built with the third argument. copyArnButton() looks the row up by
        // the same text, so renaming the label in propertyRows() means changing it here and there
        // too.
        auto* row = label == QLatin1String("ARN") ? new PropertyRow(label, value, label) : propertyRowBody(label, value);
        rows_.push_back(row);
        properties->addWidget(row);
    }
    // Kept out of rows_ because it is hidden for standard topics and would break the match by
    // position.
    deduplicationRow_ = propertyRowBody(QStringLiteral("Content-Based Deduplication"), QString());
    properties->addWidget(deduplicationRow_);
    column->addWidget(horizontalDivider());

    column->addWidget(tags_);
    column->addStretch(1);

    // The callback reads topic_ each time it is called, so one binding serves every topic shown
    // later. Before the first topic it gives an empty string.
    bindResourceTags(*tags_, *vm_, [this] { return topic_ ? qs(topic_->topicArn) : QString(); });
    connect(&vm_->tagsFetch(), &SideFetchBase::changed, this, &SNSTopicDetailView::refreshTags);
    connect(vm_, &ListViewModelBase::selectedIdsChanged, this, &SNSTopicDetailView::refreshTags);
}

void SNSTopicDetailView::setTopic(const SNSTopic& topic) {
    topic_ = topic;
    title_->setText(qs(topic.topicName));
    badge_->setText(typeText(topic));
    badge_->setColor(topic.isFifo ? systemColor(SystemColor::orange) : secondaryTextColor());
    const auto values = propertyRows(topic);
    // The ninth row, deduplication, is set separately below; this loop covers the eight from
    // propertyRows().
    for (size_t i = 0; i < rows_.size(); ++i) rows_[i]->setValue(values[i].second);
    deduplicationRow_->setValue(yesNo(topic.contentBasedDeduplication));
    deduplicationRow_->setVisible(topic.isFifo);
    actions_->setTopic(topic);
    refreshTags();
}

CopyButton* SNSTopicDetailView::copyArnButton() const { return propertyRow(QStringLiteral("ARN"))->copyButton(); }

void SNSTopicDetailView::refreshTags() {
    const TagMap& tags = vm_->topicTags();
    tags_->setTags(tagEntries(tags));
    // Loading is shown only while there are no tags, so tags already listed stay visible during a
    // reload.
    tags_->setLoading(vm_->isLoadingTags() && tags.empty());
}

}  // namespace pelko

#include "moc_SNSTopicDetailView.cpp"
