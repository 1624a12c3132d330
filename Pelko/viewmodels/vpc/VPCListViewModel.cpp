#include "Pelko/viewmodels/vpc/VPCListViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

VPCListViewModel::VPCListViewModel(QObject* parent)
    : EC2ResourceViewModel([](const VPC& vpc) { return qs(vpc.vpcId); }, parent) {}

VPCListViewModel::~VPCListViewModel() = default;

bool VPCListViewModel::matchesSearch(const VPC& vpc, const SearchNeedle& needle) const {
    return needle.matches(vpc.name()) || needle.matches(vpc.vpcId) || needle.matches(vpc.cidrBlock) ||
           needle.matches(vpc.state);
}

void VPCListViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &EC2Service::describeVpcs, std::move(finished));
}

}  // namespace pelko
