#pragma once
// The create-image sheet: a machine image from one instance, with a name, an optional description
// and "No Reboot" (on by default). It waits for its own CreateImage and closes on success or shows
// the failure in its error line.
//
//   (new CreateImageFormView(instance, ec2ViewModel, window()))->open();

#include "Pelko/models/ec2/EC2Instance.h"
#include "Pelko/views/frame/FormSheet.h"

#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace pelko {

class EC2ViewModel;

class CreateImageFormView : public FormSheet {
    Q_OBJECT
public:
    CreateImageFormView(const EC2Instance& instance, EC2ViewModel* viewModel, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return name_; }
    QLineEdit* descriptionField() const { return description_; }
    QCheckBox* noRebootToggle() const { return noReboot_; }
    QLabel* progressLabel() const { return progress_; }

private:
    void create();

    EC2Instance instance_;
    QPointer<EC2ViewModel> viewModel_;
    QLineEdit* name_;
    QLineEdit* description_;
    QCheckBox* noReboot_;
    QLabel* progress_;
};

}  // namespace pelko
