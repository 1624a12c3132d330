// Run by `scripts/demo` in place of the app (the demo test): the application as it starts, on the
// demo profile the script names through the environment, showing the EC2 instances, the S3 buckets
// and the DynamoDB tables in its window. Exits 0 once each screen shows its demo rows, 1 (saying
// which screen did not) when one has not within two minutes.
//
// With `--screenshot FILE` it also saves the window, as the EC2 screen shows the demo instances, as
// a PNG image (scripts/screenshot: the screenshot of the AppStream metainfo).

#include "Pelko/app/ContentView.h"
#include "Pelko/app/PelkoApp.h"
#include "Pelko/models/AWSService.h"
#include "Pelko/views/frame/Icons.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QDeadlineTimer>
#include <QPixmap>
#include <QThread>

#include <cstdio>
#include <vector>

namespace {

using namespace pelko;

// Whether a table of the screen shows `text` in one of its cells.
bool shows(const QWidget* screen, const QString& text) {
    if (screen == nullptr) return false;
    for (const QAbstractItemView* view : screen->findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        if (model == nullptr || !view->isVisibleTo(screen)) continue;
        for (int row = 0; row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column)
                if (model->index(row, column).data(Qt::DisplayRole).toString() == text) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelko"));
    QApplication::setOrganizationName(QStringLiteral("Pelko"));
    // The symbols the window shows, as the app draws them (PelkoApp::run).
    installIconTheme();

    AppViewModel::Dependencies dependencies;
    dependencies.lookUpAccountIds = true;
    PelkoApp pelko(std::move(dependencies));
    ContentView* window = pelko.newWindow();
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype screenshotAt = arguments.indexOf(QStringLiteral("--screenshot"));
    const QString screenshot = screenshotAt >= 0 && screenshotAt + 1 < arguments.size() ? arguments.at(screenshotAt + 1) : QString();

    struct Screen {
        AWSService service;
        QString row;
    };
    const std::vector<Screen> screens = {
        {AWSService::ec2, QStringLiteral("web-1")},
        {AWSService::s3, QStringLiteral("demo-website-assets")},
        {AWSService::dynamoDB, QStringLiteral("demo-orders")},
    };
    for (const Screen& screen : screens) {
        window->chooseService(screen.service);
        window->chooseNavItem(screen.service.navigationItems().front());
        const QDeadlineTimer deadline(120'000);
        while (!shows(window->detail(), screen.row) && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(20);
        }
        const QString name = QString::fromStdString(std::string(screen.service.title()));
        if (!shows(window->detail(), screen.row)) {
            std::fprintf(stderr, "demo check: the %s screen does not show \"%s\"\n", qPrintable(name),
                         qPrintable(screen.row));
            return 1;
        }
        std::printf("demo check: the %s screen shows \"%s\"\n", qPrintable(name), qPrintable(screen.row));
        if (!screenshot.isEmpty() && screen.service == AWSService::ec2) {
            // The rows that just arrived painted, the first one chosen so the inspector shows it.
            if (auto* table = window->detail()->findChild<QAbstractItemView*>(); table && table->model()) {
                table->setCurrentIndex(table->model()->index(0, 0));
            }
            QCoreApplication::processEvents();
            if (!window->grab().save(screenshot, "PNG")) {
                std::fprintf(stderr, "demo check: could not write %s\n", qPrintable(screenshot));
                return 1;
            }
            std::printf("demo check: saved the window as %s\n", qPrintable(screenshot));
        }
    }
    return 0;
}
