#pragma once
// What the screen tests share: the application state a screen is built on (the profiles of the
// routed fake's temporary HOME, "work" selected, region eu-west-1, preferences in a temporary
// file), and helpers to read menus and tables and to click headers as the user does.

#include "Pelko/models/AWSRegion.h"
#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "support/ui/RoutedFakeAws.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>

namespace pelko::test {

class TestApp {
public:
    // `lookUpAccountIds`: the selected profile's account is asked of STS (GetCallerIdentity), as the
    // application does.
    explicit TestApp(RoutedFakeAws& aws, const char* profile = "work", bool lookUpAccountIds = false) {
        AppViewModel::Dependencies deps;
        deps.lookUpAccountIds = lookUpAccountIds;
        deps.preferences = std::make_shared<QSettings>(dir_.filePath("preferences.ini"), QSettings::IniFormat);
        deps.homeDir = aws.homePath();
        deps.openURL = [](const QUrl&) {};
        app = std::make_unique<AppViewModel>(deps);
        app->setSelectedRegion(*AWSRegion::fromRawValue("eu-west-1"));
        select(profile);
    }
    // nullptr: no profile.
    void select(const char* profile) {
        if (!profile) {
            app->setSelectedProfile(std::nullopt);
            return;
        }
        for (const AWSProfile& p : app->profiles()) {
            if (p.name == profile) app->setSelectedProfile(p);
        }
    }

    std::unique_ptr<AppViewModel> app;

private:
    QTemporaryDir dir_;
};

// The texts of a menu's actions ("-" for a separator, "name >" for a submenu).
inline QStringList menuTexts(const QMenu& menu) {
    QStringList texts;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) texts << "-";
        else if (action->menu()) texts << action->text() + " >";
        else texts << action->text();
    }
    return texts;
}

inline QAction* menuAction(const QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == text) return action;
    }
    return nullptr;
}

// The texts of one column, in table order.
inline QStringList columnTexts(const QTableView* table, int column) {
    QStringList texts;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        texts << table->model()->index(row, column).data().toString();
    }
    return texts;
}

// The column titles of a table, left to right.
inline QStringList headerTexts(const QTableView* table) {
    QStringList result;
    for (int c = 0; c < table->model()->columnCount(); ++c)
        result << table->model()->headerData(c, Qt::Horizontal).toString();
    return result;
}

// Clicks the button of a message box with that text (a confirmation's "Delete").
inline void clickMessageBoxButton(QMessageBox* box, const QString& text) {
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == text) button->click();
    }
}

// Clicks a header section as the user does.
inline void clickHeader(QTableView* table, int section);

}  // namespace pelko::test

#include <QHeaderView>
#include <QTest>

inline void pelko::test::clickHeader(QTableView* table, int section) {
    QHeaderView* header = table->horizontalHeader();
    const int x = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}
