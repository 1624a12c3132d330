#include "Pelko/viewmodels/ec2/SnapshotViewModel.h"

#include "Pelko/services/EC2Service.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

SnapshotViewModel::SnapshotViewModel(QObject* parent)
    : ListViewModel([](const EBSSnapshot& snapshot) { return qs(snapshot.snapshotId); }, parent),
      service_(std::make_shared<EC2Service>()) {}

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
                  std::move(done), [this, snapshotId](Finished finish) {
                      removeItem(snapshotId);
                      if (selectedId() == snapshotId) clearSelection();
                      finish();
                  });
}

void SnapshotViewModel::addTag(const QString& snapshotId, const QString& key, const QString& value,
                               ActionDone<void> done) {
    performAction(
        [service = inContext(service_), id = utf8(snapshotId), k = utf8(key), v = utf8(value)] {
            service()->createTags({id}, {EC2Service::TagPair{k, v}});
        },
        std::move(done), [this, snapshotId, k = utf8(key), v = utf8(value)](Finished finish) {
            editItem(snapshotId, [&](EBSSnapshot& snapshot) { snapshot.tags[k] = v; });
            finish();
        });
}

void SnapshotViewModel::removeTag(const QString& snapshotId, const QString& key, ActionDone<void> done) {
    performAction(
        [service = inContext(service_), id = utf8(snapshotId), k = utf8(key)] { service()->deleteTags({id}, {k}); },
        std::move(done), [this, snapshotId, k = utf8(key)](Finished finish) {
            editItem(snapshotId, [&](EBSSnapshot& snapshot) { snapshot.tags.erase(k); });
            finish();
        });
}

}  // namespace pelko
