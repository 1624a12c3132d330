/*
 * Supplies the DB snapshot rows and sends deletions and restores for them. The RDS client and the
 * tag changes come from RDSResourceViewModel; load hands its service_ to loadRows, and the actions
 * take their context from it. Neither action here passes a follow-up to performAction, so success
 * alone edits no row.
 */
#include "Pelko/viewmodels/rds/RDSSnapshotViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

RDSSnapshotViewModel::RDSSnapshotViewModel(QObject* parent)
    : RDSResourceViewModel([](const RDSSnapshot& s) { return qs(s.dbSnapshotIdentifier); }, parent) {
    // Identifier, source instance, the "Name" tag, engine and status label, lower-cased substring,
    // not trimmed.
    searchRowsBy([](const RDSSnapshot& s, SearchFields& fields) {
        fields.add(s.dbSnapshotIdentifier);
        fields.add(s.dbInstanceIdentifier);
        // A snapshot without a "Name" tag adds no field here and can still be found by the other
        // four.
        if (const auto name = s.tags.find("Name"); name != s.tags.end()) fields.add(name->second);
        fields.add(s.engine);
        fields.add(s.status.label());
    });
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
    // The source snapshot comes before the new instance: both are plain strings, so a swap would
    // still compile.
    performAction([service = inContext(service_), snapshot = utf8(snapshotId), instance = utf8(newInstanceId),
                   cls = utf8(instanceClass), multiAZ, publiclyAccessible] {
        service()->restoreDBInstanceFromDBSnapshot(snapshot, instance, cls, multiAZ, publiclyAccessible);
    },
                  std::move(done));
}

}  // namespace pelko

#include "moc_RDSSnapshotViewModel.cpp"
