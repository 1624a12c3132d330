#pragma once
// "Modify DB Instance": the inspected instance's class, allocated storage and Multi-AZ setting,
// applied at once or in the next maintenance window. It opens on the instance's values (a class no
// list holds stays as it is). "Modify" sends ModifyDBInstance with the class, Multi-AZ and
// ApplyImmediately always, and AllocatedStorage only when the field holds another whole number
// (blanks around it allowed) than the instance has. Storage never shrinks and stays within what AWS
// accepts for the instance's engine and storage type (RDSStorageLimits.h): any other text shows
// why under the field and keeps "Modify" disabled. The list is not reloaded: the change shows with
// the next load. The sheet waits for its own call and submits only in the account and region it
// was opened in.

#include "Pelko/models/rds/RDSInstance.h"
#include "Pelko/models/rds/RDSStorageLimits.h"
#include "Pelko/views/frame/FormSheet.h"

#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace pelko {

class RDSInstanceClassPicker;
class RDSViewModel;

class RDSModifyInstanceSheet : public FormSheet {
    Q_OBJECT
public:
    RDSModifyInstanceSheet(const RDSInstance& instance, RDSViewModel* viewModel, QWidget* parent = nullptr);

    RDSInstanceClassPicker* classPicker() const { return classPicker_; }
    QLineEdit* storageField() const { return storage_; }
    QCheckBox* multiAZSwitch() const { return multiAZ_; }
    QCheckBox* applyImmediatelySwitch() const { return applyImmediately_; }
    // Why the typed storage cannot be sent (shown under the field); hidden while it can.
    QLabel* storageProblemLabel() const { return storageProblem_; }

private:
    void modify();
    void refreshStorageProblem();

    QString instanceId_;
    std::int64_t currentStorage_;
    rds::StorageRange storageRange_;
    QLabel* storageProblem_;
    QPointer<RDSViewModel> vm_;
    RDSInstanceClassPicker* classPicker_;
    QLineEdit* storage_;
    QCheckBox* multiAZ_;
    QCheckBox* applyImmediately_;
};

}  // namespace pelko
