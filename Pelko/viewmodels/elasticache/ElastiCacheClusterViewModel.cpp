#include "Pelko/viewmodels/elasticache/ElastiCacheClusterViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

ElastiCacheClusterViewModel::ElastiCacheClusterViewModel(QObject* parent)
    : ElastiCacheListViewModel([](const ElastiCacheCluster& c) { return qs(c.cacheClusterId); }, parent) {}

bool ElastiCacheClusterViewModel::matchesSearch(const ElastiCacheCluster& c, const SearchNeedle& needle) const {
    return needle.matches(c.cacheClusterId) || needle.matches(c.engine) || needle.matches(c.cacheNodeType) ||
           needle.matches(c.replicationGroupId);
}

void ElastiCacheClusterViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadList(profile, region, &ElastiCacheService::describeCacheClusters, std::move(finished));
}

void ElastiCacheClusterViewModel::deleteCluster(const QString& cacheClusterId, ActionDone<void> done) {
    actOnThenReload(&ElastiCacheService::deleteCacheCluster, cacheClusterId, std::move(done));
}

}  // namespace pelko
