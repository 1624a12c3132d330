#pragma once
// The "Create Snapshot" sheet of the ElastiCache snapshot screen: the new snapshot's name and the
// cluster or replication group to take it of. "Create", enabled while both fields hold any text,
// closes the sheet at once and asks the view model for the snapshot with both texts as typed; the
// outcome shows on the screen (a failure in its banner).
//
//   (new ElastiCacheCreateSnapshotSheet(viewModel, window()))->open();

#include "Pelko/views/frame/FormSheet.h"

#include <QPointer>

class QLineEdit;

namespace pelko {

class ElastiCacheSnapshotViewModel;

class ElastiCacheCreateSnapshotSheet : public FormSheet {
    Q_OBJECT
public:
    explicit ElastiCacheCreateSnapshotSheet(ElastiCacheSnapshotViewModel* viewModel, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return name_; }
    QLineEdit* sourceField() const { return source_; }

private:
    void create();

    QPointer<ElastiCacheSnapshotViewModel> vm_;
    QLineEdit* name_;
    QLineEdit* source_;
};

}  // namespace pelko
