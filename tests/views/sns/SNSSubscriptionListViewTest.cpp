// The subscription screen offscreen against a fake SNS: texts and columns without sorting, the
// search (protocol yes, owner no), the inspector of a pending subscription, and an unsubscribe that
// removes its row only once SNS accepted it.

#include "Pelko/viewmodels/sns/SNSSubscriptionListViewModel.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "Pelko/views/sns/SNSSubscriptionListView.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/sns/SNSAnswers.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace pelko {
namespace {

using test::columnTexts;
using test::RoutedFakeAws;
using test::snsAnswer;
using test::snsError;
using test::snsTopicArn;
using test::TestApp;
using test::waitUntil;

// Holds the app and the screen under test together. The members are destroyed in reverse order, so
// the view goes first, while the app it was made from still exists.
struct SubscriptionScreen {
    explicit SubscriptionScreen(RoutedFakeAws& aws) : app(aws) {}
    // Opens the screen the way the app does, through the factory, and returns once the first load
    // has ended, so a test can read the rows at once. It returns void because the ASSERT macros
    // require that.
    void show() {
        view.reset(dynamic_cast<SNSSubscriptionListView*>(makeScreen(NavigationItem::snsSubscriptions, *app.app)));
        ASSERT_NE(view, nullptr) << "the snsSubscriptions screen must be the subscription list";
        view->resize(1300, 800);
        view->show();
        ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }));
    }
    // The accessors go through view, which is null until show() has run.
    SNSSubscriptionListViewModel* vm() const { return view->viewModel(); }
    ListScreenFrame* frame() const { return view->frame(); }
    QTableView* table() const { return view->frame()->tableView(); }

    TestApp app;
    std::unique_ptr<SNSSubscriptionListView> view;
};

class SNSSubscriptionListViewTest : public ::testing::Test {
protected:
    // Each of the three rows serves a different check. The first alone has an owner, the second is
    // pending and has an endpoint of 61 characters, one more than the title shows, and the third
    // is confirmed and can be unsubscribed.
    void SetUp() override {
        const std::string orders = snsTopicArn("orders");
        aws_.answer("ListSubscriptions", 200,
                    snsAnswer("ListSubscriptions",
                              test::subscriptionsXml({{"sqs", "arn:aws:sqs:eu-west-1:1:queue", "arn:sub:1", orders, "acct-one"},
                                                      {"email", std::string(61, 'm'), "PendingConfirmation", orders},
                                                      {"https", "https://hooks.example.com/a", "arn:sub:3", orders}})));
    }

    // Belongs to the fixture, so it outlives the screen that each test creates on its stack.
    RoutedFakeAws aws_;
};

TEST_F(SNSSubscriptionListViewTest, TextsColumnsAndNoSorting) {
    SubscriptionScreen s(aws_);
    s.show();
    EXPECT_EQ(s.frame()->title(), "Subscriptions");
    EXPECT_EQ(s.frame()->searchField()->placeholderText(), "Search subscriptions...");
    EXPECT_EQ(test::headerTexts(s.table()),
              QStringList({"Protocol", "Endpoint", "Topic ARN", "Subscription ARN", "Owner"}));
    // Column 3 is the subscription ARN, which differs in every row and so identifies the order.
    const QStringList order = {"arn:sub:1", "PendingConfirmation", "arn:sub:3"};
    EXPECT_EQ(columnTexts(s.table(), 3), order);
    test::clickHeader(s.table(), 0);
    test::clickHeader(s.table(), 1);
    EXPECT_EQ(columnTexts(s.table(), 3), order) << "the headers do not sort";
}

TEST_F(SNSSubscriptionListViewTest, SearchFindsTheProtocolButNotTheOwner) {
    SubscriptionScreen s(aws_);
    s.show();
    // Typed in upper case to show that the search ignores case: the value in the row is sqs.
    QTest::keyClicks(s.frame()->searchField(), "SQS");
    ASSERT_TRUE(waitUntil([&] { return s.table()->model()->rowCount() == 1; }));
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"sqs"}));
    // keyClicks adds to what the field holds, so the first search has to be cleared away.
    s.frame()->searchField()->clear();
    // This text occurs only in the owner of the first subscription, so zero rows means that the
    // owner is not searched.
    QTest::keyClicks(s.frame()->searchField(), "acct-one");
    ASSERT_TRUE(waitUntil([&] { return s.table()->model()->rowCount() == 0; }));
    EXPECT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::noResults);
}

TEST_F(SNSSubscriptionListViewTest, APendingSubscriptionCannotBeUnsubscribed) {
    SubscriptionScreen s(aws_);
    s.show();
    // A row's id is its subscription ARN, and for a pending subscription SNS gives this fixed word
    // in place of one.
    s.vm()->setSelectedId("PendingConfirmation");
    SNSSubscriptionDetailView* detail = s.view->detailView();
    // The title cuts after 60 characters: 61 letters become 60 and three dots, while the Endpoint
    // row below keeps all 61.
    EXPECT_EQ(detail->titleLabel()->text(), QString(60, QLatin1Char('m')) + "...");
    EXPECT_EQ(test::found(detail->propertyRow("Endpoint"), "the row \"Endpoint\"")->value(),
              QString(61, QLatin1Char('m')))
        << "the row shows it whole";
    EXPECT_EQ(detail->protocolBadge()->text(), "email");
    EXPECT_FALSE(detail->unsubscribeButton()->isEnabled());
    EXPECT_EQ(detail->copyArnButton()->toolTip(), "Copy Subscription ARN");
    EXPECT_EQ(detail->copyEndpointButton()->toolTip(), "Copy Endpoint");
}

TEST_F(SNSSubscriptionListViewTest, UnsubscribeRemovesTheRowOnlyWhenSNSAcceptedIt) {
    // The first attempt is refused. The answer is replaced further down, so the second attempt
    // runs on the same screen with the same selection.
    aws_.answer("Unsubscribe", 403, snsError("AuthorizationError", "Not allowed"));
    SubscriptionScreen s(aws_);
    s.show();
    s.vm()->setSelectedId("arn:sub:3");
    SNSSubscriptionDetailView* detail = s.view->detailView();
    ASSERT_TRUE(detail->unsubscribeButton()->isEnabled());

    detail->unsubscribeButton()->click();
    ASSERT_NE(detail->unsubscribeConfirmation(), nullptr);
    EXPECT_EQ(detail->unsubscribeConfirmation()->informativeText(),
              "Are you sure you want to unsubscribe https://hooks.example.com/a?");
    test::clickMessageBoxButton(detail->unsubscribeConfirmation(), "Unsubscribe");
    // The error message marks that the refusal has arrived. Counting the rows before that would
    // prove nothing, since the request might still be under way.
    ASSERT_TRUE(waitUntil([&] { return s.vm()->errorMessage().has_value(); }));
    EXPECT_EQ(*s.vm()->errorMessage(), "Not allowed");
    EXPECT_EQ(s.table()->model()->rowCount(), 3) << "a refused unsubscribe leaves the row";

    aws_.answer("Unsubscribe", 200, snsAnswer("Unsubscribe"));
    // No new selection is made: the refused attempt must have left the subscription selected and
    // its button usable.
    detail->unsubscribeButton()->click();
    test::clickMessageBoxButton(detail->unsubscribeConfirmation(), "Unsubscribe");
    ASSERT_TRUE(waitUntil([&] { return s.table()->model()->rowCount() == 2; }));
    EXPECT_TRUE(s.vm()->selectedId().isEmpty());
    // The one request is the load in show(), so the row was taken out of the list already held and
    // not by reading it again.
    EXPECT_EQ(aws_.requestsOf("ListSubscriptions").size(), 1u) << "no reload";
}

}  // namespace
}  // namespace pelko
