#pragma once
// The sheet that associates one of the region's free Elastic IPs with an instance. Shown, it loads
// the region's addresses and offers those associated with nothing; "Associate" sends
// AssociateAddress for the chosen one, waits for its own outcome and closes on success (running
// `onAssociated` first) or shows the failure in its error line.
//
//   (new AssociateElasticIPSheet(instance, ec2ViewModel, {}, window()))->open();

#include "Pelko/models/ec2/EC2Instance.h"
#include "Pelko/models/ec2/ElasticIP.h"
#include "Pelko/views/frame/PickerSheet.h"

#include <QPointer>

#include <functional>
#include <vector>

namespace pelko {

class EC2ViewModel;

class AssociateElasticIPSheet : public PickerSheet {
    Q_OBJECT
public:
    AssociateElasticIPSheet(const EC2Instance& instance, EC2ViewModel* viewModel,
                            std::function<void()> onAssociated = {}, QWidget* parent = nullptr);

    // The loaded addresses without an association, in load order.
    static std::vector<ElasticIP> unassociated(const std::vector<ElasticIP>& addresses);
    // "name (1.2.3.4)" with a non-empty Name tag, else the address alone.
    static QString addressLabel(const ElasticIP& address);

    QString selectedAllocationId() const { return selectedValue(); }
    QComboBox* addressPicker() const { return picker(); }

protected:
    void loadChoices() override;

private:
    void refresh();
    void associate();

    EC2Instance instance_;
    QPointer<EC2ViewModel> viewModel_;
    std::function<void()> onAssociated_;
};

}  // namespace pelko
