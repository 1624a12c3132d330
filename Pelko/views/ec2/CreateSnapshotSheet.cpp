#include "Pelko/views/ec2/CreateSnapshotSheet.h"

#include "Pelko/viewmodels/ec2/VolumeViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/SheetProgressLabel.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace pelko {

CreateSnapshotSheet::CreateSnapshotSheet(const EBSVolume& volume, VolumeViewModel* viewModel, QWidget* parent)
    : FormSheet(QStringLiteral("Create Snapshot"), QStringLiteral("Create"), parent),
      volumeId_(qs(volume.volumeId)),
      viewModel_(viewModel),
      volumeLabel_(new QLabel(qs(volume.displayName()))),
      description_(new QLineEdit) {
    setObjectName(QStringLiteral("createSnapshotSheet"));
    setFixedSize(440, 280);
    volumeLabel_->setTextFormat(Qt::PlainText);
    formLayout()->addRow(QStringLiteral("Volume"), volumeLabel_);
    description_->setObjectName(QStringLiteral("descriptionField"));
    formLayout()->addRow(QStringLiteral("Description (optional)"), description_);
    progress_ = addSheetProgressLabel(this, QStringLiteral("Creating..."));

    // Any description, also none, is accepted; only another running action of the screen blocks.
    setValidator([] { return true; });
    connect(this, &FormSheet::submitted, this, &CreateSnapshotSheet::create);
    followBusyOf(viewModel_);
}

void CreateSnapshotSheet::create() {
    if (!viewModel_) return;
    const QString trimmed = trimmedText(description_->text());
    const std::optional<QString> description = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    runOperation([this, description](OperationDone done) {
        viewModel_->createSnapshot(volumeId_, description, [done](AsyncResult<void> result) { done(failureText(result)); });
    });
}

}  // namespace pelko

#include "moc_CreateSnapshotSheet.cpp"
