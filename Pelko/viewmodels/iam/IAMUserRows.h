#pragma once
// What the user screen's tabs and sheets show, worked out from the view model's lists:
//
//   userPolicyRows     the user's effective managed policies: one row per way the user holds a
//                      policy (directly, or through each group), sorted by name
//   userGroupRows      the user's groups with the names of their policies
//   policiesToAttach   the policies the user does not hold directly (those held through a group stay)
//   groupsToJoin       the groups the user is not in

#include "Pelko/models/iam/IAMAttachedPolicy.h"
#include "Pelko/models/iam/IAMGroup.h"
#include "Pelko/models/iam/IAMPolicy.h"

#include <QString>

#include <map>
#include <string>
#include <vector>

namespace pelko {

struct IAMUserPolicyRow {
    std::string policyName;
    std::string policyArn;
    std::string type;         // "AWS managed" or "Customer managed"
    std::string attachedVia;  // "User", or the group's name
    bool isDirect = false;

    // The ARN, ":" and attachedVia: a policy held directly and through two groups makes three rows.
    QString id() const;
    bool operator==(const IAMUserPolicyRow&) const = default;
};

struct IAMUserGroupRow {
    std::string name;
    std::vector<std::string> policies;  // names, in the order the view model holds them

    bool operator==(const IAMUserGroupRow&) const = default;
};

// The direct policies first, then each group's, sorted by name case-insensitively in the user's
// locale; the sort is stable, so a direct row comes before group rows of the same name.
std::vector<IAMUserPolicyRow> userPolicyRows(const std::vector<IAMAttachedPolicy>& direct,
                                             const std::map<std::string, std::vector<IAMAttachedPolicy>>& byGroup);

std::vector<IAMUserGroupRow> userGroupRows(const std::vector<std::string>& groups,
                                           const std::map<std::string, std::vector<IAMAttachedPolicy>>& byGroup);

// `all` without the policies whose ARN `direct` holds, in order.
std::vector<IAMPolicy> policiesToAttach(const std::vector<IAMPolicy>& all, const std::vector<IAMAttachedPolicy>& direct);

// `all` without the groups named in `memberOf` (exact, case-sensitive names), in order.
std::vector<IAMGroup> groupsToJoin(const std::vector<IAMGroup>& all, const std::vector<std::string>& memberOf);

}  // namespace pelko
