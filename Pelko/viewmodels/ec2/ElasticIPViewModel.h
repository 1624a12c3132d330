#pragma once
// The state of the Elastic IP screen: the addresses of one region, the search over the Name tag,
// public IP, allocation id, instance id and private IP, the selected address, the running instances
// the associate sheet offers, and the address actions (allocate, associate, disassociate, release,
// add and remove one tag).
//
// Every load builds a new EC2 client (resetConfiguration, then configure) and sends one
// DescribeAddresses; the rows keep the service's order. The actions run in the context of the
// newest load, so an address is never allocated, associated or released in the account of a
// profile selected before. An allocation, an association and a disassociation load the list again,
// so the row and the inspector show the address's new state at once; a release removes the row
// (and the selection, when it was selected) and a tag changes in the address's tags.

#include "Pelko/models/ec2/EC2Instance.h"
#include "Pelko/models/ec2/ElasticIP.h"
#include "Pelko/viewmodels/ec2/EC2ResourceViewModel.h"
#include "Pelko/viewmodels/shared/SideFetch.h"

#include <vector>

namespace pelko {

class ElasticIPViewModel : public EC2ResourceViewModel<ElasticIP> {
    Q_OBJECT
public:
    explicit ElasticIPViewModel(QObject* parent = nullptr);
    ~ElasticIPViewModel() override;

    const std::vector<ElasticIP>& elasticIPs() const { return items(); }
    std::vector<ElasticIP> filteredAddresses() const { return filteredItems(); }
    // The selected address among all addresses (also one the search hides); nullptr when none.
    const ElasticIP* selectedAddress() const { return selectedItem(); }

    void load(const QString& profile, const QString& region, Finished finished = {}) override;

    // The running instances of the newest load's account and region, in the service's order; a
    // failure leaves the list empty and says nothing (the sheet then offers no instance).
    void loadRunningInstances(ActionDone<void> done = {});
    const std::vector<EC2Instance>& availableInstances() const { return instances_.value(); }
    bool isLoadingInstances() const { return instances_.isLoading(); }
    const SideFetchBase& instancesFetch() const { return instances_; }

    // AllocateAddress in the VPC domain, then a load that shows the new address.
    void allocateAddress(ActionDone<void> done = {});
    // AssociateAddress of the address with the instance, then a load that shows the association.
    void associateAddress(const QString& allocationId, const QString& instanceId, ActionDone<void> done = {});
    // DisassociateAddress by association id, then a reload.
    void disassociateAddress(const QString& associationId, ActionDone<void> done = {});
    // ReleaseAddress by allocation id; the row leaves the list.
    void releaseAddress(const QString& allocationId, ActionDone<void> done = {});

protected:
    void clearForContextChange() override;

private:
    SideFetch<std::vector<EC2Instance>> instances_{this, {.clearOnFailure = true}};
};

}  // namespace pelko
