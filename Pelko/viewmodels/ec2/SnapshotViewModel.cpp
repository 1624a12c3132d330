#include "Pelko/viewmodels/ec2/SnapshotViewModel.h"

#include "Pelko/services/EC2Service.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

SnapshotViewModel::SnapshotViewModel(QObject* parent)
    : EBSResourceViewModel([](const EBSSnapshot& snapshot) { return qs(snapshot.snapshotId); },
                           {.zoneFailureInBanner = true, .reloadAfterCreate = false}, parent) {
    // The search text, lower-cased and not trimmed, in the snapshot id, the volume id, the Name
    // tag's value, the state label or the description.
    searchRowsBy([](const EBSSnapshot& snapshot, SearchFields& fields) {
        fields.add(snapshot.snapshotId);
        fields.add(snapshot.volumeId);
        fields.add(snapshot.name());
        fields.add(snapshot.state.label());
        fields.add(snapshot.snapshotDescription);
    });
}

SnapshotViewModel::~SnapshotViewModel() = default;

void SnapshotViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &EC2Service::describeSnapshots, std::move(finished));
}

void SnapshotViewModel::deleteSnapshot(const QString& snapshotId, ActionDone<void> done) {
    performAction([service = inContext(service_), id = utf8(snapshotId)] { service()->deleteSnapshot(id); },
                  std::move(done), removingRow(snapshotId));
}

}  // namespace pelko

#include "moc_SnapshotViewModel.cpp"
