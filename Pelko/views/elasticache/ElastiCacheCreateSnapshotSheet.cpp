/*
 * Builds the two-field form for a new snapshot and hands both texts to the view model on submit.
 * The base class's submitted signal leads to create(), which gives runAndClose() the closure that
 * makes the request.
 */
#include "Pelko/views/elasticache/ElastiCacheCreateSnapshotSheet.h"

#include "Pelko/viewmodels/elasticache/ElastiCacheSnapshotViewModel.h"

#include <QFormLayout>
#include <QLineEdit>

namespace pelko {

ElastiCacheCreateSnapshotSheet::ElastiCacheCreateSnapshotSheet(ElastiCacheSnapshotViewModel* viewModel, QWidget* parent)
    : FormSheet(QStringLiteral("Create Snapshot"), QStringLiteral("Create"), parent),
      vm_(viewModel),
      name_(new QLineEdit),
      source_(new QLineEdit) {
    setObjectName(QStringLiteral("elastiCacheCreateSnapshotSheet"));
    setFixedWidth(400);
    name_->setObjectName(QStringLiteral("snapshotNameField"));
    formLayout()->addRow(QStringLiteral("Snapshot Name"), name_);
    source_->setObjectName(QStringLiteral("sourceField"));
    formLayout()->addRow(QStringLiteral("Cluster ID or Replication Group ID"), source_);

    // Any text counts, a blank too: AWS judges the names.
    setValidator([this] { return !name_->text().isEmpty() && !source_->text().isEmpty(); });
    watch(name_);
    watch(source_);
    connect(this, &FormSheet::submitted, this, &ElastiCacheCreateSnapshotSheet::create);
}

void ElastiCacheCreateSnapshotSheet::create() {
    if (!vm_) return;
    // Both texts are copied here, so the closure needs nothing from the sheet's fields. The view
    // model travels as a QPointer and is checked again, as it may be gone when the closure runs.
    runAndClose([vm = vm_, source = source_->text(), name = name_->text()] {
        if (vm) vm->createSnapshot(source, name);
    });
}

}  // namespace pelko

#include "moc_ElastiCacheCreateSnapshotSheet.cpp"
