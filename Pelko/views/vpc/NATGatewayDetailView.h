#pragma once
// The inspector of the NAT gateway screen: the gateway's display name, id and state; the Delete
// button (disabled while the gateway is "deleting" or "deleted" and while a deletion runs, with a
// small spinner beside it then), which deletes after the "Delete NAT Gateway?" confirmation; the
// properties with the id's copy button, links to the VPC and subnet screens, the addresses and the
// creation time; and the tags. The deletion goes through the list's NATGatewayViewModel, which
// also takes the row out of the list afterwards.

#include "Pelko/models/vpc/NATGateway.h"
#include "Pelko/views/vpc/NetworkInspector.h"

#include <optional>

class QPushButton;

namespace pelko {

class NATGatewayViewModel;
class StatusBadgeView;

class NATGatewayDetailView : public NetworkInspector {
    Q_OBJECT
public:
    NATGatewayDetailView(AppViewModel& app, NATGatewayViewModel* viewModel, QWidget* parent = nullptr);

    void setGateway(const NATGateway& gateway);
    const std::optional<NATGateway>& gateway() const { return gateway_; }

    // The confirmation's message for a gateway.
    static QString deleteMessage(const NATGateway& gateway);
    // Opens the deletion confirmation (what the Delete button does).
    void confirmDelete();

    StatusBadgeView* stateBadge() const { return badge_; }

private:
    void refreshActions();

    NATGatewayViewModel* vm_;
    std::optional<NATGateway> gateway_;
    StatusBadgeView* badge_;
    QPushButton* delete_;
};

}  // namespace pelko
