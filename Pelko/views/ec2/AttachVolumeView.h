#pragma once
// The sheet that attaches one volume to an instance: the volume id, the instance id (empty) and
// the device ("/dev/sdf"). "Attach", enabled while both fields hold more than blanks, starts
// AttachVolume with the trimmed texts and closes the sheet at once; the outcome shows on the
// volume screen (a failure in its banner). There is no default button: Return does not attach.
//
//   (new AttachVolumeView(volumeId, volumeViewModel, window()))->open();

#include "Pelko/views/frame/FormSheet.h"

#include <QPointer>

class QLabel;
class QLineEdit;

namespace pelko {

class VolumeViewModel;

class AttachVolumeView : public FormSheet {
    Q_OBJECT
public:
    AttachVolumeView(const QString& volumeId, VolumeViewModel* viewModel, QWidget* parent = nullptr);

    QLineEdit* instanceField() const { return instance_; }
    QLineEdit* deviceField() const { return device_; }

private:
    void attach();

    QString volumeId_;
    QPointer<VolumeViewModel> viewModel_;
    QLineEdit* instance_;
    QLineEdit* device_;
};

}  // namespace pelko
