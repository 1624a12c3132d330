#include "Pelko/viewmodels/elasticache/ElastiCacheSubnetGroupViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

ElastiCacheSubnetGroupViewModel::ElastiCacheSubnetGroupViewModel(QObject* parent)
    : ElastiCacheListViewModel([](const ElastiCacheSubnetGroup& g) { return qs(g.cacheSubnetGroupName); }, parent) {}

bool ElastiCacheSubnetGroupViewModel::matchesSearch(const ElastiCacheSubnetGroup& g, const SearchNeedle& needle) const {
    return needle.matches(g.cacheSubnetGroupName) || needle.matches(g.cacheSubnetGroupDescription) ||
           needle.matches(g.vpcId);
}

void ElastiCacheSubnetGroupViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadList(profile, region, &ElastiCacheService::describeCacheSubnetGroups, std::move(finished));
}

}  // namespace pelko
