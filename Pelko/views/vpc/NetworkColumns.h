#pragma once
// Columns and cells the network screens share.
//
//   model_->setColumns({nameTagColumn<VPC>(100, 160), idColumn<VPC>("VPC ID", &VPC::vpcId, 130, 170), ...});

#include "Pelko/models/vpc/VPCRouteTable.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/TableModel.h"

#include <string>

namespace pelko {

// "Yes" in the primary tone, or "No" in the secondary one.
inline QString yesNo(bool yes) {
    return yes ? QStringLiteral("Yes") : QStringLiteral("No");
}
inline CellTone yesNoTone(bool yes) {
    return yes ? CellTone::primary : CellTone::secondary;
}

// "Name": the Name tag's value, or "-" in the secondary tone when it is missing or empty; sorts by
// the value in plain order, so the unnamed come first in ascending order.
template <typename T>
TableColumn<T> nameTagColumn(int minimumWidth, int idealWidth) {
    return TableColumn<T>::text(QStringLiteral("Name"),
                                [](const T& item) {
                                    const std::string name = item.name();
                                    return name.empty() ? QStringLiteral("-") : qs(name);
                                })
        .sortedByPlainText([](const T& item) { return item.name(); })
        .toned([](const T& item) { return item.name().empty() ? CellTone::secondary : CellTone::primary; })
        .widths(minimumWidth, idealWidth);
}

// A text member shown as it is and sorted in plain order; monospaced for ids, CIDR blocks and the
// like.
template <typename T>
TableColumn<T> plainTextColumn(const QString& title, std::string T::*member, int minimumWidth, int idealWidth,
                               bool monospaced = true) {
    auto column = TableColumn<T>::text(title, [member](const T& item) { return qs(item.*member); })
                      .sortedByPlainText([member](const T& item) -> const std::string& { return item.*member; })
                      .widths(minimumWidth, idealWidth);
    if (monospaced) column.mono();
    return column;
}

// "Main" of a route table: "Yes" when one of its associations is the main one, else "No"
// (secondary); not sortable. The route table screen and the endpoint's route tables show it alike.
inline TableColumn<VPCRouteTable> routeTableMainColumn(int minimumWidth, int idealWidth) {
    return TableColumn<VPCRouteTable>::text(QStringLiteral("Main"),
                                            [](const VPCRouteTable& table) { return yesNo(table.isMain()); })
        .toned([](const VPCRouteTable& table) { return yesNoTone(table.isMain()); })
        .widths(minimumWidth, idealWidth);
}

}  // namespace pelko
