#include "Pelko/views/rds/RDSStatusBadgeView.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

RDSStatusBadgeView::RDSStatusBadgeView(const RDSInstance::InstanceStatus& status, QWidget* parent)
    : StatusBadgeView(EC2InstanceState::unknown, parent) {
    setStatus(status);
}

void RDSStatusBadgeView::setStatus(const RDSInstance::InstanceStatus& status) {
    setBadge(qs(status.label()), status.color());
}

SnapshotStatusIndicator snapshotStatusIndicator(const RDSSnapshot& snapshot) {
    return {qs(snapshot.status.label()), snapshot.status.color()};
}

}  // namespace pelko

#include "moc_RDSStatusBadgeView.cpp"
