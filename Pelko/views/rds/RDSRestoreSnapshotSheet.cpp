/*
 * Opens a form with a proposal taken from a snapshot and turns it into one restoreInstance call.
 * The constructor copies what it needs from the snapshot and keeps no reference to it. Submitting
 * leads to restore(), which reads the fields once and hands the values to runOperation; the result
 * callback then reports the outcome through done.
 */
#include "Pelko/views/rds/RDSRestoreSnapshotSheet.h"

#include "Pelko/viewmodels/rds/RDSSnapshotViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/rds/RDSInstanceClassPicker.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace pelko {

// snapshotLabel_ is built from snapshotId_, so snapshotId_ has to stay declared before it in the
// class: members are initialised in declaration order. For a snapshot of "orders" the identifier
// field opens on "orders-restored", and engine "postgres" with version "15.4" reads "postgres
// 15.4".
RDSRestoreSnapshotSheet::RDSRestoreSnapshotSheet(const RDSSnapshot& snapshot, RDSSnapshotViewModel* viewModel,
                                                 QWidget* parent)
    : FormSheet(QStringLiteral("Restore from Snapshot"), QStringLiteral("Restore"), parent),
      snapshotId_(qs(snapshot.dbSnapshotIdentifier)),
      vm_(viewModel),
      snapshotLabel_(sheetValueLabel(snapshotId_)),
      engineLabel_(sheetValueLabel(qs(snapshot.engine) + QLatin1Char(' ') + qs(snapshot.engineVersion))),
      identifier_(new QLineEdit(qs(snapshot.dbInstanceIdentifier) + QStringLiteral("-restored"))),
      multiAZ_(new QCheckBox(QStringLiteral("Multi-AZ Deployment"))),
      publiclyAccessible_(new QCheckBox(QStringLiteral("Publicly Accessible"))) {
    setObjectName(QStringLiteral("rdsRestoreSnapshotSheet"));
    setFixedSize(500, 520);
    snapshotLabel_->setObjectName(QStringLiteral("snapshotLabel"));
    engineLabel_->setObjectName(QStringLiteral("engineLabel"));
    formLayout()->addRow(QStringLiteral("Snapshot"), snapshotLabel_);
    formLayout()->addRow(QStringLiteral("Engine"), engineLabel_);
    identifier_->setObjectName(QStringLiteral("instanceIdentifierField"));
    identifier_->setToolTip(QStringLiteral("A unique identifier for the restored DB instance."));
    formLayout()->addRow(QStringLiteral("New DB Instance Identifier"), identifier_);

    formLayout()->addRow(sectionHeading(QStringLiteral("Instance Configuration")));
    // Opens on the burstable "db.t3.micro"; picking a category picks its first class.
    classPicker_ = new RDSInstanceClassPicker(formLayout(), this);
    formLayout()->addRow(QString(), multiAZ_);
    formLayout()->addRow(sectionHeading(QStringLiteral("Network")));
    formLayout()->addRow(QString(), publiclyAccessible_);

    // Only a blank identifier is refused here; other naming rules are left to the service, whose
    // message the sheet shows. The trimming must match the one in restore(), or a text could pass
    // here and be sent empty.
    setValidator([this] { return !trimmedText(identifier_->text()).isEmpty(); });
    watch(identifier_);
    followBusyOf(vm_);
    // Without a view model the signal stays unconnected. The wrapper around restore() ties the
    // submission to the context in which the sheet was opened.
    if (vm_) connect(this, &FormSheet::submitted, this, vm_->whileContextUnchanged([this] { restore(); }));
}

void RDSRestoreSnapshotSheet::restore() {
    if (!vm_) return;
    const QString instanceId = trimmedText(identifier_->text());
    const QString cls = classPicker_->instanceClass();
    const bool multiAZ = multiAZ_->isChecked();
    const bool publiclyAccessible = publiclyAccessible_->isChecked();
    // The captured copies fix the request at the moment of submission, so later edits in the form
    // do not affect it. snapshotId_ is read through this and is set only in the constructor.
    runOperation([this, instanceId, cls, multiAZ, publiclyAccessible](OperationDone done) {
        vm_->restoreInstance(snapshotId_, instanceId, cls, multiAZ, publiclyAccessible,
                             [done](AsyncResult<void> result) { done(failureText(result)); });
    });
}

}  // namespace pelko

#include "moc_RDSRestoreSnapshotSheet.cpp"
