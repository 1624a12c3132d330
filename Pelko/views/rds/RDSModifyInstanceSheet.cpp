/*
 * Opens a form on an instance's current settings and turns it into one modifyInstance call. The
 * accepted storage range is worked out once, at construction. The validator,
 * refreshStorageProblem() and modify() each treat the current size as a special case, so a change
 * to that rule has to reach all three. Submitting leads to modify(), which copies the field values
 * before it starts the operation.
 */
#include "Pelko/views/rds/RDSModifyInstanceSheet.h"

#include "Pelko/models/rds/RDSInstanceClassCatalogue.h"
#include "Pelko/viewmodels/rds/RDSViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"
#include "Pelko/views/rds/RDSInstanceClassPicker.h"
#include "Pelko/views/rds/RDSSheetRows.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace pelko {

// An instance that names no storage type gets the range for gp2. The minimum is then raised to the
// current size: with a range starting at 20 and an instance of 100, typing 50 is refused. When the
// view model is null, submitted stays unconnected.
RDSModifyInstanceSheet::RDSModifyInstanceSheet(const RDSInstance& instance, RDSViewModel* viewModel, QWidget* parent)
    : FormSheet(QStringLiteral("Modify DB Instance"), QStringLiteral("Modify"), parent),
      instanceId_(qs(instance.dbInstanceIdentifier)),
      currentStorage_(instance.allocatedStorage),
      storageRange_(rds::allocatedStorageRange(instance.engine, instance.storageType.value_or("gp2"))),
      storageProblem_(fieldProblemLabel(QStringLiteral("storageProblem"))),
      vm_(viewModel),
      storage_(new QLineEdit(QString::number(instance.allocatedStorage))),
      multiAZ_(new QCheckBox(QStringLiteral("Multi-AZ"))),
      applyImmediately_(new QCheckBox(QStringLiteral("Apply Immediately"))) {
    setObjectName(QStringLiteral("rdsModifyInstanceSheet"));
    setFixedSize(500, 480);
    addInstanceRow(this, instance);
    formLayout()->addRow(sectionHeading(QStringLiteral("Instance Configuration")));
    classPicker_ = new RDSInstanceClassPicker(formLayout(), this);
    const QString cls = qs(instance.dbInstanceClass);
    classPicker_->setSelection(qs(rds::instanceCategory(instance.dbInstanceClass)), cls);

    storage_->setObjectName(QStringLiteral("storageField"));
    storage_->setToolTip(QStringLiteral("Storage size in GB"));
    formLayout()->addRow(QStringLiteral("Allocated Storage (GB)"), storage_);
    formLayout()->addRow(QString(), storageProblem_);
    // Storage only grows: AWS refuses a smaller size.
    if (currentStorage_ > storageRange_.minimum) storageRange_.minimum = currentStorage_;
    multiAZ_->setChecked(instance.multiAZ);
    formLayout()->addRow(QString(), multiAZ_);
    formLayout()->addRow(QString(), applyImmediately_);
    auto* note = new QLabel(
        QStringLiteral("If not applied immediately, changes will be applied during the next maintenance window."));
    note->setWordWrap(true);
    note->setFont(scaledFont(note->font(), 0.85));
    setSecondaryText(note);
    formLayout()->addRow(note);

    // The current size passes even when it lies outside the range, so the other settings can still
    // be changed. With a minimum of 20 and an instance of 10, "10" passes and "15" does not.
    setValidator([this] {
        const std::optional<qint64> storage = typedStorage(storage_->text());
        return (storage && *storage == currentStorage_) || !storageRangeProblem(storage_->text(), storageRange_);
    });
    watch(storage_);
    connect(storage_, &QLineEdit::textChanged, this, &RDSModifyInstanceSheet::refreshStorageProblem);
    followBusyOf(vm_);
    if (vm_) connect(this, &FormSheet::submitted, this, vm_->whileContextUnchanged([this] { modify(); }));
}

// Applies the validator's rule again, this time to get the reason as text. The comparison is on
// the parsed number, so " 100 " counts as unchanged for an instance of 100.
void RDSModifyInstanceSheet::refreshStorageProblem() {
    const std::optional<qint64> storage = typedStorage(storage_->text());
    const std::optional<QString> problem =
        storage && *storage == currentStorage_ ? std::nullopt : storageRangeProblem(storage_->text(), storageRange_);
    storageProblem_->setText(problem.value_or(QString()));
    storageProblem_->setVisible(problem.has_value());
}

void RDSModifyInstanceSheet::modify() {
    if (!vm_ || !isInputValid()) return;
    const QString cls = classPicker_->instanceClass();
    // An unchanged size is not sent: AWS would round it up by a tenth for some engines.
    std::optional<qint64> storage = typedStorage(storage_->text());
    if (storage && *storage == currentStorage_) storage.reset();
    const bool multiAZ = multiAZ_->isChecked();
    const bool apply = applyImmediately_->isChecked();
    // The values are captured by copy, so the call sends what the fields held at submission. done
    // is passed on into the result callback and reports the outcome to the sheet only when the
    // call has finished.
    runOperation([this, cls, storage, multiAZ, apply](OperationDone done) {
        vm_->modifyInstance(instanceId_, cls, storage, multiAZ, apply,
                            [done](AsyncResult<void> result) { done(failureText(result)); });
    });
}

}  // namespace pelko

#include "moc_RDSModifyInstanceSheet.cpp"
