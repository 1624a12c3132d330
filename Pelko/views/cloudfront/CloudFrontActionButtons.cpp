#include "Pelko/views/cloudfront/CloudFrontActionButtons.h"

#include "Pelko/viewmodels/cloudfront/CloudFrontViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/Icons.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>

namespace pelko {

namespace {

QPushButton* actionButton(const QString& symbol, const QString& text, const QString& name) {
    auto* button = new QPushButton(pelkoIcon(symbol), text);
    button->setAutoDefault(false);
    button->setObjectName(name);
    return button;
}

}  // namespace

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
    for (QWidget* widget : {static_cast<QWidget*>(enable_), static_cast<QWidget*>(disable_),
                            static_cast<QWidget*>(delete_), static_cast<QWidget*>(busy_)})
        row->addWidget(widget, 0, Qt::AlignVCenter);
    row->addStretch(1);

    connect(enable_, &QPushButton::clicked, this, &CloudFrontActionButtons::confirmEnable);
    connect(disable_, &QPushButton::clicked, this, &CloudFrontActionButtons::confirmDisable);
    connect(delete_, &QPushButton::clicked, this, &CloudFrontActionButtons::confirmDelete);
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &CloudFrontActionButtons::refresh);
    refresh();
}

QMessageBox* CloudFrontActionButtons::confirmation() const { return confirmation_; }

void CloudFrontActionButtons::setDistribution(const CloudFrontDistribution& distribution) {
    distribution_ = distribution;
    refresh();
}

void CloudFrontActionButtons::refresh() {
    const bool busy = vm_->isPerformingAction();
    enable_->setVisible(distribution_ && distribution_->canEnable());
    disable_->setVisible(distribution_ && distribution_->canDisable());
    for (QPushButton* button : {enable_, disable_, delete_}) button->setEnabled(!busy);
    busy_->setVisible(busy);
}

void CloudFrontActionButtons::confirmEnable() {
    if (!distribution_) return;
    const QString id = qs(distribution_->distributionId);
    confirmation_ = confirmAction(
        this, QStringLiteral("Enable Distribution?"),
        QStringLiteral("Are you sure you want to enable %1? It may take a few minutes to deploy.").arg(id),
        QStringLiteral("Enable"), vm_->whileContextUnchanged([vm = vm_, id] { vm->enableDistribution(id); }),
        ConfirmRole::normal);
}

void CloudFrontActionButtons::confirmDisable() {
    if (!distribution_) return;
    const QString id = qs(distribution_->distributionId);
    confirmation_ = confirmAction(
        this, QStringLiteral("Disable Distribution?"),
        QStringLiteral("Are you sure you want to disable %1? The distribution will stop serving content.").arg(id),
        QStringLiteral("Disable"), vm_->whileContextUnchanged([vm = vm_, id] { vm->disableDistribution(id); }));
}

void CloudFrontActionButtons::confirmDelete() {
    if (!distribution_) return;
    const QString id = qs(distribution_->distributionId);
    confirmation_ = confirmAction(
        this, QStringLiteral("Delete Distribution?"),
        QStringLiteral("Are you sure you want to delete %1? The distribution must be disabled first. This action "
                       "cannot be undone.")
            .arg(id),
        QStringLiteral("Delete"), vm_->whileContextUnchanged([vm = vm_, id] { vm->deleteDistribution(id); }));
}

}  // namespace pelko
