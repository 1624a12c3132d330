/*
 * Backs the IAM screens with four lists (users, roles, policies, groups) that share one
 * IAMService, with one detail fetch per kind and three separate lists of choices. Selecting a row,
 * or ending a load that keeps the selected row, fetches its details; the getters give them out
 * only while they match the selection. Changes to IAM go through act, which runs them in their
 * list's context and then rereads the list, refetches a detail, edits the held access keys or
 * removes rows. A context change in one list empties the details and choices of all.
 */
#include "Pelko/viewmodels/iam/IAMViewModel.h"

#include "Pelko/services/IAMService.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include <algorithm>
#include <future>

namespace pelko {

// The region parameter is left unnamed and unused: IAM is a global service, so the rows are loaded
// under IAMService::kRegion whatever region the caller passes.
template <typename T>
void IAMList<T>::load(const QString& profile, const QString&, Finished finished) {
    this->loadRows(profile, QString::fromLatin1(IAMService::kRegion), service_, fetch_, std::move(finished));
}

// The body of load is visible in this source file alone, so these explicit instantiations provide
// it to the rest of the program. A list of a further row type needs its own line here.
template class IAMList<IAMUser>;
template class IAMList<IAMRole>;
template class IAMList<IAMPolicy>;
template class IAMList<IAMGroup>;

namespace {

// Returns the id of the first item whose given member equals `name`, or an empty QString if none
// does. The comparison is exact, case included. The pointer to member lets one function serve all
// four kinds, each with its own name field.
template <typename T>
QString idOfFirst(const std::vector<T>& items, const QString& name, std::string T::*nameMember) {
    const std::string wanted = utf8(name);
    for (const T& item : items) {
        if (item.*nameMember == wanted) return qs(item.id());
    }
    return {};
}

}  // namespace

// The lists take service_ and active_ takes users_, and members are initialized in the order the
// class declares them, so service_ must be declared before the lists and users_ before active_.
IAMViewModel::IAMViewModel(QObject* parent)
    : QObject(parent),
      service_(std::make_shared<IAMService>()),
      users_(new IAMList<IAMUser>(
          service_, &IAMService::listUsers, [](const IAMUser& u) { return qs(u.userId); },
          [](const IAMUser& u, SearchFields& fields) {
              fields.add(u.userName);
              fields.add(u.userId);
              fields.add(u.arn);
          },
          this)),
      roles_(new IAMList<IAMRole>(
          service_, &IAMService::listRoles, [](const IAMRole& r) { return qs(r.roleId); },
          [](const IAMRole& r, SearchFields& fields) {
              fields.add(r.roleName);
              fields.add(r.roleId);
              fields.add(r.arn);
              fields.add(r.description);
          },
          this)),
      policies_(new IAMList<IAMPolicy>(
          service_, &IAMService::listPolicies, [](const IAMPolicy& p) { return qs(p.policyId); },
          [](const IAMPolicy& p, SearchFields& fields) {
              fields.add(p.policyName);
              fields.add(p.policyId);
              fields.add(p.arn);
              fields.add(p.description);
          },
          this)),
      groups_(new IAMList<IAMGroup>(
          service_, &IAMService::listGroups, [](const IAMGroup& g) { return qs(g.groupId); },
          [](const IAMGroup& g, SearchFields& fields) {
              fields.add(g.groupName);
              fields.add(g.groupId);
              fields.add(g.arn);
          },
          this)),
      active_(users_) {
    // The four lists share one handler because the details and choices are held once for the whole
    // view model, not per list.
    users_->onContextChange_ = [this] { clearForContextChange(); };
    roles_->onContextChange_ = [this] { clearForContextChange(); };
    policies_->onContextChange_ = [this] { clearForContextChange(); };
    groups_->onContextChange_ = [this] { clearForContextChange(); };
    for (ListViewModelBase* list : std::initializer_list<ListViewModelBase*>{users_, roles_, policies_, groups_}) {
        // The signal tells both the start and the end of a load. At the start the list becomes the
        // active one, whose context later detail and choice fetches use; at the end the details of
        // its selected row are read again.
        connect(list, &ListViewModelBase::isLoadingChanged, this, [this, list] {
            if (list->isLoading()) active_ = list;
            else reloadSelectedDetail(list);
        });
    }
    // Each list has its own selection handler, so selecting a role leaves the details of the
    // selected user alone.
    connect(users_, &ListViewModelBase::selectedIdsChanged, this, &IAMViewModel::onUserSelectionChanged);
    connect(roles_, &ListViewModelBase::selectedIdsChanged, this, &IAMViewModel::onRoleSelectionChanged);
    connect(policies_, &ListViewModelBase::selectedIdsChanged, this, &IAMViewModel::onPolicySelectionChanged);
    connect(groups_, &ListViewModelBase::selectedIdsChanged, this, &IAMViewModel::onGroupSelectionChanged);
}

IAMViewModel::~IAMViewModel() = default;

// Looks through the rows already loaded and asks AWS nothing, so a user created since the last
// load is not found until the list has been read again.
QString IAMViewModel::userIdNamed(const QString& userName) const {
    return idOfFirst(users_->items(), userName, &IAMUser::userName);
}
QString IAMViewModel::policyIdNamed(const QString& policyName) const {
    return idOfFirst(policies_->items(), policyName, &IAMPolicy::policyName);
}
QString IAMViewModel::groupIdNamed(const QString& groupName) const {
    return idOfFirst(groups_->items(), groupName, &IAMGroup::groupName);
}
QString IAMViewModel::roleIdNamed(const QString& roleName) const {
    return idOfFirst(roles_->items(), roleName, &IAMRole::roleName);
}

// Gives the service bound to the context of the list that most recently began loading, with the
// users list as the starting value and the fallback. The result is a callable, which the fetches
// call inside their work. Actions do not use it: act binds to the context of the list it is given.
std::function<std::shared_ptr<const IAMService>()> IAMViewModel::serviceInContext() const {
    if (active_ == roles_) return roles_->inContext(service_);
    if (active_ == policies_) return policies_->inContext(service_);
    if (active_ == groups_) return groups_->inContext(service_);
    return users_->inContext(service_);
}

void IAMViewModel::reloadSelectedDetail(const ListViewModelBase* list) {
    // A failed load emptied the rows, so nothing is selected any more; a row the new list no longer
    // has is no selected item either.
    if (list->errorMessage() || list->isAccessDenied()) return;
    // The selected row is looked up in the new rows, so its details are refetched even when the
    // reload left the selection as it was and no selection handler ran.
    if (list == users_) {
        if (const IAMUser* user = selectedUser()) loadUserDetail(qs(user->userName));
    } else if (list == roles_) {
        if (const IAMRole* role = selectedRole()) loadRoleDetail(qs(role->roleName));
    } else if (list == policies_) {
        // The version id comes from the newly loaded row, so a policy whose default version has
        // changed gets the document of the new version.
        if (const IAMPolicy* policy = selectedPolicy()) loadPolicyDetail(qs(policy->arn), qs(policy->defaultVersionId));
    } else if (list == groups_) {
        if (const IAMGroup* group = selectedGroup()) loadGroupDetail(qs(group->groupName));
    }
}

void IAMViewModel::clearForContextChange() {
    // The name belongs to the newest user detail fetch, so it goes when that fetch is reset.
    userDetailAskedFor_.clear();
    // The base class pointers allow fetches of different value types in one loop. A new detail or
    // choice fetch has to be added here, or it would keep values from the old context.
    for (SideFetchBase* fetch : std::initializer_list<SideFetchBase*>{&userDetail_, &roleDetail_, &policyDetail_,
                                                                       &groupDetail_, &allUsers_, &allGroups_,
                                                                       &allPolicies_}) {
        fetch->reset();
    }
}

// ---- Details

namespace {

// The detail getters return references, so with nothing to show they need an object that outlives
// the call. The static gives one empty value per type for the rest of the run; a temporary would
// leave a dangling reference.
template <typename T>
const T& emptyValue() {
    static const T none{};
    return none;
}

}  // namespace

// Gives the held details only if they are those of the selected user. If the details of "dev" are
// held while "ops" is selected and its answer is still on its way, the result is an empty
// UserDetail, not the groups and keys of "dev".
const IAMViewModel::UserDetail& IAMViewModel::userDetail() const {
    const IAMUser* user = selectedUser();
    const UserDetail& held = userDetail_.value();
    return user && held.userName == user->userName ? held : emptyValue<UserDetail>();
}

const IAMViewModel::RoleDetail& IAMViewModel::roleDetail() const {
    const IAMRole* role = selectedRole();
    const RoleDetail& held = roleDetail_.value();
    return role && held.roleName == role->roleName ? held : emptyValue<RoleDetail>();
}

// Policies are matched by ARN, the same value loadPolicyDetail stores in the detail it fetches.
const IAMViewModel::PolicyDetail& IAMViewModel::policyDetail() const {
    const IAMPolicy* policy = selectedPolicy();
    const PolicyDetail& held = policyDetail_.value();
    return policy && held.policyArn == policy->arn ? held : emptyValue<PolicyDetail>();
}

const IAMViewModel::GroupDetail& IAMViewModel::groupDetail() const {
    const IAMGroup* group = selectedGroup();
    const GroupDetail& held = groupDetail_.value();
    return group && held.groupName == group->groupName ? held : emptyValue<GroupDetail>();
}

void IAMViewModel::onUserSelectionChanged() {
    if (const IAMUser* user = selectedUser()) {
        loadUserDetail(qs(user->userName));
    } else {
        userDetail_.setValue({});  // also drops a fetch still on its way for the user before
        // With no user selected no fetch counts as asked for, so editingUserKeys finds no user to
        // ask again for.
        userDetailAskedFor_.clear();
    }
}

void IAMViewModel::onRoleSelectionChanged() {
    if (const IAMRole* role = selectedRole()) loadRoleDetail(qs(role->roleName));
    else roleDetail_.setValue({});
}

void IAMViewModel::onPolicySelectionChanged() {
    if (const IAMPolicy* policy = selectedPolicy()) loadPolicyDetail(qs(policy->arn), qs(policy->defaultVersionId));
    else policyDetail_.setValue({});
}

void IAMViewModel::onGroupSelectionChanged() {
    if (const IAMGroup* group = selectedGroup()) loadGroupDetail(qs(group->groupName));
    else groupDetail_.setValue({});
}

// Fetches in two rounds: groups, attached policies, access keys and MFA devices side by side, then
// the policies of each group, which need the group names of the first round. The fetch takes about
// as long as the slowest request of each round, not the sum of all.
void IAMViewModel::loadUserDetail(const QString& userName) {
    // Noted beside the fetch because the work keeps the name to itself; editingUserKeys reads it
    // to learn whose details are on their way.
    userDetailAskedFor_ = utf8(userName);
    userDetail_.fetch([service = serviceInContext(), name = utf8(userName)] {
        const auto iam = service();
        // The four lists at once; the futures wait for their requests however this ends.
        auto groups = std::async(std::launch::async, [&] { return iam->listGroupsForUser(name); });
        auto policies = std::async(std::launch::async, [&] { return iam->listAttachedUserPolicies(name); });
        auto keys = std::async(std::launch::async, [&] { return iam->listAccessKeys(name); });
        auto devices = std::async(std::launch::async, [&] { return iam->listMFADevices(name); });
        UserDetail detail;
        // The name travels with the answer, and userDetail() compares it with the selection before
        // giving the details out.
        detail.userName = name;
        // get() rethrows what its request threw, so if one of these four lists fails, the whole
        // fetch fails and no partly filled detail is returned.
        detail.groups = groups.get();
        detail.policies = policies.get();
        detail.accessKeys = keys.get();
        detail.mfaDevices = devices.get();

        // Then the policies of every group at once; a group whose request fails lists none.
        std::vector<std::future<std::vector<IAMAttachedPolicy>>> groupPolicies;
        groupPolicies.reserve(detail.groups.size());
        for (const std::string& group : detail.groups) {
            // The task copies the group name but refers to iam. That holds because a future from
            // std::async waits for its task when destroyed, and groupPolicies, declared after iam,
            // is destroyed before it.
            groupPolicies.push_back(std::async(std::launch::async, [&iam, group] {
                try {
                    return iam->listAttachedGroupPolicies(group);
                } catch (const std::exception&) {
                    return std::vector<IAMAttachedPolicy>{};
                }
            }));
        }
        // The futures were pushed in the order of detail.groups, so index i is the same group in
        // both. With groups "dev" and "ops" and a failed request for "ops", the map has two
        // entries, the one for "ops" empty.
        for (size_t i = 0; i < detail.groups.size(); ++i) detail.groupPolicies[detail.groups[i]] = groupPolicies[i].get();
        return detail;
    });
}

void IAMViewModel::loadRoleDetail(const QString& roleName) {
    // One request is enough here, so it runs directly in the work. The role name is stored first
    // in the detail, where roleDetail() checks it against the selection.
    roleDetail_.fetch([service = serviceInContext(), name = utf8(roleName)] {
        return RoleDetail{name, service()->listAttachedRolePolicies(name)};
    });
}

// The document belongs to one version of the policy, so it needs the version id; the entities the
// policy is attached to depend on the ARN alone.
void IAMViewModel::loadPolicyDetail(const QString& policyArn, const QString& versionId) {
    policyDetail_.fetch([service = serviceInContext(), arn = utf8(policyArn), version = utf8(versionId)] {
        const auto iam = service();
        auto document = std::async(std::launch::async, [&] { return iam->getPolicyDocument(arn, version); });
        auto entities = std::async(std::launch::async, [&] { return iam->listEntitiesForPolicy(arn); });
        // std::nullopt only holds the place of the entities until the next line. A failure of
        // either request leaves the work by exception, so a returned detail has both answers.
        PolicyDetail detail{arn, document.get(), std::nullopt};
        detail.entities = entities.get();
        return detail;
    });
}

// Members and attached policies are asked for side by side. Unlike the group policies inside a
// user's details, a failed policy request here is not caught and fails the whole fetch.
void IAMViewModel::loadGroupDetail(const QString& groupName) {
    groupDetail_.fetch([service = serviceInContext(), name = utf8(groupName)] {
        const auto iam = service();
        auto members = std::async(std::launch::async, [&] { return iam->getGroupMembers(name); });
        auto policies = std::async(std::launch::async, [&] { return iam->listAttachedGroupPolicies(name); });
        GroupDetail detail{name, members.get(), {}};
        detail.policies = policies.get();
        return detail;
    });
}

// ---- Choices

void IAMViewModel::loadAllUsers() {
    // The answer goes to allUsers_, apart from the rows of users_, so loading the choices changes
    // neither the users list nor its selection.
    allUsers_.fetch([service = serviceInContext()] { return service()->listUsers(); });
}

void IAMViewModel::loadAllGroups() {
    allGroups_.fetch([service = serviceInContext()] { return service()->listGroups(); });
}

void IAMViewModel::loadAllPolicies() {
    // This is a different request from the listPolicies behind the policies list, so the two need
    // not hold the same policies.
    allPolicies_.fetch([service = serviceInContext()] { return service()->listAllPolicies(); });
}

// ---- Actions

template <typename T, typename Work, typename R>
void IAMViewModel::act(IAMList<T>* list, Work work, ActionDone<R> done, ListViewModelBase::FollowUp afterSuccess) {
    // The service is bound to the context of `list`, not of the active list, so a change reaches
    // the account whose rows it concerns even if another list has loaded since. What `work`
    // returns, nothing or a new access key, becomes the result given to `done`.
    list->performAction([service = list->inContext(service_), work = std::move(work)] { return work(*service()); },
                        std::move(done), std::move(afterSuccess));
}

void IAMViewModel::reloadUserDetailIfSelected(const QString& userName) {
    // A user selected since then keeps its own details.
    if (const IAMUser* user = selectedUser(); user && qs(user->userName) == userName) loadUserDetail(userName);
}

// The role is compared by name when this runs, not when the action began, so a selection made in
// between keeps its own details.
void IAMViewModel::reloadRoleDetailIfSelected(const QString& roleName) {
    if (const IAMRole* role = selectedRole(); role && qs(role->roleName) == roleName) loadRoleDetail(roleName);
}

// The caller knows only the ARN; the version is taken from the row selected now, so the document
// is that of the default version the list holds.
void IAMViewModel::reloadPolicyDetailIfSelected(const QString& policyArn) {
    if (const IAMPolicy* policy = selectedPolicy(); policy && qs(policy->arn) == policyArn)
        loadPolicyDetail(policyArn, qs(policy->defaultVersionId));
}

void IAMViewModel::reloadGroupDetailIfSelected(const QString& groupName) {
    if (const IAMGroup* group = selectedGroup(); group && qs(group->groupName) == groupName) loadGroupDetail(groupName);
}

// Makes a follow-up for act that starts the refetch and calls `finish` straight away. The action
// therefore ends without waiting for the new details, which arrive later through userDetail_. The
// role and group variants work the same way.
std::function<void(IAMViewModel::Finished)> IAMViewModel::reloadingUserDetail(const QString& userName) {
    return [this, userName](Finished finish) {
        reloadUserDetailIfSelected(userName);
        finish();
    };
}

std::function<void(IAMViewModel::Finished)> IAMViewModel::reloadingRoleDetail(const QString& roleName) {
    return [this, roleName](Finished finish) {
        reloadRoleDetailIfSelected(roleName);
        finish();
    };
}

std::function<void(IAMViewModel::Finished)> IAMViewModel::reloadingGroupDetail(const QString& groupName) {
    return [this, groupName](Finished finish) {
        reloadGroupDetailIfSelected(groupName);
        finish();
    };
}

// Makes a follow-up that applies `edit` to the access keys already held, without a new request
// when no fetch is running. If the details held are those of another user, nothing is edited.
// `finish` is called in every case, since the action would otherwise not end.
std::function<void(IAMViewModel::Finished)>
IAMViewModel::editingUserKeys(const QString& userName, const std::function<void(std::vector<IAMAccessKey>&)>& edit) {
    return [this, name = utf8(userName), edit](Finished finish) {
        if (userDetail_.isLoading()) {
            // A fetch is under way, and it is what the tabs will show. One for another user (the
            // selection moved on) is left alone: this user's keys are read anew when it is selected
            // again. One for this user may have asked before AWS took the change: ask again.
            if (userDetailAskedFor_ == name) reloadUserDetailIfSelected(qs(name));
        } else if (userDetail_.value().userName == name) {
            // The edit works on a copy that goes back through setValue, so groups, policies and
            // MFA devices stay as they were and only the access keys change.
            UserDetail detail = userDetail_.value();
            edit(detail.accessKeys);
            userDetail_.setValue(std::move(detail));
        }
        finish();
    };
}

// Wraps `done` for the delete actions, whose follow-up serves the successful case. After a failure
// the row is still listed, so its details are read again first and the caller is told next. `done`
// may be empty and is checked before the call; the result is examined before it is moved away.
IAMViewModel::ActionDone<void> IAMViewModel::reloadingOnFailure(std::function<void()> reload, ActionDone<void> done) {
    return [reload = std::move(reload), done = std::move(done)](AsyncResult<void> result) {
        if (!result.ok()) reload();
        if (done) done(std::move(result));
    };
}

// Makes a follow-up that takes the deleted rows out of the held list without asking AWS for the
// list again. `named` decides which rows are meant.
template <typename T, typename Named>
std::function<void(IAMViewModel::Finished)> IAMViewModel::removingRows(IAMList<T>* list, Named named) {
    return [list, named](Finished finish) {
        // The ids are collected first and removed in a second loop, because removing a row inside
        // the first loop would change the list being walked.
        QStringList gone;
        for (const T& item : list->items()) {
            if (named(item)) gone << qs(item.id());
        }
        for (const QString& id : gone) list->removeItem(id);
        // A selection that points to a removed row is dropped, while a selection of another row
        // stays. Clearing it leads to the selection handler, which empties the details.
        if (!list->selectedId().isEmpty() && !list->hasItemWithId(list->selectedId())) list->clearSelection();
        finish();
    };
}

// AWS assigns the new user's id and ARN, so the row comes from reading the list again and is not
// put together here.
void IAMViewModel::createUser(const QString& userName, ActionDone<void> done) {
    act(users_, [name = utf8(userName)](const IAMService& iam) { iam.createUser(name); }, std::move(done),
        users_->rereadingQuietly());
}

// Success and failure part ways here: a deleted user's row is removed from the list, while after a
// failure the row stays and the user's details are read again if the user is still selected.
void IAMViewModel::deleteUser(const QString& userName, ActionDone<void> done) {
    act(users_, [name = utf8(userName)](const IAMService& iam) { iam.deleteUser(name); },
        reloadingOnFailure([this, userName] { reloadUserDetailIfSelected(userName); }, std::move(done)),
        removingRows(users_, [name = utf8(userName)](const IAMUser& u) { return u.userName == name; }));
}

// Attaches one policy per call. Attaching three takes three calls, each an action of its own that
// refetches the user's details if the user is still selected.
void IAMViewModel::attachUserPolicies(const QString& userName, const QString& policyArn, ActionDone<void> done) {
    act(users_, [name = utf8(userName), arn = utf8(policyArn)](const IAMService& iam) { iam.attachUserPolicy(name, arn); },
        std::move(done), reloadingUserDetail(userName));
}

void IAMViewModel::detachUserPolicy(const QString& userName, const QString& policyArn, ActionDone<void> done) {
    act(users_, [name = utf8(userName), arn = utf8(policyArn)](const IAMService& iam) { iam.detachUserPolicy(name, arn); },
        std::move(done), reloadingUserDetail(userName));
}

// Adds the user to one group per call. The refetch also brings in the policies of the new group,
// which userGroupRows and userPolicyRows read by group name.
void IAMViewModel::addUserToGroups(const QString& userName, const QString& groupName, ActionDone<void> done) {
    act(users_, [name = utf8(userName), group = utf8(groupName)](const IAMService& iam) { iam.addUserToGroup(name, group); },
        std::move(done), reloadingUserDetail(userName));
}

// Sends the same request as removeUserFromGroup, but in the context of the users list, and
// refreshes the user's details instead of the group's.
void IAMViewModel::removeUserFromGroupForUser(const QString& userName, const QString& groupName, ActionDone<void> done) {
    act(users_,
        [name = utf8(userName), group = utf8(groupName)](const IAMService& iam) { iam.removeUserFromGroup(name, group); },
        std::move(done), reloadingUserDetail(userName));
}

// AWS tells the secret part of an access key only in the answer to its creation, so `done` is the
// caller's one chance to get hold of it; no later listing of the keys contains it.
void IAMViewModel::createAccessKey(const QString& userName, ActionDone<IAMNewAccessKey> done) {
    // The key goes to the caller as it came; the reload lists it with the status AWS reports.
    act(users_, [name = utf8(userName)](const IAMService& iam) { return iam.createAccessKey(name); }, std::move(done),
        reloadingUserDetail(userName));
}

void IAMViewModel::deleteAccessKey(const QString& userName, const QString& accessKeyId, ActionDone<void> done) {
    // One UTF-8 copy of the id serves both the request and the edit, so the key taken from the
    // held list is the one AWS was asked to delete.
    const std::string id = utf8(accessKeyId);
    act(users_, [name = utf8(userName), id](const IAMService& iam) { iam.deleteAccessKey(name, id); }, std::move(done),
        editingUserKeys(userName, [id](std::vector<IAMAccessKey>& keys) {
            // If the held list has no key with this id, nothing is erased.
            std::erase_if(keys, [&](const IAMAccessKey& key) { return key.accessKeyId == id; });
        }));
}

namespace {

// Makes the edit for a change of status. With keys A and B held and the id of B given, only B gets
// the new status; an id that is not in the list changes nothing.
std::function<void(std::vector<IAMAccessKey>&)> settingStatus(std::string id, std::string status) {
    return [id = std::move(id), status = std::move(status)](std::vector<IAMAccessKey>& keys) {
        const auto key = std::find_if(keys.begin(), keys.end(), [&](const IAMAccessKey& k) { return k.accessKeyId == id; });
        if (key != keys.end()) key->status = status;
    };
}

}  // namespace

void IAMViewModel::activateAccessKey(const QString& userName, const QString& accessKeyId, ActionDone<void> done) {
    const std::string id = utf8(accessKeyId);
    // The same constant goes to AWS and into the held key, so the table shows the new status
    // without the keys being read again.
    act(users_, [name = utf8(userName), id](const IAMService& iam) { iam.updateAccessKey(name, id, IAMAccessKey::kActive); },
        std::move(done), editingUserKeys(userName, settingStatus(id, IAMAccessKey::kActive)));
}

void IAMViewModel::deactivateAccessKey(const QString& userName, const QString& accessKeyId, ActionDone<void> done) {
    const std::string id = utf8(accessKeyId);
    act(users_,
        [name = utf8(userName), id](const IAMService& iam) { iam.updateAccessKey(name, id, IAMAccessKey::kInactive); },
        std::move(done), editingUserKeys(userName, settingStatus(id, IAMAccessKey::kInactive)));
}

namespace {

// Keeps a missing description apart from an empty one: no value stays std::nullopt, while an empty
// text becomes an empty string.
std::optional<std::string> utf8IfAny(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    return utf8(*text);
}

}  // namespace

void IAMViewModel::createRole(const QString& roleName, const QString& trustPolicy,
                              const std::optional<QString>& description, ActionDone<void> done) {
    // The trust policy text is only converted to UTF-8 here, not parsed, so a malformed document
    // shows up as a failed action.
    act(roles_,
        [name = utf8(roleName), document = utf8(trustPolicy), description = utf8IfAny(description)](
            const IAMService& iam) { iam.createRole(name, document, description); },
        std::move(done), roles_->rereadingQuietly());
}

// The account is kept together with its profile, so createPolicy can tell whether it applies. A
// call without an account id forgets the account known before.
void IAMViewModel::setAccount(const QString& profile, const std::optional<QString>& accountId,
                              const std::optional<QString>& partition) {
    if (accountId) account_ = KnownAccount{profile, *accountId, partition};
    else account_.reset();
}

void IAMViewModel::createPolicy(const QString& policyName, const QString& document,
                                const std::optional<QString>& description, ActionDone<void> done) {
    // The account of the profile the action runs for, and of no other.
    std::optional<IAMAccount> account;
    const std::optional<QString> profile = policies_->context().profile;
    // If the account is known for profile "work" but the policies list runs under "test", or has
    // no profile, `account` stays empty and the service is called without one.
    if (account_ && profile && account_->profile == *profile) {
        account = IAMAccount{utf8(account_->id)};
        // A missing or empty partition leaves the default of IAMAccount in place.
        if (account_->partition && !account_->partition->isEmpty()) account->partition = utf8(*account_->partition);
    }
    // `account` is captured by value, so a later setAccount does not affect an action already
    // started.
    act(policies_,
        [name = utf8(policyName), document = utf8(document), description = utf8IfAny(description), account](
            const IAMService& iam) { iam.createPolicy(name, document, description, account); },
        std::move(done), policies_->rereadingQuietly());
}

// Works like deleteUser: the row goes after success, and after a failure the details of the role
// are read again if it is still selected.
void IAMViewModel::deleteRole(const QString& roleName, ActionDone<void> done) {
    act(roles_, [name = utf8(roleName)](const IAMService& iam) { iam.deleteRole(name); },
        reloadingOnFailure([this, roleName] { reloadRoleDetailIfSelected(roleName); }, std::move(done)),
        removingRows(roles_, [name = utf8(roleName)](const IAMRole& r) { return r.roleName == name; }));
}

void IAMViewModel::attachRolePolicies(const QString& roleName, const QString& policyArn, ActionDone<void> done) {
    act(roles_, [name = utf8(roleName), arn = utf8(policyArn)](const IAMService& iam) { iam.attachRolePolicy(name, arn); },
        std::move(done), reloadingRoleDetail(roleName));
}

void IAMViewModel::detachRolePolicy(const QString& roleName, const QString& policyArn, ActionDone<void> done) {
    act(roles_, [name = utf8(roleName), arn = utf8(policyArn)](const IAMService& iam) { iam.detachRolePolicy(name, arn); },
        std::move(done), reloadingRoleDetail(roleName));
}

// A policy is known by its ARN throughout: in the request, in the reload after a failure and in
// the search for the row to remove.
void IAMViewModel::deletePolicy(const QString& policyArn, ActionDone<void> done) {
    act(policies_, [arn = utf8(policyArn)](const IAMService& iam) { iam.deletePolicy(arn); },
        reloadingOnFailure([this, policyArn] { reloadPolicyDetailIfSelected(policyArn); }, std::move(done)),
        removingRows(policies_, [arn = utf8(policyArn)](const IAMPolicy& p) { return p.arn == arn; }));
}

// As with users, the id and ARN come from AWS, so the groups list is read again to get the new
// row.
void IAMViewModel::createGroup(const QString& groupName, ActionDone<void> done) {
    act(groups_, [name = utf8(groupName)](const IAMService& iam) { iam.createGroup(name); }, std::move(done),
        groups_->rereadingQuietly());
}

// The name is compared exactly, case included, so only the row of the deleted group is taken out.
void IAMViewModel::deleteGroup(const QString& groupName, ActionDone<void> done) {
    act(groups_, [name = utf8(groupName)](const IAMService& iam) { iam.deleteGroup(name); },
        reloadingOnFailure([this, groupName] { reloadGroupDetailIfSelected(groupName); }, std::move(done)),
        removingRows(groups_, [name = utf8(groupName)](const IAMGroup& g) { return g.groupName == name; }));
}

// Attaches one policy per call and then refetches the group's members and policies together, if
// the group is still selected.
void IAMViewModel::attachGroupPolicies(const QString& groupName, const QString& policyArn, ActionDone<void> done) {
    act(groups_, [name = utf8(groupName), arn = utf8(policyArn)](const IAMService& iam) { iam.attachGroupPolicy(name, arn); },
        std::move(done), reloadingGroupDetail(groupName));
}

void IAMViewModel::detachGroupPolicy(const QString& groupName, const QString& policyArn, ActionDone<void> done) {
    act(groups_, [name = utf8(groupName), arn = utf8(policyArn)](const IAMService& iam) { iam.detachGroupPolicy(name, arn); },
        std::move(done), reloadingGroupDetail(groupName));
}

// Sends the same request as addUserToGroups, but from the group's side: it runs in the context of
// the groups list and refreshes the group's member list.
void IAMViewModel::addUsersToGroup(const QString& userName, const QString& groupName, ActionDone<void> done) {
    act(groups_, [name = utf8(userName), group = utf8(groupName)](const IAMService& iam) { iam.addUserToGroup(name, group); },
        std::move(done), reloadingGroupDetail(groupName));
}

// The counterpart of removeUserFromGroupForUser for the groups screen; the details refreshed are
// those of the group.
void IAMViewModel::removeUserFromGroup(const QString& userName, const QString& groupName, ActionDone<void> done) {
    act(groups_,
        [name = utf8(userName), group = utf8(groupName)](const IAMService& iam) { iam.removeUserFromGroup(name, group); },
        std::move(done), reloadingGroupDetail(groupName));
}

}  // namespace pelko

#include "moc_IAMViewModel.cpp"
