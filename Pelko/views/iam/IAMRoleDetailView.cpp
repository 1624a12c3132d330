#include "Pelko/views/iam/IAMRoleDetailView.h"

#include "Pelko/models/JsonText.h"
#include "Pelko/models/iam/IAMDocuments.h"
#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

IAMRoleDetailView::IAMRoleDetailView(IAMViewModel* viewModel, QWidget* parent)
    : QWidget(parent),
      vm_(viewModel),
      title_(inspectorTitle(QString())),
      delete_(new QPushButton(pelkoIcon(QStringLiteral("trash")), QStringLiteral("Delete"))),
      busy_(new BusyIndicator(14)),
      trustPolicy_(new BoundedLabel(kPolicyLines)),
      noTrustPolicy_(plainLabel(QStringLiteral("No trust policy document."))) {
    setObjectName(QStringLiteral("iamRoleDetailView"));
    QVBoxLayout* column = inspectorColumn(this);
    column->addWidget(title_);
    column->addWidget(horizontalDivider());

    delete_->setAutoDefault(false);
    delete_->setObjectName(QStringLiteral("deleteButton"));
    addActionRow(column, {delete_, busy_});

    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    rows_ = {propertyRowBody(QStringLiteral("Role Name"), QString()),
             propertyRowBody(QStringLiteral("Role ID"), QString()),
             new PropertyRow(QStringLiteral("ARN"), QString(), QStringLiteral("ARN")),
             propertyRowBody(QStringLiteral("Path"), QString()),
             propertyRowBody(QStringLiteral("Description"), QString()),
             propertyRowBody(QStringLiteral("Created"), QString()),
             propertyRowBody(QStringLiteral("Max Session Duration"), QString())};
    for (PropertyRow* row : rows_) properties->addWidget(row);
    column->addWidget(horizontalDivider());

    // The document as plain, selectable text, as long as it is.
    QVBoxLayout* trust = addInspectorSection(column, QStringLiteral("Trust Policy"));
    trustPolicy_->setObjectName(QStringLiteral("trustPolicy"));
    trustPolicy_->setWordWrap(true);
    trustPolicy_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    trustPolicy_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    trustPolicy_->setFont(monospacedFont(0.85));
    trust->addWidget(trustPolicy_);
    trustPolicyShowAll_ = showAllButton(QStringLiteral("Trust Policy"), [this] { return trustPolicy_->text(); });
    trust->addWidget(trustPolicyShowAll_, 0, Qt::AlignLeft);
    noTrustPolicy_->setFont(scaledFont(noTrustPolicy_->font(), 0.85));
    setSecondaryText(noTrustPolicy_);
    trust->addWidget(noTrustPolicy_);
    column->addStretch(1);

    connect(delete_, &QPushButton::clicked, this, &IAMRoleDetailView::confirmDelete);
    connect(vm_->roles(), &ListViewModelBase::isPerformingActionChanged, this, &IAMRoleDetailView::refreshBusy);
    refreshBusy();
}

void IAMRoleDetailView::setRole(const IAMRole& role) {
    role_ = role;
    title_->setText(qs(role.roleName));
    const QString values[] = {qs(role.roleName),
                              qs(role.roleId),
                              qs(role.arn),
                              qs(role.path),
                              qs(role.description),
                              role.createdDate ? abbreviatedDateTime(*role.createdDate) : QString(),
                              qs(sessionDurationText(role.maxSessionDuration))};
    for (size_t i = 0; i < rows_.size(); ++i) rows_[i]->setValue(values[i]);
    propertyRow(QStringLiteral("Description"))->setVisible(!role.description.empty());
    propertyRow(QStringLiteral("Created"))->setVisible(role.createdDate.has_value());

    const bool noDocument = role.assumeRolePolicyDocument.empty();
    trustPolicy_->setText(noDocument ? QString() : qs(documentText(role.assumeRolePolicyDocument)));
    trustPolicy_->setVisible(!noDocument);
    trustPolicyShowAll_->setVisible(!noDocument && static_cast<BoundedLabel*>(trustPolicy_)->mayBeCut());
    noTrustPolicy_->setVisible(noDocument);
}

QString IAMRoleDetailView::deleteMessage(const IAMRole& role) {
    return QStringLiteral("Are you sure you want to delete \"%1\"? This will detach all policies and remove the role "
                          "from all instance profiles.")
        .arg(qs(role.roleName));
}

PropertyRow* IAMRoleDetailView::propertyRow(const QString& label) const {
    for (PropertyRow* row : rows_) {
        if (row->label() == label) return row;
    }
    return nullptr;
}

QStringList IAMRoleDetailView::shownRows() const {
    QStringList shown;
    for (PropertyRow* row : rows_) {
        if (!row->isHidden()) shown << row->label();
    }
    return shown;
}

CopyButton* IAMRoleDetailView::copyArnButton() const { return propertyRow(QStringLiteral("ARN"))->copyButton(); }

void IAMRoleDetailView::confirmDelete() {
    if (!role_) return;
    const QString name = qs(role_->roleName);
    confirmation_ = confirmAction(this, QStringLiteral("Delete Role?"), deleteMessage(*role_), QStringLiteral("Delete"),
                                  vm_->roles()->whileContextUnchanged([this, name] { vm_->deleteRole(name); }));
}

void IAMRoleDetailView::refreshBusy() {
    const bool busy = vm_->roles()->isPerformingAction();
    delete_->setEnabled(!busy);
    busy_->setVisible(busy);
}

QMessageBox* IAMRoleDetailView::deleteConfirmation() const { return confirmation_; }

}  // namespace pelko
