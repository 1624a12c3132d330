/*
 * Builds the cluster screen and connects its parts; after the constructor this code only runs
 * through callbacks. The view model supplies the clusters, the table model turns them into cells,
 * and the frame binds both to the inspector, which is filled through setCluster. The inspector
 * gets the same view model as the table, so a deletion started there acts on the list shown here.
 */
#include "Pelko/views/ecs/ECSClusterListView.h"

#include "Pelko/viewmodels/ecs/ECSClusterViewModel.h"
#include "Pelko/views/ecs/ECSClusterDetailView.h"
#include "Pelko/views/ecs/ECSColumns.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"

namespace pelko {

ECSClusterListView::ECSClusterListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new ECSClusterViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Clusters"),
                              .searchPlaceholder = QStringLiteral("Search clusters..."),
                              .loadingText = QStringLiteral("Loading clusters..."),
                              .refreshToolTip = QStringLiteral("Refresh clusters"),
                              .emptySymbol = QStringLiteral("square.stack.3d.up"),
                              .emptyTitle = QStringLiteral("No Clusters"),
                              .emptyDescription = QStringLiteral("No ECS clusters found in this region.")});

    using Column = TableColumn<ECSCluster>;
    // The view model's idOf() tells the table how to identify a cluster, so both go by the same
    // identity.
    model_ = new ListTableModel<ECSCluster>(vm_->idOf(), this);
    // "Cluster Name" has to stay the first column, because setSort(0, ...) below names it by
    // index. Its sort lambda spells out the return type const std::string&; without that it would
    // return a copy of the name instead of a reference into the cluster.
    model_->setColumns({
        Column::text(QStringLiteral("Cluster Name"), [](const ECSCluster& c) { return qs(c.clusterName); })
            .sortedByPlainText([](const ECSCluster& c) -> const std::string& { return c.clusterName; })
            .medium()
            .oneLine()
            .widths(150, 220),
        Column::badgeColumn(QStringLiteral("Status"),
                            [](const ECSCluster& c) -> std::optional<CellBadge> {
                                const auto& row = stateRowOf(c.status);
                                return CellBadge::capsule(qs(row.label), systemColor(row.color));
                            })
            .widths(80, 110),
        countColumn<ECSCluster>(QStringLiteral("Active Services"), &ECSCluster::activeServicesCount, 60, 100),
        countColumn<ECSCluster>(QStringLiteral("Running Tasks"), &ECSCluster::runningTasksCount, 60, 100),
        countColumn<ECSCluster>(QStringLiteral("Pending Tasks"), &ECSCluster::pendingTasksCount, 60, 100),
        countColumn<ECSCluster>(QStringLiteral("Container Instances"), &ECSCluster::registeredContainerInstancesCount,
                                60, 120),
    });
    // The header shows Cluster Name ascending; a load shows the service's order until the user sorts.
    model_->setSort(0, Qt::AscendingOrder);

    // Needs vm_, and must exist before bind and before the context handler below, which calls it.
    detail_ = new ECSClusterDetailView(vm_);
    frame_->bind(vm_, model_, detail_, &ECSClusterDetailView::setCluster);
    // A confirmation of the old account would delete a same-named cluster of the new one.
    onSelectedContextChanged(app_, this, [this] { detail_->closeConfirmation(); });
    // Stays after the handler that closes the confirmation: a change of account has to close the
    // old question before the new account's clusters load.
    followSelectedContext(app_, *frame_, *vm_);
}

}  // namespace pelko

#include "moc_ECSClusterListView.cpp"
