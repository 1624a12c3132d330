/*
 * Keeps the rules on show in step with the selected security group and runs the group's actions. A
 * selection change leads through onSelectionChanged to loadRules, which notes the group in
 * rulesGroupId_ and starts a fetch whose result carries that group's id. The getters compare this
 * id with the current selection before they hand out rules. Actions copy their arguments into a
 * lambda for performAction, along with a follow-up that updates the list. A rule change reloads
 * the list first and the rules after it.
 */
#include "Pelko/viewmodels/ec2/SecurityGroupViewModel.h"

#include "Pelko/services/EC2Service.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

namespace {

// Keeps "none" apart from "empty": a missing text stays missing, while an empty one becomes a
// present, empty string.
std::optional<std::string> utf8Optional(const std::optional<QString>& text) {
    return text ? std::optional<std::string>(utf8(*text)) : std::nullopt;
}

}  // namespace

// Rows are identified by group id, the same id that removingRow receives after a deletion.
SecurityGroupViewModel::SecurityGroupViewModel(QObject* parent)
    : EC2ResourceViewModel([](const SecurityGroup& group) { return qs(group.groupId); }, parent) {
    // The search text, lower-cased and not trimmed, in the group name, id, description, Name tag or
    // VPC id.
    searchRowsBy([](const SecurityGroup& group, SearchFields& fields) {
        fields.add(group.groupName);
        fields.add(group.groupId);
        fields.add(group.description);
        fields.add(group.name());
        fields.add(group.vpcId);
    });
    connect(this, &ListViewModelBase::selectedIdsChanged, this, &SecurityGroupViewModel::onSelectionChanged);
}

SecurityGroupViewModel::~SecurityGroupViewModel() = default;

// One pass in list order, comparing id and name exactly. Group names are unique only within a VPC,
// so for a name such as "default" the first listed group wins.
QString SecurityGroupViewModel::groupIdMatching(const QString& identifier) const {
    const std::string wanted = utf8(identifier);
    for (const SecurityGroup& group : items()) {
        if (group.groupId == wanted || group.groupName == wanted) return qs(group.groupId);
    }
    return {};
}

void SecurityGroupViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &EC2Service::describeSecurityGroups, std::move(finished));
}

// ---- Rules

void SecurityGroupViewModel::onSelectionChanged() {
    // The signal can arrive while the selected id is still the one last asked for; returning here
    // avoids fetching the same rules again.
    if (selectedId() == rulesGroupId_) return;
    loadRules();
}

// Fetches even when the group is unchanged, unlike onSelectionChanged. A rule change depends on
// that, since it alters the rules but not the selection.
void SecurityGroupViewModel::loadRules() {
    rulesGroupId_ = selectedId();
    if (rulesGroupId_.isEmpty()) {
        // Also drops a fetch still on its way for the group selected before.
        rules_.setValue({});
        return;
    }
    // The lambda holds its own copy of the id and returns it with the rules, so the result can be
    // matched to its group whatever is selected by then.
    rules_.fetch([service = inContext(service_), groupId = rulesGroupId_] {
        return GroupRules{groupId, service()->describeSecurityGroupRules(utf8(groupId))};
    });
}

const std::vector<SecurityGroupRule>& SecurityGroupViewModel::selectedGroupRules() const {
    // The method returns a reference, so the empty result must outlive the call.
    static const std::vector<SecurityGroupRule> none;
    const GroupRules& held = rules_.value();
    // While a new fetch is under way the held rules may still be those of the earlier group. With
    // A's rules held and B selected the ids differ, and the caller gets the empty list.
    return !held.groupId.isEmpty() && held.groupId == selectedId() ? held.rules : none;
}

std::vector<SecurityGroupRule> SecurityGroupViewModel::selectedInboundRules() const {
    return rulesOfDirection(selectedGroupRules(), false);
}

std::vector<SecurityGroupRule> SecurityGroupViewModel::selectedOutboundRules() const {
    return rulesOfDirection(selectedGroupRules(), true);
}

// Forgetting rulesGroupId_ matters as much as dropping the rules: if the same id were selected
// again in the new context, onSelectionChanged would otherwise return early and fetch nothing.
void SecurityGroupViewModel::clearForContextChange() {
    EC2ResourceViewModel::clearForContextChange();
    rulesGroupId_.clear();
    rules_.reset();
    vpcs_.reset();
}

// ---- VPCs

void SecurityGroupViewModel::loadVPCs(Finished finished) {
    // The callback ignores the result, so `finished` runs after a failure as well as after a
    // success.
    vpcs_.fetch([service = inContext(service_)] { return service()->describeVpcs(); },
                [finished = std::move(finished)](AsyncResult<std::vector<VPC>>) {
                    if (finished) finished();
                });
}

// ---- Actions

void SecurityGroupViewModel::createSecurityGroup(const QString& name, const QString& description,
                                                 const std::optional<QString>& vpcId, ActionDone<void> done) {
    // The texts are converted before the action starts, so the lambda refers to none of the
    // caller's strings.
    performAction([service = inContext(service_), n = utf8(name), d = utf8(description), vpc = utf8Optional(vpcId)] {
        service()->createSecurityGroup(n, d, vpc);
    },
                  std::move(done), rereadingQuietly());
}

void SecurityGroupViewModel::deleteSecurityGroup(const QString& groupId, ActionDone<void> done) {
    performAction([service = inContext(service_), id = utf8(groupId)] { service()->deleteSecurityGroup(id); },
                  std::move(done), removingRow(groupId));
}

void SecurityGroupViewModel::authorizeRule(const QString& groupId, const NewRule& rule, ActionDone<void> done) {
    // The direction is reduced to one flag that picks between two separate AWS calls, as EC2 has
    // no single call for both.
    performAction([service = inContext(service_), id = utf8(groupId), egress = rule.direction == Direction::outbound,
                   protocol = utf8(rule.ipProtocol), from = rule.fromPort, to = rule.toPort, cidr = utf8(rule.cidrIp),
                   description = utf8Optional(rule.description)] {
        auto ec2 = service();
        if (egress) ec2->authorizeSecurityGroupEgress(id, protocol, from, to, cidr, description);
        else ec2->authorizeSecurityGroupIngress(id, protocol, from, to, cidr, description);
    },
                  std::move(done), [this](Finished finish) { reloadWithRules(std::move(finish)); });
}

void SecurityGroupViewModel::revokeRule(const SecurityGroupRule& rule, ActionDone<void> done) {
    // The id is copied into the action now, so selecting another group afterwards does not
    // redirect the revocation.
    const SecurityGroup* group = selectedGroup();
    if (!group) return;
    performAction([service = inContext(service_), id = group->groupId, rule] {
        auto ec2 = service();
        const std::int64_t from = rule.fromPort.value_or(0);
        const std::int64_t to = rule.toPort.value_or(0);
        if (rule.isEgress) ec2->revokeSecurityGroupEgress(id, rule.ipProtocol, from, to, rule.source);
        else ec2->revokeSecurityGroupIngress(id, rule.ipProtocol, from, to, rule.source);
    },
                  std::move(done), [this](Finished finish) { reloadWithRules(std::move(finish)); });
}

// loadRules is called directly because the selected id is usually the same after the reload, and
// onSelectionChanged would then skip the fetch. `finish` runs once the rules fetch has been
// started, without waiting for its result.
void SecurityGroupViewModel::reloadWithRules(Finished finish) {
    reload([this, finish = std::move(finish)] {
        loadRules();
        finish();
    });
}

}  // namespace pelko

#include "moc_SecurityGroupViewModel.cpp"
