#include "Pelko/viewmodels/ec2/VolumeViewModel.h"

#include "Pelko/services/EC2Service.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

VolumeViewModel::VolumeViewModel(QObject* parent)
    : EBSResourceViewModel([](const EBSVolume& volume) { return qs(volume.volumeId); },
                           {.zoneFailureInBanner = false, .reloadAfterCreate = true}, parent) {}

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
                  std::move(done), removingRow(volumeId));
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

}  // namespace pelko
