#include "Pelko/views/iam/IAMUserDetailView.h"

#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

IAMUserDetailView::IAMUserDetailView(IAMViewModel* viewModel, QWidget* parent)
    : QWidget(parent),
      vm_(viewModel),
      title_(inspectorTitle(QString())),
      delete_(new QPushButton(pelkoIcon(QStringLiteral("trash")), QStringLiteral("Delete"))),
      busy_(new BusyIndicator(14)) {
    setObjectName(QStringLiteral("iamUserDetailView"));
    QVBoxLayout* column = inspectorColumn(this);
    column->addWidget(title_);
    column->addWidget(horizontalDivider());

    delete_->setAutoDefault(false);
    delete_->setObjectName(QStringLiteral("deleteButton"));
    addActionRow(column, {delete_, busy_});

    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    rows_ = {propertyRowBody(QStringLiteral("User Name"), QString()),
             propertyRowBody(QStringLiteral("User ID"), QString()),
             new PropertyRow(QStringLiteral("ARN"), QString(), QStringLiteral("ARN")),
             propertyRowBody(QStringLiteral("Path"), QString()),
             propertyRowBody(QStringLiteral("Created"), QString()),
             propertyRowBody(QStringLiteral("Password Last Used"), QString())};
    for (PropertyRow* row : rows_) properties->addWidget(row);
    column->addStretch(1);

    connect(delete_, &QPushButton::clicked, this, &IAMUserDetailView::confirmDelete);
    connect(vm_->users(), &ListViewModelBase::isPerformingActionChanged, this, &IAMUserDetailView::refreshBusy);
    refreshBusy();
}

void IAMUserDetailView::setUser(const IAMUser& user) {
    user_ = user;
    title_->setText(qs(user.userName));
    const QString values[] = {qs(user.userName),
                              qs(user.userId),
                              qs(user.arn),
                              qs(user.path),
                              user.createdDate ? abbreviatedDateTime(*user.createdDate) : QString(),
                              user.passwordLastUsed ? abbreviatedDateTime(*user.passwordLastUsed) : QStringLiteral("-")};
    for (size_t i = 0; i < rows_.size(); ++i) rows_[i]->setValue(values[i]);
    // "Created" shows only with a date; "Password Last Used" always, "-" for a password never used.
    propertyRow(QStringLiteral("Created"))->setVisible(user.createdDate.has_value());
}

QString IAMUserDetailView::deleteMessage(const IAMUser& user) {
    return QStringLiteral("Are you sure you want to delete \"%1\"? This will remove the user from all groups, detach "
                          "all policies, and delete all access keys and MFA devices.")
        .arg(qs(user.userName));
}

PropertyRow* IAMUserDetailView::propertyRow(const QString& label) const {
    for (PropertyRow* row : rows_) {
        if (row->label() == label) return row;
    }
    return nullptr;
}

CopyButton* IAMUserDetailView::copyArnButton() const { return propertyRow(QStringLiteral("ARN"))->copyButton(); }

void IAMUserDetailView::confirmDelete() {
    if (!user_) return;
    const QString name = qs(user_->userName);
    confirmation_ = confirmAction(this, QStringLiteral("Delete User?"), deleteMessage(*user_), QStringLiteral("Delete"),
                                  vm_->users()->whileContextUnchanged([this, name] { vm_->deleteUser(name); }));
}

void IAMUserDetailView::refreshBusy() {
    const bool busy = vm_->users()->isPerformingAction();
    delete_->setEnabled(!busy);
    busy_->setVisible(busy);
}

QMessageBox* IAMUserDetailView::deleteConfirmation() const { return confirmation_; }

}  // namespace pelko
