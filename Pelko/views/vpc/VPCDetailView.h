#pragma once
// The inspector of the VPC screen: the VPC's display name, id and state, its properties (the id
// with its copy button, CIDR block, state, whether it is the default VPC, owner) and its tags. It
// only reads.

#include "Pelko/models/NamedColor.h"
#include "Pelko/models/vpc/VPC.h"
#include "Pelko/views/vpc/NetworkInspector.h"

#include <optional>

namespace pelko {

class StatusBadgeView;

class VPCDetailView : public NetworkInspector {
    Q_OBJECT
public:
    explicit VPCDetailView(QWidget* parent = nullptr);

    void setVpc(const VPC& vpc);
    const std::optional<VPC>& vpc() const { return vpc_; }

    StatusBadgeView* stateBadge() const { return badge_; }

private:
    std::optional<VPC> vpc_;
    StatusBadgeView* badge_;
};

}  // namespace pelko
