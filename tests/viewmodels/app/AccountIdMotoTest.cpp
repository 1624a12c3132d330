// The account a profile acts in, as STS names it, shown once known and never guessed.

#include "Pelko/app/ContentView.h"
#include "Pelko/services/STSService.h"
#include "Pelko/viewmodels/app/AppViewModel.h"
#include "support/MotoServer.h"
#include "support/ScopedEnvironment.h"
#include "support/ui/EventLoopWaits.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QUrl>
#include <gtest/gtest.h>

namespace pelko {
namespace {

// moto's account for keys it did not issue.
constexpr const char* kMotoAccount = "123456789012";

class AccountIdMoto : public test::MotoTest {
protected:
    std::unique_ptr<AppViewModel> makeApp(bool lookUp = true) {
        AppViewModel::Dependencies deps;
        deps.preferences = std::make_shared<QSettings>(dir_.filePath("preferences.ini"), QSettings::IniFormat);
        deps.homeDir = home().path();
        deps.openURL = [](const QUrl&) {};
        deps.lookUpAccountIds = lookUp;
        return std::make_unique<AppViewModel>(deps);
    }
    static void select(AppViewModel& app, const std::string& name) {
        for (const AWSProfile& p : app.profiles())
            if (p.name == name) app.setSelectedProfile(p);
        ASSERT_TRUE(app.selectedProfile() && app.selectedProfile()->name == name) << name;
    }
    // Every lookup started so far has answered (or failed) and its answer was handed over.
    static void settle() { ASSERT_TRUE(test::drainAsync()); }

    test::ScopedEnvironment env_;
    QTemporaryDir dir_;
};

TEST_F(AccountIdMoto, CallerIdentityNamesTheAccount) {
    STSService sts;
    const STSService::CallerIdentity identity = sts.configure(kProfile, "us-east-1")->callerIdentity();
    EXPECT_EQ(identity.account, kMotoAccount);
    EXPECT_FALSE(identity.arn.empty());
}

TEST_F(AccountIdMoto, TheTitleNamesTheAccountOnceKnownAndAFailureShowsNone) {
    // A profile whose requests cannot arrive: its lookup fails.
    addConfig("[profile offline]\nregion = us-east-1\nendpoint_url = http://127.0.0.1:9\n"
              "aws_access_key_id = AKIAOFFLINE\naws_secret_access_key = s\n");
    auto app = makeApp();
    select(*app, kProfile);
    ContentView window(*app);
    QTRY_VERIFY_WITH_TIMEOUT(app->selectedAccountId() == std::optional<QString>(kMotoAccount), 30000);
    // Then the region and the screen.
    const QString rest = QStringLiteral(" \u2014 %1 \u2014 EC2 Instances").arg(QString::fromStdString(app->selectedRegionId()));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Pelko \u2014 moto (%1)").arg(kMotoAccount) + rest);

    select(*app, "offline");
    EXPECT_EQ(app->selectedAccountId(), std::nullopt) << "never the previous profile's account";
    settle();
    EXPECT_EQ(app->selectedAccountId(), std::nullopt) << "a failed lookup shows nothing";
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Pelko \u2014 offline") + rest);

    // Asked once per profile: back on moto the id is there at once, before any event is handled.
    select(*app, kProfile);
    EXPECT_EQ(app->selectedAccountId(), std::optional<QString>(kMotoAccount));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Pelko \u2014 moto (%1)").arg(kMotoAccount) + rest);
}

TEST_F(AccountIdMoto, TheEnvironmentsKeysReachAwsWhenTheirEntryIsChosen) {
    env_.set("AWS_ACCESS_KEY_ID", "AKIAFROMENVIRONMENT");
    env_.set("AWS_SECRET_ACCESS_KEY", "environment-secret");
    env_.set("AWS_ENDPOINT_URL", url());
    auto app = makeApp();
    select(*app, "Environment");
    QTRY_VERIFY_WITH_TIMEOUT(app->selectedAccountId() == std::optional<QString>(kMotoAccount), 30000);

    env_.unset("AWS_SECRET_ACCESS_KEY");
    app->reloadProfiles();
    for (const AWSProfile& p : app->profiles()) EXPECT_NE(p.name, "Environment") << "listed only while set";
}

TEST_F(AccountIdMoto, NoLookupUnlessTurnedOn) {
    auto app = makeApp(false);
    select(*app, kProfile);
    settle();
    EXPECT_EQ(app->selectedAccountId(), std::nullopt);
}

}  // namespace
}  // namespace pelko
