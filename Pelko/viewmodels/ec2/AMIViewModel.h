#pragma once
// The state of the machine-image screen: the images the account owns in one region, the search
// over id, display name, state label, architecture and platform, the selected image, and the
// image's actions (deregister, add and remove one tag).
//
// Every load builds a new EC2 client (resetConfiguration, then configure) and sends one
// DescribeImages for the account's own images; the rows keep the service's order. The actions run
// in the context of the newest load and update the rows themselves instead of loading again: a
// deregistered image leaves the list (and the selection, when it was selected), a tag changes in
// the image's tags. That follow-up goes by the action's own outcome, so a tag added while another
// action fails still shows.

#include "Pelko/models/ec2/AMI.h"
#include "Pelko/viewmodels/ec2/EC2ResourceViewModel.h"

#include <memory>

namespace pelko {

class AMIViewModel : public EC2ResourceViewModel<AMI> {
    Q_OBJECT
public:
    explicit AMIViewModel(QObject* parent = nullptr);
    ~AMIViewModel() override;

    const std::vector<AMI>& amis() const { return items(); }
    std::vector<AMI> filteredImages() const { return filteredItems(); }
    // The selected image among all images (also one the search hides); nullptr when none.
    const AMI* selectedImage() const { return selectedItem(); }
    QString selectedImageId() const { return selectedId(); }

    void load(const QString& profile, const QString& region, Finished finished = {}) override;
    // DeregisterImage with the id alone: the image's snapshots stay.
    void deregisterImage(const QString& imageId, ActionDone<void> done = {});
};

}  // namespace pelko
