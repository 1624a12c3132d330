#pragma once
// The status of one DB instance: a dot in the status colour and the status text ("Available" in
// green, "Stopped" in red, the transitions in orange, "Deleting" and any other status in gray).

#include "Pelko/models/rds/RDSInstance.h"
#include "Pelko/models/rds/RDSSnapshot.h"
#include "Pelko/views/frame/StatusBadgeView.h"

namespace pelko {

class RDSStatusBadgeView : public StatusBadgeView {
    Q_OBJECT
public:
    explicit RDSStatusBadgeView(const RDSInstance::InstanceStatus& status = {}, QWidget* parent = nullptr);
    void setStatus(const RDSInstance::InstanceStatus& status);
};

// A DB snapshot's status as the snapshot table and its inspector show it: "Available" in green,
// "Creating" and "Deleting" in orange, any other status capitalised in gray.
struct SnapshotStatusIndicator {
    QString text;
    SystemColor color;
};
SnapshotStatusIndicator snapshotStatusIndicator(const RDSSnapshot& snapshot);

}  // namespace pelko
