#include "Pelko/models/AWSService.h"
#include "Pelko/models/NavigationItem.h"
#include "Pelko/views/frame/AccessDeniedView.h"
#include "Pelko/views/shell/Appearance.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/ElidedLabel.h"
#include "Pelko/views/frame/ErrorBannerView.h"
#include "Pelko/views/frame/FormSheet.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/StatusBadgeView.h"
#include "Pelko/views/frame/TagEditorView.h"
#include "Pelko/views/frame/TagSection.h"
#include "support/ui/SheetMessage.h"
#include "views/frame/FrameTestSupport.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace pelko {
namespace {

using test::waitUntil;

TEST(TagDeleteConfirmationText, QuotesTheKeyWithoutEscaping) {
    EXPECT_EQ(tagDeleteConfirmationText("Name"), "Are you sure you want to delete the tag \"Name\"?");
    EXPECT_EQ(tagDeleteConfirmationText("a\"b"), "Are you sure you want to delete the tag \"a\"b\"?");
    EXPECT_EQ(tagDeleteConfirmationText(""), "Are you sure you want to delete the tag \"\"?");
}

TEST(TagEditorView, AddIsEnabledOnlyForANewTrimmedKey) {
    TagEditorView editor({"Name", "env"}, {});
    struct Case {
        QString key;
        QString value;
        bool enabled;
    };
    const Case cases[] = {
        {"", "", false},
        {"   ", "x", false},
        {"\t \t", "x", false},
        {"Name", "x", false},
        {"  Name  ", "x", false},
        {"\tName", "x", false},
        {"name", "x", true},   // case-sensitive
        {"Owner", "", true},   // an empty value is fine
        {"Name\n", "x", true},  // a line break is not trimmed, so this is another key
        {QString::fromUtf8("\xC2\xA0" "env"), "x", false},
    };
    for (const Case& c : cases) {
        editor.keyField()->setText(c.key);
        editor.valueField()->setText(c.value);
        EXPECT_EQ(editor.addButton()->isEnabled(), c.enabled) << "key \"" << c.key.toStdString() << "\"";
        EXPECT_EQ(editor.canAdd(), c.enabled) << "key \"" << c.key.toStdString() << "\"";
    }
}

TEST(TagEditorView, AddingTrimsBothFieldsClearsThemAndRefocusesTheKey) {
    QString addedKey;
    QString addedValue;
    int calls = 0;
    QWidget window;
    auto* editor = new TagEditorView({}, [&](const QString& k, const QString& v) {
        addedKey = k;
        addedValue = v;
        ++calls;
    }, &window);
    window.show();
    QApplication::setActiveWindow(&window);
    editor->keyField()->setText("  Team\t");
    editor->valueField()->setText(" platform  ");
    editor->valueField()->setFocus();
    editor->addButton()->click();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(addedKey, "Team");
    EXPECT_EQ(addedValue, "platform");
    EXPECT_TRUE(editor->keyField()->text().isEmpty());
    EXPECT_TRUE(editor->valueField()->text().isEmpty());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(editor->keyField()->hasFocus()) << "the key field must take the focus again";
    // Return in a field adds nothing.
    editor->keyField()->setText("Other");
    QTest::keyClick(editor->keyField(), Qt::Key_Return);
    EXPECT_EQ(calls, 1);
}

TEST(StatusBadgeView, StateTableColoursAndLabels) {
    struct Case {
        EC2InstanceState state;
        QString label;
        SystemColor color;
    };
    const Case cases[] = {
        {EC2InstanceState::pending, "Pending", SystemColor::orange},
        {EC2InstanceState::running, "Running", SystemColor::green},
        {EC2InstanceState::shuttingDown, "Shutting Down", SystemColor::orange},
        {EC2InstanceState::terminated, "Terminated", SystemColor::gray},
        {EC2InstanceState::stopping, "Stopping", SystemColor::orange},
        {EC2InstanceState::stopped, "Stopped", SystemColor::red},
        {EC2InstanceState::unknown, "Unknown", SystemColor::gray},
    };
    for (const Case& c : cases) {
        StatusBadgeView badge(c.state);
        EXPECT_EQ(badge.labelText(), c.label);
        EXPECT_EQ(badge.dotColor(), systemColor(c.color, isDarkPalette(badge.palette()))) << c.label.toStdString();
    }
}

TEST(CapsuleBadge, FillOpacityFollowsTheAppearance) {
    captureStartupAppearance();
    CapsuleBadge badge("ALARM", QColor(255, 0, 0));
    badge.show();
    applyAppearance(Appearance::dark);
    QCoreApplication::processEvents();  // palette changes reach widgets through the event loop
    EXPECT_TRUE(isDarkPalette(badge.palette()));
    EXPECT_NEAR(badge.currentFillColor().alphaF(), 0.25, 0.01);
    applyAppearance(Appearance::light);
    QCoreApplication::processEvents();
    EXPECT_FALSE(isDarkPalette(badge.palette()));
    EXPECT_NEAR(badge.currentFillColor().alphaF(), 0.15, 0.01);
    applyAppearance(Appearance::system);
    QCoreApplication::processEvents();
    EXPECT_EQ(currentAppearance(), Appearance::system);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), startupPalette().color(QPalette::Window))
        << "system must bring back the start-up palette";
}

TEST(Appearance, RawValuesRoundTripAndUnknownMeansSystem) {
    for (Appearance mode : {Appearance::system, Appearance::light, Appearance::dark}) {
        EXPECT_EQ(AppViewModel::appearanceFromRawValue(AppViewModel::appearanceRawValue(mode)), mode);
    }
    EXPECT_EQ(AppViewModel::appearanceFromRawValue("Dark").value_or(Appearance::system), Appearance::system);
    EXPECT_EQ(AppViewModel::appearanceRawValue(Appearance::dark), "dark");
}

TEST(ErrorBannerView, RetryButtonOnlyWithARetryAction) {
    int retries = 0;
    int dismissals = 0;
    ErrorBannerView withRetry("Failed", [&] { ++retries; }, [&] { ++dismissals; });
    ErrorBannerView without("Failed", {}, [&] { ++dismissals; });
    EXPECT_FALSE(withRetry.retryButton()->isHidden());
    EXPECT_TRUE(without.retryButton()->isHidden());
    EXPECT_TRUE(withRetry.retryButton()->toolTip().isEmpty()) << "the banner's buttons have no tooltip";
    withRetry.retryButton()->click();
    withRetry.dismissButton()->click();
    without.dismissButton()->click();
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(dismissals, 2);
}

TEST(ErrorBannerView, ShowsAtMostTwoLines) {
    ErrorBannerView banner("line one\nline two\nline three\nline four", {}, [] {});
    banner.resize(600, 80);
    banner.show();
    const QStringList lines = banner.messageLabel()->visibleLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "line one");
    EXPECT_TRUE(lines[1].startsWith("line two")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QChar(0x2026))) << "a cut message ends with an ellipsis";
}

TEST(AccessDeniedView, TextsAndOptionalRetry) {
    int retries = 0;
    AccessDeniedView with([&] { ++retries; });
    AccessDeniedView without;
    EXPECT_EQ(with.title(), "Access Denied");
    EXPECT_EQ(with.description(),
              "You don't have permission to access this service.\nCheck your IAM policies for the current profile.");
    EXPECT_EQ(with.symbolName(), "lock.fill");
    ASSERT_NE(with.retryButton(), nullptr);
    EXPECT_EQ(with.retryButton()->text(), "Retry");
    with.retryButton()->click();
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(without.retryButton(), nullptr);
    EXPECT_TRUE(without.buttons().isEmpty());
}

// The test's own clock for what a copy button schedules: a call fires once the clock has passed
// its time, in the order they fall due.
class TestClock {
public:
    using ms = std::chrono::milliseconds;
    CopyButton::Scheduler scheduler() {
        return [this](ms delay, QObject* context, std::function<void()> fire) {
            calls_.push_back({now_ + delay, context, std::move(fire)});
        };
    }
    void advanceTo(ms time) {
        now_ = time;
        for (;;) {
            auto due = std::min_element(calls_.begin(), calls_.end(), [](const Call& a, const Call& b) { return a.due < b.due; });
            if (due == calls_.end() || due->due > now_) return;
            Call call = std::move(*due);
            calls_.erase(due);
            if (call.context) call.fire();
        }
    }
    size_t pending() const { return calls_.size(); }

private:
    struct Call {
        ms due;
        QPointer<QObject> context;
        std::function<void()> fire;
    };
    ms now_{0};
    std::vector<Call> calls_;
};

TEST(CopyButton, CopiesPlainTextAndShowsTheMarkForItsDurationFromThePressThatPutItUp) {
    using ms = std::chrono::milliseconds;
    CopyButton button("ARN");
    EXPECT_EQ(button.toolTip(), "Copy ARN");
    EXPECT_EQ(CopyButton::defaultCopiedDurationMs(), 1500);
    TestClock clock;
    button.setScheduler(clock.scheduler());
    button.setValue("arn:aws:cloudwatch:us-east-1:123456789012:alarm:<cpu>");
    QSignalSpy copied(&button, &CopyButton::copiedChanged);
    button.click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "arn:aws:cloudwatch:us-east-1:123456789012:alarm:<cpu>");
    EXPECT_TRUE(button.isShowingCopied());
    clock.advanceTo(ms(1499));
    EXPECT_TRUE(button.isShowingCopied()) << "the mark went before its 1.5 seconds";
    clock.advanceTo(ms(1500));
    EXPECT_FALSE(button.isShowingCopied()) << "the mark stayed past its 1.5 seconds";
    EXPECT_EQ(copied.count(), 2) << "expected one on and one off";

    // A second press while the mark shows leaves its end where the first press set it, and sets
    // none of its own that would take a later mark down early.
    button.click();  // at 1.5 s: up until 3 s
    clock.advanceTo(ms(2500));
    button.click();
    EXPECT_TRUE(button.isShowingCopied());
    EXPECT_EQ(copied.count(), 3) << "the second press told no change";
    EXPECT_EQ(clock.pending(), 1u) << "the second press set another end";
    clock.advanceTo(ms(3000));
    EXPECT_FALSE(button.isShowingCopied()) << "the second press pushed the mark's end back";
    button.click();  // at 3 s: up until 4.5 s
    clock.advanceTo(ms(4000));
    EXPECT_TRUE(button.isShowingCopied()) << "an end the second press set took the next mark down early";
    clock.advanceTo(ms(4500));
    EXPECT_FALSE(button.isShowingCopied());
    EXPECT_EQ(copied.count(), 6) << "expected three marks, each put up and taken down once";

    // Its own duration, where a screen gives one.
    button.setCopiedDurationMs(2000);
    button.click();  // at 4.5 s
    clock.advanceTo(ms(6499));
    EXPECT_TRUE(button.isShowingCopied());
    clock.advanceTo(ms(6500));
    EXPECT_FALSE(button.isShowingCopied());
}

TEST(CopyButton, ALabelledButtonSaysCopiedWhileTheMarkShows) {
    CopyButton button("Private Key");
    EXPECT_TRUE(button.text().isEmpty()) << "an icon-only button by default";
    button.setLabels("Copy", "Copied!");
    button.setCopiedDurationMs(100);
    button.setValue("-----BEGIN OPENSSH PRIVATE KEY-----");
    EXPECT_EQ(button.toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    EXPECT_EQ(button.text(), "Copy");
    button.click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "-----BEGIN OPENSSH PRIVATE KEY-----");
    EXPECT_EQ(button.text(), "Copied!");
    ASSERT_TRUE(waitUntil([&] { return !button.isShowingCopied(); }));
    EXPECT_EQ(button.text(), "Copy");
}

TEST(PropertyRow, ValueIsSelectableAndPlainAndTheLabelIsNot) {
    std::unique_ptr<PropertyRow> row(propertyRowBody("Name", "<b>web</b>"));
    EXPECT_EQ(row->label(), "Name");
    EXPECT_EQ(row->value(), "<b>web</b>");
    EXPECT_EQ(row->valueWidget()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(row->valueWidget()->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_FALSE(row->labelWidget()->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_EQ(row->copyButton(), nullptr);

    PropertyRow withCopy("Image ID", "ami-123", "Image ID");
    ASSERT_NE(withCopy.copyButton(), nullptr);
    EXPECT_EQ(withCopy.copyButton()->toolTip(), "Copy Image ID");
    EXPECT_FALSE(withCopy.copyButton()->isHidden());
    withCopy.setValue("-");
    EXPECT_TRUE(withCopy.copyButton()->isHidden()) << "a row whose value is \"-\" offers no copy";
}

TEST(TagSection, SortsRowsAndDeletesOnlyAfterConfirmation) {
    QWidget window;
    auto* section = new TagSection(&window);
    QStringList deleted;
    section->setOnDelete([&](const QString& key) { deleted << key; });
    section->setTags({{"b", "2"}, {"Z", "1"}, {"a", "3"}});
    ASSERT_EQ(section->tags().size(), 3);
    EXPECT_EQ(section->tags()[0].key, "Z") << "keys sort by code point (upper case first)";
    EXPECT_EQ(section->tags()[1].key, "a");
    window.show();

    // Cancel deletes nothing.
    test::found(section->deleteButtonFor("a"), "the delete button of the tag \"a\"")->click();
    auto* box = window.findChild<QMessageBox*>("confirmationDialog");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Delete Tag?");
    EXPECT_EQ(box->informativeText(), "Are you sure you want to delete the tag \"a\"?");
    test::child<QPushButton>(box, "cancelButton")->click();
    EXPECT_TRUE(deleted.isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    test::found(section->deleteButtonFor("b"), "the delete button of the tag \"b\"")->click();
    box = window.findChild<QMessageBox*>("confirmationDialog");
    ASSERT_NE(box, nullptr);
    test::child<QPushButton>(box, "confirmButton")->click();
    EXPECT_EQ(deleted, QStringList({"b"}));

    section->setBusy(true);
    EXPECT_FALSE(test::found(section->deleteButtonFor("a"), "the delete button of the tag \"a\"")->isEnabled());
    EXPECT_FALSE(section->addTagButton()->isEnabled());
}

TEST(TagSection, AddTagTogglesAnEditorThatKnowsTheExistingKeys) {
    TagSection section;
    QStringList added;
    section.setOnAdd([&](const QString& key, const QString& value) { added << key + "=" + value; });
    section.setTags({{"Name", "web"}});
    EXPECT_FALSE(section.isEditorShown());
    section.addTagButton()->click();
    EXPECT_TRUE(section.isEditorShown());
    section.editor()->keyField()->setText("Name");
    EXPECT_FALSE(section.editor()->canAdd());
    section.editor()->keyField()->setText(" env ");
    section.editor()->valueField()->setText("prod");
    section.editor()->addButton()->click();
    EXPECT_EQ(added, QStringList({"env=prod"}));
    EXPECT_TRUE(section.isEditorShown()) << "the editor stays open after an addition";
    section.editor()->keyField()->setText("typed");
    section.addTagButton()->click();
    section.addTagButton()->click();
    EXPECT_TRUE(section.editor()->keyField()->text().isEmpty()) << "a re-shown editor starts empty";
}

TEST(TagSection, WhileBusyTheOpenEditorAddsUnlessEachWriteSendsTheWholeSet) {
    struct Case {
        const char* name;
        bool waitsWhileBusy;
    };
    // One request per key (EC2, DynamoDB, SQS...): a second tag may go while the first is sent.
    // A write of the whole set read before it (S3): a second write would drop the first one's tag.
    for (const Case& c : {Case{"a request per key", false}, Case{"the whole set per write", true}}) {
        SCOPED_TRACE(c.name);
        TagSection section;
        section.editor()->setWaitsWhileBusy(c.waitsWhileBusy);
        QStringList added;
        section.setOnAdd([&](const QString& key, const QString&) { added << key; });
        section.addTagButton()->click();
        section.editor()->keyField()->setText("env");
        EXPECT_TRUE(section.editor()->addButton()->isEnabled());
        section.setBusy(true);
        EXPECT_FALSE(section.addTagButton()->isEnabled()) << "the toggle waits in both cases";
        section.editor()->keyField()->setText("team");
        EXPECT_EQ(section.editor()->addButton()->isEnabled(), !c.waitsWhileBusy);
        section.editor()->addButton()->click();
        EXPECT_EQ(added, c.waitsWhileBusy ? QStringList{} : QStringList{"team"});
        section.setBusy(false);
        if (c.waitsWhileBusy) {
            EXPECT_TRUE(section.editor()->addButton()->isEnabled());
            EXPECT_EQ(section.editor()->keyField()->text(), "team") << "what was typed stays";
        }
        section.editor()->keyField()->clear();
        EXPECT_FALSE(section.editor()->addButton()->isEnabled()) << "the key rule still holds";
    }
}

TEST(TagSection, ReturnInTheEntryRowMovesOnAndAddsNothing) {
    QWidget window;
    auto* section = new TagSection(&window);
    QStringList added;
    section->setOnAdd([&](const QString& key, const QString&) { added << key; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    section->addTagButton()->click();
    TagEditorView* editor = section->editor();
    ASSERT_TRUE(editor->keyField()->hasFocus());
    QTest::keyClicks(editor->keyField(), QStringLiteral("team"));
    QTest::keyClick(editor->keyField(), Qt::Key_Return);
    EXPECT_TRUE(editor->valueField()->hasFocus()) << "Return in the key goes on to the value";
    QTest::keyClicks(editor->valueField(), QStringLiteral("storage"));
    QTest::keyClick(editor->valueField(), Qt::Key_Enter);
    EXPECT_TRUE(editor->addButton()->hasFocus()) << "Return in the value goes on to Add";
    EXPECT_TRUE(added.isEmpty()) << "Return added a tag";
    EXPECT_EQ(editor->keyField()->text(), "team");
}

TEST(TagSection, WhileLoadingOnlyTheSpinnerStandsForTheTags) {
    QWidget window;
    auto* section = new TagSection(&window);
    window.show();
    section->setTags({{"env", "prod"}});
    section->setLoading(true);
    EXPECT_FALSE(
        test::found(section->deleteButtonFor("env"), "the delete button of the tag \"env\"")->isVisibleTo(&window))
        << "tags loaded before are hidden";
    section->setTags({});
    for (QLabel* label : section->findChildren<QLabel*>()) {
        if (label->text() == "No tags") {
            EXPECT_FALSE(label->isVisibleTo(&window));
        }
    }
    // Until the tags are known, "Add" waits: the key cannot yet be checked against them.
    section->setEditorShown(true);
    section->editor()->keyField()->setText("team");
    EXPECT_FALSE(section->editor()->addButton()->isEnabled());
    section->setLoading(false);
    EXPECT_TRUE(section->editor()->addButton()->isEnabled());
    section->setEditorShown(false);
    bool noTags = false;
    for (QLabel* label : section->findChildren<QLabel*>()) noTags = noTags || (label->text() == "No tags" && label->isVisibleTo(&window));
    EXPECT_TRUE(noTags);
}

TEST(ConfirmationDialog, RunsTheActionOnlyWhenConfirmedAndAlwaysReportsClosing) {
    QWidget parent;
    parent.show();
    int confirmed = 0;
    int closed = 0;
    QMessageBox* box = confirmAction(&parent, "Delete Log Group", "Are you sure? <b>x</b>", "Delete",
                                     [&] { ++confirmed; }, ConfirmRole::destructive, [&] { ++closed; });
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_EQ(box->defaultButton()->text(), "Cancel") << "Return must not confirm a destructive action";
    box->reject();  // Escape
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(closed, 1);

    box = confirmAction(&parent, "Delete Log Group", "Sure?", "Delete", [&] { ++confirmed; },
                        ConfirmRole::destructive, [&] { ++closed; });
    test::child<QPushButton>(box, "confirmButton")->click();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(closed, 2);
}

TEST(FormSheet, DefaultButtonFollowsValidityBusyAndBlocking) {
    QWidget parent;
    parent.show();
    auto* sheet = new FormSheet("Create Queue", "Create", &parent);
    auto* name = new QLineEdit;
    sheet->formLayout()->addRow("Name", name);
    sheet->setValidator([name] { return !trimmedText(name->text()).isEmpty(); });
    sheet->watch(name);
    int submissions = 0;
    QObject::connect(sheet, &FormSheet::submitted, [&] { ++submissions; });
    sheet->open();
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(submissions, 0) << "Return with invalid input must do nothing";
    name->setText("  \t ");
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    name->setText(" orders ");
    EXPECT_TRUE(sheet->defaultButton()->isEnabled());
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(submissions, 1) << "Return must press the default button";

    sheet->setBusy(true);
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    sheet->finishSubmission(QString("Queue <already> exists"));
    EXPECT_TRUE(sheet->isVisible()) << "a failed submission keeps the sheet open";
    ASSERT_TRUE(sheet->errorText().has_value());
    EXPECT_EQ(*sheet->errorText(), "Queue <already> exists");
    EXPECT_TRUE(sheet->defaultButton()->isEnabled());
    sheet->setSubmitBlocked(true);
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    sheet->setSubmitBlocked(false);

    QSignalSpy finished(sheet, &QDialog::finished);
    sheet->finishSubmission(std::nullopt);
    EXPECT_EQ(finished.count(), 1) << "a successful submission closes the sheet";
}

// The message shows whole above the buttons whatever the form holds: a fixed sheet whose rows need
// more room than it has, one with room, or one whose height is its own.
TEST(FormSheet, TheMessageShowsWholeAboveTheButtonsAtTheSheetsSize) {
    const QString message = QStringLiteral("\"customer_id\" is both a String and a Number key: an attribute has one "
                                           "type in a table and all its indexes.");
    struct Case {
        const char* what;
        int rows;
        QSize fixed;  // no height: a fixed width only
    };
    const Case cases[] = {
        {"a fixed sheet with more rows than room", 16, QSize(480, 300)},
        {"a fixed sheet with room", 2, QSize(480, 300)},
        {"a sheet of a fixed width only", 4, QSize(480, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget parent;
        parent.show();
        auto* sheet = new FormSheet("Create Table", "Create", &parent);
        for (int i = 0; i < c.rows; ++i) sheet->formLayout()->addRow(QStringLiteral("Field %1").arg(i), new QLineEdit);
        if (c.fixed.height() > 0) sheet->setFixedSize(c.fixed);
        else sheet->setFixedWidth(c.fixed.width());
        sheet->open();
        sheet->setInputProblem(message);
        EXPECT_EQ(test::sheetMessageOutOfView(sheet), "");
        sheet->reject();
    }
}

TEST(FormSheet, FollowsTheBusyStateOfTheScreensViewModel) {
    test::RowViewModel vm;
    std::promise<void> gate;
    auto opened = gate.get_future().share();
    bool earlierDone = false;
    vm.act([opened] { opened.wait(); }, [&](AsyncResult<void>) { earlierDone = true; });
    QWidget parent;
    auto* sheet = new FormSheet("Create Rule", "Add Rule", &parent);
    sheet->setValidator([] { return true; });
    sheet->followBusyOf(&vm);
    EXPECT_TRUE(sheet->isBusy()) << "an action already running when the sheet opens";
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    gate.set_value();
    ASSERT_TRUE(test::waitUntil([&] { return earlierDone; }));
    EXPECT_FALSE(sheet->isBusy());
    EXPECT_TRUE(sheet->defaultButton()->isEnabled());
    delete sheet;
}

TEST(FormSheet, CanKeepCancelAndEscapeFromClosingWhileItsOperationRuns) {
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "blocked" : "not blocked");
        QWidget parent;
        parent.show();
        QPointer<FormSheet> sheet = new FormSheet("Create Key Pair", "Create", &parent);
        sheet->setCancelBlockedWhileRunning(blocked);
        sheet->open();
        EXPECT_TRUE(sheet->cancelButton()->isEnabled()) << "nothing runs yet";
        FormSheet::OperationDone finish;
        sheet->runOperation([&](FormSheet::OperationDone done) { finish = done; });
        EXPECT_EQ(sheet->cancelButton()->isEnabled(), !blocked);
        QTest::keyClick(sheet, Qt::Key_Escape);
        sheet->close();
        if (!blocked) {
            EXPECT_TRUE(sheet.isNull() || !sheet->isVisible()) << "Escape closes an unblocked sheet";
            continue;
        }
        ASSERT_FALSE(sheet.isNull());
        EXPECT_TRUE(sheet->isVisible()) << "neither Escape nor the window's close button closes it";
        finish(QString("Duplicate key name"));
        EXPECT_TRUE(sheet->cancelButton()->isEnabled()) << "the operation ended";
        EXPECT_EQ(sheet->errorText(), QString("Duplicate key name"));
        sheet->runOperation([&](FormSheet::OperationDone done) { finish = done; });
        EXPECT_FALSE(sheet->errorText()) << "a new attempt first hides the old failure";
        finish(QString("Duplicate key name"));
        QTest::keyClick(sheet, Qt::Key_Escape);
        EXPECT_TRUE(sheet.isNull() || !sheet->isVisible());
    }
}

TEST(FormSheet, ASuccessCanKeepTheSheetOpenForWhatTheOperationBrought) {
    QWidget parent;
    parent.show();
    QPointer<FormSheet> sheet = new FormSheet("Create Key Pair", "Create", &parent);
    sheet->open();
    int successes = 0;
    FormSheet::OperationDone finish;
    sheet->runOperation([&](FormSheet::OperationDone done) { finish = done; }, [&] { ++successes; });
    EXPECT_TRUE(sheet->isBusy());
    finish(std::nullopt);
    EXPECT_EQ(successes, 1);
    ASSERT_FALSE(sheet.isNull());
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_FALSE(sheet->isBusy());
    sheet->reject();
}

TEST(Icons, EveryKnownSymbolResolvesToAnInstalledThemeIcon) {
    installIconTheme();
    ASSERT_TRUE(QIcon::hasThemeIcon(fallbackThemeIconName())) << "the Adwaita theme is not installed";
    QStringList missing;
    for (const QString& symbol : knownSymbolNames()) {
        if (!QIcon::hasThemeIcon(themeIconName(symbol))) missing << symbol + " -> " + themeIconName(symbol);
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}

TEST(Icons, EveryServiceAndScreenSymbolIsInTheTable) {
    for (const AWSService& service : AWSService::allCases()) {
        const QString symbol = QString::fromUtf8(service.icon().data(), qsizetype(service.icon().size()));
        EXPECT_FALSE(themeIconName(symbol).isEmpty()) << "service icon " << symbol.toStdString();
    }
    for (const NavigationItem& item : NavigationItem::allCases()) {
        const QString symbol = QString::fromUtf8(item.icon().data(), qsizetype(item.icon().size()));
        EXPECT_FALSE(themeIconName(symbol).isEmpty()) << "screen icon " << symbol.toStdString();
    }
}

TEST(Icons, SymbolsUsedByTheScreensAreInTheTable) {
    for (const char* symbol : {"server.rack", "lock.fill", "externaldrive", "network", "arrow.clockwise", "plus",
                               "trash", "doc.on.doc", "checkmark", "exclamationmark.triangle.fill",
                               "xmark.circle.fill", "arrow.counterclockwise", "sidebar.trailing", "bell.badge",
                               "doc.text", "magnifyingglass", "tray.2", "cylinder.split.1x2.fill", "function"}) {
        EXPECT_FALSE(themeIconName(symbol).isEmpty()) << symbol;
    }
}

bool hasOpaquePixels(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) return true;
        }
    }
    return false;
}

TEST(Icons, NoIconIsBlankAndTintsFollowTheColour) {
    installIconTheme();
    EXPECT_TRUE(hasOpaquePixels(pelkoIcon("doc.on.doc").pixmap(16, 16)));
    EXPECT_TRUE(hasOpaquePixels(pelkoIcon("no.such.symbol").pixmap(16, 16))) << "unknown symbols must still draw";
    const QImage white = pelkoIcon("xmark.circle.fill", Qt::white).pixmap(16, 16).toImage();
    bool sawWhite = false;
    for (int y = 0; y < white.height() && !sawWhite; ++y) {
        for (int x = 0; x < white.width(); ++x) {
            const QRgb p = white.pixel(x, y);
            if (qAlpha(p) > 200 && qRed(p) > 240 && qGreen(p) > 240 && qBlue(p) > 240) {
                sawWhite = true;
                break;
            }
        }
    }
    EXPECT_TRUE(sawWhite) << "a white icon was not drawn in white";
}

}  // namespace
}  // namespace pelko
