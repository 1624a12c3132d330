/*
 * Checks the toolbar pickers for profile and region: the button's text, symbol and tooltip, the
 * lines of the menu, and what choosing an entry does to the app and its stored preferences. Most
 * tests prepare shared files, tokens and preferences first, build the app from them, then rebuild
 * the picker's menu and compare it as lines of text. Menu entries are triggered directly, without
 * opening the menu. Preferences are read back through the fixture, so a test sees what was stored
 * as well as what the app holds in memory.
 */
#include "Pelko/views/profiles/ProfilePickerView.h"
#include "Pelko/views/profiles/RegionPickerView.h"

#include "Pelko/aws/CachedSSOToken.h"
#include "app/ShellTestSupport.h"
#include "support/ui/ControlTexts.h"
#include "Pelko/viewmodels/app/AppViewModel.h"
#include "support/ui/Found.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <filesystem>

namespace pelko {
namespace {

using test::findProfile;
using test::ShellFixture;
using namespace std::chrono_literals;

// The menu as lines: "---" for a separator, "(x)" prefix for a disabled line, "[v]" suffix for a
// checked item, "{symbol}" suffix for an item's symbol.
QStringList menuLines(QMenu* menu) {
    // The marks are added in a fixed order, symbol before check mark, so the chosen profile with a
    // warning reads "legacy{exclamationmark.circle}[v]". Expected lists must follow that order.
    QStringList lines;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            lines << QStringLiteral("---");
            continue;
        }
        QString line = action->text();
        if (!action->isEnabled()) line.prepend(QStringLiteral("(x)"));
        const QString symbol = action->property("symbolName").toString();
        if (!symbol.isEmpty()) line += QStringLiteral("{%1}").arg(symbol);
        if (action->isChecked()) line += QStringLiteral("[v]");
        lines << line;
    }
    return lines;
}

// Compares the raw action text, so an ampersand in a name has to be given doubled, as the menu
// holds it. Gives the first match, or null if there is none.
QAction* findAction(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() == text) return action;
    }
    return nullptr;
}

// Puts the whole menu on one line for failure messages.
std::string show(const QStringList& lines) { return lines.join(QStringLiteral(" | ")).toStdString(); }

TEST(ProfilePickerTest, NoProfiles) {
    // No sample files are written, so the app finds no profiles.
    ShellFixture fx;
    auto app = fx.makeApp();
    ProfilePickerView picker(*app);
    picker.rebuildMenu();
    EXPECT_EQ(picker.text(), "Profile");
    EXPECT_EQ(picker.symbolName(), "person.circle");
    EXPECT_EQ(picker.toolTip(), "AWS Profile");
    const QStringList expected{"(x)No profiles found", "---", "Reload Profiles{arrow.clockwise}",
                               "Manage Profiles...{gearshape}"};
    EXPECT_EQ(menuLines(picker.profileMenu()), expected) << show(menuLines(picker.profileMenu()));
}

TEST(ProfilePickerTest, StaticKeyProfileHasNoSignInBlock) {
    ShellFixture fx;
    fx.writeSampleFiles();
    fx.setPreference("selectedProfileName", "dev");
    auto app = fx.makeApp();
    ProfilePickerView picker(*app);
    picker.rebuildMenu();
    EXPECT_EQ(picker.text(), "dev");
    EXPECT_EQ(picker.symbolName(), "person.circle");
    EXPECT_EQ(picker.toolTip(), "AWS Profile");
    // No token was written, so the three SSO profiles carry the warning symbol, while the
    // static-key and role profiles carry none. The list goes straight from the profiles to Reload,
    // with no sign-in lines between.
    const QStringList expected{"default",
                               "dev[v]",
                               "legacy{exclamationmark.circle}",
                               "role",
                               "sso-a{exclamationmark.circle}",
                               "sso-b{exclamationmark.circle}",
                               "---",
                               "Reload Profiles{arrow.clockwise}",
                               "Manage Profiles...{gearshape}"};
    EXPECT_EQ(menuLines(picker.profileMenu()), expected) << show(menuLines(picker.profileMenu()));
}

TEST(ProfilePickerTest, ExpiredSSOProfileOffersSignIn) {
    ShellFixture fx;
    fx.writeSampleFiles();
    // This profile's token is stored under its start URL, whereas sso-a and sso-b share one stored
    // under the session name "corp". The negative time makes it expire an hour ago.
    fx.writeToken("https://legacy.example/start", -1h);
    fx.setPreference("selectedProfileName", "legacy");
    auto app = fx.makeApp();
    ProfilePickerView picker(*app);
    picker.rebuildMenu();
    EXPECT_EQ(picker.symbolName(), "person.crop.circle.badge.exclamationmark");
    EXPECT_EQ(picker.toolTip(), QStringLiteral("AWS Profile \u2014 Session expired"));
    const QStringList lines = menuLines(picker.profileMenu());
    EXPECT_TRUE(lines.contains("legacy{exclamationmark.circle}[v]")) << show(lines);
    const qsizetype block = lines.indexOf("(x)Session expired");
    // indexOf gives -1 for a missing line; this stops the test before the neighbours are read at a
    // bad index.
    ASSERT_GE(block, 1) << show(lines);
    EXPECT_EQ(lines[block - 1], "---");
    // The ellipsis here is the single character U+2026, while "Manage Profiles..." ends in three
    // dots. Searches must use the same form as the entry.
    EXPECT_EQ(lines[block + 1], QStringLiteral("Sign In\u2026{person.badge.key}"));
}

TEST(ProfilePickerTest, SignedInProfileOffersSignOutWhichSignsOutTheWholeSession) {
    ShellFixture fx;
    fx.writeSampleFiles();
    fx.writeToken("corp", 5h);
    fx.setPreference("selectedProfileName", "sso-a");
    auto app = fx.makeApp();
    ProfilePickerView picker(*app);
    // Read before the menu is rebuilt: the button is already right after construction. Only the
    // start is compared, since the remaining time depends on the real clock.
    EXPECT_TRUE(picker.toolTip().startsWith(QStringLiteral("AWS Profile \u2014 Signed in \u00b7 expires ")))
        << picker.toolTip().toStdString();
    picker.rebuildMenu();
    const QStringList lines = menuLines(picker.profileMenu());
    EXPECT_TRUE(lines.contains("Sign Out{rectangle.portrait.and.arrow.right}")) << show(lines);
    EXPECT_FALSE(lines.contains(QStringLiteral("Sign In\u2026{person.badge.key}"))) << show(lines);

    test::found(findAction(picker.profileMenu(), "Sign Out"), "the menu entry \"Sign Out\"")->trigger();
    // The token file belongs to the session, not to the profile, so removing it signs out sso-b as
    // well.
    EXPECT_FALSE(std::filesystem::exists(aws::ssoCacheFileURL("corp", fx.home().path())));
    EXPECT_EQ(app->ssoStatus("sso-a").kind(), SSOSessionStatus::Kind::signedOut);
    EXPECT_EQ(app->ssoStatus("sso-b").kind(), SSOSessionStatus::Kind::signedOut) << "same session";
    EXPECT_EQ(picker.symbolName(), "person.crop.circle.badge.exclamationmark");
}

// Idle, the label and an open menu follow time: the expiry's text moves on, then the session
// expires, with no file changed.
TEST(ProfilePickerTest, TheSignInStateFollowsTime) {
    ShellFixture fx;
    fx.writeSampleFiles();
    // A fixed clock, starting at 09:00 UTC on 1 March 2026; the token expires at 11:30.
    aws::TimePoint now = std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + 9h;
    const aws::TimePoint expiry = now + 2h + 30min;
    fx.writeTokenExpiringAt("corp", expiry);
    fx.setPreference("selectedProfileName", "sso-a");
    AppViewModel::Dependencies deps = fx.dependencies();
    // Captured by reference, so assigning to `now` moves the app's clock. The variable is declared
    // before the app and therefore outlives it.
    deps.now = [&now] { return now; };
    AppViewModel app(std::move(deps));
    ProfilePickerView picker(app);
    EXPECT_EQ(picker.toolTip().toStdString(), "AWS Profile \u2014 Signed in \u00b7 expires in 2 hours");
    // Opening the menu fills it, so no rebuild is called here. It stays open for the rest of the
    // test.
    picker.profileMenu()->popup(QPoint(0, 0));
    ASSERT_TRUE(picker.profileMenu()->isVisible());
    ASSERT_TRUE(menuLines(picker.profileMenu()).contains(QStringLiteral("(x)Signed in \u00b7 expires in 2 hours")))
        << show(menuLines(picker.profileMenu()));

    // Moves the clock to 09:31, which leaves 1 hour 59 minutes. The text rounds down to whole
    // hours: 2 h 30 min read as 2 hours, this reads as 1 hour.
    now = expiry - 1h - 59min;
    // Called directly so that the test need not wait for real time to pass.
    app.evaluateSSOStatuses();
    EXPECT_EQ(picker.toolTip().toStdString(), "AWS Profile \u2014 Signed in \u00b7 expires in 1 hour");
    EXPECT_TRUE(menuLines(picker.profileMenu()).contains(QStringLiteral("(x)Signed in \u00b7 expires in 1 hour")))
        << show(menuLines(picker.profileMenu()));

    // The exact moment of expiry already counts as expired.
    now = expiry;
    app.evaluateSSOStatuses();
    EXPECT_EQ(picker.toolTip().toStdString(), "AWS Profile \u2014 Session expired");
    EXPECT_EQ(picker.symbolName(), "person.crop.circle.badge.exclamationmark");
    // The menu was neither rebuilt by the test nor reopened, so these lines show that it was
    // updated while open.
    const QStringList lines = menuLines(picker.profileMenu());
    EXPECT_TRUE(lines.contains(QStringLiteral("(x)Session expired"))) << show(lines);
    EXPECT_TRUE(lines.contains(QStringLiteral("Sign In\u2026{person.badge.key}"))) << show(lines) << ": the open menu offers it";
    picker.profileMenu()->hide();
}

TEST(ProfilePickerTest, SignOutOfAProfileWithoutSettingsRemovesNothing) {
    ShellFixture fx;
    fx.writeSampleFiles();
    fx.writeToken("corp", 5h);
    auto app = fx.makeApp();
    // The profile names the session "corp" but has no SSO settings behind it. A valid token for
    // that session exists, and signing out must leave it alone.
    AWSProfile orphan;
    orphan.name = "orphan";
    orphan.credentialKind = AWSCredentialKind::sso("corp");
    ProfilePickerView::signOut(*app, orphan);
    EXPECT_TRUE(std::filesystem::exists(aws::ssoCacheFileURL("corp", fx.home().path())));
}

TEST(ProfilePickerTest, ChoosingAProfileStoresItEveryTimeAndKeepsTheRegion) {
    ShellFixture fx;
    fx.writeSampleFiles();
    auto app = fx.makeApp();
    // Differs from the region in dev's config, so the check below would notice if choosing the
    // profile applied it.
    app->setSelectedRegion(AWSRegion::usEast1);
    ProfilePickerView picker(*app);
    QSignalSpy spy(app.get(), &AppViewModel::selectedProfileChanged);

    picker.rebuildMenu();
    test::found(findAction(picker.profileMenu(), "dev"), "the menu entry \"dev\"")
        ->trigger();  // its config region is eu-west-1
    EXPECT_EQ(app->selectedProfile()->name, "dev");
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(fx.preference("selectedProfileName"), "dev");
    EXPECT_EQ(app->selectedRegion(), AWSRegion::usEast1) << "a profile's own region is never applied";
    EXPECT_EQ(picker.text(), "dev");

    // Changes the stored value behind the app's back. The app still has dev selected, so only a
    // fresh write by the second choice can bring "dev" back.
    fx.setPreference("selectedProfileName", "something else");
    picker.rebuildMenu();
    test::found(findAction(picker.profileMenu(), "dev"), "the menu entry \"dev\"")->trigger();
    EXPECT_EQ(spy.count(), 1) << "the same profile again notifies nobody";
    EXPECT_EQ(fx.preference("selectedProfileName"), "dev") << "but is written again";
}

TEST(ProfilePickerTest, ReloadKeepsAVanishedSelection) {
    ShellFixture fx;
    fx.writeSampleFiles();
    fx.setPreference("selectedProfileName", "dev");
    auto app = fx.makeApp();
    ProfilePickerView picker(*app);
    // Leaves "default" as the only profile; dev, which is selected, is gone from both files.
    fx.home().writeAwsFile("credentials", "[default]\naws_access_key_id = A\naws_secret_access_key = B\n");
    fx.home().writeAwsFile("config", "");
    picker.rebuildMenu();
    test::found(findAction(picker.profileMenu(), "Reload Profiles"), "the menu entry \"Reload Profiles\"")->trigger();
    ASSERT_EQ(app->profiles().size(), 1u);
    // The selection outlives the reload although no profile of that name is listed any more.
    EXPECT_EQ(app->selectedProfile()->name, "dev");
    EXPECT_EQ(picker.text(), "dev");
    picker.rebuildMenu();
    EXPECT_EQ(menuLines(picker.profileMenu()).first(), "default") << "no item carries the check mark";
    // No SSO profile remains, so no status may be left over from the earlier list.
    EXPECT_TRUE(app->ssoStatuses().empty());
}

TEST(ProfilePickerTest, ManageProfilesOpensSettingsOnTheProfilesTab) {
    ShellFixture fx;
    auto app = fx.makeApp();
    ProfilePickerView picker(*app);
    int opened = 0;
    // Starts on another tab, so the final check passes only if the handler ran and saw the
    // profiles tab.
    AppViewModel::SettingsTab tabWhenOpened = AppViewModel::SettingsTab::general;
    QObject::connect(app.get(), &AppViewModel::settingsRequested, [&] {
        ++opened;
        // Read inside the handler: the tab has to be set before the signal is emitted, since a
        // window opened by it would look at the tab then.
        tabWhenOpened = app->selectedSettingsTab();
    });
    picker.rebuildMenu();
    test::found(findAction(picker.profileMenu(), "Manage Profiles..."), "the menu entry \"Manage Profiles...\"")
        ->trigger();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(tabWhenOpened, AppViewModel::SettingsTab::profiles);
}

TEST(ProfilePickerTest, SignInFromTheMenuStartsTheSignInOfTheSelectedProfile) {
    ShellFixture fx;
    fx.writeSampleFiles();
    fx.setPreference("selectedProfileName", "sso-a");
    auto app = fx.makeApp();
    ProfilePickerView picker(*app);
    picker.rebuildMenu();
    // Looked up without test::found so that a failure can print the whole menu.
    QAction* signIn = findAction(picker.profileMenu(), QStringLiteral("Sign In\u2026"));
    ASSERT_NE(signIn, nullptr) << show(menuLines(picker.profileMenu()));
    signIn->trigger();
    // The sign-in is registered as soon as the entry is triggered, so there is nothing to wait
    // for.
    ASSERT_TRUE(app->signingInProfile().has_value());
    EXPECT_EQ(app->signingInProfile()->name, "sso-a");
    // Ends the sign-in so that it does not go on past the test.
    app->cancelSignIn();
}

TEST(ProfilePickerTest, NamesWithAnAmpersandAreDrawnAndHeardAsWrittenOnTheButtonAndInTheMenu) {
    ShellFixture fx;
    // Qt reads a single ampersand in button and menu texts as the mark of a shortcut letter and
    // does not draw it, so names must be doubled to "&&" there. Neither the stored name nor the
    // one in the app may be doubled.
    fx.home().writeAwsFile("credentials", "[r&d]\naws_access_key_id = AKIAEXAMPLE\naws_secret_access_key = secret\n"
                                          "[ops & \"x\"]\naws_access_key_id = AKIAEXAMPLE\naws_secret_access_key = secret\n");
    fx.setPreference("selectedProfileName", "r&d");
    auto app = fx.makeApp();
    // An id the app does not list is shown as it stands, which lets a region carry an ampersand
    // too.
    app->setSelectedRegionId("eu-lab&test-1");
    // Parent of both pickers, so it deletes them; declared after the app, it goes first, while the
    // app they refer to still exists.
    QWidget bar;
    auto* profiles = new ProfilePickerView(*app, &bar);
    auto* regions = new RegionPickerView(*app, AWSService::ec2, &bar);
    profiles->rebuildMenu();
    regions->rebuildMenu();

    // The profile button and its menu entry; the region a profile named, on its button and its entry.
    for (const auto& [name, carriers] : {std::pair{QStringLiteral("r&d"), 2u}, std::pair{QStringLiteral("ops & \"x\""), 1u},
                                         std::pair{QStringLiteral("eu-lab&test-1"), 2u}}) {
        // Collects the texts that carry the name. Counting them keeps the check above from passing
        // just because nothing was found: the selected r&d is on the button and in the menu, "ops"
        // only in the menu.
        std::vector<std::string> shown;
        EXPECT_EQ(test::controlsNotAsWritten(&bar, name, &shown), "") << name.toStdString();
        EXPECT_EQ(shown.size(), carriers) << name.toStdString() << "\n" << ::testing::PrintToString(shown);
    }
    // An entry still picks its profile.
    test::found(findAction(profiles->profileMenu(), QStringLiteral("ops && \"x\"")),
                "the menu entry of the profile ops & \"x\"")
        ->trigger();
    ASSERT_TRUE(app->selectedProfile());
    // The doubled ampersand of the entry is single again in the profile's name.
    EXPECT_EQ(app->selectedProfile()->name, "ops & \"x\"");
    EXPECT_EQ(fx.preference("selectedProfileName"), "ops & \"x\"");
}

TEST(RegionPickerTest, RegionalServiceShowsTheMenuOfTwentyNineRegions) {
    ShellFixture fx;
    auto app = fx.makeApp();
    app->setSelectedRegion(AWSRegion::euWest1);
    RegionPickerView picker(*app, AWSService::ec2);
    EXPECT_TRUE(picker.isEnabled());
    EXPECT_EQ(picker.text(), "eu-west-1");
    EXPECT_EQ(picker.toolTip(), "AWS Region");
    EXPECT_EQ(picker.symbolName(), "globe");
    picker.rebuildMenu();
    const QStringList lines = menuLines(picker.regionMenu());
    ASSERT_EQ(lines.size(), 34) << show(lines);
    EXPECT_EQ(lines.first(), "US East (N. Virginia) (us-east-1)");
    EXPECT_EQ(lines.last(), "South America (Sao Paulo) (sa-east-1)");
    // The filter is a plain substring match, so the brackets need no escaping. Comparing with a
    // one-element list also proves that no second region is checked.
    EXPECT_EQ(lines.filter("[v]"), QStringList{"Europe (Ireland) (eu-west-1)[v]"});
}

TEST(RegionPickerTest, ChoosingARegionStoresItEveryTime) {
    ShellFixture fx;
    auto app = fx.makeApp();
    RegionPickerView picker(*app, AWSService::s3);
    QSignalSpy spy(app.get(), &AppViewModel::selectedRegionChanged);
    picker.rebuildMenu();
    test::found(findAction(picker.regionMenu(), "US West (Oregon) (us-west-2)"),
                "the menu entry \"US West (Oregon) (us-west-2)\"")
        ->trigger();
    EXPECT_EQ(app->selectedRegion(), AWSRegion::usWest2);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(fx.preference("selectedRegionId"), "us-west-2");
    EXPECT_EQ(picker.text(), "us-west-2");

    // As with profiles, a value planted in the store shows whether choosing the same region writes
    // it again.
    fx.setPreference("selectedRegionId", "stale");
    picker.rebuildMenu();
    test::found(findAction(picker.regionMenu(), "US West (Oregon) (us-west-2)"),
                "the menu entry \"US West (Oregon) (us-west-2)\"")
        ->trigger();
    EXPECT_EQ(spy.count(), 1) << "the same region again notifies nobody";
    EXPECT_EQ(fx.preference("selectedRegionId"), "us-west-2") << "but is written again";
}

TEST(RegionPickerTest, ARegionTheAppDoesNotListIsShownAsItself) {
    ShellFixture fx;
    auto app = fx.makeApp();
    app->setSelectedRegionId("mars-north-1");
    RegionPickerView picker(*app, AWSService::ec2);
    EXPECT_EQ(picker.text(), "mars-north-1");
    picker.rebuildMenu();
    const QStringList lines = menuLines(picker.regionMenu());
    // The unlisted region gets an entry of its own, marked and checked, so the menu still shows
    // what is selected.
    EXPECT_EQ(lines.filter("[v]"), QStringList{"mars-north-1 (unknown region)[v]"}) << show(lines);
    EXPECT_EQ(app->accountContext().region, "mars-north-1") << "the screens load in that region";
    test::found(findAction(picker.regionMenu(), "Mexico (Central) (mx-central-1)"),
                "the menu entry \"Mexico (Central) (mx-central-1)\"")
        ->trigger();
    EXPECT_EQ(app->selectedRegionId(), "mx-central-1");
    EXPECT_EQ(fx.preference("selectedRegionId"), "mx-central-1");
    picker.rebuildMenu();
    // That extra entry exists only while the unlisted region is selected; after choosing a listed
    // one it is gone.
    EXPECT_EQ(menuLines(picker.regionMenu()).filter("unknown"), QStringList{});
}

TEST(RegionPickerTest, GlobalServicesShowADisabledGlobalLabel) {
    ShellFixture fx;
    auto app = fx.makeApp();
    app->setSelectedRegion(AWSRegion::apSoutheast2);
    // One picker is switched through all services, so each pass also checks that nothing is left
    // over from the service before.
    RegionPickerView picker(*app, AWSService::ec2);
    for (AWSService service : AWSService::allCases()) {
        picker.setSelectedService(service);
        picker.rebuildMenu();
        const bool global = service == AWSService::cloudFront || service == AWSService::iam ||
                            service == AWSService::route53 || service == AWSService::costExplorer;
        // Adds the service's raw name to any failure in this pass of the loop.
        SCOPED_TRACE(std::string(service.rawValue()));
        EXPECT_EQ(RegionPickerView::isGlobalService(service), global);
        if (global) {
            EXPECT_FALSE(picker.isEnabled());
            EXPECT_EQ(picker.text(), "Global");
            // Built from pointer and length, so the title need not end in a zero byte.
            EXPECT_EQ(picker.toolTip(), QString::fromUtf8(service.title().data(), qsizetype(service.title().size())) +
                                           " is a global service");
            // On a global service even a rebuild leaves the menu empty, so no region can be
            // chosen.
            EXPECT_TRUE(picker.regionMenu()->actions().isEmpty());
        } else {
            EXPECT_TRUE(picker.isEnabled());
            EXPECT_EQ(picker.text(), "ap-southeast-2") << "the region comes back on a regional service";
            EXPECT_EQ(picker.toolTip(), "AWS Region");
            EXPECT_EQ(picker.regionMenu()->actions().size(), 34);
        }
        // Passing through global services changes only what the picker shows, never the region
        // selected in the app.
        EXPECT_EQ(app->selectedRegion(), AWSRegion::apSoutheast2);
    }
    // Each names itself, not one of them for all four.
    const std::pair<AWSService, const char*> named[] = {{AWSService::cloudFront, "CloudFront is a global service"},
                                                        {AWSService::iam, "IAM is a global service"},
                                                        {AWSService::route53, "Route 53 is a global service"},
                                                        {AWSService::costExplorer, "Cost Explorer is a global service"}};
    // The loop above takes its expected tooltip from the service's own title; these fixed texts
    // check the wording itself.
    for (const auto& [service, tip] : named) {
        picker.setSelectedService(service);
        EXPECT_EQ(picker.toolTip(), tip);
    }
}

}  // namespace
}  // namespace pelko
