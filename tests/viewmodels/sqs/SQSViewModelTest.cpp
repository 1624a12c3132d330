// SQSViewModel against a fake SQS: the load, its search and its access denial, the selected
// queue's tags and messages (a late answer for another queue dropped), and the actions with their
// follow-ups and the rule that they reach only the account on screen.

#include "Pelko/viewmodels/sqs/SQSViewModel.h"

#include "viewmodels/ec2/ResourceViewModelTestSupport.h"
#include "viewmodels/sqs/SQSTestSupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pelko {
namespace {

using test::act;
using test::loadAndWait;
using test::RoutedFakeAws;
using test::SQSQueueSpec;
using test::sqsUrlOf;
using test::waitUntil;

using Strings = std::vector<std::string>;

// Audit stands last although either a case-sensitive or a case-insensitive sort would put it
// first, so the expected lists also show that the rows are not sorted. Only orders has a message
// count and only payments.fifo the FIFO flag.
const std::vector<SQSQueueSpec> kQueues = {
    {"orders", {{"ApproximateNumberOfMessages", "3"}}},
    {"payments.fifo", {{"FifoQueue", "true"}}},
    {"Audit", {}},
};

// Reduces the rows to their names in list order, so that one comparison checks content, number and
// order together.
Strings names(const std::vector<SQSQueue>& queues) {
    Strings out;
    for (const SQSQueue& q : queues) out.push_back(q.queueName);
    return out;
}

TEST(SQSViewModel, LoadsInTheServicesOrderAndSearchesNameArnAndUrl) {
    // Locals are destroyed in reverse order, so the fake has to be declared before the view model
    // to outlive it.
    RoutedFakeAws aws;
    test::serveSQS(aws, kQueues);
    SQSViewModel vm;
    loadAndWait(vm);
    EXPECT_EQ(names(vm.queues()), (Strings{"orders", "payments.fifo", "Audit"}));
    // ListQueues returns URLs only; the rest of a row comes from one GetQueueAttributes request
    // per URL, hence three for three queues.
    EXPECT_EQ(aws.requestsOf("GetQueueAttributes").size(), 3u);

    const struct {
        QString search;
        Strings found;
    } cases[] = {
        {"", {"orders", "payments.fifo", "Audit"}},
        {"ORDERS", {"orders"}},
        {"audit", {"Audit"}},
        {"123456789012", {"orders", "payments.fifo", "Audit"}},  // in every URL and ARN
        {"arn:aws:sqs", {"orders", "payments.fifo", "Audit"}},
        {" orders", {}},
        {"https://sqs.eu-west-1", {"orders", "payments.fifo", "Audit"}},
    };
    // The list is loaded once; setting the text alone has to change the filtered rows. The
    // streamed search names the case that failed.
    for (const auto& c : cases) {
        vm.setSearchText(c.search);
        EXPECT_EQ(names(vm.filteredQueues()), c.found) << c.search.toStdString();
    }
}

TEST(SQSViewModel, TheQueryErrorHeaderOfADeniedListingShowsAccessDenied) {
    RoutedFakeAws aws;
    test::serveSQS(aws, kQueues);
    SQSViewModel vm;
    // Seeded so that the empty message after the load shows that the load cleared it, not merely
    // that none was ever set.
    vm.setErrorMessage(QStringLiteral("an older failure"));
    // Replaces the ListQueues answer that serveSQS registered, so it has to come after that call.
    aws.route("ListQueues", [](const test::RecordedRequest&) {
        return aws::HttpResponse{403,
                                 {{"x-amzn-query-error", "AccessDenied;Sender"}},
                                 R"({"__type":"com.amazon.coral.service#AccessDeniedException","message":"not authorized"})"};
    });
    loadAndWait(vm);
    // A denied load is reported through this flag alone: no error text, and no rows.
    EXPECT_TRUE(vm.isAccessDenied());
    EXPECT_EQ(vm.errorMessage(), std::nullopt);
    EXPECT_TRUE(vm.queues().empty());

    // Listed, but every queue's attributes refused: denial all the same, not an empty account.
    test::serveSQS(aws, kQueues);
    // The serveSQS call before this makes the listing succeed again, but it also resets
    // GetQueueAttributes, so the refusal has to be registered after it. The listing now yields
    // three URLs and each attribute read gets a 403.
    aws.route("GetQueueAttributes", [](const test::RecordedRequest&) {
        return aws::HttpResponse{403,
                                 {{"x-amzn-query-error", "AccessDenied;Sender"}},
                                 R"({"__type":"com.amazon.coral.service#AccessDeniedException","message":"not authorized"})"};
    });
    loadAndWait(vm);
    EXPECT_TRUE(vm.isAccessDenied());
}

TEST(SQSViewModel, DeleteRemovesTheRowLocallyAndClearsItsSelection) {
    RoutedFakeAws aws;
    test::serveSQS(aws, kQueues);
    SQSViewModel vm;
    loadAndWait(vm);
    // A queue's id is its URL, not its name; sqsUrlOf builds the same string that the fake lists.
    vm.setSelectedId(sqsUrlOf("orders"));

    // Another queue: the selection stays.
    EXPECT_TRUE(act([&](auto done) { vm.deleteQueue(sqsUrlOf("Audit"), done); }));
    // The fake would still list Audit, so a reload would have brought the row back. Its absence
    // means that the row was removed locally.
    EXPECT_EQ(names(vm.queues()), (Strings{"orders", "payments.fifo"}));
    EXPECT_EQ(vm.selectedId(), sqsUrlOf("orders"));

    // A failure keeps the row and the selection, and says why.
    aws.route("DeleteQueue", [](const test::RecordedRequest&) {
        return aws::HttpResponse{400, {}, R"({"__type":"com.amazonaws.sqs#InvalidAddress","message":"Bad queue"})"};
    });
    // The failure has to arrive twice: as the result passed to the callback, and as the error text
    // taken from the answer's "message".
    EXPECT_FALSE(act([&](auto done) { vm.deleteQueue(sqsUrlOf("orders"), done); }));
    EXPECT_EQ(vm.errorMessage(), QStringLiteral("Bad queue"));
    EXPECT_EQ(vm.selectedId(), sqsUrlOf("orders"));

    // Replaces the failing route, so that the same deletion can now succeed.
    aws.answer("DeleteQueue", 200, "{}");
    EXPECT_TRUE(act([&](auto done) { vm.deleteQueue(sqsUrlOf("orders"), done); }));
    EXPECT_EQ(names(vm.queues()), (Strings{"payments.fifo"}));
    EXPECT_TRUE(vm.selectedId().isEmpty());
    // Without a selection there is no row to point to, so callers must expect a null pointer here.
    EXPECT_EQ(vm.selectedQueue(), nullptr);
    EXPECT_EQ(aws.requestsOf("ListQueues").size(), 1u) << "a deletion reloads nothing";
    // This is the third DeleteQueue request, after the one for Audit and the failed one for
    // orders. The body carries the queue's full URL.
    EXPECT_EQ(aws.requestsOf("DeleteQueue").back().json().value("QueueUrl", ""), sqsUrlOf("orders").toStdString());
}

TEST(SQSViewModel, PurgeAndAttributeChangesReloadNothing) {
    RoutedFakeAws aws;
    test::serveSQS(aws, kQueues);
    SQSViewModel vm;
    loadAndWait(vm);
    // Attached after the load so that the load's own signals are not counted; the count of 0 below
    // then speaks for the actions alone.
    QSignalSpy itemsChanged(&vm, &ListViewModelBase::itemsChanged);

    EXPECT_TRUE(act([&](auto done) { vm.purgeQueue(sqsUrlOf("orders"), done); }));
    // The values are positional: visibility timeout, retention period, delay, maximum message
    // size. The order matters, since all four are plain numbers and a swap would still compile.
    EXPECT_TRUE(act([&](auto done) { vm.updateQueueAttributes(sqsUrlOf("orders"), {60, 86400, 5, 1024}, done); }));
    // Only one field is given; the others stay unset, and an unset field must not reach the
    // request as a zero or a default.
    EXPECT_TRUE(act([&](auto done) {
        vm.updateQueueAttributes(sqsUrlOf("orders"), {.visibilityTimeout = 90}, done);
    }));
    EXPECT_TRUE(act([&](auto done) { vm.updateQueueAttributes(sqsUrlOf("orders"), {}, done); }))
        << "nothing to change is no failure";

    EXPECT_EQ(aws.requestsOf("PurgeQueue").at(0).json(), (nlohmann::json{{"QueueUrl", sqsUrlOf("orders").toStdString()}}));
    // SQS takes attribute values as strings, so the number 60 travels as "60". Comparing the whole
    // body also catches a key too many.
    EXPECT_EQ(aws.requestsOf("SetQueueAttributes").at(0).json(),
              (nlohmann::json{{"QueueUrl", sqsUrlOf("orders").toStdString()},
                              {"Attributes",
                               {{"VisibilityTimeout", "60"}, {"MessageRetentionPeriod", "86400"},
                                {"DelaySeconds", "5"}, {"MaximumMessageSize", "1024"}}}}));
    // Three updates were made, but the one without fields sent no request. This is an ASSERT
    // because the next check reads the second element.
    ASSERT_EQ(aws.requestsOf("SetQueueAttributes").size(), 2u) << "an empty change sends nothing";
    EXPECT_EQ(aws.requestsOf("SetQueueAttributes").at(1).json().at("Attributes"),
              (nlohmann::json{{"VisibilityTimeout", "90"}}))
        << "only what was given";
    EXPECT_EQ(aws.requestsOf("ListQueues").size(), 1u);
    EXPECT_EQ(itemsChanged.count(), 0);
    EXPECT_EQ(vm.queues().front().approximateMessageCount, 3) << "the old counts stay until the next load";
}

TEST(SQSViewModel, TagsAreReadOnSelectionAndAgainAfterEachOneKeyChange) {
    RoutedFakeAws aws;
    test::serveSQS(aws, kQueues);
    // Has to follow serveSQS, which registers an answer without tags for the same operation.
    aws.answer("ListQueueTags", 200, R"({"Tags":{"team":"payments"}})");
    SQSViewModel vm;
    loadAndWait(vm);
    // Loading the list reads no tags; the first read comes with a selection.
    EXPECT_TRUE(aws.requestsOf("ListQueueTags").empty());

    vm.setSelectedId(sqsUrlOf("orders"));
    // Both conditions are needed: "not loading" alone would also hold if no read had ever started.
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingTags() && !vm.queueTags().empty(); }));
    EXPECT_EQ(vm.queueTags(), (TagMap{{"team", "payments"}}));

    // The fake does not remember tag changes. The answer to the read that follows the change is
    // therefore set before the change is made.
    aws.answer("ListQueueTags", 200, R"({"Tags":{"team":"payments","env":"prod"}})");
    EXPECT_TRUE(act([&](auto done) { vm.addTag(sqsUrlOf("orders"), "env", "prod", done); }));
    EXPECT_EQ(aws.requestsOf("TagQueue").at(0).json(),
              (nlohmann::json{{"QueueUrl", sqsUrlOf("orders").toStdString()}, {"Tags", {{"env", "prod"}}}}));
    // The callback reports the change itself, and the read that follows may still be running, so
    // the new tags have to be waited for.
    ASSERT_TRUE(waitUntil([&] { return vm.queueTags().size() == 2; }));

    aws.answer("ListQueueTags", 200, R"({"Tags":{"env":"prod"}})");
    EXPECT_TRUE(act([&](auto done) { vm.removeTag(sqsUrlOf("orders"), "team", done); }));
    EXPECT_EQ(aws.requestsOf("UntagQueue").at(0).json(),
              (nlohmann::json{{"QueueUrl", sqsUrlOf("orders").toStdString()}, {"TagKeys", {"team"}}}));
    ASSERT_TRUE(waitUntil([&] { return vm.queueTags() == TagMap{{"env", "prod"}}; }));
    // Taken only after the last read has landed. It is the baseline that shows below that a failed
    // change starts no further read.
    const size_t reads = aws.requestsOf("ListQueueTags").size();

    // A failed change says why and reads nothing again.
    aws.route("TagQueue", [](const test::RecordedRequest&) {
        return aws::HttpResponse{400, {}, R"({"__type":"com.amazonaws.sqs#InvalidParameterValue","message":"Bad tag"})"};
    });
    EXPECT_FALSE(act([&](auto done) { vm.addTag(sqsUrlOf("orders"), "x", "y", done); }));
    EXPECT_EQ(vm.errorMessage(), QStringLiteral("Bad tag"));
    EXPECT_EQ(aws.requestsOf("ListQueueTags").size(), reads);

    // A failed read shows no tags and no text.
    vm.setErrorMessage(std::nullopt);
    aws.answer("ListQueueTags", 400, R"({"__type":"com.amazonaws.sqs#QueueDoesNotExist","message":"gone"})");
    // Selecting another queue starts the read that is to fail. The error text was cleared just
    // before, since "Bad tag" would otherwise still be there and hide whether this read wrote one.
    vm.setSelectedId(sqsUrlOf("Audit"));
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingTags(); }));
    EXPECT_TRUE(vm.queueTags().empty());
    EXPECT_EQ(vm.errorMessage(), std::nullopt);
}

TEST(SQSViewModel, ALookAsksForTenVisibleMessagesAndALateOneForAnotherQueueIsDropped) {
    RoutedFakeAws aws;
    test::serveSQS(aws, kQueues);
    // Two messages are fewer than the ten asked for, which is an ordinary answer: the requested
    // number is an upper limit.
    aws.answer("ReceiveMessage", 200, test::messagesJson({{"m1", "hello"}, {"m2", "world"}}));
    SQSViewModel vm;
    loadAndWait(vm);
    vm.setSelectedId(sqsUrlOf("orders"));

    vm.loadMessages(sqsUrlOf("orders"));
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingMessages(); }));
    ASSERT_EQ(vm.messages().size(), 2u);
    // A visibility timeout of 0 leaves the received messages available to the queue's real
    // consumers; a longer one would hide them for that time just because someone looked.
    EXPECT_EQ(aws.requestsOf("ReceiveMessage").at(0).json(),
              (nlohmann::json{{"QueueUrl", sqsUrlOf("orders").toStdString()},
                              {"MaxNumberOfMessages", 10},
                              {"VisibilityTimeout", 0},
                              {"MessageSystemAttributeNames", {"All"}}}));

    // Another queue selected: the list empties at once.
    vm.setSelectedId(sqsUrlOf("Audit"));
    // Checked without a wait, so the list has to be emptied within setSelectedId itself.
    EXPECT_TRUE(vm.messages().empty());

    // A receive still on its way when the selection moves never lands.
    test::Gate gate;
    // The gate holds the answer back and so fixes the order: the receive starts, the selection
    // moves, and only then does the answer arrive. Without it the answer might land before the
    // move.
    aws.answerAfter("ReceiveMessage", gate, 200, test::messagesJson({{"late", "for Audit"}}));
    vm.loadMessages(sqsUrlOf("Audit"));
    EXPECT_TRUE(vm.isLoadingMessages());
    vm.setSelectedId(sqsUrlOf("orders"));
    // Moving the selection ends the loading state at once, although the answer is still held.
    // Otherwise orders would show as loading because of a request for Audit.
    EXPECT_FALSE(vm.isLoadingMessages());
    gate.open();
    // Gives the released answer its chance to be delivered. Checked straight after the gate opens,
    // the list could be empty only because nothing had arrived yet.
    test::drainAsync();
    EXPECT_TRUE(vm.messages().empty());

    // A failed look shows its text and empties the list.
    aws.answer("ReceiveMessage", 400, R"({"__type":"com.amazonaws.sqs#QueueDoesNotExist","message":"The specified queue does not exist."})");
    vm.loadMessages(sqsUrlOf("orders"));
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingMessages(); }));
    EXPECT_EQ(vm.errorMessage(), QStringLiteral("The specified queue does not exist."));
    EXPECT_TRUE(vm.messages().empty());
}

TEST(SQSViewModel, ActionsBeforeAnyLoadSendNothing) {
    RoutedFakeAws aws;
    test::serveSQS(aws, kQueues);
    SQSViewModel vm;
    const QString text = QStringLiteral("SQS service is not configured. Please select a profile and region.");
    const QString url = sqsUrlOf("orders");
    EXPECT_FALSE(act([&](auto done) { vm.purgeQueue(url, done); }));
    EXPECT_EQ(vm.errorMessage(), text);
    EXPECT_FALSE(act([&](auto done) { vm.deleteQueue(url, done); }));
    // A field is set on purpose: an update without any field counts as a success, and here the
    // missing service has to be the reason for the result.
    EXPECT_FALSE(act([&](auto done) { vm.updateQueueAttributes(url, {.visibilityTimeout = 30}, done); }));
    EXPECT_FALSE(act([&](auto done) { vm.addTag(url, "k", "v", done); }));
    EXPECT_FALSE(act([&](auto done) { vm.removeTag(url, "k", done); }));
    EXPECT_FALSE(act([&](auto done) { vm.createQueue({.name = "q"}, done); }));
    // sendMessage passes a result holding a string, so its outcome is captured by hand. The
    // optional keeps "no answer yet" apart from "answered with a failure".
    std::optional<bool> sent;
    vm.sendMessage(url, {.body = "hi"}, [&](AsyncResult<QString> r) { sent = r.ok(); });
    ASSERT_TRUE(waitUntil([&] { return sent.has_value(); }));
    EXPECT_FALSE(*sent);
    EXPECT_EQ(vm.errorMessage(), text);
    // Counts requests of every operation, so a stray listing or tag read would fail the test too.
    EXPECT_EQ(aws.transport().requestCount(), 0u);
}

TEST(SQSViewModel, CreateListsAgainWithoutTheLoadingStateAndKeepsTheSelection) {
    RoutedFakeAws aws;
    test::serveSQS(aws, kQueues);
    SQSViewModel vm;
    loadAndWait(vm);
    vm.setSelectedId(sqsUrlOf("Audit"));
    std::vector<SQSQueueSpec> more = kQueues;
    more.push_back({"orders.fifo", {{"FifoQueue", "true"}}});
    // The fake's CreateQueue adds nothing to its listing, so the longer list is served in advance.
    // The view model still holds three rows until it lists again.
    test::serveSQS(aws, more);
    QSignalSpy loading(&vm, &ListViewModelBase::isLoadingChanged);

    // The name is given without a suffix; the FIFO flag adds it, turning "orders" into
    // "orders.fifo". It can therefore stand beside the standard queue "orders".
    SQSViewModel::NewQueue queue{.name = "orders", .isFifo = true, .contentBasedDeduplication = true};
    EXPECT_TRUE(act([&](auto done) { vm.createQueue(queue, done); }));
    // The four numeric attributes were not set above, so these are the defaults of NewQueue, and
    // they are sent explicitly.
    EXPECT_EQ(aws.requestsOf("CreateQueue").at(0).json(),
              (nlohmann::json{{"QueueName", "orders.fifo"},
                              {"Attributes",
                               {{"VisibilityTimeout", "30"}, {"MessageRetentionPeriod", "345600"},
                                {"DelaySeconds", "0"}, {"MaximumMessageSize", "262144"}, {"FifoQueue", "true"},
                                {"ContentBasedDeduplication", "true"}}}}));
    // There is no further wait here, unlike after a tag change: the new listing has to be in place
    // by the time the callback reports success.
    EXPECT_EQ(names(vm.queues()), (Strings{"orders", "payments.fifo", "Audit", "orders.fifo"}));
    EXPECT_EQ(loading.count(), 0);
    EXPECT_EQ(vm.selectedId(), sqsUrlOf("Audit"));

    // A standard queue's map holds no FIFO keys, whatever the toggle says.
    const auto standard = SQSViewModel::createAttributes({.name = "q", .contentBasedDeduplication = true});
    // createAttributes is static and needs neither a load nor a fake, so the map can be checked
    // directly.
    EXPECT_EQ(standard.count("FifoQueue"), 0u);
    EXPECT_EQ(standard.count("ContentBasedDeduplication"), 0u);
}

TEST(SQSViewModel, AChangeOfRegionDropsQueuesSelectionMessagesAndTags) {
    RoutedFakeAws aws;
    test::serveSQS(aws, kQueues);
    aws.answer("ListQueueTags", 200, R"({"Tags":{"team":"payments"}})");
    aws.answer("ReceiveMessage", 200, test::messagesJson({{"m1", "hello"}}));
    SQSViewModel vm;
    loadAndWait(vm);
    vm.setSelectedId(sqsUrlOf("orders"));
    vm.loadMessages(sqsUrlOf("orders"));
    // The selection started a tag read and loadMessages a receive; both must have ended, so that
    // there is something to drop below.
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingMessages() && !vm.isLoadingTags(); }));
    ASSERT_FALSE(vm.messages().empty());
    QSignalSpy contextChanged(&vm, &SQSViewModel::contextChanged);

    test::Gate gate;
    // Holding the listing back lets the checks run between the call to load and its answer. With
    // an immediate answer, the empty list could have come from the new region's result.
    aws.answerAfter("ListQueues", gate, 200, R"({"QueueUrls":[]})");
    vm.load("work", "us-west-2");
    EXPECT_TRUE(vm.queues().empty());
    EXPECT_TRUE(vm.selectedId().isEmpty());
    EXPECT_TRUE(vm.messages().empty());
    EXPECT_TRUE(vm.queueTags().empty());
    // One signal for the whole change, not one for each thing dropped.
    EXPECT_EQ(contextChanged.count(), 1);
    // Lets the load finish before the test ends and its objects are destroyed.
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
}

}  // namespace
}  // namespace pelko
