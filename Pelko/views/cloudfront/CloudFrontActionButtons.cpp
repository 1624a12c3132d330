/*
 * Runs the enable, disable and delete buttons of one distribution. setDistribution and the view
 * model's busy signal both lead to refresh, which works out visibility and enabled state afresh
 * from the stored distribution and the busy flag. A click goes to one of three methods that differ
 * only in texts, role and view model action, and all of them pass through confirm. The action
 * itself starts only from the confirmation's callback.
 */
#include "Pelko/views/cloudfront/CloudFrontActionButtons.h"

#include "Pelko/viewmodels/cloudfront/CloudFrontViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/InspectorContent.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>

namespace pelko {

CloudFrontActionButtons::CloudFrontActionButtons(CloudFrontViewModel* viewModel, QWidget* parent)
    : QWidget(parent),
      vm_(viewModel),
      enable_(actionButton(QStringLiteral("play.fill"), QStringLiteral("Enable"), QStringLiteral("enableButton"))),
      disable_(actionButton(QStringLiteral("stop.fill"), QStringLiteral("Disable"), QStringLiteral("disableButton"))),
      delete_(actionButton(QStringLiteral("trash"), QStringLiteral("Delete"), QStringLiteral("deleteButton"))),
      busy_(new BusyIndicator(14)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The casts give the list one element type, QWidget*, which a braced list in a range-for needs
    // when buttons and the indicator are mixed.
    for (QWidget* widget : {static_cast<QWidget*>(enable_), static_cast<QWidget*>(disable_),
                            static_cast<QWidget*>(delete_), static_cast<QWidget*>(busy_)})
        row->addWidget(widget, 0, Qt::AlignVCenter);
    // The stretch takes the spare width, so the buttons stay together at the left when one of them
    // is hidden.
    row->addStretch(1);

    connect(enable_, &QPushButton::clicked, this, &CloudFrontActionButtons::confirmEnable);
    connect(disable_, &QPushButton::clicked, this, &CloudFrontActionButtons::confirmDisable);
    connect(delete_, &QPushButton::clicked, this, &CloudFrontActionButtons::confirmDelete);
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &CloudFrontActionButtons::refresh);
    // Sets the state before any distribution is known: Enable and Disable are hidden, while Delete
    // stays visible.
    refresh();
}

// The QPointer turns null when the message box is destroyed, so callers must expect null.
// Converting it needs the complete QMessageBox type, which the header only forward-declares.
QMessageBox* CloudFrontActionButtons::confirmation() const { return confirmation_; }

void CloudFrontActionButtons::setDistribution(const CloudFrontDistribution& distribution) {
    distribution_ = distribution;
    refresh();
}

void CloudFrontActionButtons::refresh() {
    const bool busy = vm_->isPerformingAction();
    // Both tests can be false at once, for example while a change is still being deployed, and
    // then Delete is the only button left.
    enable_->setVisible(distribution_ && distribution_->canEnable());
    disable_->setVisible(distribution_ && distribution_->canDisable());
    // Delete is included, so no second action can be started by a click while one is running.
    for (QPushButton* button : {enable_, disable_, delete_}) button->setEnabled(!busy);
    busy_->setVisible(busy);
}

void CloudFrontActionButtons::confirmEnable() {
    confirm(QStringLiteral("Enable Distribution?"),
            QStringLiteral("Are you sure you want to enable %1? It may take a few minutes to deploy."),
            QStringLiteral("Enable"), &CloudFrontViewModel::enableDistribution, ConfirmRole::normal);
}

void CloudFrontActionButtons::confirmDisable() {
    confirm(QStringLiteral("Disable Distribution?"),
            QStringLiteral("Are you sure you want to disable %1? The distribution will stop serving content."),
            QStringLiteral("Disable"), &CloudFrontViewModel::disableDistribution, ConfirmRole::destructive);
}

void CloudFrontActionButtons::confirmDelete() {
    confirm(QStringLiteral("Delete Distribution?"),
            QStringLiteral("Are you sure you want to delete %1? The distribution must be disabled first. This action "
                           "cannot be undone."),
            QStringLiteral("Delete"), &CloudFrontViewModel::deleteDistribution, ConfirmRole::destructive);
}

// message must contain %1, which is replaced by the distribution id. action is a member function
// pointer, so one body serves all three buttons.
void CloudFrontActionButtons::confirm(const QString& title, const QString& message, const QString& actionLabel,
                                      Action action, ConfirmRole role) {
    if (!distribution_) return;
    // The id is copied here and used for both the text and the callback. Showing another
    // distribution while the box is open does not redirect the action.
    const QString id = qs(distribution_->distributionId);
    // The callback is wrapped by whileContextUnchanged before it is handed over, so the check
    // belongs to the moment of confirming, not of clicking. The empty braces pass an empty
    // completion function: this row learns about progress from the busy signal instead.
    confirmation_ = confirmAction(this, title, message.arg(id), actionLabel,
                                  vm_->whileContextUnchanged([vm = vm_, action, id] { (vm->*action)(id, {}); }), role);
}

}  // namespace pelko

#include "moc_CloudFrontActionButtons.cpp"
