#include "Pelko/viewmodels/vpc/InternetGatewayViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

InternetGatewayViewModel::InternetGatewayViewModel(QObject* parent)
    : EC2ResourceViewModel([](const InternetGateway& gateway) { return qs(gateway.internetGatewayId); }, parent) {
    // The search text, lower-cased and not trimmed, in the Name tag's value, the gateway id or the
    // first attachment's VPC id (later attachments, states and other tags are not searched).
    searchRowsBy([](const InternetGateway& gateway, SearchFields& fields) {
        fields.add(gateway.name());
        fields.add(gateway.internetGatewayId);
        if (const std::string* vpcId = gateway.firstVpcId()) fields.add(*vpcId);
    });
}

InternetGatewayViewModel::~InternetGatewayViewModel() = default;

void InternetGatewayViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &EC2Service::describeInternetGateways, std::move(finished));
}

}  // namespace pelko

#include "moc_InternetGatewayViewModel.cpp"
