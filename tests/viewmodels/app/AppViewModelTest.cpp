/*
 * Builds an AppViewModel over a ShellFixture, drives it through its public calls and checks what
 * it leaves behind: its own fields, the change signals it emitted and the stored preferences. What
 * a test writes to the shared files, the token cache or the preferences before makeApp() is what
 * the view model starts from; later edits are brought in with reloadProfiles() or
 * refreshSSOStatuses(). The sign-in tests add a stub server and are asynchronous: signIn() sets
 * signingInProfile before it returns, pendingSSOAuthorization follows once the server has issued a
 * code, and signingInProfile turning empty marks the end. They therefore wait on those fields with
 * the event loop running.
 */
#include "Pelko/viewmodels/app/AppViewModel.h"

#include "app/ShellTestSupport.h"
#include "Pelko/services/AWSCredentialsParser.h"

#include "support/SSOStubServer.h"
#include "support/ScopedEnvironment.h"
#include "support/ui/EventLoopWaits.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

namespace pelko {
namespace {

using test::findProfile;
using test::ShellFixture;
using namespace std::chrono_literals;

// Keeps the order of the list, so a comparison with the result checks the sorting as well as the
// members.
std::vector<std::string> names(const std::vector<AWSProfile>& profiles) {
    std::vector<std::string> out;
    for (const AWSProfile& p : profiles) out.push_back(p.name);
    return out;
}

// With neither files nor preferences, us-east-1 is what remains once the stored region and the
// profile's region are both missing. The key list must stay empty: a default written at launch
// would read as the user's own choice next time, and a stored region wins over the profile's.
TEST(AppViewModelTest, WithoutSharedFilesStartsEmptyAndWritesNoPreference) {
    ShellFixture fx;
    auto app = fx.makeApp();
    EXPECT_TRUE(app->profiles().empty());
    EXPECT_EQ(app->selectedProfile(), std::nullopt);
    EXPECT_TRUE(app->ssoStatuses().empty());
    EXPECT_EQ(app->selectedRegion(), AWSRegion::usEast1);
    EXPECT_EQ(app->appearance(), AppViewModel::Appearance::system);
    EXPECT_EQ(app->selectedSettingsTab(), AppViewModel::SettingsTab::general);
    EXPECT_FALSE(app->selectedProfileNeedsSignIn());
    EXPECT_TRUE(fx.preferenceKeys().isEmpty()) << fx.preferenceKeys().join(", ").toStdString();
}

// The names are spelled out because they are the stored format: after a rename, choices saved
// under the old key would no longer be found.
TEST(AppViewModelTest, KeysAreTheThreePreferenceNames) {
    ShellFixture fx;
    auto app = fx.makeApp();
    EXPECT_EQ(app->profileKey(), "selectedProfileName");
    EXPECT_EQ(app->regionKey(), "selectedRegionId");
    EXPECT_EQ(app->appearanceKey(), "appearance");
}

// An input of nullopt leaves the key out of the store, which is a different case from storing an
// empty text.
struct RestoreCase {
    const char* label;
    std::optional<QString> appearance;
    std::optional<QString> region;
    std::optional<QString> profile;
    AppViewModel::Appearance expectedAppearance;
    std::string expectedRegion;
    std::string expectedProfile;
};

// Appearance and profile match exactly, with no trimming or case folding: "Dark" and " dark" both
// give system, and "Dev" gives default although dev exists. Regions differ: "US-WEST-2" is kept as
// text, while "us-west-2 " with its trailing blank counts as no region, so the default profile's
// us-east-1 is used.
TEST(AppViewModelTest, RestoresSavedChoicesExactlyAndNeverWritesWhileRestoring) {
    using A = AppViewModel::Appearance;
    const std::vector<RestoreCase> cases = {
        {"nothing saved", std::nullopt, std::nullopt, std::nullopt, A::system, "us-east-1", "default"},
        {"all known", "dark", "us-west-2", "sso-a", A::dark, "us-west-2", "sso-a"},
        {"light and last region", "light", "sa-east-1", "role", A::light, "sa-east-1", "role"},
        {"newest region", "light", "mx-central-1", "role", A::light, "mx-central-1", "role"},
        // A region the app does not list is used as written, never replaced by another region.
        {"letter case differs", "Dark", "US-WEST-2", "Dev", A::system, "US-WEST-2", "default"},
        {"unknown values", "sepia", "mars-north-1", "gone", A::system, "mars-north-1", "default"},
        // No region at all: as if none was saved, so the selected profile's region.
        {"blank around values", " dark", "us-west-2 ", " dev", A::system, "us-east-1", "default"},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.label);
        // AWS_PROFILE and AWS_REGION outrank the stored choices, so the environment is scoped
        // before the view model is built, and anew for each case.
        test::ScopedEnvironment env;
        ShellFixture fx;
        fx.writeSampleFiles();
        // The preferences have to be in place before makeApp(), since the saved choices are
        // restored while the view model is constructed.
        if (c.appearance) fx.setPreference("appearance", *c.appearance);
        if (c.region) fx.setPreference("selectedRegionId", *c.region);
        if (c.profile) fx.setPreference("selectedProfileName", *c.profile);
        auto app = fx.makeApp();
        EXPECT_EQ(app->appearance(), c.expectedAppearance);
        EXPECT_EQ(app->selectedRegionId(), c.expectedRegion);
        EXPECT_EQ(app->accountContext().region.toStdString(), c.expectedRegion) << "the region the screens load with";
        ASSERT_TRUE(app->selectedProfile().has_value());
        EXPECT_EQ(app->selectedProfile()->name, c.expectedProfile);
        // Restoring reads only: a stale value stays stored until the user chooses anew.
        EXPECT_EQ(fx.preference("appearance"), c.appearance.value_or("<none>"));
        EXPECT_EQ(fx.preference("selectedRegionId"), c.region.value_or("<none>"));
        EXPECT_EQ(fx.preference("selectedProfileName"), c.profile.value_or("<none>"));
    }
}

// Without a stored region the selected profile's region decides. The three profiles run through
// one fixture; only the stored profile name changes between launches, so a region written by one
// launch would show up as the wrong region in the next.
TEST(AppViewModelTest, StartsInTheProfilesRegionWhenNoRegionWasChosen) {
    test::ScopedEnvironment env;
    ShellFixture fx;
    fx.home().writeAwsFile("config", "[profile dev]\nregion = eu-west-1\n[profile next]\nregion = ap-east-2\n"
                                     "[profile far]\nregion = mars-north-1\n");
    for (const auto& [profile, region] : std::vector<std::pair<std::string, std::string>>{
             {"dev", "eu-west-1"}, {"next", "ap-east-2"}, {"far", "mars-north-1"}}) {
        SCOPED_TRACE(profile);
        fx.setPreference("selectedProfileName", qs(profile));
        auto app = fx.makeApp();
        EXPECT_EQ(app->selectedRegionId(), region);
        // selectedRegionId() carries the region as text, while selectedRegion() has a value only
        // for regions the app lists. For "far" the id is "mars-north-1" and selectedRegion() is
        // empty.
        EXPECT_EQ(app->selectedRegion().has_value(), region != "mars-north-1");
    }
    // The stored profile is still "far" at this point, so getting sa-east-1 instead of
    // mars-north-1 shows the stored region taking precedence.
    fx.setPreference("selectedRegionId", "sa-east-1");
    EXPECT_EQ(fx.makeApp()->selectedRegionId(), "sa-east-1") << "a region once chosen wins over the profile's";
    EXPECT_EQ(fx.preference("selectedProfileName"), "far") << "restoring writes nothing";
}

// The order for the profile is AWS_PROFILE, AWS_DEFAULT_PROFILE, then the stored name; regions
// follow the same pattern. With AWS_REGION=mars-north-1, AWS_DEFAULT_REGION=eu-north-1 and
// us-west-2 stored, the result is mars-north-1. An unknown name from the environment leaves no
// profile selected, whereas an unknown stored name falls back to default: a profile asked for
// explicitly must not be swapped for another account's.
TEST(AppViewModelTest, EnvironmentChoosesProfileAndRegionForThisRunOnly) {
    struct Case {
        const char* label;
        std::map<std::string, std::string> variables;
        std::string expectedProfile;
        std::string expectedRegion;
    };
    const std::vector<Case> cases = {
        {"none", {}, "dev", "us-west-2"},
        {"AWS_PROFILE", {{"AWS_PROFILE", "sso-a"}}, "sso-a", "us-west-2"},
        {"AWS_DEFAULT_PROFILE", {{"AWS_DEFAULT_PROFILE", "role"}}, "role", "us-west-2"},
        {"AWS_PROFILE over AWS_DEFAULT_PROFILE", {{"AWS_PROFILE", "sso-b"}, {"AWS_DEFAULT_PROFILE", "role"}}, "sso-b", "us-west-2"},
        {"a profile the files lack selects none, not another", {{"AWS_PROFILE", "gone"}}, "", "us-west-2"},
        {"AWS_REGION", {{"AWS_REGION", "ap-southeast-5"}}, "dev", "ap-southeast-5"},
        {"AWS_DEFAULT_REGION", {{"AWS_DEFAULT_REGION", "eu-north-1"}}, "dev", "eu-north-1"},
        {"AWS_REGION over AWS_DEFAULT_REGION", {{"AWS_REGION", "mars-north-1"}, {"AWS_DEFAULT_REGION", "eu-north-1"}}, "dev", "mars-north-1"},
        {"empty values count as unset", {{"AWS_PROFILE", ""}, {"AWS_REGION", ""}}, "dev", "us-west-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Declared inside the loop so that the variables of one case are not carried into the
        // next.
        test::ScopedEnvironment env;
        for (const auto& [name, value] : c.variables) env.set(name, value);
        ShellFixture fx;
        fx.writeSampleFiles();
        fx.setPreference("selectedProfileName", "dev");
        fx.setPreference("selectedRegionId", "us-west-2");
        auto app = fx.makeApp();
        // An empty name stands for "no profile selected" here and in the next check, which lets
        // the "gone" case share the table with the others.
        EXPECT_EQ(app->selectedProfile() ? app->selectedProfile()->name : std::string(), c.expectedProfile);
        // accountContext() is checked beside selectedProfile() because the two could disagree: the
        // header would then name one profile while requests use another.
        EXPECT_EQ(app->accountContext().profile.value_or(QString()).toStdString(), c.expectedProfile);
        EXPECT_EQ(app->accountContext().region.toStdString(), c.expectedRegion);
        // For this run only: the stored choices stay as the user made them.
        EXPECT_EQ(fx.preference("selectedProfileName"), "dev");
        EXPECT_EQ(fx.preference("selectedRegionId"), "us-west-2");
    }
}

// Beyond the order, this fixes that dev, role and default have no entry in the status map at all.
// A lookup through ssoStatus() still answers notApplicable for such a name, so code that walks the
// map sees only the Identity Center profiles.
TEST(AppViewModelTest, LoadsProfilesDefaultFirstAndStatusesOnlyForSSOProfiles) {
    ShellFixture fx;
    fx.writeSampleFiles();
    auto app = fx.makeApp();
    EXPECT_EQ(names(app->profiles()),
              (std::vector<std::string>{"default", "dev", "legacy", "role", "sso-a", "sso-b"}));
    std::vector<std::string> withStatus;
    for (const auto& [name, status] : app->ssoStatuses()) {
        withStatus.push_back(name);
        EXPECT_EQ(status.kind(), SSOSessionStatus::Kind::signedOut) << name << ": no token cache yet";
    }
    EXPECT_EQ(withStatus, (std::vector<std::string>{"legacy", "sso-a", "sso-b"}));
}

// The message is held as state, not raised as an event: it stays while the file is unreadable and
// goes away on the first reload that succeeds.
TEST(AppViewModelTest, SaysWhyASharedFileReadAsEmptyUntilItReadsAgain) {
    ShellFixture fx;
    fx.writeSampleFiles();
    const std::string configPath = fx.home().awsDir() + "/config";
    // The byte E9 would open a three-byte sequence in UTF-8, but the hyphen after it is no
    // continuation byte, so the text is invalid. The hyphen also ends the C++ hex escape; a hex
    // digit in its place would be taken into it.
    fx.home().writeAwsFile("config", "[profile dev]\nregion = caf\xE9-1\n");  // Latin-1, not UTF-8
    auto app = fx.makeApp();
    ASSERT_TRUE(app->profilesProblem());
    EXPECT_EQ(app->profilesProblem()->toStdString(),
              "The profiles of " + configPath + " are not shown: the file is not valid UTF-8 text.");

    // Attached after construction, so the first report of the problem is not counted. The reload
    // with the same bad file adds 0, and the one after the repair adds 1 as the problem turns to
    // nullopt.
    QSignalSpy spy(app.get(), &AppViewModel::profilesProblemChanged);
    app->reloadProfiles();
    EXPECT_EQ(spy.count(), 0) << "the same reason again notifies nobody";
    fx.home().writeAwsFile("config", "[profile dev]\nregion = eu-west-1\n");
    app->reloadProfiles();
    EXPECT_EQ(app->profilesProblem(), std::nullopt);
    EXPECT_EQ(spy.count(), 1);
}

// A token is found by its cache key: "corp" serves both sso-a and sso-b, while legacy is keyed by
// its start address. The durations are relative to now, so 2h is still valid and -2h ended two
// hours ago.
TEST(AppViewModelTest, StatusesFollowTheTokenCache) {
    ShellFixture fx;
    fx.writeSampleFiles();
    fx.writeToken("corp", 2h);
    fx.writeToken("https://legacy.example/start", -2h, /*refreshable=*/false);
    auto app = fx.makeApp();
    EXPECT_EQ(app->ssoStatus("sso-a").kind(), SSOSessionStatus::Kind::signedIn);
    EXPECT_EQ(app->ssoStatus("sso-b").kind(), SSOSessionStatus::Kind::signedIn) << "sso-b shares the session";
    EXPECT_EQ(app->ssoStatus("legacy").kind(), SSOSessionStatus::Kind::expired);
    EXPECT_EQ(app->ssoStatus("dev").kind(), SSOSessionStatus::Kind::notApplicable);

    // An expired token that can be refreshed still counts as signed in.
    fx.writeToken("https://legacy.example/start", -2h, /*refreshable=*/true);
    // The rewritten token moves only legacy from expired to signedIn, and the whole map is
    // announced with a single signal. The second refresh builds an equal map and stays silent.
    QSignalSpy spy(app.get(), &AppViewModel::ssoStatusesChanged);
    app->refreshSSOStatuses();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(app->ssoStatus("legacy").kind(), SSOSessionStatus::Kind::signedIn);

    app->refreshSSOStatuses();
    EXPECT_EQ(spy.count(), 1) << "an unchanged map notifies nobody";
}

TEST(AppViewModelTest, SelectedProfileNeedsSignInOnlyForSignedOutOrExpiredSSOProfiles) {
    ShellFixture fx;
    fx.writeSampleFiles();
    // Expired and, by the fixture's default, not refreshable; a refreshable token of the same age
    // would count as signed in and legacy would need nothing.
    fx.writeToken("https://legacy.example/start", -1h);
    fx.writeToken("corp", 1h);
    auto app = fx.makeApp();
    struct Case {
        std::string profile;
        bool needsSignIn;
    };
    for (const Case& c : std::vector<Case>{{"default", false}, {"legacy", true}, {"sso-a", false}}) {
        app->setSelectedProfile(*findProfile(*app, c.profile));
        EXPECT_EQ(app->selectedProfileNeedsSignIn(), c.needsSignIn) << c.profile;
    }
    // Removing the one "corp" file signs out both profiles of that session. The statuses are read
    // again before asking, because the deletion itself tells the view model nothing.
    std::filesystem::remove(aws::ssoCacheFileURL("corp", fx.home().path()));
    app->refreshSSOStatuses();
    app->setSelectedProfile(*findProfile(*app, "sso-b"));
    EXPECT_TRUE(app->selectedProfileNeedsSignIn()) << "no token file: signed out";
    app->setSelectedProfile(std::nullopt);
    EXPECT_FALSE(app->selectedProfileNeedsSignIn());
}

// Each field: assigning the current value again notifies nobody; another value notifies once.
TEST(AppViewModelTest, EqualAssignmentsNotifyNobody) {
    // The steps share one view model and each leaves its new value behind, so their order matters:
    // once the profiles step has run, the list holds only dev.
    ShellFixture fx;
    fx.writeSampleFiles();
    auto app = fx.makeApp();
    // A copy, not the pointer findProfile() returns, because the profiles step replaces the list
    // and dev is still assigned in later steps.
    const AWSProfile dev = *findProfile(*app, "dev");

    // Needs a field that already holds the "same" value on entry. The new value is assigned twice
    // and the total must stay at 1, which catches a setter that compares with the starting value
    // instead of the current one.
    auto check = [&](const char* field, auto signal, auto assignSame, auto assignOther) {
        QSignalSpy spy(app.get(), signal);
        assignSame();
        EXPECT_EQ(spy.count(), 0) << field << ": equal value notified";
        assignOther();
        EXPECT_EQ(spy.count(), 1) << field << ": a new value must notify once";
        assignOther();
        EXPECT_EQ(spy.count(), 1) << field << ": the same new value again notified";
    };

    // The list is parsed afresh from the files, so it is equal in content but not the same object:
    // the setter has to compare values.
    check("profiles", &AppViewModel::profilesChanged,
          [&] { app->setProfiles(AWSCredentialsParser::loadProfiles(fx.home().path())); },
          [&] { app->setProfiles({dev}); });
    // Replacing the list with just dev must not have moved the selection to dev, or this
    // assignment would be an equal one and notify nobody.
    check("selectedProfile", &AppViewModel::selectedProfileChanged,
          [&] { app->setSelectedProfile(app->selectedProfile()); }, [&] { app->setSelectedProfile(dev); });
    check("selectedRegion", &AppViewModel::selectedRegionChanged, [&] { app->setSelectedRegion(AWSRegion::usEast1); },
          [&] { app->setSelectedRegion(AWSRegion::euWest1); });
    check("errorMessage", &AppViewModel::errorMessageChanged, [&] { app->setErrorMessage(std::nullopt); },
          [&] { app->setErrorMessage(QStringLiteral("boom")); });
    check("selectedSettingsTab", &AppViewModel::selectedSettingsTabChanged,
          [&] { app->setSelectedSettingsTab(AppViewModel::SettingsTab::general); },
          [&] { app->setSelectedSettingsTab(AppViewModel::SettingsTab::profiles); });
    check("appearance", &AppViewModel::appearanceChanged, [&] { app->setAppearance(AppViewModel::Appearance::system); },
          [&] { app->setAppearance(AppViewModel::Appearance::dark); });
    check("signingInProfile", &AppViewModel::signingInProfileChanged, [&] { app->setSigningInProfile(std::nullopt); },
          [&] { app->setSigningInProfile(dev); });
    check("ssoErrorMessage", &AppViewModel::ssoErrorMessageChanged, [&] { app->setSSOErrorMessage(std::nullopt); },
          [&] { app->setSSOErrorMessage(QStringLiteral("denied")); });
    // The empty map counts as a new value only because the sample files give three profiles a
    // status.
    check("ssoStatuses", &AppViewModel::ssoStatusesChanged, [&] { app->setSSOStatuses(app->ssoStatuses()); },
          [&] { app->setSSOStatuses({}); });
    check("pendingNavigation", &AppViewModel::pendingNavigationChanged,
          [&] { app->setPendingNavigation(std::nullopt); },
          [&] { app->setPendingNavigation(NavigationRequest{NavigationItem::ec2, "i-1"}); });

    // The request is compared as a whole: the ec2 screen stays the same and "i-1" becomes "i-2",
    // which has to notify so that the screen can move to the other item.
    QSignalSpy navSpy(app.get(), &AppViewModel::pendingNavigationChanged);
    app->setPendingNavigation(NavigationRequest{NavigationItem::ec2, "i-2"});
    EXPECT_EQ(navSpy.count(), 1) << "same screen, another identifier: notifies";

    // No setter writes a preference.
    EXPECT_TRUE(fx.preferenceKeys().isEmpty()) << fx.preferenceKeys().join(", ").toStdString();
}

// This field is the exception to the rule of the test above: it is never compared with its old
// value. Two equal codes and two clears make four assignments and four signals.
TEST(AppViewModelTest, EveryPendingAuthorizationAssignmentNotifies) {
    ShellFixture fx;
    auto app = fx.makeApp();
    SSOPendingAuthorization authorization;
    authorization.userCode = "ABCD-EFGH";
    authorization.verificationUri = "https://device.example/";
    QSignalSpy spy(app.get(), &AppViewModel::pendingSSOAuthorizationChanged);
    app->setPendingSSOAuthorization(authorization);
    app->setPendingSSOAuthorization(authorization);
    app->setPendingSSOAuthorization(std::nullopt);
    app->setPendingSSOAuthorization(std::nullopt);
    EXPECT_EQ(spy.count(), 4);
}

// saveAppearance() is the storing counterpart of setAppearance(), which writes no preference.
// Saving system while system is already current emits nothing but still creates the key, so the
// user's explicit choice is recorded.
TEST(AppViewModelTest, SaveAppearanceWritesEveryTimeButNotifiesOnlyOnChange) {
    ShellFixture fx;
    auto app = fx.makeApp();
    QSignalSpy spy(app.get(), &AppViewModel::appearanceChanged);
    app->saveAppearance(AppViewModel::Appearance::system);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(fx.preference("appearance"), "system") << "written also when unchanged";
    app->saveAppearance(AppViewModel::Appearance::dark);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(fx.preference("appearance"), "dark");

    // A second view model over the same fixture plays the next launch; it can know "dark" only
    // from the stored preference.
    auto reopened = fx.makeApp();
    EXPECT_EQ(reopened->appearance(), AppViewModel::Appearance::dark) << "restored at the next launch";
}

// The refusal is reported through errorMessage, and the list and the selection must be exactly as
// before.
TEST(AppViewModelTest, DeletingDefaultIsRefusedWithItsMessage) {
    ShellFixture fx;
    fx.writeSampleFiles();
    auto app = fx.makeApp();
    const auto before = app->profiles();
    app->deleteProfile(*findProfile(*app, "default"));
    ASSERT_TRUE(app->errorMessage().has_value());
    EXPECT_EQ(*app->errorMessage(), "The default profile cannot be deleted.");
    EXPECT_EQ(app->profiles(), before);
    EXPECT_EQ(app->selectedProfile()->name, "default");
}

// The list starts with default, so removing dev makes default the first one left. The new name has
// to be stored as well, or the next launch would look for a profile that is gone.
TEST(AppViewModelTest, DeletingTheSelectedProfileSelectsTheFirstLeftAndStoresIt) {
    ShellFixture fx;
    fx.writeSampleFiles();
    fx.setPreference("selectedProfileName", "dev");
    auto app = fx.makeApp();
    ASSERT_EQ(app->selectedProfile()->name, "dev");
    app->deleteProfile(*findProfile(*app, "dev"));
    EXPECT_EQ(app->errorMessage(), std::nullopt);
    EXPECT_EQ(findProfile(*app, "dev"), nullptr);
    EXPECT_EQ(app->selectedProfile()->name, "default");
    EXPECT_EQ(fx.preference("selectedProfileName"), "default");
    // The section must leave the file itself; if it were dropped from memory alone, dev would
    // return with the next reload.
    EXPECT_EQ(fx.home().readAwsFile("credentials").find("[dev]"), std::string::npos);
}

// The selected dev comes later in the list than default, so a deletion that always selected the
// first profile would be noticed. The deleted profile's status entry has to go with it.
TEST(AppViewModelTest, DeletingAnotherProfileKeepsTheSelection) {
    ShellFixture fx;
    fx.writeSampleFiles();
    fx.setPreference("selectedProfileName", "dev");
    auto app = fx.makeApp();
    app->deleteProfile(*findProfile(*app, "sso-b"));
    EXPECT_EQ(app->selectedProfile()->name, "dev");
    EXPECT_EQ(findProfile(*app, "sso-b"), nullptr);
    EXPECT_EQ(app->ssoStatuses().count("sso-b"), 0u);
}

// With no profile called default, the only one listed is selected. Deleting it leaves no name to
// store, so the old one remains.
TEST(AppViewModelTest, DeletingTheOnlyProfileLeavesNoneAndTheStoredNameAsItWas) {
    ShellFixture fx;
    fx.home().writeAwsFile("credentials", "[solo]\naws_access_key_id = A\naws_secret_access_key = B\n");
    auto app = fx.makeApp();
    ASSERT_EQ(app->selectedProfile()->name, "solo");
    // Stored after the launch so that the key exists before the deletion; the final check then
    // shows that deleting neither clears nor overwrites it.
    fx.setPreference("selectedProfileName", "solo");
    app->deleteProfile(*findProfile(*app, "solo"));
    EXPECT_TRUE(app->profiles().empty());
    EXPECT_EQ(app->selectedProfile(), std::nullopt);
    EXPECT_EQ(fx.preference("selectedProfileName"), "solo");
}

// The spies count signals rather than look at the final values, so a sign-in that was started and
// taken back at once would fail too.
TEST(AppViewModelTest, SignInOfAProfileWithoutSSOOnlySetsTheMessage) {
    ShellFixture fx;
    fx.writeSampleFiles();
    auto app = fx.makeApp();
    QSignalSpy signingSpy(app.get(), &AppViewModel::signingInProfileChanged);
    QSignalSpy authSpy(app.get(), &AppViewModel::pendingSSOAuthorizationChanged);
    app->signIn(*findProfile(*app, "dev"));
    ASSERT_TRUE(app->ssoErrorMessage().has_value());
    EXPECT_EQ(*app->ssoErrorMessage(), "This profile does not use IAM Identity Center.");
    EXPECT_EQ(signingSpy.count(), 0);
    EXPECT_EQ(authSpy.count(), 0);
    EXPECT_FALSE(app->hasSSOSignInTask());
    EXPECT_TRUE(fx.openedURLs.isEmpty());
}

// Cancelling must be harmless with no task running. An earlier failure stays readable, as the user
// has not started a new attempt that would replace it.
TEST(AppViewModelTest, CancelWithoutASignInOnlyClearsTheFields) {
    ShellFixture fx;
    auto app = fx.makeApp();
    app->setSSOErrorMessage(QStringLiteral("earlier failure"));
    app->cancelSignIn();
    EXPECT_EQ(app->signingInProfile(), std::nullopt);
    EXPECT_EQ(app->pendingSSOAuthorization(), std::nullopt);
    EXPECT_EQ(app->ssoErrorMessage(), QStringLiteral("earlier failure")) << "cancel keeps the message";
}

// ---- Sign-in against the IAM Identity Center stand-in ----------------------------------------

class AppViewModelSignInTest : public ::testing::Test {
protected:
    void SetUp() override { fx.writeSampleFiles(); }

    // The login service is pointed at the stub's address, so the whole device sign-in is played
    // out against it.
    std::unique_ptr<AppViewModel> makeApp() { return fx.makeApp(fx.loginServiceFor(stub.baseUrl())); }

    // The stub may be answering a request while the test changes its script, so the change is made
    // under the stub's lock. That lock is a plain std::mutex: a change that called setConfig()
    // again would deadlock.
    void setConfig(const std::function<void(test::SSOStubServer::Config&)>& change) {
        std::lock_guard<std::mutex> guard(stub.lock());
        change(stub.config());
    }

    // Each entry answers one poll for the token, and the token is granted once they are used up: 3
    // means three refusals and then success, while 1000 keeps a sign-in pending for as long as a
    // test needs.
    static std::deque<std::string> pendingAnswers(int count) {
        return std::deque<std::string>(static_cast<std::size_t>(count), "authorization_pending");
    }

    ShellFixture fx;
    test::SSOStubServer stub;
};

// The first two polls are answered with authorization_pending and the third brings the token, so
// the code and the browser call can be observed while the sign-in is still open.
TEST_F(AppViewModelSignInTest, SuccessfulSignInOpensTheBrowserAndMarksTheSessionSignedIn) {
    setConfig([](auto& c) { c.createTokenErrors = {"authorization_pending", "authorization_pending"}; });
    auto app = makeApp();
    const AWSProfile profile = *findProfile(*app, "sso-a");
    ASSERT_EQ(app->ssoStatus("sso-a").kind(), SSOSessionStatus::Kind::signedOut);

    app->signIn(profile);
    // Checked before any event is handled: signIn() itself has to set these, so that the window
    // shows the sign-in at once.
    EXPECT_EQ(app->signingInProfile(), profile);
    EXPECT_TRUE(app->hasSSOSignInTask());
    // The server's answers reach the view model through the event loop, so a blocking wait would
    // never see them; qWaitFor keeps the loop running.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->pendingSSOAuthorization().has_value(); }, 10000));
    EXPECT_EQ(app->pendingSSOAuthorization()->userCode, "ABCD-EFGH");
    ASSERT_EQ(fx.openedURLs.size(), 1);
    EXPECT_EQ(fx.openedURLs.first(), QUrl("https://device.sso.example.com/?user_code=ABCD-EFGH"));

    // The profile is cleared when the sign-in ends, whether it worked or not, so this wait only
    // says that it is over; the checks below tell the outcome.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app->signingInProfile().has_value(); }, 10000));
    EXPECT_EQ(app->pendingSSOAuthorization(), std::nullopt);
    EXPECT_EQ(app->ssoErrorMessage(), std::nullopt);
    EXPECT_EQ(app->ssoStatus("sso-a").kind(), SSOSessionStatus::Kind::signedIn);
    EXPECT_EQ(app->ssoStatus("sso-b").kind(), SSOSessionStatus::Kind::signedIn) << "the shared session";
    EXPECT_TRUE(std::filesystem::exists(aws::ssoCacheFileURL("corp", fx.home().path())));
}

// The complete address carries the user code as a query. Without it the plain verification page is
// opened, and the user types in the code that the app shows.
TEST_F(AppViewModelSignInTest, WithoutACompleteAddressTheBrowserOpensTheVerificationPage) {
    setConfig([](auto& c) { c.verificationUriComplete.reset(); });
    auto app = makeApp();
    app->signIn(*findProfile(*app, "legacy"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app->signingInProfile().has_value(); }, 10000));
    ASSERT_EQ(fx.openedURLs.size(), 1);
    EXPECT_EQ(fx.openedURLs.first(), QUrl("https://device.sso.example.com/"));
    EXPECT_EQ(app->ssoStatus("legacy").kind(), SSOSessionStatus::Kind::signedIn);
}

// The address is only a convenience: the code can be entered in any browser, so failing to open a
// page must not end the sign-in. After three pending answers the token still arrives.
TEST_F(AppViewModelSignInTest, AnAddressThatIsNoWebPageOpensNothingAndPollingGoesOn) {
    setConfig([](auto& c) {
        c.verificationUriComplete = "not a url";
        c.createTokenErrors = pendingAnswers(3);
    });
    auto app = makeApp();
    app->signIn(*findProfile(*app, "sso-a"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->pendingSSOAuthorization().has_value(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app->signingInProfile().has_value(); }, 10000));
    EXPECT_TRUE(fx.openedURLs.isEmpty());
    EXPECT_EQ(app->ssoStatus("sso-a").kind(), SSOSessionStatus::Kind::signedIn);
}

// The second poll is refused for good. Ending there must leave no token file, or a later status
// refresh would show the session as signed in.
TEST_F(AppViewModelSignInTest, DenialEndsTheSignInWithItsMessageAndLeavesTheStatus) {
    setConfig([](auto& c) { c.createTokenErrors = {"authorization_pending", "access_denied"}; });
    auto app = makeApp();
    app->signIn(*findProfile(*app, "sso-a"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app->signingInProfile().has_value(); }, 10000));
    EXPECT_EQ(app->ssoErrorMessage(), QStringLiteral("The sign-in request was denied."));
    EXPECT_EQ(app->pendingSSOAuthorization(), std::nullopt);
    EXPECT_EQ(app->ssoStatus("sso-a").kind(), SSOSessionStatus::Kind::signedOut);
    EXPECT_FALSE(std::filesystem::exists(aws::ssoCacheFileURL("corp", fx.home().path())));

    // The next sign-in clears the old message as it starts.
    setConfig([](auto& c) { c.createTokenErrors = pendingAnswers(1000); });
    app->signIn(*findProfile(*app, "sso-a"));
    EXPECT_EQ(app->ssoErrorMessage(), std::nullopt);
    // With 1000 pending answers queued the sign-in would go on polling past the end of the test,
    // so it is stopped here.
    app->cancelSignIn();
}

TEST_F(AppViewModelSignInTest, CancelWhilePollingClearsAtOnceAndWritesNoToken) {
    setConfig([](auto& c) { c.createTokenErrors = pendingAnswers(1000); });
    auto app = makeApp();
    app->signIn(*findProfile(*app, "sso-a"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->pendingSSOAuthorization().has_value(); }, 10000));
    // Waiting for a first /token request makes sure that the cancel interrupts polling and not an
    // earlier step.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stub.requestsTo("/token").empty(); }, 10000)) << "polling began";
    app->cancelSignIn();
    // Counted right after the cancel. A request already under way may still arrive, hence the
    // allowance of one more below.
    const size_t polls = stub.requestsTo("/token").size();
    EXPECT_EQ(app->signingInProfile(), std::nullopt);
    EXPECT_EQ(app->pendingSSOAuthorization(), std::nullopt);
    EXPECT_FALSE(app->hasSSOSignInTask());
    // Both spies start after the cancel, so they record only what the cancelled task does as it
    // winds down. A late answer must neither touch the fields again nor report the cancel as a
    // failure.
    QSignalSpy anyChange(app.get(), &AppViewModel::signingInProfileChanged);
    QSignalSpy messages(app.get(), &AppViewModel::ssoErrorMessageChanged);
    // The cancelled task winds down: every task has ended and its answer has reached the UI thread.
    ASSERT_TRUE(test::drainAsync());
    EXPECT_LE(stub.requestsTo("/token").size(), polls + 1) << "polling went on after the cancel (one may have been on its way)";
    EXPECT_EQ(anyChange.count(), 0);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(app->ssoErrorMessage(), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(aws::ssoCacheFileURL("corp", fx.home().path())));
}

TEST_F(AppViewModelSignInTest, ASecondSignInReplacesTheFirstWhichThenChangesNothing) {
    setConfig([](auto& c) { c.createTokenErrors = pendingAnswers(1000); });
    auto app = makeApp();
    const AWSProfile first = *findProfile(*app, "sso-a");
    const AWSProfile second = *findProfile(*app, "legacy");
    // legacy has its own cache key, so this file can come only from the second sign-in and tells
    // the two apart.
    const std::string secondToken = aws::ssoCacheFileURL(second.sso->cacheKey(), fx.home().path());
    app->signIn(first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->pendingSSOAuthorization().has_value(); }, 10000));
    // Whenever the sign-in fields are cleared from here on: whether the second sign-in's token was
    // written by then. Only that sign-in's own end may clear them.
    std::vector<bool> clearedWithToken;
    // Records every clearing, not just the last state. If the first task's late ending cleared the
    // fields while the second was still polling, the final state would look right but the list
    // would hold an additional false.
    QObject::connect(app.get(), &AppViewModel::signingInProfileChanged, app.get(), [&] {
        if (!app->signingInProfile()) clearedWithToken.push_back(std::filesystem::exists(secondToken));
    });
    QSignalSpy messages(app.get(), &AppViewModel::ssoErrorMessageChanged);
    app->signIn(second);
    EXPECT_EQ(app->signingInProfile(), second);
    // The old code must vanish inside signIn(). Otherwise the wait below would be met at once by
    // the first profile's code and prove nothing about the second.
    EXPECT_EQ(app->pendingSSOAuthorization(), std::nullopt) << "the first profile's code is gone";
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->pendingSSOAuthorization().has_value(); }, 10000));
    EXPECT_EQ(app->signingInProfile(), second);
    // The second sign-in is granted after a few more polls; once it has ended and every task with
    // it (the first one's included) has delivered its answer, the history tells who cleared what.
    setConfig([](auto& c) { c.createTokenErrors = pendingAnswers(3); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app->signingInProfile().has_value(); }, 20000));
    // The first task may finish after the second, so the history is read only when both have
    // delivered their answers.
    ASSERT_TRUE(test::drainAsync());
    // Exactly one entry is allowed, and it is true: one clearing, made after the second token was
    // written. Switching from the first profile to the second must not pass through an empty value
    // either, as that would add a false.
    EXPECT_EQ(clearedWithToken, std::vector<bool>{true}) << "the replaced task cleared its successor's sign-in";
    EXPECT_EQ(app->pendingSSOAuthorization(), std::nullopt);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(app->ssoErrorMessage(), std::nullopt);
    EXPECT_EQ(app->ssoStatus("legacy").kind(), SSOSessionStatus::Kind::signedIn);
}

}  // namespace
}  // namespace pelko
