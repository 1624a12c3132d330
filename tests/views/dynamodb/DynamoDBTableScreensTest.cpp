// The DynamoDB Tables screen offscreen against a fake DynamoDB: columns filled from the describe
// cache, the exports panel and its bucket link, the inspector's TTL and delete confirmation, and the
// create-table and export sheets.

#include "Pelko/viewmodels/dynamodb/DynamoDBTableViewModel.h"
#include "Pelko/views/dynamodb/CreateDynamoDBTableSheet.h"
#include "Pelko/views/dynamodb/DynamoDBTableDetailView.h"
#include "Pelko/views/dynamodb/DynamoDBTableListView.h"
#include "Pelko/views/dynamodb/ExportDynamoDBTableSheet.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/ResourceLinkButton.h"
#include "Pelko/views/frame/SegmentedControl.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/TagEditorView.h"
#include "Pelko/views/frame/TagSection.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "support/ui/ScreenTestSupport.h"
#include "support/ui/SheetMessage.h"
#include "viewmodels/dynamodb/DynamoDBTestSupport.h"
#include "support/ui/SubTableClicks.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

namespace pelko {
namespace {

using nlohmann::json;
using test::columnTexts;
using test::FakeDynamoDB;
using test::TestApp;
using test::waitUntil;

// Drives the real widgets of the screen while FakeDynamoDB answers by operation name and keeps the
// requests for inspection. A test builds the fake first, then a TableScreen that sets the default
// answers, replaces the answers it cares about, and then calls show() and usually select(). Work
// runs asynchronously, so a test waits on the view model's loading flags, often together with a
// request count, before it reads cells or panels. The sheets and confirmations are reached through
// the list view or its inspector, and a sheet getter that returns null means the sheet has closed.
struct TableScreen {
    explicit TableScreen(FakeDynamoDB& aws) : aws(aws), app(aws) {
        // The names are given in another order than the rows appear in: the screen shows "Orders"
        // before "users", so the tests also see that the list is sorted.
        aws.answer("ListTables", 200, test::tableNamesJson({"users", "Orders"}));
        test::serveDescribeTable(aws);
        test::serveEmptyTableData(aws);
    }
    // The ASSERT macros return from the function they stand in and so need one without a result;
    // that is why this helper gives nothing back and the tests read the view through the
    // accessors.
    void show() {
        // The factory hands out a general screen, and the cast yields null when it built some
        // other one. The unique_ptr then owns the screen.
        view.reset(dynamic_cast<DynamoDBTableListView*>(makeScreen(NavigationItem::dynamoDBTables, *app.app)));
        ASSERT_NE(view, nullptr);
        view->resize(1200, 700);
        view->show();
        ASSERT_TRUE(waitUntil([&] { return !vm()->isLoading(); }));
    }
    void select(const QString& name) {
        // Counting before the selection keeps an earlier read from passing for this one: with one
        // request already made, the wait ends only at the second. The flag is needed too, since a
        // request that has been sent has not yet been answered. The tests look at cells, tags and
        // exports right after this call, so they rely on the time-to-live read being the last to
        // finish.
        const size_t before = aws.requestsOf("DescribeTimeToLive").size();
        vm()->setSelectedId(name);
        ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("DescribeTimeToLive").size() > before && !vm()->isLoadingTTL(); }));
    }
    QTableView* table() const { return view->frame()->tableView(); }
    DynamoDBTableViewModel* vm() const { return view->viewModel(); }
    DynamoDBTableDetailView* detail() const { return view->detailView(); }

    FakeDynamoDB& aws;
    TestApp app;
    // Members are destroyed in reverse order, so the screen goes before the app it was built on.
    // Keep it last.
    std::unique_ptr<DynamoDBTableListView> view;
};

TEST(DynamoDBTableListView, ShowsNamesWithDashesUntilATableIsDescribed) {
    FakeDynamoDB aws;
    TableScreen s(aws);
    s.show();
    EXPECT_EQ(s.view->windowTitle(), "Tables");
    EXPECT_EQ(s.view->frame()->searchField()->placeholderText(), "Search tables...");
    QStringList headers;
    for (int c = 0; c < s.table()->model()->columnCount(); ++c)
        headers << s.table()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"Table Name", "Status", "Items", "Size"}));
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"Orders", "users"}));
    // The list answer holds nothing but names, so a finished load still leaves these cells without
    // a value.
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"-", "-"}));
    EXPECT_FALSE(s.view->frame()->isBottomPanelShown());

    s.select("users");
    // Only the selected table is described. "Orders" keeps its dashes, which shows that a
    // selection does not fetch the details of the other rows.
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"-", "Active"}));
    EXPECT_EQ(columnTexts(s.table(), 2), QStringList({"-", "3"}));
    EXPECT_EQ(columnTexts(s.table(), 3), QStringList({"-", "2.0 KB"}));
    EXPECT_TRUE(s.view->frame()->isInspectorShown());
    EXPECT_TRUE(s.view->frame()->isBottomPanelShown());
    EXPECT_EQ(s.detail()->propertyValue("Billing Mode"), QString("PAY_PER_REQUEST"));
    EXPECT_EQ(s.detail()->propertyValue("Partition Key (HASH)"), QString("pk"));
    // A table without a sort key yields no value at all here, not an empty text or a dash.
    EXPECT_FALSE(s.detail()->propertyValue("Sort Key (RANGE)"));
    EXPECT_EQ(s.detail()->propertyValue("ARN"), QString::fromStdString(test::tableArnOf("users")));
    EXPECT_EQ(s.view->exportsPanel()->stack(0)->page(), ContentStack::Page::empty);
}

// The cells beside a name read the description cache: when the description arrives the table
// hears that the row changed, so that what it draws is the description and not "-".
TEST(DynamoDBTableListView, TheSelectedRowIsRedrawnWhenItsDescriptionArrives) {
    FakeDynamoDB aws;
    TableScreen s(aws);
    s.show();
    QAbstractItemModel* model = s.table()->model();
    // The spy is attached after the first load and before the selection, so the signals it holds
    // come from selecting the table and not from filling the list.
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    s.select("users");
    const int row = columnTexts(s.table(), 0).indexOf("users");
    ASSERT_GE(row, 0);
    bool told = false;
    // Arguments 0 and 1 of dataChanged are the top left and bottom right cells. One signal has to
    // cover columns 1 to 3 of the row by itself: for row 1, a range from (0,0) to (1,3) counts,
    // while (1,1) to (1,2) does not, nor would three signals of one cell each.
    for (const QList<QVariant>& signal : changed) {
        const QModelIndex first = signal.at(0).toModelIndex();
        const QModelIndex last = signal.at(1).toModelIndex();
        if (first.row() <= row && row <= last.row() && first.column() <= 1 && last.column() >= 3) told = true;
    }
    EXPECT_TRUE(told) << "no dataChanged covered the described row's Status, Items and Size";
    EXPECT_EQ(model->index(row, 1).data().toString(), "Active");
    EXPECT_EQ(model->index(row, 2).data().toString(), "3");
    EXPECT_EQ(model->index(row, 3).data().toString(), "2.0 KB");
}

// "Add" waits until the tags are known: until then a key cannot be checked against them.
TEST(DynamoDBTableListView, AddingATagWaitsUntilTheTagsAreKnown) {
    FakeDynamoDB aws;
    TableScreen s(aws);
    test::Gate gate;
    // The fake holds this answer back until the gate opens, which keeps the screen in the state
    // between asking for the tags and knowing them.
    aws.answerAfter("ListTagsOfResource", gate, 200, R"({"Tags": [{"Key": "env", "Value": "dev"}]})");
    s.show();
    // The selection is made directly because select() would also wait for the time-to-live read,
    // and this test waits for that only once the gate is open.
    s.vm()->setSelectedId("users");
    // This wait comes first because the next one dereferences the tag section, which has to exist
    // by then.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("ListTagsOfResource").size() == 1 && s.detail()->tagSection(); }));
    ASSERT_TRUE(waitUntil([&] { return s.vm()->isLoadingTags() && s.detail()->tagSection()->isLoading(); }));
    TagSection* tags = s.detail()->tagSection();
    tags->setEditorShown(true);
    // The key is the one in the held answer. "Add" is therefore off for two different reasons in
    // turn: first because the tags are unknown, later because the key is among them.
    tags->editor()->keyField()->setText("env");
    EXPECT_FALSE(tags->editor()->addButton()->isEnabled()) << "a key checked against tags not yet read";

    gate.open();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoadingTTL() && !aws.requestsOf("DescribeTimeToLive").empty(); }));
    EXPECT_FALSE(tags->isLoading());
    EXPECT_FALSE(tags->editor()->addButton()->isEnabled()) << "env is taken";
    // No value has been typed, so a free key is enough to turn "Add" on.
    tags->editor()->keyField()->setText("Team");
    EXPECT_TRUE(tags->editor()->addButton()->isEnabled());
}

TEST(DynamoDBTableListView, ExportsPanelListsExportsAndLinksBuckets) {
    FakeDynamoDB aws;
    TableScreen s(aws);
    // The list answer carries only ARNs. Status, bucket and time come from one DescribeExport for
    // each of them, which is why the route below builds its answer from the ARN in the request.
    aws.answer("ListExports", 200, R"({"ExportSummaries": [{"ExportArn": "arn:t/export/new"}, {"ExportArn": "arn:t/export/old"}]})");
    aws.route("DescribeExport", [](const test::RecordedRequest& request) {
        const std::string arn = request.json()["ExportArn"];
        json description = {{"ExportArn", arn}, {"ExportStatus", arn.ends_with("new") ? "IN_PROGRESS" : "FAILED"}};
        // Only the "new" export gets a bucket and a time. The "old" one leaves them out, so one
        // table shows both the filled cells and the dashes.
        if (arn.ends_with("new")) {
            description["S3Bucket"] = "exports-bucket";
            description["ExportTime"] = 1700000000;
        }
        return aws::HttpResponse{200, {}, json{{"ExportDescription", description}}.dump()};
    });
    s.show();
    s.select("users");
    SubTable* exports = s.view->exportsTable();
    // The first column shows the last part of the ARN, "new" for "arn:t/export/new"; the whole ARN
    // remains available as the cell's tooltip.
    EXPECT_EQ(columnTexts(exports, 0), QStringList({"new", "old"}));
    EXPECT_EQ(columnTexts(exports, 1), QStringList({"exports-bucket", "-"})) << "the link's text, read aloud";
    EXPECT_EQ(columnTexts(exports, 2), QStringList({"In Progress", "Failed"}));
    EXPECT_EQ(columnTexts(exports, 3).at(1), "-");
    // Neither description names an export type, so "Full" is what the column shows in its absence.
    EXPECT_EQ(columnTexts(exports, 4), QStringList({"Full", "Full"}));
    EXPECT_EQ(exports->model()->data(exports->model()->index(0, 0), Qt::ToolTipRole).toString(), "arn:t/export/new");
    // Only the first seven characters are compared, so text after the title in the tab does not
    // matter.
    EXPECT_EQ(s.view->exportsPanel()->tabText(0).left(7), "Exports");

    EXPECT_EQ(exports->cellControl(0, 1).text, "exports-bucket");
    EXPECT_FALSE(test::hasCellControl(exports, 1, 1));
    // The click does not open the bucket screen itself. It leaves a navigation request in the app,
    // naming the target screen and the bucket to select there.
    ASSERT_TRUE(test::clickCellControl(exports, 0, 1));
    ASSERT_TRUE(s.app.app->pendingNavigation().has_value());
    EXPECT_EQ(s.app.app->pendingNavigation()->navItem, NavigationItem::s3Buckets);
    EXPECT_EQ(s.app.app->pendingNavigation()->resourceIdentifier, "exports-bucket");

    s.view->refreshExportsButton()->click();
    // The first ListExports came with the selection, so the count of two belongs to the button.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("ListExports").size() == 2 && !s.vm()->isLoadingExports(); }));
}

TEST(DynamoDBTableListView, DeleteAsksFirstAndTimeToLiveSwitches) {
    FakeDynamoDB aws;
    TableScreen s(aws);
    aws.answer("DeleteTable", 200, "{}");
    aws.answer("UpdateTimeToLive", 200, "{}");
    s.show();
    s.select("users");

    EXPECT_EQ(s.detail()->ttlStatusLabel()->text(), "Disabled");
    s.detail()->ttlToggleButton()->click();
    EXPECT_TRUE(s.detail()->ttlInputRow()->isVisible());
    // Enabling needs an attribute name, so the button stays off while the field is empty.
    EXPECT_FALSE(s.detail()->enableTtlButton()->isEnabled());
    s.detail()->ttlAttributeField()->setText("  expiresAt \n");
    ASSERT_TRUE(s.detail()->enableTtlButton()->isEnabled());
    s.detail()->enableTtlButton()->click();
    // The view model's own state is awaited rather than the request, because the label and the
    // input row follow the state once the action has succeeded.
    ASSERT_TRUE(waitUntil([&] { return s.vm()->timeToLive().enabled && !s.vm()->isPerformingAction(); }));
    // The spaces and the line break around the name are trimmed before sending: "  expiresAt \n"
    // goes out as "expiresAt".
    EXPECT_EQ(aws.requestsOf("UpdateTimeToLive")[0].json()["TimeToLiveSpecification"],
              json({{"AttributeName", "expiresAt"}, {"Enabled", true}}));
    EXPECT_EQ(s.detail()->ttlStatusLabel()->text(), "Enabled");
    EXPECT_FALSE(s.detail()->ttlInputRow()->isVisible());
    EXPECT_TRUE(s.detail()->ttlAttributeField()->text().isEmpty());

    // The same button now takes the other path: with time to live on, it asks for confirmation
    // instead of opening the input row.
    s.detail()->ttlToggleButton()->click();
    QMessageBox* disable = s.detail()->confirmation();
    ASSERT_NE(disable, nullptr);
    EXPECT_EQ(disable->windowTitle(), "Disable TTL?");
    EXPECT_EQ(disable->informativeText(), "Are you sure you want to disable Time to Live on this table?");
    test::child<QPushButton>(disable, "confirmButton")->click();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->timeToLive().enabled && !s.vm()->isPerformingAction(); }));

    s.detail()->deleteButton()->click();
    // This confirmation belongs to the list view, although the button that opens it sits in the
    // inspector. The one for time to live above belongs to the inspector itself.
    QMessageBox* box = s.view->confirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Delete Table");
    EXPECT_EQ(box->informativeText(), "Are you sure you want to delete table \"users\"? This action cannot be undone.");
    test::child<QPushButton>(box, "confirmButton")->click();
    ASSERT_TRUE(waitUntil([&] { return !aws.requestsOf("DeleteTable").empty() && !s.vm()->isPerformingAction(); }));
    // The row disappears without another listing: ListTables is still counted once below, so the
    // view model removes the table from its own list.
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"Orders"}));
    EXPECT_FALSE(s.view->frame()->isInspectorShown());
    EXPECT_EQ(aws.requestsOf("ListTables").size(), 1u);
}

TEST(CreateDynamoDBTableSheet, BuildsTheRequestFromTheForm) {
    FakeDynamoDB aws;
    TableScreen s(aws);
    aws.answer("CreateTable", 200, "{}");
    s.show();
    s.view->createButton()->click();
    CreateDynamoDBTableSheet* sheet = s.view->createSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    sheet->tableNameField()->setText("  alpha\n");
    sheet->partitionKeyField()->setText(" id ");
    EXPECT_TRUE(sheet->defaultButton()->isEnabled());
    sheet->sortKeyToggle()->setChecked(true);
    EXPECT_FALSE(sheet->defaultButton()->isEnabled()) << "a sort key without name";
    sheet->sortKeyField()->setText("ts");
    // The typed name "ts" stays in the field. Switching the sort key off both lifts the demand for
    // a name and leaves the key out of params().
    sheet->sortKeyToggle()->setChecked(false);
    EXPECT_TRUE(sheet->defaultButton()->isEnabled());
    EXPECT_FALSE(sheet->params().sortKeyName) << "the hidden sort key is not sent";

    EXPECT_FALSE(sheet->readCapacityField()->isVisibleTo(sheet));
    sheet->billingModePicker()->setCurrentIndex(1);
    EXPECT_TRUE(sheet->readCapacityField()->isVisibleTo(sheet));
    EXPECT_EQ(sheet->readCapacityField()->text(), "5");
    sheet->readCapacityField()->setText("12");
    // Text that is no number does not block "Create". params() then has no write capacity, and the
    // request below carries 5 in its place.
    sheet->writeCapacityField()->setText("lots");

    sheet->addIndex();
    sheet->addIndex();
    sheet->addIndex();
    EXPECT_FALSE(sheet->defaultButton()->isEnabled()) << "indexes without names";
    // A card is removed by its widget and not by its position, so the first and third cards remain
    // and move up to entries 0 and 1.
    QWidget* middle = sheet->indexEntries()[1].card;
    sheet->removeIndex(middle);
    ASSERT_EQ(sheet->indexEntries().size(), 2u);
    for (const auto& entry : sheet->indexEntries()) {
        entry.indexName->setText(" byKey ");
        entry.partitionKeyName->setText("k");
    }
    // Entry 1 is the card added third. Choice 2 of the picker is sent as "INCLUDE".
    sheet->indexEntries()[1].projection->setCurrentIndex(2);
    ASSERT_TRUE(sheet->defaultButton()->isEnabled());

    const auto params = sheet->params();
    EXPECT_EQ(params.tableName, "alpha");
    EXPECT_EQ(params.partitionKeyName, "id");
    EXPECT_EQ(params.billingMode, "PROVISIONED");
    EXPECT_EQ(params.readCapacity, 12);
    // The unreadable capacity is absent rather than 0, which lets the request builder tell "not
    // given" from a number.
    EXPECT_FALSE(params.writeCapacity);
    ASSERT_EQ(params.globalSecondaryIndexes.size(), 2u);
    EXPECT_EQ(params.globalSecondaryIndexes[0].indexName, "byKey");
    EXPECT_EQ(params.globalSecondaryIndexes[1].projectionType, "INCLUDE");

    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return s.view->createSheet() == nullptr; })) << "a created table closes the sheet";
    EXPECT_EQ(aws.requestsOf("CreateTable")[0].json()["ProvisionedThroughput"],
              json({{"ReadCapacityUnits", 12}, {"WriteCapacityUnits", 5}}));
    // The fake's ListTables answer still names only "users" and "Orders", so "alpha" is added by
    // the screen itself. It lands after "Orders" because capitals sort before small letters.
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"Orders", "alpha", "users"}));
}

// The create sheet of the shown screen, for a table "alpha" keyed by the string "id", with `indexes`
// index cards not yet filled in; none when it did not open.
CreateDynamoDBTableSheet* openCreateSheet(TableScreen& s, int indexes) {
    s.view->createButton()->click();
    CreateDynamoDBTableSheet* sheet = s.view->createSheet();
    // A function with a result cannot use ASSERT, so null is returned and each caller asserts on
    // it.
    if (!sheet) return nullptr;
    sheet->tableNameField()->setText("alpha");
    sheet->partitionKeyField()->setText("id");
    for (int i = 0; i < indexes; ++i) sheet->addIndex();
    QCoreApplication::processEvents();  // the new cards show
    return sheet;
}

TEST(CreateDynamoDBTableSheet, AnIndexNameTheServiceRefusesKeepsCreateOffAndSaysWhy) {
    FakeDynamoDB aws;
    TableScreen s(aws);
    s.show();
    CreateDynamoDBTableSheet* sheet = openCreateSheet(s, 1);
    ASSERT_NE(sheet, nullptr);
    const CreateDynamoDBTableSheet::GSIEntry& entry = sheet->indexEntries()[0];
    // With the table's key and this key filled in, the index name is the only thing left that
    // decides whether "Create" is on.
    entry.partitionKeyName->setText("k");
    const QString why = "An index name has 3 to 255 characters, each a letter, a digit, \"_\", \".\" or \"-\".";
    // Acceptance and the message are separate: an empty name keeps "Create" off but shows no
    // complaint, since nothing has been entered yet.
    struct Case {
        QString name;
        bool accepted;
        bool problemShown;
    };
    // Length is judged after trimming: " ab " counts as two characters and is refused, " byKey "
    // as five and is accepted. A space inside the name stays and is refused. The limits are met
    // exactly: 255 characters pass, 256 do not. A letter outside ASCII is refused even in a name
    // of three characters.
    const Case cases[] = {
        {"", false, false},
        {"ab", false, true},
        {" ab ", false, true},
        {"abc", true, false},
        {" byKey ", true, false},
        {"by.key-1_x", true, false},
        {"by key", false, true},
        {"by/key", false, true},
        {QString::fromUtf8("b\xC3\xA4r"), false, true},
        {QString(255, 'x'), true, false},
        {QString(256, 'x'), false, true},
    };
    // All cases run on the same open sheet, so the message also has to go away again when a good
    // name follows a bad one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        entry.indexName->setText(c.name);
        EXPECT_EQ(sheet->defaultButton()->isEnabled(), c.accepted);
        EXPECT_EQ(entry.indexNameProblem->isVisibleTo(sheet), c.problemShown);
        if (c.problemShown) {
            EXPECT_EQ(entry.indexNameProblem->text(), why);
        }
    }
}

TEST(CreateDynamoDBTableSheet, AnAttributeKeyedAsTwoTypesKeepsCreateOffAndSaysWhy) {
    FakeDynamoDB aws;
    TableScreen s(aws);
    s.show();
    CreateDynamoDBTableSheet* sheet = openCreateSheet(s, 2);
    ASSERT_NE(sheet, nullptr);
    // The table is now keyed by "id" as String and "ts" as Number, and the second index by "other"
    // with its picker untouched, which is String. The cases vary only the first index against
    // these.
    sheet->sortKeyToggle()->setChecked(true);
    sheet->sortKeyField()->setText("ts");
    sheet->sortKeyTypePicker()->setCurrentIndex(1);  // Number
    const auto& first = sheet->indexEntries()[0];
    const auto& second = sheet->indexEntries()[1];
    first.indexName->setText("byFirst");
    second.indexName->setText("bySecond");
    second.partitionKeyName->setText("other");
    first.hasSortKey->setChecked(true);
    const QString rule = ": an attribute has one type in a table and all its indexes.";
    // The values are used as picker positions below, so their order must match the pickers: String
    // 0, Number 1, Binary 2.
    enum Type { String, Number, Binary };
    struct Case {
        QString partition;
        Type partitionType;
        QString sort;  // of the first index
        Type sortType;
        QString problem;  // empty: none
    };
    // The message names the type met first and then the conflicting one, going through the table's
    // keys before the indexes in order. With "ts" as String in the first index, the table's Number
    // comes first: "both a Number and a String". For "other", the first index's Number precedes
    // the second index's String.
    const Case cases[] = {
        {"id", String, "when", Number, ""},
        {"id", Binary, "when", Number, "\"id\" is both a String and a Binary key" + rule},
        {" id ", Number, "when", Number, "\"id\" is both a String and a Number key" + rule},
        {"ts", Number, "when", String, ""},
        {"ts", String, "when", String, "\"ts\" is both a Number and a String key" + rule},
        {"gb", Binary, "id", Number, "\"id\" is both a String and a Number key" + rule},
        {"gb", Binary, "other", Number, "\"other\" is both a Number and a String key" + rule},  // the second index's
        {"gb", Binary, "gb", Binary, ""},  // one name of one type: nothing to say about its type
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.partition + " / " + c.sort).toStdString());
        // The names first, then the types: a change of type alone is judged too.
        first.partitionKeyName->setText(c.partition);
        first.sortKeyName->setText(c.sort);
        first.partitionKeyType->setCurrentIndex(c.partitionType);
        first.sortKeyType->setCurrentIndex(c.sortType);
        // No error and an empty error compare alike here, so a case without a problem can be
        // written as "".
        EXPECT_EQ(sheet->errorText().value_or(QString()).toStdString(), c.problem.toStdString());
        if (!c.problem.isEmpty()) {
            // The helper returns an empty text when the message lies within the visible part of
            // the sheet, which two index cards could otherwise push out of sight.
            EXPECT_EQ(test::sheetMessageOutOfView(sheet), "") << "seen without scrolling";
        }
        EXPECT_EQ(sheet->defaultButton()->isEnabled(), c.problem.isEmpty());
    }

    // Giving the table's key the type the index gives it frees "Create".
    first.partitionKeyName->setText("id");
    first.partitionKeyType->setCurrentIndex(Binary);
    ASSERT_FALSE(sheet->defaultButton()->isEnabled());
    // Both uses of "id" are Binary after this, and "ts", "when" and "other" each occur once, so no
    // name is left with two types.
    sheet->partitionKeyTypePicker()->setCurrentIndex(Binary);
    first.sortKeyName->setText("when");
    EXPECT_EQ(sheet->errorText(), std::nullopt);
    EXPECT_TRUE(sheet->defaultButton()->isEnabled());
}

TEST(CreateDynamoDBTableSheet, CapacityTexts) {
    // The text must be a whole number from end to end: a sign is read, but a leading space or a
    // fraction gives no value. The range is not judged here, so 0 and -3 come back as numbers. The
    // last text has 20 digits, more than a 64-bit integer can hold, and gives no value instead of
    // a clipped one.
    const std::pair<QString, std::optional<std::int64_t>> cases[] = {
        {"12", 12}, {"-3", -3}, {"0", 0}, {"+7", 7}, {" 5", std::nullopt}, {"1.5", std::nullopt},
        {"", std::nullopt}, {"abc", std::nullopt}, {"99999999999999999999", std::nullopt},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(CreateDynamoDBTableSheet::capacityValue(text), value) << text.toStdString();
}

TEST(ExportDynamoDBTableSheet, SendsTrimmedInputsAndClosesOnceAccepted) {
    FakeDynamoDB aws;
    TableScreen s(aws);
    // The first attempt is refused, so the sheet has to stay open with the service's text and the
    // typed input.
    aws.answer("ExportTableToPointInTime", 400, test::dynamoError("PointInTimeRecoveryUnavailableException", "PITR off"));
    s.show();
    s.select("users");
    s.detail()->exportButton()->click();
    ExportDynamoDBTableSheet* sheet = s.detail()->exportSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    sheet->bucketField()->setText("  my-bucket \n");
    sheet->prefixField()->setText("   ");
    EXPECT_TRUE(sheet->defaultButton()->isEnabled());
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return sheet->errorText().has_value(); }));
    EXPECT_EQ(sheet->errorText(), QString("PITR off"));
    // The token is taken out and the rest compared as a whole, so an extra member would fail too.
    // The prefix of blanks trims to nothing, and no S3Prefix is sent for it.
    EXPECT_EQ(test::withoutToken(aws.requestsOf("ExportTableToPointInTime")[0], "ClientToken").json(),
              json({{"TableArn", test::tableArnOf("users")}, {"S3Bucket", "my-bucket"}, {"ExportFormat", "DYNAMODB_JSON"}}));

    // The same sheet is used again after the refusal. The bucket is not typed anew, yet the second
    // request must still carry it.
    aws.answer("ExportTableToPointInTime", 200, "{}");
    sheet->prefixField()->setText(" daily/ ");
    sheet->formatPicker()->setCurrentIndex(1);
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return s.detail()->exportSheet() == nullptr; }));
    EXPECT_EQ(test::withoutToken(aws.requestsOf("ExportTableToPointInTime")[1], "ClientToken").json(),
              json({{"TableArn", test::tableArnOf("users")}, {"S3Bucket", "my-bucket"}, {"S3Prefix", "daily/"},
                    {"ExportFormat", "ION"}}));
    // One listing came with the selection and one after the accepted export; the refused attempt
    // caused none.
    EXPECT_EQ(aws.requestsOf("ListExports").size(), 2u) << "the exports are read again";
}

}  // namespace
}  // namespace pelko

namespace pelko {
namespace {

TEST(DynamoDBTableListView, AChangeOfProfileClosesTheSheetsAndALateConfirmationSendsNothing) {
    FakeDynamoDB aws;
    TableScreen s(aws);
    aws.answer("DeleteTable", 200, "{}");
    s.show();
    s.select("users");
    s.detail()->exportButton()->click();
    ASSERT_NE(s.detail()->exportSheet(), nullptr);
    s.detail()->deleteButton()->click();
    // The change of profile may delete the box. A QPointer turns null in that case, where a plain
    // pointer would dangle.
    QPointer<QMessageBox> box = s.view->confirmation();
    ASSERT_NE(box, nullptr);

    // This switches the app's profile; it is not the fixture's select(), which picks a table.
    s.app.select("other");
    ASSERT_TRUE(waitUntil([&] { return s.detail()->exportSheet() == nullptr; })) << "the export sheet closes";
    EXPECT_EQ(s.vm()->selectedId(), QString());
    // Whether the box is gone or still there, no deletion may be sent, so the click is made only
    // if there is something to click.
    if (box) test::child<QPushButton>(box, "confirmButton")->click();
    // Pending work has to run before the check, or a request still on its way would be missed and
    // the empty list would prove nothing.
    test::drainAsync();
    EXPECT_TRUE(aws.requestsOf("DeleteTable").empty()) << "a confirmation of the old account sends nothing";
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoading(); }));
    // One listing for each profile: the one from show() and the one after the change.
    EXPECT_EQ(aws.requestsOf("ListTables").size(), 2u);
}

}  // namespace
}  // namespace pelko
