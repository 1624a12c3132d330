#include "Pelko/viewmodels/ec2/AMIViewModel.h"

#include "Pelko/services/EC2Service.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

AMIViewModel::AMIViewModel(QObject* parent)
    : EC2ResourceViewModel([](const AMI& ami) { return qs(ami.imageId); }, parent) {
    // The search text, lower-cased and not trimmed, in the image id, the display name, the state
    // label, the architecture or the platform.
    searchRowsBy([](const AMI& ami, SearchFields& fields) {
        fields.add(ami.imageId);
        fields.add(ami.displayName());
        fields.add(ami.state.label());
        fields.add(ami.architecture);
        fields.add(ami.platform);
    });
}

AMIViewModel::~AMIViewModel() = default;

void AMIViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &EC2Service::describeImages, std::move(finished));
}

void AMIViewModel::deregisterImage(const QString& imageId, ActionDone<void> done) {
    performAction([service = inContext(service_), id = utf8(imageId)] { service()->deregisterImage(id); },
                  std::move(done), removingRow(imageId));
}

}  // namespace pelko

#include "moc_AMIViewModel.cpp"
