#include "Pelko/viewmodels/vpc/NATGatewayViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

NATGatewayViewModel::NATGatewayViewModel(QObject* parent)
    : EC2ResourceViewModel([](const NATGateway& gateway) { return qs(gateway.natGatewayId); }, parent) {
    // The search text, lower-cased and not trimmed, in the Name tag's value, the gateway id, the
    // VPC id, the subnet id or the state (not the connectivity type, addresses or other tags).
    searchRowsBy([](const NATGateway& gateway, SearchFields& fields) {
        fields.add(gateway.name());
        fields.add(gateway.natGatewayId);
        fields.add(gateway.vpcId);
        fields.add(gateway.subnetId);
        fields.add(gateway.state);
    });
}

NATGatewayViewModel::~NATGatewayViewModel() = default;

void NATGatewayViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &EC2Service::describeNatGateways, std::move(finished));
}

void NATGatewayViewModel::deleteGateway(const QString& natGatewayId, ActionDone<void> done) {
    performAction([service = inContext(service_), id = utf8(natGatewayId)] { service()->deleteNatGateway(id); },
                  std::move(done), removingRow(natGatewayId));
}

}  // namespace pelko

#include "moc_NATGatewayViewModel.cpp"
