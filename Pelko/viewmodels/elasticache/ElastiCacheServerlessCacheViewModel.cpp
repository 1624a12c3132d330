#include "Pelko/viewmodels/elasticache/ElastiCacheServerlessCacheViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

ElastiCacheServerlessCacheViewModel::ElastiCacheServerlessCacheViewModel(QObject* parent)
    : ElastiCacheListViewModel([](const ElastiCacheServerlessCache& c) { return qs(c.serverlessCacheName); }, parent) {}

bool ElastiCacheServerlessCacheViewModel::matchesSearch(const ElastiCacheServerlessCache& c,
                                                        const SearchNeedle& needle) const {
    return needle.matches(c.serverlessCacheName) || needle.matches(c.engine) || needle.matches(c.description);
}

void ElastiCacheServerlessCacheViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadList(profile, region, &ElastiCacheService::describeServerlessCaches, std::move(finished));
}

void ElastiCacheServerlessCacheViewModel::deleteCache(const QString& serverlessCacheName, ActionDone<void> done) {
    actOnThenReload(&ElastiCacheService::deleteServerlessCache, serverlessCacheName, std::move(done));
}

}  // namespace pelko
