#pragma once
// The inspector of the network interface screen: the interface's display name, id with its copy
// button, and status; its properties; its VPC and subnet, its attachment's instance and its
// security groups, each a link to its own screen; its IPv6 addresses; and its tags, which are
// added and deleted here (a deletion after the "Delete Tag?" confirmation). The tag changes go
// through the list's NetworkInterfaceViewModel, which changes the row's tags in place afterwards;
// the links go through AppViewModel's pending navigation.
//
// The tag section lives as long as the inspector (an open tag editor stays open across a tag
// change and a change of the selection) and is shown also for an interface without tags; the
// sections above it are rebuilt for each interface shown.

#include "Pelko/models/vpc/NetworkInterface.h"
#include "Pelko/views/vpc/NetworkInspector.h"

#include <optional>

namespace pelko {

class NetworkInterfaceViewModel;
class StatusBadgeView;
class TagSection;

class NetworkInterfaceDetailView : public NetworkInspector {
    Q_OBJECT
public:
    NetworkInterfaceDetailView(AppViewModel& app, NetworkInterfaceViewModel* viewModel, QWidget* parent = nullptr);

    void setInterface(const NetworkInterface& eni);
    const std::optional<NetworkInterface>& networkInterface() const { return eni_; }

    StatusBadgeView* statusBadge() const { return badge_; }
    // The section headings shown, in order ("Properties", "VPC / Subnet", ..., "Tags").
    QStringList sectionTitles() const;

private:
    std::optional<NetworkInterface> eni_;
    StatusBadgeView* badge_;
};

}  // namespace pelko
