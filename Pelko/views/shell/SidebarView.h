#pragma once
// The sidebar column of a main window: a service picker over the 21 services on top and, below,
// the list of the chosen service's screens. It keeps no selection of its own: the window owns the
// selected service and screen, pushes them in with the setters and hears the user's choices
// through the signals (the setters never emit).

#include "Pelko/models/AWSService.h"
#include "Pelko/models/NavigationItem.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QListWidget;

namespace pelko {

class SidebarView : public QWidget {
    Q_OBJECT
public:
    explicit SidebarView(QWidget* parent = nullptr);

    // Shows the service in the picker and lists its screens.
    void setSelectedService(AWSService service);
    // Highlights the screen's row; none, or a screen of another service, highlights nothing.
    void setSelection(std::optional<NavigationItem> item);

    AWSService selectedService() const { return service_; }
    std::optional<NavigationItem> selection() const { return selection_; }

    QComboBox* servicePicker() const { return picker_; }
    QListWidget* screenList() const { return list_; }

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The user picked a service in the picker.
    void serviceChosen(pelko::AWSService service);
    // The user selected a screen row, or cleared the selection (none).
    void selectionChosen(std::optional<pelko::NavigationItem> item);

private:
    void rebuildList();
    void syncListSelection();

    AWSService service_ = AWSService::ec2;
    std::optional<NavigationItem> selection_;
    QComboBox* picker_ = nullptr;
    QListWidget* list_ = nullptr;
    bool updating_ = false;
};

}  // namespace pelko
