/*
 * Shows one ECS cluster in an inspector panel and starts its deletion. The constructor lays out
 * the sections once, with rows made from an empty cluster; setCluster then stores a copy of the
 * selected cluster and puts new values into those rows. The same row functions serve both passes,
 * which keeps labels and order alike. "Delete" reads the stored copy, asks for confirmation and
 * hands the cluster's name to the view model.
 */
#include "Pelko/views/ecs/ECSClusterDetailView.h"

#include "Pelko/viewmodels/ecs/ECSClusterViewModel.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/InspectorContent.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

// The status text comes from stateRowOf, as it does in the header and in the table's capsule, so
// all three show the same label for a cluster.
PropertyRowList::Entries propertyRows(const ECSCluster& c) {
    return {{QStringLiteral("ARN"), qs(c.clusterArn)},
            {QStringLiteral("Name"), qs(c.clusterName)},
            {QStringLiteral("Status"), qs(stateRowOf(c.status).label)}};
}

PropertyRowList::Entries countRows(const ECSCluster& c) {
    return {{QStringLiteral("Active Services"), QString::number(c.activeServicesCount)},
            {QStringLiteral("Running Tasks"), QString::number(c.runningTasksCount)},
            {QStringLiteral("Pending Tasks"), QString::number(c.pendingTasksCount)},
            {QStringLiteral("Container Instances"), QString::number(c.registeredContainerInstancesCount)}};
}

PropertyRowList::Entries configurationRows(const ECSCluster& c) {
    return {{QStringLiteral("Capacity Providers"), joinedOrDash(c.capacityProviders)},
            {QStringLiteral("Container Insights"), qs(c.containerInsights)}};
}

}  // namespace

ECSClusterDetailView::ECSClusterDetailView(ECSClusterViewModel* viewModel, QWidget* parent)
    : ResourceInspector(viewModel, parent),
      vm_(viewModel),
      delete_(actionButton(QStringLiteral("trash.fill"), QStringLiteral("Delete"), QStringLiteral("deleteButton"))) {
    addHeader({.status = true});
    setObjectName(QStringLiteral("ecsClusterDetailView"));
    addActions({delete_});
    const ECSCluster none;
    // The "ARN" in the last list repeats a label from propertyRows; the two have to change
    // together.
    properties_.add(addInspectorSection(column(), QStringLiteral("Properties")), propertyRows(none), {QStringLiteral("ARN")});
    column()->addWidget(horizontalDivider());
    counts_.add(addInspectorSection(column(), QStringLiteral("Counts")), countRows(none));
    column()->addWidget(horizontalDivider());
    configuration_.add(addInspectorSection(column(), QStringLiteral("Configuration")), configurationRows(none));
    column()->addStretch(1);
    connect(delete_, &QPushButton::clicked, this, &ECSClusterDetailView::confirmDelete);
}

void ECSClusterDetailView::setCluster(const ECSCluster& cluster) {
    cluster_ = cluster;
    // One row supplies both label and colour, so the capsule's text and colour belong to the same
    // state.
    const auto& status = stateRowOf(cluster.status);
    showHeader(qs(cluster.clusterName), qs(status.label), status.color);
    properties_.setValues(propertyRows(cluster));
    counts_.setValues(countRows(cluster));
    configuration_.setValues(configurationRows(cluster));
}

// Does nothing until setCluster has run. The callback holds its own copy of the name, so it
// deletes the cluster named in the question even if another one is selected meanwhile.
void ECSClusterDetailView::confirmDelete() {
    if (!cluster_) return;
    const QString name = qs(cluster_->clusterName);
    confirm(QStringLiteral("Delete Cluster"),
            QStringLiteral("Are you sure you want to delete cluster \"%1\"? This action cannot be undone.").arg(name),
            QStringLiteral("Delete"), [vm = vm_, name] { vm->deleteCluster(name); });
}

}  // namespace pelko

#include "moc_ECSClusterDetailView.cpp"
