#pragma once
// The panel under the IAM users table while a user is selected: "Attached Policies", "Groups",
// "Access Keys" and "MFA Devices", each with its loading text while the user's details load and
// its placeholder when it has nothing to list. It starts on "Attached Policies" each time a user is
// selected after none was, and keeps the chosen tab while the selection moves between users.

#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/SelectedContext.h"

namespace pelko {

class IAMUserAccessKeysTableView;
class IAMUserGroupsTableView;
class IAMUserMFADevicesTableView;
class IAMUserPoliciesTableView;
class IAMViewModel;

// The tabs, in the order of the picker; the title of each is its text.
enum class UserDetailTab { policies = 0, groups, accessKeys, mfaDevices };
QString userDetailTabTitle(UserDetailTab tab);

class IAMUserDetailTabsView : public BottomTabPanel {
    Q_OBJECT
public:
    IAMUserDetailTabsView(IAMViewModel* viewModel, Navigate navigate, QWidget* parent = nullptr);

    UserDetailTab selectedTab() const { return static_cast<UserDetailTab>(currentTab()); }
    void setSelectedTab(UserDetailTab tab) { setCurrentTab(static_cast<int>(tab)); }

    IAMUserPoliciesTableView* policiesTable() const { return policies_; }
    IAMUserGroupsTableView* groupsTable() const { return groups_; }
    IAMUserAccessKeysTableView* accessKeysTable() const { return keys_; }
    IAMUserMFADevicesTableView* mfaDevicesTable() const { return devices_; }

    // Shows the view model's details of the selected user now.
    void refresh();

private:
    IAMViewModel* vm_;
    IAMUserPoliciesTableView* policies_;
    IAMUserGroupsTableView* groups_;
    IAMUserAccessKeysTableView* keys_;
    IAMUserMFADevicesTableView* devices_;
    bool hadUser_ = false;
};

}  // namespace pelko
