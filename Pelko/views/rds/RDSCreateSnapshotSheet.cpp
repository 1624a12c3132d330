/*
 * Asks for a snapshot name and passes it, with the id of the instance the sheet was opened for, to
 * the view model. The submit signal leads to create(), whose callback reports the outcome back to
 * the sheet.
 */
#include "Pelko/views/rds/RDSCreateSnapshotSheet.h"

#include "Pelko/viewmodels/rds/RDSViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/rds/RDSSheetRows.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace pelko {

// The instance row is added from the initialiser list, once the base sheet is built, and so stands
// above the name field.
RDSCreateSnapshotSheet::RDSCreateSnapshotSheet(const RDSInstance& instance, RDSViewModel* viewModel, QWidget* parent)
    : FormSheet(QStringLiteral("Create DB Snapshot"), QStringLiteral("Create"), parent),
      instanceId_(qs(instance.dbInstanceIdentifier)),
      vm_(viewModel),
      instanceLabel_(addInstanceRow(this, instance)),
      identifier_(new QLineEdit) {
    setObjectName(QStringLiteral("rdsCreateSnapshotSheet"));
    setFixedSize(450, 260);
    identifier_->setObjectName(QStringLiteral("snapshotIdentifierField"));
    identifier_->setToolTip(QStringLiteral("A unique name for the DB snapshot."));
    formLayout()->addRow(QStringLiteral("Snapshot Identifier"), identifier_);
    setValidator([this] { return !trimmedText(identifier_->text()).isEmpty(); });
    watch(identifier_);
    followBusyOf(vm_);
    if (vm_) connect(this, &FormSheet::submitted, this, vm_->whileContextUnchanged([this] { create(); }));
}

// The name is trimmed as in the validator and copied before the operation starts, so later typing
// cannot change it.
void RDSCreateSnapshotSheet::create() {
    if (!vm_) return;
    const QString snapshotId = trimmedText(identifier_->text());
    runOperation([this, snapshotId](OperationDone done) {
        vm_->createSnapshot(snapshotId, instanceId_, [done](AsyncResult<void> result) { done(failureText(result)); });
    });
}

}  // namespace pelko

#include "moc_RDSCreateSnapshotSheet.cpp"
