/*
 * Turns the lists held for an IAM user into table rows and into the choices still open to that
 * user. The functions are pure: they read their arguments and return new vectors, without asking
 * AWS.
 */
#include "Pelko/viewmodels/iam/IAMUserRows.h"

#include "Pelko/viewmodels/shared/QtText.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <iterator>
#include <set>

namespace pelko {

namespace {

// attachedVia is the text to show, while isDirect says whether the policy is the user's own.
IAMUserPolicyRow rowOf(const IAMAttachedPolicy& policy, const std::string& attachedVia, bool isDirect) {
    return {policy.policyName, policy.policyArn, policy.isAWSManaged() ? "AWS managed" : "Customer managed", attachedVia,
            isDirect};
}

}  // namespace

QString IAMUserPolicyRow::id() const { return qs(policyArn + ":" + attachedVia); }

std::vector<IAMUserPolicyRow> userPolicyRows(const std::vector<IAMAttachedPolicy>& direct,
                                             const std::map<std::string, std::vector<IAMAttachedPolicy>>& byGroup) {
    std::vector<IAMUserPolicyRow> rows;
    for (const IAMAttachedPolicy& policy : direct) rows.push_back(rowOf(policy, "User", true));
    // std::map walks the groups in name order, so rows with equal policy names keep that group
    // order after the stable sort.
    for (const auto& [group, policies] : byGroup) {
        for (const IAMAttachedPolicy& policy : policies) rows.push_back(rowOf(policy, group, false));
    }
    // The "C" locale would compare code points; names read best in the user's language.
    QLocale locale;
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(rows.begin(), rows.end(), [&](const IAMUserPolicyRow& a, const IAMUserPolicyRow& b) {
        // Without regard to case, "adminaccess" and "AdminAccess" compare as 0, so neither counts
        // as smaller and they stay in the order they were added.
        return collator.compare(qs(a.policyName), qs(b.policyName)) < 0;
    });
    return rows;
}

std::vector<IAMUserGroupRow> userGroupRows(const std::vector<std::string>& groups,
                                           const std::map<std::string, std::vector<IAMAttachedPolicy>>& byGroup) {
    std::vector<IAMUserGroupRow> rows;
    for (const std::string& group : groups) {
        // The row starts without policies. A group missing from byGroup still gets its row, only
        // with an empty list.
        IAMUserGroupRow row{group, {}};
        if (const auto it = byGroup.find(group); it != byGroup.end()) {
            for (const IAMAttachedPolicy& policy : it->second) row.policies.push_back(policy.policyName);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<IAMPolicy> policiesToAttach(const std::vector<IAMPolicy>& all, const std::vector<IAMAttachedPolicy>& direct) {
    // ARNs are compared, not names, because a customer managed policy can bear the same name as an
    // AWS managed one.
    std::set<std::string> attached;
    for (const IAMAttachedPolicy& policy : direct) attached.insert(policy.policyArn);
    std::vector<IAMPolicy> result;
    std::copy_if(all.begin(), all.end(), std::back_inserter(result),
                 [&](const IAMPolicy& policy) { return !attached.contains(policy.arn); });
    return result;
}

std::vector<IAMGroup> groupsToJoin(const std::vector<IAMGroup>& all, const std::vector<std::string>& memberOf) {
    // Group names are unique within an account, so the name is enough to tell membership.
    const std::set<std::string> member(memberOf.begin(), memberOf.end());
    std::vector<IAMGroup> result;
    std::copy_if(all.begin(), all.end(), std::back_inserter(result),
                 [&](const IAMGroup& group) { return !member.contains(group.groupName); });
    return result;
}

}  // namespace pelko
