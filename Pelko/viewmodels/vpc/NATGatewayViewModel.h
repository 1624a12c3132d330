#pragma once
// The state of the NAT gateway screen: the gateways of one region, the search over the Name tag,
// id, VPC, subnet and state, the selected gateway, and the one write of the screen, the deletion.
//
// Every load builds a new EC2 client and sends DescribeNatGateways through every page; the rows
// keep the service's order. A deletion runs in the context of the newest load (never with a client
// of another account or region) and sends DeleteNatGateway with the id alone. Its follow-up goes by
// its own outcome: on success the row leaves the list at once, with the selection when it was the
// selected one, whatever state AWS reports afterwards; on failure (access denial included) the
// banner shows the error over the unchanged list.

#include "Pelko/models/vpc/NATGateway.h"
#include "Pelko/viewmodels/ec2/EC2ResourceViewModel.h"

namespace pelko {

class NATGatewayViewModel : public EC2ResourceViewModel<NATGateway> {
    Q_OBJECT
public:
    explicit NATGatewayViewModel(QObject* parent = nullptr);
    ~NATGatewayViewModel() override;

    const std::vector<NATGateway>& natGateways() const { return items(); }
    std::vector<NATGateway> filteredGateways() const { return filteredItems(); }
    // The selected gateway among all gateways (also one the search hides); nullptr when none.
    const NATGateway* selectedGateway() const { return selectedItem(); }

    void load(const QString& profile, const QString& region, Finished finished = {}) override;
    // DeleteNatGateway with the id alone.
    void deleteGateway(const QString& natGatewayId, ActionDone<void> done = {});
};

}  // namespace pelko
