#pragma once
// The state of the replication group screen: the groups of one account and region, their search
// (id, description, node type) and selection, and the deletion of a group with its member
// clusters, followed by a reload.

#include "Pelko/models/elasticache/ElastiCacheReplicationGroup.h"
#include "Pelko/viewmodels/elasticache/ElastiCacheListViewModel.h"

#include <QString>

#include <vector>

namespace pelko {

class ElastiCacheReplicationGroupViewModel : public ElastiCacheListViewModel<ElastiCacheReplicationGroup> {
    Q_OBJECT
public:
    explicit ElastiCacheReplicationGroupViewModel(QObject* parent = nullptr);

    const std::vector<ElastiCacheReplicationGroup>& replicationGroups() const { return items(); }
    std::vector<ElastiCacheReplicationGroup> filteredReplicationGroups() const { return filteredItems(); }
    const ElastiCacheReplicationGroup* selectedReplicationGroup() const { return selectedItem(); }

    void load(const QString& profile, const QString& region, Finished finished = {}) override;

    // DeleteReplicationGroup, the member clusters included, without a final snapshot.
    void deleteReplicationGroup(const QString& replicationGroupId, ActionDone<void> done = {});
};

}  // namespace pelko
