// The secret screen offscreen against a fake Secrets Manager: texts and columns, the value panel
// (reveal, table or text, copy, hide), the editor (validation strips, an untouched save, a refused
// save that keeps it open), the inspector's deletion and the create sheet.

#include "Pelko/viewmodels/secretsmanager/SecretsManagerSecretViewModel.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/ErrorBannerView.h"
#include "Pelko/views/frame/KeyValueEditorSheet.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/secretsmanager/CreateSecretSheet.h"
#include "Pelko/views/secretsmanager/SecretsManagerSecretDetailView.h"
#include "Pelko/views/secretsmanager/SecretsManagerSecretListView.h"
#include "Pelko/views/secretsmanager/SecretsManagerSecretValueTab.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "support/ui/PlatformAccessibility.h"
#include "support/ui/SubTableClicks.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/secretsmanager/StoredValueTestSupport.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>

namespace pelko {
namespace {

using test::columnTexts;
using test::RoutedFakeAws;
using test::SecretSpec;
using test::TestApp;
using test::waitUntil;

// The order matches no sort of the names: case-sensitive gives Zeta, api-key, db, and ignoring
// case gives api-key, db, Zeta. A check for db, Zeta, api-key therefore shows that the service's
// order was kept. Zeta sets neither a description nor rotation and supplies the dash and the
// Disabled badge.
const std::vector<SecretSpec> kSecrets = {
    {.name = "db", .description = "Orders database", .rotation = true},
    {.name = "Zeta"},
    {.name = "api-key", .description = "Partner API"},
};

// Joins a test app on the fake with the screen built on it. show() has to run first, because view
// is null until then and the accessors below go through it.
struct SecretScreen {
    explicit SecretScreen(RoutedFakeAws& aws) : app(aws) {}
    // The ASSERT macros return from the enclosing function, so this helper and reveal() must
    // return void. A failure ends the helper only, not the test that called it.
    void show() {
        // The factory hands back a general screen pointer. If it built another class for this
        // navigation item the cast gives null, which the next line reports.
        view.reset(dynamic_cast<SecretsManagerSecretListView*>(makeScreen(NavigationItem::secretsManagerSecrets, *app.app)));
        ASSERT_NE(view, nullptr) << "the secretsManagerSecrets screen must be the secret list";
        view->resize(1300, 800);
        view->show();
        // The list loads asynchronously, so the rows can be read only once the view model has
        // stopped loading.
        ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }));
    }
    // Selects first, because the panel reveals the selected secret, then waits for the value,
    // which arrives after the click has returned. It can be called again for the same secret once
    // the value has been hidden.
    void reveal(const QString& name) {
        vm()->setSelectedId(name);
        tab()->revealButton()->click();
        ASSERT_TRUE(waitUntil([&] { return tab()->isShowingRevealed(); }));
    }
    // Needs a revealed value, since the edit button belongs to a value shown as rows. The result
    // is null when no editor opened, so callers check it before use.
    KeyValueEditorSheet* edit() {
        tab()->editButton()->click();
        return tab()->editor();
    }
    SecretsManagerSecretViewModel* vm() const { return view->viewModel(); }
    ListScreenFrame* frame() const { return view->frame(); }
    QTableView* table() const { return view->frame()->tableView(); }
    SecretsManagerSecretValueTab* tab() const { return view->valueTab(); }

    // Declared before view, so it is destroyed after it: the screen never outlives the app it was
    // built on.
    TestApp app;
    std::unique_ptr<SecretsManagerSecretListView> view;
};

// Gives an empty list both for a hidden value and for an object without members. A test that must
// tell the two apart compares shownRows() with std::nullopt instead.
QStringList shownKeys(const StoredValuePanel& tab) {
    QStringList keys;
    // value_or returns a vector of its own, and the range-for keeps it alive for the whole loop,
    // although the optional it came from is already gone.
    for (const KeyValueRow& row : tab.shownRows().value_or(std::vector<KeyValueRow>{})) keys << row.key;
    return keys;
}

TEST(SecretsManagerSecretListView, TextsColumnsAndANameSortOnlyOnAHeaderClick) {
    RoutedFakeAws aws;
    test::serveSecrets(aws, kSecrets);
    SecretScreen s(aws);
    s.show();
    EXPECT_EQ(s.frame()->title(), "Secrets");
    EXPECT_EQ(s.frame()->searchField()->placeholderText(), "Search secrets...");
    QStringList headers;
    for (int c = 0; c < s.table()->model()->columnCount(); ++c)
        headers << s.table()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"Name", "Description", "Rotation", "Last Accessed", "Last Changed"}));
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"db", "Zeta", "api-key"})) << "the service's order";
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"Orders database", "-", "Partner API"}));
    EXPECT_EQ(columnTexts(s.table(), 3), QStringList({"-", "-", "-"}));
    // The rotation column is read through BadgeRole rather than as display text. If the role held
    // no badge, value() would give a default CellBadge and the comparisons below would fail. Row 0
    // is db and row 1 is Zeta only while nothing has been sorted.
    const auto badge = [&](int row) { return s.table()->model()->index(row, 2).data(BadgeRole).value<CellBadge>(); };
    EXPECT_EQ(badge(0).text, "Enabled");
    EXPECT_EQ(badge(0).color, systemColor(SystemColor::green));
    EXPECT_EQ(badge(1).text, "Disabled");
    EXPECT_EQ(badge(1).color, systemColor(SystemColor::gray));
    // Name, column 0, is left out because it is the one column the clicks below expect to sort.
    for (int column : {1, 2, 3, 4}) EXPECT_FALSE(s.view->tableModel()->isColumnSortable(column)) << column;

    // Either direction may come first, but the second click must give the exact reverse of the
    // first. For example db, api-key, Zeta followed by Zeta, api-key, db passes, while two equal
    // results fail.
    test::clickHeader(s.table(), 0);
    const QStringList once = columnTexts(s.table(), 0);
    test::clickHeader(s.table(), 0);
    const QStringList twice = columnTexts(s.table(), 0);
    const QStringList plain = {"Zeta", "api-key", "db"};  // case-sensitive: upper case first
    QStringList reversed(plain.rbegin(), plain.rend());
    EXPECT_TRUE((once == plain && twice == reversed) || (once == reversed && twice == plain)) << once.join(",").toStdString();

    EXPECT_DOUBLE_EQ(s.frame()->topRatio(), 0.5);
    // Half of 300 gives the top pane 150. The bottom pane gets 142, so 8 of the height belong to
    // neither pane.
    EXPECT_EQ(RatioSplitter::paneHeights(300, s.frame()->topRatio()), (RatioSplitter::PaneHeights{150, 142}));
}

TEST(SecretsManagerSecretListView, TheValuePanelRevealsCopiesAndHidesTheSelectedSecret) {
    RoutedFakeAws aws;
    // The members are stored as b, a, B, which differs from the order of the rows. That lets the
    // test tell a copy of the stored text from one rebuilt out of the sorted rows.
    const std::string stored = R"({"b":"2","a":"1","B":"x"})";
    test::serveSecrets(aws, kSecrets, stored);
    SecretScreen s(aws);
    s.show();
    // The bottom panel follows the selection: it stays closed until a secret is selected, and
    // selecting one opens it with the value still hidden.
    EXPECT_FALSE(s.frame()->isBottomPanelShown());
    s.vm()->setSelectedId("db");
    ASSERT_TRUE(s.frame()->isBottomPanelShown());
    EXPECT_EQ(s.tab()->tabText(0), "Secret Value");
    EXPECT_FALSE(s.tab()->isShowingRevealed());
    EXPECT_EQ(s.tab()->revealButton()->text(), "Reveal Value");
    EXPECT_TRUE(s.tab()->revealLockIcon()->isHidden());
    EXPECT_TRUE(aws.requestsOf("GetSecretValue").empty()) << "nothing is read before Reveal";

    s.reveal("db");
    // Rows are sorted by code point, so B (66) comes before a (97) and b (98).
    EXPECT_EQ(shownKeys(*s.tab()), QStringList({"B", "a", "b"}));
    EXPECT_EQ(s.tab()->valueTable()->model()->headerData(0, Qt::Horizontal).toString(), "Secret Key");
    EXPECT_EQ(s.tab()->valueTable()->model()->headerData(1, Qt::Horizontal).toString(), "Secret Value");
    EXPECT_TRUE(s.tab()->editButton()->isVisible());

    CopyButton* copy = s.tab()->copyButton();
    EXPECT_EQ(copy->text(), "Copy");
    copy->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromStdString(stored)) << "the JSON itself, not the rows";
    EXPECT_EQ(QApplication::clipboard()->mimeData()->data("x-kde-passwordManagerHint"), QByteArray("secret"))
        << "kept out of clipboard managers' history";
    // The label changes within the click itself, so it is read at once. It goes back on its own
    // later, which is why the next line waits.
    EXPECT_EQ(copy->text(), "Copied");
    EXPECT_TRUE(waitUntil([&] { return copy->text() == "Copy"; }));
    // Row 0 is the member B after sorting, so the value expected on the clipboard is x. The copied
    // mark belongs to this one cell and also goes away by itself.
    ASSERT_TRUE(test::clickCellControl(s.tab()->valueTable(), 0, 1));
    EXPECT_EQ(QApplication::clipboard()->text(), "x") << "a row's button copies that row's value";
    EXPECT_EQ(QApplication::clipboard()->mimeData()->data("x-kde-passwordManagerHint"), QByteArray("secret"));
    EXPECT_TRUE(s.tab()->valueTable()->isShowingCopied(0, 1));
    EXPECT_TRUE(waitUntil([&] { return !s.tab()->valueTable()->isShowingCopied(0, 1); }));

    s.tab()->hideButton()->click();
    EXPECT_FALSE(s.tab()->isShowingRevealed());
    // std::nullopt means that no value is shown at all, unlike an empty row list, which a revealed
    // empty object could give.
    EXPECT_EQ(s.tab()->shownRows(), std::nullopt);

    // The value was hidden just above, so it must be revealed again before the change of selection
    // has anything to hide.
    s.reveal("db");
    s.vm()->setSelectedId("api-key");
    EXPECT_FALSE(s.tab()->isShowingRevealed()) << "another selection hides the value";
}

// What a screen reader hears of a revealed value of many members: the table by its name, every
// row, the key and the value of a row, as the bridge reads them through QAccessible; and once the
// value is hidden, none of its rows.
TEST(SecretsManagerSecretListView, AScreenReaderHearsTheRevealedMembersAndNoneOnceHidden) {
    // Members are numbered 0 to 999 and padded to four digits, so sorting the keys as text keeps
    // the numeric order and row i holds member i. Without the padding KEY_10 would sort before
    // KEY_2.
    constexpr int kMembers = 1000;
    std::string stored = "{";
    for (int i = 0; i < kMembers; ++i) {
        char member[80];
        // The comma goes in front of each member but the first, so the object has no trailing
        // comma. The longest member takes 23 characters and the terminator, well within the
        // buffer.
        std::snprintf(member, sizeof member, "%s\"KEY_%04d\":\"value %d\"", i ? "," : "", i, i);
        stored += member;
    }
    stored += "}";
    RoutedFakeAws aws;
    test::serveSecrets(aws, kSecrets, stored);
    SecretScreen s(aws);
    s.show();
    ASSERT_TRUE(test::PlatformAccessibility::available());
    // Kept as a named object so that it lives until the end of the test; a temporary would be gone
    // before the interfaces below are queried.
    const test::PlatformAccessibility accessibility;
    ASSERT_TRUE(QAccessible::isActive());

    s.reveal("db");
    // Qt keeps the interface in its own cache, so the test must not delete it.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(s.tab()->valueTable());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_FALSE(table->state().invisible) << "the revealed table is hidden from a screen reader";
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->rowCount(), kMembers);
    EXPECT_EQ(cells->columnCount(), 2);
    // A missing cell gives a readable text instead of a null dereference, so it shows up as a
    // failed comparison that names the problem.
    const auto heard = [&](int row, int column) {
        QAccessibleInterface* cell = cells->cellAt(row, column);
        return cell ? cell->text(QAccessible::Name) : QStringLiteral("(no cell)");
    };
    EXPECT_EQ(heard(0, 0), "KEY_0000");
    EXPECT_EQ(heard(0, 1), "value 0");
    EXPECT_EQ(heard(kMembers - 1, 0), "KEY_0999");
    EXPECT_EQ(heard(kMembers - 1, 1), "value 999");
    // Rows 500 and 999 lie far below what fits into the window, so these checks also cover rows
    // that were never scrolled into view.
    EXPECT_EQ(heard(500, 1), "value 500");
    // The column title is reached from the cell, through its own list of header cells. Cell (0, 0)
    // is in the key column and must name exactly one title.
    QAccessibleInterface* header = cells->cellAt(0, 0);
    ASSERT_NE(header, nullptr);
    ASSERT_NE(header->tableCellInterface(), nullptr);
    const QList<QAccessibleInterface*> titles = header->tableCellInterface()->columnHeaderCells();
    ASSERT_EQ(titles.size(), 1);
    EXPECT_EQ(titles.front()->text(QAccessible::Name), "Secret Key");

    s.tab()->hideButton()->click();
    ASSERT_FALSE(s.tab()->isShowingRevealed());
    // This asks the same interface that was obtained before hiding, as a screen reader that kept
    // it would do.
    EXPECT_EQ(cells->rowCount(), 0) << "the hidden value's rows are still there for a screen reader";
}

// Being valid JSON is not enough for rows: an array and a quoted string parse, but have no members
// to edit. They are shown unchanged in the plain text view, and the edit button stays away.
TEST(SecretsManagerSecretListView, TextThatIsNoJsonObjectShowsAsTextWithoutEdit) {
    for (const std::string value : {"[1,2]", "\"lone\"", "", "plain text"}) {
        // Each value gets a fake and a screen of its own, so nothing revealed in one round is left
        // over in the next.
        RoutedFakeAws aws;
        test::serveSecrets(aws, kSecrets, value);
        SecretScreen s(aws);
        s.show();
        s.reveal("db");
        EXPECT_EQ(s.tab()->plainTextView()->toPlainText(), QString::fromStdString(value));
        EXPECT_TRUE(s.tab()->plainTextView()->isVisible()) << value;
        EXPECT_FALSE(s.tab()->editButton()->isVisible()) << value;
    }
    RoutedFakeAws aws;
    test::serveSecrets(aws, kSecrets);
    // Replaces the reply that serveSecrets set up for this operation. It carries SecretBinary and
    // no SecretString, so there is no text to show and the panel puts a fixed label in its place.
    aws.answer("GetSecretValue", 200, R"({"Name":"db","SecretBinary":"AAEC"})");
    SecretScreen s(aws);
    s.show();
    s.reveal("db");
    EXPECT_EQ(s.tab()->plainTextView()->toPlainText(), "[Binary data]");
    EXPECT_FALSE(s.tab()->editButton()->isVisible());
}

TEST(SecretsManagerSecretListView, TheEditorChecksKeysAndSavesUntouchedValuesAsTheyWere) {
    RoutedFakeAws aws;
    // Neither value is a JSON string. A save that simply wrote the field texts would store "5432"
    // and "1" in quotes and change both types.
    test::serveSecrets(aws, kSecrets, R"({"port":5432,"ssl":true})");
    SecretScreen s(aws);
    s.show();
    s.reveal("db");
    KeyValueEditorSheet* editor = s.edit();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->title(), "Edit Secret Value");
    EXPECT_EQ(editor->size(), QSize(600, 450));
    EXPECT_EQ(editor->rows().size(), 2u);
    EXPECT_EQ(editor->keyField(0)->text(), "port");
    EXPECT_EQ(editor->valueField(0)->text(), "5432");
    // The flag true appears as 1 in its field, so the field text alone cannot give back the
    // original. An untouched row has to be saved from the stored value.
    EXPECT_EQ(editor->valueField(1)->text(), "1");
    EXPECT_EQ(editor->removeButton(0)->toolTip(), "Remove row");
    EXPECT_TRUE(editor->defaultButton()->isEnabled());

    editor->addRowButton()->click();
    // isVisibleTo(editor) asks whether the strip would show if the editor did, so the answer does
    // not depend on the editor window itself being on screen.
    EXPECT_TRUE(editor->emptyKeysStrip()->isVisibleTo(editor));
    EXPECT_FALSE(editor->defaultButton()->isEnabled());
    // The trailing space does not make a new key: "port " counts as a duplicate of "port". Typing
    // it also clears the empty-key strip, so one strip gives way to the other.
    editor->keyField(2)->setText("port ");
    EXPECT_FALSE(editor->emptyKeysStrip()->isVisibleTo(editor));
    EXPECT_TRUE(editor->duplicateKeysStrip()->isVisibleTo(editor));
    EXPECT_EQ(test::child<QLabel>(editor->duplicateKeysStrip(), "stripText")->text(),
              "Duplicate keys are not allowed.");
    EXPECT_FALSE(editor->defaultButton()->isEnabled());
    // Taking out the added row leaves the two original ones, and saving is possible again without
    // any other change.
    editor->removeButton(2)->click();
    EXPECT_FALSE(editor->duplicateKeysStrip()->isVisibleTo(editor));
    EXPECT_TRUE(editor->defaultButton()->isEnabled());

    editor->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return s.tab()->editor() == nullptr; })) << "the editor closes once the save worked";
    ASSERT_EQ(aws.requestsOf("PutSecretValue").size(), 1u);
    // The token is removed so that the rest of the body can be compared as a whole, which would
    // also catch an unexpected extra field.
    EXPECT_EQ(test::withoutToken(aws.requestsOf("PutSecretValue")[0], "ClientRequestToken").json(),
              (nlohmann::json{{"SecretId", "db"}, {"SecretString", R"({"port":5432,"ssl":true})"}}))
        << "a number and a flag saved untouched keep their types";
    EXPECT_EQ(s.vm()->secretValue(), QStringLiteral(R"({"port":5432,"ssl":true})"));
}

TEST(SecretsManagerSecretListView, ARefusedSaveKeepsTheEditorOpenWithItsRows) {
    RoutedFakeAws aws;
    test::serveSecrets(aws, kSecrets, R"({"a":"1"})");
    // Only the write is refused. Listing and revealing still get the answers set up by
    // serveSecrets.
    aws.answer("PutSecretValue", 400, R"({"__type":"LimitExceededException","Message":"Too many versions"})");
    SecretScreen s(aws);
    s.show();
    s.reveal("db");
    KeyValueEditorSheet* editor = s.edit();
    ASSERT_NE(editor, nullptr);
    editor->valueField(0)->setText("edited");
    editor->addRowButton()->click();
    editor->keyField(1)->setText("new");
    editor->defaultButton()->click();
    // Waits for the end of the operation, not for the editor to close, because a refused save
    // leaves the editor open.
    ASSERT_TRUE(waitUntil([&] { return !editor->isRunningOperation(); }));
    ASSERT_EQ(s.tab()->editor(), editor) << "still open";
    EXPECT_EQ(editor->errorText(), QStringLiteral("Too many versions"));
    EXPECT_EQ(s.frame()->errorBanner()->message(), "Too many versions");
    EXPECT_EQ(editor->valueField(0)->text(), "edited");
    EXPECT_EQ(editor->keyField(1)->text(), "new");
    // The added row was given a key and no value, and it is sent with an empty string rather than
    // dropped.
    EXPECT_EQ(aws.requestsOf("PutSecretValue")[0].json().at("SecretString"), R"({"a":"edited","new":""})");
    EXPECT_EQ(s.vm()->secretValue(), QStringLiteral(R"({"a":"1"})")) << "the stored value is still shown";
    editor->reject();
}

// The save compares the secret with what was revealed before it writes. Here the reveal sees v1
// and the save finds v2, so nothing is written and the editor is filled with the newer value.
TEST(SecretsManagerSecretListView, ASaveOverARotatedSecretOffersTheNewerValueInTheEditor) {
    RoutedFakeAws aws;
    test::serveSecrets(aws, kSecrets);
    aws.answer("GetSecretValue", 200, test::secretValueJson(R"({"password":"old","user":"app"})", "v1"));
    SecretScreen s(aws);
    s.show();
    s.reveal("db");
    KeyValueEditorSheet* editor = s.edit();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->keyField(1)->text(), "user");
    editor->valueField(1)->setText("admin");

    // This has to come after the reveal and before the save: earlier, the editor would already
    // start from v2 and there would be no conflict to find.
    aws.answer("GetSecretValue", 200, test::secretValueJson(R"({"password":"rotated","user":"app"})", "v2"));
    editor->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !editor->isRunningOperation(); }));
    EXPECT_TRUE(aws.requestsOf("PutSecretValue").empty()) << "the old password is not written back";
    ASSERT_EQ(s.tab()->editor(), editor) << "still open";
    EXPECT_TRUE(editor->errorText().value_or("").contains("changed since it was revealed")) << editor->errorText().value_or("").toStdString();
    EXPECT_EQ(editor->valueField(0)->text(), "rotated") << "the editor offers the newer value";
    // The typed "admin" is replaced along with the other rows, so the edit has to be made again
    // below.
    EXPECT_EQ(editor->valueField(1)->text(), "app");
    EXPECT_EQ(shownKeys(*s.tab()), QStringList({"password", "user"}));

    editor->valueField(1)->setText("admin");
    // The second save starts from v2, which the fake still returns, so it goes through. The count
    // of one write covers both attempts.
    editor->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return s.tab()->editor() == nullptr; }));
    ASSERT_EQ(aws.requestsOf("PutSecretValue").size(), 1u);
    // The result joins the rotated password with the repeated edit; neither overwrites the other.
    EXPECT_EQ(aws.requestsOf("PutSecretValue")[0].json().at("SecretString"), R"({"password":"rotated","user":"admin"})");
}

TEST(SecretsManagerSecretListView, AnotherProfileClosesTheEditorAndSavesNothing) {
    RoutedFakeAws aws;
    test::serveSecrets(aws, kSecrets, R"({"a":"1"})");
    SecretScreen s(aws);
    s.show();
    s.reveal("db");
    // A QPointer turns null when the sheet is destroyed. A raw pointer would dangle and could not
    // be waited on.
    QPointer<KeyValueEditorSheet> editor = s.edit();
    ASSERT_NE(editor, nullptr);
    s.app.select("other");
    ASSERT_TRUE(waitUntil([&] { return editor.isNull(); }));
    EXPECT_FALSE(s.tab()->isShowingRevealed());
    EXPECT_TRUE(aws.requestsOf("PutSecretValue").empty());
}

TEST(SecretsManagerSecretListView, TheInspectorSchedulesADeletionAfterItsConfirmation) {
    RoutedFakeAws aws;
    test::serveSecrets(aws, kSecrets);
    SecretScreen s(aws);
    s.show();
    s.vm()->setSelectedId("db");
    SecretsManagerSecretDetailView* detail = s.view->detailView();
    EXPECT_EQ(detail->titleLabel()->text(), "db");
    EXPECT_EQ(test::found(detail->propertyRow("Description"), "the row \"Description\"")->value(), "Orders database");
    // A missing key ID still gets its row, with a dash, whereas a missing creation date further
    // down leaves out the row altogether.
    EXPECT_EQ(test::found(detail->propertyRow("KMS Key ID"), "the row \"KMS Key ID\"")->value(), "-");
    EXPECT_EQ(test::found(detail->propertyRow("ARN"), "the row \"ARN\"")->copyButton()->toolTip(), "Copy ARN");
    EXPECT_EQ(detail->propertyRow("Created"), nullptr) << "no date, no row";
    EXPECT_EQ(detail->rotationBadge()->text(), "Enabled");
    // Rotation is on for db but no function is given, so the Lambda row is present and holds a
    // dash.
    EXPECT_EQ(test::found(detail->propertyRow("Lambda ARN"), "the row \"Lambda ARN\"")->value(), "-");

    // The click returns while the question is still open, so the test can read the box and answer
    // it. Nothing is deleted until its confirm button is clicked.
    detail->deleteButton()->click();
    QMessageBox* box = detail->confirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Delete Secret");
    EXPECT_EQ(box->informativeText(), "This secret will be scheduled for deletion and recoverable for 30 days.");
    test::child<QPushButton>(box, "confirmButton")->click();
    // The first ListSecrets came from show(), so the second is the reload after the deletion.
    // Waiting for the action to end as well makes sure that the view model has finished.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("ListSecrets").size() == 2u && !s.vm()->isPerformingAction(); }));
    // at(0) throws when no request was sent, where operator[] on an empty list would be undefined.
    EXPECT_EQ(aws.requestsOf("DeleteSecret").at(0).json(),
              (nlohmann::json{{"SecretId", "db"}, {"RecoveryWindowInDays", 30}, {"ForceDeleteWithoutRecovery", false}}));
}

TEST(SecretsManagerSecretListView, TheCreateSheetClosesOnCreateAndAFailureShowsInTheBanner) {
    RoutedFakeAws aws;
    test::serveSecrets(aws, kSecrets);
    aws.answer("CreateSecret", 400, R"({"__type":"ResourceExistsException","Message":"The secret db already exists."})");
    SecretScreen s(aws);
    s.show();
    s.view->openCreateSheet();
    // The sheet is destroyed when it closes, and the QPointer lets the test see that happen.
    QPointer<CreateSecretSheet> sheet = s.view->createSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Create Secret");
    EXPECT_EQ(sheet->nameField()->placeholderText(), "Secret Name");
    EXPECT_EQ(sheet->descriptionField()->placeholderText(), "Description (optional)");
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    sheet->nameField()->setText("db");
    EXPECT_FALSE(sheet->defaultButton()->isEnabled()) << "a value is needed too";
    // A single space counts as a value. It is also expected unchanged in the request below, so
    // neither the check nor the save trims it.
    sheet->valueField()->setPlainText(" ");
    EXPECT_TRUE(sheet->defaultButton()->isEnabled()) << "nothing is trimmed";
    sheet->defaultButton()->click();
    EXPECT_TRUE(waitUntil([&] { return sheet.isNull(); })) << "closes at once";
    // Unlike the value editor, the sheet does not wait for the service. The refusal arrives after
    // it has closed, so the banner is where it can be seen.
    ASSERT_TRUE(waitUntil([&] { return s.vm()->errorMessage().has_value(); }));
    EXPECT_EQ(s.frame()->errorBanner()->message(), "The secret db already exists.");
    // The description was left empty, and the body has no Description member at all rather than an
    // empty one.
    EXPECT_EQ(test::withoutToken(aws.requestsOf("CreateSecret").at(0), "ClientRequestToken").json(),
              (nlohmann::json{{"Name", "db"}, {"SecretString", " "}, {"ForceOverwriteReplicaSecret", false}}));

    // The failed attempt had "db" typed in as the name; the new sheet must not bring it back.
    s.view->openCreateSheet();
    EXPECT_TRUE(s.view->createSheet()->nameField()->text().isEmpty()) << "every opening starts empty";
    s.view->createSheet()->reject();
}

}  // namespace
}  // namespace pelko
