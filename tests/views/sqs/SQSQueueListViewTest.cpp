// The SQS queue screen offscreen against a fake SQS: texts, columns and the services' order, the
// "Messages" tab with its previews, the inspector and its "Actions" menu with the purge and delete
// confirmations, and the create, edit and send sheets with the values they send.

#include "Pelko/viewmodels/sqs/SQSViewModel.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/StepperField.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TagSection.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "Pelko/views/sqs/CreateQueueSheet.h"
#include "Pelko/views/sqs/EditQueueAttributesSheet.h"
#include "Pelko/views/sqs/QueueSettingsRows.h"
#include "Pelko/views/sqs/SQSMessagesTab.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/sqs/SQSQueueActionButtons.h"
#include "Pelko/views/sqs/SQSQueueDetailView.h"
#include "Pelko/views/sqs/SQSQueueListView.h"
#include "Pelko/views/sqs/SendMessageSheet.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/sqs/SQSTestSupport.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <functional>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

namespace pelko {
namespace {

using test::columnTexts;
using test::RoutedFakeAws;
using test::SQSQueueSpec;
using test::sqsUrlOf;
using test::TestApp;
using test::waitUntil;

// Drives the queue screen and its sheets with canned SQS answers, and checks both what the widgets
// show and which requests the fake recorded. Each test sets up a RoutedFakeAws, builds an
// SQSScreen on it and calls show(); most then select() a queue before using the tab, the inspector
// or a sheet. Clicks start work that finishes later, so the tests wait on view model flags, sheet
// state or recorded requests before they assert. The fake is declared before the screen, so it is
// destroyed after it.
const std::vector<SQSQueueSpec> kQueues = {
    {"orders",
     {{"ApproximateNumberOfMessages", "1234"}, {"ApproximateNumberOfMessagesNotVisible", "2"},
      {"VisibilityTimeout", "43200"}, {"CreatedTimestamp", "1767225600"}, {"MaximumMessageSize", "1536"},
      {"MessageRetentionPeriod", "86399"}}},
    {"payments.fifo", {{"FifoQueue", "true"}, {"ApproximateNumberOfMessages", "5"}}},
    {"audit", {{"ApproximateNumberOfMessages", "40"}}},
};

// Holds the app and the queue screen built on it. show() must come first, since the accessors and
// select() go through the view it creates.
struct SQSScreen {
    explicit SQSScreen(RoutedFakeAws& aws) : app(aws) {}
    // Makes the view through the screen factory, so the test also covers the mapping from
    // navigation item to screen. ASSERT macros need a function returning void, and a failure in
    // here ends show() but not the calling test.
    void show() {
        view.reset(dynamic_cast<SQSQueueListView*>(makeScreen(NavigationItem::sqsQueues, *app.app)));
        ASSERT_NE(view, nullptr) << "the sqsQueues screen must be the queue list";
        view->resize(1300, 800);
        view->show();
        ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }));
    }
    // The view model identifies a queue by its URL, not its name. Waiting for the tags means the
    // inspector's tag section is settled when this returns.
    void select(const std::string& name) {
        vm()->setSelectedId(sqsUrlOf(name));
        ASSERT_TRUE(waitUntil([&] { return !vm()->isLoadingTags(); }));
    }
    SQSViewModel* vm() const { return view->viewModel(); }
    QTableView* table() const { return view->frame()->tableView(); }
    SQSQueueDetailView* detail() const { return view->detailView(); }
    SQSQueueActionButtons* actions() const { return detail()->actionButtons(); }

    // Declared before the view, so it is destroyed after it: the view is built on *app.app.
    TestApp app;
    std::unique_ptr<SQSQueueListView> view;
};

// Reads the latest request of the operation. At least one must have been recorded, because back()
// on an empty list is undefined; a request without "Attributes" makes at() throw.
nlohmann::json attributesSent(RoutedFakeAws& aws, const std::string& operation) {
    return aws.requestsOf(operation).back().json().at("Attributes");
}

TEST(SQSQueueListView, TextsColumnsAndCellsInTheServicesOrder) {
    RoutedFakeAws aws;
    test::serveSQS(aws, kQueues);
    SQSScreen s(aws);
    s.show();
    EXPECT_EQ(s.view->frame()->title(), "Queues");
    EXPECT_EQ(test::headerTexts(s.table()), (QStringList{"Queue Name", "Messages", "In Flight", "Delayed", "Type",
                                                          "Visibility Timeout", "Created"}));
    // The order of kQueues, which is not alphabetical: "audit" comes last.
    EXPECT_EQ(columnTexts(s.table(), 0), (QStringList{"orders", "payments.fifo", "audit"}));
    EXPECT_EQ(columnTexts(s.table(), 1), (QStringList{"1234", "5", "40"}));
    EXPECT_EQ(columnTexts(s.table(), 4), (QStringList{"Standard", "FIFO", "Standard"}));
    // Only "orders" sets a VisibilityTimeout in kQueues; the other two show 30 seconds.
    EXPECT_EQ(columnTexts(s.table(), 5), (QStringList{"43200s", "30s", "30s"}));
    // "payments.fifo" has no CreatedTimestamp, and a missing date shows as a dash.
    EXPECT_EQ(columnTexts(s.table(), 6).at(1), "-");
    EXPECT_EQ(s.table()->model()->index(1, 4).data(Qt::ForegroundRole).value<QColor>(), systemColor(SystemColor::orange));
    EXPECT_EQ(s.table()->model()->index(0, 4).data(Qt::ForegroundRole).value<QColor>(), secondaryTextColor());

    // A header click sorts; a reload shows the service's order again.
    test::clickHeader(s.table(), 1);
    const QStringList sorted = columnTexts(s.table(), 1);
    // Either direction passes, as the test does not fix which one a first click gives. The
    // service's order, 1234, 5, 40, is neither of them, so a click that did nothing would fail.
    EXPECT_TRUE(sorted == (QStringList{"5", "40", "1234"}) || sorted == (QStringList{"1234", "40", "5"})) << sorted.join(",").toStdString();
    s.vm()->reload();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoading(); }));
    EXPECT_EQ(columnTexts(s.table(), 0), (QStringList{"orders", "payments.fifo", "audit"}));
}

TEST(SQSQueueListView, TheMessagesTabPeeksOnRequestAndEmptiesOnAnotherSelection) {
    RoutedFakeAws aws;
    test::serveSQS(aws, kQueues);
    // Exactly 100 characters, the longest body the preview shows whole; the next one is a single
    // visible character longer and gets cut.
    const std::string hundred(100, 'a');
    // 101 characters a person sees, the last a flag of two code points.
    const std::string flagged = std::string(100, 'b') + "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7";
    // Set before the click, as the receive takes whatever answer is in place when it is sent.
    aws.answer("ReceiveMessage", 200, test::messagesJson({{"m1", hundred}, {"m2", flagged}}));
    SQSScreen s(aws);
    s.show();
    s.select("orders");
    SQSMessagesTab* tab = s.view->messagesTab();
    BottomTabPanel* panel = s.view->bottomPanel();
    EXPECT_EQ(panel->tabText(tab->tabIndex()), "Messages");
    // The page tells the tab's states apart: empty before a receive and after a change of queue,
    // content once messages are there.
    EXPECT_EQ(panel->stack(tab->tabIndex())->page(), ContentStack::Page::empty);
    EXPECT_EQ(panel->stack(tab->tabIndex())->emptyView()->title(), "No Messages");
    EXPECT_EQ(panel->stack(tab->tabIndex())->emptyView()->description(),
              "Click \"Receive Messages\" to peek at messages in the queue.");
    EXPECT_TRUE(aws.requestsOf("ReceiveMessage").empty()) << "nothing is received before the button";

    tab->receiveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoadingMessages(); }));
    EXPECT_EQ(panel->stack(tab->tabIndex())->page(), ContentStack::Page::content);
    EXPECT_EQ(test::headerTexts(tab->table()), (QStringList{"Message ID", "Body", "Received", "Sent"}));
    EXPECT_EQ(columnTexts(tab->table(), 0), (QStringList{"m1", "m2"}));
    // The flag is dropped as one unit: the cut leaves the 100 letters and "...", with no half of
    // the flag behind.
    EXPECT_EQ(columnTexts(tab->table(), 1),
              (QStringList{QString::fromStdString(hundred), QString(100, 'b') + "..."}));
    EXPECT_EQ(columnTexts(tab->table(), 2), (QStringList{"1x", "1x"}));

    // Messages belong to the queue they were received from, so choosing another queue must clear
    // them both in the view model and on the page.
    s.select("audit");
    EXPECT_TRUE(s.vm()->messages().empty());
    EXPECT_EQ(panel->stack(tab->tabIndex())->page(), ContentStack::Page::empty);
}

TEST(SQSQueueListView, TheInspectorShowsTheQueueAndItsTags) {
    RoutedFakeAws aws;
    test::serveSQS(aws, kQueues);
    // The keys arrive as b, A, a and must show as A, a, b. The two that differ only in case stay
    // separate tags.
    aws.answer("ListQueueTags", 200, R"({"Tags":{"b":"2","A":"1","a":"3"}})");
    SQSScreen s(aws);
    s.show();
    s.select("orders");
    SQSQueueDetailView* d = s.detail();
    EXPECT_EQ(d->titleLabel()->text(), "orders");
    EXPECT_EQ(d->typeBadge()->text(), "Standard");
    // Sizes and periods are rounded down to whole units: 1536 bytes is 1.5 KB and shows "1 KB",
    // and 86399 seconds is one short of a day and shows "23 hours". The delay, which kQueues
    // leaves out, shows as "0s", and the missing redrive policy as a dash.
    const struct {
        const char* label;
        const char* value;
    } rows[] = {
        {"Approximate Messages", "1234"}, {"In Flight", "2"}, {"Visibility Timeout", "43200s"},
        {"Delay Seconds", "0s"}, {"Max Message Size", "1 KB"}, {"Retention Period", "23 hours"},
        {"Redrive Policy", "-"}, {"Type", "Standard"},
    };
    for (const auto& r : rows) {
        ASSERT_NE(d->propertyRow(r.label), nullptr) << r.label;
        EXPECT_EQ(test::found(d->propertyRow(r.label), "the row looked up")->value(), r.value) << r.label;
    }
    // propertyRow() gives null for a row the inspector does not have, so a null here means the row
    // is left out, not shown with a dash.
    EXPECT_EQ(d->propertyRow("Content-Based Deduplication"), nullptr) << "standard queues have none";
    EXPECT_NE(d->propertyRow("Created"), nullptr);
    EXPECT_EQ(d->propertyRow("Last Modified"), nullptr);
    EXPECT_EQ(test::found(d->propertyRow("Queue URL"), "the row \"Queue URL\"")->value(), sqsUrlOf("orders"));
    QStringList keys;
    for (const TagEntry& t : d->tagSection()->tags()) keys << t.key;
    EXPECT_EQ(keys, (QStringList{"A", "a", "b"}));

    // Hidden by the user, the inspector shows again for the next queue chosen.
    s.view->frame()->setShowInspector(false);
    s.select("payments.fifo");
    EXPECT_TRUE(s.view->frame()->showInspector());
    EXPECT_EQ(d->typeBadge()->text(), "FIFO");
    // The same inspector now has the row that "orders" lacked, so the set of rows follows the type
    // of the selected queue.
    ASSERT_NE(d->propertyRow("Content-Based Deduplication"), nullptr);
    EXPECT_EQ(
        test::found(d->propertyRow("Content-Based Deduplication"), "the row \"Content-Based Deduplication\"")->value(),
        "No");
}

// What a screen reader hears in the inspector once a queue's values arrive: each value, not the
// caption above it, and the queue URL among the accessible nodes under the inspector.
TEST(SQSQueueListView, AScreenReaderHearsEachInspectorValueNotItsCaption) {
    RoutedFakeAws aws;
    test::serveSQS(aws, kQueues);
    aws.answer("ListQueueTags", 200, R"({"Tags":{}})");
    SQSScreen s(aws);
    s.show();
    s.select("orders");
    // Lets pending updates run, so that the names are read after the values have reached the
    // labels.
    test::drainAsync();
    SQSQueueDetailView* d = s.detail();
    const auto heard = [](QWidget* widget) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
        return node ? node->text(QAccessible::Name) : QStringLiteral("<none>");
    };
    int rows = 0;
    for (PropertyRow* row : d->findChildren<PropertyRow*>()) {
        // Visibility is judged relative to the inspector, so rows hidden within it are skipped
        // whatever the state of the windows around it.
        if (!row->isVisibleTo(d)) continue;
        ++rows;
        EXPECT_EQ(heard(row->valueWidget()).toStdString(), row->value().toStdString()) << row->label().toStdString();
        EXPECT_EQ(heard(row->labelWidget()).toStdString(), row->label().toStdString());
    }
    // Guards the loop above: with no visible rows it would check nothing and still pass.
    EXPECT_GT(rows, 10);
    EXPECT_EQ(heard(d->titleLabel()).toStdString(), "orders");

    QStringList names;
    // A std::function, because the lambda calls itself by name and so needs a variable with a
    // declared type to capture.
    const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (!node) return;
        names << node->text(QAccessible::Name);
        for (int i = 0; i < node->childCount(); ++i) walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(d));
    // The list must hold the complete URL as one node's name; a URL split over several nodes would
    // not match.
    EXPECT_TRUE(names.contains(sqsUrlOf("orders"))) << names.join(" | ").toStdString();
}

// A name of the most characters SQS allows, without a space, and its URL wrap inside the inspector
// instead of running past its right edge; the copy gives them whole.
TEST(SQSQueueListView, ALongQueueNameAndUrlWrapInsideTheInspector) {
    const std::string name = std::string(75, 'q') + "-tail";  // 80 characters
    RoutedFakeAws aws;
    test::serveSQS(aws, {{name, {{"ApproximateNumberOfMessages", "1"}}}});
    aws.answer("ListQueueTags", 200, R"({"Tags":{}})");
    SQSScreen s(aws);
    s.show();
    s.select(name);
    SQSQueueDetailView* d = s.detail();
    // Narrowed from the 1300 that show() sets, to leave less room for the long texts.
    s.view->resize(1000, 800);
    ASSERT_TRUE(waitUntil([&] { return d->isVisible() && d->width() > 0; }));
    // Handles the events still queued after the resize, so the widths measured below come from the
    // finished layout.
    QCoreApplication::processEvents();
    auto* title = qobject_cast<BoundedLabel*>(d->titleLabel());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QString::fromStdString(name));
    // Two checks: each visible line must fit the label's own width, and the label's right edge
    // must lie within the inspector. A label 300 wide at x 20 maps to 320, so it needs an
    // inspector at least 320 wide. The first check alone would miss a label that itself runs past
    // the edge.
    const auto fitsInside = [](BoundedLabel* label, QWidget* inspector) {
        const QFontMetrics metrics(label->font());
        for (const QString& line : label->visibleLines())
            if (metrics.horizontalAdvance(line) > label->contentsRect().width()) return false;
        return label->mapTo(inspector, QPoint(label->width(), 0)).x() <= inspector->width();
    };
    EXPECT_TRUE(fitsInside(title, d));
    PropertyRow* url = d->propertyRow("Queue URL");
    ASSERT_NE(url, nullptr);
    auto* urlLabel = qobject_cast<BoundedLabel*>(url->valueWidget());
    ASSERT_NE(urlLabel, nullptr);
    EXPECT_TRUE(fitsInside(urlLabel, d));
    // Joined without a separator, the lines must give back the URL exactly, so wrapping may
    // neither add, drop nor shorten anything.
    EXPECT_EQ(urlLabel->visibleLines().join(QString()), sqsUrlOf(name)) << "wrapped whole";
    if (url->copyButton()) {
        url->copyButton()->click();
        EXPECT_EQ(QApplication::clipboard()->text(), sqsUrlOf(name));
    }
}

TEST(SQSQueueListView, PurgeAndDeleteAskFirstNameTheQueueAndSendNothingAfterAContextChange) {
    RoutedFakeAws aws;
    test::serveSQS(aws, kQueues);
    SQSScreen s(aws);
    s.show();
    s.select("orders");
    SQSQueueActionButtons* actions = s.actions();
    // "-" stands for the separator that keeps the two destructive actions apart from the others.
    EXPECT_EQ(test::menuTexts(*actions->menu()),
              (QStringList{"Send Message", "Edit Attributes", "-", "Purge", "Delete Queue"}));

    actions->action("Purge")->trigger();
    QMessageBox* box = actions->confirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Purge Queue?");
    EXPECT_EQ(box->informativeText(), "This will delete all messages in orders. This action cannot be undone.");
    test::child<QPushButton>(box, "confirmButton")->click();
    // Both conditions are needed: isPerformingAction() alone could be false before the purge has
    // begun, and the request alone does not show that the action has ended.
    ASSERT_TRUE(waitUntil([&] { return !aws.requestsOf("PurgeQueue").empty() && !s.vm()->isPerformingAction(); }));
    EXPECT_EQ(columnTexts(s.table(), 1).at(0), "1234") << "the counts stay until the next load";

    actions->action("Delete Queue")->trigger();
    box = actions->confirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Delete Queue?");
    EXPECT_EQ(box->informativeText(), "Are you sure you want to delete orders? This action cannot be undone.");
    box->reject();
    // Gives a request started by mistake time to be recorded; without it the check for no request
    // could pass too early.
    test::drainAsync();
    EXPECT_TRUE(aws.requestsOf("DeleteQueue").empty());

    actions->action("Delete Queue")->trigger();
    test::child<QPushButton>(actions->confirmation(), "confirmButton")->click();
    ASSERT_TRUE(waitUntil([&] { return !aws.requestsOf("DeleteQueue").empty() && !s.vm()->isPerformingAction(); }));
    // The deleted queue leaves the table and the selection is cleared, so the inspector cannot go
    // on acting on a queue that is gone.
    EXPECT_EQ(columnTexts(s.table(), 0), (QStringList{"payments.fifo", "audit"}));
    EXPECT_TRUE(s.vm()->selectedId().isEmpty());

    // A confirmation still open when the profile changes closes, and sends nothing.
    s.select("audit");
    actions->action("Purge")->trigger();
    // The profile change may destroy the box, and a QPointer turns null when that happens.
    QPointer<QMessageBox> stale = actions->confirmation();
    ASSERT_NE(stale, nullptr);
    // Looked up before the change and owned by the box, so it may be used only while the box is
    // alive.
    QPushButton* confirm = stale->findChild<QPushButton*>("confirmButton");
    s.app.select("other");
    // If the box still exists after the change, even a click on its confirm button must send
    // nothing.
    if (stale) confirm->click();
    test::drainAsync();
    // The one request is the confirmed purge of "orders" from the start of the test.
    EXPECT_EQ(aws.requestsOf("PurgeQueue").size(), 1u);
}

TEST(CreateQueueSheet, BoundsTheNumbersAndAddsTheFifoSuffix) {
    RoutedFakeAws aws;
    test::serveSQS(aws, kQueues);
    SQSScreen s(aws);
    s.show();

    s.view->openCreateSheet();
    // A QPointer, since the sheet may be deleted on closing; the waits below take null or hidden
    // as closed.
    QPointer<CreateQueueSheet> sheet = s.view->createSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Create Queue");
    EXPECT_LE(sheet->height(), CreateQueueSheet::kStandardHeight) << "as high as its rows";
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    QTest::keyClicks(sheet->nameField(), " \t ");
    EXPECT_FALSE(sheet->defaultButton()->isEnabled()) << "a name of blanks cannot be created";
    // The blanks around the name are trimmed on sending: the request further down carries "jobs".
    sheet->nameField()->setText("  jobs\t");
    EXPECT_EQ(sheet->settings()->retentionHint()->text(), "4 days");

    // Each value is outside its range, and the request must carry the nearest limit: 50000 becomes
    // 43200 seconds, 30 becomes 60, 1000 becomes 900, and 2000 KB becomes 1024 KB, sent as 1048576
    // bytes.
    const struct {
        StepperField* field;
        const char* typed;
    } typed[] = {{sheet->settings()->visibilityTimeoutField(), "50000"},
                 {sheet->settings()->retentionField(), "30"},
                 {sheet->settings()->delayField(), "1000"},
                 {sheet->settings()->maximumSizeField(), "2000"}};
    for (const auto& t : typed) {
        // Selects the old text so that the typing replaces it instead of adding digits to it.
        t.field->lineEdit()->selectAll();
        QTest::keyClicks(t.field->lineEdit(), t.typed);
    }
    // The hint shows the 30 as typed, although 60 is what gets sent: the limit does not change the
    // text in mid-typing.
    EXPECT_EQ(sheet->settings()->retentionHint()->text(), "30 seconds") << "the hint follows what is typed";
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !sheet || !sheet->isVisible(); }));
    const nlohmann::json sent = aws.requestsOf("CreateQueue").back().json();
    EXPECT_EQ(sent.at("QueueName"), "jobs");
    EXPECT_EQ(sent.at("Attributes"), (nlohmann::json{{"VisibilityTimeout", "43200"}, {"MessageRetentionPeriod", "60"},
                                                      {"DelaySeconds", "900"}, {"MaximumMessageSize", "1048576"}}));
    // One listing from the first load and one after the creation.
    EXPECT_EQ(aws.requestsOf("ListQueues").size(), 2u) << "the sheet lists the queues again";

    s.view->openCreateSheet();
    sheet = s.view->createSheet();
    // Index 1 is the FIFO type, which brings up the section and the suffix note checked below.
    sheet->typePicker()->setCurrentIndex(1);
    EXPECT_LE(sheet->height(), CreateQueueSheet::kFifoHeight) << "as high as its rows";
    EXPECT_FALSE(sheet->fifoSection()->isHidden());
    QTest::keyClicks(sheet->nameField(), "orders");
    EXPECT_FALSE(sheet->suffixNote()->isHidden());
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !sheet || !sheet->isVisible(); }));
    // The sheet adds ".fifo" itself when the typed name lacks it.
    EXPECT_EQ(aws.requestsOf("CreateQueue").back().json().at("QueueName"), "orders.fifo");
    EXPECT_EQ(attributesSent(aws, "CreateQueue").at("FifoQueue"), "true");
    EXPECT_EQ(attributesSent(aws, "CreateQueue").at("ContentBasedDeduplication"), "false");
    // A new sheet starts from the defaults, not from the 43200 sent by the previous one.
    EXPECT_EQ(attributesSent(aws, "CreateQueue").at("VisibilityTimeout"), "30");

    // A refusal stays open with its text.
    aws.route("CreateQueue", [](const test::RecordedRequest&) {
        // Replaces the successful answer for the next creation. Of all this, the sheet must show
        // just the "message" text, without the error type or the header.
        return aws::HttpResponse{400, {{"x-amzn-query-error", "QueueAlreadyExists;Sender"}},
                                 R"({"__type":"com.amazonaws.sqs#QueueNameExists","message":"A queue already exists with the same name"})"};
    });
    s.view->openCreateSheet();
    sheet = s.view->createSheet();
    QTest::keyClicks(sheet->nameField(), "orders");
    sheet->defaultButton()->click();
    // Waits for the operation to end, not for the sheet to close, because a refused creation keeps
    // it open.
    ASSERT_TRUE(waitUntil([&] { return !sheet->isRunningOperation(); }));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->errorText(), QStringLiteral("A queue already exists with the same name"));
    sheet->reject();
}

TEST(EditQueueAttributesSheet, OpensTheSizeInWholeKilobytesAndSavesBoundedValues) {
    RoutedFakeAws aws;
    test::serveSQS(aws, kQueues);
    SQSScreen s(aws);
    s.show();
    s.select("orders");
    s.actions()->action("Edit Attributes")->trigger();
    QPointer<EditQueueAttributesSheet> sheet = s.actions()->editAttributesSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Edit Queue Attributes");
    QueueSettingsRows* rows = sheet->settings();
    EXPECT_EQ(rows->visibilityTimeoutField()->value(), 43200);
    EXPECT_EQ(rows->retentionField()->value(), 86399);
    EXPECT_EQ(rows->maximumSizeField()->value(), 1) << "1536 bytes open as 1 KB";
    EXPECT_EQ(rows->retentionHint()->text(), "23 hours");

    rows->delayField()->setValue(1000);
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !sheet || !sheet->isVisible(); }));
    // The size field showed 1 KB for 1536 bytes, yet no size is sent: a setting counts as changed
    // only if the user changed it, so the rounding never reaches the queue.
    EXPECT_EQ(attributesSent(aws, "SetQueueAttributes"), (nlohmann::json{{"DelaySeconds", "900"}}))
        << "only the setting changed, bounded";
    // Only the first load has listed the queues; unlike a creation, saving attributes does not
    // list them again.
    EXPECT_EQ(aws.requestsOf("ListQueues").size(), 1u);

    // Sizes go in as KB and come out as bytes. The rows cover values above the limits (300 KB is
    // within them and gives 307200), values below them (0 KB becomes 1 KB, 1024 bytes), values
    // that pass unchanged, and a size over the maximum (5000 KB becomes 1024 KB, 1048576 bytes).
    const struct {
        std::int64_t visibility, retention, delay, sizeKB;
        QueueSettings sent;
    } bounds[] = {
        {50000, 10, 1000, 300, {43200, 60, 900, 307200}},
        {-1, 2000000, -5, 0, {0, 1209600, 0, 1024}},
        {30, 345600, 0, 256, {30, 345600, 0, 262144}},
        {30, 345600, 0, 5000, {30, 345600, 0, 1048576}},
    };
    for (const auto& b : bounds)
        EXPECT_EQ(QueueSettingsRows::bounded(b.visibility, b.retention, b.delay, b.sizeKB), b.sent) << b.visibility;
}

// Queues of AWS's whole size range (1 MiB, its current default, and a size no whole number of KB
// shows) and one with a dead-letter queue after a single receive.
const std::vector<SQSQueueSpec> kRangeQueues = {
    {"big", {{"MaximumMessageSize", "1048576"}, {"VisibilityTimeout", "30"}}},
    {"odd", {{"MaximumMessageSize", "1500"}, {"VisibilityTimeout", "30"}}},
    {"jobs",
     {{"RedrivePolicy", R"({"deadLetterTargetArn":"arn:aws:sqs:eu-west-1:123456789012:jobs-dlq","maxReceiveCount":1})"}}},
};

TEST(EditQueueAttributesSheet, ASaveSendsOnlyWhatTheUserChangedOverAWSsWholeSizeRange) {
    RoutedFakeAws aws;
    test::serveSQS(aws, kRangeQueues);
    SQSScreen s(aws);
    s.show();
    // Opens the sheet for a queue and hands it back unchecked, because an ASSERT cannot be used in
    // a lambda that returns a value.
    const auto edit = [&](const std::string& name) {
        s.select(name);
        s.actions()->action("Edit Attributes")->trigger();
        return QPointer<EditQueueAttributesSheet>(s.actions()->editAttributesSheet());
    };
    // 1048576 / 1024 is exactly 1024, while 1500 / 1024 leaves 476 bytes that the field cannot
    // show.
    const struct {
        const char* queue;
        std::int64_t shownKB;
    } queues[] = {{"big", 1024}, {"odd", 1}};
    for (const auto& q : queues) {
        SCOPED_TRACE(q.queue);
        QPointer<EditQueueAttributesSheet> sheet = edit(q.queue);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->settings()->maximumSizeField()->value(), q.shownKB);
        sheet->settings()->visibilityTimeoutField()->setValue(60);
        sheet->defaultButton()->click();
        ASSERT_TRUE(waitUntil([&] { return !sheet || !sheet->isVisible(); }));
        // Compares the whole request, so a single extra attribute would fail the test.
        EXPECT_EQ(aws.requestsOf("SetQueueAttributes").back().json(),
                  (nlohmann::json{{"QueueUrl", sqsUrlOf(q.queue).toStdString()},
                                  {"Attributes", {{"VisibilityTimeout", "60"}}}}))
            << "the size nobody touched is not sent";
    }

    // A size within AWS's range goes as typed; a field typed back to what it showed is untouched.
    QPointer<EditQueueAttributesSheet> sheet = edit("big");
    // 512 KB goes out as 512 * 1024 = 524288 bytes.
    sheet->settings()->maximumSizeField()->setValue(512);
    sheet->settings()->delayField()->setValue(7);
    // Back at the value the sheet opened with, the delay must be left out of the request. What
    // counts is the difference from the opening value, not whether the field was ever edited.
    sheet->settings()->delayField()->setValue(0);
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !sheet || !sheet->isVisible(); }));
    EXPECT_EQ(attributesSent(aws, "SetQueueAttributes"), (nlohmann::json{{"MaximumMessageSize", "524288"}}));

    // Nothing changed: the sheet closes and sends nothing.
    const size_t sent = aws.requestsOf("SetQueueAttributes").size();
    sheet = edit("odd");
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !sheet || !sheet->isVisible(); }));
    test::drainAsync();
    // The count is compared with the one taken before, since the saves above have already been
    // recorded.
    EXPECT_EQ(aws.requestsOf("SetQueueAttributes").size(), sent);
}

TEST(SQSQueueListView, OnAQueueWithARedrivePolicyTheMessagesTabWarnsAndAsksBeforeReceiving) {
    RoutedFakeAws aws;
    test::serveSQS(aws, kRangeQueues);
    aws.answer("ReceiveMessage", 200, test::messagesJson({{"m1", "one"}}));
    SQSScreen s(aws);
    s.show();
    SQSMessagesTab* tab = s.view->messagesTab();

    s.select("jobs");
    // isVisibleTo() asks about the note within its tab, so the result does not depend on whether
    // the tab itself is on screen.
    EXPECT_TRUE(tab->redriveNoteLabel()->isVisibleTo(tab));
    EXPECT_EQ(tab->redriveNoteLabel()->text(), SQSMessagesTab::redriveNote(1));
    // Compared with the literal text as well, because the comparison with redriveNote() would
    // still pass if its wording changed. A count of 1 needs the singular "receive".
    EXPECT_EQ(tab->redriveNoteLabel()->text(),
              "Redrive policy: a message moves to the dead-letter queue after 1 receive. Each receive here counts.");
    tab->receiveButton()->click();
    // With a redrive policy the button opens a question instead of receiving. With a limit of 1, a
    // single look already uses up the receives a message has.
    QPointer<QMessageBox> box = tab->receiveConfirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Receive Messages?");
    // The comma right after "receive" makes the search fail on a plural "receives".
    EXPECT_NE(box->informativeText().indexOf("after 1 receive,"), -1) << box->informativeText().toStdString();
    test::drainAsync();
    EXPECT_TRUE(aws.requestsOf("ReceiveMessage").empty()) << "nothing is received before the answer";
    box->reject();
    test::drainAsync();
    EXPECT_TRUE(aws.requestsOf("ReceiveMessage").empty()) << "Cancel receives nothing";

    tab->receiveButton()->click();
    box = tab->receiveConfirmation();
    ASSERT_NE(box, nullptr);
    test::child<QPushButton>(box, "confirmButton")->click();
    // Waits for the request as well as the flag, since the flag is also false before the receive
    // starts.
    ASSERT_TRUE(waitUntil([&] { return !aws.requestsOf("ReceiveMessage").empty() && !s.vm()->isLoadingMessages(); }));
    EXPECT_EQ(aws.requestsOf("ReceiveMessage").size(), 1u);
    EXPECT_EQ(s.vm()->messages().size(), 1u);

    // A queue without a policy: no note, no question.
    s.select("big");
    EXPECT_FALSE(tab->redriveNoteLabel()->isVisibleTo(tab));
    tab->receiveButton()->click();
    // Null also shows that the box answered for "jobs" is no longer handed out.
    EXPECT_EQ(tab->receiveConfirmation(), nullptr);
    // The second request is this one; the first was the confirmed receive on "jobs".
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("ReceiveMessage").size() == 2 && !s.vm()->isLoadingMessages(); }));
}

TEST(SendMessageSheet, TheBodyComesFirstWithItsLabelRightAboveIt) {
    RoutedFakeAws aws;
    test::serveSQS(aws, kQueues);
    SQSScreen s(aws);
    s.show();
    // One standard and one FIFO queue, so the order of the rows is checked for both forms of the
    // sheet.
    for (const char* queue : {"audit", "payments.fifo"}) {
        SCOPED_TRACE(queue);
        s.select(queue);
        s.actions()->action("Send Message")->trigger();
        QPointer<SendMessageSheet> sheet = s.actions()->sendMessageSheet();
        ASSERT_NE(sheet, nullptr);
        sheet->show();
        ASSERT_TRUE(waitUntil([&] { return sheet->isVisible(); }));
        // Maps to the sheet's coordinates, so that widgets with different parents can be compared.
        const auto top = [&](QWidget* w) { return w->mapTo(sheet, QPoint(0, 0)).y(); };
        const int labelBottom = top(sheet->bodyLabel()) + sheet->bodyLabel()->height();
        // The gap from the label's bottom to the editor's top must be 0 to 8 pixels; a negative
        // one would mean that they overlap.
        EXPECT_GE(top(sheet->bodyField()) - labelBottom, 0);
        EXPECT_LE(top(sheet->bodyField()) - labelBottom, 8) << "the label sits right above its editor";
        EXPECT_LE(sheet->bodyLabel()->height(), sheet->bodyLabel()->sizeHint().height() + 2)
            << "no spare height in the label: its text would float above the editor";
        EXPECT_LT(top(sheet->bodyField()), top(sheet->delayField())) << "the body comes before the delay";
        EXPECT_EQ(sheet->bodyLabel()->buddy(), sheet->bodyField());
        // Closes this sheet before the next pass selects another queue and opens its own.
        sheet->reject();
    }
}

TEST(SendMessageSheet, StaysOpenShowingTheIdAndSendsOnlyWhatWasGiven) {
    RoutedFakeAws aws;
    test::serveSQS(aws, kQueues);
    SQSScreen s(aws);
    s.show();
    s.select("payments.fifo");
    s.actions()->action("Send Message")->trigger();
    QPointer<SendMessageSheet> sheet = s.actions()->sendMessageSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_LE(sheet->height(), SendMessageSheet::kFifoHeight) << "as high as its rows";
    // Spaces and line breaks alone do not count as a body, but around real text they are kept: "
    // hello \n" is sent unchanged below.
    sheet->bodyField()->setPlainText(" \n ");
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    sheet->bodyField()->setPlainText(" hello \n");
    EXPECT_FALSE(sheet->defaultButton()->isEnabled()) << "a FIFO queue needs a group id";
    sheet->groupIdField()->setText("g1");
    EXPECT_TRUE(sheet->defaultButton()->isEnabled());

    sheet->defaultButton()->click();
    // The sheet does not close after sending, so the wait is for the message id and not for the
    // sheet to disappear.
    ASSERT_TRUE(waitUntil([&] { return sheet->sentMessageId().has_value(); }));
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->sentIdLabel()->text(), "msg-1");
    // A screen reader hears the id, not "Message Sent" in its place.
    QAccessibleInterface* sentId = QAccessible::queryAccessibleInterface(sheet->sentIdLabel());
    ASSERT_NE(sentId, nullptr);
    EXPECT_EQ(sentId->text(QAccessible::Name).toStdString(), "msg-1");
    // The whole request is compared: with no delay set, it must have no DelaySeconds field at all.
    EXPECT_EQ(aws.requestsOf("SendMessage").back().json(),
              (nlohmann::json{{"QueueUrl", sqsUrlOf("payments.fifo").toStdString()}, {"MessageBody", " hello \n"},
                              {"MessageGroupId", "g1"}}));

    sheet->delayField()->setValue(1000);
    // A successful answer without a message id; the sheet then shows "unknown" and not the "msg-1"
    // of the earlier send.
    aws.answer("SendMessage", 200, "{}");
    sheet->defaultButton()->click();
    // Counts the requests too, as the operation flag is also false before the second send begins.
    ASSERT_TRUE(waitUntil([&] { return !sheet->isRunningOperation() && aws.requestsOf("SendMessage").size() == 2; }));
    // The delay goes out as set, whereas the queue settings sheets bound theirs to 900.
    EXPECT_EQ(aws.requestsOf("SendMessage").back().json().at("DelaySeconds"), 1000);
    EXPECT_EQ(sheet->sentIdLabel()->text(), "unknown");
    sheet->reject();
}

// A body of the 1 MiB SQS allows, on one line without a space, goes into the editor as bounded
// blocks (no block of a megabyte to lay out) and is sent exactly as pasted.
TEST(SendMessageSheet, ABodyOfTheLargestSizeIsTakenInBoundedBlocksAndSentWhole) {
    RoutedFakeAws aws;
    test::serveSQS(aws, kQueues);
    SQSScreen s(aws);
    s.show();
    s.select("audit");
    s.actions()->action("Send Message")->trigger();
    QPointer<SendMessageSheet> sheet = s.actions()->sendMessageSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->bodyField()->objectName(), "messageBodyField");
    EXPECT_EQ(sheet->bodyLabel()->buddy(), sheet->bodyField());
    QString body;
    while (body.size() < 1024 * 1024) body += QStringLiteral("{\"order\":\"A-1001\",\"items\":[1,2,3]},");
    // The repeated piece has 35 characters, so the loop stops at 29960 copies, or 1048600
    // characters; 24 are cut to land on 1048576. The text is ASCII, so characters and bytes are
    // the same number.
    body.truncate(1024 * 1024);
    QApplication::clipboard()->setText(body);
    sheet->bodyField()->setFocus();
    // Goes through the clipboard, because pasting is the path that has to break the text into
    // blocks.
    sheet->bodyField()->paste();
    const QTextDocument* document = sheet->bodyField()->document();
    // With no block longer than kDisplayLineLength, the text needs at least its size divided by
    // that length in blocks; the - 1 turns the strict comparison into "at least".
    EXPECT_GT(document->blockCount(), 1024 * 1024 / kDisplayLineLength - 1);
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) ASSERT_LE(b.text().size(), kDisplayLineLength);
    // A plain == inside EXPECT_TRUE keeps a failure from printing two texts of a megabyte each, as
    // EXPECT_EQ would.
    EXPECT_TRUE(sheet->bodyField()->largeText() == body) << "the editor gives the body as pasted";
    ASSERT_TRUE(sheet->defaultButton()->isEnabled());
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return sheet->sentMessageId().has_value(); }));
    // One request only: the blocks belong to the editor, and the body is not sent in pieces.
    ASSERT_EQ(aws.requestsOf("SendMessage").size(), 1u);
    EXPECT_TRUE(aws.requestsOf("SendMessage").back().json().at("MessageBody") == body.toStdString())
        << "the body is sent without the editor's breaks";
    sheet->reject();
}

}  // namespace
}  // namespace pelko
