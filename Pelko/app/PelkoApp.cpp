#include "Pelko/app/PelkoApp.h"

#include "Pelko/app/CheckForUpdatesView.h"
#include "Pelko/app/CheckForUpdatesViewModel.h"
#include "Pelko/app/CommandLine.h"
#include "Pelko/app/ContentView.h"
#include "Pelko/app/MfaCodePrompter.h"
#include "Pelko/app/Updater.h"
#include "Pelko/aws/RequestLibraries.h"
#include "Pelko/models/ProcessMemory.h"
#include "Pelko/views/shell/AboutView.h"
#include "Pelko/views/shell/Appearance.h"
#include "Pelko/views/frame/AccessibleRoles.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/Modules.h"
#include "Pelko/views/frame/ButtonKeys.h"
#include "Pelko/views/frame/PlainToolTips.h"
#include "Pelko/views/profiles/SettingsWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QDeadlineTimer>
#include <QEvent>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <fontconfig/fontconfig.h>

#include <functional>
#include <thread>
#include <utility>

#ifndef PELKO_VERSION
#define PELKO_VERSION "1.0"
#endif
#ifndef PELKO_DESKTOP_ID
#define PELKO_DESKTOP_ID "example.pelko.Pelko"
#endif

namespace pelko {

namespace {

// `pelko --check-modules`, for checking an installation: once the first window is on screen,
// opens every module the program otherwise opens on first use, prints the window's title and the
// file of each module, and quits; the exit status is 0 when the window showed and every module
// opened.
void checkModulesOnceShown(const PelkoApp& pelko, QDeadlineTimer deadline) {
    const QList<ContentView*> windows = pelko.windows();
    const bool shown = !windows.isEmpty() && windows.first()->windowHandle() &&
                       windows.first()->windowHandle()->isExposed();
    if (!shown && !deadline.hasExpired()) {
        QTimer::singleShot(20, qApp, [&pelko, deadline] { checkModulesOnceShown(pelko, deadline); });
        return;
    }
    QTextStream out(stdout);
    int status = 0;
    if (shown) {
        out << "window: " << windows.first()->windowTitle() << '\n';
    } else {
        out << "window: not shown\n";
        status = 1;
    }
    const std::pair<const char*, const char*> modules[] = {
        {"charts", "pelkoMakeDailyCostChart"},
        {"network", "pelkoCreateFeedFetcher"},
    };
    for (const auto& [name, symbol] : modules) {
        QString error;
        if (moduleSymbol(name, symbol, &error)) {
            out << "module " << name << ": " << modulePath(name) << '\n';
        } else {
            out << "module " << name << " missing: " << error << '\n';
            status = 1;
        }
    }
    out.flush();
    QCoreApplication::exit(status);
}

// Calls `then` once, right after the first time `window` has been exposed (and so painted).
class OnFirstExpose : public QObject {
public:
    OnFirstExpose(QWindow* window, std::function<void()> then) : QObject(window), then_(std::move(then)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && window->isExposed() && then_) {
            window->removeEventFilter(this);
            // After the expose has been handled: its paint goes first.
            QTimer::singleShot(0, this, [this] {
                std::exchange(then_, nullptr)();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> then_;
};

}  // namespace

PelkoApp::PelkoApp(AppViewModel::Dependencies dependencies, QObject* parent) : QObject(parent) {
    captureStartupAppearance();
    // The sheet opens over the window the user is working in, else the newest main window. Made
    // before the state, whose restored profile's account is asked for on a worker at once: a role
    // that needs a code finds the prompt there, however soon the worker gets to it.
    mfaCodePrompter_ = std::make_unique<MfaCodePrompter>([this]() -> QWidget* {
        if (QWidget* active = QApplication::activeWindow()) return active;
        const QList<ContentView*> open = windows();
        return open.isEmpty() ? nullptr : open.last();
    });
    // The state: creating it loads the profiles and statuses and restores the saved choices, so the
    // first window opens with them.
    appViewModel_ = std::make_unique<AppViewModel>(std::move(dependencies));
    updater_ = std::make_unique<Updater>(appViewModel_->preferences(), QStringLiteral(PELKO_VERSION));
    updater_->start();
    checkForUpdatesViewModel_ = std::make_unique<CheckForUpdatesViewModel>(*updater_);

    createActions();
    connect(appViewModel_.get(), &AppViewModel::appearanceChanged, this, &PelkoApp::applyAppearance);
    applyAppearance();
    // Coming back to the application after working in a terminal: a change the watcher could not
    // see (a file system without change notices) is found by its stamps.
    if (appViewModel_->followsSharedFiles()) {
        connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) appViewModel_->checkSharedFiles();
        });
    }
}

PelkoApp::~PelkoApp() {
    const QList<QPointer<ContentView>> windows = std::exchange(windows_, {});
    for (const QPointer<ContentView>& window : windows) {
        if (!window) continue;
        window->disconnect(this);
        delete window.data();
    }
    delete settingsWindow_.data();
    delete aboutWindow_.data();
}

void PelkoApp::createActions() {
    newWindowAction_ = new QAction(QStringLiteral("New Window"), this);
    newWindowAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(newWindowAction_, &QAction::triggered, this, [this] { newWindow(); });

    closeWindowAction_ = new QAction(QStringLiteral("Close Window"), this);
    closeWindowAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    connect(closeWindowAction_, &QAction::triggered, this, [] {
        if (QWidget* window = QApplication::activeWindow()) window->close();
    });

    settingsAction_ = new QAction(pelkoIcon(QStringLiteral("gearshape")), QStringLiteral("Settings..."), this);
    settingsAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    settingsAction_->setMenuRole(QAction::PreferencesRole);
    connect(settingsAction_, &QAction::triggered, this, &PelkoApp::openSettings);
    // "Manage Profiles..." of any window, and of a screen that has no profile to show.
    connect(appViewModel_.get(), &AppViewModel::settingsRequested, this, &PelkoApp::openSettings);

    quitAction_ = new QAction(QStringLiteral("Quit"), this);
    quitAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quitAction_->setMenuRole(QAction::QuitRole);
    connect(quitAction_, &QAction::triggered, this, [] {
        QApplication::closeAllWindows();
        QApplication::quit();
    });

    aboutAction_ = new QAction(pelkoIcon(QStringLiteral("info.circle")), QStringLiteral("About Pelko"), this);
    aboutAction_->setMenuRole(QAction::NoRole);
    connect(aboutAction_, &QAction::triggered, this, &PelkoApp::openAbout);

    checkForUpdatesView_ = new CheckForUpdatesView(*checkForUpdatesViewModel_, this);
}

QAction* PelkoApp::checkForUpdatesAction() const { return checkForUpdatesView_; }

void PelkoApp::populateMenuBar(ContentView* window) {
    QMenuBar* menuBar = window->menuBar();
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    file->addAction(newWindowAction_);
    file->addAction(closeWindowAction_);
    file->addSeparator();
    file->addAction(settingsAction_);
    file->addSeparator();
    file->addAction(quitAction_);

    // The window's own pickers.
    QMenu* view = menuBar->addMenu(QStringLiteral("&View"));
    view->addAction(window->serviceAction());
    view->addAction(window->profileAction());
    view->addAction(window->regionAction());

    QMenu* help = menuBar->addMenu(QStringLiteral("&Help"));
    help->addAction(aboutAction_);
    help->addAction(checkForUpdatesView_);
}

ContentView* PelkoApp::newWindow() {
    auto* window = new ContentView(*appViewModel_);
    window->setAttribute(Qt::WA_DeleteOnClose);
    populateMenuBar(window);
    placeWindow(window);
    windows_.append(window);
    connect(window, &QObject::destroyed, this, &PelkoApp::windowClosed);
    window->installEventFilter(this);
    window->show();
    openRequestLibrariesOnceShown(window);
    return window;
}

void PelkoApp::placeWindow(ContentView* window) {
    const QList<ContentView*> open = windows();
    if (open.isEmpty()) {
        if (!window->restoreGeometryFromPreferences()) window->resize(1200, 760);
        return;
    }
    // A step down and right of the newest window, so that both can be seen; back to the top left
    // of the screen when the step would take its title bar near the screen's edge.
    const ContentView* newest = open.last();
    constexpr int kStep = 28;
    constexpr int kReachable = 120;
    window->resize(newest->size());
    QPoint position = newest->pos() + QPoint(kStep, kStep);
    if (const QScreen* screen = newest->screen()) {
        const QRect area = screen->availableGeometry();
        if (position.x() > area.right() - kReachable || position.y() > area.bottom() - kReachable) {
            position = area.topLeft();
        }
    }
    window->move(position);
}

bool PelkoApp::eventFilter(QObject* watched, QEvent* event) {
    // The first window's size and position are the ones the next run opens with.
    if (event->type() == QEvent::Close) {
        const QList<ContentView*> open = windows();
        if (!open.isEmpty() && open.first() == watched) open.first()->saveGeometryToPreferences();
    }
    return QObject::eventFilter(watched, event);
}

void PelkoApp::openRequestLibrariesOnceShown(QWidget* window) {
    if (requestLibrariesAsked_ || !window->windowHandle()) return;
    requestLibrariesAsked_ = true;
    // Opened while nothing waits for them, and not while the first window's own libraries (platform
    // plugins, fonts) are being loaded: the dynamic loader serialises every open.
    new OnFirstExpose(window->windowHandle(), [this] { requestLibraries_ = std::jthread(&aws::openRequestLibraries); });
}

QList<ContentView*> PelkoApp::windows() const {
    QList<ContentView*> open;
    for (const QPointer<ContentView>& window : windows_) {
        if (window) open.append(window.data());
    }
    return open;
}

void PelkoApp::windowClosed() {
    windows_.removeIf([](const QPointer<ContentView>& window) { return window.isNull(); });
    if (windows_.isEmpty() && quitWhenLastWindowCloses_) {
        if (settingsWindow_) settingsWindow_->close();
        if (aboutWindow_) aboutWindow_->close();
        QApplication::quit();
    }
}

void PelkoApp::openSettings() {
    if (!settingsWindow_) settingsWindow_ = new SettingsWindow(*appViewModel_);
    settingsWindow_->present();
}

void PelkoApp::openAbout() {
    if (!aboutWindow_) {
        auto* window = new QDialog;
        window->setObjectName(QStringLiteral("about"));
        window->setWindowTitle(QStringLiteral("About Pelko"));
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSizeConstraint(QLayout::SetFixedSize);  // the window takes the content's size
        layout->addWidget(new AboutView(window));
        aboutWindow_ = window;
    }
    aboutWindow_->show();
    aboutWindow_->raise();
    aboutWindow_->activateWindow();
}

void PelkoApp::applyAppearance() {
    pelko::applyAppearance(appViewModel_->appearance());
}

int PelkoApp::run(int argc, char** argv) {
    // Before anything opens the display: --help and --version answer in a terminal without one.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine commandLine = parseCommandLine(arguments);
    if (const int status = answerCommandLine(commandLine); status >= 0) return status;

    configureHeap();
    // fontconfig reads its configuration and font caches (some milliseconds) the first time Qt asks
    // for a font, on the UI thread. Read on a thread of its own while QApplication opens the display,
    // the first window's texts are measured that much sooner. Joined before any widget exists, so
    // Qt's first call finds it loaded.
    std::jthread fontconfig([] { FcInit(); });
    QApplication app(argc, argv);
    fontconfig.join();
    QApplication::setApplicationName(QStringLiteral("Pelko"));
    QApplication::setOrganizationName(QStringLiteral("Pelko"));
    QApplication::setApplicationVersion(QStringLiteral(PELKO_VERSION));
    // The launcher entry the windows belong to (its icon and name in docks and task switchers).
    QGuiApplication::setDesktopFileName(QStringLiteral(PELKO_DESKTOP_ID));
    QApplication::setQuitOnLastWindowClosed(false);
    installIconTheme();
    installPlainToolTips();
    installReturnPressesButtons();
    installAccessibleRoles();

    AppViewModel::Dependencies dependencies;
    dependencies.lookUpAccountIds = true;
    dependencies.followSharedFiles = true;
    PelkoApp pelko(std::move(dependencies));
    pelko.setQuitWhenLastWindowCloses(true);
    pelko.newWindow();
    // The icon (an SVG drawn at every size the window manager may show) once the window is up: the
    // window need not wait for it.
    QTimer::singleShot(0, &app, [] { QApplication::setWindowIcon(AboutView::appIcon()); });
    if (commandLine.checkModules) {
        checkModulesOnceShown(pelko, QDeadlineTimer(30'000));
    }
    return app.exec();
}

}  // namespace pelko

#include "moc_PelkoApp.cpp"
