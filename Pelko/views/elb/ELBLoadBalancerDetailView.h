#pragma once
// The inspector of the load-balancer screen: the name with type and state badges, "Delete" after
// the "Delete Load Balancer" confirmation, the properties with copy buttons for the ARN and the DNS
// name, the Availability Zones and the security groups. Every action goes through the list's
// ELBLoadBalancerViewModel, which reloads the list afterwards.

#include "Pelko/models/elb/ELBLoadBalancer.h"
#include "Pelko/views/frame/DeleteOnlyInspector.h"

#include <optional>

namespace pelko {

class CapsuleBadge;
class ELBLoadBalancerViewModel;

class ELBLoadBalancerDetailView : public DeleteOnlyInspector {
    Q_OBJECT
public:
    static constexpr const char* kDeleteMessage =
        "Are you sure you want to delete this load balancer? This action cannot be undone.";

    explicit ELBLoadBalancerDetailView(ELBLoadBalancerViewModel* viewModel, QWidget* parent = nullptr);

    void setLoadBalancer(const ELBLoadBalancer& loadBalancer);
    const std::optional<ELBLoadBalancer>& loadBalancer() const { return loadBalancer_; }

    void confirmDelete() override;

    CapsuleBadge* typeBadge() const { return typeBadge_; }
    CapsuleBadge* stateBadge() const { return stateBadge_; }

private:
    ELBLoadBalancerDetailView(ELBLoadBalancerViewModel* viewModel, QWidget* badges, QWidget* parent);

    ELBLoadBalancerViewModel* vm_;
    std::optional<ELBLoadBalancer> loadBalancer_;
    CapsuleBadge* typeBadge_;
    CapsuleBadge* stateBadge_;
};

}  // namespace pelko
