// The multi-line editors and views of the screens as a user meets them, over a fake account: what a
// user copies out of them (Select All + Copy) and what a screen reader reads of them is the text as
// the service gave it or as the user put it in, and what an editor sends is that text too. A
// no-break space, a line separator, a tab and a 300 KB line all leave as they came.

#include "Pelko/viewmodels/ec2/KeyPairViewModel.h"
#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/viewmodels/lambda/LambdaViewModel.h"
#include "Pelko/viewmodels/secretsmanager/SecretsManagerSecretViewModel.h"
#include "Pelko/viewmodels/ssm/SSMParameterViewModel.h"
#include "Pelko/views/ec2/EC2ActionButtons.h"
#include "Pelko/views/ec2/KPCreateFormView.h"
#include "Pelko/views/ec2/KPImportFormView.h"
#include "Pelko/views/ec2/KeyPairListView.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/iam/CreateIAMRoleSheet.h"
#include "Pelko/views/iam/IAMRoleListView.h"
#include "Pelko/views/lambda/InvokeFunctionSheet.h"
#include "Pelko/views/lambda/LambdaActionButtons.h"
#include "Pelko/views/lambda/LambdaDetailView.h"
#include "Pelko/views/lambda/LambdaListView.h"
#include "Pelko/views/secretsmanager/SecretsManagerSecretListView.h"
#include "Pelko/views/secretsmanager/SecretsManagerSecretValueTab.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "Pelko/views/ssm/SSMParameterListView.h"
#include "Pelko/views/ssm/SSMParameterValueTab.h"
#include "support/ui/SameText.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/ec2/AddressKeyTestSupport.h"
#include "viewmodels/lambda/LambdaTestSupport.h"
#include "viewmodels/secretsmanager/StoredValueTestSupport.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace pelko {
namespace {

using test::RoutedFakeAws;
using test::sameText;
using test::TestApp;
using test::waitUntil;

// What a service gives or a user pastes: the characters a plain-text copy of the toolkit changes,
// and a line far beyond what a view lays out at once.
QString awkwardText() {
    QString line;
    // Each pass adds 12 characters, so 25,600 passes give exactly 307,200 and the string never
    // outgrows the reserve.
    line.reserve(300 * 1024);
    while (line.size() < 300 * 1024) line += QStringLiteral("Zm9vYmFyYmF6");
    // QTextDocument::toPlainText gives U+00A0 as a space and U+2028 as a newline, so an editor
    // relying on it would fail the comparison. The only real newline stands before the long run.
    return QStringLiteral("{\"note\": \"no\u00A0break\u2028line separator\tand a tab\",\n\"blob\": \"") + line +
           QStringLiteral("\"}");
}

// An editor as the user meets it. `send`, for an editor whose text goes to the service, sends it and
// gives what went out.
struct Opened {
    // Belongs to the widgets under `screen`, so it is valid only while that is held and its sheet
    // is open.
    QPlainTextEdit* editor = nullptr;
    // Left empty by the openers of views that only show text; the test then skips both the paste
    // and the sending.
    std::function<QString()> send;
    std::shared_ptr<QWidget> screen;
};

// Null when the factory makes a screen of another type, which callers must check. The screen has
// no parent, so the shared pointer alone keeps it alive.
template <typename View>
std::shared_ptr<View> shownScreen(TestApp& app, NavigationItem item) {
    std::shared_ptr<View> view(dynamic_cast<View*>(makeScreen(item, *app.app)));
    if (view) {
        view->resize(1300, 800);
        view->show();
    }
    return view;
}

// Holds references only, so it can be passed by value, but whatever outlives an opener must point
// at the fake itself and not at this struct.
struct Fixture {
    RoutedFakeAws& aws;
    TestApp& app;
    const QString& text;
};

std::string utf8(const QString& text) { return text.toStdString(); }

// A stored value's screen, its one row selected and its value revealed.
template <typename View>
void revealedValue(Fixture f, Opened& opened, NavigationItem item, const QString& id) {
    auto view = shownScreen<View>(f.app, item);
    ASSERT_NE(view, nullptr);
    // The row is chosen only after the load has ended, when the list holds it.
    ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }));
    view->viewModel()->setSelectedId(id);
    view->valueTab()->revealButton()->click();
    // The value arrives some time after the click, so the editor is taken once it shows the
    // revealed text.
    ASSERT_TRUE(waitUntil([&] { return view->valueTab()->isShowingRevealed(); }));
    opened.editor = view->valueTab()->plainTextView();
    opened.screen = view;
}

void revealedSecret(Fixture f, Opened& opened) {
    // The answers are set before the screen is made, because the screen starts loading by itself.
    test::serveSecrets(f.aws, {{.name = "db"}}, utf8(f.text));
    revealedValue<SecretsManagerSecretListView>(f, opened, NavigationItem::secretsManagerSecrets, QStringLiteral("db"));
}

void revealedParameter(Fixture f, Opened& opened) {
    test::serveParameters(f.aws, {{.name = "/app/mode"}}, utf8(f.text));
    revealedValue<SSMParameterListView>(f, opened, NavigationItem::ssmParameters, QStringLiteral("/app/mode"));
}

void consoleOutput(Fixture f, Opened& opened) {
    auto sheet = std::make_shared<ConsoleOutputView>(QStringLiteral("web-1"));
    sheet->setOutput(f.text);
    sheet->show();
    // Makes sure the view shows text, not another of its states, before the editor is looked up.
    ASSERT_EQ(sheet->content(), ConsoleOutputView::Content::text);
    opened.editor = sheet->findChild<QPlainTextEdit*>();
    opened.screen = sheet;
}

// GoogleTest's fatal assertions need a function returning void, so a missing screen is handed back
// as null for the caller to assert.
std::shared_ptr<KeyPairListView> keyPairScreen(Fixture f) {
    test::answerKeyPairActions(f.aws, {});
    auto view = shownScreen<KeyPairListView>(f.app, NavigationItem::keyPairs);
    if (view) waitUntil([&] { return !view->viewModel()->isLoading(); });
    return view;
}

void createdPrivateKey(Fixture f, Opened& opened) {
    auto view = keyPairScreen(f);
    ASSERT_NE(view, nullptr);
    f.aws.answer("CreateKeyPair", 200, test::createKeyPairXml(utf8(f.text)));
    // The screen is the sheet's parent and owns it, so keeping the screen in `opened` keeps the
    // sheet and its editor too.
    auto* sheet = new KPCreateFormView(view->viewModel(), view.get());
    sheet->open();
    sheet->nameField()->setText(QStringLiteral("deploy"));
    sheet->defaultButton()->click();
    // The key is in the answer to the request, so its text widget is read only after the sheet has
    // switched to showing it.
    ASSERT_TRUE(waitUntil([&] { return sheet->isShowingKey(); }));
    opened.editor = sheet->keyText();
    opened.screen = view;
}

// Presses the sheet's default button and gives what the last `operation` request carried
// (`carried`), once one went out and the sheet is `settled`.
template <typename Sheet>
std::function<QString()> sendingThrough(RoutedFakeAws* aws, QPointer<Sheet> sheet, std::string operation,
                                        std::function<QString(const test::RecordedRequest&)> carried,
                                        std::function<bool(Sheet&)> settled = [](Sheet&) { return true; }) {
    // Captures by value, since the function runs long after the opener has returned. The fake is
    // held by pointer and must outlive it.
    return [=]() -> QString {
        // The QPointer turns null when the sheet is deleted. The bracketed texts can't equal the
        // expected one, so the comparison fails and names the reason.
        if (!sheet) return QStringLiteral("(the sheet is gone)");
        sheet->defaultButton()->click();
        // A sheet that closes on success is deleted with it, so a gone sheet is settled too.
        if (!waitUntil([&] { return !aws->requestsOf(operation).empty() && (!sheet || settled(*sheet)); }))
            return QStringLiteral("(nothing sent)");
        // The wait has ensured at least one such request, so back() has an element to give.
        return carried(aws->requestsOf(operation).back());
    };
}

void importedPublicKey(Fixture f, Opened& opened) {
    auto view = keyPairScreen(f);
    ASSERT_NE(view, nullptr);
    QPointer<KPImportFormView> sheet = new KPImportFormView(view->viewModel(), view.get());
    sheet->open();
    sheet->nameField()->setText(QStringLiteral("laptop"));
    opened.editor = sheet->keyEditor();
    opened.screen = view;
    // The form field carries the key as Base64 of its UTF-8 bytes, so both steps are undone before
    // the comparison. The default `settled` applies: the request going out is enough.
    opened.send = sendingThrough(&f.aws, sheet, "ImportKeyPair", [](const test::RecordedRequest& sent) {
        return QString::fromUtf8(QByteArray::fromBase64(QByteArray::fromStdString(sent.form("PublicKeyMaterial"))));
    });
}

void trustPolicy(Fixture f, Opened& opened) {
    // An empty but complete list is enough here: the load has to end before the sheet is opened.
    f.aws.answer("ListRoles", 200,
                 "<ListRolesResponse xmlns=\"https://iam.amazonaws.com/doc/2010-05-08/\"><ListRolesResult>"
                 "<IsTruncated>false</IsTruncated><Roles/></ListRolesResult></ListRolesResponse>");
    auto view = shownScreen<IAMRoleListView>(f.app, NavigationItem::iamRoles);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->roles()->isLoading(); }));
    QPointer<CreateIAMRoleSheet> sheet = new CreateIAMRoleSheet(view->viewModel(), view.get());
    sheet->open();
    sheet->nameField()->setText(QStringLiteral("web"));
    opened.editor = sheet->documentEditor();
    opened.screen = view;
    opened.send = sendingThrough(&f.aws, sheet, "CreateRole", [](const test::RecordedRequest& sent) {
        return QString::fromStdString(sent.form("AssumeRolePolicyDocument"));
    });
}

void invokePayload(Fixture f, Opened& opened) {
    test::serveLambda(f.aws, {{.name = "orders-api"}});
    f.aws.answer("Invoke", 200, "null");
    auto view = shownScreen<LambdaListView>(f.app, NavigationItem::lambdaFunctions);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }));
    // Functions are selected by ARN, built from a spec with the same name as the one served so
    // that the two match.
    view->viewModel()->setSelectedId(QString::fromStdString(test::LambdaSpec{.name = "orders-api"}.arn()));
    // Selecting a function starts a load of its tags, which is left to finish before the sheet is
    // opened.
    ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoadingTags(); }));
    LambdaActionButtons* actions = view->detailView()->actionButtons();
    actions->invokeButton()->click();
    // Taken after the click that opens it; held by QPointer because the sending function must
    // notice if it is deleted.
    QPointer<InvokeFunctionSheet> sheet = actions->invokeSheet();
    ASSERT_NE(sheet, nullptr);
    opened.editor = sheet->payloadEditor();
    opened.screen = view;
    // Here the sheet must also have stopped running, so the case doesn't end in the middle of an
    // invocation. The last argument is spelled out as a std::function because its type takes part
    // in deducing `Sheet`, and a bare lambda would not match it.
    opened.send = sendingThrough(
        &f.aws, sheet, "Invoke", [](const test::RecordedRequest& sent) { return QString::fromStdString(sent.body); },
        std::function<bool(InvokeFunctionSheet&)>([](InvokeFunctionSheet& s) { return !s.isRunningOperation(); }));
}

struct EditorCase {
    const char* name;
    std::function<void(Fixture, Opened&)> open;
};

std::vector<EditorCase> editorCases() {
    return {
        {"a secret's revealed value", revealedSecret},
        {"a parameter's revealed value", revealedParameter},
        {"an instance's console output", consoleOutput},
        {"a created key pair's private key", createdPrivateKey},
        {"an imported public key", importedPublicKey},
        {"a role's trust policy", trustPolicy},
        {"a function's invoke payload", invokePayload},
    };
}

// Qt maps this modifier to Command on macOS, so the same call gives the usual shortcuts on each
// platform.
void keyClick(QWidget* widget, Qt::Key key) { QTest::keyClick(widget, key, Qt::ControlModifier); }

TEST(EditorTextLeaves, AsTheServiceGaveItOrTheUserPutItByCopyScreenReaderAndSend) {
    const QString text = awkwardText();
    for (const EditorCase& c : editorCases()) {
        SCOPED_TRACE(c.name);
        // The order of these three matters: they are destroyed in reverse, the screen before the
        // app it uses and the app before the fake it talks to.
        RoutedFakeAws aws;
        TestApp app(aws);
        Opened opened;
        // A failed assertion inside an opener only leaves that function; this wrapper makes it end
        // the test, before a half-filled `opened` is used.
        ASSERT_NO_FATAL_FAILURE(c.open(Fixture{aws, app, text}, opened));
        QPlainTextEdit* editor = opened.editor;
        ASSERT_NE(editor, nullptr);
        if (opened.send) {
            // The user pastes the text over what the editor held.
            QApplication::clipboard()->setText(text);
            keyClick(editor, Qt::Key_A);
            keyClick(editor, Qt::Key_V);
        }
        // This view takes long text in piece by piece, so reading it earlier would find only the
        // beginning. Other editors need no such wait.
        if (auto* view = qobject_cast<BoundedTextView*>(editor)) {
            ASSERT_TRUE(waitUntil([&] { return !view->isAppending(); }, 20000));
        }

        // Without this the pasted text would still be on the clipboard, and a Copy that did
        // nothing would pass.
        QApplication::clipboard()->clear();
        keyClick(editor, Qt::Key_A);
        keyClick(editor, Qt::Key_C);
        EXPECT_TRUE(sameText(QApplication::clipboard()->text(), text)) << "Select All + Copy";
        ASSERT_NE(QApplication::clipboard()->mimeData(), nullptr);
        EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasHtml()) << "plain text is copied as plain text";

        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(editor);
        ASSERT_NE(accessible, nullptr);
        EXPECT_TRUE(sameText(accessible->text(QAccessible::Value), text)) << "what a screen reader reads";
        QAccessibleTextInterface* reader = accessible->textInterface();
        ASSERT_NE(reader, nullptr);
        // Both sides count UTF-16 units. The no-break space and the line separator are one unit
        // each, so a lost or expanded character changes the count.
        EXPECT_EQ(reader->characterCount(), text.size());
        EXPECT_TRUE(sameText(reader->text(0, reader->characterCount()), text));

        // Sending comes last because a sheet that closes on success takes the editor and its
        // accessible interfaces with it.
        if (opened.send) {
            EXPECT_TRUE(sameText(opened.send(), text)) << "what is sent";
        }
    }
}

}  // namespace
}  // namespace pelko
