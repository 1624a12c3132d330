/*
 * Shows one snapshot in three property sections that are built once and refilled for each
 * snapshot. The row functions serve both steps: the constructor calls them with an empty snapshot
 * to lay out the rows, and setSnapshot calls them again for the values. setSnapshot also keeps a
 * copy of the snapshot, which confirmDelete reads to tell the view model what to delete.
 */
#include "Pelko/views/elasticache/ElastiCacheSnapshotDetailView.h"

#include "Pelko/viewmodels/elasticache/ElastiCacheSnapshotViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

using Snapshot = ElastiCacheSnapshot;

// Gives the same labels in the same order for any snapshot, because the constructor builds the
// rows from one call and setSnapshot fills them from another. The status text comes from
// stateRowOf, as in the header, so the two agree.
PropertyRowList::Entries propertyRows(const Snapshot& s) {
    return {
        {QStringLiteral("Snapshot Name"), qs(s.snapshotName)},
        {QStringLiteral("ARN"), qs(s.arn)},
        {QStringLiteral("Status"), qs(stateRowOf(s.status).label)},
        {QStringLiteral("Source"), qs(s.source)},
        {QStringLiteral("Engine"), qs(s.engine)},
        {QStringLiteral("Engine Version"), qs(s.engineVersion)},
        {QStringLiteral("Node Type"), qs(s.cacheNodeType)},
        {QStringLiteral("Cache Nodes"), QString::number(s.numCacheNodes)},
        {QStringLiteral("Node Groups"), QString::number(s.numNodeGroups)},
        {QStringLiteral("Port"), QString::number(s.port)},
        {QStringLiteral("VPC"), qs(s.vpcId)},
        {QStringLiteral("Availability Zone"), qs(s.preferredAvailabilityZone)},
    };
}

// Returns all three rows whether the snapshot came from a cluster or a replication group, which
// keeps the set of rows fixed.
PropertyRowList::Entries sourceRows(const Snapshot& s) {
    return {{QStringLiteral("Cluster ID"), qs(s.cacheClusterId)},
            {QStringLiteral("Replication Group ID"), qs(s.replicationGroupId)},
            {QStringLiteral("Replication Group Description"), qs(s.replicationGroupDescription)}};
}

// The cluster's creation time belongs to the same section but is left out here: it can be absent,
// so it has a row of its own that can be hidden.
PropertyRowList::Entries configurationRows(const Snapshot& s) {
    return {{QStringLiteral("Retention Limit"), daysText(s.snapshotRetentionLimit)},
            {QStringLiteral("Snapshot Window"), qs(s.snapshotWindow)}};
}

}  // namespace

ElastiCacheSnapshotDetailView::ElastiCacheSnapshotDetailView(ElastiCacheSnapshotViewModel* viewModel, QWidget* parent)
    : ResourceInspector(viewModel, parent),
      vm_(viewModel),
      clusterCreated_(propertyRowBody(QStringLiteral("Cluster Create Time"), QString())) {
    addHeader({.status = true});
    addActions({actionButton(QStringLiteral("trash.fill"), QStringLiteral("Delete"), QStringLiteral("deleteButton"))});
    setObjectName(QStringLiteral("elastiCacheSnapshotDetailView"));
    // Supplies only the shape of the rows; its values are placeholders until the first
    // setSnapshot.
    const Snapshot none;
    // The last argument picks the rows with a copy button by label, so "ARN" has to match the
    // label in propertyRows.
    properties_.add(addInspectorSection(column(), QStringLiteral("Properties")), propertyRows(none), {QStringLiteral("ARN")});
    column()->addWidget(horizontalDivider());
    source_.add(addInspectorSection(column(), QStringLiteral("Source")), sourceRows(none));
    column()->addWidget(horizontalDivider());
    // The section's layout is kept at hand because clusterCreated_ is appended to it below the
    // listed rows.
    QVBoxLayout* configuration = addInspectorSection(column(), QStringLiteral("Snapshot Configuration"));
    configuration_.add(configuration, configurationRows(none));
    configuration->addWidget(clusterCreated_);
    column()->addStretch(1);

    connect(deleteButton(), &QPushButton::clicked, this, &ElastiCacheSnapshotDetailView::confirmDelete);
}

void ElastiCacheSnapshotDetailView::setSnapshot(const ElastiCacheSnapshot& snapshot) {
    snapshot_ = snapshot;
    showHeader(qs(snapshot.snapshotName), stateRowOf(snapshot.status));
    properties_.setValues(propertyRows(snapshot));
    source_.setValues(sourceRows(snapshot));
    configuration_.setValues(configurationRows(snapshot));
    // Without a time the row is hidden and its old text stays unseen; with one, the text is
    // replaced as the row is shown.
    clusterCreated_->setVisible(snapshot.cacheClusterCreateTime.has_value());
    if (snapshot.cacheClusterCreateTime) clusterCreated_->setValue(abbreviatedDateTime(*snapshot.cacheClusterCreateTime));
}

void ElastiCacheSnapshotDetailView::confirmDelete() {
    // Before the first setSnapshot there is nothing to delete, so the click does nothing.
    if (!snapshot_) return;
    // The callback holds its own copy of the name. If setSnapshot runs while the question is open,
    // the deletion still goes to the snapshot it was asked about.
    confirmDeletion(QStringLiteral("Delete Snapshot"),
                QStringLiteral("Are you sure you want to delete this snapshot? This action cannot be undone."),
                [vm = vm_, name = qs(snapshot_->snapshotName)] { vm->deleteSnapshot(name); });
}

}  // namespace pelko

#include "moc_ElastiCacheSnapshotDetailView.cpp"
