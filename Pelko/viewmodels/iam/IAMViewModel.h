#pragma once
// The state behind the four IAM screens (users, roles, policies, groups). Every IAM screen makes
// its own instance and uses the parts that concern it:
//
//   users() / roles() / policies() / groups()   one list each, loaded through the service's list
//                                               (a new client per load), searched, selected
//   user, role, policy and group details        fetched whenever that list's selection changes
//                                               and after each change to the selected item
//   allUsers / allGroups / allPolicies          the choices of the add and attach sheets
//   actions                                     create, delete, attach, detach, add, remove and the
//                                               access-key changes
//
// IAM is global: a list loads for a profile alone (its region is always us-east-1), so a change of
// the selected region changes nothing here. Every action runs on the list of its screen (the user
// actions on users(), and so on), in the context of that list's newest load: before one, it fails
// with "IAM service is not configured. Please select a profile." and sends nothing. The details and
// the choices are fetched in the context of the list that loaded last. A change of profile drops
// rows, selection, details and choices of the old one before the new load, and only the newest
// detail fetch lands, so nothing of one user (or account) ever shows under another.
//
// Follow-ups go by each action's own outcome: a single change to a user reloads the user's details
// (when the user is still the selected one); activating or deactivating a key changes its status in
// place and deleting one removes it, only in the details of the user it was made for and never in
// place of a detail fetch under way; creating reads the list again quietly (rows, selection and
// table stay; a failed re-read is the create's outcome); deleting removes the row (and the
// selection when it was the selected one), and a delete that failed half-way reloads the details of
// the item (when still selected), since part of what was attached to it is gone. Every list load
// that succeeds reloads the details of the selected item, so that Refresh shows changes made
// elsewhere to the item already selected.

#include "Pelko/models/iam/IAMAccessKey.h"
#include "Pelko/models/iam/IAMAttachedPolicy.h"
#include "Pelko/models/iam/IAMGroup.h"
#include "Pelko/models/iam/IAMMFADevice.h"
#include "Pelko/models/iam/IAMPolicy.h"
#include "Pelko/models/iam/IAMPolicyEntities.h"
#include "Pelko/models/iam/IAMRole.h"
#include "Pelko/models/iam/IAMUser.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"
#include "Pelko/viewmodels/shared/SideFetch.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

class IAMService;
class IAMViewModel;

// One list of the IAM view model: the rows of one kind, loaded for a profile through one list
// operation of the shared service and searched in the fields `searched` names.
template <typename T>
class IAMList : public ListViewModel<T> {
public:
    using Finished = ListViewModelBase::Finished;
    using Fetch = std::vector<T> (IAMService::*)() const;

    IAMList(std::shared_ptr<IAMService> service, Fetch fetch, typename ListViewModel<T>::IdOf idOf,
            typename ListViewModel<T>::SearchTextOf searched, QObject* parent)
        : ListViewModel<T>(std::move(idOf), parent), service_(std::move(service)), fetch_(fetch) {
        this->searchRowsBy(std::move(searched));
    }

    QString notConfiguredText() const override { return notConfiguredTextOf(service_); }

    // The region plays no part: the list loads for us-east-1 whatever is asked.
    void load(const QString& profile, const QString& region, Finished finished = {}) override;

protected:
    void clearForContextChange() override {
        ListViewModel<T>::clearForContextChange();
        if (onContextChange_) onContextChange_();
    }

private:
    friend class IAMViewModel;

    std::shared_ptr<IAMService> service_;
    Fetch fetch_;
    std::function<void()> onContextChange_;
};

class IAMViewModel : public QObject {
    Q_OBJECT
public:
    template <typename R>
    using ActionDone = ListViewModelBase::ActionDone<R>;
    using Finished = ListViewModelBase::Finished;

    // What loadUserDetail brings: the user's groups (by name) with the policies of each group, its
    // own managed policies, access keys and MFA devices.
    struct UserDetail {
        std::string userName;
        std::vector<std::string> groups;
        // An entry per group of `groups`; a group whose policies could not be read has none listed.
        std::map<std::string, std::vector<IAMAttachedPolicy>> groupPolicies;
        std::vector<IAMAttachedPolicy> policies;
        std::vector<IAMAccessKey> accessKeys;
        std::vector<IAMMFADevice> mfaDevices;
    };
    struct RoleDetail {
        std::string roleName;
        std::vector<IAMAttachedPolicy> policies;
    };
    struct PolicyDetail {
        std::string policyArn;
        std::string document;
        std::optional<IAMPolicyEntities> entities;
    };
    struct GroupDetail {
        std::string groupName;
        std::vector<IAMUser> members;
        std::vector<IAMAttachedPolicy> policies;
    };

    explicit IAMViewModel(QObject* parent = nullptr);
    ~IAMViewModel() override;

    // The instance's own service: the create-role and create-policy sheets call it directly.
    const std::shared_ptr<IAMService>& iamService() const { return service_; }

    IAMList<IAMUser>* users() const { return users_; }
    IAMList<IAMRole>* roles() const { return roles_; }
    IAMList<IAMPolicy>* policies() const { return policies_; }
    IAMList<IAMGroup>* groups() const { return groups_; }

    const IAMUser* selectedUser() const { return users_->selectedItem(); }
    const IAMRole* selectedRole() const { return roles_->selectedItem(); }
    const IAMPolicy* selectedPolicy() const { return policies_->selectedItem(); }
    const IAMGroup* selectedGroup() const { return groups_->selectedItem(); }
    // The id (userId, policyId, groupId, roleId) of the first row of the list with exactly that
    // name; empty when none: other screens name the row they link to by its name.
    QString userIdNamed(const QString& userName) const;
    QString policyIdNamed(const QString& policyName) const;
    QString groupIdNamed(const QString& groupName) const;
    QString roleIdNamed(const QString& roleName) const;

    // --- Details. Each follows its list's selection by itself; these load them again.
    // The four requests of a user run at once, then one per group of the user. The first failure
    // among the four drops everything (the lists stay empty, nothing is reported); a group whose
    // policies fail keeps an empty list.
    void loadUserDetail(const QString& userName);
    void loadRoleDetail(const QString& roleName);
    void loadPolicyDetail(const QString& policyArn, const QString& versionId);
    void loadGroupDetail(const QString& groupName);

    // The details of the selected item; empty while none is selected, loading or after a failure.
    const std::vector<std::string>& userGroups() const { return userDetail().groups; }
    const std::map<std::string, std::vector<IAMAttachedPolicy>>& userGroupPolicies() const {
        return userDetail().groupPolicies;
    }
    const std::vector<IAMAttachedPolicy>& userPolicies() const { return userDetail().policies; }
    const std::vector<IAMAccessKey>& userAccessKeys() const { return userDetail().accessKeys; }
    const std::vector<IAMMFADevice>& userMFADevices() const { return userDetail().mfaDevices; }
    bool isLoadingUserDetail() const { return userDetail_.isLoading(); }
    const SideFetchBase& userDetailFetch() const { return userDetail_; }

    const std::vector<IAMAttachedPolicy>& rolePolicies() const { return roleDetail().policies; }
    bool isLoadingRoleDetail() const { return roleDetail_.isLoading(); }
    const SideFetchBase& roleDetailFetch() const { return roleDetail_; }

    const std::string& policyDocument() const { return policyDetail().document; }
    const std::optional<IAMPolicyEntities>& policyEntities() const { return policyDetail().entities; }
    bool isLoadingPolicyDetail() const { return policyDetail_.isLoading(); }
    const SideFetchBase& policyDetailFetch() const { return policyDetail_; }

    const std::vector<IAMUser>& groupMembers() const { return groupDetail().members; }
    const std::vector<IAMAttachedPolicy>& groupPolicies() const { return groupDetail().policies; }
    bool isLoadingGroupDetail() const { return groupDetail_.isLoading(); }
    const SideFetchBase& groupDetailFetch() const { return groupDetail_; }

    // --- Choices of the sheets (all pages). A failure leaves an empty list and says nothing. The
    // users and groups stay while they load again; the policies empty at once.
    void loadAllUsers();
    void loadAllGroups();
    void loadAllPolicies();
    const std::vector<IAMUser>& allUsers() const { return allUsers_.value(); }
    const std::vector<IAMGroup>& allGroups() const { return allGroups_.value(); }
    const std::vector<IAMPolicy>& allPolicies() const { return allPolicies_.value(); }
    bool isLoadingAllUsers() const { return allUsers_.isLoading(); }
    bool isLoadingAllGroups() const { return allGroups_.isLoading(); }
    bool isLoadingAllPolicies() const { return allPolicies_.isLoading(); }
    const SideFetchBase& allUsersFetch() const { return allUsers_; }
    const SideFetchBase& allGroupsFetch() const { return allGroups_; }
    const SideFetchBase& allPoliciesFetch() const { return allPolicies_; }

    // --- User actions (on users()).
    void createUser(const QString& userName, ActionDone<void> done = {});
    void deleteUser(const QString& userName, ActionDone<void> done = {});
    void attachUserPolicies(const QString& userName, const QString& policyArn, ActionDone<void> done = {});
    void detachUserPolicy(const QString& userName, const QString& policyArn, ActionDone<void> done = {});
    void addUserToGroups(const QString& userName, const QString& groupName, ActionDone<void> done = {});
    void removeUserFromGroupForUser(const QString& userName, const QString& groupName, ActionDone<void> done = {});
    // Hands the new key, its secret included, to `done` alone: the view model keeps no copy. The
    // caller shows the secret once and wipes it.
    void createAccessKey(const QString& userName, ActionDone<IAMNewAccessKey> done = {});
    void deleteAccessKey(const QString& userName, const QString& accessKeyId, ActionDone<void> done = {});
    void activateAccessKey(const QString& userName, const QString& accessKeyId, ActionDone<void> done = {});
    void deactivateAccessKey(const QString& userName, const QString& accessKeyId, ActionDone<void> done = {});

    // --- Role actions (on roles()).
    // Creates the role (the trust policy sent as typed; a description only when given), then
    // reloads roles(); a failure of either is the action's.
    void createRole(const QString& roleName, const QString& trustPolicy, const std::optional<QString>& description,
                    ActionDone<void> done = {});
    void deleteRole(const QString& roleName, ActionDone<void> done = {});
    void attachRolePolicies(const QString& roleName, const QString& policyArn, ActionDone<void> done = {});
    void detachRolePolicy(const QString& roleName, const QString& policyArn, ActionDone<void> done = {});

    // --- Policy actions (on policies()).
    // The account `profile`'s credentials belong to, and the partition of its ARNs ("aws" when
    // none is named), as the window learned them; none while it does not know them. A policy created
    // for that profile then reads itself back by its ARN should the create's answer be lost, rather
    // than through the account's whole list of policies.
    void setAccount(const QString& profile, const std::optional<QString>& accountId,
                    const std::optional<QString>& partition);
    // Creates the customer-managed policy (the document sent as typed), then reloads policies().
    void createPolicy(const QString& policyName, const QString& document, const std::optional<QString>& description,
                      ActionDone<void> done = {});
    void deletePolicy(const QString& policyArn, ActionDone<void> done = {});

    // --- Group actions (on groups()).
    void createGroup(const QString& groupName, ActionDone<void> done = {});
    void deleteGroup(const QString& groupName, ActionDone<void> done = {});
    void attachGroupPolicies(const QString& groupName, const QString& policyArn, ActionDone<void> done = {});
    void detachGroupPolicy(const QString& groupName, const QString& policyArn, ActionDone<void> done = {});
    void addUsersToGroup(const QString& userName, const QString& groupName, ActionDone<void> done = {});
    void removeUserFromGroup(const QString& userName, const QString& groupName, ActionDone<void> done = {});

private:
    const UserDetail& userDetail() const;
    const RoleDetail& roleDetail() const;
    const PolicyDetail& policyDetail() const;
    const GroupDetail& groupDetail() const;

    void onUserSelectionChanged();
    void onRoleSelectionChanged();
    void onPolicySelectionChanged();
    void onGroupSelectionChanged();
    void clearForContextChange();

    // The service configured for the context of the list that loaded last (see inContext).
    std::function<std::shared_ptr<const IAMService>()> serviceInContext() const;

    // One action on `list`: the work runs with the service in the list's context; its value (if
    // any) goes to `done`.
    template <typename T, typename Work, typename R>
    void act(IAMList<T>* list, Work work, ActionDone<R> done, ListViewModelBase::FollowUp afterSuccess);
    // The follow-ups.
    void reloadUserDetailIfSelected(const QString& userName);
    void reloadRoleDetailIfSelected(const QString& roleName);
    void reloadPolicyDetailIfSelected(const QString& policyArn);
    void reloadGroupDetailIfSelected(const QString& groupName);
    // The selected item's details again, after its list loaded.
    void reloadSelectedDetail(const ListViewModelBase* list);
    std::function<void(Finished)> reloadingUserDetail(const QString& userName);
    std::function<void(Finished)> reloadingRoleDetail(const QString& roleName);
    std::function<void(Finished)> reloadingGroupDetail(const QString& groupName);
    std::function<void(Finished)> editingUserKeys(const QString& userName,
                                                  const std::function<void(std::vector<IAMAccessKey>&)>& edit);
    // `done`, after `reload` when the action failed.
    static ActionDone<void> reloadingOnFailure(std::function<void()> reload, ActionDone<void> done);
    template <typename T, typename Named>
    std::function<void(Finished)> removingRows(IAMList<T>* list, Named named);

    std::shared_ptr<IAMService> service_;
    IAMList<IAMUser>* users_;
    IAMList<IAMRole>* roles_;
    IAMList<IAMPolicy>* policies_;
    IAMList<IAMGroup>* groups_;
    // The list whose load started last: its context serves the details and the choices.
    ListViewModelBase* active_;
    // What setAccount was told last.
    struct KnownAccount {
        QString profile;
        QString id;
        std::optional<QString> partition;
    };
    std::optional<KnownAccount> account_;

    SideFetch<UserDetail> userDetail_{this, {.clearOnStart = true, .clearOnFailure = true}};
    // The user whose details the newest fetch of userDetail_ asks for (only the newest lands).
    std::string userDetailAskedFor_;
    SideFetch<RoleDetail> roleDetail_{this, {.clearOnStart = true, .clearOnFailure = true}};
    SideFetch<PolicyDetail> policyDetail_{this, {.clearOnStart = true, .clearOnFailure = true}};
    SideFetch<GroupDetail> groupDetail_{this, {.clearOnStart = true, .clearOnFailure = true}};
    SideFetch<std::vector<IAMUser>> allUsers_{this, {.clearOnFailure = true}};
    SideFetch<std::vector<IAMGroup>> allGroups_{this, {.clearOnFailure = true}};
    SideFetch<std::vector<IAMPolicy>> allPolicies_{this, {.clearOnStart = true, .clearOnFailure = true}};
};

}  // namespace pelko
