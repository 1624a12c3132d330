#pragma once
// The sheet that creates a security group: "Group Name", "Description" and, under "Network", the
// VPC it belongs to ("— None —" or one of the region's VPCs, named by their Name tag or id, with
// their CIDR block). The VPC list loads when the sheet opens, in the account and region on screen;
// once it arrives the default VPC is chosen, but only while nothing is chosen yet. "Create" is
// enabled while name and description hold more than spaces and tabs; it sends both trimmed, and the
// VPC id only when one is chosen. The sheet closes on success (the list then reloads) or shows
// AWS's message and keeps the input.
//
//   (new SGCreateFormView(viewModel, window()))->open();

#include "Pelko/views/frame/FormSheet.h"

#include <QPointer>

class QComboBox;
class QLineEdit;

namespace pelko {

class SecurityGroupViewModel;

class SGCreateFormView : public FormSheet {
    Q_OBJECT
public:
    explicit SGCreateFormView(SecurityGroupViewModel* viewModel, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return name_; }
    QLineEdit* descriptionField() const { return description_; }
    QComboBox* vpcPicker() const { return vpc_; }
    // The chosen VPC's id; empty for "— None —".
    QString chosenVpcId() const;

private:
    void refillVpcs();
    void chooseDefaultVpc();
    void create();

    QPointer<SecurityGroupViewModel> viewModel_;
    QLineEdit* name_;
    QLineEdit* description_;
    QComboBox* vpc_;
};

}  // namespace pelko
