#pragma once
// The sheet that associates one Elastic IP with a running instance of the same account and region,
// chosen in a picker. Shown, it loads the running instances through the list's ElasticIPViewModel;
// "Associate" sends AssociateAddress, waits for its own outcome and closes on success (the view
// model then loads the list again) or shows the failure in its error line and keeps the choice.
//
//   (new AssociateEIPToInstanceSheet(address, viewModel, window()))->open();

#include "Pelko/models/ec2/EC2Instance.h"
#include "Pelko/models/ec2/ElasticIP.h"
#include "Pelko/views/frame/PickerSheet.h"

#include <QPointer>

namespace pelko {

class ElasticIPViewModel;

class AssociateEIPToInstanceSheet : public PickerSheet {
    Q_OBJECT
public:
    AssociateEIPToInstanceSheet(const ElasticIP& address, ElasticIPViewModel* viewModel, QWidget* parent = nullptr);

    // "name (id)" with a non-empty Name tag, else the id alone.
    static QString instanceLabel(const EC2Instance& instance);

    // The chosen instance's id; "" while "— Select —" is chosen.
    QString selectedInstanceId() const { return selectedValue(); }
    QLabel* addressLabel() const { return subjectLabel(); }
    QComboBox* instancePicker() const { return picker(); }

protected:
    void loadChoices() override;

private:
    void refresh();
    void associate();

    ElasticIP elasticIP_;
    QPointer<ElasticIPViewModel> viewModel_;
};

}  // namespace pelko
