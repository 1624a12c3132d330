#include "Pelko/views/iam/IAMUserDetailTabsView.h"

#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/views/iam/IAMUserAccessKeysTableView.h"
#include "Pelko/views/iam/IAMUserGroupsTableView.h"
#include "Pelko/views/iam/IAMUserMFADevicesTableView.h"
#include "Pelko/views/iam/IAMUserPoliciesTableView.h"

namespace pelko {

QString userDetailTabTitle(UserDetailTab tab) {
    switch (tab) {
    case UserDetailTab::policies: return QStringLiteral("Attached Policies");
    case UserDetailTab::groups: return QStringLiteral("Groups");
    case UserDetailTab::accessKeys: return QStringLiteral("Access Keys");
    case UserDetailTab::mfaDevices: break;
    }
    return QStringLiteral("MFA Devices");
}

IAMUserDetailTabsView::IAMUserDetailTabsView(IAMViewModel* viewModel, Navigate navigate, QWidget* parent)
    : BottomTabPanel(parent),
      vm_(viewModel),
      policies_(new IAMUserPoliciesTableView(viewModel, navigate)),
      groups_(new IAMUserGroupsTableView(viewModel, navigate)),
      keys_(new IAMUserAccessKeysTableView(viewModel)),
      devices_(new IAMUserMFADevicesTableView(viewModel)) {
    setObjectName(QStringLiteral("iamUserDetailTabs"));
    addTab(userDetailTabTitle(UserDetailTab::policies), policies_, policies_->headerBar());
    addTab(userDetailTabTitle(UserDetailTab::groups), groups_, groups_->headerBar());
    addTab(userDetailTabTitle(UserDetailTab::accessKeys), keys_, keys_->headerBar());
    addTab(userDetailTabTitle(UserDetailTab::mfaDevices), devices_);

    auto tab = [](UserDetailTab t) { return static_cast<int>(t); };
    stack(tab(UserDetailTab::policies))->setLoadingText(QStringLiteral("Loading policies..."));
    stack(tab(UserDetailTab::groups))->setLoadingText(QStringLiteral("Loading groups..."));
    stack(tab(UserDetailTab::accessKeys))->setLoadingText(QStringLiteral("Loading access keys..."));
    stack(tab(UserDetailTab::mfaDevices))->setLoadingText(QStringLiteral("Loading MFA devices..."));
    setEmptyState(tab(UserDetailTab::policies), QStringLiteral("lock.shield.fill"), QStringLiteral("No Policies"),
                  QStringLiteral("This user has no attached policies."));
    setEmptyState(tab(UserDetailTab::groups), QStringLiteral("person.3.fill"), QStringLiteral("No Groups"),
                  QStringLiteral("This user is not a member of any groups."));
    setEmptyState(tab(UserDetailTab::accessKeys), QStringLiteral("key.fill"), QStringLiteral("No Access Keys"),
                  QStringLiteral("This user has no access keys."));
    setEmptyState(tab(UserDetailTab::mfaDevices), QStringLiteral("lock.shield.fill"), QStringLiteral("No MFA Devices"),
                  QStringLiteral("This user has no MFA devices."));

    connect(&vm_->userDetailFetch(), &SideFetchBase::changed, this, &IAMUserDetailTabsView::refresh);
    connect(vm_->users(), &ListViewModelBase::isPerformingActionChanged, this, &IAMUserDetailTabsView::refresh);
    connect(vm_->users(), &ListViewModelBase::selectedIdsChanged, this, &IAMUserDetailTabsView::refresh);
    connect(vm_->users(), &ListViewModelBase::itemsChanged, this, &IAMUserDetailTabsView::refresh);
    refresh();
}

void IAMUserDetailTabsView::refresh() {
    // The panel goes when the selection does, and comes back on its first tab.
    const bool hasUser = vm_->selectedUser() != nullptr;
    if (hasUser && !hadUser_) setSelectedTab(UserDetailTab::policies);
    hadUser_ = hasUser;

    policies_->refresh();
    groups_->refresh();
    keys_->refresh();
    devices_->refresh();
    // The loading text while the details load, even over rows that are already there.
    const bool loading = vm_->isLoadingUserDetail();
    const std::pair<UserDetailTab, bool> tabs[] = {
        {UserDetailTab::policies, policies_->rows().empty()},
        {UserDetailTab::groups, vm_->userGroups().empty()},
        {UserDetailTab::accessKeys, vm_->userAccessKeys().empty()},
        {UserDetailTab::mfaDevices, vm_->userMFADevices().empty()},
    };
    for (const auto& [tab, empty] : tabs) setState(static_cast<int>(tab), {.loading = loading, .empty = empty});
}

}  // namespace pelko

#include "moc_IAMUserDetailTabsView.cpp"
