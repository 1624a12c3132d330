#pragma once
// The state of the EBS snapshot screen: the snapshots the account owns in one region, the search
// over id, volume id, Name tag, state label and description, the selected snapshot, and the
// snapshot's actions (delete, add and remove one tag), and what the create-volume sheet asks
// (EBSResourceViewModel): a failed zone lookup keeps the zones of the one before and shows its text
// in the banner; a created volume changes nothing here (the sheet's caller opens the volume screen).
//
// Every load builds a new EC2 client (resetConfiguration, then configure) and sends
// DescribeSnapshots for the account's own snapshots through every page; the rows keep the
// service's order. The actions run in the context of the newest load and update the rows
// themselves: a deleted snapshot leaves the list (and the selection, when it was selected), a tag
// changes in the snapshot's tags.

#include "Pelko/models/ec2/EBSSnapshot.h"
#include "Pelko/viewmodels/ec2/EBSResourceViewModel.h"

#include <memory>

namespace pelko {

class SnapshotViewModel : public EBSResourceViewModel<EBSSnapshot> {
    Q_OBJECT
public:
    explicit SnapshotViewModel(QObject* parent = nullptr);
    ~SnapshotViewModel() override;

    const std::vector<EBSSnapshot>& snapshots() const { return items(); }
    std::vector<EBSSnapshot> filteredSnapshots() const { return filteredItems(); }
    // The selected snapshot among all snapshots (also one the search hides); nullptr when none.
    const EBSSnapshot* selectedSnapshot() const { return selectedItem(); }

    void load(const QString& profile, const QString& region, Finished finished = {}) override;
    // DeleteSnapshot with the id alone.
    void deleteSnapshot(const QString& snapshotId, ActionDone<void> done = {});
};

}  // namespace pelko
