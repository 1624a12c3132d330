#pragma once
// Columns the network screens share beyond the frame's common ones (which this header brings
// along: nameTagColumn, plainTextColumn, yesNo and the rest).
//
//   model_->setColumns({nameTagColumn<VPCRouteTable>(100, 150), routeTableMainColumn(50, 60), ...});

#include "Pelko/models/vpc/VPCRouteTable.h"
#include "Pelko/views/frame/CommonColumns.h"

namespace pelko {

// "Main" of a route table: "Yes" when one of its associations is the main one, else "No"
// (secondary); not sortable. The route table screen and the endpoint's route tables show it alike.
inline TableColumn<VPCRouteTable> routeTableMainColumn(int minimumWidth, int idealWidth) {
    return yesNoColumn<VPCRouteTable>(QStringLiteral("Main"), &VPCRouteTable::isMain, minimumWidth, idealWidth);
}

}  // namespace pelko
