#include "Pelko/viewmodels/vpc/NetworkInterfaceViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

NetworkInterfaceViewModel::NetworkInterfaceViewModel(QObject* parent)
    : EC2ResourceViewModel([](const NetworkInterface& eni) { return qs(eni.networkInterfaceId); }, parent) {
    // The search text, lower-cased and not trimmed, in the interface id, the Name tag's value, the
    // description, the status label ("In Use", not "in-use"), and the instance, subnet, VPC and
    // private address when the interface has them. Nothing else is searched.
    searchRowsBy([](const NetworkInterface& eni, SearchFields& fields) {
        fields.add(eni.networkInterfaceId);
        fields.add(eni.name());
        fields.add(eni.description);
        fields.add(label(eni.status));
        fields.add(eni.instanceId);
        fields.add(eni.subnetId);
        fields.add(eni.vpcId);
        fields.add(eni.privateIpAddress);
    });
    // Interfaces compare equal field by field: a reload that brings the same list redraws nothing.
    ignoreEqualReloads();
}

NetworkInterfaceViewModel::~NetworkInterfaceViewModel() = default;

void NetworkInterfaceViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &EC2Service::describeNetworkInterfaces, std::move(finished));
}

}  // namespace pelko

#include "moc_NetworkInterfaceViewModel.cpp"
