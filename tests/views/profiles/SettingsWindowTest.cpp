/*
 * Works the Settings window from outside: its General tab, its profile table and the menus, forms,
 * confirmations and alerts that open from it. The window is a view on the application's state, so
 * tests change either side and check that the other follows, together with the files and stored
 * preferences. The fixture lists profiles of several credential kinds and signs in a shared
 * session before the window opens. Dialogs are reached through accessors that give null when none
 * is open, and tests run posted deletions before relying on that after a close.
 */
#include "Pelko/views/profiles/SettingsWindow.h"

#include "Pelko/aws/CachedSSOToken.h"
#include "app/ShellTestSupport.h"
#include "views/frame/FrameTestSupport.h"
#include "Pelko/views/profiles/AddSSOProfileSheet.h"
#include "Pelko/views/profiles/ProfileFormView.h"
#include "Pelko/views/profiles/SSOSignInSheet.h"
#include "Pelko/views/frame/ErrorBannerView.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/viewmodels/app/SSOSetupViewModel.h"
#include "support/ui/Found.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>

namespace pelko {
namespace {

using test::ShellFixture;
using namespace std::chrono_literals;

// Deletions posted by closed dialogs wait for an event loop, which these tests do not run; until
// they are delivered, a closed form or alert may still be there.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Profiles of every credential kind, beyond the shared sample.
const std::string kMoreConfig = std::string(test::kSampleConfig) +
                                "\n[profile web]\nrole_arn = arn:aws:iam::1:role/web\nweb_identity_token_file = /tmp/token\n"
                                "\n[profile proc]\ncredential_process = /bin/true\nregion = moon-1\n"
                                "\n[profile bare]\nregion = eu-west-1\n"
                                "\n[profile orphan]\nsso_session = missing\n";

// A menu as text: "-" for a separator, " (disabled)" after a disabled item.
std::vector<std::string> describe(const QMenu& menu) {
    std::vector<std::string> out;
    // A disabled item is marked rather than left out, so one comparison covers the order, the
    // wording and the state of a whole menu: the default profile gives "Edit", "-", "Delete
    // (disabled)".
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) out.push_back("-");
        else out.push_back(action->text().toStdString() + (action->isEnabled() ? "" : " (disabled)"));
    }
    return out;
}

// A double click as the windowing system delivers it: press, release, press, double click, release.
void doubleClick(QWidget* target, const QPoint& position) {
    // The first click supplies the opening press and release. The double click event needs both
    // the widget position and the screen position, hence mapToGlobal below; sendEvent handles it
    // before returning.
    QTest::mouseClick(target, Qt::LeftButton, {}, position);
    QTest::mousePress(target, Qt::LeftButton, {}, position);
    const QPointF local(position);
    QMouseEvent event(QEvent::MouseButtonDblClick, local, target->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
    QTest::mouseRelease(target, Qt::LeftButton, {}, position);
}

// Gives null when no item has this exact text, dots included; where texts repeat, the first wins.
// Use the result while the menu is alive.
QAction* actionNamed(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions())
        if (action->text() == text) return action;
    return nullptr;
}

// Holds one app with one Settings window on it. The pointer to the profiles tab is borrowed from
// the window, so a test that rebuilds the window must fetch it again.
class SettingsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        fx.home().writeAwsFile("credentials", test::kSampleCredentials);
        fx.home().writeAwsFile("config", kMoreConfig);
        // Written before the app is made, so the first statuses already count the token.
        fx.writeToken("corp", 2h);  // sso-a and sso-b are signed in; legacy is not
        app = fx.makeApp();
        window = std::make_unique<SettingsWindow>(*app);
        window->present();
        profiles = window->profilesView();
    }
    void TearDown() override {
        // Stops a sign-in a test may have left running, then destroys the window ahead of the app
        // it shows.
        app->cancelSignIn();
        window.reset();
        test::drainAsync();
        flushDeletes();
    }

    int rowOf(const QString& name) const {
        for (int row = 0; row < profiles->table()->rowCount(); ++row)
            if (profiles->table()->item(row, ProfileSettingsView::nameColumn)->text() == name) return row;
        return -1;
    }
    QTableWidgetItem* cell(const QString& name, int column) const {
        const int row = rowOf(name);
        return row < 0 ? nullptr : profiles->table()->item(row, column);
    }
    void select(const QString& name) {
        // An unknown name gives row -1, which is no row of the table; the check on the view's own
        // selection then fails and names the profile.
        profiles->table()->selectRow(rowOf(name));
        ASSERT_EQ(profiles->selectedProfileId().value_or("<none>"), name);
    }
    std::vector<std::string> menuFor(const QString& name) {
        std::unique_ptr<QMenu> menu(profiles->profileMenu(name));
        return describe(*menu);
    }

    ShellFixture fx;
    std::unique_ptr<AppViewModel> app;
    std::unique_ptr<SettingsWindow> window;
    ProfileSettingsView* profiles = nullptr;
};

TEST_F(SettingsWindowTest, TabsFollowTheApplicationStateBothWays) {
    QTabWidget* tabs = window->tabs();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "General");
    EXPECT_EQ(tabs->tabText(1), "Profiles");
    EXPECT_EQ(window->size(), QSize(550, 400));
    EXPECT_EQ(tabs->currentIndex(), 0);

    app->setSelectedSettingsTab(AppViewModel::SettingsTab::profiles);
    EXPECT_EQ(tabs->currentIndex(), 1);
    tabs->setCurrentIndex(0);
    EXPECT_EQ(app->selectedSettingsTab(), AppViewModel::SettingsTab::general);

    // "Manage Profiles..." sets the tab before it opens the window.
    window->hide();
    // Set while the window is hidden, so the tab has to be right when it appears and not only
    // while it is on screen.
    app->setSelectedSettingsTab(AppViewModel::SettingsTab::profiles);
    window->present();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(tabs->currentIndex(), 1);
}

TEST_F(SettingsWindowTest, GeneralTabWritesEveryChoiceAndNotifiesOnlyChanges) {
    GeneralSettingsView* general = window->generalView();
    QComboBox* appearance = general->appearancePicker();
    QComboBox* region = general->regionPicker();
    EXPECT_EQ(appearance->currentText(), "System");
    ASSERT_EQ(region->count(), 34);
    EXPECT_EQ(region->itemText(0), "US East (N. Virginia)");
    EXPECT_EQ(region->itemText(33), "South America (Sao Paulo)");
    EXPECT_EQ(region->currentText(), "US East (N. Virginia)");

    // Created after the window is up, so that start-up does not count; the expected sizes below
    // are running totals.
    QSignalSpy appearanceChanged(app.get(), &AppViewModel::appearanceChanged);
    QSignalSpy regionChanged(app.get(), &AppViewModel::selectedRegionChanged);

    general->chooseAppearance(appearance->findText(QStringLiteral("Dark")));
    EXPECT_EQ(app->appearance(), AppViewModel::Appearance::dark);
    EXPECT_EQ(fx.preference("appearance"), "dark");
    EXPECT_EQ(appearanceChanged.size(), 1);

    // The region already selected: written again, nobody notified.
    general->chooseRegion(0);
    // Index 0 is US East (N. Virginia), already selected. The stored preference shows that the
    // choice was written even though no signal came.
    EXPECT_EQ(regionChanged.size(), 0);
    EXPECT_EQ(fx.preference("selectedRegionId"), "us-east-1");
    general->chooseRegion(region->findText(QStringLiteral("Europe (Ireland)")));
    EXPECT_EQ(app->selectedRegion(), AWSRegion::euWest1);
    EXPECT_EQ(regionChanged.size(), 1);
    EXPECT_EQ(fx.preference("selectedRegionId"), "eu-west-1");

    // The pickers follow changes made elsewhere.
    app->setSelectedRegion(AWSRegion::apSoutheast2);
    EXPECT_EQ(region->currentText(), "Asia Pacific (Sydney)");
    // A region the app does not list is shown as itself, never as another region.
    app->setSelectedRegionId("mars-north-1");
    EXPECT_EQ(region->currentText(), "mars-north-1 (unknown region)");
    // The picker gets an extra entry for it, 34 + 1 = 35, which is dropped again once a listed
    // region is selected.
    EXPECT_EQ(region->count(), 35);
    app->setSelectedRegion(AWSRegion::mxCentral1);
    EXPECT_EQ(region->currentText(), "Mexico (Central)");
    EXPECT_EQ(region->count(), 34) << "the unknown entry goes with it";
    app->setAppearance(AppViewModel::Appearance::light);
    EXPECT_EQ(appearance->currentText(), "Light");
}

TEST_F(SettingsWindowTest, ProfilesTableShowsEveryProfileWithItsCredentialsAndSession) {
    QTableWidget* table = profiles->table();
    QStringList headers;
    for (int c = 0; c < table->columnCount(); ++c) headers << table->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headers.join(", "), "Name, Region, Credentials, Session");
    // The rows keep a set order, with default first and the rest by name; sorting by a header
    // would break that.
    EXPECT_FALSE(table->isSortingEnabled());

    QStringList names;
    for (int row = 0; row < table->rowCount(); ++row) names << table->item(row, 0)->text();
    EXPECT_EQ(names.join(", "), "default, bare, dev, legacy, orphan, proc, role, sso-a, sso-b, web");

    // The texts expected in one row. The session is a prefix, as the expiry that follows it
    // depends on the current time.
    struct Row {
        const char* name;
        const char* region;
        const char* credentials;
        const char* session;
    };
    const std::vector<Row> rows = {
        {"default", "us-east-1", "Access Key", ""},
        {"bare", "eu-west-1", "Not Configured", ""},
        {"dev", "eu-west-1", "Access Key", ""},
        {"legacy", "-", "IAM Identity Center", "Not signed in"},
        {"orphan", "-", "IAM Identity Center", ""},
        {"proc", "moon-1", "Credential Process", ""},
        {"role", "-", "Assumed Role", ""},
        {"sso-a", "-", "IAM Identity Center", "Signed in · expires "},
        {"web", "-", "Web Identity", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(cell(r.name, 0), nullptr);
        EXPECT_EQ(cell(r.name, ProfileSettingsView::regionColumn)->text().toStdString(), r.region);
        EXPECT_EQ(cell(r.name, ProfileSettingsView::credentialsColumn)->text().toStdString(), r.credentials);
        const std::string session = cell(r.name, ProfileSettingsView::sessionColumn)->text().toStdString();
        // An empty text is a prefix of anything, so it needs an exact comparison; the other branch
        // uses rfind at position 0, which is a starts-with test.
        if (*r.session == '\0') EXPECT_EQ(session, "");
        else EXPECT_EQ(session.rfind(r.session, 0), 0u) << session;
        EXPECT_FALSE(cell(r.name, ProfileSettingsView::credentialsColumn)->icon().isNull());
    }
    // Orange marks a session that needs a sign-in: legacy has it, while sso-a, signed in through
    // corp, does not.
    EXPECT_EQ(cell("legacy", ProfileSettingsView::sessionColumn)->foreground().color(), systemColor(SystemColor::orange));
    EXPECT_NE(cell("sso-a", ProfileSettingsView::sessionColumn)->foreground().color(), systemColor(SystemColor::orange));
    EXPECT_EQ(cell("bare", ProfileSettingsView::credentialsColumn)->foreground().color(),
              secondaryTextColor(profiles->palette()))
        << "Not Configured is dimmed";

    // The table follows the statuses as other parts keep them.
    fx.writeToken("https://legacy.example/start", -1h);
    // The token just written ran out an hour ago. It must read as expired, unlike a missing one,
    // which reads as not signed in.
    app->refreshSSOStatuses();
    EXPECT_EQ(cell("legacy", ProfileSettingsView::sessionColumn)->text(), "Session expired");
}

// Idle, the Session column follows time: the relative expiry moves on without the rest of the
// table being rebuilt (the selection stays), then the session expires with no file changed.
TEST_F(SettingsWindowTest, TheSessionColumnFollowsTime) {
    // The fixture's window is tied to the fixture's app, so it goes before the app is replaced
    // below.
    window.reset();
    // The test's clock starts at 09:00, so the token runs until 12:10.
    aws::TimePoint now = std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + 9h;
    const aws::TimePoint expiry = now + 3h + 10min;
    fx.writeTokenExpiringAt("corp", expiry);
    AppViewModel::Dependencies deps = fx.dependencies();
    // The lambda refers to the local variable, so assigning to now moves the app's clock.
    deps.now = [&now] { return now; };
    app = std::make_unique<AppViewModel>(std::move(deps));
    window = std::make_unique<SettingsWindow>(*app);
    window->present();
    profiles = window->profilesView();
    EXPECT_EQ(cell("sso-a", ProfileSettingsView::sessionColumn)->text().toStdString(), "Signed in \u00b7 expires in 3 hours");
    select("dev");

    // 12:10 less 2:50 is 9:20. The 2 hours 50 minutes left read as "2 hours", so the text rounds
    // down.
    now = expiry - 2h - 50min;
    // The token file is untouched since the first check, so the new text comes from the clock
    // alone.
    app->evaluateSSOStatuses();
    EXPECT_EQ(cell("sso-a", ProfileSettingsView::sessionColumn)->text().toStdString(), "Signed in \u00b7 expires in 2 hours");
    EXPECT_EQ(cell("sso-b", ProfileSettingsView::sessionColumn)->text().toStdString(), "Signed in \u00b7 expires in 2 hours");
    EXPECT_EQ(cell("dev", ProfileSettingsView::sessionColumn)->text().toStdString(), "");
    EXPECT_EQ(profiles->selectedProfileId().value_or("<none>"), "dev");

    now = expiry + 1min;
    app->evaluateSSOStatuses();
    EXPECT_EQ(cell("sso-a", ProfileSettingsView::sessionColumn)->text().toStdString(), "Session expired");
    EXPECT_EQ(cell("sso-a", ProfileSettingsView::sessionColumn)->foreground().color(), systemColor(SystemColor::orange));
    // The menu follows as well: an expired session offers a sign-in, where a running one offers
    // Sign Out.
    EXPECT_EQ(menuFor("sso-a").front(), "Sign In...");
}

TEST_F(SettingsWindowTest, ABannerSaysWhyAFileReadAsEmpty) {
    ErrorBannerSlot* slot = profiles->problemBanner();
    EXPECT_TRUE(slot->isHidden()) << "both files were read";
    EXPECT_EQ(slot->banner(), nullptr);

    // The byte FF cannot occur in UTF-8, so the whole file is refused, not just this line.
    fx.home().writeAwsFile("credentials", "[dev]\naws_access_key_id = \xFF\n");
    app->reloadProfiles();
    ASSERT_FALSE(slot->isHidden());
    ASSERT_NE(slot->banner(), nullptr);
    EXPECT_EQ(slot->banner()->objectName(), "profilesProblemBanner");
    EXPECT_EQ(slot->banner()->message().toStdString(),
              "The profiles of " + fx.home().awsDir() + "/credentials are not shown: the file is not valid UTF-8 text.");
    // The row for dev stays in the table because config still names it; with no keys to be read it
    // counts as Not Configured.
    EXPECT_EQ(cell("dev", ProfileSettingsView::credentialsColumn)->text(), "Not Configured");

    fx.home().writeAwsFile("credentials", test::kSampleCredentials);
    app->reloadProfiles();
    EXPECT_TRUE(slot->isHidden());
    EXPECT_EQ(slot->banner(), nullptr);
}

TEST_F(SettingsWindowTest, ContextMenuOffersWhatEachKindAllows) {
    fx.writeToken("https://legacy.example/start", -1h);
    // Makes legacy an expired session, where the fixture leaves it without a token; both states
    // offer Sign In.
    app->refreshSSOStatuses();
    using Items = std::vector<std::string>;
    // Sign Out or Sign In appears for single sign-on profiles, which cannot be edited here but can
    // be deleted. Access Key and Not Configured profiles can be edited and have no session item.
    EXPECT_EQ(menuFor("sso-a"), (Items{"Sign Out", "-", "Edit (disabled)", "-", "Delete"}));
    EXPECT_EQ(menuFor("legacy"), (Items{"Sign In...", "-", "Edit (disabled)", "-", "Delete"}));
    EXPECT_EQ(menuFor("orphan"), (Items{"Sign Out", "-", "Edit (disabled)", "-", "Delete"}))
        << "an SSO profile without settings has no status and offers Sign Out";
    EXPECT_EQ(menuFor("dev"), (Items{"Edit", "-", "Delete"}));
    EXPECT_EQ(menuFor("bare"), (Items{"Edit", "-", "Delete"}));
    EXPECT_EQ(menuFor("default"), (Items{"Edit", "-", "Delete (disabled)"}));
    for (const char* name : {"role", "proc", "web"}) EXPECT_EQ(menuFor(name), (Items{"Edit (disabled)", "-", "Delete"})) << name;
    // An unknown id gives an empty menu, not null, as menuFor dereferences the result.
    EXPECT_EQ(menuFor("Dev"), Items{}) << "ids compare case-sensitively";
}

TEST_F(SettingsWindowTest, SignOutAndSignInFromTheMenu) {
    std::unique_ptr<QMenu> menu(profiles->profileMenu(QStringLiteral("sso-b")));
    actionNamed(*menu, QStringLiteral("Sign Out"))->trigger();
    // Signing out deletes the cached token of the session, which sso-a uses too.
    EXPECT_FALSE(std::filesystem::exists(aws::ssoCacheFileURL("corp", fx.home().path())));
    EXPECT_EQ(cell("sso-a", ProfileSettingsView::sessionColumn)->text(), "Not signed in") << "the session is shared";
    EXPECT_EQ(cell("sso-b", ProfileSettingsView::sessionColumn)->text(), "Not signed in");

    // "Sign Out" of a profile without settings removes nothing.
    fx.writeToken("corp", 2h);
    menu.reset(profiles->profileMenu(QStringLiteral("orphan")));
    actionNamed(*menu, QStringLiteral("Sign Out"))->trigger();
    // The token of corp must survive: a session that is not configured must not be taken for
    // another one.
    EXPECT_TRUE(std::filesystem::exists(aws::ssoCacheFileURL("corp", fx.home().path())));

    menu.reset(profiles->profileMenu(QStringLiteral("legacy")));
    // Starting the sign-in needs no wait: the app has its profile and the sheet is up when trigger
    // returns. TearDown cancels it.
    actionNamed(*menu, QStringLiteral("Sign In..."))->trigger();
    ASSERT_TRUE(app->signingInProfile().has_value());
    EXPECT_EQ(app->signingInProfile()->name, "legacy");
    ASSERT_NE(window->signInSheetPresenter()->sheet(), nullptr) << "Settings shows the sign-in sheet";
    EXPECT_TRUE(window->signInSheetPresenter()->sheet()->isVisible());
}

TEST_F(SettingsWindowTest, DeleteButtonConfirmsAndDeletesButNeverDefault) {
    QToolButton* remove = profiles->deleteButton();
    EXPECT_FALSE(remove->isEnabled()) << "nothing selected";
    EXPECT_EQ(remove->toolTip(), "Delete Profile");
    select(QStringLiteral("default"));
    EXPECT_FALSE(remove->isEnabled());
    // Calls the action directly, past the disabled button, so that the guard in the action itself
    // is tested.
    profiles->deleteSelected();
    EXPECT_EQ(profiles->deleteConfirmation(), nullptr) << "the action checks the name again";

    // The app's selection and the row selected in the table are separate; both are put on dev, so
    // that the deletion has to move the first and clear the second.
    app->setSelectedProfile(*test::findProfile(*app, "dev"));
    select(QStringLiteral("dev"));
    EXPECT_TRUE(remove->isEnabled());
    remove->click();
    QMessageBox* box = profiles->deleteConfirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Delete Profile");
    EXPECT_EQ(box->informativeText(), "Are you sure you want to delete the profile \"dev\"? This will remove it from "
                                      "your AWS credentials and config files.");
    ASSERT_TRUE(profiles->profileToDelete().has_value());

    // Cancel keeps everything.
    box->button(QMessageBox::Cancel)->click();
    // The first box must be gone before Delete is clicked again and a new one is fetched.
    flushDeletes();
    EXPECT_EQ(profiles->profileToDelete(), std::nullopt);
    EXPECT_NE(test::findProfile(*app, "dev"), nullptr);

    remove->click();
    box = profiles->deleteConfirmation();
    ASSERT_NE(box, nullptr);
    // Found by object name, so the test does not depend on the label or the platform's button
    // order.
    test::child<QPushButton>(box, QStringLiteral("confirmButton"))->click();
    flushDeletes();
    EXPECT_EQ(test::findProfile(*app, "dev"), nullptr);
    EXPECT_EQ(rowOf(QStringLiteral("dev")), -1);
    // Both files lose the section, under their different headings: [dev] and [profile dev].
    EXPECT_EQ(fx.home().readAwsFile("credentials").find("[dev]"), std::string::npos);
    EXPECT_EQ(fx.home().readAwsFile("config").find("[profile dev]"), std::string::npos);
    EXPECT_EQ(app->selectedProfile()->name, "default") << "the first remaining profile is selected";
    EXPECT_EQ(fx.preference("selectedProfileName"), "default");
    EXPECT_EQ(profiles->selectedProfileId(), std::nullopt);
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(profiles->errorAlert(), nullptr);
}

TEST_F(SettingsWindowTest, DeleteInTheTableAsksToDeleteTheSelectedProfileButNeverDefault) {
    select(QStringLiteral("default"));
    // The key goes to the table, which must react to it itself and apply the same rule as the
    // button.
    QTest::keyClick(profiles->table(), Qt::Key_Delete);
    EXPECT_EQ(profiles->deleteConfirmation(), nullptr) << "default cannot be deleted";

    select(QStringLiteral("dev"));
    // Sent with dev selected, so the absence of a box is due to the key and not to the selection.
    QTest::keyClick(profiles->table(), Qt::Key_Backspace);
    EXPECT_EQ(profiles->deleteConfirmation(), nullptr) << "only Delete deletes";
    QTest::keyClick(profiles->table(), Qt::Key_Delete);
    QMessageBox* box = profiles->deleteConfirmation();
    ASSERT_NE(box, nullptr) << "Delete opened no confirmation";
    EXPECT_EQ(box->windowTitle(), "Delete Profile");
    EXPECT_TRUE(box->informativeText().contains("\"dev\""));
    test::child<QPushButton>(box, QStringLiteral("confirmButton"))->click();
    flushDeletes();
    EXPECT_EQ(test::findProfile(*app, "dev"), nullptr);
}

TEST_F(SettingsWindowTest, AFailedDeletionIsShownUntilDismissed) {
    const std::string unreadable = "[dev]\naws_access_key_id = \xff\n";
    // The app loaded dev earlier and is not told to reload, so the menu still offers Delete and
    // the failure comes at the write.
    fx.home().writeAwsFile("credentials", unreadable);
    std::unique_ptr<QMenu> menu(profiles->profileMenu(QStringLiteral("dev")));
    actionNamed(*menu, QStringLiteral("Delete"))->trigger();
    ASSERT_NE(profiles->deleteConfirmation(), nullptr);
    test::child<QPushButton>(profiles->deleteConfirmation(), QStringLiteral("confirmButton"))->click();

    QMessageBox* alert = profiles->errorAlert();
    ASSERT_NE(alert, nullptr) << "a failed deletion is never silent";
    const QString expected =
        QStringLiteral("Cannot change %1/credentials: the file is not valid UTF-8 text. It was left as it is.")
            .arg(QString::fromStdString(fx.home().awsDir()));
    EXPECT_EQ(alert->informativeText(), expected);
    EXPECT_EQ(app->errorMessage().value_or("<none>"), expected);
    EXPECT_EQ(fx.home().readAwsFile("credentials"), unreadable);
    // The profile stays listed: the app does not drop it on the strength of the request alone.
    EXPECT_NE(test::findProfile(*app, "dev"), nullptr);

    // Dismissing the alert clears the app's message too, so no other view goes on showing it.
    alert->button(QMessageBox::Ok)->click();
    flushDeletes();
    EXPECT_EQ(profiles->errorAlert(), nullptr);
    EXPECT_EQ(app->errorMessage(), std::nullopt);
}

TEST_F(SettingsWindowTest, EditOpensForEditableKindsAndAddAlwaysCreates) {
    // A double click on an editable row opens its edit form.
    app->setSelectedSettingsTab(AppViewModel::SettingsTab::profiles);
    QTableWidget* table = profiles->table();
    // A row has a usable position once the window is on screen and laid out, so both waits come
    // before the rectangle is read.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QCoreApplication::processEvents();
    const QRect rect = table->visualItemRect(cell("dev", 0));
    ASSERT_TRUE(table->viewport()->rect().contains(rect.center())) << "row not on screen";
    // The item view takes mouse events on its viewport, and visualItemRect is in viewport
    // coordinates, so no mapping is needed.
    doubleClick(table->viewport(), rect.center());
    ASSERT_NE(profiles->form(), nullptr);
    EXPECT_TRUE(profiles->form()->isEditing());
    EXPECT_EQ(profiles->form()->editingProfile()->name, "dev");
    profiles->form()->close();
    flushDeletes();

    // Both ids reach the method directly: role exists but is of a kind that cannot be edited, gone
    // does not exist. Neither opens a form.
    profiles->openSelected(QStringLiteral("role"));
    EXPECT_EQ(profiles->form(), nullptr) << "an assumed role cannot be edited";
    profiles->openSelected(QStringLiteral("gone"));
    EXPECT_EQ(profiles->form(), nullptr);

    std::unique_ptr<QMenu> menu(profiles->profileMenu(QStringLiteral("bare")));
    actionNamed(*menu, QStringLiteral("Edit"))->trigger();
    ASSERT_NE(profiles->form(), nullptr);
    EXPECT_EQ(profiles->form()->editingProfile()->name, "bare");
    profiles->form()->close();
    flushDeletes();

    // The add menu: the form always in create mode, even right after an edit.
    QMenu* add = profiles->addMenu();
    EXPECT_EQ(describe(*add), (std::vector<std::string>{"IAM Identity Center (SSO)...", "Access Key Profile..."}));
    EXPECT_EQ(profiles->addButton()->toolTip(), "Add Profile");
    EXPECT_EQ(profiles->addButton()->accessibleName(), "Add Profile");
    EXPECT_EQ(profiles->deleteButton()->accessibleName(), "Delete Profile");
    actionNamed(*add, QStringLiteral("Access Key Profile..."))->trigger();
    ASSERT_NE(profiles->form(), nullptr);
    EXPECT_FALSE(profiles->form()->isEditing());
    profiles->form()->close();
    flushDeletes();

    // Each opening of the guided setup gets a new view model, starting on the first step.
    actionNamed(*add, QStringLiteral("IAM Identity Center (SSO)..."))->trigger();
    ASSERT_NE(profiles->ssoSetupSheet(), nullptr);
    SSOSetupViewModel* firstModel = &profiles->ssoSetupSheet()->viewModel();
    firstModel->setStartUrl(QStringLiteral("https://typed.example/start"));
    profiles->ssoSetupSheet()->cancelButton()->click();
    flushDeletes();
    EXPECT_EQ(profiles->ssoSetupSheet(), nullptr);
    actionNamed(*add, QStringLiteral("IAM Identity Center (SSO)..."))->trigger();
    ASSERT_NE(profiles->ssoSetupSheet(), nullptr);
    // An empty address shows a fresh model: one carried over would still hold the typed one.
    EXPECT_EQ(profiles->ssoSetupSheet()->viewModel().startUrl(), "");
    EXPECT_EQ(profiles->ssoSetupSheet()->viewModel().step(), SSOSetupViewModel::Step::configuration);
}

TEST_F(SettingsWindowTest, AFailedSaveOfTheFormIsShownInAnAlert) {
    const std::string unreadable = "[dev]\naws_access_key_id = \xff\n";
    fx.home().writeAwsFile("credentials", unreadable);
    // The file is spoiled after start-up, and the form itself raises no objection: the name and
    // key are valid and an empty secret is allowed.
    profiles->openCreateForm();
    ProfileFormView* form = profiles->form();
    ASSERT_NE(form, nullptr);
    form->nameField()->setText(QStringLiteral("fresh"));
    form->accessKeyIdField()->setText(QStringLiteral("AKIA"));
    form->defaultButton()->click();
    flushDeletes();
    EXPECT_EQ(profiles->form(), nullptr) << "the form closes after the attempt";
    ASSERT_NE(profiles->errorAlert(), nullptr);
    EXPECT_EQ(profiles->errorAlert()->windowTitle(), "Could Not Save Profile");
    EXPECT_EQ(profiles->errorAlert()->informativeText(),
              QStringLiteral("Cannot change %1/credentials: the file is not valid UTF-8 text. It was left as it is.")
                  .arg(QString::fromStdString(fx.home().awsDir())));
    profiles->errorAlert()->button(QMessageBox::Ok)->click();
    EXPECT_EQ(app->errorMessage(), std::nullopt);
}

TEST(SettingsWindowEmptyTest, NoProfilesGiveAnEmptyTableAndAWorkingAddMenu) {
    // No files are written, so the app starts with no profiles.
    ShellFixture fx;
    auto app = fx.makeApp();
    // The locals are destroyed in reverse order: the window, then the app, then the fixture.
    SettingsWindow window(*app);
    window.present();
    ProfileSettingsView* profiles = window.profilesView();
    EXPECT_EQ(profiles->table()->rowCount(), 0);
    EXPECT_FALSE(profiles->deleteButton()->isEnabled());
    profiles->openCreateForm();
    ProfileFormView* form = profiles->form();
    ASSERT_NE(form, nullptr);
    form->nameField()->setText(QStringLiteral("first"));
    form->accessKeyIdField()->setText(QStringLiteral("AKIA"));
    form->defaultButton()->click();
    // The save works with no files to start from, and the row appears with no reload by the test.
    EXPECT_EQ(profiles->table()->rowCount(), 1);
    EXPECT_EQ(profiles->table()->item(0, 0)->text(), "first");
    EXPECT_EQ(app->selectedProfile()->name, "first");
    flushDeletes();
}

}  // namespace
}  // namespace pelko
