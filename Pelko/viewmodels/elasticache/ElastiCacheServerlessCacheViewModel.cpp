/*
 * Lists ElastiCache serverless caches on top of ElastiCacheListViewModel, which gets the row id
 * and search fields from the constructor and the service call to run from load and deleteCache.
 */
#include "Pelko/viewmodels/elasticache/ElastiCacheServerlessCacheViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

// The cache name is the row id, so the id of a selected row is also the text deleteCache expects.
ElastiCacheServerlessCacheViewModel::ElastiCacheServerlessCacheViewModel(QObject* parent)
    : ElastiCacheListViewModel([](const ElastiCacheServerlessCache& c) { return qs(c.serverlessCacheName); }, parent) {
    searchRowsBy([](const ElastiCacheServerlessCache& c, SearchFields& fields) {
        fields.add(c.serverlessCacheName);
        fields.add(c.engine);
        fields.add(c.description);
    });
}

void ElastiCacheServerlessCacheViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadList(profile, region, &ElastiCacheService::describeServerlessCaches, std::move(finished));
}

void ElastiCacheServerlessCacheViewModel::deleteCache(const QString& serverlessCacheName, ActionDone<void> done) {
    actOnThenReload(&ElastiCacheService::deleteServerlessCache, serverlessCacheName, std::move(done));
}

}  // namespace pelko

#include "moc_ElastiCacheServerlessCacheViewModel.cpp"
