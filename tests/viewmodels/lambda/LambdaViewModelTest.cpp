// LambdaViewModel against a fake Lambda: the load and the search, the selected function's tags
// (read on selection and after each change, never another function's), the invocation's text, and
// the actions with the rule that they reach only the account on screen.

#include "Pelko/viewmodels/lambda/LambdaViewModel.h"

#include "viewmodels/ec2/ResourceViewModelTestSupport.h"
#include "viewmodels/lambda/LambdaTestSupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pelko {
namespace {

using test::act;
using test::LambdaSpec;
using test::loadAndWait;
using test::RoutedFakeAws;
using test::waitUntil;

using Strings = std::vector<std::string>;

// The four differ in the fields that the search reads. "report" comes without a state, and
// "legacy" has one that merely begins with "Active".
const std::vector<LambdaSpec> kFunctions = {
    {.name = "orders-api", .runtime = "nodejs20.x", .description = "Serves orders"},
    {.name = "thumbnailer", .runtime = "python3.12", .state = "Failed"},
    {.name = "report", .runtime = "java21", .state = std::nullopt, .description = "Nightly PDF"},
    {.name = "legacy", .runtime = "nodejs18.x", .state = "ActiveNonInvocable"},
};

Strings names(const std::vector<LambdaFunction>& functions) {
    Strings out;
    for (const LambdaFunction& f : functions) out.push_back(f.functionName);
    return out;
}

// The ARN is the id of a row, used for the selection and the tag actions; delete, configure and
// invoke take the plain name.
QString arnOf(const std::string& name) { return QString::fromStdString(LambdaSpec{.name = name}.arn()); }

TEST(LambdaViewModel, LoadsAndSearchesNameRuntimeStateAndDescription) {
    RoutedFakeAws aws;
    test::serveLambda(aws, kFunctions);
    LambdaViewModel vm;
    loadAndWait(vm);
    EXPECT_EQ(names(vm.functions()), (Strings{"orders-api", "thumbnailer", "report", "legacy"}));

    // "NODE" finds two functions by runtime, whatever the case, and "fail" finds one by its state.
    // "index.handler" is the handler of every function that functionsJson builds, so its empty
    // result shows that the handler is not searched.
    const struct {
        QString search;
        Strings found;
    } cases[] = {
        {"", {"orders-api", "thumbnailer", "report", "legacy"}},
        {"NODE", {"orders-api", "legacy"}},
        {"fail", {"thumbnailer"}},
        {"active", {"orders-api", "report", "legacy"}},  // "Activenoninvocable" too; an absent state is Active
        {"pdf", {"report"}},
        {"123456789012", {}},  // the ARN takes no part
        {"index.handler", {}},
    };
    for (const auto& c : cases) {
        vm.setSearchText(c.search);
        EXPECT_EQ(names(vm.filteredFunctions()), c.found) << c.search.toStdString();
    }
}

TEST(LambdaViewModel, ADeniedLoadEmptiesTheListWithoutAMessage) {
    RoutedFakeAws aws;
    test::serveLambda(aws, kFunctions);
    LambdaViewModel vm;
    loadAndWait(vm);
    // The first load has filled the list, so the empty list below is the work of the refused one.
    // The refusal shows in isAccessDenied alone, without an error text beside it.
    aws.answer("ListFunctions", 403,
               R"({"__type": "AccessDeniedException", "message": "User is not authorized to perform: lambda:ListFunctions"})");
    loadAndWait(vm);
    EXPECT_TRUE(vm.isAccessDenied());
    EXPECT_EQ(vm.errorMessage(), std::nullopt);
    EXPECT_TRUE(vm.functions().empty());
}

TEST(LambdaViewModel, TagsAreReadOnSelectionAndAgainAfterEachChange) {
    RoutedFakeAws aws;
    test::serveLambda(aws, kFunctions);
    aws.answer("ListTags", 200, test::tagsJson({{"Name", "Orders"}, {"team", "payments"}}));
    LambdaViewModel vm;
    loadAndWait(vm);
    // A null pointer means that no tags have been read, which is not the same as a function with
    // no tags.
    EXPECT_EQ(vm.selectedFunctionTags(), nullptr);
    EXPECT_TRUE(aws.requestsOf("ListTags").empty()) << "nothing is read before a selection";

    vm.setSelectedId(arnOf("orders-api"));
    ASSERT_TRUE(waitUntil([&] { return vm.selectedFunctionTags() != nullptr; }));
    EXPECT_EQ(*vm.selectedFunctionTags(), (TagMap{{"Name", "Orders"}, {"team", "payments"}}));
    EXPECT_EQ(vm.selectedFunction()->displayName(), "Orders") << "the row carries the tags it was shown with";

    // Someone else added "owner" meanwhile: the re-read after our change brings it too.
    aws.answer("ListTags", 200, test::tagsJson({{"Name", "Orders"}, {"team", "payments"}, {"owner", "ana"}, {"env", "prod"}}));
    EXPECT_TRUE(act([&](auto done) { vm.addTag(arnOf("orders-api"), "env", "prod", done); }));
    // The request carries the new tag alone, not the full set the function has afterwards.
    EXPECT_EQ(aws.requestsOf("TagResource").at(0).json(), (nlohmann::json{{"Tags", {{"env", "prod"}}}}));
    // The action ends before the tags have been read again, so the checks on them wait for this
    // flag.
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingTags(); }));
    EXPECT_EQ(aws.requestsOf("ListTags").size(), 2u);
    // The tags are held in two places, the selection's own map and the row in the list; a re-read
    // has to update both.
    EXPECT_EQ(vm.selectedFunctionTags()->count("owner"), 1u);
    EXPECT_EQ(vm.selectedFunction()->tags.count("owner"), 1u);

    aws.answer("ListTags", 200, test::tagsJson({{"Name", "Orders"}}));
    EXPECT_TRUE(act([&](auto done) { vm.removeTag(arnOf("orders-api"), "team", done); }));
    EXPECT_EQ(aws.requestsOf("UntagResource").at(0).queryParam("tagKeys"), "team");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingTags(); }));
    EXPECT_EQ(*vm.selectedFunctionTags(), (TagMap{{"Name", "Orders"}}));

    // A failed change leaves the tags as they were and says why.
    aws.answer("TagResource", 400, R"({"__type": "InvalidParameterValueException", "message": "Bad tag"})");
    // The tag is refused, so "x" must not show up in the row, which still has the one tag left by
    // the removal.
    EXPECT_FALSE(act([&](auto done) { vm.addTag(arnOf("orders-api"), "x", "y", done); }));
    EXPECT_EQ(vm.errorMessage(), QStringLiteral("Bad tag"));
    EXPECT_EQ(vm.selectedFunction()->tags, (TagMap{{"Name", "Orders"}}));
}

TEST(LambdaViewModel, ALateTagAnswerOfThePreviousFunctionIsDropped) {
    RoutedFakeAws aws;
    test::serveLambda(aws, kFunctions);
    test::Gate slow;
    auto opened = slow.future();
    // The function is recognised by its ARN in the path. The answer for orders-api waits until the
    // gate opens, the one for thumbnailer does not, so the second selection is answered first.
    aws.route("ListTags", [opened](const test::RecordedRequest& request) {
        if (request.path().find("orders-api") != std::string::npos) {
            opened.wait();
            return aws::HttpResponse{200, {}, test::tagsJson({{"Name", "Old"}})};
        }
        return aws::HttpResponse{200, {}, test::tagsJson({{"Name", "Thumbs"}})};
    });
    LambdaViewModel vm;
    loadAndWait(vm);
    vm.setSelectedId(arnOf("orders-api"));
    vm.setSelectedId(arnOf("thumbnailer"));
    ASSERT_TRUE(waitUntil([&] { return vm.selectedFunctionTags() != nullptr; }));
    slow.open();
    // Lets the held answer be handled before the checks, which would otherwise pass just because
    // it was still on its way.
    test::drainAsync();
    EXPECT_EQ(*vm.selectedFunctionTags(), (TagMap{{"Name", "Thumbs"}}));
    EXPECT_TRUE(vm.itemWithId(arnOf("orders-api"))->tags.empty()) << "the late answer edits no row";
}

TEST(LambdaViewModel, ActionsBeforeAnyLoadSendNothing) {
    RoutedFakeAws aws;
    test::serveLambda(aws, kFunctions);
    LambdaViewModel vm;
    const QString text = QStringLiteral("Lambda service is not configured. Please select a profile and region.");
    // Without a load there is no profile or region to send to, so each action ends with a failure
    // given to its callback, and the callback still runs.
    EXPECT_FALSE(act([&](auto done) { vm.deleteFunction("orders-api", done); }));
    EXPECT_EQ(vm.errorMessage(), text);
    EXPECT_FALSE(act([&](auto done) { vm.updateConfiguration("orders-api", 256, 10, done); }));
    EXPECT_FALSE(act([&](auto done) { vm.addTag(arnOf("orders-api"), "k", "v", done); }));
    // The invocation's callback carries its own result type, so it is waited for by hand instead
    // of through act.
    std::optional<bool> invoked;
    vm.invokeFunction("orders-api", "{}", [&](AsyncResult<LambdaViewModel::Invocation> r) { invoked = r.ok(); });
    ASSERT_TRUE(waitUntil([&] { return invoked.has_value(); }));
    EXPECT_FALSE(*invoked);
    EXPECT_EQ(vm.errorMessage(), text);
    // Counted at the transport, so that a request under any operation name would show.
    EXPECT_EQ(aws.transport().requestCount(), 0u);
}

TEST(LambdaViewModel, DeleteAndConfigureKeepTheRowUntilTheNextLoad) {
    RoutedFakeAws aws;
    test::serveLambda(aws, kFunctions);
    LambdaViewModel vm;
    loadAndWait(vm);
    vm.setSelectedId(arnOf("orders-api"));
    EXPECT_TRUE(act([&](auto done) { vm.updateConfiguration("orders-api", 192, 900, done); }));
    EXPECT_EQ(aws.requestsOf("UpdateFunctionConfiguration").at(0).json(),
              (nlohmann::json{{"MemorySize", 192}, {"Timeout", 900}}));
    // Still the default of LambdaSpec, 128, although 192 was sent and accepted: the row shows what
    // the last load brought.
    EXPECT_EQ(vm.selectedFunction()->memorySize, 128);
    EXPECT_TRUE(act([&](auto done) { vm.deleteFunction("orders-api", done); }));
    EXPECT_EQ(aws.requestsOf("DeleteFunction").at(0).path(), "/2015-03-31/functions/orders-api");
    // The deleted function stays selected too, so code that follows the selection must cope with a
    // function that AWS no longer has.
    ASSERT_NE(vm.selectedFunction(), nullptr) << "still listed and selected";
    EXPECT_EQ(aws.requestsOf("ListFunctions").size(), 1u) << "no reload";
}

TEST(LambdaViewModel, AnInvocationComposesItsStatusLine) {
    RoutedFakeAws aws;
    test::serveLambda(aws, kFunctions);
    aws.route("Invoke", [](const test::RecordedRequest&) {
        // The log tail travels Base64-encoded in a header, apart from the body; the expected logs
        // below are plain text, so it is decoded before the callback.
        return aws::HttpResponse{200, {{"X-Amz-Log-Result", "bG9nIHRhaWw="}}, "{\"ok\":true}"};
    });
    LambdaViewModel vm;
    loadAndWait(vm);
    std::optional<LambdaViewModel::Invocation> got;
    vm.invokeFunction("orders-api", "{}", [&](AsyncResult<LambdaViewModel::Invocation> r) {
        if (r.ok()) got = r.value();
    });
    // Set before invokeFunction returns, so the screen can show the call as running at once.
    EXPECT_TRUE(vm.isInvoking());
    ASSERT_TRUE(waitUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->result, QStringLiteral("Status: 200\n\n{\"ok\":true}"));
    EXPECT_EQ(got->logs, QStringLiteral("log tail"));
    EXPECT_FALSE(vm.isInvoking());

    // With an empty body the status line and the blank line after it remain, and the text simply
    // ends there.
    aws.answer("Invoke", 200, "");
    // Cleared first, or the wait below would end at once on the result of the former call.
    got.reset();
    vm.invokeFunction("orders-api", "", [&](AsyncResult<LambdaViewModel::Invocation> r) {
        if (r.ok()) got = r.value();
    });
    ASSERT_TRUE(waitUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->result, QStringLiteral("Status: 200\n\n"));
}

TEST(LambdaViewModel, AContextChangeDropsTagsAndInvocationAndTellsTheSheets) {
    RoutedFakeAws aws;
    test::serveLambda(aws, kFunctions);
    aws.answer("ListTags", 200, test::tagsJson({{"Name", "Orders"}}));
    aws.answer("Invoke", 200, "{}");
    LambdaViewModel vm;
    loadAndWait(vm);
    vm.setSelectedId(arnOf("orders-api"));
    ASSERT_TRUE(waitUntil([&] { return vm.selectedFunctionTags() != nullptr; }));
    bool invoked = false;
    vm.invokeFunction("orders-api", "{}", [&](auto) { invoked = true; });
    ASSERT_TRUE(waitUntil([&] { return invoked; }));
    ASSERT_TRUE(vm.invocation().has_value());

    // Attached after the first load, so the count covers just the change of profile that follows.
    QSignalSpy changed(&vm, &LambdaViewModel::contextChanged);
    vm.load("other", "eu-west-1");
    EXPECT_EQ(changed.count(), 1);
    // These checks follow the call without a wait: the former account's selection, tags and
    // invocation have to be gone when load returns, not when the new list arrives.
    EXPECT_EQ(vm.selectedFunction(), nullptr);
    EXPECT_EQ(vm.selectedFunctionTags(), nullptr);
    EXPECT_FALSE(vm.invocation().has_value());
    // Lets the load that was started end while the fake it talks to still exists.
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
}

}  // namespace
}  // namespace pelko
