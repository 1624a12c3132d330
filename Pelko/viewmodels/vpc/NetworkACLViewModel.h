#pragma once
// The state of the network ACL screen: the ACLs of one region with their rules and subnet
// associations, the search over the Name tag, ACL id and VPC id, and the selected ACL. The screen
// only reads: every load builds a new EC2 client and sends DescribeNetworkAcls through every page;
// the rows keep the service's order.

#include "Pelko/models/vpc/NetworkACL.h"
#include "Pelko/viewmodels/ec2/EC2ResourceViewModel.h"

namespace pelko {

class NetworkACLViewModel : public EC2ResourceViewModel<NetworkACL> {
    Q_OBJECT
public:
    explicit NetworkACLViewModel(QObject* parent = nullptr);
    ~NetworkACLViewModel() override;

    const std::vector<NetworkACL>& networkACLs() const { return items(); }
    std::vector<NetworkACL> filteredACLs() const { return filteredItems(); }
    // The selected ACL among all ACLs (also one the search hides); nullptr when none.
    const NetworkACL* selectedACL() const { return selectedItem(); }

    void load(const QString& profile, const QString& region, Finished finished = {}) override;
};

}  // namespace pelko
