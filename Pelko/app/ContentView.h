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
//
// The title names the profile (with its account id once known), the region and the screen, so
// that two windows can be told apart. The keyboard reaches every part: Tab goes from the profile
// and region pickers to the service picker, the screen list and the screen's parts; Ctrl+Tab
// (Ctrl+Shift+Tab back) leaves a widget that takes Tab itself; the View menu's entries open the
// service, profile and region pickers (serviceAction and the others).
//
// The workspace is kept in the application's preferences: the sidebar's width, and per screen
// the layout the user gave its list (column widths, sort, splits; ListScreenFrame::layoutState),
// saved when the screen is left or the window closes and put back when the screen is made again.
// The window's own geometry is saved and restored by its owner (saveGeometryToPreferences,
// restoreGeometryFromPreferences): the first window takes the saved one, later ones cascade.

#include "Pelko/models/AWSService.h"
#include "Pelko/models/NavigationItem.h"
#include "Pelko/models/NavigationRequest.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <optional>

class QAction;
class QCloseEvent;
class QKeyEvent;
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
    QSplitter* sidebarSplitter() const { return splitter_; }

    // The View menu's entries: the service picker (Ctrl+Shift+S), the profile menu (Ctrl+Shift+P)
    // and the region menu (Ctrl+Shift+R), each with the focus on its picker.
    QAction* serviceAction() const { return serviceAction_; }
    QAction* profileAction() const { return profileAction_; }
    QAction* regionAction() const { return regionAction_; }

    // Writes the sidebar's width and the shown screen's layout to the preferences.
    void saveWorkspace();
    // The window's size and position, in the preferences.
    void saveGeometryToPreferences();
    // Takes the saved size and position; false when none is saved (or it cannot be used).
    bool restoreGeometryFromPreferences();
    SSOSignInSheetPresenter* signInSheetPresenter() const { return signInPresenter_; }

signals:
    // The detail column now shows another widget.
    void detailChanged(QWidget* detail);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void serviceChanged(AWSService service);
    void saveScreenLayout();
    void restoreScreenLayout();
    void orderFocusChain();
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
    QAction* serviceAction_ = nullptr;
    QAction* profileAction_ = nullptr;
    QAction* regionAction_ = nullptr;
};

}  // namespace pelko
