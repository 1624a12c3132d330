// The Lambda screen offscreen against a fake Lambda: texts, columns and the environment panel, the
// inspector with its tags from AWS, the action buttons and "Delete Function?", and the
// configuration and invoke sheets.

#include "Pelko/viewmodels/lambda/LambdaViewModel.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/StepperField.h"
#include "Pelko/views/frame/TagEditorView.h"
#include "Pelko/views/frame/TagSection.h"
#include "Pelko/views/lambda/InvokeFunctionSheet.h"
#include "Pelko/views/lambda/LambdaActionButtons.h"
#include "Pelko/views/lambda/LambdaConfigSheet.h"
#include "Pelko/views/lambda/LambdaDetailView.h"
#include "Pelko/views/lambda/LambdaListView.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/lambda/LambdaTestSupport.h"
#include "support/ui/SubTableClicks.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QAccessible>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace pelko {
namespace {

using test::columnTexts;
using test::LambdaSpec;
using test::RoutedFakeAws;
using test::TestApp;
using test::waitUntil;

// Shared by most of the tests, which rely on its values and order. The sizes sit on edges (1048575
// is one byte short of 1 MiB), the variable keys differ only by case, and each function is in a
// different state. A field left out takes LambdaSpec's default, which the tests read back as 128
// MB, 3 s, 1.0 KB and Active.
const std::vector<LambdaSpec> kFunctions = {
    {.name = "orders-api", .runtime = "nodejs20.x", .description = "Serves orders", .memorySize = 10240,
     .timeout = 900, .codeSize = 1048575, .environment = {{"b", "lower"}, {"B", "upper"}, {"A", "first"}}},
    {.name = "thumbnailer", .runtime = "python3.12", .state = "Failed", .codeSize = 512,
     .lastModified = "2026-03-01T12:00:00.000000000+0000"},
    {.name = "Zeta", .runtime = "java21", .state = "Pending", .lastModified = "-"},
    {.name = "legacy", .runtime = "nodejs18.x", .state = "ActiveNonInvocable"},
};

// The view model selects by ARN, so this builds one from a spec that holds nothing but the name.
// It finds the served row as long as the ARN depends on no other field.
QString arnOf(const std::string& name) { return QString::fromStdString(LambdaSpec{.name = name}.arn()); }

// Runs the real screen on a TestApp wired to the fake. The fake is passed by reference, so each
// test declares it first and it outlives the screen.
struct LambdaScreen {
    explicit LambdaScreen(RoutedFakeAws& aws) : app(aws) {}
    // A void method and not part of the constructor, because gtest's ASSERT_ macros return from
    // the function they stand in and cannot be used in a constructor. Call it before any accessor
    // below: they all go through the view that it creates.
    void show() {
        view.reset(dynamic_cast<LambdaListView*>(makeScreen(NavigationItem::lambdaFunctions, *app.app)));
        ASSERT_NE(view, nullptr) << "the lambdaFunctions screen must be the function list";
        view->resize(1300, 800);
        view->show();
        // The list loads asynchronously, so rows can be read or selected only once this wait is
        // over.
        ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }));
    }
    // Selecting a function also starts a read of its tags. Waiting for that read keeps a late
    // answer from changing the title, the row name or the tag list under the checks that follow.
    void select(const std::string& name) {
        vm()->setSelectedId(arnOf(name));
        ASSERT_TRUE(waitUntil([&] { return !vm()->isLoadingTags(); }));
    }
    LambdaViewModel* vm() const { return view->viewModel(); }
    ListScreenFrame* frame() const { return view->frame(); }
    QTableView* table() const { return view->frame()->tableView(); }
    LambdaDetailView* detail() const { return view->detailView(); }

    // Declared before the view so that it is destroyed after it: members go in reverse order, and
    // the screen was built on this app.
    TestApp app;
    std::unique_ptr<LambdaListView> view;
};

TEST(LambdaListView, TextsColumnsAndRowsInTheServicesOrder) {
    RoutedFakeAws aws;
    test::serveLambda(aws, kFunctions);
    LambdaScreen s(aws);
    s.show();
    EXPECT_EQ(s.frame()->title(), "Functions");
    EXPECT_EQ(s.frame()->searchField()->placeholderText(), "Search functions...");
    QStringList headers;
    for (int c = 0; c < s.table()->model()->columnCount(); ++c)
        headers << s.table()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"Name", "Runtime", "Memory (MB)", "Timeout (s)", "Code Size", "State", "Last Modified"}));
    // Before any header is clicked the rows keep the order of kFunctions. Sorting by name would
    // have put Zeta first.
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"orders-api", "thumbnailer", "Zeta", "legacy"}));
    EXPECT_EQ(columnTexts(s.table(), 2), QStringList({"10240", "128", "128", "128"}));
    EXPECT_EQ(columnTexts(s.table(), 3), QStringList({"900", "3", "3", "3"}));
    // The unit is picked before rounding: 1048575 bytes is under 1 MiB, so it stays in KB, and
    // 1048575 / 1024 = 1023.999 rounds to 1024.0. Below 1 KB the size is shown in whole bytes.
    EXPECT_EQ(columnTexts(s.table(), 4), QStringList({"1024.0 KB", "512 B", "1.0 KB", "1.0 KB"}));
    // Only the first letter stays upper case, so ActiveNonInvocable loses its inner capitals.
    EXPECT_EQ(columnTexts(s.table(), 5), QStringList({"Active", "Failed", "Pending", "Activenoninvocable"}));
    // Built with the screen's own formatter, so the expected text does not depend on the locale or
    // time zone of the machine running the test.
    const QString noon = abbreviatedDateTime(std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + std::chrono::hours{12});
    EXPECT_EQ(columnTexts(s.table(), 6), QStringList({noon, noon, "-", noon})) << "both timestamp forms; \"-\" kept";

    // Only Name, Runtime and State sort, in plain order.
    for (int column : {2, 3, 4, 6}) EXPECT_FALSE(s.view->tableModel()->isColumnSortable(column)) << column;
    test::clickHeader(s.table(), 5);
    EXPECT_EQ(columnTexts(s.table(), 5).first(), "Active");
    // Plain order compares character codes, so the capital Z of Zeta comes before every lower-case
    // name. An order that ignores case would put it last.
    test::clickHeader(s.table(), 0);
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"Zeta", "legacy", "orders-api", "thumbnailer"}));

    s.vm()->setSearchText("nothing at all");
    EXPECT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::noResults);
}

TEST(LambdaListView, TheEnvironmentPanelListsVariablesByKeyWithCopyButtons) {
    RoutedFakeAws aws;
    test::serveLambda(aws, kFunctions);
    LambdaScreen s(aws);
    s.show();
    EXPECT_FALSE(s.frame()->isBottomPanelShown()) << "no selection, no panel";
    s.select("orders-api");
    ASSERT_TRUE(s.frame()->isBottomPanelShown());
    EXPECT_EQ(s.view->environmentPanel()->tabText(0), "Environment Variables");
    LambdaEnvVarsTable* table = s.view->environmentTable();
    QStringList keys;
    for (const EnvVarEntry& e : table->entries()) keys << e.key;
    // Sorted by character code: A is 65, B is 66 and b is 98. B and b remain two separate
    // variables.
    EXPECT_EQ(keys, QStringList({"A", "B", "b"}));
    EXPECT_EQ(s.view->environmentPanel()->stack(0)->page(), ContentStack::Page::content);

    // Cells are addressed by row, then column. Row 1 is B after the sort, column 0 holds the key
    // and column 1 the value.
    ASSERT_EQ(table->cellControl(1, 0).kind, CellControl::Kind::copy);
    ASSERT_TRUE(test::clickCellControl(table, 1, 0));
    EXPECT_EQ(QApplication::clipboard()->text(), "B") << "the key column copies the key";
    EXPECT_TRUE(table->isShowingCopied(1, 0));
    ASSERT_TRUE(test::clickCellControl(table, 1, 1));
    // "upper" belongs to B and "lower" to b, so this also shows that sorting kept each value with
    // its own key.
    EXPECT_EQ(QApplication::clipboard()->text(), "upper");
    EXPECT_EQ(table->model()->index(1, 1).data().toString(), "upper") << "what a screen reader reads";

    // The same table object serves every selection. A function without variables must clear the
    // entries of the one before and switch the panel to its empty page.
    s.select("thumbnailer");
    EXPECT_TRUE(table->entries().empty());
    EXPECT_EQ(s.view->environmentPanel()->stack(0)->page(), ContentStack::Page::empty);
}

// The table draws the keys and values: a screen reader reads them, and a value of several
// lines, or one line longer than its column, gets a row as high as its lines.
TEST(LambdaListView, EnvironmentCellsAreNamedAndAMultiLineValueGetsItsLines) {
    RoutedFakeAws aws;
    std::string note;
    // Four copies of a 77-character phrase make 308 characters without a line break, so any extra
    // height of that row can come only from wrapping.
    for (int i = 0; i < 4; ++i) note += "sent to the on-call rotation of the payments team whenever a refund is held; ";
    test::serveLambda(aws, {{.name = "worker", .runtime = "nodejs20.x",
                             .environment = {{"CERT", "line one\nline two\nline three"}, {"MODE", "blue"}, {"NOTE", note}}}});
    LambdaScreen s(aws);
    s.show();
    s.select("worker");
    LambdaEnvVarsTable* table = s.view->environmentTable();
    // The keys sort as CERT, MODE, NOTE, which gives rows 0, 1 and 2 in the checks below: three
    // lines, one short line, and one long line.
    ASSERT_EQ(table->entries().size(), 3u);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(table);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->tableInterface(), nullptr);
    EXPECT_EQ(node->tableInterface()->cellAt(0, 0)->text(QAccessible::Name).toStdString(), "CERT");
    EXPECT_EQ(node->tableInterface()->cellAt(1, 1)->text(QAccessible::Name).toStdString(), "blue");
    const int lineHeight = table->fontMetrics().lineSpacing();
    EXPECT_GE(table->rowHeight(0), 3 * lineHeight) << "three lines";
    // The 10 extra pixels leave room for cell padding, while a row sized for three lines still
    // fails.
    EXPECT_LT(table->rowHeight(1), 2 * lineHeight + 10) << "one line";
    // The value's cell asks for every line, and its row gives it that.
    ASSERT_EQ(table->cellControl(0, 1).kind, CellControl::Kind::copy);
    EXPECT_GE(table->rowHeight(0), table->sizeHintForIndex(table->model()->index(0, 1)).height());
    // The long value (wider than any window) wraps at its column's width once the row is drawn.
    table->grab();
    EXPECT_GE(table->rowHeight(2), 2 * lineHeight) << "a long one-line value was cut on one line";
}

TEST(LambdaListView, TheInspectorShowsTheFunctionAndItsTagsFromAws) {
    RoutedFakeAws aws;
    test::serveLambda(aws, kFunctions);
    aws.answer("ListTags", 200, test::tagsJson({{"Name", "Orders"}, {"b", "1"}, {"a", "2"}, {"B", "3"}}));
    LambdaScreen s(aws);
    s.show();
    s.select("orders-api");
    LambdaDetailView* d = s.detail();
    ASSERT_TRUE(s.frame()->isInspectorShown());
    // A Name tag takes over the title, and the function's real name moves to a label of its own.
    // That label matters because calls to AWS still need the real name.
    EXPECT_EQ(d->titleLabel()->text(), "Orders");
    EXPECT_TRUE(d->nameLabel()->isVisibleTo(d));
    EXPECT_EQ(d->nameLabel()->text(), "orders-api");
    EXPECT_EQ(columnTexts(s.table(), 0).first(), "Orders") << "the Name tag read from AWS names the row";
    EXPECT_EQ(test::found(d->propertyRow("Memory"), "the row \"Memory\"")->value(), "10240 MB");
    EXPECT_EQ(test::found(d->propertyRow("Timeout"), "the row \"Timeout\"")->value(), "900 s");
    EXPECT_EQ(test::found(d->propertyRow("ARN"), "the row \"ARN\"")->copyButton()->toolTip(), "Copy ARN");
    EXPECT_TRUE(test::found(d->propertyRow("Description"), "the row \"Description\"")->isVisibleTo(d));
    // No function in kFunctions is given layers, so the whole block stays hidden.
    EXPECT_FALSE(d->layersBlock()->isVisibleTo(d));
    QStringList keys;
    for (const TagEntry& t : d->tagSection()->tags()) keys << t.key;
    // Tag keys follow the same case-sensitive order as the variables: B, N, a, b. The answer above
    // lists them in another order on purpose of this check.
    EXPECT_EQ(keys, QStringList({"B", "Name", "a", "b"}));

    // Adding sends the one tag and reads the tags again.
    aws.answer("ListTags", 200, test::tagsJson({{"Name", "Orders"}, {"env", "prod"}}));
    TagSection* tags = d->tagSection();
    tags->addTagButton()->click();
    tags->editor()->keyField()->setText("env");
    tags->editor()->valueField()->setText("prod");
    tags->editor()->addButton()->click();
    // The size check ties the wait to the second ListTags answer, which has two tags where the
    // first had four. The two flags alone could both be false before the new tags are in the
    // section.
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isPerformingAction() && !s.vm()->isLoadingTags() && tags->tags().size() == 2; }));
    EXPECT_EQ(aws.requestsOf("TagResource").at(0).json(), (nlohmann::json{{"Tags", {{"env", "prod"}}}}));
    // One read came from the selection and one from the add, so adding a tag causes exactly one
    // more.
    EXPECT_EQ(aws.requestsOf("ListTags").size(), 2u);

    s.select("thumbnailer");
    // The row object still exists and is only hidden, which is why it can be looked up here.
    EXPECT_FALSE(test::found(d->propertyRow("Description"), "the row \"Description\"")->isVisibleTo(d))
        << "an empty description has no row";
}

TEST(LambdaListView, ButtonsFollowTheStateAndTheScreensActions) {
    RoutedFakeAws aws;
    test::serveLambda(aws, kFunctions);
    LambdaScreen s(aws);
    s.show();
    // Invoke needs the Active state. Delete and Configure are refused only while the function is
    // Pending, so a failed function can still be removed or changed. Adding a tag is possible in
    // all four states, so it has no column here.
    const struct {
        std::string name;
        bool invoke, remove, configure;
    } cases[] = {
        {"orders-api", true, true, true},
        {"thumbnailer", false, true, true},  // failed
        {"Zeta", false, false, false},       // pending
        {"legacy", false, true, true},       // a state of its own
    };
    LambdaActionButtons* actions = s.detail()->actionButtons();
    for (const auto& c : cases) {
        s.select(c.name);
        EXPECT_EQ(actions->invokeButton()->isEnabled(), c.invoke) << c.name;
        EXPECT_EQ(actions->deleteButton()->isEnabled(), c.remove) << c.name;
        EXPECT_EQ(s.detail()->configureButton()->isEnabled(), c.configure) << c.name;
        EXPECT_TRUE(s.detail()->tagSection()->addTagButton()->isEnabled()) << c.name;
    }

    // While an action runs every button waits and the spinner shows.
    test::Gate gate;
    // The reply is held until the gate opens, which keeps the action running for as long as the
    // checks need. With an immediate answer the busy state could pass unseen.
    aws.answerAfter("UpdateFunctionConfiguration", gate, 200, "{}");
    s.select("orders-api");
    s.vm()->updateConfiguration("orders-api", 256, 10);
    // There is no wait before these checks, so the view model has to enter its busy state, and the
    // buttons have to follow, within the call above.
    EXPECT_FALSE(actions->invokeButton()->isEnabled());
    EXPECT_FALSE(actions->deleteButton()->isEnabled());
    EXPECT_FALSE(s.detail()->configureButton()->isEnabled());
    EXPECT_TRUE(actions->busyIndicator()->isVisibleTo(actions));
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isPerformingAction(); }));
    EXPECT_TRUE(actions->invokeButton()->isEnabled());
}

TEST(LambdaListView, DeleteAsksFirstAndSendsNothingAfterAContextChange) {
    RoutedFakeAws aws;
    test::serveLambda(aws, kFunctions);
    LambdaScreen s(aws);
    s.show();
    s.select("orders-api");
    LambdaActionButtons* actions = s.detail()->actionButtons();

    actions->deleteButton()->click();
    // The click returns while the question is still open, so the box can be inspected and answered
    // from the test. A box that blocked in its own event loop would hang here.
    QMessageBox* box = actions->deleteConfirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Delete Function?");
    EXPECT_EQ(box->informativeText(), "Are you sure you want to delete orders-api? This action cannot be undone.");
    box->reject();
    // Lets queued work run first. Without it the list of requests could be empty just because a
    // wrongly sent one had not gone out yet.
    test::drainAsync();
    EXPECT_TRUE(aws.requestsOf("DeleteFunction").empty());

    actions->deleteButton()->click();
    test::child<QPushButton>(actions->deleteConfirmation(), "confirmButton")->click();
    // Waiting for the recorded request as well as the idle flag rules out passing before the
    // action has begun.
    ASSERT_TRUE(waitUntil([&] { return !aws.requestsOf("DeleteFunction").empty() && !s.vm()->isPerformingAction(); }));
    EXPECT_EQ(aws.requestsOf("DeleteFunction")[0].path(), "/2015-03-31/functions/orders-api");
    EXPECT_EQ(columnTexts(s.table(), 0).size(), 4) << "the row stays until the next load";

    // A confirmation still open when the profile changes closes, and sends nothing.
    actions->deleteButton()->click();
    // A QPointer turns null if the profile change deletes the box. The raw pointer to its button
    // is used below only while the box is still alive.
    QPointer<QMessageBox> stale = actions->deleteConfirmation();
    ASSERT_NE(stale, nullptr);
    QPushButton* confirm = stale->findChild<QPushButton*>("confirmButton");
    s.app.select("other");
    if (stale) confirm->click();
    test::drainAsync();
    // The one request is the deletion confirmed earlier. A second would mean that the old question
    // acted on the new profile.
    EXPECT_EQ(aws.requestsOf("DeleteFunction").size(), 1u);
}

TEST(LambdaConfigSheet, ValidatesSteppsBy64AndSavesByItsOwnOutcome) {
    RoutedFakeAws aws;
    test::serveLambda(aws, kFunctions);
    LambdaScreen s(aws);
    s.show();
    s.select("thumbnailer");
    s.detail()->configureButton()->click();
    // Closing may delete the sheet, so it is held by a QPointer and the last wait accepts either a
    // deleted or a hidden sheet.
    QPointer<LambdaConfigSheet> sheet = s.detail()->configSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Configure Function");
    EXPECT_EQ(sheet->memoryField()->value(), 128);
    EXPECT_EQ(sheet->timeoutField()->value(), 3);
    // One step is 64: 128 goes up to 192 and back to 128. The second step down stops at the
    // minimum of 128 and does not reach 64.
    sheet->memoryField()->stepBy(1);
    EXPECT_EQ(sheet->memoryField()->value(), 192);
    sheet->memoryField()->stepBy(-1);
    sheet->memoryField()->stepBy(-1);
    EXPECT_EQ(sheet->memoryField()->value(), 128);

    // Both ends of each range and the values just outside them: memory 128 to 10240 MB, timeout 1
    // to 900 s. Unlike stepping, setValue must let a bad number through, or the button would have
    // nothing to refuse.
    const struct {
        std::int64_t memory, timeout;
        bool valid;
    } cases[] = {{128, 1, true}, {10240, 900, true}, {127, 3, false}, {10241, 3, false}, {128, 0, false}, {128, 901, false}};
    for (const auto& c : cases) {
        sheet->memoryField()->setValue(c.memory);
        sheet->timeoutField()->setValue(c.timeout);
        EXPECT_EQ(sheet->defaultButton()->isEnabled(), c.valid) << c.memory << " MB, " << c.timeout << " s";
    }

    // Letters typed into a field leave its number as it was.
    sheet->timeoutField()->setValue(60);
    QTest::keyClicks(sheet->timeoutField()->lineEdit(), "abc");
    EXPECT_EQ(sheet->timeoutField()->value(), 60);

    aws.answer("UpdateFunctionConfiguration", 400,
               R"({"__type": "InvalidParameterValueException", "message": "MemorySize is not within range"})");
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !sheet->isRunningOperation(); }));
    // A refused save keeps the sheet and its values, so the user can read the service's message
    // and try again from the same sheet.
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->errorText(), QStringLiteral("MemorySize is not within range"));

    aws.answer("UpdateFunctionConfiguration", 200, "{}");
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !sheet || !sheet->isVisible(); }));
    // The last request is taken because the refused attempt was recorded too. Memory 128 is left
    // from the final row of the table above, and 60 is the timeout that the typed letters did not
    // change.
    EXPECT_EQ(aws.requestsOf("UpdateFunctionConfiguration").back().json(),
              (nlohmann::json{{"MemorySize", 128}, {"Timeout", 60}}));
}

TEST(InvokeFunctionSheet, ValidityBadgeAndFormat) {
    RoutedFakeAws aws;
    test::serveLambda(aws, kFunctions);
    LambdaScreen s(aws);
    s.show();
    s.select("orders-api");
    s.detail()->actionButtons()->invokeButton()->click();
    InvokeFunctionSheet* sheet = s.detail()->actionButtons()->invokeSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->payload(), "{}");

    // Only an object or an array counts as valid, so the bare number and string fail although they
    // are JSON values. A trailing comma and a comment fail as well. Blank text gets no badge at
    // all, and Format is enabled only for valid text.
    const struct {
        QString payload;
        QString badge;  // "" = none
        bool format;
    } cases[] = {
        {"{}", "Valid", true},         {" \n\t", "", false},      {"42", "Invalid", false},
        {"\"text\"", "Invalid", false}, {"[1, 2]", "Valid", true}, {"{\"a\": 1,}", "Invalid", false},
        {"{\"a\": 1} // c", "Invalid", false},
    };
    for (const auto& c : cases) {
        sheet->setPayload(c.payload);
        // A hidden label is read as a null QString, which compares equal to the "" used for no
        // badge. Text left in a hidden label therefore does not matter.
        EXPECT_EQ(sheet->validityLabel()->isVisibleTo(sheet) ? sheet->validityLabel()->text() : QString(), c.badge)
            << c.payload.toStdString();
        EXPECT_EQ(sheet->formatButton()->isEnabled(), c.format) << c.payload.toStdString();
        EXPECT_TRUE(sheet->defaultButton()->isEnabled()) << "an invalid payload never blocks Invoke";
    }

    sheet->setPayload("  {\"b\": 1, \"a\": {\"d\": \"x/y\", \"c\": 2}}  ");
    sheet->formatButton()->click();
    // Formatting drops the outer blanks, indents by two spaces, sorts the keys at every level (a
    // before b, c before d) and writes the slash as \/. The data stays the same, but not its
    // spelling or key order.
    EXPECT_EQ(sheet->payload(), "{\n  \"a\": {\n    \"c\": 2,\n    \"d\": \"x\\/y\"\n  },\n  \"b\": 1\n}");
    sheet->setPayload("{oops");
    // Called directly because the button is disabled for such text, and click() on a disabled
    // button does nothing.
    sheet->formatJSON();
    EXPECT_EQ(sheet->payload(), "{oops") << "what cannot be formatted stays";
}

TEST(InvokeFunctionSheet, InvokeStaysOpenAndShowsOnlyItsOwnOutcome) {
    RoutedFakeAws aws;
    test::serveLambda(aws, kFunctions);
    // Echoing the request body makes what was sent visible in the response, and the header
    // supplies the log text for the logs block.
    aws.route("Invoke", [](const test::RecordedRequest& request) {
        return aws::HttpResponse{200, {{"X-Amz-Log-Result", "bG9nIHRhaWw="}}, "echo:" + request.body};
    });
    LambdaScreen s(aws);
    s.show();
    s.select("orders-api");
    LambdaActionButtons* actions = s.detail()->actionButtons();
    actions->invokeButton()->click();
    QPointer<InvokeFunctionSheet> sheet = actions->invokeSheet();
    EXPECT_FALSE(sheet->responseBlock()->isVisibleTo(sheet));

    sheet->setPayload("  ");
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !sheet->isRunningOperation(); }));
    ASSERT_TRUE(sheet && sheet->isVisible()) << "Invoke leaves the sheet open";
    EXPECT_TRUE(aws.requestsOf("Invoke").back().body.empty()) << "blanks send no payload";
    // The end of the call is not the end of the display: both views take their text in pieces, so
    // they are read only after appending stops.
    ASSERT_TRUE(waitUntil([&] { return !sheet->responseView()->isAppending() && !sheet->logsView()->isAppending(); }));
    // The status line and an empty line come before the body. Nothing follows "echo:" because the
    // blank payload was sent as an empty body.
    EXPECT_EQ(sheet->responseView()->toPlainText(), "Status: 200\n\necho:");
    EXPECT_TRUE(sheet->logsBlock()->isVisibleTo(sheet));
    EXPECT_EQ(sheet->logsView()->toPlainText(), "log tail");

    // A response of several megabytes on one line goes into the plain-text view whole.
    const std::string big = "[\"" + std::string(4 * 1024 * 1024, 'x') + "\"]";
    aws.answer("Invoke", 200, big);
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !sheet->isRunningOperation(); }));
    ASSERT_TRUE(waitUntil([&] { return !sheet->responseView()->isAppending(); }));
    // The body has no line breaks of its own, so removing them all takes out just the ones the
    // sheet added, after the status and between display lines. What is left must match all
    // 4,194,308 characters.
    EXPECT_EQ(sheet->responseView()->toPlainText().remove('\n'), "Status: 200" + QString::fromStdString(big))
        << "cut into display lines, nothing left out";
    QApplication::processEvents();

    aws.answer("Invoke", 404, R"({"Type": "User", "message": "Function not found"})");
    sheet->setPayload("{}");
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !sheet->isRunningOperation(); }));
    // A failed call shows the message from the error body and leaves the payload in place for
    // another try.
    EXPECT_EQ(sheet->errorText(), QStringLiteral("Function not found"));
    EXPECT_FALSE(sheet->responseBlock()->isVisibleTo(sheet)) << "the earlier response went with the new call";
    EXPECT_EQ(sheet->payload(), "{}");
    sheet->reject();

    // A new sheet opens without what the one before showed, and a change of profile closes it.
    actions->invokeButton()->click();
    // The pointer is set again because the button opened a new sheet. The checks then show that
    // neither the old response nor the old error was carried over.
    sheet = actions->invokeSheet();
    EXPECT_FALSE(sheet->responseBlock()->isVisibleTo(sheet));
    EXPECT_EQ(sheet->errorText(), std::nullopt);
    s.app.select("other");
    // Deleted and merely hidden both count as closed, and testing the pointer first avoids calling
    // into a sheet that is gone.
    ASSERT_TRUE(waitUntil([&] { return !sheet || !sheet->isVisible(); }));
}

}  // namespace
}  // namespace pelko
