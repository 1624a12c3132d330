#include "Pelko/viewmodels/vpc/VPCListViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

VPCListViewModel::VPCListViewModel(QObject* parent)
    : EC2ResourceViewModel([](const VPC& vpc) { return qs(vpc.vpcId); }, parent) {
    // The search text, lower-cased and not trimmed, in the Name tag's value, the id, the CIDR block
    // or the state; the owner and the other tags are not searched.
    searchRowsBy([](const VPC& vpc, SearchFields& fields) {
        fields.add(vpc.name());
        fields.add(vpc.vpcId);
        fields.add(vpc.cidrBlock);
        fields.add(vpc.state);
    });
}

VPCListViewModel::~VPCListViewModel() = default;

void VPCListViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &EC2Service::describeVpcs, std::move(finished));
}

}  // namespace pelko

#include "moc_VPCListViewModel.cpp"
