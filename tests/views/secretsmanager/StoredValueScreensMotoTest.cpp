// The secret and parameter screens end to end against moto, in a region no other test uses: a
// secret made by another tool read as rows in code-point order and saved back through the editor,
// and a SecureString parameter revealed decrypted and saved, staying a SecureString.

#include "Pelko/aws/JsonRecord.h"
#include "Pelko/viewmodels/secretsmanager/SecretsManagerSecretViewModel.h"
#include "Pelko/viewmodels/ssm/SSMParameterViewModel.h"
#include "Pelko/views/frame/KeyValueEditorSheet.h"
#include "Pelko/views/secretsmanager/SecretsManagerSecretListView.h"
#include "Pelko/views/secretsmanager/SecretsManagerSecretValueTab.h"
#include "Pelko/views/ssm/SSMParameterListView.h"
#include "Pelko/views/ssm/SSMParameterValueTab.h"
#include "views/ec2/EC2ScreenMotoTestSupport.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <nlohmann/json.hpp>

namespace pelko {
namespace {

using nlohmann::json;
using test::waitUntil;

// Handed to waitUntil in place of its default limit, because the replies here come from a moto
// server rather than from a fake in the test.
constexpr int kWait = 30000;

// Gives the tests clients of their own beside the app's screens. They set up data, change it
// behind the app's back and read what was really stored.
class StoredValueScreensMoto : public test::EC2ScreenMotoTest {
protected:
    StoredValueScreensMoto() : EC2ScreenMotoTest("ap-south-2") {}

    // Uses the fixture's region, as ssm() does; a client for another region would not see the same
    // secrets.
    aws::AwsClient secrets() const { return client(aws::services::secretsManager(), region()); }
    aws::AwsClient ssm() const { return client(aws::services::ssm(), region()); }

    // Reveals the selected row's value in `tab`; false when it did not show.
    [[nodiscard]] static bool revealed(StoredValuePanel& tab) {
        // The caller must have selected a row first. The result is returned rather than asserted
        // here, so that the calling test itself can stop on a failure.
        tab.revealButton()->click();
        return waitUntil([&] { return tab.isShowingRevealed(); }, kWait);
    }
};

// A hidden value gives an empty list, the same as an object without members.
QStringList keysOf(const StoredValuePanel& tab) {
    QStringList keys;
    for (const KeyValueRow& row : tab.shownRows().value_or(std::vector<KeyValueRow>{})) keys << row.key;
    return keys;
}

TEST_F(StoredValueScreensMoto, ASecretsRowsReadInCodePointOrderAndSaveBackSorted) {
    // Created before the screen loads, so that the first listing already contains it.
    secrets().callJson("CreateSecret", json{{"Name", "db"}, {"SecretString", R"({"b":"2","a":"1","B":"x"})"}});
    auto app = makeApp();
    SecretsManagerSecretListView view(*app);
    ASSERT_TRUE(showLoaded(view));
    ASSERT_NE(view.viewModel()->itemWithId("db"), nullptr);

    view.viewModel()->setSelectedId("db");
    ASSERT_TRUE(revealed(*view.valueTab()));
    EXPECT_EQ(keysOf(*view.valueTab()), QStringList({"B", "a", "b"}));

    view.valueTab()->editButton()->click();
    KeyValueEditorSheet* editor = view.valueTab()->editor();
    ASSERT_NE(editor, nullptr);
    // Nothing was edited, yet saving still writes: the members went in as b, a, B and are read
    // back below as B, a, b.
    editor->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return view.valueTab()->editor() == nullptr; }, kWait));
    EXPECT_FALSE(view.viewModel()->errorMessage().has_value());

    const aws::JsonDocument stored = secrets().callJson("GetSecretValue", json{{"SecretId", "db"}});
    EXPECT_EQ(aws::textOr(stored.root(), "SecretString", ""), R"({"B":"x","a":"1","b":"2"})");

    // Deleting without a recovery window frees the fixed name "db" at once. A scheduled deletion
    // would keep it taken and a later CreateSecret with that name would be refused.
    secrets().callJson("DeleteSecret", json{{"SecretId", "db"}, {"ForceDeleteWithoutRecovery", true}});
}

TEST_F(StoredValueScreensMoto, ASecureStringIsRevealedDecryptedAndStaysSecureWhenSaved) {
    const std::string name = "/" + test::uniqueName("pelko-secure");
    ssm().callJson("PutParameter", json{{"Name", name}, {"Value", R"({"password":"hunter2"})"}, {"Type", "SecureString"}});
    auto app = makeApp();
    SSMParameterListView view(*app);
    ASSERT_TRUE(showLoaded(view));
    const QString id = QString::fromStdString(name);
    view.viewModel()->setSelectedId(id);
    // The lock shows for a SecureString as soon as it is selected, before its value is revealed.
    EXPECT_FALSE(view.valueTab()->revealLockIcon()->isHidden());
    ASSERT_TRUE(revealed(*view.valueTab()));
    EXPECT_EQ(view.viewModel()->parameterValue(), QStringLiteral(R"({"password":"hunter2"})"));

    view.valueTab()->editButton()->click();
    KeyValueEditorSheet* editor = view.valueTab()->editor();
    ASSERT_NE(editor, nullptr);
    editor->valueField(0)->setText("changed");
    editor->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return view.valueTab()->editor() == nullptr; }, kWait));

    // Without WithDecryption the service returns the encrypted text of a SecureString, which could
    // not be compared with the JSON.
    const aws::JsonDocument stored =
        ssm().callJson("GetParameter", json{{"Name", name}, {"WithDecryption", true}});
    const auto parameter = aws::optionalObject(stored.root(), "Parameter");
    ASSERT_TRUE(parameter.has_value());
    EXPECT_EQ(aws::textOr(*parameter, "Value", ""), R"({"password":"changed"})");
    EXPECT_EQ(aws::textOr(*parameter, "Type", ""), "SecureString");
    // Creating the parameter made version 1, so 2 means that the save wrote exactly once.
    EXPECT_EQ(aws::optionalInt(*parameter, "Version"), 2);

    ssm().callJson("DeleteParameter", json{{"Name", name}});
}

// Another tool rotates the password between the reveal and the save: the editor's save of another
// key is refused, the rotated password stays stored, and the editor offers it.
TEST_F(StoredValueScreensMoto, AnEditOfAValueRotatedMeanwhileIsRefusedForASecretAndAParameter) {
    const std::string secretName = test::uniqueName("pelko-rotated");
    secrets().callJson("CreateSecret", json{{"Name", secretName}, {"SecretString", R"({"password":"old","user":"app"})"}});
    const std::string parameterName = "/" + test::uniqueName("pelko-rotated");
    ssm().callJson("PutParameter", json{{"Name", parameterName}, {"Value", R"({"password":"old","user":"app"})"}, {"Type", "SecureString"}});
    auto app = makeApp();

    // Takes the panel type that both value tabs share, so one sequence serves the secret and the
    // parameter; only the rotation differs. An ASSERT in here leaves the lambda only, and the test
    // goes on with its own checks.
    const auto editAfterRotation = [&](StoredValuePanel& tab, const std::function<void()>& rotate) {
        ASSERT_TRUE(revealed(tab));
        tab.editButton()->click();
        KeyValueEditorSheet* editor = tab.editor();
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor->keyField(1)->text(), "user");
        editor->valueField(1)->setText("admin");
        // Runs after the reveal and the edit but before the save, so the editor still holds the
        // old password when the stored one changes.
        rotate();
        editor->defaultButton()->click();
        ASSERT_TRUE(waitUntil([&] { return !editor->isRunningOperation(); }, kWait));
        ASSERT_EQ(tab.editor(), editor) << "refused, still open";
        EXPECT_EQ(editor->valueField(0)->text(), "rotated") << "the editor offers the rotated value";
        // Closes the editor that the refusal left open, before the view it belongs to goes out of
        // scope.
        editor->reject();
    };

    {
        // The block destroys this view before the parameter screen is built on the same app.
        SecretsManagerSecretListView view(*app);
        ASSERT_TRUE(showLoaded(view));
        view.viewModel()->setSelectedId(QString::fromStdString(secretName));
        editAfterRotation(*view.valueTab(), [&] {
            secrets().callJson("PutSecretValue", json{{"SecretId", secretName}, {"SecretString", R"({"password":"rotated","user":"app"})"}});
        });
        // The user is still "app", which shows that the typed "admin" never reached the service.
        const aws::JsonDocument stored = secrets().callJson("GetSecretValue", json{{"SecretId", secretName}});
        EXPECT_EQ(aws::textOr(stored.root(), "SecretString", ""), R"({"password":"rotated","user":"app"})");
    }
    {
        SSMParameterListView view(*app);
        ASSERT_TRUE(showLoaded(view));
        view.viewModel()->setSelectedId(QString::fromStdString(parameterName));
        editAfterRotation(*view.valueTab(), [&] {
            // The parameter already exists, so PutParameter needs Overwrite to replace it. This
            // makes version 2.
            ssm().callJson("PutParameter", json{{"Name", parameterName}, {"Value", R"({"password":"rotated","user":"app"})"},
                                                {"Type", "SecureString"}, {"Overwrite", true}});
        });
        const aws::JsonDocument stored = ssm().callJson("GetParameter", json{{"Name", parameterName}, {"WithDecryption", true}});
        const auto parameter = aws::optionalObject(stored.root(), "Parameter");
        ASSERT_TRUE(parameter.has_value());
        EXPECT_EQ(aws::textOr(*parameter, "Value", ""), R"({"password":"rotated","user":"app"})");
        // Creation gave version 1 and the rotation 2; a save that got through would have made it
        // 3.
        EXPECT_EQ(aws::optionalInt(*parameter, "Version"), 2) << "nothing was written after the rotation";
    }

    secrets().callJson("DeleteSecret", json{{"SecretId", secretName}, {"ForceDeleteWithoutRecovery", true}});
    ssm().callJson("DeleteParameter", json{{"Name", parameterName}});
}

}  // namespace
}  // namespace pelko
