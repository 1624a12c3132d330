#pragma once
// The state of the ElastiCache snapshot screen: the snapshots of one account and region, their
// search (name, engine, cluster, replication group) and selection, the deletion of a snapshot and
// a new snapshot of a cluster or replication group, each followed by a reload.

#include "Pelko/models/elasticache/ElastiCacheSnapshot.h"
#include "Pelko/viewmodels/elasticache/ElastiCacheListViewModel.h"

#include <QString>

#include <vector>

namespace pelko {

class ElastiCacheSnapshotViewModel : public ElastiCacheListViewModel<ElastiCacheSnapshot> {
    Q_OBJECT
public:
    explicit ElastiCacheSnapshotViewModel(QObject* parent = nullptr);

    const std::vector<ElastiCacheSnapshot>& snapshots() const { return items(); }
    std::vector<ElastiCacheSnapshot> filteredSnapshots() const { return filteredItems(); }
    const ElastiCacheSnapshot* selectedSnapshot() const { return selectedItem(); }

    void load(const QString& profile, const QString& region, Finished finished = {}) override;

    void deleteSnapshot(const QString& snapshotName, ActionDone<void> done = {});
    // CreateSnapshot of the cluster or replication group `sourceId` (ElastiCacheService says how the
    // id is told apart); both texts are sent as typed.
    void createSnapshot(const QString& sourceId, const QString& snapshotName, ActionDone<void> done = {});
};

}  // namespace pelko
