/*
 * Lists cache subnet groups through ElastiCacheListViewModel, with the group name as row id; it
 * offers a load and no action.
 */
#include "Pelko/viewmodels/elasticache/ElastiCacheSubnetGroupViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

ElastiCacheSubnetGroupViewModel::ElastiCacheSubnetGroupViewModel(QObject* parent)
    : ElastiCacheListViewModel([](const ElastiCacheSubnetGroup& g) { return qs(g.cacheSubnetGroupName); }, parent) {
    searchRowsBy([](const ElastiCacheSubnetGroup& g, SearchFields& fields) {
        fields.add(g.cacheSubnetGroupName);
        fields.add(g.cacheSubnetGroupDescription);
        // With the VPC id as a field, searching for one VPC finds the subnet groups in it.
        fields.add(g.vpcId);
    });
}

void ElastiCacheSubnetGroupViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadList(profile, region, &ElastiCacheService::describeCacheSubnetGroups, std::move(finished));
}

}  // namespace pelko

#include "moc_ElastiCacheSubnetGroupViewModel.cpp"
