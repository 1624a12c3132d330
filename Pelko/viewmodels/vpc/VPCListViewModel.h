#pragma once
// The state of the VPC screen: the VPCs of one region, the search over the Name tag, id, CIDR block
// and state, and the selected VPC. The screen only reads: there are no actions.
//
// Every load builds a new EC2 client (resetConfiguration, then configure) and sends DescribeVpcs
// through every page; the rows keep the service's order. Every load notifies, also an equal one.

#include "Pelko/models/vpc/VPC.h"
#include "Pelko/viewmodels/ec2/EC2ResourceViewModel.h"

namespace pelko {

class VPCListViewModel : public EC2ResourceViewModel<VPC> {
    Q_OBJECT
public:
    explicit VPCListViewModel(QObject* parent = nullptr);
    ~VPCListViewModel() override;

    const std::vector<VPC>& vpcs() const { return items(); }
    std::vector<VPC> filteredVPCs() const { return filteredItems(); }
    // The selected VPC among all VPCs (also one the search hides); nullptr when none.
    const VPC* selectedVPC() const { return selectedItem(); }

    void load(const QString& profile, const QString& region, Finished finished = {}) override;
};

}  // namespace pelko
