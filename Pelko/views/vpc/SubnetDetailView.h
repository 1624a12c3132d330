#pragma once
// The inspector of the subnet screen: the subnet's display name, id and state, its properties (the
// id with its copy button, a link to its VPC, CIDR block, zone, free addresses, whether instances
// get a public address, state) and its tags. It only reads; the VPC link goes through AppViewModel's
// pending navigation.

#include "Pelko/models/vpc/VPCSubnet.h"
#include "Pelko/views/vpc/NetworkInspector.h"

#include <optional>

namespace pelko {

class StatusBadgeView;

class SubnetDetailView : public NetworkInspector {
    Q_OBJECT
public:
    explicit SubnetDetailView(AppViewModel& app, QWidget* parent = nullptr);

    void setSubnet(const VPCSubnet& subnet);
    const std::optional<VPCSubnet>& subnet() const { return subnet_; }

    StatusBadgeView* stateBadge() const { return badge_; }

private:
    std::optional<VPCSubnet> subnet_;
    StatusBadgeView* badge_;
};

}  // namespace pelko
