#pragma once
// "Restore from Snapshot": a new DB instance from the inspected DB snapshot. It opens on the
// source instance's identifier + "-restored", the burstable class "db.t3.micro" and both switches
// off; the user names the instance and picks its class, Multi-AZ deployment and public
// accessibility, and everything else is AWS's default for a restore. "Serverless v2" hides
// "Instance Type" and sends "db.serverless". "Restore" needs an identifier that is not blank and
// sends it trimmed; the sheet closes when AWS accepted the restore and otherwise shows AWS's
// message and stays open. The snapshot list is not reloaded. The sheet submits only in the
// account and region it was opened in.

#include "Pelko/models/rds/RDSSnapshot.h"
#include "Pelko/views/frame/FormSheet.h"

#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace pelko {

class RDSInstanceClassPicker;
class RDSSnapshotViewModel;

class RDSRestoreSnapshotSheet : public FormSheet {
    Q_OBJECT
public:
    RDSRestoreSnapshotSheet(const RDSSnapshot& snapshot, RDSSnapshotViewModel* viewModel, QWidget* parent = nullptr);

    QLineEdit* identifierField() const { return identifier_; }
    RDSInstanceClassPicker* classPicker() const { return classPicker_; }
    QCheckBox* multiAZSwitch() const { return multiAZ_; }
    QCheckBox* publiclyAccessibleSwitch() const { return publiclyAccessible_; }
    QLabel* snapshotLabel() const { return snapshotLabel_; }
    QLabel* engineLabel() const { return engineLabel_; }

private:
    void restore();

    QString snapshotId_;
    QPointer<RDSSnapshotViewModel> vm_;
    QLabel* snapshotLabel_;
    QLabel* engineLabel_;
    QLineEdit* identifier_;
    RDSInstanceClassPicker* classPicker_;
    QCheckBox* multiAZ_;
    QCheckBox* publiclyAccessible_;
};

}  // namespace pelko
