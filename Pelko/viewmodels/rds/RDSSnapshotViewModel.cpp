#include "Pelko/viewmodels/rds/RDSSnapshotViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

RDSSnapshotViewModel::RDSSnapshotViewModel(QObject* parent)
    : RDSResourceViewModel([](const RDSSnapshot& s) { return qs(s.dbSnapshotIdentifier); }, parent) {}

bool RDSSnapshotViewModel::matchesSearch(const RDSSnapshot& s, const SearchNeedle& needle) const {
    const auto name = s.tags.find("Name");
    return needle.matches(s.dbSnapshotIdentifier) || needle.matches(s.dbInstanceIdentifier) ||
           (name != s.tags.end() && needle.matches(name->second)) || needle.matches(s.engine) ||
           needle.matches(s.status.label());
}

void RDSSnapshotViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &RDSService::describeDBSnapshots, std::move(finished));
}

void RDSSnapshotViewModel::deleteSnapshot(const QString& snapshotId, ActionDone<void> done) {
    performAction([service = inContext(service_), id = utf8(snapshotId)] { service()->deleteDBSnapshot(id); },
                  std::move(done));
}

void RDSSnapshotViewModel::restoreInstance(const QString& snapshotId, const QString& newInstanceId,
                                           const QString& instanceClass, bool multiAZ, bool publiclyAccessible,
                                           ActionDone<void> done) {
    performAction([service = inContext(service_), snapshot = utf8(snapshotId), instance = utf8(newInstanceId),
                   cls = utf8(instanceClass), multiAZ, publiclyAccessible] {
        service()->restoreDBInstanceFromDBSnapshot(snapshot, instance, cls, multiAZ, publiclyAccessible);
    },
                  std::move(done));
}

}  // namespace pelko
