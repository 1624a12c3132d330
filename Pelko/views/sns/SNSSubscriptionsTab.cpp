/*
 * Builds the topic screen's bottom panel around one table whose rows, button states and empty or
 * loading state all come from the view model. Signals for a changed fetch, selection or running
 * action lead to refresh(), which reads the whole state again, so it does not matter which signal
 * arrives first. The table's buttons and the header's button lead to a confirmation or a sheet.
 * The view model does the work, and its result comes back through the same signals.
 */
#include "Pelko/views/sns/SNSSubscriptionsTab.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/sns/SNSViewModel.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/IconButton.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/sns/SNSEndpointText.h"

#include <QHeaderView>
#include <QMessageBox>
#include <QToolButton>

namespace pelko {

namespace {

// Index of the last, untitled column set in the constructor, counted from 0: protocol, endpoint,
// ARN, button. The class declares the same number as unsubscribeColumn, so adding or moving a
// column means changing both.
constexpr int kUnsubscribeColumn = 3;

}  // namespace

SNSSubscriptionsTab::SNSSubscriptionsTab(SNSViewModel* viewModel, QWidget* parent)
    : BottomTabPanel(parent), vm_(viewModel) {
    setObjectName(QStringLiteral("subscriptionsTab"));
    using Column = TableColumn<SNSSubscription>;
    // Pending subscriptions share one ARN; the row's id tells them apart for the table alone.
    model_ = new ListTableModel<SNSSubscription>(
        [](const SNSSubscription& s) { return qs(s.subscriptionArn + '\n' + s.protocol + '\n' + s.endpoint); }, this);
    model_->setColumns({
        Column::badgeColumn(QStringLiteral("Protocol"),
                            [](const SNSSubscription& s) -> std::optional<CellBadge> {
                                return CellBadge::capsule(qs(s.protocol), systemColor(SystemColor::blue));
                            })
            .widths(60, 80),
        Column::text(QStringLiteral("Endpoint"), [](const SNSSubscription& s) { return shortEndpoint(qs(s.endpoint)); })
            .mono()
            .oneLine()
            .widths(200, 350),
        Column::text(QStringLiteral("Subscription ARN"), [](const SNSSubscription& s) { return qs(s.subscriptionArn); })
            .mono()
            .secondary()
            .oneLine()
            .widths(200, 300),
        Column::text(QString(), [](const SNSSubscription&) { return QString(); })
            .widths(30, 30)
            .namedBy([](const SNSSubscription& s) {
                // Empty for the same rows that get no button from the cell control callback below.
                // Keep the two tests alike, or a cell without a button would carry the name of an
                // action.
                return s.isPendingConfirmation() ? QString() : QStringLiteral("Unsubscribe");
            }),
    });
    table_ = new SubTable(model_);
    table_->horizontalHeader()->setSectionResizeMode(kUnsubscribeColumn, QHeaderView::Fixed);
    const QIcon unsubscribeIcon = pelkoIcon(QStringLiteral("minus.circle"), systemColor(SystemColor::red));
    // The row number is resolved when the callback runs, so it always refers to the items that the
    // last refresh() put in the model.
    table_->setCellControls(kUnsubscribeColumn, [this, unsubscribeIcon](int row) {
        CellControl control;
        const SNSSubscription& subscription = model_->itemAt(row);
        // A pending subscription has no ARN yet to unsubscribe.
        if (subscription.isPendingConfirmation()) return control;
        control.kind = CellControl::Kind::button;
        control.icon = unsubscribeIcon;
        control.text = QStringLiteral("Unsubscribe");
        // Captures the subscription by value although it is a reference here. The next setItems()
        // may replace the items in the model, and the stored action can run long after that.
        control.activate = [this, subscription] { confirmUnsubscribe(subscription); };
        return control;
    });
    table_->setDeleteKeyColumn(kUnsubscribeColumn);

    tab_ = addTab(QStringLiteral("Subscriptions"), table_);
    setLoadingText(QStringLiteral("Loading subscriptions..."));
    setEmptyState(tab_, QStringLiteral("bell.slash"), QStringLiteral("No Subscriptions"),
                  QStringLiteral("No subscriptions found for this topic."));

    subscribe_ = new QToolButton;
    subscribe_->setObjectName(QStringLiteral("subscribeButton"));
    subscribe_->setText(QStringLiteral("Subscribe"));
    subscribe_->setIcon(pelkoIcon(QStringLiteral("plus.circle.fill")));
    subscribe_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    subscribe_->setAutoRaise(true);
    addHeaderWidget(subscribe_);
    connect(subscribe_, &QToolButton::clicked, this, &SNSSubscriptionsTab::openSubscribeSheet);

    // Any of these three changes can alter the rows, the buttons or the placeholder, so all of
    // them run the full refresh.
    connect(&vm_->subscriptionsFetch(), &SideFetchBase::changed, this, &SNSSubscriptionsTab::refresh);
    connect(vm_, &ListViewModelBase::selectedIdsChanged, this, &SNSSubscriptionsTab::refresh);
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &SNSSubscriptionsTab::refresh);
    // Sets the first state by hand, since none of the signals above need have fired yet.
    refresh();
}

void SNSSubscriptionsTab::refresh() {
    const std::vector<SNSSubscription>& subscriptions = vm_->subscriptions();
    model_->setItems(subscriptions);
    const bool busy = vm_->isPerformingAction();
    // Subscribing also needs a topic, as openSubscribeSheet() returns without one. The row buttons
    // below depend on the running action alone.
    subscribe_->setEnabled(!busy && vm_->selectedTopic() != nullptr);
    table_->setCellControlsEnabled(kUnsubscribeColumn, !busy);
    ContentStack::State state;
    state.empty = subscriptions.empty();
    // Loading counts only while there are no rows, so a reload keeps the old ones in view. With 3
    // rows and a running fetch, empty and loading are both false; with no rows and a running
    // fetch, both are true.
    state.loading = state.empty && vm_->isLoadingSubscriptions();
    setState(tab_, state);
}

bool SNSSubscriptionsTab::hasUnsubscribeButton(int row) const {
    return table_->cellControl(row, kUnsubscribeColumn).kind == CellControl::Kind::button;
}

void SNSSubscriptionsTab::openSubscribeSheet() {
    const SNSTopic* topic = vm_->selectedTopic();
    if (!topic) return;
    // The pointer is a QPointer and turns null once the sheet is destroyed, so this closes only a
    // sheet that still exists. Thus a second click replaces the sheet.
    if (sheet_) sheet_->close();
    sheet_ = new CreateSubscriptionSheet(*topic, vm_, window());
    sheet_->open();
}

void SNSSubscriptionsTab::confirmUnsubscribe(const SNSSubscription& subscription) {
    const SNSTopic* topic = vm_->selectedTopic();
    if (!topic) return;
    // Both ARNs are copied into the action while the question is being built. Selecting another
    // topic while the dialog is open therefore cannot change which subscription is removed or
    // which topic is passed with it.
    confirmation_ = confirmAction(this, QStringLiteral("Unsubscribe?"), unsubscribeQuestion(qs(subscription.endpoint)),
                                  QStringLiteral("Unsubscribe"),
                                  vm_->whileContextUnchanged([vm = vm_, arn = qs(subscription.subscriptionArn),
                                                              topicArn = qs(topic->topicArn)] {
                                      vm->unsubscribe(arn, topicArn);
                                  }));
}

}  // namespace pelko

#include "moc_SNSSubscriptionsTab.cpp"
