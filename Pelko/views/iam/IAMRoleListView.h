#pragma once
// The IAM roles screen: the account's roles (for the selected profile; IAM has no region) in a
// searchable table sorted on a header click, the role inspector beside it and, while a role is
// selected, the panel of the role's attached policies under it. The toolbar creates a role from
// the default EC2 trust policy. The screen loads when it is shown (then selecting the role a
// pending navigation request names by role name), when the profile changes, and on Refresh and
// retry; a change of region loads nothing.
//
// Also here: the panel (IAMRoleDetailTabsView, one tab, RoleDetailTab), its table
// (IAMRolePoliciesTableView) and the sheet that attaches policies to the role
// (AttachPolicyToRoleSheet).

#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/iam/IAMAttachedPoliciesTableView.h"
#include "Pelko/views/iam/IAMUserPickSheet.h"

#include <QPointer>
#include <QWidget>

class QToolButton;

namespace pelko {

class AppViewModel;
class CreateIAMRoleSheet;
class IAMRoleDetailView;
class IAMViewModel;
class ListScreenFrame;
struct IAMRole;
template <typename T>
class ListTableModel;

// "Attach Policies" for a role: the account's policies (AWS-managed and its own) not attached to
// it yet, ticked and attached one after another.
class AttachPolicyToRoleSheet : public IAMUserPickSheet {
    Q_OBJECT
public:
    AttachPolicyToRoleSheet(IAMViewModel* viewModel, const QString& roleName, QWidget* parent = nullptr);
};

class IAMRolePoliciesTableView : public IAMAttachedPoliciesTableView {
    Q_OBJECT
public:
    IAMRolePoliciesTableView(IAMViewModel* viewModel, Navigate navigate, QWidget* parent = nullptr);
};

// The panel's tabs; the title of each is its text.
enum class RoleDetailTab { policies = 0 };
QString roleDetailTabTitle(RoleDetailTab tab);
std::optional<RoleDetailTab> roleDetailTabNamed(const QString& title);

class IAMRoleDetailTabsView : public BottomTabPanel {
    Q_OBJECT
public:
    IAMRoleDetailTabsView(IAMViewModel* viewModel, Navigate navigate, QWidget* parent = nullptr);

    RoleDetailTab selectedTab() const { return static_cast<RoleDetailTab>(currentTab()); }
    IAMRolePoliciesTableView* policiesTable() const { return policies_; }
    void refresh();

private:
    IAMViewModel* vm_;
    IAMRolePoliciesTableView* policies_;
};

class IAMRoleListView : public QWidget {
    Q_OBJECT
public:
    explicit IAMRoleListView(AppViewModel& app, QWidget* parent = nullptr);

    IAMViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<IAMRole>* tableModel() const { return model_; }
    IAMRoleDetailView* detailView() const { return detail_; }
    IAMRoleDetailTabsView* tabs() const { return tabs_; }
    QToolButton* createButton() const { return create_; }

    // "Create role": opens the create-role sheet.
    void openCreateSheet();
    CreateIAMRoleSheet* createSheet() const;

private:
    AppViewModel& app_;
    IAMViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<IAMRole>* model_;
    IAMRoleDetailView* detail_;
    IAMRoleDetailTabsView* tabs_;
    QToolButton* create_;
    QPointer<CreateIAMRoleSheet> createSheet_;
};

}  // namespace pelko
