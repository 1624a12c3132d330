#pragma once
// The sheet that takes a snapshot of one volume, with an optional description. "Create" sends
// CreateSnapshot (the description trimmed of spaces and tabs, left out when nothing remains),
// waits for its own outcome and closes on success, or shows the failure in its error line and
// keeps the typed description. It opens empty each time: the sheet is made anew and deleted when
// it closes, and a creation that ends after "Cancel" reports only to the list's banner.
//
//   (new CreateSnapshotSheet(volume, volumeViewModel, window()))->open();

#include "Pelko/models/ec2/EBSVolume.h"
#include "Pelko/views/frame/FormSheet.h"

#include <QPointer>

class QLabel;
class QLineEdit;

namespace pelko {

class VolumeViewModel;

class CreateSnapshotSheet : public FormSheet {
    Q_OBJECT
public:
    CreateSnapshotSheet(const EBSVolume& volume, VolumeViewModel* viewModel, QWidget* parent = nullptr);

    QLabel* volumeLabel() const { return volumeLabel_; }
    QLineEdit* descriptionField() const { return description_; }
    QLabel* progressLabel() const { return progress_; }

private:
    void create();

    QString volumeId_;
    QPointer<VolumeViewModel> viewModel_;
    QLabel* volumeLabel_;
    QLineEdit* description_;
    QLabel* progress_;
};

}  // namespace pelko
