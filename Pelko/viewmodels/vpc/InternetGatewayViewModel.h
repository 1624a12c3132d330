#pragma once
// The state of the internet gateway screen: the gateways of one region, the search over the Name
// tag, the gateway id and the first attachment's VPC, and the selected gateway. The screen only
// reads: every load builds a new EC2 client and sends DescribeInternetGateways through every page;
// the rows keep the service's order.

#include "Pelko/models/vpc/InternetGateway.h"
#include "Pelko/viewmodels/ec2/EC2ResourceViewModel.h"

namespace pelko {

class InternetGatewayViewModel : public EC2ResourceViewModel<InternetGateway> {
    Q_OBJECT
public:
    explicit InternetGatewayViewModel(QObject* parent = nullptr);
    ~InternetGatewayViewModel() override;

    const std::vector<InternetGateway>& internetGateways() const { return items(); }
    std::vector<InternetGateway> filteredGateways() const { return filteredItems(); }
    // The selected gateway among all gateways (also one the search hides); nullptr when none.
    const InternetGateway* selectedGateway() const { return selectedItem(); }

    void load(const QString& profile, const QString& region, Finished finished = {}) override;
};

}  // namespace pelko
