#include "Pelko/viewmodels/elasticache/ElastiCacheReplicationGroupViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

ElastiCacheReplicationGroupViewModel::ElastiCacheReplicationGroupViewModel(QObject* parent)
    : ElastiCacheListViewModel([](const ElastiCacheReplicationGroup& g) { return qs(g.replicationGroupId); }, parent) {}

bool ElastiCacheReplicationGroupViewModel::matchesSearch(const ElastiCacheReplicationGroup& g,
                                                         const SearchNeedle& needle) const {
    return needle.matches(g.replicationGroupId) || needle.matches(g.description) || needle.matches(g.cacheNodeType);
}

void ElastiCacheReplicationGroupViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadList(profile, region, &ElastiCacheService::describeReplicationGroups, std::move(finished));
}

void ElastiCacheReplicationGroupViewModel::deleteReplicationGroup(const QString& replicationGroupId,
                                                                  ActionDone<void> done) {
    actOnThenReload(&ElastiCacheService::deleteReplicationGroup, replicationGroupId, std::move(done));
}

}  // namespace pelko
