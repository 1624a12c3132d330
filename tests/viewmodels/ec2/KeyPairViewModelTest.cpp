// KeyPairViewModel against a fake EC2: the load and its failures, the search rules, creating,
// importing and deleting with their requests and follow-ups, also before any load and in a
// profile whose configuration failed.

#include "Pelko/viewmodels/ec2/KeyPairViewModel.h"

#include "viewmodels/ec2/AddressKeyTestSupport.h"

#include <gtest/gtest.h>

namespace pelko {
namespace {

using test::act;
using test::answerKeyPairActions;
using test::failAction;
using test::ids;
using test::KeyPairSpec;
using test::loadAndWait;
using test::RoutedFakeAws;
using test::waitUntil;

using Form = std::vector<std::pair<std::string, std::string>>;

// The first pair holds "rsa" in its fingerprint and its tag but not in its name, id or type, so a
// search for it must miss that pair. The third has "RSA" in its name while its type is ed25519,
// which tells a match by name from one by type.
const std::vector<KeyPairSpec> kPairs = {
    {.id = "key-0aaa", .name = "deploy", .type = "ed25519", .fingerprint = "SHA256:rsafp", .tags = {{"team", "rsa"}}},
    {.id = "key-0bbb", .name = "legacy box", .type = "rsa"},
    {.id = "key-0ccc", .name = "MyRSA-old", .type = "ed25519"},
};

// Runs createKeyPair and waits for its own outcome: the private key, or none on failure.
std::optional<QString> create(KeyPairViewModel& vm, const QString& name, const QString& type) {
    // The outer optional tells whether the callback has run, the inner one whether it brought a
    // key. A failure is thus a filled outer holding an empty inner, and nothing reported yet is an
    // empty outer.
    std::optional<std::optional<QString>> outcome;
    vm.createKeyPair(name, type, [&](AsyncResult<QString> r) {
        // Both branches give an optional<QString>, so a failure still fills the outer optional.
        // Assigning a bare nullopt would empty it instead, and the wait below would never see the
        // failure.
        outcome = r.ok() ? std::optional<QString>(r.value()) : std::nullopt;
    });
    // ASSERT_TRUE needs a function returning void, so this records the failure and goes on; a
    // creation that never reported is then returned as none.
    EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); })) << "the creation never reported";
    return outcome.value_or(std::nullopt);
}

TEST(KeyPairViewModel, LoadsOneRequestAndADenialShowsAsSuch) {
    RoutedFakeAws aws;
    answerKeyPairActions(aws, kPairs);
    KeyPairViewModel vm;
    loadAndWait(vm);
    EXPECT_EQ(ids(vm.keyPairs()), (std::vector<std::string>{"key-0aaa", "key-0bbb", "key-0ccc"}));
    const auto sent = aws.requestsOf("DescribeKeyPairs");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(test::decodeForm(sent[0].body), (Form{{"Action", "DescribeKeyPairs"}, {"Version", "2016-11-15"}}));
    EXPECT_EQ(vm.keyPairIdNamed("legacy box"), "key-0bbb");
    // A name that matches no pair gives an empty id.
    EXPECT_EQ(vm.keyPairIdNamed("key-0bbb"), "") << "a key pair is named by its name, not its id";

    failAction(aws, "DescribeKeyPairs", 403, "AccessDenied", "No");
    loadAndWait(vm);
    EXPECT_TRUE(vm.isAccessDenied());
    EXPECT_FALSE(vm.errorMessage().has_value());
    // The three pairs of the first load must not stay on show behind the denial.
    EXPECT_TRUE(vm.keyPairs().empty());
}

TEST(KeyPairViewModel, SearchesNameIdAndTypeOnly) {
    RoutedFakeAws aws;
    answerKeyPairActions(aws, kPairs);
    KeyPairViewModel vm;
    loadAndWait(vm);
    struct Case {
        QString search;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"", {"key-0aaa", "key-0bbb", "key-0ccc"}},
        {"RSA", {"key-0bbb", "key-0ccc"}},  // the type, and a name in another case; not the fingerprint or a tag
        {"KEY-0A", {"key-0aaa"}},           // the id
        {" ", {"key-0bbb"}},                // not trimmed
        {"sha256", {}},                     // never the fingerprint
        {"team", {}},                       // nor a tag
    };
    for (const Case& c : cases) {
        // The rows are filtered as soon as the text is set, with no request and no wait.
        vm.setSearchText(c.search);
        EXPECT_EQ(ids(vm.filteredKeyPairs()), c.found) << "search \"" << c.search.toStdString() << "\"";
    }
}

TEST(KeyPairViewModel, ActionsBeforeAnyLoadOrInAProfileThatFailedSendNothing) {
    RoutedFakeAws aws;
    answerKeyPairActions(aws, kPairs);
    const auto everyAction = [](KeyPairViewModel& vm) {
        // The helper also fails the test if no outcome arrives, so a creation that cannot be sent
        // must still call back.
        EXPECT_EQ(create(vm, "deploy", "ed25519"), std::nullopt);
        EXPECT_FALSE(act([&](auto done) { vm.importKeyPair("laptop", "ssh-ed25519 AAAA", done); }));
        EXPECT_FALSE(act([&](auto done) { vm.deleteKeyPair("key-0aaa", done); }));
        EXPECT_FALSE(act([&](auto done) { vm.removeTag("key-0aaa", "team", done); }));
    };
    KeyPairViewModel fresh;
    everyAction(fresh);
    EXPECT_EQ(fresh.errorMessage().value_or("<none>"),
              "EC2 service is not configured. Please select a profile and region.");

    KeyPairViewModel vm;
    loadAndWait(vm, "work");
    // The setup from the working profile must not outlive this failed load, or the actions below
    // would go to that account.
    loadAndWait(vm, "ghost");
    ASSERT_TRUE(vm.errorMessage().has_value()) << "the ghost profile's load must fail";
    everyAction(vm);
    // removeTag is the call behind DeleteTags. The fake is shared, so the check also covers the
    // view model that was never loaded.
    for (const char* action : {"CreateKeyPair", "ImportKeyPair", "DeleteKeyPair", "DeleteTags"})
        EXPECT_TRUE(aws.requestsOf(action).empty()) << action << " was sent";
}

TEST(KeyPairViewModel, CreatingHandsTheKeyToTheCallerAndLoadsAgain) {
    RoutedFakeAws aws;
    answerKeyPairActions(aws, kPairs);
    KeyPairViewModel vm;
    loadAndWait(vm);

    EXPECT_EQ(create(vm, "build server", "rsa"), QString(test::kPrivateKey));
    const auto sent = aws.requestsOf("CreateKeyPair");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(test::decodeForm(sent[0].body), (Form{{"Action", "CreateKeyPair"}, {"Version", "2016-11-15"},
                                                    {"KeyName", "build server"}, {"KeyType", "rsa"}}));
    // The key is handed over without regard to the follow-up load, so that load needs its own
    // wait. Both conditions matter: the count reaches two while the answer may still be
    // outstanding, and isLoading may be false before the load has begun.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("DescribeKeyPairs").size() == 2u && !vm.isLoading(); }))
        << "the new pair is listed after a load";

    aws.answer("CreateKeyPair", 200, test::createKeyPairXml(""));
    // An optional holding an empty text is a success and differs from nullopt, which create
    // returns for a failure.
    EXPECT_EQ(create(vm, "empty", "ed25519"), QString()) << "no key text: the empty text";

    failAction(aws, "CreateKeyPair", 400, "InvalidKeyPair.Duplicate", "The keypair already exists");
    EXPECT_EQ(create(vm, "deploy", "ed25519"), std::nullopt);
    EXPECT_EQ(vm.errorMessage().value_or("<none>"), "The keypair already exists");
    // The fake lists the same three pairs throughout, so the creations add no row of their own and
    // the failure takes none away.
    EXPECT_EQ(vm.keyPairs().size(), 3u);
}

TEST(KeyPairViewModel, ImportingSendsTheBytesAsBase64AndLoadsAgain) {
    RoutedFakeAws aws;
    answerKeyPairActions(aws, kPairs);
    KeyPairViewModel vm;
    loadAndWait(vm);
    // The double blank and the line break would be lost if the key were trimmed inside or split
    // into lines. Its 32 bytes give 44 Base64 characters ending in "=", a character that also has
    // to survive the form encoding.
    const QByteArray key = "ssh-ed25519 AAAAC3Nz  inner\nline";
    EXPECT_TRUE(act([&](auto done) { vm.importKeyPair("laptop", key, done); }));
    const auto sent = aws.requestsOf("ImportKeyPair");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(test::decodeForm(sent[0].body),
              (Form{{"Action", "ImportKeyPair"}, {"Version", "2016-11-15"}, {"KeyName", "laptop"},
                    {"PublicKeyMaterial", key.toBase64().toStdString()}}))
        << "the bytes unchanged, inner blanks and line breaks included";
    // One load at the start and one after the import.
    EXPECT_EQ(aws.requestsOf("DescribeKeyPairs").size(), 2u);
}

TEST(KeyPairViewModel, DeletingAddressesThePairByItsIdAndRemovesTheRow) {
    RoutedFakeAws aws;
    answerKeyPairActions(aws, kPairs);
    KeyPairViewModel vm;
    loadAndWait(vm);
    vm.setSelectedId("key-0bbb");

    EXPECT_TRUE(act([&](auto done) { vm.deleteKeyPair("key-0aaa", done); }));
    EXPECT_EQ(vm.selectedId(), "key-0bbb") << "another pair's deletion keeps the selection";
    EXPECT_TRUE(act([&](auto done) { vm.deleteKeyPair("key-0bbb", done); }));
    // The fake would still list all three pairs, so the two missing rows were taken out of the
    // view model's own list, not left out by a new load.
    EXPECT_EQ(ids(vm.keyPairs()), (std::vector<std::string>{"key-0ccc"}));
    EXPECT_TRUE(vm.selectedId().isEmpty());
    const auto sent = aws.requestsOf("DeleteKeyPair");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(test::decodeForm(sent[1].body),
              (Form{{"Action", "DeleteKeyPair"}, {"Version", "2016-11-15"}, {"KeyPairId", "key-0bbb"}}))
        << "by id, never by name";

    failAction(aws, "DeleteKeyPair", 400, "InvalidKeyPair.NotFound", "No such key pair");
    // The earlier deletion cleared the selection, so one is set anew to show that a failed
    // deletion keeps both the row and the selection.
    vm.setSelectedId("key-0ccc");
    EXPECT_FALSE(act([&](auto done) { vm.deleteKeyPair("key-0ccc", done); }));
    EXPECT_EQ(vm.keyPairs().size(), 1u);
    EXPECT_EQ(vm.selectedId(), "key-0ccc");
    EXPECT_EQ(vm.errorMessage().value_or("<none>"), "No such key pair");
    // Only the first load was sent: neither the two deletions nor the failed one asks for the list
    // again.
    EXPECT_EQ(aws.requestsOf("DescribeKeyPairs").size(), 1u);
}

}  // namespace
}  // namespace pelko
