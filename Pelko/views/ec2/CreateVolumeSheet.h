#pragma once
// The sheet that creates an EBS volume: a new empty one (from the volume screen's "+"), or one
// restored from a snapshot (from the snapshot inspector's "Create Volume"; titled "Create Volume
// from Snapshot", with the snapshot's id shown and its size and encryption to start with).
//
//   (new CreateVolumeSheet(volumeViewModel, window()))->open();
//   (CreateVolumeSheet::fromSnapshot(snapshot, snapshotViewModel, onCreated, window()))->open();
//
// On opening it looks up the region's availability zones through the view model; the picker reads
// "Select..." until the user picks one. The rows follow the volume type (IOPS for gp3, io1 and io2;
// throughput for gp3) and so does the height: 420, 390 or 360 points, 20 more from a snapshot.
// "Create Volume" needs a zone and a size above 0; it sends CreateVolume with the members
// CreateVolumeForm::request() gives, waits for its own outcome and closes on success (after
// `onCreated`, which also runs when the sheet was closed meanwhile), or shows the failure in its
// error line and keeps the entries. It waits while another action of the screen runs.

#include "Pelko/models/ec2/EBSSnapshot.h"
#include "Pelko/viewmodels/ec2/CreateVolumeForm.h"
#include "Pelko/views/frame/FormSheet.h"

#include <QPointer>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;

namespace pelko {

class BusyIndicator;
class ListViewModelBase;
class SnapshotViewModel;
class StepperField;
class VolumeCreator;
class VolumeViewModel;

class CreateVolumeSheet : public FormSheet {
    Q_OBJECT
public:
    // A new empty volume; the volume screen's view model reloads the list after it.
    explicit CreateVolumeSheet(VolumeViewModel* viewModel, QWidget* parent = nullptr);
    // A volume restored from `snapshot`; `onCreated` runs once the volume exists.
    static CreateVolumeSheet* fromSnapshot(const EBSSnapshot& snapshot, SnapshotViewModel* viewModel,
                                           std::function<void()> onCreated, QWidget* parent = nullptr);

    // The sheet's height for a volume type: 420 for gp3, 390 for io1 and io2, 360 for the others,
    // and 20 more with the snapshot row.
    static int heightFor(const QString& volumeType, bool fromSnapshot);

    const CreateVolumeForm& form() const { return form_; }

    // ---- For tests and keyboard access.
    QLabel* snapshotLabel() const { return snapshotLabel_; }
    QComboBox* zonePicker() const { return zones_; }
    BusyIndicator* zoneIndicator() const { return zonesLoading_; }
    QComboBox* typePicker() const { return type_; }
    StepperField* sizeField() const { return size_; }
    StepperField* iopsField() const { return iops_; }
    StepperField* throughputField() const { return throughput_; }
    QCheckBox* encryptedToggle() const { return encrypted_; }
    // Whether the row of that field is shown (the IOPS and throughput rows follow the type).
    bool isRowShown(QWidget* field) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    CreateVolumeSheet(CreateVolumeForm form, ListViewModelBase* viewModel, VolumeCreator* creator,
                      std::function<void()> onCreated, QWidget* parent);

    void refreshZones();
    void refreshType();
    void create();

    CreateVolumeForm form_;
    QPointer<ListViewModelBase> viewModel_;
    VolumeCreator* creator_;
    std::function<void()> onCreated_;
    bool zonesRequested_ = false;

    QLabel* snapshotLabel_ = nullptr;
    QWidget* zoneRow_;
    QComboBox* zones_;
    BusyIndicator* zonesLoading_;
    QComboBox* type_;
    StepperField* size_;
    QWidget* sizeRow_;
    StepperField* iops_;
    StepperField* throughput_;
    QWidget* throughputRow_;
    QCheckBox* encrypted_;
};

}  // namespace pelko
