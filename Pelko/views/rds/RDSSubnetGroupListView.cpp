#include "Pelko/views/rds/RDSSubnetGroupListView.h"

#include "Pelko/viewmodels/rds/RDSSubnetGroupViewModel.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/rds/RDSSubnetGroupDetailView.h"

namespace pelko {

RDSSubnetGroupListView::RDSSubnetGroupListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new RDSSubnetGroupViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("DB Subnet Groups"),
                              .searchPlaceholder = QStringLiteral("Search DB subnet groups..."),
                              .loadingText = QStringLiteral("Loading DB subnet groups..."),
                              .refreshToolTip = QStringLiteral("Refresh DB subnet groups"),
                              .emptySymbol = QStringLiteral("rectangle.split.3x1"),
                              .emptyTitle = QStringLiteral("No DB Subnet Groups"),
                              .emptyDescription = QStringLiteral("No DB subnet groups found in this region.")});

    using Column = TableColumn<RDSSubnetGroup>;
    model_ = new ListTableModel<RDSSubnetGroup>(vm_->idOf(), this);
    model_->setColumns({
        plainTextColumn<RDSSubnetGroup>(QStringLiteral("Name"), &RDSSubnetGroup::dbSubnetGroupName, 140, 200),
        plainTextColumn<RDSSubnetGroup>(QStringLiteral("VPC"), &RDSSubnetGroup::vpcId, 100, 160),
        plainTextColumn<RDSSubnetGroup>(QStringLiteral("Status"), &RDSSubnetGroup::subnetGroupStatus, 70, 100, false),
        Column::text(QStringLiteral("Subnets"), [](const RDSSubnetGroup& g) { return QString::number(g.subnets.size()); })
            .widths(60, 80),
        plainTextColumn<RDSSubnetGroup>(QStringLiteral("Description"), &RDSSubnetGroup::dbSubnetGroupDescription, 150,
                                        250, false)
            .oneLine(),
    });
    // The header shows Name ascending; a load shows the service's order until the user sorts.
    model_->setSort(0, Qt::AscendingOrder);

    detail_ = new RDSSubnetGroupDetailView;
    frame_->setInspectorWidths(280, 380, 500);
    frame_->bind(vm_, model_, detail_, &RDSSubnetGroupDetailView::setGroup);
    followSelectedContext(app_, *frame_, *vm_);
}

}  // namespace pelko

#include "moc_RDSSubnetGroupListView.cpp"
