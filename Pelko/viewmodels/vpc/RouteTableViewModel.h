#pragma once
// The state of the route table screen: the route tables of one region with their routes and
// associations, the search over the Name tag, id and VPC id, and the selected route table (whose
// routes and associations the screen's bottom panel shows). The screen only reads: there are no
// actions.
//
// Every load builds a new EC2 client (resetConfiguration, then configure) and sends
// DescribeRouteTables through every page; the rows keep the service's order. Every load notifies,
// also an equal one (routes get new identities at every load).

#include "Pelko/models/vpc/VPCRouteTable.h"
#include "Pelko/viewmodels/ec2/EC2ResourceViewModel.h"

namespace pelko {

class RouteTableViewModel : public EC2ResourceViewModel<VPCRouteTable> {
    Q_OBJECT
public:
    explicit RouteTableViewModel(QObject* parent = nullptr);
    ~RouteTableViewModel() override;

    const std::vector<VPCRouteTable>& routeTables() const { return items(); }
    std::vector<VPCRouteTable> filteredRouteTables() const { return filteredItems(); }
    // The selected route table among all of them (also one the search hides); nullptr when none.
    const VPCRouteTable* selectedRouteTable() const { return selectedItem(); }

    void load(const QString& profile, const QString& region, Finished finished = {}) override;
};

}  // namespace pelko
