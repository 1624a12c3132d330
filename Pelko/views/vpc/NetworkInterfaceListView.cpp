/*
 * Builds the network interface screen entirely in its constructor by connecting a view model, a
 * table model and an inspector through one ListScreenFrame. The view model supplies the row
 * identity and also receives the inspector's tag changes, so list and inspector must share the
 * same instance. Binding the frame sends the selected interface to setInterface, and the selected
 * profile and region are followed from then on.
 */
#include "Pelko/views/vpc/NetworkInterfaceListView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/vpc/NetworkInterfaceViewModel.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/vpc/NetworkColumns.h"
#include "Pelko/views/vpc/NetworkInterfaceDetailView.h"

namespace pelko {

NetworkInterfaceListView::NetworkInterfaceListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new NetworkInterfaceViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Network Interfaces"),
                              .searchPlaceholder = QStringLiteral("Search network interfaces..."),
                              .loadingText = QStringLiteral("Loading network interfaces..."),
                              .refreshToolTip = QStringLiteral("Refresh network interfaces"),
                              .emptySymbol = QStringLiteral("cable.connector"),
                              .emptyTitle = QStringLiteral("No Network Interfaces"),
                              .emptyDescription = QStringLiteral("No network interfaces found in this region.")});

    using Column = TableColumn<NetworkInterface>;
    model_ = new ListTableModel<NetworkInterface>(vm_->idOf(), this);
    // The position of a column matters: setSort(1) below counts from 0 and means ENI ID, so a
    // column put in front of it would move the sort mark.
    model_->setColumns({
        nameTagColumn<NetworkInterface>(80, 130),
        plainTextColumn<NetworkInterface>(QStringLiteral("ENI ID"), &NetworkInterface::networkInterfaceId, 140, 190),
        Column::badgeColumn(QStringLiteral("Status"),
                            [](const NetworkInterface& e) -> std::optional<CellBadge> {
                                // Text and dot colour both derive from the same status, as in the
                                // inspector's badge.
                                return CellBadge::dot(qs(label(e.status)), systemColor(color(e.status)));
                            })
            .widths(80, 100),
        optionalTextColumn<NetworkInterface>(QStringLiteral("Instance ID"), &NetworkInterface::instanceId, 130, 170),
        optionalTextColumn<NetworkInterface>(QStringLiteral("Subnet ID"), &NetworkInterface::subnetId, 120, 160),
        optionalTextColumn<NetworkInterface>(QStringLiteral("VPC ID"), &NetworkInterface::vpcId, 120, 150),
        optionalTextColumn<NetworkInterface>(QStringLiteral("Type"), &NetworkInterface::interfaceType, 70, 100, false),
    });
    // The header shows ENI ID ascending; a load shows the service's order until the user sorts.
    model_->setSort(1, Qt::AscendingOrder);

    // Needs vm_, which the initializer list has already created.
    detail_ = new NetworkInterfaceDetailView(app_, vm_);
    frame_->bind(vm_, model_, detail_, &NetworkInterfaceDetailView::setInterface);

    // Comes last, so that the model and the inspector are already bound when the screen starts to
    // follow the context.
    followSelectedContext(app_, *frame_, *vm_, {{NavigationItem::networkInterfaces}});
}

}  // namespace pelko

#include "moc_NetworkInterfaceListView.cpp"
