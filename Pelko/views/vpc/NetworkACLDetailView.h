#pragma once
// The inspector of the network ACL screen: the ACL's display name, its id with the copy button and,
// for the VPC's default ACL, a "Default ACL" badge; its properties with a link to the VPC screen;
// and its tags. It changes nothing; the link goes through AppViewModel's pending navigation.

#include "Pelko/models/vpc/NetworkACL.h"
#include "Pelko/views/vpc/NetworkInspector.h"

#include <optional>

namespace pelko {

class CapsuleBadge;

class NetworkACLDetailView : public NetworkInspector {
    Q_OBJECT
public:
    explicit NetworkACLDetailView(AppViewModel& app, QWidget* parent = nullptr);

    void setACL(const NetworkACL& acl);
    const std::optional<NetworkACL>& acl() const { return acl_; }

    CapsuleBadge* defaultBadge() const { return defaultBadge_; }

private:
    std::optional<NetworkACL> acl_;
    CapsuleBadge* defaultBadge_;
};

}  // namespace pelko
