#pragma once
// The state of the serverless cache screen: the caches of one account and region, their search
// (name, engine, description) and selection, and the deletion of a cache, followed by a reload.

#include "Pelko/models/elasticache/ElastiCacheServerlessCache.h"
#include "Pelko/viewmodels/elasticache/ElastiCacheListViewModel.h"

#include <QString>

#include <vector>

namespace pelko {

class ElastiCacheServerlessCacheViewModel : public ElastiCacheListViewModel<ElastiCacheServerlessCache> {
    Q_OBJECT
public:
    explicit ElastiCacheServerlessCacheViewModel(QObject* parent = nullptr);

    const std::vector<ElastiCacheServerlessCache>& caches() const { return items(); }
    std::vector<ElastiCacheServerlessCache> filteredCaches() const { return filteredItems(); }
    const ElastiCacheServerlessCache* selectedCache() const { return selectedItem(); }

    void load(const QString& profile, const QString& region, Finished finished = {}) override;

    // DeleteServerlessCache without a final snapshot.
    void deleteCache(const QString& serverlessCacheName, ActionDone<void> done = {});
};

}  // namespace pelko
