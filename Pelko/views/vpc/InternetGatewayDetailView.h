#pragma once
// The inspector of the internet gateway screen: the gateway's display name, id and state (its
// first attachment's), the id with its copy button, one box per VPC attachment with a link to the
// VPC screen and the attachment's own state, and the tags. It changes nothing; the links go
// through AppViewModel's pending navigation.

#include "Pelko/models/vpc/InternetGateway.h"
#include "Pelko/views/vpc/NetworkInspector.h"

#include <optional>

namespace pelko {

class StatusBadgeView;

class InternetGatewayDetailView : public NetworkInspector {
    Q_OBJECT
public:
    explicit InternetGatewayDetailView(AppViewModel& app, QWidget* parent = nullptr);

    void setGateway(const InternetGateway& gateway);
    const std::optional<InternetGateway>& gateway() const { return gateway_; }

    StatusBadgeView* stateBadge() const { return badge_; }

private:
    std::optional<InternetGateway> gateway_;
    StatusBadgeView* badge_;
};

}  // namespace pelko
