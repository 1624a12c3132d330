#pragma once
// The inspector of the ElastiCache snapshot screen: the snapshot's name and status, "Delete" after
// the "Delete Snapshot" confirmation, its properties with a copy button for the ARN, the cluster or
// replication group it was taken of, and its retention settings. The deletion goes through the
// list's view model, which reloads the list afterwards.

#include "Pelko/models/elasticache/ElastiCacheSnapshot.h"
#include "Pelko/views/elasticache/ElastiCacheInspectorText.h"
#include "Pelko/views/frame/ResourceInspector.h"
#include "Pelko/views/frame/PropertyRowList.h"

#include <optional>

namespace pelko {

class ElastiCacheSnapshotViewModel;

class ElastiCacheSnapshotDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit ElastiCacheSnapshotDetailView(ElastiCacheSnapshotViewModel* viewModel, QWidget* parent = nullptr);

    void setSnapshot(const ElastiCacheSnapshot& snapshot);
    const std::optional<ElastiCacheSnapshot>& snapshot() const { return snapshot_; }

    // What "Delete" does.
    void confirmDelete();

private:
    ElastiCacheSnapshotViewModel* vm_;
    std::optional<ElastiCacheSnapshot> snapshot_;
    PropertyRowList properties_;
    PropertyRowList source_;
    PropertyRowList configuration_;
    PropertyRow* clusterCreated_;
};

}  // namespace pelko
