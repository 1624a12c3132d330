// The parameter screen offscreen against a fake SSM: texts, columns and type badges, the value
// panel's lock for a SecureString and its save through the editor with the parameter's type and
// key, the inspector's rows and deletion, and the create sheet with its type picker.

#include "Pelko/viewmodels/ssm/SSMParameterViewModel.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/ErrorBannerView.h"
#include "Pelko/views/frame/KeyValueEditorSheet.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "Pelko/views/ssm/CreateSSMParameterSheet.h"
#include "Pelko/views/ssm/SSMParameterDetailView.h"
#include "Pelko/views/ssm/SSMParameterListView.h"
#include "Pelko/views/ssm/SSMParameterValueTab.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/secretsmanager/StoredValueTestSupport.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace pelko {
namespace {

using test::columnTexts;
using test::RoutedFakeAws;
using test::SSMParameterSpec;
using test::TestApp;
using test::waitUntil;

// One parameter for each type the screen knows, in the order the rows are expected, so tests
// address them as rows 0 to 2. "/app/mode" sets no type and is expected as "String"; a spec
// without a version shows as 1. "/app/db" alone has a key and version 3, which lets a test tell
// carried-over values from defaults.
const std::vector<SSMParameterSpec> kParameters = {
    {.name = "/app/db", .type = "SecureString", .keyId = "alias/app-key", .version = 3},
    {.name = "/app/hosts", .type = "StringList"},
    {.name = "/app/mode"},
};

// Ties a test application to the screen under test. The view is null until show() has run, so the
// accessors may be called only after it. Members are destroyed in reverse order, so the view goes
// before the app it was built on.
struct ParameterScreen {
    explicit ParameterScreen(RoutedFakeAws& aws) : app(aws) {}
    void show() {
        // The factory returns a general type, and the cast yields null if it built another screen.
        // The checks sit in a void function rather than the constructor because gtest's ASSERT
        // macros expand to a return.
        view.reset(dynamic_cast<SSMParameterListView*>(makeScreen(NavigationItem::ssmParameters, *app.app)));
        ASSERT_NE(view, nullptr) << "the ssmParameters screen must be the parameter list";
        view->resize(1300, 800);
        view->show();
        // The list loads asynchronously; the tests read the table straight after show(), so the
        // load has to be over here.
        ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }));
    }
    SSMParameterViewModel* vm() const { return view->viewModel(); }
    ListScreenFrame* frame() const { return view->frame(); }
    QTableView* table() const { return view->frame()->tableView(); }
    SSMParameterValueTab* tab() const { return view->valueTab(); }

    TestApp app;
    std::unique_ptr<SSMParameterListView> view;
};

TEST(SSMParameterListView, TextsColumnsAndTypeBadges) {
    RoutedFakeAws aws;
    test::serveParameters(aws, kParameters);
    ParameterScreen s(aws);
    s.show();
    EXPECT_EQ(s.frame()->title(), "Parameters");
    EXPECT_EQ(s.frame()->searchField()->placeholderText(), "Search parameters...");
    QStringList headers;
    // Collecting every header, rather than comparing five by index, makes an added or missing
    // column fail as well.
    for (int c = 0; c < s.table()->model()->columnCount(); ++c)
        headers << s.table()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"Name", "Type", "Tier", "Version", "Last Modified"}));
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"/app/db", "/app/hosts", "/app/mode"}));
    EXPECT_EQ(columnTexts(s.table(), 3), QStringList({"3", "1", "1"}));
    EXPECT_EQ(columnTexts(s.table(), 4), QStringList({"-", "-", "-"}));
    // Row, text and colour expected for each type. Row 2 comes from the spec that names no type.
    const struct {
        int row;
        QString text;
        SystemColor color;
    } badges[] = {{0, "SecureString", SystemColor::orange}, {1, "StringList", SystemColor::purple}, {2, "String", SystemColor::blue}};
    for (const auto& b : badges) {
        // QVariant hands back a default-constructed CellBadge when the role holds none, so a
        // missing badge reaches the comparisons below instead of crashing.
        const auto badge = s.table()->model()->index(b.row, 1).data(BadgeRole).value<CellBadge>();
        EXPECT_EQ(badge.text, b.text);
        EXPECT_EQ(badge.color, systemColor(b.color)) << b.text.toStdString();
        EXPECT_EQ(badge.style, CellBadge::Style::capsule);
    }
    EXPECT_TRUE(s.view->tableModel()->isColumnSortable(0));
    for (int column : {1, 2, 3, 4}) EXPECT_FALSE(s.view->tableModel()->isColumnSortable(column)) << column;
}

TEST(SSMParameterListView, ASecureStringIsRevealedUnderALockAndSavedWithItsTypeAndKey) {
    RoutedFakeAws aws;
    // The stored value is a JSON object with a single key, which is why the panel can show it as a
    // Key/Value table and the editor has a value field 0.
    test::serveParameters(aws, kParameters, R"({"password":"hunter2"})");
    ParameterScreen s(aws);
    s.show();
    // A plain String goes first with the lock hidden, so the visible lock after the next selection
    // must come from the change of type. isHidden() reads the widget's own flag and does not
    // depend on its parents being visible.
    s.vm()->setSelectedId("/app/mode");
    EXPECT_TRUE(s.tab()->revealLockIcon()->isHidden());
    s.vm()->setSelectedId("/app/db");
    EXPECT_FALSE(s.tab()->revealLockIcon()->isHidden());
    EXPECT_EQ(s.tab()->tabText(0), "Parameter Value");
    // The value arrives asynchronously, and the table, copy and edit steps below all work on the
    // revealed value.
    s.tab()->revealButton()->click();
    ASSERT_TRUE(waitUntil([&] { return s.tab()->isShowingRevealed(); }));
    EXPECT_EQ(s.tab()->valueTable()->model()->headerData(0, Qt::Horizontal).toString(), "Key");
    EXPECT_EQ(s.tab()->valueTable()->model()->headerData(1, Qt::Horizontal).toString(), "Value");
    // Copy takes the whole stored text, not the cells of the table.
    s.tab()->copyButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), R"({"password":"hunter2"})");
    // Clipboard managers such as KDE's Klipper read this MIME entry and keep text marked "secret"
    // out of their history.
    EXPECT_EQ(QApplication::clipboard()->mimeData()->data("x-kde-passwordManagerHint"), QByteArray("secret"))
        << "a SecureString is copied as a secret";

    s.tab()->editButton()->click();
    KeyValueEditorSheet* editor = s.tab()->editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->title(), "Edit Parameter Value");
    // Only the value of the first row changes; its key "password" stays. The slash is there to be
    // seen again, escaped, in the text that is saved.
    editor->valueField(0)->setText("s3cret/2");
    editor->defaultButton()->click();
    // The tab's pointer becomes null once the editor has closed, so the local one must not be used
    // after this line.
    ASSERT_TRUE(waitUntil([&] { return s.tab()->editor() == nullptr; }));
    // Whole objects are compared, so a missing or extra field fails. Type and KeyId are carried
    // over from the selected parameter, and Overwrite is true because it already exists. The value
    // is compared as text: s3cret/2 is written as s3cret\/2, which JSON reads as the same string.
    EXPECT_EQ(aws.requestsOf("PutParameter").at(0).json(), (nlohmann::json{{"Name", "/app/db"},
                                                                             {"Value", R"({"password":"s3cret\/2"})"},
                                                                             {"Type", "SecureString"},
                                                                             {"KeyId", "alias/app-key"},
                                                                             {"Overwrite", true}}));
    // After the save the view model holds exactly the text that was sent, escape included.
    EXPECT_EQ(s.vm()->parameterValue(), QStringLiteral(R"({"password":"s3cret\/2"})"));
}

TEST(SSMParameterListView, TheInspectorShowsTheParameterAndDeletesAfterItsConfirmation) {
    RoutedFakeAws aws;
    test::serveParameters(aws, kParameters);
    ParameterScreen s(aws);
    s.show();
    s.vm()->setSelectedId("/app/db");
    SSMParameterDetailView* detail = s.view->detailView();
    EXPECT_EQ(detail->titleLabel()->text(), "/app/db");
    EXPECT_EQ(detail->typeBadge()->text(), "SecureString");
    for (const auto& [label, value] : std::vector<std::pair<QString, QString>>{
             {"Type", "SecureString"}, {"Tier", "Standard"}, {"Version", "3"}, {"Description", "-"}, {"Data Type", "-"}})
        EXPECT_EQ(test::found(detail->propertyRow(label), "the row looked up")->value(), value) << label.toStdString();
    // A parameter without a modification date gets no row at all, while a missing description is
    // shown as "-".
    EXPECT_EQ(detail->propertyRow("Last Modified"), nullptr);
    EXPECT_EQ(test::found(detail->propertyRow("ARN"), "the row \"ARN\"")->copyButton()->toolTip(), "Copy ARN");

    // The button merely opens the confirmation; the request waits for the confirm button below.
    detail->deleteButton()->click();
    QMessageBox* box = detail->confirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Delete Parameter");
    EXPECT_EQ(box->informativeText(), "Are you sure you want to delete this parameter? This action cannot be undone.");
    test::child<QPushButton>(box, "confirmButton")->click();
    // The first DescribeParameters is the load from show(), the second the reload after the
    // deletion. The count rises as soon as the reload is sent, so the end of the action is awaited
    // too.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("DescribeParameters").size() == 2u && !s.vm()->isPerformingAction(); }));
    EXPECT_EQ(aws.requestsOf("DeleteParameter").at(0).json(), (nlohmann::json{{"Name", "/app/db"}}));
}

TEST(SSMParameterListView, TheCreateSheetSendsTheChosenTypeAndAnExistingNameShowsInTheBanner) {
    RoutedFakeAws aws;
    test::serveParameters(aws, kParameters);
    // Given after serveParameters, this refusal is the answer PutParameter gets.
    aws.answer("PutParameter", 400,
               R"({"__type":"ParameterAlreadyExists","message":"The parameter already exists. To overwrite this value, set the overwrite option in the request to true."})");
    ParameterScreen s(aws);
    s.show();
    s.view->openCreateSheet();
    // The sheet is destroyed after it is submitted. QPointer turns null at that moment, so the
    // wait below can detect it without touching a dangling pointer.
    QPointer<CreateSSMParameterSheet> sheet = s.view->createSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Create Parameter");
    QStringList types;
    for (int i = 0; i < sheet->typePicker()->count(); ++i) types << sheet->typePicker()->itemText(i);
    EXPECT_EQ(types, QStringList({"String", "StringList", "SecureString"}));
    EXPECT_EQ(sheet->typePicker()->currentText(), "String");
    sheet->nameField()->setText("/app/db");
    sheet->valueField()->setPlainText("v");
    sheet->descriptionField()->setText("why");
    // Index 2 is SecureString, by the order checked above.
    sheet->typePicker()->setCurrentIndex(2);
    sheet->defaultButton()->click();
    EXPECT_TRUE(waitUntil([&] { return sheet.isNull(); }));
    // The sheet closes although the request is refused; the error reaches the view model and is
    // shown over the list.
    ASSERT_TRUE(waitUntil([&] { return s.vm()->errorMessage().has_value(); }));
    EXPECT_EQ(s.frame()->errorBanner()->message(),
              "The parameter already exists. To overwrite this value, set the overwrite option in the request to true.");
    // Overwrite is false here, unlike when editing, so creating cannot replace an existing
    // parameter. The description is sent because it was filled in, and no KeyId appears even for a
    // SecureString.
    EXPECT_EQ(aws.requestsOf("PutParameter").at(0).json(), (nlohmann::json{{"Name", "/app/db"},
                                                                             {"Value", "v"},
                                                                             {"Type", "SecureString"},
                                                                             {"Description", "why"},
                                                                             {"Overwrite", false}}));
    EXPECT_EQ(s.vm()->parameters().size(), kParameters.size());

    // The last sheet was left on SecureString; a new one must not inherit that choice.
    s.view->openCreateSheet();
    EXPECT_EQ(s.view->createSheet()->typePicker()->currentText(), "String") << "every opening starts from String";
    s.view->createSheet()->reject();
}

}  // namespace
}  // namespace pelko
