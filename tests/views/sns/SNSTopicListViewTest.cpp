// The topic screen offscreen against a fake SNS: texts and columns, sorting only on a header click,
// the inspector, the subscriptions tab (pending rows, the endpoint cut, unsubscribe), the success
// banner through a reload, and the publish, subscribe and create sheets.

#include "Pelko/viewmodels/sns/SNSViewModel.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/frame/TagSection.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "Pelko/views/sns/CreateSubscriptionSheet.h"
#include "Pelko/views/sns/CreateTopicSheet.h"
#include "Pelko/views/sns/PublishMessageSheet.h"
#include "Pelko/views/sns/SNSSubscriptionsTab.h"
#include "Pelko/views/sns/SNSTopicDetailView.h"
#include "Pelko/views/sns/SNSTopicListView.h"
#include "support/ui/SubTableClicks.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/sns/SNSAnswers.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

namespace pelko {
namespace {

using test::columnTexts;
using test::RoutedFakeAws;
using test::snsAnswer;
using test::snsTopicArn;
using test::TestApp;
using test::waitUntil;

// Topics are selected by ARN, so this turns a test's short name into the id the view model uses,
// as a QString.
QString arnOf(const std::string& name) { return QString::fromStdString(snsTopicArn(name)); }

// Keeps the app and the topic screen alive for one test. The order of the members matters: view is
// declared last and destroyed first, before the app it works with.
struct TopicScreen {
    explicit TopicScreen(RoutedFakeAws& aws) : app(aws) {}
    // Must run before any other method, since the rest dereference view. It waits for the first
    // load, so the topics are in the table when it returns.
    void show() {
        view.reset(dynamic_cast<SNSTopicListView*>(makeScreen(NavigationItem::snsTopics, *app.app)));
        ASSERT_NE(view, nullptr) << "the snsTopics screen must be the topic list";
        view->resize(1300, 800);
        view->show();
        ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }));
    }
    // Selecting a topic starts two loads, its subscriptions and its tags. Waiting for both keeps a
    // late answer from changing the inspector or the tab while a test reads them.
    void select(const std::string& name) {
        vm()->setSelectedId(arnOf(name));
        ASSERT_TRUE(waitUntil([&] { return !vm()->isLoadingSubscriptions() && !vm()->isLoadingTags(); }));
    }
    SNSViewModel* vm() const { return view->viewModel(); }
    ListScreenFrame* frame() const { return view->frame(); }
    QTableView* table() const { return view->frame()->tableView(); }
    SNSSubscriptionsTab* tab() const { return view->subscriptionsTab(); }

    TestApp app;
    std::unique_ptr<SNSTopicListView> view;
};

class SNSTopicListViewTest : public ::testing::Test {
protected:
    // Sets answers that let any topic be selected: with no subscriptions and no tags by default. A
    // test that needs something else replaces the answer before it opens the screen.
    void SetUp() override {
        // The counts 1234, 2, 40 are chosen for the sorting test: sorted as text they would keep
        // this very order, and only sorting as numbers gives 2, 40, 1234. Only orders has an
        // owner, and only events.fifo is a FIFO topic.
        test::serveTopics(aws_, {{"orders", {{"SubscriptionsConfirmed", "1234"}, {"Owner", "123456789012"}}},
                                 {"events.fifo", {{"FifoTopic", "true"}, {"SubscriptionsConfirmed", "2"}}},
                                 {"alerts", {{"SubscriptionsConfirmed", "40"}}}});
        aws_.answer("ListSubscriptionsByTopic", 200, snsAnswer("ListSubscriptionsByTopic", "<Subscriptions/>"));
        aws_.answer("ListTagsForResource", 200, snsAnswer("ListTagsForResource", "<Tags/>"));
    }

    RoutedFakeAws aws_;
};

TEST_F(SNSTopicListViewTest, TextsColumnsAndSortingOnlyOnAHeaderClick) {
    TopicScreen s(aws_);
    s.show();
    EXPECT_EQ(s.frame()->title(), "Topics");
    EXPECT_EQ(s.frame()->searchField()->placeholderText(), "Search topics...");
    EXPECT_EQ(test::headerTexts(s.table()), QStringList({"Topic Name", "Subscriptions", "Pending", "Type", "Owner"}));
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"orders", "events.fifo", "alerts"})) << "the service's order";
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"1234", "2", "40"})) << "no grouping separator";
    EXPECT_EQ(columnTexts(s.table(), 3), QStringList({"Standard", "FIFO", "Standard"}));
    // A topic without an Owner attribute shows a dash.
    EXPECT_EQ(columnTexts(s.table(), 4), QStringList({"123456789012", "-", "-"}));

    test::clickHeader(s.table(), 1);
    const QStringList sorted = columnTexts(s.table(), 1);
    // Either direction is accepted, as the point is that the values are compared as numbers.
    // Compared as text they would read 1234, 2, 40 or 40, 2, 1234, and neither passes.
    EXPECT_TRUE(sorted == QStringList({"2", "40", "1234"}) || sorted == QStringList({"1234", "40", "2"}))
        << sorted.join(',').toStdString();
}

TEST_F(SNSTopicListViewTest, AnEmptyRegionShowsTheEmptyStateWithoutReadingAttributes) {
    // Replaces the fixture's topics before the screen opens, so the first load already finds none.
    aws_.answer("ListTopics", 200, snsAnswer("ListTopics", "<Topics/>"));
    TopicScreen s(aws_);
    s.show();
    EXPECT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::empty);
    // Attributes are read per topic, so an empty list must cause no such request.
    EXPECT_EQ(aws_.requestsOf("GetTopicAttributes").size(), 0u);
}

TEST_F(SNSTopicListViewTest, TheInspectorShowsTheTopicAndItsKind) {
    TopicScreen s(aws_);
    s.show();
    s.select("events.fifo");
    SNSTopicDetailView* detail = s.view->detailView();
    EXPECT_EQ(detail->titleLabel()->text(), "events.fifo");
    EXPECT_EQ(detail->typeBadge()->text(), "FIFO");
    EXPECT_EQ(test::found(detail->propertyRow("Type"), "the row \"Type\"")->value(), "FIFO");
    // The fixture gives events.fifo no deduplication attribute, and the row must then say No
    // instead of staying hidden or blank.
    PropertyRow* dedup = detail->propertyRow("Content-Based Deduplication");
    ASSERT_NE(dedup, nullptr);
    EXPECT_FALSE(dedup->isHidden());
    EXPECT_EQ(dedup->value(), "No");
    EXPECT_EQ(test::found(detail->propertyRow("ARN"), "the row \"ARN\"")->value(), arnOf("events.fifo"));

    // The same detail view is read again after the change of topic, so whatever the FIFO topic
    // showed has to be undone: the badge changes and the deduplication row is hidden.
    s.select("orders");
    EXPECT_EQ(detail->typeBadge()->text(), "Standard");
    // The row still exists for a standard topic. isHidden tells whether the row itself was hidden,
    // whatever the state of its parents.
    EXPECT_TRUE(
        test::found(detail->propertyRow("Content-Based Deduplication"), "the row \"Content-Based Deduplication\"")
            ->isHidden());
    EXPECT_EQ(
        test::found(detail->propertyRow("Subscriptions Confirmed"), "the row \"Subscriptions Confirmed\"")->value(),
        "1234");
    // No display name is served for this topic, so the row falls back to the topic's name.
    EXPECT_EQ(test::found(detail->propertyRow("Display Name"), "the row \"Display Name\"")->value(), "orders");
}

TEST_F(SNSTopicListViewTest, TheSubscriptionsTabCutsEndpointsAndHasNoButtonForPendingRows) {
    const std::string topic = snsTopicArn("orders");
    // The two lengths lie on either side of the cut: 60 characters stay as they are, 61 become the
    // first 60 and three dots. Different letters keep the two rows apart.
    const QString sixty(60, QLatin1Char('e'));
    const QString sixtyOne(61, QLatin1Char('f'));
    aws_.answer("ListSubscriptionsByTopic", 200,
                snsAnswer("ListSubscriptionsByTopic",
                          test::subscriptionsXml({{"email", sixty.toStdString(), "PendingConfirmation", topic},
                                                  {"https", sixtyOne.toStdString(), "arn:sub:2", topic}})));
    aws_.answer("Unsubscribe", 200, snsAnswer("Unsubscribe"));
    TopicScreen s(aws_);
    s.show();
    s.select("orders");
    SNSSubscriptionsTab* tab = s.tab();
    ASSERT_EQ(tab->tableModel()->rowCount(), 2);
    EXPECT_EQ(tab->tabText(0), "Subscriptions");
    EXPECT_EQ(columnTexts(tab->table(), 1), QStringList({sixty, sixtyOne.left(60) + "..."}));
    EXPECT_EQ(columnTexts(tab->table(), 2), QStringList({"PendingConfirmation", "arn:sub:2"}));
    EXPECT_FALSE(tab->hasUnsubscribeButton(0)) << "a pending subscription cannot be unsubscribed";
    ASSERT_TRUE(tab->hasUnsubscribeButton(1));
    // The accessible text gives the button in this cell a name that a screen reader can speak.
    EXPECT_EQ(tab->tableModel()->index(1, SNSSubscriptionsTab::unsubscribeColumn).data(Qt::AccessibleTextRole).toString(),
              "Unsubscribe");

    ASSERT_TRUE(test::clickCellControl(tab->table(), 1, SNSSubscriptionsTab::unsubscribeColumn));
    ASSERT_NE(tab->confirmation(), nullptr);
    EXPECT_EQ(tab->confirmation()->windowTitle(), "Unsubscribe?");
    // The question uses the same shortened endpoint as the table, not the full one.
    EXPECT_EQ(tab->confirmation()->informativeText(), "Are you sure you want to unsubscribe " + sixtyOne.left(60) + "...?");
    test::clickMessageBoxButton(tab->confirmation(), "Unsubscribe");
    // The first request came from selecting the topic, so the second can only be the reload after
    // the unsubscribe.
    ASSERT_TRUE(waitUntil([&] { return aws_.requestsOf("ListSubscriptionsByTopic").size() == 2u; }))
        << "the topic's subscriptions are read again";
    // The ARN has to be that of row 1, the row whose button was clicked.
    EXPECT_EQ(aws_.requestsOf("Unsubscribe").at(0).form("SubscriptionArn"), "arn:sub:2");
}

// Delete on a subscription row asks to unsubscribe it, as its row button does; on a pending one,
// which cannot be unsubscribed, it asks nothing.
TEST_F(SNSTopicListViewTest, DeleteOnASubscriptionRowAsksToUnsubscribeIt) {
    const std::string topic = snsTopicArn("orders");
    aws_.answer("ListSubscriptionsByTopic", 200,
                snsAnswer("ListSubscriptionsByTopic",
                          test::subscriptionsXml({{"email", "ops@example.com", "PendingConfirmation", topic},
                                                  {"https", "https://hooks.example.com", "arn:sub:2", topic}})));
    aws_.answer("Unsubscribe", 200, snsAnswer("Unsubscribe"));
    TopicScreen s(aws_);
    s.show();
    s.select("orders");
    SNSSubscriptionsTab* tab = s.tab();
    ASSERT_TRUE(waitUntil([&] { return tab->tableModel()->rowCount() == 2; }));
    QTableView* table = tab->table();

    // The pending row goes first, while no confirmation has been opened yet, so a null pointer
    // really means that Delete asked nothing.
    table->selectRow(0);
    QTest::keyClick(table, Qt::Key_Delete);
    EXPECT_EQ(tab->confirmation(), nullptr) << "a pending subscription has nothing to unsubscribe";

    table->selectRow(1);
    // The key goes to the table, which acts on its selected row, so the row has to be selected
    // before.
    QTest::keyClick(table, Qt::Key_Delete);
    ASSERT_NE(tab->confirmation(), nullptr) << "Delete opened no confirmation";
    EXPECT_EQ(tab->confirmation()->windowTitle(), "Unsubscribe?");
    EXPECT_TRUE(aws_.requestsOf("Unsubscribe").empty()) << "nothing is sent before the answer";
    test::clickMessageBoxButton(tab->confirmation(), "Unsubscribe");
    // Wait for the request to be recorded before at(0) reads it.
    ASSERT_TRUE(waitUntil([&] { return aws_.requestsOf("Unsubscribe").size() == 1u; }));
    EXPECT_EQ(aws_.requestsOf("Unsubscribe").at(0).form("SubscriptionArn"), "arn:sub:2");
}

// Follows one publish from the sheet to the request and on to the banner. The button's state is
// checked after each input, so it is clear which one enables it.
TEST_F(SNSTopicListViewTest, FifoPublishWaitsForAGroupIdAndSendsOnlyWhatWasTyped) {
    aws_.answer("Publish", 200, snsAnswer("Publish", "<MessageId>m-7</MessageId>"));
    TopicScreen s(aws_);
    s.show();
    s.select("events.fifo");
    SNSTopicActionButtons* actions = s.view->detailView()->actionButtons();
    actions->publishButton()->click();
    PublishMessageSheet* sheet = actions->publishSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->width(), 480);
    EXPECT_LE(sheet->height(), 460) << "as high as its rows";
    ASSERT_NE(sheet->groupIdField(), nullptr);
    // The line breaks around the text are part of the message and must arrive unchanged, unlike
    // the blanks in the group id and the subject, which count as nothing typed.
    sheet->bodyEditor()->setPlainText("\nhello\n");
    EXPECT_FALSE(sheet->defaultButton()->isEnabled()) << "a FIFO topic needs a group id";
    sheet->groupIdField()->setText("   ");
    EXPECT_FALSE(sheet->defaultButton()->isEnabled()) << "blanks are no group id";
    sheet->groupIdField()->setText("g1");
    EXPECT_TRUE(sheet->defaultButton()->isEnabled());
    // Leaves only blanks in the subject and does not touch the deduplication id. Neither may
    // appear in the request at all, which is why formParam is asked for presence further down
    // instead of comparing with an empty text.
    sheet->subjectField()->setText("  ");
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !aws_.requestsOf("Publish").empty(); }));
    // The request is recorded before its answer has been handled, so the message the banner needs
    // has a wait of its own.
    ASSERT_TRUE(waitUntil([&] { return s.vm()->successMessage().has_value(); }));
    const auto request = aws_.requestsOf("Publish").at(0);
    EXPECT_EQ(request.form("Message"), "\nhello\n");
    EXPECT_EQ(request.form("MessageGroupId"), "g1");
    EXPECT_FALSE(request.formParam("Subject").has_value()) << "a blank subject is not sent";
    EXPECT_FALSE(request.formParam("MessageDeduplicationId").has_value());

    // The banner shows the text, and a reload leaves it.
    SNSSuccessBanner* banner = s.view->successBanner();
    EXPECT_FALSE(banner->isHidden());
    EXPECT_EQ(banner->messageLabel()->text(), "Message published: m-7");
    s.frame()->refreshButton()->click();
    // The second ListTopics request shows that the reload began, and isLoading that it ended.
    // Either one alone could let the test look at the banner too early.
    ASSERT_TRUE(waitUntil([&] { return aws_.requestsOf("ListTopics").size() == 2u && !s.vm()->isLoading(); }));
    EXPECT_FALSE(banner->isHidden());
    // Dismissing has to clear the message in the view model as well as hide the banner.
    banner->dismissButton()->click();
    EXPECT_TRUE(banner->isHidden());
    EXPECT_FALSE(s.vm()->successMessage().has_value());
}

TEST_F(SNSTopicListViewTest, AStandardTopicsPublishSheetHasNoFifoFields) {
    TopicScreen s(aws_);
    s.show();
    s.select("orders");
    SNSTopicActionButtons* actions = s.view->detailView()->actionButtons();
    actions->publishButton()->click();
    PublishMessageSheet* sheet = actions->publishSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->width(), 480);
    EXPECT_LE(sheet->height(), 370) << "as high as its rows";
    // A standard topic's sheet has no group id field at all, so code that uses the field must
    // check for null.
    EXPECT_EQ(sheet->groupIdField(), nullptr);
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    // A body of nothing but spaces and line breaks counts as empty. One visible character is
    // enough, with no group id asked for.
    sheet->bodyEditor()->setPlainText(" \n ");
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    sheet->bodyEditor()->setPlainText("x");
    EXPECT_TRUE(sheet->defaultButton()->isEnabled());
    sheet->close();
}

// A message of the 256 KB SNS allows, on one line without a space, goes into the editor as bounded
// blocks (no block of a quarter megabyte to lay out) and is published exactly as pasted.
TEST_F(SNSTopicListViewTest, AMessageOfTheLargestSizeIsTakenInBoundedBlocksAndPublishedWhole) {
    aws_.answer("Publish", 200, snsAnswer("Publish", "<MessageId>m-big</MessageId>"));
    TopicScreen s(aws_);
    s.show();
    s.select("orders");
    SNSTopicActionButtons* actions = s.view->detailView()->actionButtons();
    actions->publishButton()->click();
    // A QPointer, because the sheet is destroyed after a successful publish. The last line of the
    // test waits for the pointer to become null.
    QPointer<PublishMessageSheet> sheet = actions->publishSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->bodyEditor()->accessibleName(), "Message Body");
    // One copy of the text has 37 characters, so the loop stops after 7085 copies with 262145, one
    // above 256 * 1024, and truncate drops the last comma. All of it is ASCII, so characters and
    // bytes are the same number.
    QString message;
    while (message.size() < 256 * 1024) message += QStringLiteral("{\"event\":\"order-created\",\"id\":12345},");
    message.truncate(256 * 1024);
    QApplication::clipboard()->setText(message);
    sheet->bodyEditor()->setFocus();
    // Pasting goes through the clipboard, the way a user would bring in a text of this size, and
    // so through the editor's own handling of inserted text.
    sheet->bodyEditor()->paste();
    const QTextDocument* document = sheet->bodyEditor()->document();
    // With at most kDisplayLineLength characters in a block, the message needs at least its length
    // divided by that limit in blocks. Fewer would mean that some block is too long or that text
    // was lost.
    EXPECT_GT(document->blockCount(), 256 * 1024 / kDisplayLineLength - 1);
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) ASSERT_LE(b.text().size(), kDisplayLineLength);
    // Compared with == inside EXPECT_TRUE, so a failure does not print a quarter of a megabyte
    // twice. largeText leaves out the breaks that the editor put in to bound its blocks.
    EXPECT_TRUE(sheet->bodyEditor()->largeText() == message) << "the editor gives the message as pasted";
    ASSERT_TRUE(sheet->defaultButton()->isEnabled());
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !aws_.requestsOf("Publish").empty(); }));
    EXPECT_TRUE(aws_.requestsOf("Publish").at(0).form("Message") == message.toStdString())
        << "the message is sent without the editor's breaks";
    ASSERT_TRUE(waitUntil([&] { return !sheet; }));
}

// A topic name of the 256 characters SNS allows, without a space, stays inside the inspector: the
// title draws what fits in its lines, elided, and the name and ARN rows draw it wrapped within the
// inspector, elided where it does not fit, the whole value behind the ARN's copy.
TEST_F(SNSTopicListViewTest, ATopicNameOfTheLargestSizeIsShownBoundedInTheInspector) {
    // Each copy has 15 characters: 17 copies make 255, so an 18th is added and the resulting 270
    // are cut to exactly 256.
    std::string name;
    while (name.size() < 256) name += "orders-eu_west_";
    name.resize(256);
    // Replaces the fixture's three topics with this one, before the screen opens.
    test::serveTopics(aws_, {{name, {{"SubscriptionsConfirmed", "1"}}}});
    TopicScreen s(aws_);
    s.show();
    s.select(name);
    ASSERT_TRUE(waitUntil([&] { return s.frame()->isInspectorShown(); }));
    // Lets pending layout events run, so that the widths measured below are the final ones.
    QCoreApplication::processEvents();
    SNSTopicDetailView* detail = s.view->detailView();
    const QString full = QString::fromStdString(name);

    // The cast gives access to the lines as drawn. text() returns the full name even when the
    // label can show only a part of it.
    auto* title = qobject_cast<BoundedLabel*>(detail->titleLabel());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), full);
    // Maps the label's right edge into the inspector's coordinates: an edge beyond the inspector's
    // width would mean that the text runs out of view.
    EXPECT_LE(title->mapTo(detail, QPoint(title->width(), 0)).x(), detail->width()) << "not cut at the right edge";
    EXPECT_TRUE(title->isCut()) << "256 characters do not fit the title's lines";
    EXPECT_LE(title->visibleLines().size(), title->maxLines());
    // Measured with the label's own font, so the check holds for whatever font the platform
    // supplies. The comparison below allows two pixels of rounding.
    const QFontMetrics titleMetrics(title->font());
    for (const QString& line : title->visibleLines())
        EXPECT_LE(titleMetrics.horizontalAdvance(line), title->contentsRect().width() + 2);
    // The last character drawn is the ellipsis, which chopped(1) removes. What is left, joined
    // over all lines, must be the beginning of the full name.
    EXPECT_TRUE(full.startsWith(title->visibleLines().join(QString()).chopped(1))) << "drawn from its start, elided";

    for (const QString& label : {QStringLiteral("Topic Name"), QStringLiteral("ARN")}) {
        SCOPED_TRACE(label.toStdString());
        PropertyRow* row = detail->propertyRow(label);
        ASSERT_NE(row, nullptr);
        auto* value = qobject_cast<BoundedLabel*>(row->valueWidget());
        ASSERT_NE(value, nullptr);
        // Both rows contain the name: one is the name itself, and the other is the ARN that has it
        // in it.
        EXPECT_TRUE(value->text().contains(full));
        EXPECT_LE(value->mapTo(detail, QPoint(value->width(), 0)).x(), detail->width()) << "not cut at the right edge";
        const QFontMetrics metrics(value->font());
        for (const QString& line : value->visibleLines())
            EXPECT_LE(metrics.horizontalAdvance(line), value->contentsRect().width() + 2);
        // Whether a value fits depends on the font and the width, so both outcomes are allowed. A
        // cut value must offer a way to the whole text, and an uncut one must have every character
        // in its lines.
        if (value->isCut()) {
            // copyButton may be null for a row, so it is tested before its visibility is asked.
            // isVisibleTo looks at the state relative to the inspector.
            const bool copies = row->copyButton() && row->copyButton()->isVisibleTo(detail);
            EXPECT_TRUE(copies || row->showAllButton()->isVisibleTo(detail)) << "the whole value behind copy or Show all";
            EXPECT_TRUE(value->text().startsWith(value->visibleLines().join(QString()).chopped(1))) << "elided";
        } else {
            EXPECT_EQ(value->visibleLines().join(QString()), value->text()) << "drawn whole, wrapped";
        }
    }
    detail->copyArnButton()->click();
    // The copy has to deliver the full ARN, however much of it the rows could draw.
    EXPECT_EQ(QApplication::clipboard()->text(), arnOf(name));
}

// Follows a name typed with blanks around it to the request: " jobs " is trimmed, gets the suffix
// and is sent as jobs.fifo.
TEST_F(SNSTopicListViewTest, CreatingAFifoTopicAddsTheSuffixAndBothAttributes) {
    aws_.answer("CreateTopic", 200, snsAnswer("CreateTopic", "<TopicArn>" + snsTopicArn("jobs.fifo") + "</TopicArn>"));
    TopicScreen s(aws_);
    s.show();
    s.view->openCreateSheet();
    CreateTopicSheet* sheet = s.view->createSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->width(), 450);
    EXPECT_LE(sheet->height(), 280) << "as high as its rows";
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    // Spaces and a tab count as no name, so the button stays disabled.
    sheet->nameField()->setText(" \t ");
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    sheet->nameField()->setText(" jobs ");
    // Turning FIFO on shows more rows. The sheet may grow in height for them, but its width must
    // stay at 450.
    sheet->setFifo(true);
    EXPECT_EQ(sheet->width(), 450);
    EXPECT_LE(sheet->height(), 340) << "as high as its rows";
    EXPECT_FALSE(sheet->suffixNote()->isHidden());
    EXPECT_FALSE(sheet->fifoSection()->isHidden());
    sheet->defaultButton()->click();
    // The first ListTopics request came from show(), so the second one is the reload after the
    // topic was created.
    ASSERT_TRUE(waitUntil([&] { return aws_.requestsOf("ListTopics").size() == 2u && !s.vm()->isLoading(); }))
        << "the list is read again";
    const auto request = aws_.requestsOf("CreateTopic").at(0);
    EXPECT_EQ(request.form("Name"), "jobs.fifo");
    // Attributes are numbered from 1 in the form. The deduplication setting is sent even when it
    // is off, as an explicit false, and no third attribute may follow.
    EXPECT_EQ(request.form("Attributes.entry.1.key"), "FifoTopic");
    EXPECT_EQ(request.form("Attributes.entry.1.value"), "true");
    EXPECT_EQ(request.form("Attributes.entry.2.key"), "ContentBasedDeduplication");
    EXPECT_EQ(request.form("Attributes.entry.2.value"), "false");
    EXPECT_FALSE(request.formParam("Attributes.entry.3.key").has_value());
}

TEST_F(SNSTopicListViewTest, TheSuffixNoteFollowsTheNameAsTyped) {
    TopicScreen s(aws_);
    s.show();
    s.view->openCreateSheet();
    CreateTopicSheet* sheet = s.view->createSheet();
    sheet->setFifo(true);
    // The note compares the text exactly as typed: "jobs.fifo " with a space behind it still shows
    // the note, and so does "jobs.FIFO", since case counts. An empty name shows none, although it
    // has no suffix either.
    const struct {
        QString name;
        bool note;
    } cases[] = {{"", false}, {"jobs", true}, {"jobs.fifo", false}, {"jobs.fifo ", true}, {"jobs.FIFO", true}};
    for (const auto& c : cases) {
        sheet->nameField()->setText(c.name);
        EXPECT_EQ(!sheet->suffixNote()->isHidden(), c.note) << c.name.toStdString();
    }
    // The field still holds jobs.FIFO, which showed the note a moment ago, so the note can be
    // hidden now only because FIFO is off.
    sheet->setFifo(false);
    EXPECT_TRUE(sheet->suffixNote()->isHidden());
    EXPECT_TRUE(sheet->fifoSection()->isHidden());
    sheet->close();
}

// Checks that the sheet's texts follow the protocol, then sends a subscription and looks at what
// reached the service.
TEST_F(SNSTopicListViewTest, SubscribeSheetFollowsTheProtocolAndSendsTheTrimmedEndpoint) {
    aws_.answer("Subscribe", 200, snsAnswer("Subscribe", "<SubscriptionArn>arn:sub:new</SubscriptionArn>"));
    TopicScreen s(aws_);
    s.show();
    s.select("orders");
    s.tab()->subscribeButton()->click();
    CreateSubscriptionSheet* sheet = s.tab()->subscribeSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->width(), 450);
    EXPECT_LE(sheet->height(), 310) << "as high as its rows";
    // The sheet starts with email, so the help text can be checked before anything is chosen.
    EXPECT_EQ(sheet->selectedProtocol(), "email");
    EXPECT_EQ(sheet->helpLabel()->text(), "Email address to receive notifications");
    EXPECT_EQ(sheet->protocolPicker()->count(), 8);
    // Changing the protocol must replace both the example in the endpoint field and the help text
    // under it.
    sheet->selectProtocol("lambda");
    EXPECT_EQ(sheet->endpointField()->placeholderText(), "arn:aws:lambda:region:account:function-name");
    EXPECT_EQ(sheet->helpLabel()->text(), "ARN of the Lambda function");
    sheet->selectProtocol("sqs");
    sheet->endpointField()->setText("   ");
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    // The blanks on both sides must be gone in the request, while the ARN between them stays as it
    // is.
    sheet->endpointField()->setText("  arn:aws:sqs:eu-west-1:1:q  ");
    sheet->defaultButton()->click();
    // The success message appears only after the answer was handled, so the request is certain to
    // be recorded by then.
    ASSERT_TRUE(waitUntil([&] { return s.vm()->successMessage().has_value(); }));
    EXPECT_EQ(*s.vm()->successMessage(), "Subscription created: arn:sub:new");
    const auto request = aws_.requestsOf("Subscribe").at(0);
    EXPECT_EQ(request.form("Protocol"), "sqs");
    EXPECT_EQ(request.form("Endpoint"), "arn:aws:sqs:eu-west-1:1:q");
    // Nobody types the topic into the sheet. It comes from the topic selected on the screen.
    EXPECT_EQ(request.form("TopicArn"), snsTopicArn("orders"));
}

TEST_F(SNSTopicListViewTest, DeletingTheSelectedTopicFromTheInspector) {
    aws_.answer("DeleteTopic", 200, snsAnswer("DeleteTopic"));
    TopicScreen s(aws_);
    s.show();
    // alerts is the last of the three, and the two topics that stay must keep the service's order.
    s.select("alerts");
    SNSTopicActionButtons* actions = s.view->detailView()->actionButtons();
    actions->deleteButton()->click();
    ASSERT_NE(actions->deleteConfirmation(), nullptr);
    EXPECT_EQ(actions->deleteConfirmation()->informativeText(), "This will permanently delete alerts. This action cannot be undone.");
    test::clickMessageBoxButton(actions->deleteConfirmation(), "Delete");
    ASSERT_TRUE(waitUntil([&] { return s.vm()->topics().size() == 2u; }));
    // The inspector was showing the deleted topic, so the selection has to go with it.
    EXPECT_TRUE(s.vm()->selectedId().isEmpty());
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"orders", "events.fifo"}));
}

// Two sheets with different owners are open at the same time, one from the inspector's buttons and
// one from the list view, and a single change of region must close both.
TEST_F(SNSTopicListViewTest, AChangeOfRegionClosesTheOpenSheetsAndDropsTheSelection) {
    TopicScreen s(aws_);
    s.show();
    s.select("orders");
    SNSTopicActionButtons* actions = s.view->detailView()->actionButtons();
    actions->publishButton()->click();
    s.view->openCreateSheet();
    // A closed sheet may be hidden or already destroyed. QPointer becomes null in the second case,
    // so the wait below can accept either without touching a dead object.
    QPointer<PublishMessageSheet> publish = actions->publishSheet();
    QPointer<CreateTopicSheet> create = s.view->createSheet();
    ASSERT_TRUE(publish && create);
    // The publish sheet must still be open after the create sheet has opened, or its closing below
    // would prove nothing.
    ASSERT_TRUE(publish->isVisible());

    // fromRawValue gives an optional, and the dereference relies on this region being known.
    s.app.app->setSelectedRegion(*AWSRegion::fromRawValue("us-west-2"));
    ASSERT_TRUE(waitUntil([&] { return (!publish || !publish->isVisible()) && (!create || !create->isVisible()); }));
    EXPECT_TRUE(s.vm()->selectedId().isEmpty());
    EXPECT_TRUE(s.vm()->subscriptions().empty());
    // The new region starts a load of its own. Waiting for its end keeps the test from tearing
    // down the screen halfway through it.
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoading(); }));
}

}  // namespace
}  // namespace pelko
