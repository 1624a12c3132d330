#include "Pelko/viewmodels/vpc/SubnetViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

SubnetViewModel::SubnetViewModel(QObject* parent)
    : EC2ResourceViewModel([](const VPCSubnet& subnet) { return qs(subnet.subnetId); }, parent) {
    // The search text, lower-cased and not trimmed, in the Name tag's value, the subnet id, the VPC
    // id, the CIDR block (as text, not as an address range) or the zone; the state is not searched.
    searchRowsBy([](const VPCSubnet& subnet, SearchFields& fields) {
        fields.add(subnet.name());
        fields.add(subnet.subnetId);
        fields.add(subnet.vpcId);
        fields.add(subnet.cidrBlock);
        fields.add(subnet.availabilityZone);
    });
}

SubnetViewModel::~SubnetViewModel() = default;

void SubnetViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &EC2Service::describeSubnets, std::move(finished));
}

}  // namespace pelko

#include "moc_SubnetViewModel.cpp"
