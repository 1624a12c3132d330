/*
 * Runs the volume actions and says what each does to the list afterwards. Every action converts
 * its texts to UTF-8, captures them by value with a service bound to the current context, and
 * hands the call to performAction. Deleting also passes a follow-up that removes the row;
 * snapshot, attach and detach pass none, so their effects on a volume's state or attachments show
 * after another load.
 */
#include "Pelko/viewmodels/ec2/VolumeViewModel.h"

#include "Pelko/services/EC2Service.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

// Rows are identified by volume id, which is why deleteVolume can pass its argument straight to
// removingRow.
VolumeViewModel::VolumeViewModel(QObject* parent)
    : EBSResourceViewModel([](const EBSVolume& volume) { return qs(volume.volumeId); },
                           {.zoneFailureInBanner = false, .reloadAfterCreate = true}, parent) {
    // The search text, lower-cased and not trimmed, in the volume id, the Name tag's value, the
    // type, the state label or the first attachment's instance id (later attachments are not
    // searched).
    searchRowsBy([](const EBSVolume& volume, SearchFields& fields) {
        fields.add(volume.volumeId);
        fields.add(volume.name());
        fields.add(volume.volumeType);
        fields.add(volume.state.label());
        // An unattached volume has an empty list, and front() on an empty vector is undefined, so
        // the check has to come first.
        if (!volume.attachments.empty()) fields.add(volume.attachments.front().instanceId);
    });
}

VolumeViewModel::~VolumeViewModel() = default;

void VolumeViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &EC2Service::describeVolumes, std::move(finished));
}

void VolumeViewModel::createSnapshot(const QString& volumeId, const std::optional<QString>& description,
                                     ActionDone<void> done) {
    // No description and an empty one stay different: none leaves `text` unset, while "" is passed
    // on as a present, empty string.
    std::optional<std::string> text;
    if (description) text = utf8(*description);
    performAction([service = inContext(service_), id = utf8(volumeId),
                   text] { service()->createSnapshot(id, text); },
                  std::move(done));
}

void VolumeViewModel::deleteVolume(const QString& volumeId, ActionDone<void> done) {
    // The row is taken out by id, without listing the volumes again.
    performAction([service = inContext(service_), id = utf8(volumeId)] { service()->deleteVolume(id); },
                  std::move(done), removingRow(volumeId));
}

void VolumeViewModel::attachVolume(const QString& volumeId, const QString& instanceId, const QString& device,
                                   ActionDone<void> done) {
    // The device name is passed as given, with no trimming or check here.
    performAction([service = inContext(service_), id = utf8(volumeId), instance = utf8(instanceId),
                   d = utf8(device)] { service()->attachVolume(id, instance, d); },
                  std::move(done));
}

void VolumeViewModel::detachVolume(const QString& volumeId, ActionDone<void> done) {
    performAction([service = inContext(service_), id = utf8(volumeId)] { service()->detachVolume(id); },
                  std::move(done));
}

}  // namespace pelko

#include "moc_VolumeViewModel.cpp"
