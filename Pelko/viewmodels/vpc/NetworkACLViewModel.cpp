#include "Pelko/viewmodels/vpc/NetworkACLViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

NetworkACLViewModel::NetworkACLViewModel(QObject* parent)
    : EC2ResourceViewModel([](const NetworkACL& acl) { return qs(acl.networkAclId); }, parent) {
    // The search text, lower-cased and not trimmed, in the Name tag's value, the ACL id or the VPC
    // id.
    searchRowsBy([](const NetworkACL& acl, SearchFields& fields) {
        fields.add(acl.name());
        fields.add(acl.networkAclId);
        fields.add(acl.vpcId);
    });
    // ACLs compare equal field by field (their entries are new at every load, so in practice only an
    // empty list replacing an empty one goes unnoticed).
    ignoreEqualReloads();
}

NetworkACLViewModel::~NetworkACLViewModel() = default;

void NetworkACLViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &EC2Service::describeNetworkAcls, std::move(finished));
}

}  // namespace pelko

#include "moc_NetworkACLViewModel.cpp"
