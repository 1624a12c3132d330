// The item browser offscreen against a fake DynamoDB: the table picker to page 1, paging, the query
// controls, the inspector, the create and edit sheets, and the delete confirmation.

#include "Pelko/viewmodels/dynamodb/DynamoDBItemViewModel.h"
#include "Pelko/views/dynamodb/DynamoDBItemDetailView.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/dynamodb/DynamoDBItemEditorSheet.h"
#include "Pelko/views/dynamodb/DynamoDBItemListView.h"
#include "Pelko/views/frame/ParentPager.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/SegmentedControl.h"
#include "Pelko/views/frame/TextStyles.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "support/ui/ControlTexts.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/dynamodb/DynamoDBItemFakeTable.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFontMetrics>
#include <QTextBlock>
#include <QTextCursor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace pelko {
namespace {

using nlohmann::json;
using test::columnTexts;
using test::FakeDynamoDB;
using test::FakeItemTable;
using test::TestApp;
using test::waitUntil;

// Harness shared by the item list tests. The caller creates the fake first and keeps it alive,
// since aws is held by reference. A test calls show() once, then pick(), and from there drives the
// widgets through view and checks the outcome through vm() and the requests the fake recorded.
// Both helpers return void because gtest's ASSERT macros compile only in functions that return
// nothing.
struct ItemScreen {
    // The tables are handed to the fake before any screen exists, because show() builds the screen
    // and then waits for the table list to finish loading.
    explicit ItemScreen(FakeDynamoDB& aws, std::vector<FakeItemTable> tables) : aws(aws), app(aws) {
        test::serveItemTables(aws, std::move(tables));
    }
    void show() {
        // The screen comes from the same factory the navigation item goes through, so view takes
        // over a pointer to the general type. A screen of another class makes the cast give null,
        // which the next check reports.
        view.reset(dynamic_cast<DynamoDBItemListView*>(makeScreen(NavigationItem::dynamoDBItems, *app.app)));
        ASSERT_NE(view, nullptr);
        view->resize(1200, 700);
        view->show();
        // pick() looks names up in the picker, so the table list has to be in before show()
        // returns.
        ASSERT_TRUE(waitUntil([&] { return !vm()->isLoadingTables(); }));
    }
    // Picks `name` in the table picker as the user does and waits for page 1.
    void pick(const QString& name) {
        QComboBox* picker = view->tablePicker();
        // findText gives -1 for a name the picker lacks, so a misspelt or unserved table stops
        // here instead of clearing the selection.
        const int index = picker->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        picker->setCurrentIndex(index);
        // QComboBox sends activated only for a user's choice, not for setCurrentIndex, so the
        // signal is emitted by hand.
        emit picker->activated(index);
        // The name is part of the condition because a table picked earlier may already be loaded
        // and described; without it the wait could end on that old state. The description is
        // needed too, as the key captions and the query controls depend on the table's keys.
        ASSERT_TRUE(waitUntil([&] { return vm()->selectedTableName() == name && !vm()->isLoadingItems() && vm()->describedTable(); }));
    }
    DynamoDBItemViewModel* vm() const { return view->viewModel(); }
    QTableView* table() const { return view->frame()->tableView(); }

    FakeDynamoDB& aws;
    TestApp app;
    // Declared last so that it is destroyed first: the widget and its view model go while app is
    // still there.
    std::unique_ptr<DynamoDBItemListView> view;
};

// Seventy items make two pages, 50 rows and then 20. Each item gets its own sort key without
// padding, from "s0" to "s69", next to partition keys such as "item-000", so item-004 carries
// "s4".
FakeItemTable ordersTable() {
    FakeItemTable table("orders", test::numberedItems(70), "sk");
    for (size_t i = 0; i < table.items.size(); ++i) table.items[i]["sk"] = {{"S", "s" + std::to_string(i)}};
    return table;
}

TEST(DynamoDBItemListView, PicksATableAndPagesThroughIt) {
    FakeDynamoDB aws;
    ItemScreen s(aws, {ordersTable(), FakeItemTable("plain", test::numberedItems(3))});
    s.show();
    EXPECT_EQ(s.view->windowTitle(), "Item Browser");
    EXPECT_EQ(s.view->frame()->searchField()->placeholderText(), "Filter items...");
    EXPECT_EQ(s.view->tablePicker()->itemText(0), "Select a table...");
    EXPECT_EQ(s.view->frame()->placeholderView()->title(), "Select a Table");
    EXPECT_FALSE(s.view->createButton()->isEnabled());
    // Before a table is chosen there is nothing to create an item in or to query, so one control
    // is disabled and the other hidden.
    EXPECT_FALSE(s.view->queryArea()->isVisible());

    s.pick("orders");
    EXPECT_EQ(test::headerTexts(s.table()), (QStringList{"Partition Key", "Sort Key", "Attributes"}));
    // The loop covers the three columns whose headers were just checked: none of them offers
    // sorting.
    for (int c = 0; c < 3; ++c) EXPECT_FALSE(s.view->frame()->model()->isColumnSortable(c)) << c;
    EXPECT_EQ(columnTexts(s.table(), 0).size(), 50);
    EXPECT_EQ(columnTexts(s.table(), 0)[0], "item-000");
    EXPECT_EQ(columnTexts(s.table(), 1)[0], "s0");
    EXPECT_TRUE(s.view->createButton()->isEnabled());
    EXPECT_TRUE(s.view->queryArea()->isVisible());
    PageBar* pages = s.view->pageBar();
    ASSERT_TRUE(waitUntil([&] { return pages->isVisible(); }));
    EXPECT_EQ(pages->pageLabel()->text(), "Page 1");
    EXPECT_FALSE(pages->previousButton()->isEnabled());
    pages->nextButton()->click();
    // Both parts are needed: the page number shows that the move happened, and the end of loading
    // shows that the rows belong to it. Page 2 then holds the 20 items left of 70, which is why
    // Next is disabled below.
    ASSERT_TRUE(waitUntil([&] { return s.vm()->currentPage() == 2 && !s.vm()->isLoadingItems(); }));
    EXPECT_EQ(pages->pageLabel()->text(), "Page 2");
    EXPECT_EQ(columnTexts(s.table(), 0).size(), 20);
    EXPECT_FALSE(pages->nextButton()->isEnabled());
    EXPECT_TRUE(pages->previousButton()->isEnabled());

    // A table without a sort key shows a dash in every Sort Key cell.
    s.pick("plain");
    EXPECT_EQ(columnTexts(s.table(), 1), (QStringList{"-", "-", "-"}));
    EXPECT_FALSE(pages->isVisible()) << "page 1 with no further page";
}

TEST(DynamoDBItemListView, QueryControlsFollowTheTableAndRunTheQuery) {
    FakeDynamoDB aws;
    ItemScreen s(aws, {ordersTable(), FakeItemTable("plain", test::numberedItems(3))});
    s.show();
    s.pick("orders");
    // Segment 0 is Scan and segment 1 is Query. Switching alone runs nothing: the Run button
    // appears but stays disabled until there is a partition value.
    s.view->modePicker()->button(1)->click();
    EXPECT_TRUE(s.vm()->queryMode());
    EXPECT_TRUE(s.view->runQueryButton()->isVisible());
    EXPECT_FALSE(s.view->runQueryButton()->isEnabled());
    EXPECT_EQ(s.view->partitionKeyCaption()->text(), "Partition Key (pk)");
    EXPECT_EQ(s.view->sortKeyCaption()->text(), "Sort Key (sk)");
    // A screen reader names each key field by its caption, the chosen table's key.
    const auto heard = [](QWidget* field) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(field);
        return node ? node->text(QAccessible::Name).toStdString() : std::string("<none>");
    };
    EXPECT_EQ(heard(s.view->partitionValueField()), "Partition Key (pk)");
    EXPECT_EQ(heard(s.view->sortValueField()), "Sort Key (sk)");
    QStringList conditions;
    for (int i = 0; i < s.view->conditionPicker()->count(); ++i) conditions << s.view->conditionPicker()->itemText(i);
    EXPECT_EQ(conditions, (QStringList{"=", "<", "<=", ">", ">=", "begins_with", "between"}));
    EXPECT_FALSE(s.view->sortValue2Field()->isVisible());

    QTest::keyClicks(s.view->partitionValueField(), "   ");
    EXPECT_FALSE(s.view->runQueryButton()->isEnabled());
    // keyClicks adds to what the field already holds, so it now contains three spaces, "item-004"
    // and a trailing space. The request checked below carries "item-004" alone, which shows that
    // the value is trimmed before it is sent.
    QTest::keyClicks(s.view->partitionValueField(), "item-004 ");
    EXPECT_TRUE(s.view->runQueryButton()->isEnabled());
    s.view->conditionPicker()->setCurrentText("between");
    EXPECT_TRUE(s.view->sortValue2Field()->isVisible());
    EXPECT_TRUE(s.view->andLabel()->isVisible());
    QTest::keyClicks(s.view->sortValueField(), "s0");
    QTest::keyClicks(s.view->sortValue2Field(), "s9");
    s.view->runQueryButton()->click();
    // The request count is checked as well as the loading flag, because an idle view model before
    // the query starts would otherwise satisfy the wait.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("Query").size() == 1 && !s.vm()->isLoadingItems(); }));
    const json body = aws.requestsOf("Query")[0].json();
    // "between" is the condition that takes two sort values, hence the second placeholder. The
    // bounds are "s0" and "s9", and item-004's own sort key "s4" lies between them in string
    // order, so its row comes back.
    EXPECT_EQ(body["KeyConditionExpression"], "#pk = :pkval AND #sk BETWEEN :skval AND :skval2");
    EXPECT_EQ(body["ExpressionAttributeValues"][":pkval"], (json{{"S", "item-004"}}));
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList{"item-004"});

    // Another table: back to Scan with empty values, the condition kept; a table with only a
    // partition key shows only its group.
    s.pick("plain");
    EXPECT_FALSE(s.vm()->queryMode());
    EXPECT_EQ(s.view->modePicker()->currentIndex(), 0);
    EXPECT_TRUE(s.view->partitionValueField()->text().isEmpty());
    EXPECT_EQ(s.view->conditionPicker()->currentText(), "between");
    s.view->modePicker()->button(1)->click();
    EXPECT_TRUE(s.view->partitionKeyGroup()->isVisible());
    EXPECT_FALSE(s.view->sortKeyGroup()->isVisible());

    // "Select a table..." hides the query area and asks for a table again.
    s.view->tablePicker()->setCurrentIndex(0);
    // pick() cannot make this choice, since it waits for a table that is selected and described,
    // and the prompt entry is no table. The checks follow without a wait, so the view has to react
    // within the signal.
    emit s.view->tablePicker()->activated(0);
    EXPECT_FALSE(s.view->queryArea()->isVisible());
    EXPECT_EQ(s.view->frame()->placeholderView()->title(), "Select a Table");
}

TEST(DynamoDBItemListView, KeyNamesWithAnAmpersandAreShownAndHeardAsWrittenOnTheKeyCaptions) {
    FakeDynamoDB aws;
    // The table holds no items on purpose: the captions come from its key names, and pick() waits
    // for the description, not for rows.
    FakeItemTable table("lab", {}, "a & b");
    table.partitionKey = "R&D";
    ItemScreen s(aws, {table});
    s.show();
    s.pick("lab");
    s.view->modePicker()->button(1)->click();
    // Qt controls that support mnemonics take a single "&" as the shortcut marker, so an unescaped
    // "R&D" would be drawn as "RD". One name has the sign between letters and the other between
    // spaces.
    for (const QString& name : {QStringLiteral("Partition Key (R&D)"), QStringLiteral("Sort Key (a & b)")}) {
        std::vector<std::string> shown;
        EXPECT_EQ(test::controlsNotAsWritten(s.view.get(), name, &shown), "") << name.toStdString();
        // Exactly one control has to carry the caption. Without this count, the empty result above
        // could also mean that the caption was not there at all.
        EXPECT_EQ(shown.size(), 1u) << name.toStdString() << "\n" << ::testing::PrintToString(shown);
    }
    EXPECT_EQ(test::accessibleName(s.view->partitionValueField()).toStdString(), "Partition Key (R&D)");
    EXPECT_EQ(test::accessibleName(s.view->sortValueField()).toStdString(), "Sort Key (a & b)");
}

// DynamoDB's begins_with works on strings and binaries but not on numbers, so the list of
// conditions depends on the sort key's type. The test goes from a string key to a number key and
// back.
TEST(DynamoDBItemListView, TheConditionPickerOffersWhatTheSortKeyTakes) {
    FakeDynamoDB aws;
    FakeItemTable numbers("numbers", {}, "sk");
    numbers.sortKeyType = "N";
    ItemScreen s(aws, {ordersTable(), numbers});
    s.show();
    // Reads the picker anew at each call, since a change of table can refill it.
    auto offered = [&] {
        QStringList conditions;
        for (int i = 0; i < s.view->conditionPicker()->count(); ++i) conditions << s.view->conditionPicker()->itemText(i);
        return conditions;
    };
    s.pick("orders");
    s.view->modePicker()->button(1)->click();
    s.view->conditionPicker()->setCurrentText("begins_with");
    EXPECT_EQ(s.vm()->querySortKeyCondition(), "begins_with");

    s.pick("numbers");
    EXPECT_EQ(offered(), (QStringList{"=", "<", "<=", ">", ">=", "between"}));
    // "begins_with" was chosen for "orders" and does not exist for a number key, so the choice
    // falls back to "=". The picker and the view model are both checked, because refilling the
    // list could leave them with different conditions.
    EXPECT_EQ(s.view->conditionPicker()->currentText(), "=");
    EXPECT_EQ(s.vm()->querySortKeyCondition(), "=");
    s.view->conditionPicker()->setCurrentText(">=");
    EXPECT_EQ(s.vm()->querySortKeyCondition(), ">=") << "the refilled picker still drives the query";

    s.pick("orders");
    EXPECT_EQ(offered(), (QStringList{"=", "<", "<=", ">", ">=", "begins_with", "between"}));
    // A condition that both key types take survives the change of table: ">=" was chosen on
    // "numbers" and stays on "orders", while "begins_with" is offered again but not restored.
    EXPECT_EQ(s.view->conditionPicker()->currentText(), ">=");
}

TEST(DynamoDBItemListView, InspectorShowsKeysAndAttributesAndDeletesAfterConfirmation) {
    FakeDynamoDB aws;
    FakeItemTable table("people");
    table.items = {{{"pk", {{"S", "p1"}}}, {"beta", {{"N", "2"}}}, {"Zeta", {{"NS", {"9", "10"}}}}, {"alpha", {{"BOOL", true}}}},
                   {{"pk", {{"S", "p2"}}}}};
    ItemScreen s(aws, {table});
    s.show();
    s.pick("people");
    s.vm()->setSelectedId(s.vm()->rowIdOf(s.vm()->items()[0]));
    DynamoDBItemDetailView* detail = s.view->detailView();
    ASSERT_TRUE(waitUntil([&] { return s.view->frame()->isInspectorShown(); }));
    // The key comes first and the rest follow in character code order, where capitals sort before
    // small letters. That puts "Zeta" ahead of "alpha" and "beta".
    EXPECT_EQ(detail->shownAttributeNames(), (QStringList{"pk", "Zeta", "alpha", "beta"}));
    const QStringList zeta = [&] {
        QStringList texts;
        for (QLabel* label : detail->attributeBlock("Zeta")->findChildren<QLabel*>()) texts << label->text();
        return texts;
    }();
    // As text "10" sorts before "9" because "1" is less than "9"; a numeric order would put them
    // the other way round.
    EXPECT_LT(zeta.indexOf("10"), zeta.indexOf("9")) << "number sets are ordered as texts";

    s.vm()->setSelectedId(s.vm()->rowIdOf(s.vm()->items()[1]));
    // The inspector is already open from the first selection, so the wait is on its contents
    // changing to the second item.
    ASSERT_TRUE(waitUntil([&] { return detail->shownAttributeNames() == QStringList{"pk"}; }));
    QStringList texts;
    for (QLabel* label : detail->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains("No additional attributes"));

    detail->deleteButton()->click();
    QMessageBox* box = s.view->deleteConfirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Delete Item");
    EXPECT_EQ(box->informativeText(), "Are you sure you want to delete this item? This action cannot be undone.");
    test::clickMessageBoxButton(box, "Delete");
    ASSERT_TRUE(waitUntil([&] { return s.vm()->items().size() == 1 && !s.vm()->isPerformingAction(); }));
    // The key is that of the second row, so the deletion follows the selection and not the first
    // item. It has only "pk", as this table has no sort key.
    EXPECT_EQ(aws.requestsOf("DeleteItem")[0].json()["Key"], (json{{"pk", {{"S", "p2"}}}}));
}

// A long identity text takes at most the two lines of its box, cut with an ellipsis, and each
// line drawn is whole (none cut at the box's top or bottom); the whole text is in its tooltip.
TEST(DynamoDBItemListView, TheInspectorsIdentityTextFitsItsTwoLines) {
    FakeDynamoDB aws;
    FakeItemTable table("people");
    const std::string longText(60, 'v');
    table.items = {{{"pk", {{"S", "p1"}}}, {"address", {{"S", longText}}}, {"note", {{"S", longText}}},
                    {"comment", {{"S", longText}}}}};
    ItemScreen s(aws, {table});
    s.show();
    s.pick("people");
    s.vm()->setSelectedId(s.vm()->rowIdOf(s.vm()->items()[0]));
    DynamoDBItemDetailView* detail = s.view->detailView();
    ASSERT_TRUE(waitUntil([&] { return s.view->frame()->isInspectorShown(); }));
    test::drainAsync();
    BoundedLabel* id = detail->idLabel();
    ASSERT_TRUE(id->isVisible());
    // Which lines are visible depends on the width the label was given, so they are read only
    // after the inspector is shown and pending work has run.
    const QStringList lines = id->visibleLines();
    ASSERT_EQ(lines.size(), 2) << "a long id fills both lines";
    // The cut is marked with the single ellipsis character, not with three dots.
    EXPECT_TRUE(lines.back().endsWith(QChar(0x2026)));
    EXPECT_GE(id->height(), 2 * id->fontMetrics().lineSpacing()) << "both lines drawn whole";
    EXPECT_EQ(id->toolTip(), id->text());
}

TEST(DynamoDBItemListView, CreateAndEditSheetsWriteTheItemAndReloadPageOne) {
    FakeDynamoDB aws;
    ItemScreen s(aws, {ordersTable()});
    s.show();
    s.pick("orders");

    s.view->createButton()->click();
    DynamoDBItemEditorSheet* sheet = s.view->editorSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Create Item");
    EXPECT_EQ(sheet->defaultButton()->text(), "Create");
    EXPECT_EQ(sheet->tableLabel()->text(), "orders");
    // A new item starts from the table's key attributes with empty values. The texts are compared
    // as parsed JSON, so indentation and the order of attributes do not matter.
    EXPECT_EQ(json::parse(sheet->jsonEditor()->toPlainText().toStdString()), (json{{"pk", ""}, {"sk", ""}}));
    sheet->jsonEditor()->setPlainText("  \n ");
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    sheet->jsonEditor()->setPlainText(R"({"pk": "new", "sk": ""})");
    sheet->defaultButton()->click();
    // An empty key is refused before anything is sent, which the empty list of PutItem requests
    // confirms.
    EXPECT_EQ(sheet->errorText(), QString("Sort key \"sk\" cannot be empty"));
    EXPECT_TRUE(aws.requestsOf("PutItem").empty());
    // A space outside the JSON tokens leaves the text's meaning as it was, so it is the typing
    // itself that clears the error and not a corrected value.
    QTest::keyClick(sheet->jsonEditor(), Qt::Key_Space);
    EXPECT_EQ(sheet->errorText(), std::nullopt) << "typing removes the error";
    sheet->jsonEditor()->setPlainText(R"({"pk": "new", "sk": "x", "qty": 3})");
    const size_t scans = aws.requestsOf("Scan").size();
    // The sheet deletes itself after a successful save. The QPointer turns null at that moment,
    // whereas the raw pointer would dangle, so every wait for a closed sheet watches the guard.
    QPointer<DynamoDBItemEditorSheet> guard(sheet);
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !guard; })) << "the sheet closes after the put";
    EXPECT_EQ(aws.requestsOf("PutItem")[0].json()["Item"], (json{{"pk", {{"S", "new"}}}, {"sk", {{"S", "x"}}}, {"qty", {{"N", "3"}}}}));
    // PutItem replaces an existing item by default. The condition on both key attributes makes
    // DynamoDB refuse the write instead when an item with that key is there.
    EXPECT_EQ(aws.requestsOf("PutItem")[0].json()["ConditionExpression"],
              "attribute_not_exists(#k0) AND attribute_not_exists(#k1)");
    EXPECT_EQ(aws.requestsOf("Scan").size(), scans + 1);

    // A create with the key of an item that exists is refused in the sheet, which stays open.
    aws.answer("PutItem", 400, test::dynamoError("ConditionalCheckFailedException", "The conditional request failed"));
    s.view->createButton()->click();
    sheet = s.view->editorSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->jsonEditor()->setPlainText(R"({"pk": "item-000", "sk": "s0", "qty": 1})");
    guard = sheet;
    sheet->defaultButton()->click();
    // The wait ends on either outcome, so a sheet that closes by mistake fails the next check at
    // once instead of timing out. The guard is tested first, since the sheet may be read only
    // while it lives. An enabled button shows that the operation has ended.
    ASSERT_TRUE(waitUntil([&] { return !guard || (sheet->errorText().has_value() && sheet->defaultButton()->isEnabled()); }));
    ASSERT_TRUE(guard) << "a refused create keeps the sheet open";
    EXPECT_EQ(sheet->errorText(), QString("An item with this key already exists."));
    sheet->reject();
    ASSERT_TRUE(waitUntil([&] { return !guard; }));

    s.vm()->setSelectedId(s.vm()->rowIdOf(s.vm()->items()[0]));
    s.view->detailView()->editButton()->click();
    sheet = s.view->editorSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Edit Item");
    EXPECT_EQ(sheet->defaultButton()->text(), "Save");
    // The editor shows plain JSON without DynamoDB's type wrappers: the stored number "0" appears
    // as 0 and the keys as ordinary strings.
    EXPECT_EQ(json::parse(sheet->jsonEditor()->toPlainText().toStdString()), (json{{"n", 0}, {"pk", "item-000"}, {"sk", "s0"}}));
    // The edit sends the attribute it changed, to the item it was made from.
    sheet->jsonEditor()->setPlainText(R"({"n": 5, "pk": "item-000", "sk": "s0"})");
    aws.answer("UpdateItem", 400, test::dynamoError("ValidationException", "Item too large"));
    guard = sheet;
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return sheet->errorText().has_value(); }));
    EXPECT_EQ(sheet->errorText(), QString("Item too large"));
    EXPECT_TRUE(guard) << "a failed save keeps the sheet open";
    ASSERT_EQ(aws.requestsOf("UpdateItem").size(), 1u);
    // Only "n" went from 0 to 5, so the update names the item by its key and sets that one
    // attribute. Unchanged attributes are left out of the request.
    EXPECT_EQ(aws.requestsOf("UpdateItem")[0].json()["Key"], (json{{"pk", {{"S", "item-000"}}}, {"sk", {{"S", "s0"}}}}));
    EXPECT_EQ(aws.requestsOf("UpdateItem")[0].json()["UpdateExpression"], "SET #a0 = :v0");
    EXPECT_EQ(aws.requestsOf("UpdateItem")[0].json()["ExpressionAttributeValues"], (json{{":v0", {{"N", "5"}}}}));
    // The two puts are the create that succeeded and the one that was refused.
    EXPECT_EQ(aws.requestsOf("PutItem").size(), 2u) << "an edit puts no whole item";

    // A change of region closes the open editor and drops the table.
    s.app.app->setSelectedRegion(*AWSRegion::fromRawValue("us-west-2"));
    // The guard still watches the edit sheet that the failed save left open.
    ASSERT_TRUE(waitUntil([&] { return !guard; }));
    EXPECT_TRUE(s.vm()->selectedTableName().isEmpty());
}

// A set the user empties or gives a member twice is refused in the sheet, which says why, and
// nothing is sent; a set that still is one goes as that set, alone.
TEST(DynamoDBItemListView, AnEmptiedSetOrOneWithAMemberTwiceIsRefusedInTheSheet) {
    FakeDynamoDB aws;
    FakeItemTable table("sets", {json{{"pk", {{"S", "k"}}}, {"ss", {{"SS", {"a", "b"}}}}, {"ns", {{"NS", {"10", "9"}}}},
                                      {"note", {{"S", "x"}}}}});
    ItemScreen s(aws, {table});
    s.show();
    s.pick("sets");
    s.vm()->setSelectedId(s.vm()->rowIdOf(s.vm()->items()[0]));
    s.view->detailView()->editButton()->click();
    DynamoDBItemEditorSheet* sheet = s.view->editorSheet();
    ASSERT_NE(sheet, nullptr);
    struct Case {
        const char* text;
        QString error;
    };
    // Each text also changes "note" from "x" to "y", a valid edit. That nothing is sent shows that
    // one bad set holds back the whole save and not just its own attribute. In the first text "ns"
    // has its members in another order, which is no error.
    const Case cases[] = {
        {R"({"pk": "k", "ss": [], "ns": [9, 10], "note": "y"})",
         "The string set \"ss\" cannot be empty: DynamoDB holds no empty set. To drop the set, remove the attribute."},
        {R"({"pk": "k", "ss": ["a", "b"], "ns": [10, 9, 10], "note": "y"})",
         "The number set \"ns\" cannot hold \"10\" twice: a set holds each member once."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        sheet->jsonEditor()->setPlainText(QString::fromUtf8(c.text));
        // The button stays enabled for such texts: the sets are checked when the user saves, not
        // while typing.
        ASSERT_TRUE(sheet->defaultButton()->isEnabled());
        sheet->defaultButton()->click();
        EXPECT_EQ(sheet->errorText().value_or("<none>").toStdString(), c.error.toStdString());
        EXPECT_TRUE(sheet->isVisible()) << "the sheet stays open";
        EXPECT_FALSE(sheet->isRunningOperation());
        EXPECT_TRUE(aws.requestsOf("UpdateItem").empty());
        EXPECT_TRUE(aws.requestsOf("PutItem").empty());
    }
    // Sets that still are sets: only what changed goes, as the set it is.
    QPointer<DynamoDBItemEditorSheet> guard(sheet);
    // "ss" and "note" are back at their stored values, so "ns" with its new member 11 is the only
    // change. The members go out as number strings in the order they were typed.
    sheet->jsonEditor()->setPlainText(R"({"pk": "k", "ss": ["a", "b"], "ns": [9, 10, 11], "note": "x"})");
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !guard; })) << "the sheet closes after the save";
    ASSERT_EQ(aws.requestsOf("UpdateItem").size(), 1u);
    EXPECT_EQ(aws.requestsOf("UpdateItem")[0].json()["UpdateExpression"], "SET #a0 = :v0");
    EXPECT_EQ(aws.requestsOf("UpdateItem")[0].json()["ExpressionAttributeNames"]["#a0"], "ns");
    EXPECT_EQ(aws.requestsOf("UpdateItem")[0].json()["ExpressionAttributeValues"], (json{{":v0", {{"NS", {"9", "10", "11"}}}}}));
}

// A set or a binary given text that cannot be of its type is refused in the sheet, which names the
// place and the member and keeps the text, and nothing is sent; a value the user replaced by
// another shape goes as the user wrote it.
TEST(DynamoDBItemListView, ASetOrBinaryGivenWhatCannotBeOfItsTypeIsRefusedInTheSheet) {
    FakeDynamoDB aws;
    FakeItemTable table("typed", {json{{"pk", {{"S", "k"}}}, {"bs", {{"BS", {"AAE=", "AQI="}}}}, {"ss", {{"SS", {"a"}}}},
                                       {"ns", {{"NS", {"1"}}}}, {"blob", {{"B", "AAE="}}},
                                       {"lst", {{"L", {{{"B", "AAE="}}, {{"S", "s"}}}}}}}});
    ItemScreen s(aws, {table});
    s.show();
    s.pick("typed");
    s.vm()->setSelectedId(s.vm()->rowIdOf(s.vm()->items()[0]));
    s.view->detailView()->editButton()->click();
    DynamoDBItemEditorSheet* sheet = s.view->editorSheet();
    ASSERT_NE(sheet, nullptr);
    // Taken once, before any edit. Each case changes its own copy, so an error planted by one case
    // cannot show up in the next.
    const json shown = json::parse(sheet->jsonEditor()->toPlainText().toStdString());
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        std::string error;
    };
    // The messages quote the member as JSON writes it, which keeps the text "2" apart from the
    // number 2 and null. The binary in the list is named by its path, "lst"[0]. The first case
    // needs a comparison of bytes, because the two Base64 texts differ while the bytes they stand
    // for do not.
    const Case cases[] = {
        {"other Base64 for bytes already there", [](json& j) { j["bs"].push_back("AAF="); },
         "The binary set \"bs\" cannot hold \"AAF=\" twice: a set holds each member once."},
        {"unpadded Base64 in a binary set", [](json& j) { j["bs"].push_back("AQI"); },
         "The binary set \"bs\" cannot hold \"AQI\": it is not Base64 of whole bytes."},
        {"a number in a string set", [](json& j) { j["ss"].push_back(2); },
         "The string set \"ss\" cannot hold 2: it is not a string."},
        {"a quoted number in a number set", [](json& j) { j["ns"].push_back("2"); },
         "The number set \"ns\" cannot hold \"2\": it is not a number."},
        {"null in a number set", [](json& j) { j["ns"].push_back(nullptr); },
         "The number set \"ns\" cannot hold null: it is not a number."},
        {"a binary given unpadded Base64", [](json& j) { j["blob"] = "AAE"; },
         "The binary \"blob\" cannot be \"AAE\": it is not Base64 of whole bytes."},
        {"a binary in a list given text", [](json& j) { j["lst"][0] = "AAE"; },
         "The binary \"lst\"[0] cannot be \"AAE\": it is not Base64 of whole bytes."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json text = shown;
        c.edit(text);
        const QString typed = QString::fromStdString(text.dump(2));
        sheet->jsonEditor()->setPlainText(typed);
        ASSERT_TRUE(sheet->defaultButton()->isEnabled());
        sheet->defaultButton()->click();
        EXPECT_EQ(sheet->errorText().value_or("<none>").toStdString(), c.error);
        EXPECT_TRUE(sheet->isVisible()) << "the sheet stays open";
        EXPECT_EQ(sheet->jsonEditor()->toPlainText(), typed) << "the text is kept";
        EXPECT_FALSE(sheet->isRunningOperation());
        EXPECT_TRUE(aws.requestsOf("UpdateItem").empty());
        EXPECT_TRUE(aws.requestsOf("PutItem").empty());
    }
    // A set replaced by a string is the user's choice, and goes alone.
    QPointer<DynamoDBItemEditorSheet> guard(sheet);
    json replaced = shown;
    // The difference from the cases above is the shape: a list with a wrong member is still taken
    // as the set, while a bare string is no list at all. It is therefore sent as type S.
    replaced["ss"] = "a";
    sheet->jsonEditor()->setPlainText(QString::fromStdString(replaced.dump(2)));
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !guard; })) << "the sheet closes after the save";
    ASSERT_EQ(aws.requestsOf("UpdateItem").size(), 1u);
    EXPECT_EQ(aws.requestsOf("UpdateItem")[0].json()["UpdateExpression"], "SET #a0 = :v0");
    EXPECT_EQ(aws.requestsOf("UpdateItem")[0].json()["ExpressionAttributeNames"]["#a0"], "ss");
    EXPECT_EQ(aws.requestsOf("UpdateItem")[0].json()["ExpressionAttributeValues"], (json{{":v0", {{"S", "a"}}}}));
}

}  // namespace
}  // namespace pelko

namespace pelko {
namespace {

// A value too short to be cut by its size, a string or a list's element, shows "Show all" while a
// narrow inspector cuts it and not once a wide one shows it whole; a short one never has one.
TEST(DynamoDBItemDetailView, ShowAllFollowsWhetherAnAttributeIsCutAtTheInspectorsWidth) {
    const std::string token(300, 'k');
    DynamoDBItem item;
    item.attributes.set("pk", aws::AttributeValue::S("p1"));
    item.attributes.set("token", aws::AttributeValue::S(token));
    item.attributes.set("tokens", aws::AttributeValue::L({aws::AttributeValue::S(token)}));
    DynamoDBItemDetailView detail;
    detail.resize(260, 1600);
    detail.show();
    detail.setItem(item, std::nullopt);
    // A missing button gives null here, and shown() below treats null and hidden alike. The check
    // on "pk" uses this helper directly, because there the button must not exist at all.
    const auto showAllOf = [&](const char* name) {
        return detail.attributeBlock(name)->findChild<QPushButton*>(QStringLiteral("showAllButton"));
    };
    const auto shown = [&](const char* name) {
        QPushButton* button = showAllOf(name);
        return button && button->isVisibleTo(&detail);
    };
    for (const char* name : {"token", "tokens"}) {
        SCOPED_TRACE(name);
        // Whether a value is cut depends on the layout at the current width, so the button can
        // appear only after events have run.
        ASSERT_TRUE(waitUntil([&] { return shown(name); })) << "300 characters are cut in a narrow inspector";
        showAllOf(name)->click();
        auto* sheet = detail.findChild<QDialog*>(QStringLiteral("showAllSheet"));
        ASSERT_NE(sheet, nullptr);
        test::child<CopyButton>(sheet, QStringLiteral("copyAllButton"))->click();
        EXPECT_EQ(QApplication::clipboard()->text(), QString::fromStdString(token));
        sheet->reject();
        // reject() only closes the dialog. It is deleted at once so that the next round's search
        // by object name finds its own sheet and not this one.
        delete sheet;
    }
    EXPECT_EQ(showAllOf("pk"), nullptr) << "a short value makes no Show all";
    // The width comes from the font in use, so the test holds on any platform: room for all 300
    // characters on one line, plus 200 pixels for what surrounds the text.
    const int wide = QFontMetrics(monospacedFont()).horizontalAdvance(QString(300, u'k')) + 200;
    detail.resize(wide, 1600);
    for (const char* name : {"token", "tokens"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(waitUntil([&] { return !shown(name); })) << "the whole value fits";
    }
}

// A 380 KB string attribute (items go up to 400 KB) is drawn cut in the inspector, whole behind
// "Show all", and the editor shows its line as bounded blocks yet saves it exactly as read.
TEST(DynamoDBItemListView, AHugeAttributeIsShownCutAndEditedWhole) {
    // The loop adds 36 characters at a time until 380 * 1024 = 389120 is reached. That takes 10809
    // rounds and ends at 389124 characters without any line break.
    std::string huge;
    while (huge.size() < 380 * 1024) huge += "0123456789abcdefghijklmnopqrstuvwxyz";
    FakeDynamoDB aws;
    FakeItemTable table("blobs");
    table.items = {{{"pk", {{"S", "p1"}}}, {"blob", {{"S", huge}}}}};
    ItemScreen s(aws, {table});
    s.show();
    s.pick("blobs");
    s.vm()->setSelectedId(s.vm()->rowIdOf(s.vm()->items()[0]));
    DynamoDBItemDetailView* detail = s.view->detailView();
    ASSERT_TRUE(waitUntil([&] { return s.view->frame()->isInspectorShown(); }));
    QWidget* block = detail->attributeBlock("blob");
    ASSERT_NE(block, nullptr);
    const QString value = QString::fromStdString(huge);
    BoundedLabel* label = nullptr;
    for (BoundedLabel* candidate : block->findChildren<BoundedLabel*>())
        if (candidate->text() == value) label = candidate;
    ASSERT_NE(label, nullptr) << "the label keeps the value";
    qsizetype drawn = 0;
    // Counts the characters in the drawn lines only. The label's text is still the full value,
    // which is how it was found above.
    for (const QString& line : label->visibleLines()) drawn += line.size();
    EXPECT_LE(drawn, 8 * kLabelCharsPerLine) << "only what fits is laid out";
    EXPECT_TRUE(label->isCut());
    EXPECT_LE(detail->idLabel()->toolTip().size(), 10 * kLabelCharsPerLine + 10) << "the id's tip is bounded too";
    // value(0) gives an empty text when there are no rows, so a missing row fails the checks below
    // instead of reading past the end.
    const QString summary = columnTexts(s.table(), 2).value(0);
    EXPECT_TRUE(summary.startsWith("blob: 0123456789")) << summary.left(40).toStdString();
    EXPECT_LE(summary.size(), kLabelCharsPerLine + 1) << "the Attributes cell holds a bounded part";

    auto* showAll = block->findChild<QPushButton*>(QStringLiteral("showAllButton"));
    ASSERT_NE(showAll, nullptr);
    showAll->click();
    auto* sheet = detail->window()->findChild<QDialog*>(QStringLiteral("showAllSheet"));
    ASSERT_NE(sheet, nullptr);
    test::child<CopyButton>(sheet, QStringLiteral("copyAllButton"))->click();
    EXPECT_EQ(QApplication::clipboard()->text(), value);
    sheet->reject();

    detail->editButton()->click();
    DynamoDBItemEditorSheet* editor = s.view->editorSheet();
    // Checked right after opening, before the event loop runs again, so the worker's result cannot
    // have arrived in the editor yet.
    ASSERT_NE(editor, nullptr);
    // Written out on a worker: not savable until the text is in.
    EXPECT_TRUE(editor->isLoadingText());
    EXPECT_FALSE(editor->defaultButton()->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return !editor->isLoadingText(); }));
    EXPECT_TRUE(editor->defaultButton()->isEnabled());
    const QTextDocument* document = editor->jsonEditor()->document();
    EXPECT_GT(document->blockCount(), 190);
    // ASSERT stops at the first block that is too long, where EXPECT could print a failure for
    // each one.
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) ASSERT_LE(b.text().size(), kDisplayLineLength);
    // Select All + Copy takes the item as written, which parses; pasted over the whole text, it is
    // that text again.
    auto* text = qobject_cast<LargeTextEditor*>(editor->jsonEditor());
    ASSERT_NE(text, nullptr);
    // The reference for the copy and paste checks: the item's text without the breaks that the
    // display adds.
    const QString written = text->largeText();
    text->setFocus();
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    EXPECT_EQ(copied.size(), written.size());
    // Compared inside EXPECT_TRUE, so a failure prints the two counts of line feeds and not two
    // texts of about 380 KB.
    EXPECT_TRUE(copied == written) << "copied with " << copied.count(u'\n') << " line feeds, written with "
                                   << written.count(u'\n');
    // JSON allows no raw line feed inside a string, so a display break left in the copied value
    // would make this fail.
    EXPECT_TRUE(json::accept(copied.toStdString())) << "the copy parses as JSON";
    // Copying leaves the whole text selected, so one key press empties the editor before the
    // paste.
    QTest::keyClick(text, Qt::Key_Delete);
    EXPECT_TRUE(text->largeText().isEmpty());
    QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(text->largeText() == written);
    // An edit at the start of the long line: the blocks it was cut into are joined again on save.
    QTextBlock first;
    for (QTextBlock b = document->begin(); b.isValid() && !first.isValid(); b = b.next())
        if (b.text().contains("\"blob\"")) first = b;
    ASSERT_TRUE(first.isValid());
    QTextCursor cursor(editor->jsonEditor()->document());
    // The cursor counts from the start of the document, so the block's own position is added to
    // the offset within the block. "X" lands just before the value's first character, after the
    // opening quote.
    cursor.setPosition(first.position() + static_cast<int>(first.text().indexOf("0123456789")));
    cursor.insertText("X");
    QPointer<DynamoDBItemEditorSheet> guard(editor);
    editor->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !guard; }));
    ASSERT_EQ(aws.requestsOf("UpdateItem").size(), 1u);
    EXPECT_EQ(aws.requestsOf("UpdateItem")[0].json()["ExpressionAttributeValues"], (json{{":v0", {{"S", "X" + huge}}}}))
        << "the value is saved without the display's breaks";
}

}  // namespace
}  // namespace pelko
