/*
 * Assembles the subnet group screen from a view model, a list frame, a table model and an
 * inspector. The frame gets its texts, the table its columns, and bind then connects them, with
 * setGroup as the inspector's way to receive a group. Following the selected account and region
 * comes last, when everything it reloads is in place.
 */
#include "Pelko/views/elasticache/ElastiCacheSubnetGroupListView.h"

#include "Pelko/viewmodels/elasticache/ElastiCacheSubnetGroupViewModel.h"
#include "Pelko/views/elasticache/ElastiCacheColumns.h"
#include "Pelko/views/elasticache/ElastiCacheSubnetGroupDetailView.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/TableModel.h"

namespace pelko {

ElastiCacheSubnetGroupListView::ElastiCacheSubnetGroupListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new ElastiCacheSubnetGroupViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Subnet Groups"),
                              .searchPlaceholder = QStringLiteral("Search subnet groups..."),
                              .loadingText = QStringLiteral("Loading subnet groups..."),
                              .refreshToolTip = QStringLiteral("Refresh subnet groups"),
                              .emptySymbol = QStringLiteral("rectangle.split.3x1"),
                              .emptyTitle = QStringLiteral("No Subnet Groups"),
                              .emptyDescription = QStringLiteral("No ElastiCache subnet groups found in this region.")});

    using Group = ElastiCacheSubnetGroup;
    model_ = new ListTableModel<Group>(vm_->idOf(), this);
    // Name stays first because setSort below sorts by index 0. Subnets shows only how many there
    // are, so a group with three reads "3"; the inspector lists them one by one.
    model_->setColumns({
        textColumn<Group>(QStringLiteral("Name"), &Group::cacheSubnetGroupName, 150, 200).sortedByText().medium(),
        textColumn<Group>(QStringLiteral("Description"), &Group::cacheSubnetGroupDescription, 120, 200),
        textColumn<Group>(QStringLiteral("VPC ID"), &Group::vpcId, 100, 140),
        TableColumn<Group>::text(QStringLiteral("Subnets"), [](const Group& g) { return QString::number(g.subnets.size()); })
            .widths(60, 70),
    });
    // The header shows Name ascending; a load shows the service's order until the user sorts.
    model_->setSort(0, Qt::AscendingOrder);

    // Takes no view model, unlike inspectors that can delete: this one only displays the group it
    // is given.
    detail_ = new ElastiCacheSubnetGroupDetailView;
    frame_->bind(vm_, model_, detail_, &ElastiCacheSubnetGroupDetailView::setGroup);
    // No handler is needed to close dialogs first, as this screen opens no sheet or confirmation
    // that could outlast the old account.
    followSelectedContext(app_, *frame_, *vm_);
}

}  // namespace pelko

#include "moc_ElastiCacheSubnetGroupListView.cpp"
