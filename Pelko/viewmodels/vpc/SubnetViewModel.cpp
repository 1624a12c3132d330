#include "Pelko/viewmodels/vpc/SubnetViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

SubnetViewModel::SubnetViewModel(QObject* parent)
    : EC2ResourceViewModel([](const VPCSubnet& subnet) { return qs(subnet.subnetId); }, parent) {}

SubnetViewModel::~SubnetViewModel() = default;

bool SubnetViewModel::matchesSearch(const VPCSubnet& subnet, const SearchNeedle& needle) const {
    return needle.matches(subnet.name()) || needle.matches(subnet.subnetId) || needle.matches(subnet.vpcId) ||
           needle.matches(subnet.cidrBlock) || needle.matches(subnet.availabilityZone);
}

void SubnetViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &EC2Service::describeSubnets, std::move(finished));
}

}  // namespace pelko
