#pragma once
// Columns the network screens share beyond the frame's common ones (which this header brings
// along: nameTagColumn, plainTextColumn, yesNo and the rest).
//
//   model_->setColumns({nameTagColumn<VPCRouteTable>(100, 150), routeTableMainColumn(50, 60), ...});

#include "Pelko/models/NamedColor.h"
#include "Pelko/models/vpc/VPCRouteTable.h"
#include "Pelko/views/frame/CommonColumns.h"

namespace pelko {

// The colour of a VPC's, subnet's, internet gateway's or NAT gateway's state: green only for
// "available" (exactly), orange for every other state.
inline NamedColor availabilityColor(const std::string& state) {
    return state == "available" ? NamedColor::green : NamedColor::orange;
}

// "Main" of a route table: "Yes" when one of its associations is the main one, else "No"
// (secondary); not sortable. The route table screen and the endpoint's route tables show it alike.
inline TableColumn<VPCRouteTable> routeTableMainColumn(int minimumWidth, int idealWidth) {
    return yesNoColumn<VPCRouteTable>(QStringLiteral("Main"), &VPCRouteTable::isMain, minimumWidth, idealWidth);
}

}  // namespace pelko
