#include "Pelko/viewmodels/ec2/AMIViewModel.h"

#include "Pelko/services/EC2Service.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

AMIViewModel::AMIViewModel(QObject* parent)
    : ListViewModel([](const AMI& ami) { return qs(ami.imageId); }, parent), service_(std::make_shared<EC2Service>()) {}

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
                  std::move(done), [this, imageId](Finished finish) {
                      removeItem(imageId);
                      if (selectedId() == imageId) clearSelection();
                      finish();
                  });
}

void AMIViewModel::addTag(const QString& imageId, const QString& key, const QString& value, ActionDone<void> done) {
    performAction(
        [service = inContext(service_), id = utf8(imageId), k = utf8(key), v = utf8(value)] {
            service()->createTags({id}, {EC2Service::TagPair{k, v}});
        },
        std::move(done), [this, imageId, k = utf8(key), v = utf8(value)](Finished finish) {
            editItem(imageId, [&](AMI& ami) { ami.tags[k] = v; });
            finish();
        });
}

void AMIViewModel::removeTag(const QString& imageId, const QString& key, ActionDone<void> done) {
    performAction([service = inContext(service_), id = utf8(imageId), k = utf8(key)] { service()->deleteTags({id}, {k}); },
                  std::move(done), [this, imageId, k = utf8(key)](Finished finish) {
                      editItem(imageId, [&](AMI& ami) { ami.tags.erase(k); });
                      finish();
                  });
}

}  // namespace pelko
