// The key pair screen offscreen, against a fake EC2: columns and navigation by key name, the
// inspector and its delete confirmation, the create sheet with its one-time key (copy, save owner-
// only, a failed save, the close guard while the pair is created) and the import sheet (what is
// sent, files that are and are not UTF-8).

#include "Pelko/viewmodels/ec2/KeyPairViewModel.h"
#include "Pelko/views/ec2/KPCreateFormView.h"
#include "Pelko/views/ec2/KPImportFormView.h"
#include "Pelko/views/ec2/KeyPairDetailView.h"
#include "Pelko/views/ec2/KeyPairListView.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/ec2/AddressKeyTestSupport.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>
#include <unistd.h>

namespace pelko {
namespace {

using test::answerKeyPairActions;
using test::columnTexts;
using test::KeyPairSpec;
using test::RoutedFakeAws;
using test::TestApp;
using test::waitUntil;

// The order and the gaps matter to the tests: they read rows by index and expect exactly these
// three pairs. "Zeta" has no creation time and "build" has an empty type and fingerprint, which
// covers the "-" placeholders, and the capital Z tells a plain text sort from one that ignores
// case.
const std::vector<KeyPairSpec> kPairs = {
    {.id = "key-0c", .name = "deploy", .type = "ed25519", .fingerprint = "SHA256:c", .tags = {{"team", "ops"}}},
    {.id = "key-0a", .name = "Zeta", .type = "rsa", .fingerprint = "aa:bb", .createTime = std::nullopt},
    {.id = "key-0b", .name = "build", .type = "", .fingerprint = ""},
};

// Builds the app on construction and the screen only in show(), so a test can still change the
// app, for example set a pending navigation, before the view exists.
struct KeyPairScreen {
    explicit KeyPairScreen(RoutedFakeAws& aws) : app(aws) {}
    void show() {
        // The view comes from the same factory call that maps a navigation item to its screen. The
        // cast gives null if keyPairs ever leads to another type, and the next line reports that.
        view.reset(dynamic_cast<KeyPairListView*>(makeScreen(NavigationItem::keyPairs, *app.app)));
        ASSERT_NE(view, nullptr) << "the key pairs screen must be the key pair list";
        view->resize(1200, 700);
        view->show();
        // Rows, selection and request counts are only meaningful once the first load has ended.
        // That load is also the first of the DescribeKeyPairs requests counted further down.
        ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }));
    }
    QTableView* table() const { return view->frame()->tableView(); }
    KeyPairViewModel* vm() const { return view->viewModel(); }
    KeyPairDetailView* detail() const { return view->detailView(); }

    // Declared before the view, so it is destroyed after it; the view was built from a reference
    // to this app.
    TestApp app;
    std::unique_ptr<KeyPairListView> view;
};

template <typename Sheet>
bool closed(const QPointer<Sheet>& sheet) {
    // A QPointer turns null when its object is deleted, so this holds both for a sheet that was
    // deleted on closing and for one that is only hidden.
    return sheet.isNull() || !sheet->isVisible();
}

TEST(KeyPairListView, ShowsItsColumnsAndSortsByPlainText) {
    RoutedFakeAws aws;
    answerKeyPairActions(aws, kPairs);
    KeyPairScreen s(aws);
    s.show();
    EXPECT_EQ(s.view->windowTitle(), "Key Pairs");
    EXPECT_EQ(s.view->frame()->searchField()->placeholderText(), "Search key pairs...");
    EXPECT_EQ(s.view->createButton()->toolTip(), "Create key pair");
    EXPECT_EQ(s.view->importButton()->toolTip(), "Import key pair");
    QStringList headers;
    for (int c = 0; c < s.table()->model()->columnCount(); ++c)
        headers << s.table()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"Key Name", "Key Pair ID", "Type", "Fingerprint", "Created"}));
    EXPECT_EQ(s.table()->horizontalHeader()->sortIndicatorSection(), 0) << "the initial indicator: Key Name";
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"deploy", "Zeta", "build"})) << "the service's order";
    // The empty type of "build" is shown as a dash.
    EXPECT_EQ(columnTexts(s.table(), 2), QStringList({"ed25519", "rsa", "-"}));
    // Read before any header click, while row 1 is still "Zeta" and row 0 is "deploy", which has a
    // creation time.
    EXPECT_EQ(columnTexts(s.table(), 4)[1], "-") << "no creation time";
    EXPECT_NE(columnTexts(s.table(), 4)[0], "-");
    // The indicator already stands on Key Name although the rows are unsorted, so the first click
    // goes straight to descending: d, b, then Z, because capitals have lower character codes than
    // small letters.
    test::clickHeader(s.table(), 0);
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"deploy", "build", "Zeta"})) << "the shown order flips";
    test::clickHeader(s.table(), 0);
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"Zeta", "build", "deploy"})) << "capitals first";
    const QStringList before = columnTexts(s.table(), 0);
    test::clickHeader(s.table(), 4);
    EXPECT_EQ(columnTexts(s.table(), 0), before) << "Created does not sort";
}

TEST(KeyPairListView, CtrlCOnOneSelectedRowCopiesTheRowUnderTheHeaderNotOneCell) {
    RoutedFakeAws aws;
    answerKeyPairActions(aws, kPairs);
    KeyPairScreen s(aws);
    s.show();
    QTableView* table = s.table();
    const QAbstractItemModel* model = table->model();
    // Row 1 is "Zeta" in the service's order. The click goes to the viewport, whose coordinates
    // visualRect uses.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(model->index(1, 0)).center());
    ASSERT_EQ(s.vm()->selectedId(), "key-0a");
    // The clipboard is shared by the whole process, so a known text is put there first; without
    // it, content left over from elsewhere could hide a copy that did nothing.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    // Cells are joined by tabs and each line ends in a line break. The missing creation time is
    // copied as the dash that the table shows.
    EXPECT_EQ(QApplication::clipboard()->text(), "Key Name\tKey Pair ID\tType\tFingerprint\tCreated\n"
                                                 "Zeta\tkey-0a\trsa\taa:bb\t-\n");
}

TEST(KeyPairListView, ANavigationRequestSelectsThePairItNamesByKeyName) {
    struct Case {
        std::string identifier;
        QString selected;
    };
    // The second case passes a real pair id and still selects nothing: "key-0a" is compared with
    // key names, and no pair has that name.
    for (const Case& c : {Case{"Zeta", "key-0a"}, Case{"key-0a", ""}, Case{"missing", ""}}) {
        SCOPED_TRACE(c.identifier);
        RoutedFakeAws aws;
        answerKeyPairActions(aws, kPairs);
        KeyPairScreen s(aws);
        // Must come before show(), which builds the screen and waits for its load, so that the
        // request is already pending when the pairs arrive.
        s.app.app->setPendingNavigation(NavigationRequest{NavigationItem::keyPairs, c.identifier});
        s.show();
        EXPECT_EQ(s.vm()->selectedId(), c.selected);
        EXPECT_EQ(s.view->frame()->isInspectorShown(), !c.selected.isEmpty());
        EXPECT_FALSE(s.app.app->pendingNavigation().has_value()) << "cleared whether or not a pair matched";
    }
}

TEST(KeyPairDetailView, ShowsThePairAndDeletesItByIdAfterTheConfirmation) {
    RoutedFakeAws aws;
    answerKeyPairActions(aws, kPairs);
    KeyPairScreen s(aws);
    s.show();
    KeyPairDetailView& view = *s.detail();
    // "build" has no type and no fingerprint but does have a creation time: the first two rows
    // stay with a dash, while Created shows normally.
    s.vm()->setSelectedId("key-0b");
    EXPECT_EQ(view.titleLabel()->text(), "build");
    EXPECT_EQ(view.idLabel()->text(), "key-0b");
    EXPECT_EQ(test::found(view.propertyRow("Type"), "the row \"Type\"")->value(), "-");
    EXPECT_EQ(test::found(view.propertyRow("Fingerprint"), "the row \"Fingerprint\"")->value(), "-");
    EXPECT_TRUE(test::found(view.propertyRow("Created"), "the row \"Created\"")->isVisibleTo(&view));
    EXPECT_EQ(view.copyKeyPairIdButton()->toolTip(), "Copy Key Pair ID");
    EXPECT_EQ(view.copyKeyPairIdButton()->value(), "key-0b");
    // The same detail view is reused for the new selection, so a row hidden for one pair has to be
    // decided again for the next.
    s.vm()->setSelectedId("key-0a");
    EXPECT_FALSE(test::found(view.propertyRow("Created"), "the row \"Created\"")->isVisibleTo(&view))
        << "no creation time, no row";

    // Dereferencing the selection is valid here because key-0a was selected just above.
    EXPECT_EQ(KeyPairDetailView::deleteMessage(*s.vm()->selectedKeyPair()),
              "Are you sure you want to delete key pair \"Zeta\"? This action cannot be undone.");
    view.deleteButton()->click();
    // The box can be fetched right after click() returns, so the confirmation has to open without
    // blocking; a modal exec() would hold the test inside the click.
    QMessageBox* box = view.deleteConfirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Delete Key Pair?");
    box->reject();
    // Pending work is run before the check, since looking at once could miss a request that was
    // started but had not yet arrived.
    test::drainAsync();
    EXPECT_TRUE(aws.requestsOf("DeleteKeyPair").empty()) << "cancelling deletes nothing";
    // Opens a second confirmation directly, without the button; the first one was rejected. The
    // accepting button is found by its object name.
    view.confirmDelete();
    test::child<QPushButton>(view.deleteConfirmation(), "confirmButton")->click();
    // Waits for the end of the action and for the list to shrink from three pairs to two, because
    // the deletion finishes asynchronously.
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isPerformingAction() && s.vm()->keyPairs().size() == 2u; }));
    // The pair is identified by its id alone; the name field reads back empty.
    EXPECT_EQ(aws.requestsOf("DeleteKeyPair")[0].form("KeyPairId"), "key-0a");
    EXPECT_EQ(aws.requestsOf("DeleteKeyPair")[0].form("KeyName"), "");
    // The deleted pair was the selected one, so the inspector has nothing left to show.
    EXPECT_FALSE(s.view->frame()->isInspectorShown());
}

// The create sheet of a shown key pair screen.
struct CreateSheetTest {
    // The fake's answers must be set before this runs, because it loads the list and opens the
    // sheet. Tests check the sheet for null before they use it.
    explicit CreateSheetTest(RoutedFakeAws& aws) : screen(aws) {
        screen.show();
        screen.view->createButton()->click();
        sheet = screen.view->createSheet();
    }
    // Types a name, creates and waits until the key shows.
    void createAndShowKey(const QString& name) {
        sheet->nameField()->setText(name);
        // Return in the name field triggers the default button, so this also covers creating from
        // the keyboard.
        QTest::keyClick(sheet->nameField(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return sheet->isShowingKey(); })) << "the key never showed";
    }

    KeyPairScreen screen;
    // A guarded pointer, as the sheet may be deleted when it closes while the test still holds
    // this.
    QPointer<KPCreateFormView> sheet;
};

TEST(KPCreateFormView, SendsTheTrimmedNameAndChosenTypeAndShowsTheKeyOnce) {
    RoutedFakeAws aws;
    answerKeyPairActions(aws, kPairs);
    CreateSheetTest t(aws);
    ASSERT_NE(t.sheet, nullptr);
    KPCreateFormView& sheet = *t.sheet;
    EXPECT_EQ(sheet.title(), "Create Key Pair");
    EXPECT_EQ(sheet.typePicker()->currentText(), "ED25519");
    QStringList types;
    for (int i = 0; i < sheet.typePicker()->count(); ++i) types << sheet.typePicker()->itemText(i);
    EXPECT_EQ(types, QStringList({"ED25519", "RSA"}));
    // A name of blanks only counts as empty, so the button stays disabled for " \t " just as for
    // no text.
    for (const QString& blank : {QString(), QString(" \t ")}) {
        sheet.nameField()->setText(blank);
        EXPECT_FALSE(sheet.defaultButton()->isEnabled()) << "\"" << blank.toStdString() << "\"";
    }
    sheet.typePicker()->setCurrentIndex(1);
    // Only the outer blanks go: "  build server\t" is sent as "build server", with the inner space
    // kept.
    t.createAndShowKey("  build server\t");
    const auto sent = aws.requestsOf("CreateKeyPair");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].form("KeyName"), "build server");
    EXPECT_EQ(sent[0].form("KeyType"), "rsa");

    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.keyText()->toPlainText(), test::kPrivateKey);
    EXPECT_EQ(test::child<QLabel>(sheet.keyView(), "keyWarning")->text(),
              "This is the only time you can download the private key.");
    // The key appears in the same sheet: the form is hidden and the two buttons get new texts and
    // roles, Cancel becoming Close and the default button saving the key.
    EXPECT_FALSE(sheet.nameField()->isVisibleTo(&sheet));
    EXPECT_EQ(sheet.cancelButton()->text(), "Close");
    EXPECT_EQ(sheet.defaultButton()->text(), "Save to File");
    EXPECT_TRUE(sheet.defaultButton()->isEnabled());
    // One request from the first load and one after the creation, which does not wait for the
    // sheet to close.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("DescribeKeyPairs").size() == 2u; }))
        << "the list loads again behind the key";

    sheet.copyButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), test::kPrivateKey);
    EXPECT_EQ(sheet.copyButton()->text(), "Copied!");

    // The local reference may dangle after this key press, so the check goes through the guarded
    // pointer.
    QTest::keyClick(&sheet, Qt::Key_Escape);
    EXPECT_TRUE(closed(t.sheet)) << "Escape closes the key state";
}

TEST(KPCreateFormView, SavesExactlyTheKeyOwnerOnlyAndShowsAFailedSave) {
    RoutedFakeAws aws;
    answerKeyPairActions(aws, kPairs);
    CreateSheetTest t(aws);
    ASSERT_NE(t.sheet, nullptr);
    t.createAndShowKey(" deploy-2 ");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString suggested;
    QString target = dir.filePath("deploy-2.pem");
    // The chooser replaces the file dialog and captures target by reference, so assigning target
    // later changes the answer without setting a new chooser.
    t.sheet->setSavePathChooser([&](const QString& name) {
        suggested = name;
        return target;
    });

    QTest::keyClick(t.sheet, Qt::Key_Return);  // Return saves in the key state
    EXPECT_EQ(suggested, "deploy-2.pem") << "the trimmed name";
    EXPECT_EQ(test::readFile(target.toStdString()), test::kPrivateKey);
    struct stat st {};
    ASSERT_EQ(::stat(target.toLocal8Bit().constData(), &st), 0);
    // The mask removes the file type bits. 0600 leaves read and write (4 + 2) for the owner and
    // nothing for group and others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(t.sheet->errorText().has_value());

    // A folder that takes no new file: the error shows and the key stays. Root ignores folder
    // permissions, so there /proc, which takes no new file from anyone, stands in.
    QTemporaryDir readOnly;
    ASSERT_TRUE(readOnly.isValid());
    ASSERT_EQ(::chmod(readOnly.path().toLocal8Bit().constData(), 0555), 0);
    target = (::geteuid() == 0 ? QStringLiteral("/proc") : readOnly.path()) + QStringLiteral("/deploy-2.pem");
    // The folder's write permission is restored right after this call, before an ASSERT can leave
    // the test early.
    t.sheet->saveKeyMaterial();
    ::chmod(readOnly.path().toLocal8Bit().constData(), 0755);
    ASSERT_TRUE(t.sheet->errorText().has_value()) << "a failed save must say so";
    EXPECT_TRUE(t.sheet->isVisible());
    EXPECT_EQ(t.sheet->keyText()->toPlainText(), test::kPrivateKey);

    // Cancelling the save panel writes nothing and keeps the sheet as it is.
    t.sheet->setSavePathChooser([](const QString&) { return QString(); });
    // An empty path stands for a cancelled dialog.
    t.sheet->saveKeyMaterial();
    EXPECT_TRUE(t.sheet->isVisible());
    t.sheet->reject();
}

TEST(KPCreateFormView, NeitherCancelNorEscapeClosesTheSheetWhileThePairIsCreated) {
    RoutedFakeAws aws;
    answerKeyPairActions(aws, kPairs);
    test::Gate held;
    // Replaces the immediate answer set above with one that is held until the gate opens, which
    // keeps the sheet busy for as long as the test needs.
    aws.answerAfter("CreateKeyPair", held, 200, test::createKeyPairXml(test::kPrivateKey));
    // Opens the gate on every way out, including an ASSERT that returns early, so the held answer
    // is not left waiting. It is declared after the gate and so is destroyed while the gate still
    // exists. On the normal path the gate is opened twice.
    struct OpenOnExit {
        test::Gate& gate;
        ~OpenOnExit() { gate.open(); }
    } release{held};
    CreateSheetTest t(aws);
    ASSERT_NE(t.sheet, nullptr);
    t.sheet->nameField()->setText("deploy");
    t.sheet->defaultButton()->click();
    // From here on the creation is certainly under way, with its answer still held back.
    ASSERT_TRUE(waitUntil([&] { return !aws.requestsOf("CreateKeyPair").empty(); }));
    EXPECT_FALSE(t.sheet->cancelButton()->isEnabled());
    EXPECT_FALSE(t.sheet->defaultButton()->isEnabled());
    QTest::keyClick(t.sheet, Qt::Key_Escape);
    // Escape arrives as a key press and close() as a close event, so each way of closing is tried.
    t.sheet->close();
    ASSERT_FALSE(closed(t.sheet)) << "the key would be lost";
    held.open();
    ASSERT_TRUE(waitUntil([&] { return t.sheet->isShowingKey(); }));
    EXPECT_TRUE(t.sheet->cancelButton()->isEnabled());
    EXPECT_EQ(t.sheet->keyText()->toPlainText(), test::kPrivateKey);
    t.sheet->cancelButton()->click();
    EXPECT_TRUE(closed(t.sheet));
}

TEST(KPCreateFormView, AFailureKeepsTheFormAndASuccessWithoutKeyClosesAtOnce) {
    RoutedFakeAws aws;
    answerKeyPairActions(aws, kPairs);
    // Set after the general answers so that it takes the place of the successful CreateKeyPair.
    test::failAction(aws, "CreateKeyPair", 400, "InvalidKeyPair.Duplicate", "The keypair 'deploy' already exists.");
    CreateSheetTest t(aws);
    ASSERT_NE(t.sheet, nullptr);
    t.sheet->nameField()->setText("deploy");
    t.sheet->defaultButton()->click();
    // Waits for the busy state to end as well as for the error: a click on a disabled button does
    // nothing, and the retry below needs that click.
    ASSERT_TRUE(waitUntil([&] { return t.sheet->errorText().has_value() && !t.sheet->isBusy(); }));
    EXPECT_EQ(*t.sheet->errorText(), "The keypair 'deploy' already exists.");
    EXPECT_FALSE(t.sheet->isShowingKey());
    EXPECT_EQ(t.sheet->nameField()->text(), "deploy");

    // The pair is created but the answer carries no key text, so there is nothing to show and the
    // sheet closes instead of switching to the key state.
    aws.answer("CreateKeyPair", 200, test::createKeyPairXml(""));
    t.sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return closed(t.sheet); }));
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("DescribeKeyPairs").size() == 2u; }));
}

// The import sheet of a shown key pair screen.
struct ImportSheetTest {
    explicit ImportSheetTest(RoutedFakeAws& aws) : screen(aws) {
        screen.show();
        screen.view->importButton()->click();
        sheet = screen.view->importSheet();
    }
    KeyPairScreen screen;
    QPointer<KPImportFormView> sheet;
};

TEST(KPImportFormView, SendsTheTrimmedNameAndTheKeysBytesWithoutItsTrailingLineBreak) {
    RoutedFakeAws aws;
    answerKeyPairActions(aws, kPairs);
    // A refused import keeps the sheet open, so the test can look at the sent bytes and the kept
    // inputs before it tries again.
    test::failAction(aws, "ImportKeyPair", 400, "InvalidKey.Format", "Key is not in valid OpenSSH public key format");
    ImportSheetTest t(aws);
    ASSERT_NE(t.sheet, nullptr);
    EXPECT_EQ(t.sheet->title(), "Import Key Pair");
    struct Case {
        QString name;
        QString key;
        bool enabled;
    };
    // The key only has to be more than blanks: "x" enables the button, and judging the format is
    // left to the service.
    for (const Case& c : {Case{"", "ssh-ed25519 AAAA", false}, Case{" \t", "ssh-ed25519 AAAA", false},
                          Case{"laptop", " \n\n ", false}, Case{"laptop", "x", true}}) {
        t.sheet->nameField()->setText(c.name);
        t.sheet->keyEditor()->setPlainText(c.key);
        EXPECT_EQ(t.sheet->defaultButton()->isEnabled(), c.enabled) << c.name.toStdString() << "|" << c.key.toStdString();
    }
    // The two blanks before the comment and the final line break are there on purpose: the blanks
    // must be sent as typed, the line break must not.
    const QString line = "ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIMP1  me@laptop\n";
    t.sheet->nameField()->setText("  my laptop ");
    t.sheet->keyEditor()->setPlainText(line);
    QTest::keyClick(t.sheet->nameField(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return t.sheet->errorText().has_value() && !t.sheet->isBusy(); }));
    EXPECT_EQ(*t.sheet->errorText(), "Key is not in valid OpenSSH public key format");
    EXPECT_EQ(t.sheet->keyEditor()->toPlainText(), line) << "the inputs stay";
    const auto sent = aws.requestsOf("ImportKeyPair");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].form("KeyName"), "my laptop");
    // The key travels as Base64 of its bytes, so the expected value is encoded from the line
    // without its ending.
    EXPECT_EQ(sent[0].form("PublicKeyMaterial"),
              QByteArray("ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIMP1  me@laptop").toBase64().toStdString())
        << "no line break at the end; inner blanks unchanged";

    // Puts the successful answers back in place of the failure, so the same sheet with the same
    // inputs can succeed.
    test::answerKeyPairActions(aws, kPairs);
    t.sheet->defaultButton()->click();
    // Checked with no wait in between, so the error has to be cleared within the click itself and
    // not when the answer arrives.
    EXPECT_FALSE(t.sheet->errorText().has_value()) << "a new attempt clears the error line first";
    ASSERT_TRUE(waitUntil([&] { return closed(t.sheet); }));
    // One load at the start and one after the success; the refused attempt caused none.
    EXPECT_EQ(aws.requestsOf("DescribeKeyPairs").size(), 2u) << "the imported pair is listed after a load";
}

TEST(KPImportFormView, BrowseReplacesTheKeyWithAUtf8FileAndIgnoresAnythingElse) {
    RoutedFakeAws aws;
    answerKeyPairActions(aws, kPairs);
    ImportSheetTest t(aws);
    ASSERT_NE(t.sheet, nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file is closed, and its bytes flushed, when the local QFile is destroyed on return, so
    // the sheet can read it completely.
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QString good = write("id_ed25519.pub", "ssh-ed25519 AAAA k\xc3\xa4ytt\xc3\xa4j\xc3\xa4\n");
    // The same text with each ä as the single byte E4. In UTF-8 that byte starts a three-byte
    // sequence, and the "y" after it cannot continue one, so decoding fails.
    const QString latin1 = write("latin1.pub", "ssh-ed25519 AAAA k\xe4ytt\xe4j\xe4\n");
    QString chosen;
    t.sheet->setOpenPathChooser([&] { return chosen; });
    // A marker text: it shows that the cancelled and the undecodable choice leave the editor
    // alone, and that the good file replaces it instead of being appended.
    t.sheet->keyEditor()->setPlainText("typed before");

    chosen = "";  // cancelled
    t.sheet->browseButton()->click();
    EXPECT_EQ(t.sheet->keyEditor()->toPlainText(), "typed before");
    chosen = latin1;
    t.sheet->browseButton()->click();
    EXPECT_EQ(t.sheet->keyEditor()->toPlainText(), "typed before") << "not UTF-8: ignored";
    EXPECT_FALSE(t.sheet->errorText().has_value()) << "and nothing said";
    chosen = good;
    t.sheet->browseButton()->click();
    // The file's line break stays in the editor; it is dropped only when the key is sent.
    EXPECT_EQ(t.sheet->keyEditor()->toPlainText(), QString::fromUtf8("ssh-ed25519 AAAA k\xc3\xa4ytt\xc3\xa4j\xc3\xa4\n"))
        << "the whole file as read, not trimmed";
    t.sheet->reject();
}

}  // namespace
}  // namespace pelko
