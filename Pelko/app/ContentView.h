#pragma once
// A main window: the service sidebar beside a detail column that shows exactly one screen, the
// profile and region pickers in the toolbar, and a minimum size of 900 x 500. Each window owns its
// own selection (a service and one of its screens); all windows share one AppViewModel.
//
// The screen of the detail column exists only while its item is selected: it is made by
// makeScreen() when the item is chosen and destroyed when another item (or none) is chosen.
// A navigation request stored in AppViewModel::pendingNavigation switches every open window to
// the request's service and screen; the target screen clears the request once it has selected
// the resource.

#include "Pelko/models/AWSService.h"
#include "Pelko/models/NavigationItem.h"
#include "Pelko/models/NavigationRequest.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <optional>

class QSplitter;
class QToolBar;

namespace pelko {

class AppViewModel;
class ProfilePickerView;
class RegionPickerView;
class SidebarView;
class SSOSignInSheetPresenter;

class ContentView : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kMinimumWidth = 900;
    static constexpr int kMinimumHeight = 500;

    explicit ContentView(AppViewModel& app, QWidget* parent = nullptr);
    ~ContentView() override;

    AppViewModel& appViewModel() const { return app_; }

    AWSService selectedService() const { return selectedService_; }
    std::optional<NavigationItem> selectedNavItem() const { return selectedNavItem_; }
    // The widget in the detail column: the selected item's screen, or the "Select a Service"
    // placeholder when no item is selected.
    QWidget* detail() const { return detail_; }

    // The user's choices in the sidebar (also used by tests to drive the window).
    void chooseService(AWSService service);
    void chooseNavItem(std::optional<NavigationItem> item);

    SidebarView* sidebar() const { return sidebar_; }
    ProfilePickerView* profilePicker() const { return profilePicker_; }
    RegionPickerView* regionPicker() const { return regionPicker_; }
    QToolBar* pickerToolBar() const { return toolBar_; }
    SSOSignInSheetPresenter* signInSheetPresenter() const { return signInPresenter_; }

signals:
    // The detail column now shows another widget.
    void detailChanged(QWidget* detail);

private:
    void serviceChanged(AWSService service);
    void handlePendingNavigation(const std::optional<NavigationRequest>& request);
    void setSelectedService(AWSService service);
    void updateDetail();
    void refreshTitle();

    AppViewModel& app_;
    AWSService selectedService_ = AWSService::ec2;
    std::optional<NavigationItem> selectedNavItem_ = NavigationItem(NavigationItem::ec2);
    // The item whose screen the detail column holds; none for the placeholder.
    std::optional<NavigationItem> shownNavItem_;
    std::optional<NavigationRequest> seenRequest_;

    QSplitter* splitter_ = nullptr;
    SidebarView* sidebar_ = nullptr;
    QWidget* detailColumn_ = nullptr;
    QPointer<QWidget> detail_;
    QToolBar* toolBar_ = nullptr;
    ProfilePickerView* profilePicker_ = nullptr;
    RegionPickerView* regionPicker_ = nullptr;
    SSOSignInSheetPresenter* signInPresenter_ = nullptr;
};

}  // namespace pelko
