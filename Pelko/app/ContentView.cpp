#include "Pelko/app/ContentView.h"

#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/profiles/ProfilePickerView.h"
#include "Pelko/views/profiles/RegionPickerView.h"
#include "Pelko/views/profiles/SSOSignInSheet.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "Pelko/views/shell/ScreenPlaceholderView.h"
#include "Pelko/views/shell/SidebarView.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QListWidget>
#include <QMenu>
#include <QSettings>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

constexpr const char* kGeometryKey = "workspace/windowGeometry";
constexpr const char* kSidebarWidthKey = "workspace/sidebarWidth";

// Where a screen's list layout is kept: one entry per list of the screen, by the screen's id.
QString screenLayoutKey(NavigationItem item, qsizetype index) {
    QString key = QStringLiteral("workspace/screens/") + qs(item.rawValue());
    if (index > 0) key += QStringLiteral(" #%1").arg(index + 1);
    return key;
}

// The screen's name with its service's, unless it already says it ("IAM Users", "EC2 Instances").
QString screenTitle(NavigationItem item) {
    const QString service = qs(item.service().title());
    const QString title = qs(item.title());
    return title.startsWith(service) ? title : service + QLatin1Char(' ') + title;
}

// Opens a picker's menu under it without waiting for it to close, the focus on the picker.
void openPickerMenu(QToolButton* picker) {
    if (!picker->isEnabled() || !picker->menu()) return;
    picker->setFocus(Qt::ShortcutFocusReason);
    picker->menu()->popup(picker->mapToGlobal(QPoint(0, picker->height())));
}

}  // namespace

ContentView::ContentView(AppViewModel& app, QWidget* parent)
    : QMainWindow(parent), app_(app), seenRequest_(app.pendingNavigation()) {
    refreshTitle();
    // The title names the account a destructive action would hit, once STS has said which it is.
    connect(&app_, &AppViewModel::selectedProfileChanged, this, &ContentView::refreshTitle);
    connect(&app_, &AppViewModel::accountIdChanged, this, &ContentView::refreshTitle);
    connect(&app_, &AppViewModel::selectedRegionChanged, this, &ContentView::refreshTitle);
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

    if (const QVariant width = app_.preferences().value(QString::fromLatin1(kSidebarWidthKey)); width.isValid()) {
        const int saved = width.toInt();
        if (saved > 0) splitter_->setSizes({saved, kMinimumWidth});
    }

    // The pickers from the keyboard, with the focus on them as a click would leave it.
    serviceAction_ = new QAction(QStringLiteral("Service..."), this);
    serviceAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(serviceAction_, &QAction::triggered, this, [this] {
        QComboBox* picker = sidebar_->servicePicker();
        picker->setFocus(Qt::ShortcutFocusReason);
        picker->showPopup();
    });
    profileAction_ = new QAction(QStringLiteral("Profile..."), this);
    profileAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    connect(profileAction_, &QAction::triggered, this, [this] { openPickerMenu(profilePicker_); });
    regionAction_ = new QAction(QStringLiteral("Region..."), this);
    regionAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    connect(regionAction_, &QAction::triggered, this, [this] { openPickerMenu(regionPicker_); });
    for (QAction* action : {serviceAction_, profileAction_, regionAction_}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }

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
    regionAction_->setEnabled(regionPicker_->isEnabled());
}

ContentView::~ContentView() = default;

void ContentView::keyPressEvent(QKeyEvent* event) {
    // A widget that takes Tab itself (a text editor, a table) hands Ctrl+Tab on: the focus moves to
    // the next part of the window, as Tab does elsewhere.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && (modifiers & Qt::ControlModifier) &&
        !(modifiers & (Qt::AltModifier | Qt::MetaModifier))) {
        const bool back = event->key() == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier);
        focusNextPrevChild(!back);
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void ContentView::closeEvent(QCloseEvent* event) {
    saveWorkspace();
    QMainWindow::closeEvent(event);
}

void ContentView::saveWorkspace() {
    QSettings& preferences = app_.preferences();
    if (sidebar_->width() > 0) preferences.setValue(QString::fromLatin1(kSidebarWidthKey), splitter_->sizes().value(0));
    saveScreenLayout();
    preferences.sync();
}

void ContentView::saveGeometryToPreferences() {
    QSettings& preferences = app_.preferences();
    preferences.setValue(QString::fromLatin1(kGeometryKey), saveGeometry());
    preferences.sync();
}

bool ContentView::restoreGeometryFromPreferences() {
    const QByteArray geometry = app_.preferences().value(QString::fromLatin1(kGeometryKey)).toByteArray();
    return !geometry.isEmpty() && restoreGeometry(geometry);
}

void ContentView::saveScreenLayout() {
    if (!detail_ || !shownNavItem_) return;
    QSettings& preferences = app_.preferences();
    const QList<ListScreenFrame*> frames = detail_->findChildren<ListScreenFrame*>();
    for (qsizetype i = 0; i < frames.size(); ++i) {
        preferences.setValue(screenLayoutKey(*shownNavItem_, i), frames[i]->layoutState());
    }
}

void ContentView::restoreScreenLayout() {
    if (!detail_ || !shownNavItem_) return;
    const QList<ListScreenFrame*> frames = detail_->findChildren<ListScreenFrame*>();
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const QVariant state = app_.preferences().value(screenLayoutKey(*shownNavItem_, i));
        if (state.isValid()) frames[i]->restoreLayoutState(state.toMap());
    }
}

void ContentView::orderFocusChain() {
    // Profile and region, then the sidebar (service picker, screen list), then the screen, which
    // orders its own parts.
    setTabOrder(profilePicker_, regionPicker_);
    setTabOrder(regionPicker_, sidebar_->servicePicker());
    setTabOrder(sidebar_->servicePicker(), sidebar_->screenList());
}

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
    regionAction_->setEnabled(regionPicker_->isEnabled());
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
        saveScreenLayout();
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
    restoreScreenLayout();
    orderFocusChain();
    refreshTitle();
    emit detailChanged(screen);
}

void ContentView::refreshTitle() {
    // "Pelko — dev (123456789012) — eu-west-1 — EC2 Instances"
    QString title = QStringLiteral("Pelko");
    const QString separator = QStringLiteral(" \u2014 ");
    if (const auto& profile = app_.selectedProfile()) {
        title += separator + qs(profile->name);
        if (const std::optional<QString> account = app_.selectedAccountId()) title += QStringLiteral(" (%1)").arg(*account);
    }
    if (shownNavItem_) {
        const AWSService service = shownNavItem_->service();
        title += separator + (RegionPickerView::isGlobalService(service) ? QStringLiteral("Global")
                                                                          : qs(app_.selectedRegionId()));
        title += separator + screenTitle(*shownNavItem_);
    }
    setWindowTitle(title);
}

}  // namespace pelko

#include "moc_ContentView.cpp"
