#include "Pelko/viewmodels/vpc/NATGatewayViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

NATGatewayViewModel::NATGatewayViewModel(QObject* parent)
    : EC2ResourceViewModel([](const NATGateway& gateway) { return qs(gateway.natGatewayId); }, parent) {}

NATGatewayViewModel::~NATGatewayViewModel() = default;

bool NATGatewayViewModel::matchesSearch(const NATGateway& gateway, const SearchNeedle& needle) const {
    return needle.matches(gateway.name()) || needle.matches(gateway.natGatewayId) || needle.matches(gateway.vpcId) ||
           needle.matches(gateway.subnetId) || needle.matches(gateway.state);
}

void NATGatewayViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &EC2Service::describeNatGateways, std::move(finished));
}

void NATGatewayViewModel::deleteGateway(const QString& natGatewayId, ActionDone<void> done) {
    performAction([service = inContext(service_), id = utf8(natGatewayId)] { service()->deleteNatGateway(id); },
                  std::move(done), removingRow(natGatewayId));
}

}  // namespace pelko
