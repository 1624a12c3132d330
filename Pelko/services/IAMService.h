#pragma once
// The one object through which the IAM screens talk to the IAM API: the account's users, roles,
// groups and policies, the details of each (a user's groups, policies, keys and MFA devices, a
// policy's document and entities, a group's members), creating and deleting them, and the single
// changes between them. IAM is global: configure(profile) builds a client for us-east-1.
//
// Every list follows Marker while IsTruncated is "true", one page after another, in AWS's order,
// without asking for a page size. The deletes are cascades: they take away what is attached to the
// resource first, one request at a time, and stop at the first failing step (nothing is restored).
//
// Blocking and thread-safe (see ServiceBase). Nothing here logs or keeps the secret of a new
// access key: the answer's SecretAccessKey is never read.

#include "Pelko/models/iam/IAMAccessKey.h"
#include "Pelko/models/iam/IAMAttachedPolicy.h"
#include "Pelko/models/iam/IAMGroup.h"
#include "Pelko/models/iam/IAMMFADevice.h"
#include "Pelko/models/iam/IAMPolicy.h"
#include "Pelko/models/iam/IAMPolicyEntities.h"
#include "Pelko/models/iam/IAMRole.h"
#include "Pelko/models/iam/IAMUser.h"
#include "Pelko/services/ServiceBase.h"

#include <optional>
#include <string>
#include <vector>

namespace pelko {

class IAMService : public GlobalService<IAMService> {
public:
    static constexpr const char* kDisplayName = "IAM";

    IAMService();

    // --- Lists and details (all pages).
    std::vector<IAMUser> listUsers() const;
    std::vector<IAMRole> listRoles() const;
    // The names of the user's groups; a group without a name is left out.
    std::vector<std::string> listGroupsForUser(const std::string& userName) const;
    std::vector<IAMAttachedPolicy> listAttachedUserPolicies(const std::string& userName) const;
    std::vector<IAMAttachedPolicy> listAttachedRolePolicies(const std::string& roleName) const;
    std::vector<IAMAttachedPolicy> listAttachedGroupPolicies(const std::string& groupName) const;
    std::vector<IAMAccessKey> listAccessKeys(const std::string& userName) const;
    std::vector<IAMMFADevice> listMFADevices(const std::string& userName) const;
    // The account's own (customer-managed) policies: Scope=Local.
    std::vector<IAMPolicy> listPolicies() const;
    // AWS-managed and the account's policies together: Scope=All.
    std::vector<IAMPolicy> listAllPolicies() const;
    // The document of exactly that version, percent-decoded when it can be (else as AWS wrote it);
    // the empty text when the answer has no version or no document. One request.
    std::string getPolicyDocument(const std::string& policyArn, const std::string& versionId) const;
    IAMPolicyEntities listEntitiesForPolicy(const std::string& policyArn) const;
    std::vector<IAMGroup> listGroups() const;
    // The group's members (GetGroup).
    std::vector<IAMUser> getGroupMembers(const std::string& groupName) const;

    // --- Creation. Texts are sent as given; an absent description is not sent.
    // The new key as AWS reports it, without its secret; fails with "Received an unexpected
    // response from AWS." when the answer carries no key (the key AWS may have made stays).
    IAMAccessKey createAccessKey(const std::string& userName) const;
    void createUser(const std::string& userName) const;
    void createGroup(const std::string& groupName) const;
    void createRole(const std::string& roleName, const std::string& trustPolicyDocument,
                    const std::optional<std::string>& description) const;
    void createPolicy(const std::string& policyName, const std::string& policyDocument,
                      const std::optional<std::string>& description) const;

    // --- Cascading deletes.
    // Removes the user from its groups, detaches its managed policies, deletes its inline policies
    // (without them DeleteUser fails with DeleteConflict), deletes its access keys, deactivates its
    // MFA devices, deletes its login profile (any error of that step is ignored: most users have
    // none), then deletes the user.
    void deleteUser(const std::string& userName) const;
    // Detaches its managed policies, deletes its inline policies, takes it out of its instance
    // profiles (which stay), then deletes the role.
    void deleteRole(const std::string& roleName) const;
    // Detaches it from its users, roles and groups (in that order), deletes its versions but the
    // default one, then the policy.
    void deletePolicy(const std::string& policyArn) const;
    // Removes its members, detaches its managed policies, deletes its inline policies, then the group.
    void deleteGroup(const std::string& groupName) const;

    // --- Single changes.
    void attachUserPolicy(const std::string& userName, const std::string& policyArn) const;
    void detachUserPolicy(const std::string& userName, const std::string& policyArn) const;
    void attachRolePolicy(const std::string& roleName, const std::string& policyArn) const;
    void detachRolePolicy(const std::string& roleName, const std::string& policyArn) const;
    void attachGroupPolicy(const std::string& groupName, const std::string& policyArn) const;
    void detachGroupPolicy(const std::string& groupName, const std::string& policyArn) const;
    void addUserToGroup(const std::string& userName, const std::string& groupName) const;
    void removeUserFromGroup(const std::string& userName, const std::string& groupName) const;
    void deleteAccessKey(const std::string& userName, const std::string& accessKeyId) const;
    // `status` is "Active" or "Inactive".
    void updateAccessKey(const std::string& userName, const std::string& accessKeyId, const std::string& status) const;
};

// The errors of IAMService itself: "IAM service is not configured. Please select a profile." and
// "Received an unexpected response from AWS.". Errors of AWS and of the client layer reach
// callers unchanged.
using IAMServiceError = IAMService::Error;

}  // namespace pelko
