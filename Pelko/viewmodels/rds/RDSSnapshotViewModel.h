#pragma once
// The state of the DB snapshot screen: the snapshots of one account and region with their search
// and selection, the deletion and tags of one snapshot, and the restore of a new DB instance from
// one. Every load builds a new RDS client; the actions run in the newest load's account and region
// and report their own outcome through `done` (before any load: "RDS service is not configured.
// Please select a profile and region.", nothing sent). A deleted snapshot stays listed, with the
// status it had, until the next load shows what AWS made of it; a restore changes no row.

#include "Pelko/models/rds/RDSSnapshot.h"
#include "Pelko/viewmodels/rds/RDSResourceViewModel.h"

#include <QString>

#include <vector>

namespace pelko {

class RDSSnapshotViewModel : public RDSResourceViewModel<RDSSnapshot> {
    Q_OBJECT
public:
    explicit RDSSnapshotViewModel(QObject* parent = nullptr);

    const std::vector<RDSSnapshot>& snapshots() const { return items(); }
    std::vector<RDSSnapshot> filteredSnapshots() const { return filteredItems(); }
    const RDSSnapshot* selectedSnapshot() const { return selectedItem(); }

    void load(const QString& profile, const QString& region, Finished finished = {}) override;

    void deleteSnapshot(const QString& snapshotId, ActionDone<void> done = {});
    // RestoreDBInstanceFromDBSnapshot with the class as given ("db.serverless" for serverless) and
    // both flags always sent.
    void restoreInstance(const QString& snapshotId, const QString& newInstanceId, const QString& instanceClass,
                         bool multiAZ, bool publiclyAccessible, ActionDone<void> done = {});
};

}  // namespace pelko
