#include "Pelko/viewmodels/ec2/ElasticIPViewModel.h"

#include "Pelko/services/EC2Service.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

ElasticIPViewModel::ElasticIPViewModel(QObject* parent)
    : EC2ResourceViewModel([](const ElasticIP& address) { return qs(address.allocationId); }, parent) {
    // The search text, lower-cased and not trimmed, in the Name tag's value, the public IP, the
    // allocation id, and the instance id and private IP when present; not in the association id,
    // the network interface, the domain or other tags.
    searchRowsBy([](const ElasticIP& address, SearchFields& fields) {
        fields.add(address.name());
        fields.add(address.publicIP);
        fields.add(address.allocationId);
        fields.add(address.instanceId);
        fields.add(address.privateIP);
    });
}

ElasticIPViewModel::~ElasticIPViewModel() = default;

void ElasticIPViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &EC2Service::describeAddresses, std::move(finished));
}

void ElasticIPViewModel::clearForContextChange() {
    EC2ResourceViewModel::clearForContextChange();
    instances_.reset();
}

void ElasticIPViewModel::loadRunningInstances(ActionDone<void> done) {
    instances_.fetch(
        [service = inContext(service_)] {
            std::vector<EC2Instance> running;
            for (EC2Instance& instance : service()->describeInstances()) {
                if (instance.state == EC2InstanceState::running) running.push_back(std::move(instance));
            }
            return running;
        },
        [done = std::move(done)](AsyncResult<std::vector<EC2Instance>> result) {
            if (done) done(withoutValue(result));
        });
}

void ElasticIPViewModel::allocateAddress(ActionDone<void> done) {
    performAction([service = inContext(service_)] { service()->allocateAddress(); }, std::move(done),
                  rereadingQuietly());
}

void ElasticIPViewModel::associateAddress(const QString& allocationId, const QString& instanceId,
                                          ActionDone<void> done) {
    performAction([service = inContext(service_), allocation = utf8(allocationId),
                   instance = utf8(instanceId)] { service()->associateAddress(allocation, instance); },
                  std::move(done), [this](Finished finish) { reload(std::move(finish)); });
}

void ElasticIPViewModel::disassociateAddress(const QString& associationId, ActionDone<void> done) {
    // Reloaded as after an association: the row and the inspector then read "Disassociated" and
    // offer Associate, not Disassociate again.
    performAction([service = inContext(service_), id = utf8(associationId)] { service()->disassociateAddress(id); },
                  std::move(done), [this](Finished finish) { reload(std::move(finish)); });
}

void ElasticIPViewModel::releaseAddress(const QString& allocationId, ActionDone<void> done) {
    performAction([service = inContext(service_), id = utf8(allocationId)] { service()->releaseAddress(id); },
                  std::move(done), removingRow(allocationId));
}

}  // namespace pelko

#include "moc_ElasticIPViewModel.cpp"
