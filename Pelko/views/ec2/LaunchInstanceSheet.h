#pragma once
// The launch form: one RunInstances request for 1 to 10 identical instances from a machine image
// found by operating system, with an optional Name tag, a catalogue or typed instance type, VPC,
// subnet, key pair, security groups, root volume and user data.
//
//   auto* sheet = new LaunchInstanceSheet(ec2ViewModel,
//                                         [list] { list->reload(); }, window());
//   sheet->open();
//
// Shown, it loads its choices (EC2ViewModel::loadLaunchData) and then searches the images of the
// chosen operating system. "Launch" is enabled while an image is chosen (and, under "Custom", a
// type typed) and no instance action of the screen runs; the sheet waits for its own launch and
// closes on success (after `onLaunched`, which also runs when the sheet was cancelled meanwhile) or
// shows the failure in its error line with every field kept.

#include "Pelko/viewmodels/ec2/LaunchInstanceViewModel.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/FormSheet.h"
#include "Pelko/views/frame/StepperField.h"

#include <QPointer>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace pelko {

class EC2ViewModel;
class InstanceTypeFields;
class LoadingView;

class LaunchInstanceSheet : public FormSheet {
    Q_OBJECT
public:
    LaunchInstanceSheet(EC2ViewModel* viewModel,
                        std::function<void()> onLaunched = {}, QWidget* parent = nullptr);

    const LaunchInstanceViewModel& form() const { return form_; }

    // The fields (for tests and keyboard access).
    QLineEdit* nameField() const { return name_; }
    QComboBox* osPicker() const { return os_; }
    QComboBox* amiPicker() const { return ami_; }
    QWidget* amiLoadingRow() const { return amiLoading_; }
    InstanceTypeFields* typeFields() const { return typeFields_; }
    StepperField* countField() const { return count_; }
    QComboBox* vpcPicker() const { return vpc_; }
    QComboBox* subnetPicker() const { return subnet_; }
    QComboBox* keyPairPicker() const { return keyPair_; }
    QList<QCheckBox*> securityGroupBoxes() const;
    QLabel* noSecurityGroupsLabel() const { return noGroups_; }
    StepperField* rootSizeField() const { return rootSize_; }
    QComboBox* volumeTypePicker() const { return volumeType_; }
    QCheckBox* encryptedToggle() const { return encrypted_; }
    LargeTextEditor* userDataField() const { return userData_; }
    LoadingView* configurationLoadingView() const { return loading_; }
    QScrollArea* formArea() const { return scroll_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void refreshState();
    void refreshLaunchData();
    void refreshAMIs();
    void refreshSubnets();
    void refreshSecurityGroups();
    void refreshTypes();
    void search();
    void launch();

    QPointer<EC2ViewModel> viewModel_;
    std::function<void()> onLaunched_;
    LaunchInstanceViewModel form_;
    bool started_ = false;

    LoadingView* loading_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QFormLayout* typeForm_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* os_ = nullptr;
    QComboBox* ami_ = nullptr;
    QWidget* amiLoading_ = nullptr;
    QFormLayout* imageForm_ = nullptr;
    InstanceTypeFields* typeFields_ = nullptr;
    StepperField* count_ = nullptr;
    QComboBox* vpc_ = nullptr;
    QComboBox* subnet_ = nullptr;
    QComboBox* keyPair_ = nullptr;
    QWidget* groupsBox_ = nullptr;
    QVBoxLayout* groupsLayout_ = nullptr;
    QLabel* noGroups_ = nullptr;
    StepperField* rootSize_ = nullptr;
    QComboBox* volumeType_ = nullptr;
    QCheckBox* encrypted_ = nullptr;
    LargeTextEditor* userData_ = nullptr;
};

}  // namespace pelko
