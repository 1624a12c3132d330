#include "Pelko/views/iam/IAMUserGroupsTableView.h"

#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/IconButton.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/iam/AddUserToGroupsSheet.h"
#include "Pelko/views/iam/IAMUserTabSupport.h"

#include <QHeaderView>
#include <QMessageBox>
#include <QToolButton>

namespace pelko {

IAMUserGroupsTableView::IAMUserGroupsTableView(IAMViewModel* viewModel, Navigate navigate, QWidget* parent)
    : IAMUserGroupsTableView(new ListTableModel<IAMUserGroupRow>([](const IAMUserGroupRow& r) { return qs(r.name); }),
                             viewModel, std::move(navigate), parent) {}

IAMUserGroupsTableView::IAMUserGroupsTableView(ListTableModel<IAMUserGroupRow>* model, IAMViewModel* viewModel,
                                               Navigate navigate, QWidget* parent)
    : SubTable(model, parent),
      model_(model),
      vm_(viewModel),
      navigate_(std::move(navigate)),
      add_(iconButton(QStringLiteral("plus"), QStringLiteral("Add to groups"))) {
    model->setParent(this);
    using Column = TableColumn<IAMUserGroupRow>;
    auto joined = [](const IAMUserGroupRow& r) {
        QStringList names;
        for (const std::string& name : r.policies) names << qs(name);
        return names.isEmpty() ? QStringLiteral("-") : names.join(QStringLiteral(", "));
    };
    model->setColumns({
        Column::text(QStringLiteral("Group Name"), [](const IAMUserGroupRow& r) { return qs(r.name); }).mono().widths(120, 180),
        Column::text(QStringLiteral("Attached Policies"), joined).secondary().oneLine().widths(200, 350),
        Column::text(QString(), [](const IAMUserGroupRow&) { return QString(); }).widths(30, 30).named(
            QStringLiteral("Remove from group")),
    });
    applyColumnWidths();
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(removeColumn, QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(policiesColumn, QHeaderView::Stretch);
    setCellControls(nameColumn, [this](int row) {
        const QString name = qs(model_->itemAt(row).name);
        return tabLinkCell(name, NavigationItem::iamGroups, name, navigate_, true);
    });
    setCellControls(removeColumn, [this](int row) {
        return removeRowButton(QStringLiteral("Remove from group"), true,
                               [this, name = qs(model_->itemAt(row).name)] { confirmRemove(name); });
    });
    setDeleteKeyColumn(removeColumn);

    bar_ = tabHeaderBar(add_);
    connect(add_, &QToolButton::clicked, this, &IAMUserGroupsTableView::openAddSheet);
}

void IAMUserGroupsTableView::refresh() {
    rows_ = userGroupRows(vm_->userGroups(), vm_->userGroupPolicies());
    model_->setItems(rows_);
    add_->setEnabled(vm_->selectedUser() != nullptr);
    setCellControlsEnabled(removeColumn, !vm_->users()->isPerformingAction());
}

QString IAMUserGroupsTableView::removeMessage(const QString& groupName) {
    return QStringLiteral("Are you sure you want to remove this user from \"%1\"?").arg(groupName);
}

void IAMUserGroupsTableView::confirmRemove(const QString& groupName) {
    confirmation_ = confirmAction(this, QStringLiteral("Remove from Group"), removeMessage(groupName),
                                  QStringLiteral("Remove"), vm_->users()->whileContextUnchanged([this, groupName] {
                                      if (const IAMUser* user = vm_->selectedUser())
                                          vm_->removeUserFromGroupForUser(qs(user->userName), groupName);
                                  }));
}

void IAMUserGroupsTableView::openAddSheet() {
    const IAMUser* user = vm_->selectedUser();
    if (!user) return;
    sheet_ = new AddUserToGroupsSheet(vm_, qs(user->userName), window());
    sheet_->open();
}

QMessageBox* IAMUserGroupsTableView::confirmation() const { return confirmation_; }

AddUserToGroupsSheet* IAMUserGroupsTableView::addSheet() const { return sheet_; }

}  // namespace pelko

#include "moc_IAMUserGroupsTableView.cpp"
