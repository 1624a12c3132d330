/*
 * Lists ElastiCache snapshots through ElastiCacheListViewModel, and deletes or creates them with a
 * reload as the next step.
 */
#include "Pelko/viewmodels/elasticache/ElastiCacheSnapshotViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

ElastiCacheSnapshotViewModel::ElastiCacheSnapshotViewModel(QObject* parent)
    : ElastiCacheListViewModel([](const ElastiCacheSnapshot& s) { return qs(s.snapshotName); }, parent) {
    searchRowsBy([](const ElastiCacheSnapshot& s, SearchFields& fields) {
        fields.add(s.snapshotName);
        fields.add(s.engine);
        // Both kinds of source are searched, so the id of a cluster or of a replication group
        // finds its snapshots.
        fields.add(s.cacheClusterId);
        fields.add(s.replicationGroupId);
    });
}

void ElastiCacheSnapshotViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadList(profile, region, &ElastiCacheService::describeSnapshots, std::move(finished));
}

void ElastiCacheSnapshotViewModel::deleteSnapshot(const QString& snapshotName, ActionDone<void> done) {
    actOnThenReload(&ElastiCacheService::deleteSnapshot, snapshotName, std::move(done));
}

void ElastiCacheSnapshotViewModel::createSnapshot(const QString& sourceId, const QString& snapshotName,
                                                  ActionDone<void> done) {
    // Two texts are needed, so the call is spelled out as a lambda. It holds its own UTF-8 copies
    // and does not depend on the caller's QString references.
    actThenReload([source = utf8(sourceId), name = utf8(snapshotName)](
                      const ElastiCacheService& service) { service.createSnapshot(source, name); },
                  std::move(done));
}

}  // namespace pelko

#include "moc_ElastiCacheSnapshotViewModel.cpp"
