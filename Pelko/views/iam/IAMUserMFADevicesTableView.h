#pragma once
// The "MFA Devices" tab of the IAM users screen: the selected user's MFA devices and when each was
// enabled. Read only.

#include "Pelko/models/iam/IAMMFADevice.h"
#include "Pelko/views/frame/SubTable.h"

namespace pelko {

class IAMViewModel;
template <typename T>
class ListTableModel;

class IAMUserMFADevicesTableView : public SubTable {
    Q_OBJECT
public:
    explicit IAMUserMFADevicesTableView(IAMViewModel* viewModel, QWidget* parent = nullptr);
    void refresh();

private:
    IAMUserMFADevicesTableView(ListTableModel<IAMMFADevice>* model, IAMViewModel* viewModel, QWidget* parent);

    ListTableModel<IAMMFADevice>* model_;
    IAMViewModel* vm_;
};

}  // namespace pelko
