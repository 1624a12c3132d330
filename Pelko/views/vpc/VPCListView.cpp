/*
 * Sets up the VPC screen once, in the constructor: the frame gets its texts, the table model its
 * columns, and bind then joins view model, table and inspector. No slot or handler of its own
 * follows, so behaviour after construction comes from the frame, the view model and the context
 * helper.
 */
#include "Pelko/views/vpc/VPCListView.h"

#include "Pelko/viewmodels/vpc/VPCListViewModel.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/vpc/NetworkColumns.h"
#include "Pelko/views/vpc/VPCDetailView.h"

namespace pelko {

VPCListView::VPCListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new VPCListViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("VPCs"),
                              .searchPlaceholder = QStringLiteral("Search VPCs..."),
                              .loadingText = QStringLiteral("Loading VPCs..."),
                              .refreshToolTip = QStringLiteral("Refresh VPCs"),
                              .emptySymbol = QStringLiteral("network"),
                              .emptyTitle = QStringLiteral("No VPCs"),
                              .emptyDescription = QStringLiteral("No VPCs found in this region.")});

    using Column = TableColumn<VPC>;
    model_ = new ListTableModel<VPC>(vm_->idOf(), this);
    // The default sort below refers to VPC ID by its position, 1, counted from 0, so reordering
    // these entries changes which column it marks.
    model_->setColumns({
        nameTagColumn<VPC>(100, 160),
        plainTextColumn<VPC>(QStringLiteral("VPC ID"), &VPC::vpcId, 130, 170),
        plainTextColumn<VPC>(QStringLiteral("CIDR Block"), &VPC::cidrBlock, 100, 130),
        Column::badgeColumn(QStringLiteral("State"),
                            [](const VPC& v) -> std::optional<CellBadge> {
                                // The badge shows the state's raw text and takes its colour from
                                // that same string, while sorting compares the text and not the
                                // colour.
                                return CellBadge::dot(qs(v.state), systemColor(availabilityColor(v.state)));
                            })
            .sortedByPlainText([](const VPC& v) -> const std::string& { return v.state; })
            .widths(80, 100),
        yesNoColumn<VPC>(QStringLiteral("Default"), &VPC::isDefault, 60, 70),
    });
    // The header shows VPC ID ascending; a load shows the service's order until the user sorts.
    model_->setSort(1, Qt::AscendingOrder);

    // This inspector is built without the AppViewModel, unlike the endpoint screen's, which needs
    // it for its links.
    detail_ = new VPCDetailView;
    frame_->setInspectorWidths(280, 350, 450);
    frame_->bind(vm_, model_, detail_, &VPCDetailView::setVpc);

    // The extra argument names the navigation item this screen answers to. It comes after bind,
    // when table and inspector are already connected.
    followSelectedContext(app_, *frame_, *vm_, {{NavigationItem::vpcs}});
}

}  // namespace pelko

#include "moc_VPCListView.cpp"
