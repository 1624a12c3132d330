#pragma once
// The state of the network interface screen: the interfaces of one region, the search over id,
// Name tag, description, status label, instance, subnet, VPC and private address, the selected
// interface, and the screen's writes, adding and removing one tag of an interface.
//
// Every load builds a new EC2 client and sends DescribeNetworkInterfaces through every page; the
// rows keep the service's order. The tag actions run in the context of the newest load and change
// the interface's tags in place on success, with no reload; isPerformingAction stays true until the
// last of several tag actions in flight has ended.

#include "Pelko/models/vpc/NetworkInterface.h"
#include "Pelko/viewmodels/ec2/EC2ResourceViewModel.h"

namespace pelko {

class NetworkInterfaceViewModel : public EC2ResourceViewModel<NetworkInterface> {
    Q_OBJECT
public:
    explicit NetworkInterfaceViewModel(QObject* parent = nullptr);
    ~NetworkInterfaceViewModel() override;

    const std::vector<NetworkInterface>& networkInterfaces() const { return items(); }
    std::vector<NetworkInterface> filteredInterfaces() const { return filteredItems(); }
    // The selected interface among all interfaces (also one the search hides); nullptr when none.
    const NetworkInterface* selectedInterface() const { return selectedItem(); }

    void load(const QString& profile, const QString& region, Finished finished = {}) override;
};

}  // namespace pelko
