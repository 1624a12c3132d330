#include "Pelko/viewmodels/ec2/SnapshotViewModel.h"

#include "Pelko/services/EC2Service.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

SnapshotViewModel::SnapshotViewModel(QObject* parent)
    : EBSResourceViewModel([](const EBSSnapshot& snapshot) { return qs(snapshot.snapshotId); },
                           {.zoneFailureInBanner = true, .reloadAfterCreate = false}, parent) {}

SnapshotViewModel::~SnapshotViewModel() = default;

bool SnapshotViewModel::matchesSearch(const EBSSnapshot& snapshot, const SearchNeedle& needle) const {
    return needle.matches(snapshot.snapshotId) || needle.matches(snapshot.volumeId) || needle.matches(snapshot.name()) ||
           needle.matches(snapshot.state.label()) || needle.matches(snapshot.snapshotDescription);
}

void SnapshotViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &EC2Service::describeSnapshots, std::move(finished));
}

void SnapshotViewModel::deleteSnapshot(const QString& snapshotId, ActionDone<void> done) {
    performAction([service = inContext(service_), id = utf8(snapshotId)] { service()->deleteSnapshot(id); },
                  std::move(done), removingRow(snapshotId));
}

}  // namespace pelko
