#include "Pelko/views/iam/IAMUserMFADevicesTableView.h"

#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/TableModel.h"

namespace pelko {

IAMUserMFADevicesTableView::IAMUserMFADevicesTableView(IAMViewModel* viewModel, QWidget* parent)
    : IAMUserMFADevicesTableView(new ListTableModel<IAMMFADevice>([](const IAMMFADevice& d) { return qs(d.serialNumber); }),
                                 viewModel, parent) {}

IAMUserMFADevicesTableView::IAMUserMFADevicesTableView(ListTableModel<IAMMFADevice>* model, IAMViewModel* viewModel,
                                                       QWidget* parent)
    : SubTable(model, parent), model_(model), vm_(viewModel) {
    model->setParent(this);
    model->setColumns({
        plainTextColumn<IAMMFADevice>(QStringLiteral("Serial Number"), &IAMMFADevice::serialNumber, 200, 350),
        optionalDateColumn<IAMMFADevice>(QStringLiteral("Enabled"), &IAMMFADevice::enableDate, abbreviatedDateTime, 120,
                                         180),
    });
    applyColumnWidths();
}

void IAMUserMFADevicesTableView::refresh() { model_->setItems(vm_->userMFADevices()); }

}  // namespace pelko

#include "moc_IAMUserMFADevicesTableView.cpp"
