/*
 * Confirms the deletion of one instance and settles what happens to its data first: a named final
 * snapshot or none. The check box drives the field's visibility, the validator and the request, so
 * these three have to agree on its meaning.
 */
#include "Pelko/views/rds/RDSDeleteInstanceSheet.h"

#include "Pelko/viewmodels/rds/RDSViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/rds/RDSSheetRows.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace pelko {

// finalSnapshot_ is built from instanceId_, which must stay declared before it in the class. An
// instance "orders" proposes "orders-final-snapshot".
RDSDeleteInstanceSheet::RDSDeleteInstanceSheet(const RDSInstance& instance, RDSViewModel* viewModel, QWidget* parent)
    : FormSheet(QStringLiteral("Delete DB Instance"), QStringLiteral("Delete"), parent),
      instanceId_(qs(instance.dbInstanceIdentifier)),
      vm_(viewModel),
      skip_(new QCheckBox(QStringLiteral("Skip final snapshot"))),
      finalSnapshot_(new QLineEdit(instanceId_ + QStringLiteral("-final-snapshot"))) {
    setObjectName(QStringLiteral("rdsDeleteInstanceSheet"));
    setFixedSize(450, 300);
    addInstanceRow(this, instance);
    skip_->setObjectName(QStringLiteral("skipFinalSnapshotSwitch"));
    formLayout()->addRow(QString(), skip_);
    finalSnapshot_->setObjectName(QStringLiteral("finalSnapshotField"));
    finalSnapshot_->setToolTip(QStringLiteral("Identifier for the final snapshot before deletion."));
    formLayout()->addRow(QStringLiteral("Final Snapshot Identifier"), finalSnapshot_);
    connect(skip_, &QCheckBox::toggled, this, [this](bool skip) { formLayout()->setRowVisible(finalSnapshot_, !skip); });
    // When skipping, the hidden field is ignored, so even an empty name allows the deletion.
    setValidator([this] { return skip_->isChecked() || !trimmedText(finalSnapshot_->text()).isEmpty(); });
    watch(skip_);
    watch(finalSnapshot_);
    followBusyOf(vm_);
    if (vm_) connect(this, &FormSheet::submitted, this, vm_->whileContextUnchanged([this] { remove(); }));
}

bool RDSDeleteInstanceSheet::isFinalSnapshotFieldShown() const { return formLayout()->isRowVisible(finalSnapshot_); }

// Both choices are copied before the operation starts. Skipping passes no name at all, even though
// the hidden field still holds its text.
void RDSDeleteInstanceSheet::remove() {
    if (!vm_) return;
    const bool skip = skip_->isChecked();
    const std::optional<QString> finalSnapshot =
        skip ? std::nullopt : std::optional<QString>(trimmedText(finalSnapshot_->text()));
    runOperation([this, skip, finalSnapshot](OperationDone done) {
        vm_->deleteInstance(instanceId_, skip, finalSnapshot,
                            [done](AsyncResult<void> result) { done(failureText(result)); });
    });
}

}  // namespace pelko

#include "moc_RDSDeleteInstanceSheet.cpp"
