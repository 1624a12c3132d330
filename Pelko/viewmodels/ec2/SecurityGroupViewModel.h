#pragma once
// The state of the security-group screen: the groups of one region, the search over name, id,
// description, Name tag and VPC id, the selected group and its rules, the VPCs the create form
// offers, and the group's actions (create, delete, add and remove a rule, add and remove a tag).
//
// Every load builds a new EC2 client and sends DescribeSecurityGroups through every page; the rows
// keep the service's order. The rules follow the selection: selecting a group fetches its rules
// (DescribeSecurityGroupRules filtered by group-id, every page), and only the newest fetch lands,
// so the rules of a group selected before never show under another. A failed rules or VPC fetch
// shows nothing but an empty list. Every action and the VPC fetch run in the context of the newest
// load: before one they fail with the service's "not configured" text and send nothing.
//
// Follow-ups, by each action's own outcome: a created group shows after the list reloads; an added
// or removed rule after the list reloads and then the rules; a deleted group leaves the list (and
// the selection); a tag changes in the group's tags.

#include "Pelko/models/ec2/SecurityGroup.h"
#include "Pelko/models/ec2/SecurityGroupRule.h"
#include "Pelko/models/vpc/VPC.h"
#include "Pelko/viewmodels/ec2/EC2ResourceViewModel.h"
#include "Pelko/viewmodels/shared/SideFetch.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace pelko {

class SecurityGroupViewModel : public EC2ResourceViewModel<SecurityGroup> {
    Q_OBJECT
public:
    enum class Direction { inbound, outbound };

    // A rule to authorize: one protocol, one port range, one IPv4 range.
    struct NewRule {
        Direction direction = Direction::inbound;
        QString ipProtocol;
        std::int64_t fromPort = 0;
        std::int64_t toPort = 0;
        QString cidrIp;
        std::optional<QString> description;
    };

    explicit SecurityGroupViewModel(QObject* parent = nullptr);
    ~SecurityGroupViewModel() override;

    const std::vector<SecurityGroup>& securityGroups() const { return items(); }
    std::vector<SecurityGroup> filteredGroups() const { return filteredItems(); }
    // The selected group among all groups (also one the search hides); nullptr when none.
    const SecurityGroup* selectedGroup() const { return selectedItem(); }
    // The id of the first group whose id or, failing that, whose name is `identifier`; empty when
    // none (how other screens name a group to show).
    QString groupIdMatching(const QString& identifier) const;

    void load(const QString& profile, const QString& region, Finished finished = {}) override;

    // --- Rules of the selected group (inbound and outbound together, in the service's order).
    // Fetched whenever the selection changes to a group, and by loadRules(); without a selection
    // they are empty.
    void loadRules();
    const std::vector<SecurityGroupRule>& selectedGroupRules() const;
    std::vector<SecurityGroupRule> selectedInboundRules() const;
    std::vector<SecurityGroupRule> selectedOutboundRules() const;
    bool isLoadingRules() const { return rules_.isLoading(); }
    const SideFetchBase& rulesFetch() const { return rules_; }

    // --- VPCs for the create form; a failure keeps the earlier list and says nothing. `finished`
    // runs when this fetch has ended (not when a newer one superseded it).
    void loadVPCs(Finished finished = {});
    const std::vector<VPC>& availableVPCs() const { return vpcs_.value(); }
    const SideFetchBase& vpcsFetch() const { return vpcs_; }

    // --- Actions.
    // CreateSecurityGroup with the texts as given; VpcId only when one is given.
    void createSecurityGroup(const QString& name, const QString& description, const std::optional<QString>& vpcId,
                             ActionDone<void> done = {});
    // DeleteSecurityGroup with the group id alone.
    void deleteSecurityGroup(const QString& groupId, ActionDone<void> done = {});
    // AuthorizeSecurityGroupIngress or Egress of one permission of the group.
    void authorizeRule(const QString& groupId, const NewRule& rule, ActionDone<void> done = {});
    // Revokes `rule` from the selected group (not the rule's own group field), by its direction,
    // protocol, ports (0 when it has none) and source as CidrIp; never by the rule id, so a rule
    // whose source is not an IPv4 range gets AWS's answer to that. Nothing happens (and `done` is
    // not called) while no group is selected.
    void revokeRule(const SecurityGroupRule& rule, ActionDone<void> done = {});

protected:
    void clearForContextChange() override;

private:
    struct GroupRules {
        QString groupId;
        std::vector<SecurityGroupRule> rules;
    };

    void onSelectionChanged();
    // The follow-up of a rule change: the list, then the rules.
    void reloadWithRules(Finished finish);

    SideFetch<GroupRules> rules_{this, {.clearOnFailure = true}};
    SideFetch<std::vector<VPC>> vpcs_{this};
    QString rulesGroupId_;
};

}  // namespace pelko
