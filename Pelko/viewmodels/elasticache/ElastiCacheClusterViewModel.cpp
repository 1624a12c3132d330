/*
 * Binds the shared ElastiCache list behaviour to cache clusters: the constructor gives the row id
 * and search fields, and load and deleteCluster each pass a service member function to a base
 * class helper. The base class owns the service and adds the reload.
 */
#include "Pelko/viewmodels/elasticache/ElastiCacheClusterViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

ElastiCacheClusterViewModel::ElastiCacheClusterViewModel(QObject* parent)
    : ElastiCacheListViewModel([](const ElastiCacheCluster& c) { return qs(c.cacheClusterId); }, parent) {
    searchRowsBy([](const ElastiCacheCluster& c, SearchFields& fields) {
        fields.add(c.cacheClusterId);
        fields.add(c.engine);
        fields.add(c.cacheNodeType);
        fields.add(c.replicationGroupId);
    });
}

void ElastiCacheClusterViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadList(profile, region, &ElastiCacheService::describeCacheClusters, std::move(finished));
}

void ElastiCacheClusterViewModel::deleteCluster(const QString& cacheClusterId, ActionDone<void> done) {
    // The helper copies the id as UTF-8 before the work is queued.
    actOnThenReload(&ElastiCacheService::deleteCacheCluster, cacheClusterId, std::move(done));
}

}  // namespace pelko

#include "moc_ElastiCacheClusterViewModel.cpp"
