#pragma once
// The IAM groups screen: the account's groups (for the selected profile; IAM has no region) in a
// searchable table sorted on a header click, the group inspector beside it and, while a group is
// selected, the panel of the group's members and attached policies under it. The toolbar creates
// a group. The screen loads when it is shown (then selecting the group a pending navigation
// request names by group name), when the profile changes, and on Refresh and retry; a change of
// region loads nothing.
//
// Also here: the panel (IAMGroupDetailTabsView, tabs GroupDetailTab), its tables
// (IAMGroupMembersTableView, IAMGroupPoliciesTableView) and their sheets (AddUserToGroupSheet,
// AttachPolicyToGroupSheet).

#include "Pelko/models/iam/IAMUser.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/iam/IAMAttachedPoliciesTableView.h"
#include "Pelko/views/iam/IAMUserPickSheet.h"

#include <QPointer>
#include <QWidget>

class QMessageBox;
class QToolButton;

namespace pelko {

class AppViewModel;
class CreateIAMGroupSheet;
class IAMGroupDetailView;
class IAMViewModel;
class ListScreenFrame;
struct IAMGroup;
template <typename T>
class ListTableModel;

// "Attach Policies" for a group: the account's policies not attached to it yet.
class AttachPolicyToGroupSheet : public IAMUserPickSheet {
    Q_OBJECT
public:
    AttachPolicyToGroupSheet(IAMViewModel* viewModel, const QString& groupName, QWidget* parent = nullptr);
};

// "Add Users to Group": the account's users who are not members yet, ticked and added one after
// another.
class AddUserToGroupSheet : public IAMUserPickSheet {
    Q_OBJECT
public:
    AddUserToGroupSheet(IAMViewModel* viewModel, const QString& groupName, QWidget* parent = nullptr);
};

class IAMGroupPoliciesTableView : public IAMAttachedPoliciesTableView {
    Q_OBJECT
public:
    IAMGroupPoliciesTableView(IAMViewModel* viewModel, Navigate navigate, QWidget* parent = nullptr);
};

// The members of the selected group: the name links to the users screen, "Remove from group" asks
// "Remove User" first, "Add user to group" opens AddUserToGroupSheet.
class IAMGroupMembersTableView : public SubTable {
    Q_OBJECT
public:
    enum Column { nameColumn = 0, lastActivityColumn, createdColumn, removeColumn };

    IAMGroupMembersTableView(IAMViewModel* viewModel, Navigate navigate, QWidget* parent = nullptr);

    QWidget* headerBar() const { return bar_; }
    QToolButton* addButton() const { return add_; }
    void refresh();
    const std::vector<IAMUser>& rows() const { return rows_; }

    static QString removeMessage(const QString& userName);
    void confirmRemove(const IAMUser& user);
    void openAddSheet();
    QMessageBox* confirmation() const;
    AddUserToGroupSheet* addSheet() const;

private:
    IAMGroupMembersTableView(ListTableModel<IAMUser>* model, IAMViewModel* viewModel, Navigate navigate,
                             QWidget* parent);

    ListTableModel<IAMUser>* model_;
    IAMViewModel* vm_;
    Navigate navigate_;
    std::vector<IAMUser> rows_;
    QWidget* bar_;
    QToolButton* add_;
    QPointer<QMessageBox> confirmation_;
    QPointer<AddUserToGroupSheet> sheet_;
};

// The panel's tabs, in the order of the picker; the title of each is its text.
enum class GroupDetailTab { members = 0, policies };
QString groupDetailTabTitle(GroupDetailTab tab);
std::optional<GroupDetailTab> groupDetailTabNamed(const QString& title);

class IAMGroupDetailTabsView : public BottomTabPanel {
    Q_OBJECT
public:
    IAMGroupDetailTabsView(IAMViewModel* viewModel, Navigate navigate, QWidget* parent = nullptr);

    GroupDetailTab selectedTab() const { return static_cast<GroupDetailTab>(currentTab()); }
    void setSelectedTab(GroupDetailTab tab) { setCurrentTab(static_cast<int>(tab)); }
    IAMGroupMembersTableView* membersTable() const { return members_; }
    IAMGroupPoliciesTableView* policiesTable() const { return policies_; }
    void refresh();

private:
    IAMViewModel* vm_;
    IAMGroupMembersTableView* members_;
    IAMGroupPoliciesTableView* policies_;
    bool hadGroup_ = false;
};

class IAMGroupListView : public QWidget {
    Q_OBJECT
public:
    explicit IAMGroupListView(AppViewModel& app, QWidget* parent = nullptr);

    IAMViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<IAMGroup>* tableModel() const { return model_; }
    IAMGroupDetailView* detailView() const { return detail_; }
    IAMGroupDetailTabsView* tabs() const { return tabs_; }
    QToolButton* createButton() const { return create_; }

    // "Create group": opens the create-group sheet.
    void openCreateSheet();
    CreateIAMGroupSheet* createSheet() const;

private:
    AppViewModel& app_;
    IAMViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<IAMGroup>* model_;
    IAMGroupDetailView* detail_;
    IAMGroupDetailTabsView* tabs_;
    QToolButton* create_;
    QPointer<CreateIAMGroupSheet> createSheet_;
};

}  // namespace pelko
