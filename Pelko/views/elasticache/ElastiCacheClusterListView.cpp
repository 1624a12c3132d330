/*
 * Builds the cache cluster screen from a view model, a frame, a table model and an inspector, all
 * joined in the constructor. The frame is bound to setCluster, which is how a chosen row reaches
 * the inspector, and the inspector deletes through the same view model that feeds the table. The
 * last call ties loading to the selected profile and region.
 */
#include "Pelko/views/elasticache/ElastiCacheClusterListView.h"

#include "Pelko/viewmodels/elasticache/ElastiCacheClusterViewModel.h"
#include "Pelko/views/elasticache/ElastiCacheClusterDetailView.h"
#include "Pelko/views/elasticache/ElastiCacheColumns.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/TableModel.h"

namespace pelko {

// app is kept by reference and must outlive the view. vm_ and frame_ exist before the body because
// the frame's texts and the table's row identity are set from them first.
ElastiCacheClusterListView::ElastiCacheClusterListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new ElastiCacheClusterViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Clusters"),
                              .searchPlaceholder = QStringLiteral("Search clusters..."),
                              .loadingText = QStringLiteral("Loading clusters..."),
                              .refreshToolTip = QStringLiteral("Refresh clusters"),
                              .emptySymbol = QStringLiteral("memorychip"),
                              .emptyTitle = QStringLiteral("No Clusters"),
                              .emptyDescription = QStringLiteral("No ElastiCache clusters found in this region.")});

    using Cluster = ElastiCacheCluster;
    model_ = new ListTableModel<Cluster>(vm_->idOf(), this);
    // Only the columns with sortedByText() get localized text sorting here. Nodes is given no sort
    // of its own: its cells are text, and as plain text "10" would come before "9". Cluster ID
    // must stay first, since the sort below refers to column 0.
    model_->setColumns({
        textColumn<Cluster>(QStringLiteral("Cluster ID"), &Cluster::cacheClusterId, 150, 200).sortedByText().medium(),
        engineColumn<Cluster>(80, 100),
        textColumn<Cluster>(QStringLiteral("Node Type"), &Cluster::cacheNodeType, 100, 130).sortedByText(),
        TableColumn<Cluster>::text(QStringLiteral("Nodes"), [](const Cluster& c) { return QString::number(c.numCacheNodes); })
            .widths(50, 60),
        statusDotColumn<Cluster>(80, 110),
        textColumn<Cluster>(QStringLiteral("AZ"), &Cluster::preferredAvailabilityZone, 80, 110).sortedByText(),
        textColumn<Cluster>(QStringLiteral("Replication Group"), &Cluster::replicationGroupId, 100, 150).sortedByText(),
    });
    // The header shows Cluster ID ascending; a load shows the service's order until the user sorts.
    model_->setSort(0, Qt::AscendingOrder);

    // Made before bind and the context handler, as both need it.
    detail_ = new ElastiCacheClusterDetailView(vm_);
    frame_->bind(vm_, model_, detail_, &ElastiCacheClusterDetailView::setCluster);
    // Comes before followSelectedContext, so a deletion question about the old account is gone
    // before the new account's clusters are loaded.
    onSelectedContextChanged(app_, this, [this] { detail_->closeConfirmation(); });
    followSelectedContext(app_, *frame_, *vm_);
}

}  // namespace pelko

#include "moc_ElastiCacheClusterListView.cpp"
