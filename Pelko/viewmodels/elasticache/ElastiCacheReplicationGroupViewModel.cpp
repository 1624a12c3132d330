/*
 * Lists ElastiCache replication groups by configuring the shared ElastiCacheListViewModel: the
 * constructor gives it the row id and the search fields, while loading and deleting hand it a
 * member function of ElastiCacheService to run.
 */
#include "Pelko/viewmodels/elasticache/ElastiCacheReplicationGroupViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

// The replicationGroupId is the row id, so the id of a selected row can go to
// deleteReplicationGroup as it is.
ElastiCacheReplicationGroupViewModel::ElastiCacheReplicationGroupViewModel(QObject* parent)
    : ElastiCacheListViewModel([](const ElastiCacheReplicationGroup& g) { return qs(g.replicationGroupId); }, parent) {
    searchRowsBy([](const ElastiCacheReplicationGroup& g, SearchFields& fields) {
        fields.add(g.replicationGroupId);
        fields.add(g.description);
        fields.add(g.cacheNodeType);
    });
}

void ElastiCacheReplicationGroupViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadList(profile, region, &ElastiCacheService::describeReplicationGroups, std::move(finished));
}

void ElastiCacheReplicationGroupViewModel::deleteReplicationGroup(const QString& replicationGroupId,
                                                                  ActionDone<void> done) {
    actOnThenReload(&ElastiCacheService::deleteReplicationGroup, replicationGroupId, std::move(done));
}

}  // namespace pelko

#include "moc_ElastiCacheReplicationGroupViewModel.cpp"
