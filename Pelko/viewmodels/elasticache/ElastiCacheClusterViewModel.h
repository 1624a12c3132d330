#pragma once
// The state of the cache cluster screen: the clusters of one account and region, their search (id,
// engine, node type, replication group) and selection, and the deletion of a cluster, followed by a
// reload.

#include "Pelko/models/elasticache/ElastiCacheCluster.h"
#include "Pelko/viewmodels/elasticache/ElastiCacheListViewModel.h"

#include <QString>

#include <vector>

namespace pelko {

class ElastiCacheClusterViewModel : public ElastiCacheListViewModel<ElastiCacheCluster> {
    Q_OBJECT
public:
    explicit ElastiCacheClusterViewModel(QObject* parent = nullptr);

    const std::vector<ElastiCacheCluster>& clusters() const { return items(); }
    std::vector<ElastiCacheCluster> filteredClusters() const { return filteredItems(); }
    const ElastiCacheCluster* selectedCluster() const { return selectedItem(); }

    void load(const QString& profile, const QString& region, Finished finished = {}) override;

    // DeleteCacheCluster without a final snapshot.
    void deleteCluster(const QString& cacheClusterId, ActionDone<void> done = {});
};

}  // namespace pelko
