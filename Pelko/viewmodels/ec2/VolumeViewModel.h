#pragma once
// The state of the EBS volume screen: the volumes of one region, the search over id, Name tag,
// type, state label and the first attachment's instance, the selected volume, the volume's
// actions (take a snapshot, delete, attach, detach, add and remove one tag), and what the
// create-volume sheet asks (EBSResourceViewModel): a created volume reloads the list; a failed zone
// lookup leaves the sheet no zone and shows no message.
//
// Every load builds a new EC2 client (resetConfiguration, then configure) and sends DescribeVolumes
// through every page; the rows keep the service's order. The actions run in the context of the
// newest load. A deleted volume leaves the list (and the selection, when it was selected) and a
// tag changes in the volume's tags; a snapshot, an attachment or a detachment leaves the volume as loaded until the next load.
// The follow-up goes by the action's own outcome, so a tag added while another action fails still
// shows.

#include "Pelko/models/ec2/EBSVolume.h"
#include "Pelko/viewmodels/ec2/EBSResourceViewModel.h"

#include <memory>

namespace pelko {

class VolumeViewModel : public EBSResourceViewModel<EBSVolume> {
    Q_OBJECT
public:
    explicit VolumeViewModel(QObject* parent = nullptr);
    ~VolumeViewModel() override;

    const std::vector<EBSVolume>& volumes() const { return items(); }
    std::vector<EBSVolume> filteredVolumes() const { return filteredItems(); }
    // The selected volume among all volumes (also one the search hides); nullptr when none.
    const EBSVolume* selectedVolume() const { return selectedItem(); }

    void load(const QString& profile, const QString& region, Finished finished = {}) override;
    // CreateSnapshot of the volume, with the description when there is one; the new snapshot's id
    // is left to the snapshot screen.
    void createSnapshot(const QString& volumeId, const std::optional<QString>& description,
                        ActionDone<void> done = {});
    // DeleteVolume with the id alone.
    void deleteVolume(const QString& volumeId, ActionDone<void> done = {});
    // AttachVolume of the volume to the instance as that device.
    void attachVolume(const QString& volumeId, const QString& instanceId, const QString& device,
                      ActionDone<void> done = {});
    // DetachVolume with the volume id alone: no instance, no device, not forced.
    void detachVolume(const QString& volumeId, ActionDone<void> done = {});
};

}  // namespace pelko
