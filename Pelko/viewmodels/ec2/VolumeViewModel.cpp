#include "Pelko/viewmodels/ec2/VolumeViewModel.h"

#include "Pelko/services/EC2Service.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

VolumeViewModel::VolumeViewModel(QObject* parent)
    : ListViewModel([](const EBSVolume& volume) { return qs(volume.volumeId); }, parent),
      service_(std::make_shared<EC2Service>()) {}

VolumeViewModel::~VolumeViewModel() = default;

bool VolumeViewModel::matchesSearch(const EBSVolume& volume, const SearchNeedle& needle) const {
    return needle.matches(volume.volumeId) || needle.matches(volume.name()) || needle.matches(volume.volumeType) ||
           needle.matches(volume.state.label()) ||
           (!volume.attachments.empty() && needle.matches(volume.attachments.front().instanceId));
}

void VolumeViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &EC2Service::describeVolumes, std::move(finished));
}

void VolumeViewModel::createSnapshot(const QString& volumeId, const std::optional<QString>& description,
                                     ActionDone<void> done) {
    std::optional<std::string> text;
    if (description) text = utf8(*description);
    performAction([service = inContext(service_), id = utf8(volumeId),
                   text] { service()->createSnapshot(id, text); },
                  std::move(done));
}

void VolumeViewModel::deleteVolume(const QString& volumeId, ActionDone<void> done) {
    performAction([service = inContext(service_), id = utf8(volumeId)] { service()->deleteVolume(id); },
                  std::move(done), [this, volumeId](Finished finish) {
                      removeItem(volumeId);
                      if (selectedId() == volumeId) clearSelection();
                      finish();
                  });
}

void VolumeViewModel::attachVolume(const QString& volumeId, const QString& instanceId, const QString& device,
                                   ActionDone<void> done) {
    performAction([service = inContext(service_), id = utf8(volumeId), instance = utf8(instanceId),
                   d = utf8(device)] { service()->attachVolume(id, instance, d); },
                  std::move(done));
}

void VolumeViewModel::detachVolume(const QString& volumeId, ActionDone<void> done) {
    performAction([service = inContext(service_), id = utf8(volumeId)] { service()->detachVolume(id); },
                  std::move(done));
}

void VolumeViewModel::addTag(const QString& volumeId, const QString& key, const QString& value,
                             ActionDone<void> done) {
    performAction(
        [service = inContext(service_), id = utf8(volumeId), k = utf8(key), v = utf8(value)] {
            service()->createTags({id}, {EC2Service::TagPair{k, v}});
        },
        std::move(done), [this, volumeId, k = utf8(key), v = utf8(value)](Finished finish) {
            editItem(volumeId, [&](EBSVolume& volume) { volume.tags[k] = v; });
            finish();
        });
}

void VolumeViewModel::removeTag(const QString& volumeId, const QString& key, ActionDone<void> done) {
    performAction(
        [service = inContext(service_), id = utf8(volumeId), k = utf8(key)] { service()->deleteTags({id}, {k}); },
        std::move(done), [this, volumeId, k = utf8(key)](Finished finish) {
            editItem(volumeId, [&](EBSVolume& volume) { volume.tags.erase(k); });
            finish();
        });
}

}  // namespace pelko
