#pragma once
// The state of the VPC endpoint screen: the endpoints of one region, the search over the Name tag,
// id, full service name, VPC id, state and type, the selected endpoint, and the route tables of the
// selected endpoint that the screen's bottom panel lists. The screen only reads: there are no
// actions.
//
// Every load builds a new EC2 client (resetConfiguration, then configure) and sends
// DescribeVpcEndpoints through every page; the rows keep the service's order. Endpoints compare
// equal, so a reload that brings the same endpoints in the same order notifies nobody.
//
// The route tables follow the selection: selecting an endpoint that names route tables fetches
// them with one DescribeRouteTables by id, in the context of the newest load; selecting one that
// names none, an id no endpoint has, or nothing empties them at once without a request. Only the
// fetch for the endpoint selected now lands and ends the loading state: a later selection drops
// the answer of an earlier one. A failed fetch (a route table that no longer exists, no client
// yet) shows no route tables and no message. A reload of the list does not fetch them anew.

#include "Pelko/models/vpc/VPCEndpoint.h"
#include "Pelko/models/vpc/VPCRouteTable.h"
#include "Pelko/viewmodels/ec2/EC2ResourceViewModel.h"
#include "Pelko/viewmodels/shared/SideFetch.h"

#include <string>
#include <vector>

namespace pelko {

class VPCEndpointViewModel : public EC2ResourceViewModel<VPCEndpoint> {
    Q_OBJECT
public:
    explicit VPCEndpointViewModel(QObject* parent = nullptr);
    ~VPCEndpointViewModel() override;

    const std::vector<VPCEndpoint>& endpoints() const { return items(); }
    std::vector<VPCEndpoint> filteredEndpoints() const { return filteredItems(); }
    // The selected endpoint among all endpoints (also one the search hides); nullptr when none.
    const VPCEndpoint* selectedEndpoint() const { return selectedItem(); }

    void load(const QString& profile, const QString& region, Finished finished = {}) override;

    // The route tables of the selected endpoint, in the service's order.
    const std::vector<VPCRouteTable>& endpointRouteTables() const { return routeTables_.value(); }
    bool isLoadingRouteTables() const { return routeTables_.isLoading(); }
    // Fetches these route tables as the newest fetch (none for no ids); what the selection does.
    void loadRouteTables(const std::vector<std::string>& routeTableIds);

signals:
    // endpointRouteTables or isLoadingRouteTables changed.
    void routeTablesChanged();

protected:
    void clearForContextChange() override;

private:
    void showRouteTablesOfSelection();

    SideFetch<std::vector<VPCRouteTable>> routeTables_{this, {.clearOnFailure = true}};
};

}  // namespace pelko
