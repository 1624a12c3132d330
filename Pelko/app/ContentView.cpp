#include "Pelko/app/ContentView.h"

#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/profiles/ProfilePickerView.h"
#include "Pelko/views/profiles/RegionPickerView.h"
#include "Pelko/views/profiles/SSOSignInSheet.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "Pelko/views/shell/ScreenPlaceholderView.h"
#include "Pelko/views/shell/SidebarView.h"

#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace pelko {

ContentView::ContentView(AppViewModel& app, QWidget* parent)
    : QMainWindow(parent), app_(app), seenRequest_(app.pendingNavigation()) {
    refreshTitle();
    // The title names the account a destructive action would hit, once STS has said which it is.
    connect(&app_, &AppViewModel::selectedProfileChanged, this, &ContentView::refreshTitle);
    connect(&app_, &AppViewModel::accountIdChanged, this, &ContentView::refreshTitle);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    setContextMenuPolicy(Qt::PreventContextMenu);  // no toolbar-hiding menu

    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setChildrenCollapsible(false);
    sidebar_ = new SidebarView(splitter_);
    detailColumn_ = new QWidget(splitter_);
    auto* detailLayout = new QVBoxLayout(detailColumn_);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    detailLayout->setSpacing(0);
    splitter_->addWidget(sidebar_);
    splitter_->addWidget(detailColumn_);
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({sidebar_->sizeHint().width(), kMinimumWidth});
    setCentralWidget(splitter_);

    toolBar_ = new QToolBar(QStringLiteral("Profile and Region"), this);
    toolBar_->setObjectName(QStringLiteral("pickerToolBar"));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->toggleViewAction()->setEnabled(false);
    profilePicker_ = new ProfilePickerView(app_, toolBar_);
    regionPicker_ = new RegionPickerView(app_, selectedService_, toolBar_);
    toolBar_->addWidget(profilePicker_);
    toolBar_->addWidget(regionPicker_);
    addToolBar(Qt::TopToolBarArea, toolBar_);

    // While a sign-in runs, this window shows the sign-in sheet (as every other main window and
    // Settings do); dismissing it cancels the sign-in everywhere.
    signInPresenter_ = new SSOSignInSheetPresenter(app_, this);

    sidebar_->setSelectedService(selectedService_);
    sidebar_->setSelection(selectedNavItem_);
    connect(sidebar_, &SidebarView::serviceChosen, this, &ContentView::chooseService);
    connect(sidebar_, &SidebarView::selectionChosen, this, &ContentView::chooseNavItem);
    connect(&app_, &AppViewModel::pendingNavigationChanged, this,
            [this] { handlePendingNavigation(app_.pendingNavigation()); });

    updateDetail();
}

ContentView::~ContentView() = default;

void ContentView::chooseService(AWSService service) {
    if (service == selectedService_) return;
    setSelectedService(service);
    serviceChanged(service);
}

void ContentView::chooseNavItem(std::optional<NavigationItem> item) {
    // The sidebar lists only the selected service's screens.
    if (item && item->service() != selectedService_) return;
    selectedNavItem_ = item;
    sidebar_->setSelection(selectedNavItem_);
    updateDetail();
}

void ContentView::setSelectedService(AWSService service) {
    selectedService_ = service;
    sidebar_->setSelectedService(service);
    regionPicker_->setSelectedService(service);
}

void ContentView::serviceChanged(AWSService service) {
    if (!selectedNavItem_ || selectedNavItem_->service() != service) {
        const std::vector<NavigationItem> items = service.navigationItems();
        selectedNavItem_ = items.empty() ? std::nullopt : std::optional<NavigationItem>(items.front());
    }
    sidebar_->setSelection(selectedNavItem_);
    updateDetail();
}

void ContentView::handlePendingNavigation(const std::optional<NavigationRequest>& request) {
    if (request == seenRequest_) return;
    seenRequest_ = request;
    if (!request) return;
    const AWSService target = request->navItem.service();
    const bool serviceDiffers = target != selectedService_;
    if (serviceDiffers) setSelectedService(target);
    selectedNavItem_ = request->navItem;
    // The service-change step keeps the requested screen: it belongs to the new service.
    if (serviceDiffers) {
        serviceChanged(target);
    } else {
        sidebar_->setSelection(selectedNavItem_);
        updateDetail();
    }
    // The request stays pending: the target screen clears it once it has selected the resource.
}

void ContentView::updateDetail() {
    if (detail_ && shownNavItem_ == selectedNavItem_) return;

    if (detail_) {
        QWidget* old = detail_;
        detail_ = nullptr;
        detailColumn_->layout()->removeWidget(old);
        old->hide();
        // Later rather than now: the old screen may be the one whose signal led here.
        old->deleteLater();
    }

    QWidget* screen = nullptr;
    if (selectedNavItem_) {
        screen = makeScreen(*selectedNavItem_, app_, detailColumn_);
    } else {
        screen = new ScreenPlaceholderView(QStringLiteral("cloud"), QStringLiteral("Select a Service"),
                                           QStringLiteral("Choose a service from the sidebar."), detailColumn_);
    }
    shownNavItem_ = selectedNavItem_;
    detail_ = screen;
    detailColumn_->layout()->addWidget(screen);
    screen->show();
    emit detailChanged(screen);
}

void ContentView::refreshTitle() {
    QString title = QStringLiteral("Pelko");
    if (const auto& profile = app_.selectedProfile()) {
        title += QStringLiteral(" \u2014 ") + qs(profile->name);
        if (const std::optional<QString> account = app_.selectedAccountId()) title += QStringLiteral(" (%1)").arg(*account);
    }
    setWindowTitle(title);
}

}  // namespace pelko
