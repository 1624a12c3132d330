#include "Pelko/viewmodels/vpc/InternetGatewayViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

InternetGatewayViewModel::InternetGatewayViewModel(QObject* parent)
    : EC2ResourceViewModel([](const InternetGateway& gateway) { return qs(gateway.internetGatewayId); }, parent) {}

InternetGatewayViewModel::~InternetGatewayViewModel() = default;

bool InternetGatewayViewModel::matchesSearch(const InternetGateway& gateway, const SearchNeedle& needle) const {
    const std::string* vpcId = gateway.firstVpcId();
    return needle.matches(gateway.name()) || needle.matches(gateway.internetGatewayId) ||
           (vpcId && needle.matches(*vpcId));
}

void InternetGatewayViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &EC2Service::describeInternetGateways, std::move(finished));
}

}  // namespace pelko
