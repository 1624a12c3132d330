/*
 * Shows one cache cluster and lets the user delete it. Three row lists are built once from an
 * empty cluster, and setCluster later passes new values from the same row functions, so labels and
 * values cannot drift apart. The endpoint has a section of its own that is hidden for a cluster
 * without one. setCluster also stores a copy in cluster_, from which confirmDelete takes the id
 * that it hands to the view model after confirmation.
 */
#include "Pelko/views/elasticache/ElastiCacheClusterDetailView.h"

#include "Pelko/viewmodels/elasticache/ElastiCacheClusterViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

// Status goes through stateRowOf, so the row shows the state table's label, the same source the
// header uses, instead of the raw status string. The "ARN" label is also named in the constructor
// to give that row its copy button, so the two must change together.
PropertyRowList::Entries propertyRows(const ElastiCacheCluster& c) {
    return {
        {QStringLiteral("Cluster ID"), qs(c.cacheClusterId)},
        {QStringLiteral("ARN"), qs(c.arn)},
        {QStringLiteral("Engine"), qs(c.engine)},
        {QStringLiteral("Engine Version"), qs(c.engineVersion)},
        {QStringLiteral("Node Type"), qs(c.cacheNodeType)},
        {QStringLiteral("Number of Nodes"), QString::number(c.numCacheNodes)},
        {QStringLiteral("Status"), qs(stateRowOf(c.status).label)},
        {QStringLiteral("Availability Zone"), qs(c.preferredAvailabilityZone)},
        {QStringLiteral("Subnet Group"), qs(c.cacheSubnetGroupName)},
        {QStringLiteral("Replication Group"), qs(c.replicationGroupId)},
    };
}

PropertyRowList::Entries encryptionRows(const ElastiCacheCluster& c) {
    return {{QStringLiteral("At Rest"), enabledText(c.atRestEncryptionEnabled)},
            {QStringLiteral("In Transit"), enabledText(c.transitEncryptionEnabled)}};
}

// A list of one row, kept in the same form as the others so that setCluster can treat all three
// alike.
PropertyRowList::Entries snapshotRows(const ElastiCacheCluster& c) {
    return {{QStringLiteral("Retention Limit"), daysText(c.snapshotRetentionLimit)}};
}

}  // namespace

ElastiCacheClusterDetailView::ElastiCacheClusterDetailView(ElastiCacheClusterViewModel* viewModel, QWidget* parent)
    : ResourceInspector(viewModel, parent),
      vm_(viewModel),
      address_(new PropertyRow(QStringLiteral("Address"), QString(), QStringLiteral("Endpoint"))) {
    addHeader({.status = true});
    addActions({actionButton(QStringLiteral("trash.fill"), QStringLiteral("Delete"), QStringLiteral("deleteButton"))});
    setObjectName(QStringLiteral("elastiCacheClusterDetailView"));
    // An empty cluster supplies the labels and the number of rows; its values are replaced by the
    // first setCluster.
    const ElastiCacheCluster none;
    properties_.add(addInspectorSection(column(), QStringLiteral("Properties")), propertyRows(none), {QStringLiteral("ARN")});
    column()->addWidget(horizontalDivider());
    encryption_.add(addInspectorSection(column(), QStringLiteral("Encryption")), encryptionRows(none));
    column()->addWidget(horizontalDivider());
    snapshot_.add(addInspectorSection(column(), QStringLiteral("Snapshot")), snapshotRows(none));
    // Filled in by addOptionalSection and needed only here, as the section holds the single
    // address_ row whose value changes later.
    QVBoxLayout* endpoint = nullptr;
    endpointSection_ = addOptionalSection(QStringLiteral("Endpoint"), endpoint);
    endpoint->addWidget(address_);
    column()->addStretch(1);

    // The button is not kept in a member but fetched through deleteButton(), so this has to come
    // after addActions.
    connect(deleteButton(), &QPushButton::clicked, this, &ElastiCacheClusterDetailView::confirmDelete);
}

// Replaces everything shown with the given cluster and may be called again for each one. Until the
// first call cluster_ is empty and confirmDelete does nothing.
void ElastiCacheClusterDetailView::setCluster(const ElastiCacheCluster& cluster) {
    cluster_ = cluster;
    showHeader(qs(cluster.cacheClusterId), stateRowOf(cluster.status));
    properties_.setValues(propertyRows(cluster));
    encryption_.setValues(encryptionRows(cluster));
    snapshot_.setValues(snapshotRows(cluster));
    // A cluster without an endpoint (one still being created) has no section at all.
    endpointSection_->setVisible(cluster.endpoint != "-");
    // Joined into one value so that a single copy gives host and port: "cache.local" with port
    // 6379 becomes "cache.local:6379". For the "-" endpoint the text is set too, but its section
    // is hidden.
    address_->setValue(qs(cluster.endpoint) + QLatin1Char(':') + QString::number(cluster.port));
}

void ElastiCacheClusterDetailView::confirmDelete() {
    if (!cluster_) return;
    // The id is copied into the callback now, so showing another cluster while the question is
    // open does not change which one is deleted.
    confirmDeletion(QStringLiteral("Delete Cluster"),
                  QStringLiteral("Are you sure you want to delete this cluster? This action cannot be undone."),
                  [vm = vm_, id = qs(cluster_->cacheClusterId)] { vm->deleteCluster(id); });
}

}  // namespace pelko

#include "moc_ElastiCacheClusterDetailView.cpp"
