#pragma once
// The inspector of the VPC endpoint screen: the endpoint's display name, its id with the copy
// button, its state and a badge of its type (purple for a gateway endpoint); its properties (id, a
// link to its VPC, full service name, type, state, private DNS, creation time); then, each only
// when there is any, its subnets, security groups and network interfaces as links to their
// screens, its DNS entries and its tags. Its route tables are in the list's bottom panel. It only
// reads; the links go through AppViewModel's pending navigation.

#include "Pelko/models/vpc/VPCEndpoint.h"
#include "Pelko/views/vpc/NetworkInspector.h"

#include <optional>

namespace pelko {

class CapsuleBadge;
class StatusBadgeView;

class VPCEndpointDetailView : public NetworkInspector {
    Q_OBJECT
public:
    explicit VPCEndpointDetailView(AppViewModel& app, QWidget* parent = nullptr);

    void setEndpoint(const VPCEndpoint& endpoint);
    const std::optional<VPCEndpoint>& endpoint() const { return endpoint_; }

    StatusBadgeView* stateBadge() const { return state_; }
    CapsuleBadge* typeBadge() const { return type_; }

private:
    std::optional<VPCEndpoint> endpoint_;
    StatusBadgeView* state_;
    CapsuleBadge* type_;
};

}  // namespace pelko
