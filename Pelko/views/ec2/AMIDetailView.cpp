#include "Pelko/views/ec2/AMIDetailView.h"

#include "Pelko/viewmodels/ec2/AMIViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/ResourceTags.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/StatusBadgeView.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TagSection.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace pelko {

namespace {

QString orDash(const std::string& text) { return text.empty() ? QStringLiteral("-") : qs(text); }

// The rows of the "Properties" section, in order: label and value. "Image ID" carries the copy
// button.
std::vector<std::pair<QString, QString>> propertyRows(const AMI& ami) {
    return {
        {QStringLiteral("Name"), orDash(ami.name)},
        {QStringLiteral("Image ID"), qs(ami.imageId)},
        {QStringLiteral("Description"), orDash(ami.amiDescription)},
        {QStringLiteral("State"), qs(ami.state.label())},
        {QStringLiteral("Architecture"), qs(ami.architecture)},
        {QStringLiteral("Platform"), qs(ami.platform)},
        {QStringLiteral("Image Type"), qs(ami.imageType)},
        {QStringLiteral("Virtualization"), qs(ami.virtualizationType)},
        {QStringLiteral("Root Device Type"), qs(ami.rootDeviceType)},
        {QStringLiteral("Root Device Name"), qs(ami.rootDeviceName)},
        {QStringLiteral("Created"), qs(ami.creationDate)},
        {QStringLiteral("Public"), yesNo(ami.isPublic)},
        {QStringLiteral("Owner ID"), qs(ami.ownerId)},
    };
}

}  // namespace

AMIDetailView::AMIDetailView(AMIViewModel* viewModel, QWidget* parent)
    : ResourceInspector(parent),
      vm_(viewModel),
      badge_(new StatusBadgeView),
      deregister_(new QPushButton(pelkoIcon(QStringLiteral("trash.fill")), QStringLiteral("Deregister"))) {
    setObjectName(QStringLiteral("amiDetailView"));
    QVBoxLayout* column = inspectorColumn(this);

    // Header: display name, id, state badge.
    idLabel_->setObjectName(QStringLiteral("imageIdLabel"));
    addResourceHeader(column, title_, idLabel_, badge_);

    // Actions. "Deregister" does not depend on the image's state.
    deregister_->setAutoDefault(false);
    deregister_->setObjectName(QStringLiteral("deregisterButton"));
    addActionRow(column, {deregister_, busy_});

    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    for (const auto& [label, value] : propertyRows(AMI{})) {
        auto* row = label == QLatin1String("Image ID") ? new PropertyRow(label, value, label) : propertyRowBody(label, value);
        rows_.push_back(row);
        properties->addWidget(row);
    }
    column->addWidget(horizontalDivider());

    column->addWidget(tags_);
    column->addStretch(1);

    connect(deregister_, &QPushButton::clicked, this, &AMIDetailView::confirmDeregister);
    bindResourceTags(*tags_, *vm_, [this] { return ami_ ? qs(ami_->imageId) : QString(); });
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &AMIDetailView::refreshBusy);
    refreshBusy();
}

void AMIDetailView::setImage(const AMI& ami) {
    ami_ = ami;
    const QString name = qs(ami.displayName());
    title_->setText(name);
    idLabel_->setText(qs(ami.imageId));
    badge_->setBadge(qs(ami.state.label()), ami.state.color());
    const auto values = propertyRows(ami);
    for (size_t i = 0; i < rows_.size(); ++i) rows_[i]->setValue(values[i].second);
    tags_->setTags(tagEntries(ami.tags));
}

CopyButton* AMIDetailView::copyImageIdButton() const {
    return propertyRow(QStringLiteral("Image ID"))->copyButton();
}

QMessageBox* AMIDetailView::deregisterConfirmation() const { return confirmation_; }

void AMIDetailView::confirmDeregister() {
    if (!ami_) return;
    const QString id = qs(ami_->imageId);
    confirmation_ = confirmAction(
        this, QStringLiteral("Deregister AMI?"),
        QStringLiteral("Are you sure you want to deregister %1? This action cannot be undone.").arg(qs(ami_->displayName())),
        QStringLiteral("Deregister"), vm_->whileContextUnchanged([this, id] { vm_->deregisterImage(id); }));
}

void AMIDetailView::refreshBusy() {
    const bool busy = vm_->isPerformingAction();
    deregister_->setEnabled(!busy);
    busy_->setVisible(busy);
}

}  // namespace pelko

#include "moc_AMIDetailView.cpp"
