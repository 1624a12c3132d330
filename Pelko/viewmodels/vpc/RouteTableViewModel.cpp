#include "Pelko/viewmodels/vpc/RouteTableViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

RouteTableViewModel::RouteTableViewModel(QObject* parent)
    : EC2ResourceViewModel([](const VPCRouteTable& table) { return qs(table.routeTableId); }, parent) {}

RouteTableViewModel::~RouteTableViewModel() = default;

bool RouteTableViewModel::matchesSearch(const VPCRouteTable& table, const SearchNeedle& needle) const {
    return needle.matches(table.name()) || needle.matches(table.routeTableId) || needle.matches(table.vpcId);
}

void RouteTableViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &EC2Service::describeRouteTables, std::move(finished));
}

}  // namespace pelko
