#include "Pelko/views/iam/IAMGroupDetailView.h"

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

IAMGroupDetailView::IAMGroupDetailView(IAMViewModel* viewModel, QWidget* parent)
    : QWidget(parent),
      vm_(viewModel),
      title_(inspectorTitle(QString())),
      delete_(new QPushButton(pelkoIcon(QStringLiteral("trash")), QStringLiteral("Delete"))),
      busy_(new BusyIndicator(14)) {
    setObjectName(QStringLiteral("iamGroupDetailView"));
    QVBoxLayout* column = inspectorColumn(this);
    column->addWidget(title_);
    column->addWidget(horizontalDivider());

    delete_->setAutoDefault(false);
    delete_->setObjectName(QStringLiteral("deleteButton"));
    addActionRow(column, {delete_, busy_});

    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    rows_ = {propertyRowBody(QStringLiteral("Group Name"), QString()),
             propertyRowBody(QStringLiteral("Group ID"), QString()),
             new PropertyRow(QStringLiteral("ARN"), QString(), QStringLiteral("ARN")),
             propertyRowBody(QStringLiteral("Created"), QString())};
    for (PropertyRow* row : rows_) properties->addWidget(row);
    column->addStretch(1);

    connect(delete_, &QPushButton::clicked, this, &IAMGroupDetailView::confirmDelete);
    connect(vm_->groups(), &ListViewModelBase::isPerformingActionChanged, this, &IAMGroupDetailView::refreshBusy);
    refreshBusy();
}

void IAMGroupDetailView::setGroup(const IAMGroup& group) {
    group_ = group;
    title_->setText(qs(group.groupName));
    const QString values[] = {qs(group.groupName), qs(group.groupId), qs(group.arn),
                              group.createdDate ? abbreviatedDateTime(*group.createdDate) : QString()};
    for (size_t i = 0; i < rows_.size(); ++i) rows_[i]->setValue(values[i]);
    propertyRow(QStringLiteral("Created"))->setVisible(group.createdDate.has_value());
}

QString IAMGroupDetailView::deleteMessage(const IAMGroup& group) {
    return QStringLiteral("Are you sure you want to delete \"%1\"? This will remove all members, detach all policies, "
                          "and delete all inline policies.")
        .arg(qs(group.groupName));
}

PropertyRow* IAMGroupDetailView::propertyRow(const QString& label) const {
    for (PropertyRow* row : rows_) {
        if (row->label() == label) return row;
    }
    return nullptr;
}

QStringList IAMGroupDetailView::shownRows() const {
    QStringList shown;
    for (PropertyRow* row : rows_) {
        if (!row->isHidden()) shown << row->label();
    }
    return shown;
}

CopyButton* IAMGroupDetailView::copyArnButton() const { return propertyRow(QStringLiteral("ARN"))->copyButton(); }

void IAMGroupDetailView::confirmDelete() {
    if (!group_) return;
    const QString name = qs(group_->groupName);
    confirmation_ = confirmAction(this, QStringLiteral("Delete Group?"), deleteMessage(*group_), QStringLiteral("Delete"),
                                  vm_->groups()->whileContextUnchanged([this, name] { vm_->deleteGroup(name); }));
}

void IAMGroupDetailView::refreshBusy() {
    const bool busy = vm_->groups()->isPerformingAction();
    delete_->setEnabled(!busy);
    busy_->setVisible(busy);
}

QMessageBox* IAMGroupDetailView::deleteConfirmation() const { return confirmation_; }

}  // namespace pelko
