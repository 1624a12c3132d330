#include "Pelko/viewmodels/vpc/RouteTableViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

RouteTableViewModel::RouteTableViewModel(QObject* parent)
    : EC2ResourceViewModel([](const VPCRouteTable& table) { return qs(table.routeTableId); }, parent) {
    // The search text, lower-cased and not trimmed, in the Name tag's value, the route table id or
    // the VPC id; routes, associations and other tags are not searched.
    searchRowsBy([](const VPCRouteTable& table, SearchFields& fields) {
        fields.add(table.name());
        fields.add(table.routeTableId);
        fields.add(table.vpcId);
    });
}

RouteTableViewModel::~RouteTableViewModel() = default;

void RouteTableViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &EC2Service::describeRouteTables, std::move(finished));
}

}  // namespace pelko

#include "moc_RouteTableViewModel.cpp"
