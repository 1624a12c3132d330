#include "Pelko/viewmodels/vpc/VPCEndpointViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

VPCEndpointViewModel::VPCEndpointViewModel(QObject* parent)
    : EC2ResourceViewModel([](const VPCEndpoint& endpoint) { return qs(endpoint.vpcEndpointId); }, parent) {
    ignoreEqualReloads();
    connect(&routeTables_, &SideFetchBase::changed, this, &VPCEndpointViewModel::routeTablesChanged);
    connect(this, &ListViewModelBase::selectedIdsChanged, this, &VPCEndpointViewModel::showRouteTablesOfSelection);
}

VPCEndpointViewModel::~VPCEndpointViewModel() = default;

bool VPCEndpointViewModel::matchesSearch(const VPCEndpoint& endpoint, const SearchNeedle& needle) const {
    return needle.matches(endpoint.name()) || needle.matches(endpoint.vpcEndpointId) ||
           needle.matches(endpoint.serviceName) || needle.matches(endpoint.vpcId) || needle.matches(endpoint.state) ||
           needle.matches(endpoint.endpointType);
}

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
