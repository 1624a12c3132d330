#include "Pelko/viewmodels/ec2/AMIViewModel.h"

#include "Pelko/services/EC2Service.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

AMIViewModel::AMIViewModel(QObject* parent)
    : EC2ResourceViewModel([](const AMI& ami) { return qs(ami.imageId); }, parent) {}

AMIViewModel::~AMIViewModel() = default;

bool AMIViewModel::matchesSearch(const AMI& ami, const SearchNeedle& needle) const {
    return needle.matches(ami.imageId) || needle.matches(ami.displayName()) || needle.matches(ami.state.label()) ||
           needle.matches(ami.architecture) || needle.matches(ami.platform);
}

void AMIViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &EC2Service::describeImages, std::move(finished));
}

void AMIViewModel::deregisterImage(const QString& imageId, ActionDone<void> done) {
    performAction([service = inContext(service_), id = utf8(imageId)] { service()->deregisterImage(id); },
                  std::move(done), removingRow(imageId));
}

}  // namespace pelko
