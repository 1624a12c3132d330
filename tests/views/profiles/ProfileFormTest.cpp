/*
 * Drives the create and edit form for access key profiles through its real widgets and checks the
 * result in the credentials and config files, the application's state and the stored preferences.
 * The fixture writes sample files, builds the app on them and tracks the forms it opens. A test
 * fills the fields, submits by Return or the default button, then reads the files back. The save
 * is finished when the key press or click returns, so the results are checked without waiting. A
 * form may be deleted once closed, hence the guarded pointers.
 */
#include "Pelko/views/profiles/ProfileFormView.h"

#include "app/ShellTestSupport.h"
#include "Pelko/services/AWSCredentialsParser.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

namespace pelko {
namespace {

using test::ShellFixture;

// Closing a widget may only post its deletion, and Qt runs such events from an event loop. The
// tests run none of their own, so this delivers them now; the null receiver means for all objects.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Keeps the app and the forms opened on it together for one test. Forms are built on the app, so
// TearDown deletes them while the app still exists.
class ProfileFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The files must be there before the app is made: tests look up profiles such as dev right
        // afterwards, with no reload.
        fx.writeSampleFiles();
        app = fx.makeApp();
    }
    // A form a test leaves open would stay modal and swallow the shortcuts of later tests.
    void TearDown() override {
        // A form already deleted reads as null here, and deleting null does nothing, so closed and
        // open forms need no telling apart.
        for (const QPointer<ProfileFormView>& form : forms) delete form.data();
        flushDeletes();
    }

    // A form shown in create mode (or edit mode for `profile`), deleted when closed.
    QPointer<ProfileFormView> openForm(std::optional<AWSProfile> profile = std::nullopt) {
        auto* form = new ProfileFormView(*app, std::move(profile));
        form->show();
        forms.emplace_back(form);
        return form;
    }

    static void fill(ProfileFormView& form, const QString& name, const QString& key, const QString& secret) {
        // In edit mode the name is fixed by the profile, so the name argument is ignored.
        if (!form.isEditing()) form.nameField()->setText(name);
        form.accessKeyIdField()->setText(key);
        form.secretAccessKeyField()->setText(secret);
    }

    ShellFixture fx;
    std::unique_ptr<AppViewModel> app;
    std::vector<QPointer<ProfileFormView>> forms;
};

struct ValidationCase {
    const char* name;
    const char* key;
    const char* secret;
    bool valid;
};

TEST_F(ProfileFormTest, DefaultButtonFollowsTheValidationRule) {
    const std::vector<ValidationCase> cases = {
        {"work", "AKIA", "secret", true},
        {"  work\t", " AKIA ", "secret", true},
        {"team-a_b", "AKIA", "secret", true},
        {"日本語", "AKIA", "secret", true},
        {"Café", "AKIA", "secret", true},
        {"cafe\u0301", "AKIA", "secret", true},  // a combining mark counts as a letter
        {"٣٤", "AKIA", "", true},                // digits of another script; an empty secret is fine
        {"default", "AKIA", "secret", true},
        {"my profile", "AKIA", "secret", false},
        {"my.profile", "AKIA", "secret", false},
        {"my/profile", "AKIA", "secret", false},
        {"[x]", "AKIA", "secret", false},
        {"", "AKIA", "secret", false},
        {" \t\u00a0", "AKIA", "secret", false},
        {"work", "", "secret", false},
        {"work", " \t ", "secret", false},
        // Line breaks are not trimmed, and no field may hold one.
        {"work\n", "AKIA", "secret", false},
        {"work\r\nx", "AKIA", "secret", false},
        {"work", "AKIA\n", "secret", false},
        {"work", "AK\u2028IA", "secret", false},
        {"work", "AKIA", "sec\nret", false},
        {"work", "AKIA", "secret\r", false},
    };
    // One form serves all cases, so its button must follow each change of text: it stays enabled
    // through "default" and goes off at "my profile", whose space is not allowed in a name.
    QPointer<ProfileFormView> form = openForm();
    for (const ValidationCase& c : cases) {
        SCOPED_TRACE(std::string("name \"") + c.name + "\", key \"" + c.key + "\", secret \"" + c.secret + "\"");
        fill(*form, QString::fromUtf8(c.name), QString::fromUtf8(c.key), QString::fromUtf8(c.secret));
        EXPECT_EQ(form->isValid(), c.valid);
        EXPECT_EQ(form->defaultButton()->isEnabled(), c.valid);
        // The static check gets the raw text, not what the line edits made of it, and must still
        // give the same answer.
        EXPECT_EQ(ProfileFormView::isValidInput(QString::fromUtf8(c.name), QString::fromUtf8(c.key),
                                                QString::fromUtf8(c.secret)),
                  c.valid);
    }
    // Invalid input is prevented, not reported: Return does nothing.
    fill(*form, QStringLiteral("bad name"), QStringLiteral("AKIA"), QStringLiteral("s"));
    const std::string before = fx.home().readAwsFile("credentials");
    // The key goes to a field and not to the button, as a user's Return would; the space in "bad
    // name" keeps the default button disabled.
    QTest::keyClick(form->accessKeyIdField(), Qt::Key_Return);
    EXPECT_TRUE(form && form->isVisible());
    EXPECT_EQ(fx.home().readAwsFile("credentials"), before);
}

TEST_F(ProfileFormTest, CreateWritesTheTrimmedProfileSelectsItAndCloses) {
    QPointer<ProfileFormView> form = openForm();
    EXPECT_FALSE(form->isEditing());
    EXPECT_EQ(form->defaultButton()->text(), "Create");
    EXPECT_EQ(form->regionPicker()->currentText(), "None");
    EXPECT_EQ(form->secretAccessKeyField()->echoMode(), QLineEdit::Password);
    fill(*form, QStringLiteral("  new-profile "), QStringLiteral(" AKIANEW\t"), QStringLiteral(" s3cr3t "));
    // findText gives -1 if the title is missing, which would select nothing and show up as a
    // missing region in the config check.
    form->regionPicker()->setCurrentIndex(form->regionPicker()->findText(QStringLiteral("Europe (Frankfurt)")));
    QSignalSpy saved(form.data(), &ProfileFormView::saved);
    QTest::keyClick(form->accessKeyIdField(), Qt::Key_Return);

    EXPECT_FALSE(form && form->isVisible()) << "the sheet closes after the save";
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().first().toString(), "new-profile");
    const std::string credentials = fx.home().readAwsFile("credentials");
    EXPECT_NE(credentials.find("[new-profile]\naws_access_key_id = AKIANEW\naws_secret_access_key = s3cr3t"),
              std::string::npos)
        << credentials;
    const std::string config = fx.home().readAwsFile("config");
    EXPECT_NE(config.find("[profile new-profile]\nregion = eu-central-1"), std::string::npos) << config;
    // The mask drops the bits outside the owner, group and other permissions; what remains must be
    // exactly 0600, as the file holds secrets.
    EXPECT_EQ(std::filesystem::status(fx.home().awsDir() + "/credentials").permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // The test calls no reload, so the save itself has to refresh the app's list and move the
    // selection to the new profile.
    ASSERT_TRUE(app->selectedProfile().has_value());
    EXPECT_EQ(app->selectedProfile()->name, "new-profile");
    EXPECT_EQ(app->selectedProfile()->region, std::optional<std::string>("eu-central-1"));
    EXPECT_EQ(fx.preference("selectedProfileName"), "new-profile");
    EXPECT_EQ(app->selectedRegion(), AWSRegion::usEast1) << "a profile's region is never applied";
    EXPECT_EQ(app->errorMessage(), std::nullopt);
}

TEST_F(ProfileFormTest, EditModePrefillsTheRegionAndRewritesKeysOfTheSameName) {
    const AWSProfile* dev = test::findProfile(*app, "dev");
    ASSERT_NE(dev, nullptr);
    // Passes a copy, so the form does not depend on the pointer into the app's list, which the
    // save may rebuild.
    QPointer<ProfileFormView> form = openForm(*dev);
    EXPECT_TRUE(form->isEditing());
    EXPECT_EQ(form->defaultButton()->text(), "Update");
    EXPECT_EQ(form->nameField()->text(), "dev");
    EXPECT_TRUE(form->nameField()->isReadOnly());
    EXPECT_EQ(form->regionPicker()->currentText(), "Europe (Ireland)");
    EXPECT_EQ(form->accessKeyIdField()->text(), "") << "keys are never read back";
    EXPECT_EQ(form->secretAccessKeyField()->text(), "");
    EXPECT_FALSE(form->defaultButton()->isEnabled()) << "Update waits for an access key ID";

    form->accessKeyIdField()->setText(QStringLiteral("AKIAROTATED"));
    form->regionPicker()->setCurrentIndex(0);  // "None": removes the region
    form->defaultButton()->click();
    EXPECT_FALSE(form && form->isVisible());
    const std::string credentials = fx.home().readAwsFile("credentials");
    // A blank secret does not mean "keep the old one": the key is written with an empty secret
    // beside it, so an old secret is never paired with the new key ID.
    EXPECT_NE(credentials.find("[dev]\naws_access_key_id = AKIAROTATED\naws_secret_access_key = \n"), std::string::npos)
        << "an empty secret is written with an empty value:\n"
        << credentials;
    const std::string config = fx.home().readAwsFile("config");
    EXPECT_NE(config.find("[profile dev]\n\n[profile sso-a]"), std::string::npos) << config;
    // The app starts with default selected, so saving an edit selects the edited profile too.
    EXPECT_EQ(app->selectedProfile()->name, "dev");
    EXPECT_EQ(app->selectedProfile()->region, std::nullopt);
}

TEST_F(ProfileFormTest, EditModeKeepsARegionOutsideTheListAsItself) {
    AWSProfile none{"odd", std::nullopt, AWSCredentialKind::unknown(), std::nullopt};
    QPointer<ProfileFormView> form = openForm(none);
    EXPECT_EQ(form->regionPicker()->currentText(), "None");
    EXPECT_EQ(form->region(), std::nullopt);
    form->close();
    flushDeletes();

    // Saved with new keys, the profile keeps the region the app does not list.
    fx.home().writeAwsFile("config", "[profile odd]\nregion = mars-1\n");
    AWSProfile odd{"odd", std::string("mars-1"), AWSCredentialKind::unknown(), std::nullopt};
    form = openForm(odd);
    EXPECT_EQ(form->regionPicker()->currentText(), "mars-1 (unknown region)");
    EXPECT_EQ(form->regionPicker()->count(), 2 + 1 + static_cast<int>(AWSRegion::caseCount));
    form->accessKeyIdField()->setText(QStringLiteral("AKIAODD"));
    form->secretAccessKeyField()->setText(QStringLiteral("s"));
    form->defaultButton()->click();
    // Compared as a whole: the save writes new keys to the other file but must leave these bytes
    // as they were.
    EXPECT_EQ(fx.home().readAwsFile("config"), "[profile odd]\nregion = mars-1\n");
}

TEST_F(ProfileFormTest, AFailedWriteClosesTheSheetAndReportsTheFailure) {
    // A credentials file that exists but is not readable text is never replaced.
    const std::string unreadable = "[default]\naws_access_key_id = \xff\xfe\n";
    // The bytes ff and fe cannot occur in UTF-8. The file is spoiled after the app has loaded its
    // profiles, so the failure comes at the save.
    fx.home().writeAwsFile("credentials", unreadable);
    const auto profilesBefore = app->profiles();
    const auto selectedBefore = app->selectedProfile();

    QPointer<ProfileFormView> form = openForm();
    fill(*form, QStringLiteral("fresh"), QStringLiteral("AKIA"), QStringLiteral("secret"));
    QSignalSpy failed(form.data(), &ProfileFormView::saveFailed);
    QSignalSpy saved(form.data(), &ProfileFormView::saved);
    form->defaultButton()->click();

    EXPECT_FALSE(form && form->isVisible()) << "the sheet closes after every attempt";
    const std::string expected =
        "Cannot change " + fx.home().awsDir() + "/credentials: the file is not valid UTF-8 text. It was left as it is.";
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed.first().first().toString().toStdString(), expected);
    EXPECT_EQ(saved.size(), 0);
    ASSERT_TRUE(app->errorMessage().has_value());
    EXPECT_EQ(app->errorMessage()->toStdString(), expected);
    EXPECT_EQ(fx.home().readAwsFile("credentials"), unreadable);
    EXPECT_EQ(app->profiles(), profilesBefore);
    EXPECT_EQ(app->selectedProfile(), selectedBefore);
    // A successful create stores the name under this key, so a failed one must leave no selection
    // stored.
    EXPECT_EQ(fx.preference("selectedProfileName"), "<none>");
}

TEST_F(ProfileFormTest, CancelAndEscapeWriteNothing) {
    const std::string credentials = fx.home().readAwsFile("credentials");
    const std::string config = fx.home().readAwsFile("config");
    for (const bool escape : {false, true}) {
        QPointer<ProfileFormView> form = openForm();
        fill(*form, QStringLiteral("typed"), QStringLiteral("AKIA"), QStringLiteral("secret"));
        if (escape) QTest::keyClick(form->nameField(), Qt::Key_Escape);
        else form->cancelButton()->click();
        EXPECT_FALSE(form && form->isVisible()) << (escape ? "Escape" : "Cancel");
        flushDeletes();
    }
    EXPECT_EQ(fx.home().readAwsFile("credentials"), credentials);
    EXPECT_EQ(fx.home().readAwsFile("config"), config);
    // Typing a name selects nothing; the selection is still the one from start-up.
    EXPECT_EQ(app->selectedProfile()->name, "default");
}

}  // namespace
}  // namespace pelko
