#pragma once
// The toolbar's region control: a menu of the listed regions labelled with the selected region's
// id (a region the app does not list is shown as itself, checked, above them), or, while a service without regions is shown in the sidebar, a disabled "Global" label.

#include "Pelko/models/AWSRegion.h"
#include "Pelko/models/AWSService.h"

#include <QToolButton>

class QComboBox;
class QMenu;

namespace pelko {

class AppViewModel;

class RegionPickerView : public QToolButton {
    Q_OBJECT
public:
    RegionPickerView(AppViewModel& app, AWSService selectedService, QWidget* parent = nullptr);

    // The sidebar's current service, which decides between the region menu and "Global".
    void setSelectedService(AWSService service);
    AWSService selectedService() const { return service_; }

    // CloudFront, IAM, Route 53 and Cost Explorer.
    static bool isGlobalService(AWSService service);

    // The user chose a region (here or in Settings' "Default Region"): assigns it when it differs,
    // then writes its id under "selectedRegionId", also when it did not differ.
    static void selectRegion(AppViewModel& app, AWSRegion region);
    // Appends every region to a form's region picker: its display name, with its id as the data.
    static void addRegionItems(QComboBox* picker);

    // The menu, rebuilt from the current state each time it is about to open (and by
    // rebuildMenu()): empty for a global service.
    QMenu* regionMenu() const { return menu_; }
    void rebuildMenu();
    // The symbol shown on the button.
    QString symbolName() const { return QStringLiteral("globe"); }

private:
    void refresh();

    AppViewModel& app_;
    AWSService service_;
    QMenu* menu_ = nullptr;
};

}  // namespace pelko
