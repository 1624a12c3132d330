#pragma once
// The inspector of the route table screen: the route table's display name and id with a "Main
// Route Table" badge when it is the main one of its VPC, its properties (the id with its copy
// button, a link to its VPC, whether it is main) and its tags. Its routes and associations are in
// the list's bottom panel. It only reads; the VPC link goes through AppViewModel's pending
// navigation.

#include "Pelko/models/vpc/VPCRouteTable.h"
#include "Pelko/views/vpc/NetworkInspector.h"

#include <optional>

namespace pelko {

class CapsuleBadge;

class RouteTableDetailView : public NetworkInspector {
    Q_OBJECT
public:
    explicit RouteTableDetailView(AppViewModel& app, QWidget* parent = nullptr);

    void setRouteTable(const VPCRouteTable& table);
    const std::optional<VPCRouteTable>& routeTable() const { return table_; }

    // Shown only for a main route table.
    CapsuleBadge* mainBadge() const { return mainBadge_; }

private:
    std::optional<VPCRouteTable> table_;
    CapsuleBadge* mainBadge_;
};

}  // namespace pelko
