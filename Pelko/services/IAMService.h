#pragma once
// The one object through which the IAM screens talk to the IAM API: the account's users, roles,
// groups and policies, the details of each (a user's groups, policies, keys and MFA devices, a
// policy's document and entities, a group's members), creating and deleting them, and the single
// changes between them. IAM is global: configure(profile) builds a client for us-east-1.
//
// Every list follows Marker while IsTruncated is "true", one page after another, in AWS's order,
// without asking for a page size. The deletes are cascades: they first list everything attached to
// the resource (all pages), so that a refused listing removes nothing; then they take away, one
// request at a time, what can be put back (memberships, attachments) before what cannot (keys,
// credentials, inline policy documents, policy versions), and delete the resource last. A step that
// fails ends the cascade (nothing is restored); once anything was removed, the failure is an
// IAMDeleteError that names the failing step and everything already removed.
//
// Blocking and thread-safe (see ServiceBase). A new access key's secret is handed to the caller
// alone (IAMNewAccessKey): nothing here logs or keeps it.

#include "Pelko/models/iam/IAMAccessKey.h"
#include "Pelko/models/iam/IAMAttachedPolicy.h"
#include "Pelko/models/iam/IAMGroup.h"
#include "Pelko/models/iam/IAMMFADevice.h"
#include "Pelko/models/iam/IAMPolicy.h"
#include "Pelko/models/iam/IAMPolicyEntities.h"
#include "Pelko/models/iam/IAMRole.h"
#include "Pelko/models/iam/IAMUser.h"
#include "Pelko/services/ServiceBase.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelko {

// The account a profile's credentials belong to, as sts:GetCallerIdentity names it: what an IAM ARN
// of the account is made of.
struct IAMAccount {
    std::string id;                  // twelve digits
    std::string partition = "aws";   // "aws", "aws-cn", "aws-us-gov", ...

    bool operator==(const IAMAccount&) const = default;
};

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
    // The new key as AWS reports it, with the secret AWS hands out this once; fails with "Received
    // an unexpected response from AWS." when the answer carries no key or no secret (the key AWS
    // may have made stays).
    IAMNewAccessKey createAccessKey(const std::string& userName) const;
    void createUser(const std::string& userName) const;
    void createGroup(const std::string& groupName) const;
    void createRole(const std::string& roleName, const std::string& trustPolicyDocument,
                    const std::optional<std::string>& description) const;
    // With the account known, the read-back of a lost answer reads the policy by its ARN
    // (GetPolicy); without it, it looks through the account's policies (ListPolicies).
    void createPolicy(const std::string& policyName, const std::string& policyDocument,
                      const std::optional<std::string>& description,
                      const std::optional<IAMAccount>& account = std::nullopt) const;

    // --- Cascading deletes (see the top of this file for the order and the failures).
    // Lists the user's groups, managed and inline policies, access keys, signing certificates, SSH
    // public keys, service-specific credentials and MFA devices; then removes it from its groups,
    // detaches its managed policies, deletes its console password (none is no failure), access
    // keys, signing certificates, SSH public keys and service-specific credentials, deactivates its
    // MFA devices (and deletes the virtual ones), deletes its inline policies, then the user.
    void deleteUser(const std::string& userName) const;
    // Lists the role's instance profiles, managed and inline policies; then takes it out of its
    // instance profiles (which stay), detaches the managed policies, deletes the inline ones, then
    // the role.
    void deleteRole(const std::string& roleName) const;
    // Lists the users, roles and groups it is attached to and its versions; then detaches it from
    // its users, roles and groups (in that order), deletes its versions but the default one, then
    // the policy.
    void deletePolicy(const std::string& policyArn) const;
    // Lists its members, managed and inline policies; then removes its members, detaches its
    // managed policies, deletes its inline policies, then the group.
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

// A cascading delete that stopped after it had removed something. what() says it all in one text
// for the user: "Could not delete user "bob": deleting access key AKIA2 failed: <AWS's message>.
// Already removed: group memberships Admins, Dev; attached policies ReadOnlyAccess." (at most a few
// names of each kind). A cascade that fails before removing anything passes its error up unchanged.
class IAMDeleteError : public std::runtime_error {
public:
    // One kind of thing removed ("group memberships") and the names of those removed, in order.
    struct Removed {
        std::string kind;
        std::vector<std::string> names;
        bool operator==(const Removed&) const = default;
    };

    IAMDeleteError(std::string resource, std::string failedStep, std::exception_ptr cause, std::vector<Removed> removed);

    // "user \"bob\"", "deleting access key AKIA2", the error of that step.
    const std::string& resource() const { return resource_; }
    const std::string& failedStep() const { return failedStep_; }
    const std::exception_ptr& cause() const { return cause_; }
    const std::vector<Removed>& removed() const { return removed_; }

private:
    std::string resource_;
    std::string failedStep_;
    std::exception_ptr cause_;
    std::vector<Removed> removed_;
};

// The errors of IAMService itself: "IAM service is not configured. Please select a profile." and
// "Received an unexpected response from AWS.". Errors of AWS and of the client layer reach
// callers unchanged.
using IAMServiceError = IAMService::Error;

}  // namespace pelko
