#include "Pelko/views/sns/SNSSubscriptionListView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/sns/SNSSubscriptionListViewModel.h"
#include "Pelko/viewmodels/sns/SNSViewModel.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/sns/SNSEndpointText.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

// The "Properties" rows, in order; the endpoint and the subscription ARN carry copy buttons.
std::vector<std::pair<QString, QString>> propertyRows(const SNSSubscription& s) {
    return {
        {QStringLiteral("Protocol"), qs(s.protocol)},
        {QStringLiteral("Endpoint"), qs(s.endpoint)},
        {QStringLiteral("Topic ARN"), qs(s.topicArn)},
        {QStringLiteral("Subscription ARN"), qs(s.subscriptionArn)},
        {QStringLiteral("Owner"), qs(s.owner)},
    };
}

bool isCopyable(const QString& label) {
    return label == QLatin1String("Endpoint") || label == QLatin1String("Subscription ARN");
}

}  // namespace

// ---- SNSSubscriptionDetailView

SNSSubscriptionDetailView::SNSSubscriptionDetailView(SNSSubscriptionListViewModel* viewModel, QWidget* parent)
    : ResourceInspector(parent),
      vm_(viewModel),
      badge_(new CapsuleBadge),
      unsubscribe_(new QPushButton(pelkoIcon(QStringLiteral("bell.slash")), QStringLiteral("Unsubscribe"))) {
    setObjectName(QStringLiteral("subscriptionDetailView"));
    QVBoxLayout* column = inspectorColumn(this);
    addResourceHeader(column, title_, nullptr, badge_);

    unsubscribe_->setAutoDefault(false);
    unsubscribe_->setObjectName(QStringLiteral("unsubscribeButton"));
    addActionRow(column, {unsubscribe_, busy_});

    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    for (const auto& [label, value] : propertyRows(SNSSubscription{})) {
        auto* row = isCopyable(label) ? new PropertyRow(label, value, label) : propertyRowBody(label, value);
        rows_.push_back(row);
        properties->addWidget(row);
    }
    column->addStretch(1);

    connect(unsubscribe_, &QPushButton::clicked, this, &SNSSubscriptionDetailView::confirmUnsubscribe);
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &SNSSubscriptionDetailView::refreshBusy);
    refreshBusy();
}

void SNSSubscriptionDetailView::setSubscription(const SNSSubscription& subscription) {
    subscription_ = subscription;
    title_->setText(shortEndpoint(qs(subscription.endpoint)));
    badge_->setText(qs(subscription.protocol));
    badge_->setColor(systemColor(SystemColor::blue));
    const auto values = propertyRows(subscription);
    for (size_t i = 0; i < rows_.size(); ++i) rows_[i]->setValue(values[i].second);
    refreshBusy();
}

CopyButton* SNSSubscriptionDetailView::copyEndpointButton() const {
    return propertyRow(QStringLiteral("Endpoint"))->copyButton();
}

CopyButton* SNSSubscriptionDetailView::copyArnButton() const {
    return propertyRow(QStringLiteral("Subscription ARN"))->copyButton();
}

void SNSSubscriptionDetailView::confirmUnsubscribe() {
    if (!subscription_ || subscription_->isPendingConfirmation()) return;
    confirmation_ = confirmAction(this, QStringLiteral("Unsubscribe?"), unsubscribeQuestion(qs(subscription_->endpoint)),
                                  QStringLiteral("Unsubscribe"),
                                  vm_->whileContextUnchanged([vm = vm_, arn = qs(subscription_->subscriptionArn)] {
                                      vm->unsubscribe(arn);
                                  }));
}

void SNSSubscriptionDetailView::refreshBusy() {
    const bool busy = vm_->isPerformingAction();
    // A pending subscription has no ARN yet to unsubscribe.
    unsubscribe_->setEnabled(!busy && subscription_ && !subscription_->isPendingConfirmation());
    busy_->setVisible(busy);
}

// ---- SNSSubscriptionListView

SNSSubscriptionListView::SNSSubscriptionListView(AppViewModel& app, SNSViewModel* viewModel, QWidget* parent)
    : QWidget(parent),
      app_(app),
      owner_(viewModel),
      list_(&viewModel->subscriptionList()),
      frame_(new ListScreenFrame(this)) {
    owner_->setParent(this);
    frame_->fillScreen(this, {.title = QStringLiteral("Subscriptions"),
                              .searchPlaceholder = QStringLiteral("Search subscriptions..."),
                              .loadingText = QStringLiteral("Loading subscriptions..."),
                              .refreshToolTip = QStringLiteral("Refresh subscriptions"),
                              .emptySymbol = QStringLiteral("bell.slash"),
                              .emptyTitle = QStringLiteral("No Subscriptions"),
                              .emptyDescription = QStringLiteral("No subscriptions found in this region.")});

    using Column = TableColumn<SNSSubscription>;
    model_ = new ListTableModel<SNSSubscription>(list_->idOf(), this);
    // No column sorts: the rows stay in the service's order.
    model_->setColumns({
        Column::badgeColumn(QStringLiteral("Protocol"),
                            [](const SNSSubscription& s) -> std::optional<CellBadge> {
                                return CellBadge::capsule(qs(s.protocol), systemColor(SystemColor::blue));
                            })
            .widths(60, 80),
        Column::text(QStringLiteral("Endpoint"), [](const SNSSubscription& s) { return qs(s.endpoint); })
            .mono()
            .oneLine()
            .widths(200, 300),
        Column::text(QStringLiteral("Topic ARN"), [](const SNSSubscription& s) { return qs(s.topicArn); })
            .mono()
            .oneLine()
            .widths(200, 300),
        Column::text(QStringLiteral("Subscription ARN"), [](const SNSSubscription& s) { return qs(s.subscriptionArn); })
            .mono()
            .secondary()
            .oneLine()
            .widths(200, 300),
        Column::text(QStringLiteral("Owner"), [](const SNSSubscription& s) { return qs(s.owner); })
            .oneLine()
            .widths(90, 130),
    });

    detail_ = new SNSSubscriptionDetailView(list_);
    frame_->bind(list_, model_, detail_, &SNSSubscriptionDetailView::setSubscription);
    followSelectedContext(app_, *frame_, *list_);
}

}  // namespace pelko

#include "moc_SNSSubscriptionListView.cpp"
