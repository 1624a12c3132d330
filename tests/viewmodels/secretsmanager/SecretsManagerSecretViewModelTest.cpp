// SecretsManagerSecretViewModel against a fake Secrets Manager: the load and the search, the
// revealed value (for the selected secret only, dropped when it arrives late or the account
// changes), and the actions with their outcomes and the rule that they reach only the account on
// screen.

#include "Pelko/viewmodels/secretsmanager/SecretsManagerSecretViewModel.h"

#include "viewmodels/ec2/ResourceViewModelTestSupport.h"
#include "viewmodels/secretsmanager/StoredValueTestSupport.h"

#include <gtest/gtest.h>

namespace pelko {
namespace {

using test::act;
using test::loadAndWait;
using test::RoutedFakeAws;
using test::SecretSpec;
using test::waitUntil;

using Strings = std::vector<std::string>;

// The records differ in the fields a search can hit: "prod" is in the first one's name and, in
// capitals, in the third one's description, while api-key has no description at all. The order
// matters too, since tests compare whole lists and the delete test picks records by index.
const std::vector<SecretSpec> kSecrets = {
    {.name = "prod/db", .description = "Orders database", .rotation = true},
    {.name = "api-key"},
    {.name = "Legacy", .description = "old PROD creds"},
};

// Keeps the order of the list, so a comparison of names also checks that loading and filtering do
// not reorder.
Strings names(const std::vector<SecretsManagerSecret>& secrets) {
    Strings out;
    for (const SecretsManagerSecret& s : secrets) out.push_back(s.name);
    return out;
}

TEST(SecretsManagerSecretViewModel, LoadsAndSearchesNameDescriptionAndArn) {
    RoutedFakeAws aws;
    test::serveSecrets(aws, kSecrets);
    SecretsManagerSecretViewModel vm;
    loadAndWait(vm);
    EXPECT_EQ(names(vm.secrets()), (Strings{"prod/db", "api-key", "Legacy"}));
    // Each search can succeed through one field or another: "orders" is only in a description, in
    // another case, and the account number is only in the ARNs. " key" with its space occurs
    // nowhere, whereas a trimmed "key" would find api-key.
    const struct {
        QString search;
        Strings found;
    } cases[] = {
        {"", {"prod/db", "api-key", "Legacy"}},
        {"PROD", {"prod/db", "Legacy"}},
        {"-", {"prod/db", "api-key", "Legacy"}},  // every ARN has one; a missing description reads "-"
        {"123456789012", {"prod/db", "api-key", "Legacy"}},
        {"orders", {"prod/db"}},
        {" key", {}},  // not trimmed
    };
    for (const auto& c : cases) {
        vm.setSearchText(c.search);
        EXPECT_EQ(names(vm.filteredSecrets()), c.found) << c.search.toStdString();
    }
}

TEST(SecretsManagerSecretViewModel, RevealsTheSelectedSecretsValueUntilTheSelectionMoves) {
    RoutedFakeAws aws;
    test::serveSecrets(aws, kSecrets, R"({"user":"app"})");
    SecretsManagerSecretViewModel vm;
    loadAndWait(vm);

    vm.revealSelectedValue();
    // Looks right after the call, but a read sent late would not go unnoticed: the count of 2 at
    // the end of the test has room only for the two real reveals.
    EXPECT_TRUE(aws.requestsOf("GetSecretValue").empty()) << "nothing is read without a selection";

    vm.setSelectedId("prod/db");
    vm.revealSelectedValue();
    // No event loop has run since the call, so the flag must be set before revealSelectedValue()
    // returns.
    EXPECT_TRUE(vm.isLoadingValue());
    ASSERT_TRUE(waitUntil([&] { return vm.secretValue().has_value(); }));
    EXPECT_EQ(*vm.secretValue(), R"({"user":"app"})");
    // The whole body is compared, so a reveal that began to send any further field would fail
    // here.
    EXPECT_EQ(aws.requestsOf("GetSecretValue").at(0).json(), (nlohmann::json{{"SecretId", "prod/db"}}));

    vm.setSelectedId("api-key");
    EXPECT_EQ(vm.secretValue(), std::nullopt) << "another selection hides the value";
    vm.setSelectedId("prod/db");
    EXPECT_EQ(vm.secretValue(), std::nullopt) << "and it does not come back by itself";

    // The value was dropped on the way to api-key and back, so this reveal has to ask the service
    // again; that is the second of the two reads counted below.
    vm.revealSelectedValue();
    ASSERT_TRUE(waitUntil([&] { return vm.secretValue().has_value(); }));
    vm.hideValue();
    EXPECT_EQ(vm.secretValue(), std::nullopt);
    EXPECT_EQ(aws.requestsOf("GetSecretValue").size(), 2u) << "hiding sends nothing";
}

TEST(SecretsManagerSecretViewModel, AValueArrivingAfterTheSelectionMovedIsDropped) {
    RoutedFakeAws aws;
    test::serveSecrets(aws, kSecrets);
    test::Gate slow;
    // The route's lambda holds its own copy of the future and waits on it inside the fake's
    // handler, so the answer stays back until the test opens the gate.
    auto opened = slow.future();
    aws.route("GetSecretValue", [opened](const test::RecordedRequest& request) {
        // Only the read of prod/db is held. The later read of api-key overtakes it, which puts the
        // answers in the reverse order of the requests.
        if (request.json().at("SecretId") == "prod/db") opened.wait();
        // The value names the secret that was asked for, so the final check tells which of the two
        // reads reached the screen.
        return aws::HttpResponse{200, {}, test::secretValueJson("value of " + request.json().at("SecretId").get<std::string>())};
    });
    SecretsManagerSecretViewModel vm;
    loadAndWait(vm);

    vm.setSelectedId("prod/db");
    vm.revealSelectedValue();
    vm.setSelectedId("api-key");
    vm.revealSelectedValue();
    ASSERT_TRUE(waitUntil([&] { return vm.secretValue().has_value(); }));
    slow.open();
    // Gives the late answer its chance to land. Without this the checks below could pass merely
    // because nothing had arrived yet.
    test::drainAsync();
    EXPECT_EQ(vm.secretValue(), QStringLiteral("value of api-key"));
    EXPECT_FALSE(vm.isLoadingValue());
}

TEST(SecretsManagerSecretViewModel, AFailedReadShowsInTheBannerAndKeepsTheValueShown) {
    RoutedFakeAws aws;
    test::serveSecrets(aws, kSecrets, "first");
    SecretsManagerSecretViewModel vm;
    loadAndWait(vm);
    vm.setSelectedId("prod/db");
    vm.revealSelectedValue();
    ASSERT_TRUE(waitUntil([&] { return vm.secretValue().has_value(); }));

    // Replaces the standing answer for the reads that follow; the first reveal has already
    // finished with "first".
    aws.answer("GetSecretValue", 400, R"({"__type":"DecryptionFailure","Message":"Cannot decrypt"})");
    vm.revealSelectedValue();
    // Waits on the loading flag and not on the value, because "first" is still shown and a wait
    // for a value would end at once.
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingValue(); }));
    EXPECT_EQ(vm.errorMessage(), QStringLiteral("Cannot decrypt"));
    EXPECT_EQ(vm.secretValue(), QStringLiteral("first"));
}

TEST(SecretsManagerSecretViewModel, ASaveShowsTheSavedValueOnlyForTheSecretItStartedOn) {
    RoutedFakeAws aws;
    test::serveSecrets(aws, kSecrets, R"({"a":"1"})");
    SecretsManagerSecretViewModel vm;
    loadAndWait(vm);
    vm.setSelectedId("prod/db");
    vm.revealSelectedValue();
    ASSERT_TRUE(waitUntil([&] { return vm.secretValue().has_value(); }));

    // Goes through the version check first: the fake's answers hold no version and the value is
    // unchanged, so the write goes ahead.
    EXPECT_TRUE(act([&](auto done) { vm.saveSecretValue("prod/db", R"({"a":"2"})", done); }));
    // The request token is taken out before the comparison, since it is not a fixed value the test
    // could name.
    EXPECT_EQ(test::withoutToken(aws.requestsOf("PutSecretValue").at(0), "ClientRequestToken").json(),
              (nlohmann::json{{"SecretId", "prod/db"}, {"SecretString", R"({"a":"2"})"}}));
    // The fake still answers reads with {"a":"1"}, so a fresh read would put the old value back.
    // Seeing "2" shows that the text came from the save itself.
    EXPECT_EQ(vm.secretValue(), QStringLiteral(R"({"a":"2"})")) << "shown as saved, not read again";
    EXPECT_EQ(aws.requestsOf("GetSecretValue").size(), 2u) << "the reveal, and the version check before the write";

    // A save that ends after the user moved on writes its own secret and shows nothing elsewhere.
    test::Gate slow;
    // Holds the write open so that the selection can move while the save is still running.
    aws.answerAfter("PutSecretValue", slow, 200, "{}");
    std::optional<bool> outcome;
    // Called directly and not through act(), because the test has to go on working before the
    // outcome is there.
    vm.saveSecretValue("prod/db", R"({"a":"3"})", [&](AsyncResult<void> r) { outcome = r.ok(); });
    vm.setSelectedId("api-key");
    vm.revealSelectedValue();
    // Moving to api-key cleared the shown value, so this waits for api-key's own read and not for
    // something left over from prod/db.
    ASSERT_TRUE(waitUntil([&] { return vm.secretValue().has_value(); }));
    slow.open();
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_TRUE(*outcome);
    // The write goes to the id given to saveSecretValue(), not to whatever is selected by the time
    // it is sent or answered.
    EXPECT_EQ(aws.requestsOf("PutSecretValue").at(1).json().at("SecretId"), "prod/db");
    // If the finished save were shown without comparing its secret with the selection, {"a":"3"}
    // would stand here under api-key.
    EXPECT_EQ(vm.secretValue(), QStringLiteral(R"({"a":"1"})")) << "api-key's own value stays";
}

TEST(SecretsManagerSecretViewModel, ARefusedSaveKeepsTheValueAndSaysWhy) {
    RoutedFakeAws aws;
    test::serveSecrets(aws, kSecrets, R"({"a":"1"})");
    // Has to come after serveSecrets(), which sets a working answer for the same operation.
    aws.answer("PutSecretValue", 400, R"({"__type":"LimitExceededException","Message":"Too many versions"})");
    SecretsManagerSecretViewModel vm;
    loadAndWait(vm);
    vm.setSelectedId("prod/db");
    vm.revealSelectedValue();
    ASSERT_TRUE(waitUntil([&] { return vm.secretValue().has_value(); }));
    EXPECT_FALSE(act([&](auto done) { vm.saveSecretValue("prod/db", R"({"a":"2"})", done); }));
    EXPECT_EQ(vm.errorMessage(), QStringLiteral("Too many versions"));
    // The edit that was refused must not be shown as if it were stored; the screen keeps what was
    // last read.
    EXPECT_EQ(vm.secretValue(), QStringLiteral(R"({"a":"1"})"));
}

TEST(SecretsManagerSecretViewModel, ASaveOverASecretThatMovedOnIsRefusedAndShowsTheNewerValue) {
    RoutedFakeAws aws;
    test::serveSecrets(aws, kSecrets);
    // serveSecrets() answers without a version, so the read is replaced by one that carries v1.
    // The version shown with a value is what a later save is checked against.
    aws.answer("GetSecretValue", 200, test::secretValueJson(R"({"password":"old","user":"app"})", "v1"));
    // The write answers v2, which becomes the version the next save starts from even though no
    // read has returned it.
    aws.answer("PutSecretValue", 200, R"({"Name":"prod/db","VersionId":"v2"})");
    SecretsManagerSecretViewModel vm;
    loadAndWait(vm);
    vm.setSelectedId("prod/db");
    vm.revealSelectedValue();
    ASSERT_TRUE(waitUntil([&] { return vm.secretValue().has_value(); }));

    // Unchanged since the reveal: written, and the saved value carries the version AWS gave it.
    EXPECT_TRUE(act([&](auto done) { vm.saveSecretValue("prod/db", R"({"password":"old","user":"a2"})", done); }));
    ASSERT_EQ(aws.requestsOf("PutSecretValue").size(), 1u);
    // The last read is the check before the write. It asks for the secret without naming a version
    // and so gets the current one: v1 against the revealed v1, and the write may go.
    EXPECT_EQ(aws.requestsOf("GetSecretValue").back().json(), (nlohmann::json{{"SecretId", "prod/db"}}));

    // Another tool rotates the password (v3); an edit of the value as saved (v2) must not bring
    // the old password back.
    aws.answer("GetSecretValue", 200, test::secretValueJson(R"({"password":"rotated","user":"a2"})", "v3"));
    // Keeps the whole result and not just ok(), because the kind of error is examined below.
    std::optional<AsyncResult<void>> refused;
    vm.saveSecretValue("prod/db", R"({"password":"old","user":"a3"})", [&](AsyncResult<void> r) { refused = r; });
    ASSERT_TRUE(waitUntil([&] { return refused.has_value(); }));
    EXPECT_FALSE(refused->ok());
    // Tells this refusal apart from an ordinary service failure: changedStoredValue() finds
    // something only in the error for a value that changed underneath the edit.
    EXPECT_TRUE(changedStoredValue(refused->error()).has_value());
    // The check read v3 while the edit was based on v2, so the save ended before the write; the
    // single request is still the one from the first save.
    EXPECT_EQ(aws.requestsOf("PutSecretValue").size(), 1u) << "nothing written over the newer value";
    EXPECT_EQ(vm.secretValue(), QStringLiteral(R"({"password":"rotated","user":"a2"})")) << "the newer value shows";
    ASSERT_TRUE(vm.errorMessage().has_value());
    EXPECT_FALSE(vm.errorMessage()->contains("rotated")) << "the message never holds the value";

    // The edit redone on the newer value is written.
    EXPECT_TRUE(act([&](auto done) { vm.saveSecretValue("prod/db", R"({"password":"rotated","user":"a3"})", done); }));
    // No new reveal was needed. The refused save left v3 on screen as the new base, and the fake
    // still answers v3, so the check finds both equal and writes.
    ASSERT_EQ(aws.requestsOf("PutSecretValue").size(), 2u);
    EXPECT_EQ(aws.requestsOf("PutSecretValue").back().json().at("SecretString"), R"({"password":"rotated","user":"a3"})");
}

TEST(SecretsManagerSecretViewModel, CreateAndDeleteSendWhatTheyAreGivenAndReload) {
    RoutedFakeAws aws;
    test::serveSecrets(aws, kSecrets);
    SecretsManagerSecretViewModel vm;
    loadAndWait(vm);

    EXPECT_TRUE(act([&](auto done) { vm.createSecret("  new ", "plain", "", done); }));
    // The spaces around the name are sent as given, and the empty description is left out of the
    // request instead of being sent as an empty text.
    EXPECT_EQ(test::withoutToken(aws.requestsOf("CreateSecret").at(0), "ClientRequestToken").json(),
              (nlohmann::json{{"Name", "  new "}, {"SecretString", "plain"}, {"ForceOverwriteReplicaSecret", false}}));
    // One list request came from loadAndWait() and one from the reload after the create; the
    // successful delete below makes it three.
    EXPECT_EQ(aws.requestsOf("ListSecrets").size(), 2u);

    EXPECT_TRUE(act([&](auto done) { vm.deleteSecret("api-key", done); }));
    // The caller gives only the id. The 30 day recovery window and the refusal to delete at once
    // are filled in on the way, so a deleted secret can still be restored.
    EXPECT_EQ(aws.requestsOf("DeleteSecret").at(0).json(),
              (nlohmann::json{{"SecretId", "api-key"}, {"RecoveryWindowInDays", 30}, {"ForceDeleteWithoutRecovery", false}}));
    EXPECT_EQ(aws.requestsOf("ListSecrets").size(), 3u);

    aws.answer("CreateSecret", 400, R"({"__type":"ResourceExistsException","Message":"The secret prod/db already exists."})");
    EXPECT_FALSE(act([&](auto done) { vm.createSecret("prod/db", "x", "", done); }));
    EXPECT_EQ(vm.errorMessage(), QStringLiteral("The secret prod/db already exists."));
    EXPECT_EQ(aws.requestsOf("ListSecrets").size(), 3u) << "a failure does not reload";
    // The failed create also leaves the loaded list in place instead of emptying it.
    EXPECT_EQ(vm.secrets().size(), kSecrets.size());
}

TEST(SecretsManagerSecretViewModel, ADeletedSecretsRevealedValueIsForgotten) {
    RoutedFakeAws aws;
    test::serveSecrets(aws, kSecrets, "to forget");
    SecretsManagerSecretViewModel vm;
    loadAndWait(vm);
    vm.setSelectedId("prod/db");
    vm.revealSelectedValue();
    ASSERT_TRUE(waitUntil([&] { return vm.secretValue().has_value(); }));
    // Set before the delete, because a successful delete reloads the list and must find prod/db
    // gone from it.
    aws.answer("ListSecrets", 200, test::secretsJson({kSecrets[1], kSecrets[2]}));
    EXPECT_TRUE(act([&](auto done) { vm.deleteSecret("prod/db", done); }));
    EXPECT_EQ(vm.selectedId(), "prod/db") << "the selection is left as it was";
    // The id is still selected, so the value cannot have gone through a change of selection; the
    // delete itself has to drop it.
    EXPECT_EQ(vm.secretValue(), std::nullopt);
}

TEST(SecretsManagerSecretViewModel, ActionsBeforeAnyLoadFailAsNotConfiguredAndSendNothing) {
    RoutedFakeAws aws;
    test::serveSecrets(aws, kSecrets);
    SecretsManagerSecretViewModel vm;
    const QString notConfigured = "Secrets Manager service is not configured. Please select a profile and region.";
    EXPECT_EQ(vm.notConfiguredText(), notConfigured);
    // The name and value are valid as they stand, so the missing account is the only reason to
    // fail.
    EXPECT_FALSE(act([&](auto done) { vm.createSecret("a", "b", "", done); }));
    EXPECT_EQ(vm.errorMessage(), notConfigured);
    EXPECT_FALSE(act([&](auto done) { vm.saveSecretValue("a", "b", done); }));
    EXPECT_FALSE(act([&](auto done) { vm.deleteSecret("a", done); }));
    // Counts requests of all operations, so a save may not even send its version check, nor a
    // failed action a reload.
    EXPECT_EQ(aws.transport().requestCount(), 0u);
}

TEST(SecretsManagerSecretViewModel, AnotherProfileDropsTheRevealedValueAndAReadStillOnItsWay) {
    RoutedFakeAws aws;
    test::serveSecrets(aws, kSecrets, "work value");
    SecretsManagerSecretViewModel vm;
    loadAndWait(vm);
    vm.setSelectedId("prod/db");
    vm.revealSelectedValue();
    ASSERT_TRUE(waitUntil([&] { return vm.secretValue().has_value(); }));

    // A second read is now on its way while the first value is still shown, so the change of
    // account has two things to get rid of.
    test::Gate slow;
    aws.answerAfter("GetSecretValue", slow, 200, test::secretValueJson("late"));
    vm.revealSelectedValue();
    vm.load("other", "eu-west-1");
    // Checked before any event loop runs: load() must clear the old account's value and the flag
    // itself, not when the new list arrives.
    EXPECT_EQ(vm.secretValue(), std::nullopt);
    EXPECT_FALSE(vm.isLoadingValue());
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    // Selects the same name in the new account, so the late answer would pass a check on the id
    // alone. Only the change of account can keep it out.
    vm.setSelectedId("prod/db");
    slow.open();
    test::drainAsync();
    EXPECT_EQ(vm.secretValue(), std::nullopt) << "the old account's read never lands";
}

}  // namespace
}  // namespace pelko
