#pragma once
// The state of the subnet screen: the subnets of one region, the search over the Name tag, id,
// VPC id, CIDR block and zone, and the selected subnet. The screen only reads: there are no
// actions.
//
// Every load builds a new EC2 client (resetConfiguration, then configure) and sends DescribeSubnets
// through every page; the rows keep the service's order. Every load notifies, also an equal one.

#include "Pelko/models/vpc/VPCSubnet.h"
#include "Pelko/viewmodels/ec2/EC2ResourceViewModel.h"

namespace pelko {

class SubnetViewModel : public EC2ResourceViewModel<VPCSubnet> {
    Q_OBJECT
public:
    explicit SubnetViewModel(QObject* parent = nullptr);
    ~SubnetViewModel() override;

    const std::vector<VPCSubnet>& subnets() const { return items(); }
    std::vector<VPCSubnet> filteredSubnets() const { return filteredItems(); }
    // The selected subnet among all subnets (also one the search hides); nullptr when none.
    const VPCSubnet* selectedSubnet() const { return selectedItem(); }

    void load(const QString& profile, const QString& region, Finished finished = {}) override;
};

}  // namespace pelko
