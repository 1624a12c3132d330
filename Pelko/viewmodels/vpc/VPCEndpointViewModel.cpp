#include "Pelko/viewmodels/vpc/VPCEndpointViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

VPCEndpointViewModel::VPCEndpointViewModel(QObject* parent)
    : EC2ResourceViewModel([](const VPCEndpoint& endpoint) { return qs(endpoint.vpcEndpointId); }, parent) {
    // The search text, lower-cased and not trimmed, in the Name tag's value, the endpoint id, the
    // full service name, the VPC id, the state or the type as the service names it.
    searchRowsBy([](const VPCEndpoint& endpoint, SearchFields& fields) {
        fields.add(endpoint.name());
        fields.add(endpoint.vpcEndpointId);
        fields.add(endpoint.serviceName);
        fields.add(endpoint.vpcId);
        fields.add(endpoint.state);
        fields.add(endpoint.endpointType);
    });
    ignoreEqualReloads();
    connect(&routeTables_, &SideFetchBase::changed, this, &VPCEndpointViewModel::routeTablesChanged);
    connect(this, &ListViewModelBase::selectedIdsChanged, this, &VPCEndpointViewModel::showRouteTablesOfSelection);
}

VPCEndpointViewModel::~VPCEndpointViewModel() = default;

void VPCEndpointViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &EC2Service::describeVpcEndpoints, std::move(finished));
}

void VPCEndpointViewModel::loadRouteTables(const std::vector<std::string>& routeTableIds) {
    if (routeTableIds.empty()) {
        // Nothing to ask for; an answer still on its way belongs to an earlier selection.
        routeTables_.setValue({});
        return;
    }
    // A failure is the panel's empty state, never a banner: the fetch's own text is not shown.
    routeTables_.fetch([service = inContext(service_), routeTableIds] {
        return service()->describeRouteTablesById(routeTableIds);
    });
}

void VPCEndpointViewModel::showRouteTablesOfSelection() {
    const VPCEndpoint* endpoint = selectedEndpoint();
    loadRouteTables(endpoint ? endpoint->routeTableIds : std::vector<std::string>{});
}

void VPCEndpointViewModel::clearForContextChange() {
    routeTables_.reset();
    EC2ResourceViewModel::clearForContextChange();
}

}  // namespace pelko

#include "moc_VPCEndpointViewModel.cpp"
