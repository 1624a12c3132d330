#include "Pelko/viewmodels/vpc/NetworkACLViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

NetworkACLViewModel::NetworkACLViewModel(QObject* parent)
    : EC2ResourceViewModel([](const NetworkACL& acl) { return qs(acl.networkAclId); }, parent) {
    // ACLs compare equal field by field (their entries are new at every load, so in practice only an
    // empty list replacing an empty one goes unnoticed).
    ignoreEqualReloads();
}

NetworkACLViewModel::~NetworkACLViewModel() = default;

bool NetworkACLViewModel::matchesSearch(const NetworkACL& acl, const SearchNeedle& needle) const {
    return needle.matches(acl.name()) || needle.matches(acl.networkAclId) || needle.matches(acl.vpcId);
}

void NetworkACLViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &EC2Service::describeNetworkAcls, std::move(finished));
}

}  // namespace pelko
