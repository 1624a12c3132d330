/*
 * Assembles the replication group screen from a view model, a table model, an inspector and the
 * frame that joins them. The constructor does all the work, and its order counts: the frame is
 * filled, the columns are set, the three parts are bound, and the screen is tied to the selected
 * context last. From then on a selected group reaches the inspector through setGroup(), and
 * deletions go back through the same view model that feeds the table.
 */
#include "Pelko/views/elasticache/ElastiCacheReplicationGroupListView.h"

#include "Pelko/viewmodels/elasticache/ElastiCacheReplicationGroupViewModel.h"
#include "Pelko/views/elasticache/ElastiCacheColumns.h"
#include "Pelko/views/elasticache/ElastiCacheReplicationGroupDetailView.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"

namespace pelko {

// The view model and the frame are children of this widget, so Qt destroys them with it. `app` is
// kept as a reference and must outlive the screen.
ElastiCacheReplicationGroupListView::ElastiCacheReplicationGroupListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent),
      app_(app),
      vm_(new ElastiCacheReplicationGroupViewModel(this)),
      frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Replication Groups"),
                              .searchPlaceholder = QStringLiteral("Search replication groups..."),
                              .loadingText = QStringLiteral("Loading replication groups..."),
                              .refreshToolTip = QStringLiteral("Refresh replication groups"),
                              .emptySymbol = QStringLiteral("arrow.triangle.2.circlepath"),
                              .emptyTitle = QStringLiteral("No Replication Groups"),
                              .emptyDescription = QStringLiteral("No ElastiCache replication groups found in this region.")});

    using Group = ElastiCacheReplicationGroup;
    model_ = new ListTableModel<Group>(vm_->idOf(), this);
    // The position of a column matters: setSort() below names the id column by its index, 0, so a
    // column put in front of it would take over the header's sort mark.
    model_->setColumns({
        textColumn<Group>(QStringLiteral("Replication Group ID"), &Group::replicationGroupId, 150, 200).sortedByText().medium(),
        textColumn<Group>(QStringLiteral("Description"), &Group::description, 100, 150).sortedByText(),
        textColumn<Group>(QStringLiteral("Engine"), &Group::engine, 60, 80),
        textColumn<Group>(QStringLiteral("Node Type"), &Group::cacheNodeType, 100, 130).sortedByText(),
        statusDotColumn<Group>(80, 110),
        TableColumn<Group>::badgeColumn(QStringLiteral("Cluster Mode"),
                                        [](const Group& g) -> std::optional<CellBadge> {
                                            // Both cases return a capsule, so a disabled group
                                            // shows a gray "Disabled" rather than an empty cell.
                                            return g.clusterEnabled
                                                       ? CellBadge::capsule(QStringLiteral("Enabled"), systemColor(SystemColor::green))
                                                       : CellBadge::capsule(QStringLiteral("Disabled"), systemColor(SystemColor::gray));
                                        })
            .widths(80, 100),
        textColumn<Group>(QStringLiteral("Failover"), &Group::automaticFailover, 70, 90),
        textColumn<Group>(QStringLiteral("Multi-AZ"), &Group::multiAZ, 70, 90),
    });
    // The header shows Replication Group ID ascending; a load shows the service's order until the
    // user sorts.
    model_->setSort(0, Qt::AscendingOrder);

    // The inspector gets the screen's own view model, so its "Delete" acts on the list shown
    // beside it.
    detail_ = new ElastiCacheReplicationGroupDetailView(vm_);
    frame_->bind(vm_, model_, detail_, &ElastiCacheReplicationGroupDetailView::setGroup);
    // Registered before followSelectedContext(), so that the open question about the old account
    // is closed before the new context is loaded.
    onSelectedContextChanged(app_, this, [this] { detail_->closeConfirmation(); });
    followSelectedContext(app_, *frame_, *vm_);
}

}  // namespace pelko

#include "moc_ElastiCacheReplicationGroupListView.cpp"
