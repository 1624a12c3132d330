#pragma once
// The "Groups" tab of the IAM users screen: the selected user's groups with the names of their
// policies. A group's name opens the groups screen on it; the user leaves a group after the
// "Remove from Group" confirmation; "Add to groups" opens AddUserToGroupsSheet.

#include "Pelko/viewmodels/iam/IAMUserRows.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SubTable.h"

#include <QPointer>

class QMessageBox;
class QToolButton;

namespace pelko {

class AddUserToGroupsSheet;
class IAMViewModel;
template <typename T>
class ListTableModel;

class IAMUserGroupsTableView : public SubTable {
    Q_OBJECT
public:
    enum Column { nameColumn = 0, policiesColumn, removeColumn };

    IAMUserGroupsTableView(IAMViewModel* viewModel, Navigate navigate, QWidget* parent = nullptr);

    QWidget* headerBar() const { return bar_; }
    QToolButton* addButton() const { return add_; }

    void refresh();
    const std::vector<IAMUserGroupRow>& rows() const { return rows_; }

    static QString removeMessage(const QString& groupName);
    void confirmRemove(const QString& groupName);
    void openAddSheet();
    QMessageBox* confirmation() const;
    AddUserToGroupsSheet* addSheet() const;

private:
    IAMUserGroupsTableView(ListTableModel<IAMUserGroupRow>* model, IAMViewModel* viewModel, Navigate navigate,
                           QWidget* parent);

    ListTableModel<IAMUserGroupRow>* model_;
    IAMViewModel* vm_;
    Navigate navigate_;
    std::vector<IAMUserGroupRow> rows_;
    QWidget* bar_;
    QToolButton* add_;
    QPointer<QMessageBox> confirmation_;
    QPointer<AddUserToGroupsSheet> sheet_;
};

}  // namespace pelko
