// The instance action row offscreen: which item each state offers, the SSH command, the
// confirmations, the busy state and the console-output sheet.
#include "Pelko/views/ec2/EC2ActionButtons.h"

#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "views/ec2/EC2SheetTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

namespace pelko {
namespace {

using State = EC2InstanceState;
using test::waitUntil;

// Baseline for the tests: a private address, no public address and no key pair. A test that needs
// another address or key sets it on the returned copy. An empty name makes the row fall back on
// the id "i-1" in its messages.
EC2Instance instance(State state, std::string name = "web") {
    EC2Instance i;
    i.instanceId = "i-1";
    i.name = std::move(name);
    i.state = state;
    i.privateIP = "10.0.0.5";
    return i;
}

TEST(EC2ActionButtonsRules, ItemsFollowTheState) {
    // start, stop, reboot, terminate, create image, modify type, associate
    struct Case {
        State state;
        // Positions follow the order named above the struct, and the items array in the loop must
        // keep the same order, because the two are paired by index alone.
        std::array<bool, 7> enabled;
    };
    // Terminate stays on while an instance is pending, stopping or in an unknown state, and goes
    // off from shutting down onwards. Modify type needs a settled state, stopped or running.
    // Shutting down still allows create image and associate; terminated allows none of the seven.
    const std::vector<Case> cases{
        {State::stopped, {true, false, false, true, true, true, true}},
        {State::running, {false, true, true, true, true, true, true}},
        {State::pending, {false, false, false, true, true, false, true}},
        {State::stopping, {false, false, false, true, true, false, true}},
        {State::unknown, {false, false, false, true, true, false, true}},
        {State::shuttingDown, {false, false, false, false, true, false, true}},
        {State::terminated, {false, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        // No view model is passed: the enabled flags must come from the instance's state alone,
        // and nothing is triggered here.
        EC2ActionButtons row(instance(c.state), nullptr, nullptr);
        const std::array<QAction*, 7> items{row.startAction(),       row.stopAction(),       row.rebootAction(),
                                            row.terminateAction(),   row.createImageAction(), row.modifyTypeAction(),
                                            row.associateEIPAction()};
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i]->isEnabled(), c.enabled[i])
                << items[i]->text().toStdString() << " in state " << displayName(c.state);
        }
        // Checked apart from the table because it does not vary: even a terminated instance, with
        // the other seven items off, still offers its console output.
        EXPECT_TRUE(row.consoleOutputAction()->isEnabled()) << "console output in " << displayName(c.state);
    }
}

TEST(EC2ActionButtonsRules, SSHCommand) {
    struct Case {
        std::optional<std::string> publicIP, privateIP, keyName;
        QString expected;
    };
    // The public address wins over the private one, and without either the command is empty even
    // if a key is known. A key name with shell characters is single-quoted, while ~/.ssh/ stays
    // outside the quotes so that the shell still expands the tilde. For it's, the quote is closed,
    // an escaped quote added and the quoting reopened: 'it'\''s'.
    const std::vector<Case> cases{
        {"54.1.2.3", "10.0.0.5", "deploy", "ssh -i ~/.ssh/deploy.pem ec2-user@54.1.2.3"},
        {std::nullopt, "10.0.0.5", "deploy", "ssh -i ~/.ssh/deploy.pem ec2-user@10.0.0.5"},
        {"54.1.2.3", std::nullopt, std::nullopt, "ssh ec2-user@54.1.2.3"},
        {"54.1.2.3", std::nullopt, "my-key_v2.1", "ssh -i ~/.ssh/my-key_v2.1.pem ec2-user@54.1.2.3"},
        {"54.1.2.3", std::nullopt, "my key", "ssh -i ~/.ssh/'my key'.pem ec2-user@54.1.2.3"},
        {"54.1.2.3", std::nullopt, "k;rm -rf ~", "ssh -i ~/.ssh/'k;rm -rf ~'.pem ec2-user@54.1.2.3"},
        {"54.1.2.3", std::nullopt, "$(id)", "ssh -i ~/.ssh/'$(id)'.pem ec2-user@54.1.2.3"},
        {"54.1.2.3", std::nullopt, "it's", "ssh -i ~/.ssh/'it'\\''s'.pem ec2-user@54.1.2.3"},
        {std::nullopt, std::nullopt, "deploy", ""},
    };
    for (const Case& c : cases) {
        EC2Instance i = instance(State::running);
        // All three fields are overwritten, also with nullopt, so the private address that the
        // helper fills in cannot leak into a case that expects none.
        i.publicIP = c.publicIP;
        i.privateIP = c.privateIP;
        i.keyName = c.keyName;
        EXPECT_EQ(EC2ActionButtons::sshCommand(i), c.expected) << "key " << c.keyName.value_or("(none)");
    }
    // The helper sets no public address, so clearing the private one leaves an empty command, and
    // the copy item must then be disabled.
    EC2Instance none = instance(State::running);
    none.privateIP.reset();
    EXPECT_FALSE(EC2ActionButtons(none, nullptr).copySSHAction()->isEnabled());
}

TEST(EC2ActionButtonsRules, CopyShowsCopiedFor1500Milliseconds) {
    EC2Instance i = instance(State::running);
    i.publicIP = "54.1.2.3";
    // A second copy while the mark shows does not push its end back: the mark goes when the first
    // copy's reset is due, sooner than any reset counted from the second copy (a timer never fires
    // early). The second copy comes 1 s into the first one's 1.5 s, which leaves a busy machine a
    // second to deliver the first reset; a machine too slow to copy again while the mark still
    // showed proves nothing, and the round is played again on a new row.
    for (int round = 0;; ++round) {
        // Rounds 0 to 4 may be played; entering a sixth fails the test instead of looping for ever
        // on a slow machine.
        ASSERT_LT(round, 5) << "the mark never lasted until a second copy";
        EC2ActionButtons row(i, nullptr, nullptr);
        EXPECT_EQ(row.copySSHAction()->text(), "Copy SSH Command");
        QElapsedTimer clock;
        clock.start();
        row.copySSHAction()->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "ssh ec2-user@54.1.2.3");
        EXPECT_EQ(row.copySSHAction()->text(), "Copied!");
        QTest::qWait(1000);
        // The mark has already gone, so a second copy now would start a fresh period and not test
        // an overlap.
        if (!row.isCopiedSSH()) continue;
        // Read before the second trigger, so the measured span is never shorter than the time
        // since that copy. With copies at 0 and 1000 ms and the reset at 1500 ms the span is about
        // 500 ms; a timer restarted by the second copy would give at least 1500 and fail the check
        // below.
        const qint64 secondCopyAt = clock.elapsed();
        row.copySSHAction()->trigger();
        ASSERT_TRUE(waitUntil([&] { return !row.isCopiedSSH(); }));
        EXPECT_LT(clock.elapsed() - secondCopyAt, EC2ActionButtons::kCopiedResetMs) << "the second copy pushed the reset back";
        EXPECT_EQ(row.copySSHAction()->text(), "Copy SSH Command");
        return;
    }
}

TEST(ConsoleOutputViewRules, ContentFollowsLoadingAndText) {
    ConsoleOutputView sheet(QStringLiteral("web"));
    EXPECT_EQ(sheet.titleText(), "Console Output \u2014 web");
    struct Case {
        bool loading;
        std::optional<QString> output;
        ConsoleOutputView::Content content;
    };
    // Loading wins over text that is already there, as the second case shows. Once loading ends,
    // an empty string counts the same as no output.
    const std::vector<Case> cases{
        {true, std::nullopt, ConsoleOutputView::Content::loading},
        {true, "boot", ConsoleOutputView::Content::loading},
        {false, "boot ok\n", ConsoleOutputView::Content::text},
        {false, "", ConsoleOutputView::Content::placeholder},
        {false, std::nullopt, ConsoleOutputView::Content::placeholder},
    };
    for (const Case& c : cases) {
        // One sheet serves all the cases, so each setter must fully replace what the case before
        // left behind.
        sheet.setOutput(c.output);
        sheet.setLoading(c.loading);
        EXPECT_EQ(sheet.content(), c.content) << "loading " << c.loading << ", output "
                                              << c.output.value_or("(none)").toStdString();
    }
    sheet.setOutput("<b>not bold</b>");
    sheet.setLoading(false);
    EXPECT_EQ(sheet.shownText(), "<b>not bold</b>") << "shown verbatim";
}

class EC2ActionButtonsTest : public test::EC2SheetTest {
protected:
    void TearDown() override {
        // Sheets and boxes that a test leaves open are closed before the base class tears down its
        // own state.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(w) && w->isVisible()) w->close();
        }
        EC2SheetTest::TearDown();
    }
    // Searches from the row's window, so a box is found whether its parent is the row or the
    // window. Hidden boxes are skipped because a dismissed one may still exist when the next
    // opens. Returns null when none is showing.
    static QMessageBox* confirmation(QWidget* row) {
        for (QMessageBox* box : row->window()->findChildren<QMessageBox*>("confirmationDialog")) {
            if (box->isVisible()) return box;
        }
        return nullptr;
    }
    // Needs the exact label and returns null without a match; callers click the result directly,
    // so the texts in the case table must equal the button texts.
    static QAbstractButton* button(QMessageBox* box, const QString& text) {
        for (QAbstractButton* b : box->buttons())
            if (b->text() == text) return b;
        return nullptr;
    }

};

TEST_F(EC2ActionButtonsTest, ConfirmationsAskFirstAndCancelSendsNothing) {
    struct Case {
        State state;
        // A member pointer lets the table name the menu item before any row exists; each case then
        // builds its own row and calls it.
        QAction* (EC2ActionButtons::*item)() const;
        QString title, button, message;
        std::string action;
    };
    const std::vector<Case> cases{
        {State::running, &EC2ActionButtons::stopAction, "Stop Instance?", "Stop",
         "Are you sure you want to stop \"i-1\"?", "StopInstances"},
        {State::running, &EC2ActionButtons::rebootAction, "Reboot Instance?", "Reboot",
         "Are you sure you want to reboot \"i-1\"?", "RebootInstances"},
        {State::stopped, &EC2ActionButtons::terminateAction, "Terminate Instance?", "Terminate",
         "Are you sure you want to terminate \"i-1\"? This action cannot be undone.", "TerminateInstances"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        EC2ActionButtons row(instance(c.state, ""), &vm, nullptr);
        row.show();
        (row.*c.item)()->trigger();
        // The box has to open without blocking: the test can only look for it once trigger() has
        // returned.
        QMessageBox* box = confirmation(&row);
        ASSERT_NE(box, nullptr) << "a confirmation opens";
        EXPECT_EQ(box->text(), c.title);
        EXPECT_EQ(box->informativeText(), c.message) << "an unnamed instance is named by its id";
        button(box, "Cancel")->click();
        // Outstanding asynchronous work finishes first; an immediate check would also pass with a
        // request still on its way.
        test::drainAsync();
        EXPECT_TRUE(env.requestsOf(c.action).empty()) << "Cancel sends nothing";

        (row.*c.item)()->trigger();
        box = confirmation(&row);
        ASSERT_NE(box, nullptr);
        button(box, c.button)->click();
        // Both conditions are needed, as the view model is also idle before the action starts. The
        // count starts at zero in each case because every case sends a different action.
        ASSERT_TRUE(waitUntil([&] { return !vm.isPerformingAction() && env.requestsOf(c.action).size() == 1; }));
    }
}

TEST_F(EC2ActionButtonsTest, StartRunsAtOnceAndMenusWaitWhileAnActionRuns) {
    EC2ActionButtons row(instance(State::stopped), &vm, nullptr);
    // A child widget reports itself visible only when its parents are shown, so the busy indicator
    // checks depend on this call.
    row.show();
    EXPECT_TRUE(row.instanceStateButton()->isEnabled());
    EXPECT_FALSE(row.busyIndicator()->isVisible());
    // The hold must be in place before the trigger. It keeps the request unanswered, which makes
    // the busy state last long enough to be examined.
    env.ec2.holdAction("StartInstances");
    row.startAction()->trigger();
    ASSERT_TRUE(waitUntil([&] { return env.ec2.heldWaiting() == 1; }));
    EXPECT_FALSE(row.instanceStateButton()->isEnabled());
    EXPECT_FALSE(row.actionsButton()->isEnabled());
    EXPECT_TRUE(row.busyIndicator()->isVisible());
    env.ec2.release();
    ASSERT_TRUE(waitUntil([&] { return !vm.isPerformingAction(); }));
    EXPECT_TRUE(row.instanceStateButton()->isEnabled());
    EXPECT_TRUE(row.actionsButton()->isEnabled());
    EXPECT_FALSE(row.busyIndicator()->isVisible());
    EXPECT_EQ(env.requestsOf("StartInstances").size(), 1u);
}

TEST_F(EC2ActionButtonsTest, ConsoleOutputShowsEachOpeningsOwnFetch) {
    EC2ActionButtons row(instance(State::running), &vm, nullptr);
    row.show();
    auto consoleAnswer = [](const std::string& base64) {
        return "<GetConsoleOutputResponse xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\"><requestId>r</requestId>"
               "<instanceId>i-1</instanceId><output>" + base64 + "</output></GetConsoleOutputResponse>";
    };
    // Returns the first sheet found under the window, so an earlier one must be destroyed before
    // the next opening; that is why the test waits for its pointer to become null after each
    // reject().
    auto openSheet = [&]() -> ConsoleOutputView* {
        row.consoleOutputAction()->trigger();
        ConsoleOutputView* sheet = row.window()->findChild<ConsoleOutputView*>();
        return sheet;
    };

    // Queued before the sheet opens, since opening it starts the fetch.
    env.transport->respond(200, consoleAnswer("Ym9vdCAx"));  // "boot 1"
    QPointer<ConsoleOutputView> sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->titleText(), "Console Output \u2014 web");
    // Holds because no events have been processed since the opening, so the answer cannot have
    // been delivered yet.
    EXPECT_EQ(sheet->content(), ConsoleOutputView::Content::loading);
    ASSERT_TRUE(waitUntil([&] { return !sheet->isLoading(); }));
    EXPECT_EQ(sheet->content(), ConsoleOutputView::Content::text);
    EXPECT_EQ(sheet->shownText(), "boot 1");
    sheet->reject();
    ASSERT_TRUE(waitUntil([&] { return sheet.isNull(); }));
    EXPECT_FALSE(vm.consoleOutput().has_value()) << "closing clears the view model's text";

    env.transport->respond(200, consoleAnswer("Ym9vdCAy"));  // "boot 2"
    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->content(), ConsoleOutputView::Content::loading) << "never the earlier opening's text";
    ASSERT_TRUE(waitUntil([&] { return !sheet->isLoading(); }));
    EXPECT_EQ(sheet->shownText(), "boot 2");
    sheet->reject();
    ASSERT_TRUE(waitUntil([&] { return sheet.isNull(); }));

    // The text of the second opening was dropped when its sheet closed, so a failure has nothing
    // older to fall back on.
    env.ec2.failAction("GetConsoleOutput", {400, "InvalidInstanceID.NotFound", "gone"});
    sheet = openSheet();
    ASSERT_TRUE(waitUntil([&] { return !sheet->isLoading(); }));
    EXPECT_EQ(sheet->content(), ConsoleOutputView::Content::placeholder) << "a failed fetch shows the placeholder";
}

}  // namespace
}  // namespace pelko
