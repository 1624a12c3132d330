#include "Pelko/services/IAMService.h"

#include "Pelko/models/iam/IAMMapping.h"
#include "Pelko/services/PagedList.h"

namespace pelko {

namespace {

using aws::QueryParams;
using aws::XmlNode;

// Every IAM list pages by Marker, and says with IsTruncated whether another page follows.
constexpr TokenMembers kPaging{"Marker", "Marker", "IsTruncated"};

QueryParams params(std::initializer_list<std::pair<std::string, std::string>> members) {
    QueryParams out;
    aws::QueryWriter writer(out, aws::Protocol::query);
    for (const auto& [name, value] : members) writer.add(name, value);
    return out;
}

template <typename T, typename Map>
std::vector<T> collect(aws::AwsClient& client, std::string_view action, const QueryParams& request,
                       std::string_view listName, Map&& map) {
    return collectQueryList<T>(client, action, request, listName, std::forward<Map>(map), kPaging);
}

// The texts of a list of names (PolicyNames) page by page, each page handed on before the next
// one is asked for.
template <typename Each>
void forEachName(aws::AwsClient& client, std::string_view action, const QueryParams& request,
                 std::string_view listName, Each&& each) {
    forEachQueryRecord(client, action, request, listName, [&](const XmlNode& name) { each(name.text()); }, kPaging);
}

std::vector<IAMAttachedPolicy> attachedPolicies(aws::AwsClient& client, std::string_view action,
                                                const char* nameMember, const std::string& name) {
    return collect<IAMAttachedPolicy>(client, action, params({{nameMember, name}}), "AttachedPolicies",
                                      &IAMAttachedPolicy::from);
}

std::vector<IAMPolicy> policies(aws::AwsClient& client, const char* scope) {
    return collect<IAMPolicy>(client, "ListPolicies", params({{"Scope", scope}, {"OnlyAttached", "false"}}), "Policies",
                              &IAMPolicy::from);
}

void appendNames(const XmlNode& output, std::string_view listName, std::string_view nameMember,
                 std::vector<std::string>& names) {
    for (const XmlNode& entry : aws::members(output, listName)) {
        if (auto name = aws::optionalText(entry, nameMember)) names.push_back(std::move(*name));
    }
}

}  // namespace

IAMService::IAMService() : GlobalService(aws::services::iam()) {}

// ---- Lists and details

std::vector<IAMUser> IAMService::listUsers() const {
    auto handle = client();
    return collect<IAMUser>(*handle, "ListUsers", {}, "Users", &IAMUser::from);
}

std::vector<IAMRole> IAMService::listRoles() const {
    auto handle = client();
    return collect<IAMRole>(*handle, "ListRoles", {}, "Roles", &IAMRole::from);
}

std::vector<std::string> IAMService::listGroupsForUser(const std::string& userName) const {
    auto handle = client();
    std::vector<std::string> names;
    forEachQueryPage(
        *handle, "ListGroupsForUser", params({{"UserName", userName}}),
        [&](const XmlNode& output) { appendNames(output, "Groups", "GroupName", names); }, kPaging);
    return names;
}

std::vector<IAMAttachedPolicy> IAMService::listAttachedUserPolicies(const std::string& userName) const {
    auto handle = client();
    return attachedPolicies(*handle, "ListAttachedUserPolicies", "UserName", userName);
}

std::vector<IAMAttachedPolicy> IAMService::listAttachedRolePolicies(const std::string& roleName) const {
    auto handle = client();
    return attachedPolicies(*handle, "ListAttachedRolePolicies", "RoleName", roleName);
}

std::vector<IAMAttachedPolicy> IAMService::listAttachedGroupPolicies(const std::string& groupName) const {
    auto handle = client();
    return attachedPolicies(*handle, "ListAttachedGroupPolicies", "GroupName", groupName);
}

std::vector<IAMAccessKey> IAMService::listAccessKeys(const std::string& userName) const {
    auto handle = client();
    return collect<IAMAccessKey>(*handle, "ListAccessKeys", params({{"UserName", userName}}), "AccessKeyMetadata",
                                 &IAMAccessKey::from);
}

std::vector<IAMMFADevice> IAMService::listMFADevices(const std::string& userName) const {
    auto handle = client();
    return collect<IAMMFADevice>(*handle, "ListMFADevices", params({{"UserName", userName}}), "MFADevices",
                                 &IAMMFADevice::from);
}

std::vector<IAMPolicy> IAMService::listPolicies() const {
    auto handle = client();
    return policies(*handle, "Local");
}

std::vector<IAMPolicy> IAMService::listAllPolicies() const {
    auto handle = client();
    return policies(*handle, "All");
}

std::string IAMService::getPolicyDocument(const std::string& policyArn, const std::string& versionId) const {
    auto handle = client();
    const aws::XmlDocument answer =
        handle->callQuery("GetPolicyVersion", params({{"PolicyArn", policyArn}, {"VersionId", versionId}}));
    const XmlNode version = handle->queryOutput(answer, "GetPolicyVersion").child("PolicyVersion");
    return iam::percentDecoded(aws::textOr(version, "Document", ""));
}

IAMPolicyEntities IAMService::listEntitiesForPolicy(const std::string& policyArn) const {
    auto handle = client();
    IAMPolicyEntities entities;
    forEachQueryPage(
        *handle, "ListEntitiesForPolicy", params({{"PolicyArn", policyArn}}),
        [&](const XmlNode& output) {
            appendNames(output, "PolicyUsers", "UserName", entities.users);
            appendNames(output, "PolicyGroups", "GroupName", entities.groups);
            appendNames(output, "PolicyRoles", "RoleName", entities.roles);
        },
        kPaging);
    return entities;
}

std::vector<IAMGroup> IAMService::listGroups() const {
    auto handle = client();
    return collect<IAMGroup>(*handle, "ListGroups", {}, "Groups", &IAMGroup::from);
}

std::vector<IAMUser> IAMService::getGroupMembers(const std::string& groupName) const {
    auto handle = client();
    return collect<IAMUser>(*handle, "GetGroup", params({{"GroupName", groupName}}), "Users", &IAMUser::from);
}

// ---- Creation

IAMAccessKey IAMService::createAccessKey(const std::string& userName) const {
    auto handle = client();
    const aws::XmlDocument answer = handle->callQuery("CreateAccessKey", params({{"UserName", userName}}), aws::kNotIdempotentCall);
    const XmlNode key = handle->queryOutput(answer, "CreateAccessKey").child("AccessKey");
    if (!key) throw Error::unexpectedResponse();
    // IAMAccessKey reads the key's id, user, status and date; the SecretAccessKey beside them is
    // never read.
    return IAMAccessKey::from(key);
}

void IAMService::createUser(const std::string& userName) const {
    auto handle = client();
    handle->callQuery("CreateUser", params({{"UserName", userName}}), aws::kNotIdempotentCall);
}

void IAMService::createGroup(const std::string& groupName) const {
    auto handle = client();
    handle->callQuery("CreateGroup", params({{"GroupName", groupName}}), aws::kNotIdempotentCall);
}

void IAMService::createRole(const std::string& roleName, const std::string& trustPolicyDocument,
                            const std::optional<std::string>& description) const {
    auto handle = client();
    QueryParams request = params({{"RoleName", roleName}, {"AssumeRolePolicyDocument", trustPolicyDocument}});
    if (description) request.add("Description", *description);
    handle->callQuery("CreateRole", request, aws::kNotIdempotentCall);
}

void IAMService::createPolicy(const std::string& policyName, const std::string& policyDocument,
                              const std::optional<std::string>& description) const {
    auto handle = client();
    QueryParams request = params({{"PolicyName", policyName}, {"PolicyDocument", policyDocument}});
    if (description) request.add("Description", *description);
    handle->callQuery("CreatePolicy", request, aws::kNotIdempotentCall);
}

// ---- Cascading deletes

void IAMService::deleteUser(const std::string& userName) const {
    auto handle = client();
    for (const std::string& group : listGroupsForUser(userName)) {
        handle->callQuery("RemoveUserFromGroup", params({{"GroupName", group}, {"UserName", userName}}), aws::kDeletionCall);
    }
    for (const IAMAttachedPolicy& policy : listAttachedUserPolicies(userName)) {
        handle->callQuery("DetachUserPolicy", params({{"PolicyArn", policy.policyArn}, {"UserName", userName}}), aws::kDeletionCall);
    }
    forEachName(*handle, "ListUserPolicies", params({{"UserName", userName}}), "PolicyNames",
                [&](const std::string& policyName) {
                    handle->callQuery("DeleteUserPolicy", params({{"PolicyName", policyName}, {"UserName", userName}}), aws::kDeletionCall);
                });
    for (const IAMAccessKey& key : listAccessKeys(userName)) {
        handle->callQuery("DeleteAccessKey", params({{"AccessKeyId", key.accessKeyId}, {"UserName", userName}}), aws::kDeletionCall);
    }
    for (const IAMMFADevice& device : listMFADevices(userName)) {
        handle->callQuery("DeactivateMFADevice",
                          params({{"SerialNumber", device.serialNumber}, {"UserName", userName}}), aws::kDeletionCall);
    }
    try {
        handle->callQuery("DeleteLoginProfile", params({{"UserName", userName}}), aws::kDeletionCall);
    } catch (const std::exception&) {
        // Most users have no console password (NoSuchEntity); whatever went wrong here, DeleteUser
        // tells whether the user can go.
    }
    handle->callQuery("DeleteUser", params({{"UserName", userName}}), aws::kDeletionCall);
}

void IAMService::deleteRole(const std::string& roleName) const {
    auto handle = client();
    for (const IAMAttachedPolicy& policy : listAttachedRolePolicies(roleName)) {
        handle->callQuery("DetachRolePolicy", params({{"PolicyArn", policy.policyArn}, {"RoleName", roleName}}), aws::kDeletionCall);
    }
    forEachName(*handle, "ListRolePolicies", params({{"RoleName", roleName}}), "PolicyNames",
                [&](const std::string& policyName) {
                    handle->callQuery("DeleteRolePolicy", params({{"PolicyName", policyName}, {"RoleName", roleName}}), aws::kDeletionCall);
                });
    forEachQueryRecord(
        *handle, "ListInstanceProfilesForRole", params({{"RoleName", roleName}}), "InstanceProfiles",
        [&](const XmlNode& profile) {
            const auto name = aws::optionalText(profile, "InstanceProfileName");
            if (!name) return;
            handle->callQuery("RemoveRoleFromInstanceProfile",
                              params({{"InstanceProfileName", *name}, {"RoleName", roleName}}), aws::kDeletionCall);
        },
        kPaging);
    handle->callQuery("DeleteRole", params({{"RoleName", roleName}}), aws::kDeletionCall);
}

void IAMService::deletePolicy(const std::string& policyArn) const {
    auto handle = client();
    const IAMPolicyEntities entities = listEntitiesForPolicy(policyArn);
    for (const std::string& user : entities.users) {
        handle->callQuery("DetachUserPolicy", params({{"PolicyArn", policyArn}, {"UserName", user}}), aws::kDeletionCall);
    }
    for (const std::string& role : entities.roles) {
        handle->callQuery("DetachRolePolicy", params({{"PolicyArn", policyArn}, {"RoleName", role}}), aws::kDeletionCall);
    }
    for (const std::string& group : entities.groups) {
        handle->callQuery("DetachGroupPolicy", params({{"GroupName", group}, {"PolicyArn", policyArn}}), aws::kDeletionCall);
    }
    forEachQueryRecord(
        *handle, "ListPolicyVersions", params({{"PolicyArn", policyArn}}), "Versions",
        [&](const XmlNode& version) {
            // The default version goes with the policy itself.
            if (aws::optionalBool(version, "IsDefaultVersion").value_or(false)) return;
            const auto versionId = aws::optionalText(version, "VersionId");
            if (!versionId) return;
            handle->callQuery("DeletePolicyVersion", params({{"PolicyArn", policyArn}, {"VersionId", *versionId}}), aws::kDeletionCall);
        },
        kPaging);
    handle->callQuery("DeletePolicy", params({{"PolicyArn", policyArn}}), aws::kDeletionCall);
}

void IAMService::deleteGroup(const std::string& groupName) const {
    auto handle = client();
    for (const IAMUser& member : getGroupMembers(groupName)) {
        handle->callQuery("RemoveUserFromGroup", params({{"GroupName", groupName}, {"UserName", member.userName}}), aws::kDeletionCall);
    }
    for (const IAMAttachedPolicy& policy : listAttachedGroupPolicies(groupName)) {
        handle->callQuery("DetachGroupPolicy", params({{"GroupName", groupName}, {"PolicyArn", policy.policyArn}}), aws::kDeletionCall);
    }
    forEachName(*handle, "ListGroupPolicies", params({{"GroupName", groupName}}), "PolicyNames",
                [&](const std::string& policyName) {
                    handle->callQuery("DeleteGroupPolicy",
                                      params({{"GroupName", groupName}, {"PolicyName", policyName}}), aws::kDeletionCall);
                });
    handle->callQuery("DeleteGroup", params({{"GroupName", groupName}}), aws::kDeletionCall);
}

// ---- Single changes

void IAMService::attachUserPolicy(const std::string& userName, const std::string& policyArn) const {
    auto handle = client();
    handle->callQuery("AttachUserPolicy", params({{"PolicyArn", policyArn}, {"UserName", userName}}));
}

void IAMService::detachUserPolicy(const std::string& userName, const std::string& policyArn) const {
    auto handle = client();
    handle->callQuery("DetachUserPolicy", params({{"PolicyArn", policyArn}, {"UserName", userName}}), aws::kDeletionCall);
}

void IAMService::attachRolePolicy(const std::string& roleName, const std::string& policyArn) const {
    auto handle = client();
    handle->callQuery("AttachRolePolicy", params({{"PolicyArn", policyArn}, {"RoleName", roleName}}));
}

void IAMService::detachRolePolicy(const std::string& roleName, const std::string& policyArn) const {
    auto handle = client();
    handle->callQuery("DetachRolePolicy", params({{"PolicyArn", policyArn}, {"RoleName", roleName}}), aws::kDeletionCall);
}

void IAMService::attachGroupPolicy(const std::string& groupName, const std::string& policyArn) const {
    auto handle = client();
    handle->callQuery("AttachGroupPolicy", params({{"GroupName", groupName}, {"PolicyArn", policyArn}}));
}

void IAMService::detachGroupPolicy(const std::string& groupName, const std::string& policyArn) const {
    auto handle = client();
    handle->callQuery("DetachGroupPolicy", params({{"GroupName", groupName}, {"PolicyArn", policyArn}}), aws::kDeletionCall);
}

void IAMService::addUserToGroup(const std::string& userName, const std::string& groupName) const {
    auto handle = client();
    handle->callQuery("AddUserToGroup", params({{"GroupName", groupName}, {"UserName", userName}}));
}

void IAMService::removeUserFromGroup(const std::string& userName, const std::string& groupName) const {
    auto handle = client();
    handle->callQuery("RemoveUserFromGroup", params({{"GroupName", groupName}, {"UserName", userName}}), aws::kDeletionCall);
}

void IAMService::deleteAccessKey(const std::string& userName, const std::string& accessKeyId) const {
    auto handle = client();
    handle->callQuery("DeleteAccessKey", params({{"AccessKeyId", accessKeyId}, {"UserName", userName}}), aws::kDeletionCall);
}

void IAMService::updateAccessKey(const std::string& userName, const std::string& accessKeyId,
                                 const std::string& status) const {
    auto handle = client();
    handle->callQuery("UpdateAccessKey",
                      params({{"AccessKeyId", accessKeyId}, {"Status", status}, {"UserName", userName}}));
}

}  // namespace pelko
