// Return on a focused button presses it, as Space does, in a sheet and in a window; in a field, or
// on a check box, Return still presses the sheet's default button, and Ctrl+Return does from
// anywhere.

#include "Pelko/views/frame/ButtonKeys.h"
#include "Pelko/views/frame/FormSheet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>

namespace pelko {
namespace {

// Each test drives real widgets with synthetic key events and counts the signals that come out.
// The first walks a table of cases, building a sheet for each, focusing one part, clicking one key
// and comparing every count, so a key that does two things at once fails. The second uses a plain
// window, which has no default button, and sends press and release apart to check when a press
// counts. Both need an active window before focus can be set, and both call the installer first,
// so either can run alone.
TEST(ButtonKeys, ReturnPressesTheFocusedButtonAndTheDefaultButtonFromAField) {
    installReturnPressesButtons();  // as the application does at its start
    // The order matters: the value is the index into `parts` below, so `create`, 5, picks the
    // default button. A new part goes at the same place in both lists.
    enum class Part { field, addRow, copy, encrypt, cancel, create };
    struct Case {
        const char* what;
        Part focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // What the key did: the sheet submitted, "Add Row" or "Copy" pressed, the check box
        // toggled, the sheet cancelled.
        int submitted, added, copied, toggled;
        bool cancelled;
    };
    const Case cases[] = {
        {"Return in a field submits", Part::field, Qt::Key_Return, Qt::NoModifier, 1, 0, 0, 0, false},
        {"Enter in a field submits", Part::field, Qt::Key_Enter, Qt::KeypadModifier, 1, 0, 0, 0, false},
        {"Return on Add Row adds a row", Part::addRow, Qt::Key_Return, Qt::NoModifier, 0, 1, 0, 0, false},
        {"Enter on Add Row adds a row", Part::addRow, Qt::Key_Enter, Qt::KeypadModifier, 0, 1, 0, 0, false},
        {"Return on a tool button presses it", Part::copy, Qt::Key_Return, Qt::NoModifier, 0, 0, 1, 0, false},
        {"Return on Cancel cancels, never submits", Part::cancel, Qt::Key_Return, Qt::NoModifier, 0, 0, 0, 0, true},
        {"Return on the default button submits once", Part::create, Qt::Key_Return, Qt::NoModifier, 1, 0, 0, 0, false},
        {"Return on a check box submits, as in a field", Part::encrypt, Qt::Key_Return, Qt::NoModifier, 1, 0, 0, 0, false},
        {"Ctrl+Return on Add Row submits", Part::addRow, Qt::Key_Return, Qt::ControlModifier, 1, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new sheet for each case starts every count at zero and keeps one case's focus or
        // closing from reaching the next.
        QPointer<FormSheet> sheet = new FormSheet(QStringLiteral("Create Table"), QStringLiteral("Create"));
        auto* field = new QLineEdit;
        auto* addRow = new QPushButton(QStringLiteral("Add Row"));
        // In a QDialog a push button is auto-default unless told otherwise, and Return would then
        // press it through Qt's own handling. With that off, a press of Add Row has to come from
        // the installed behaviour.
        addRow->setAutoDefault(false);
        auto* copy = new QToolButton;
        copy->setText(QStringLiteral("Copy"));
        copy->setFocusPolicy(Qt::StrongFocus);
        auto* encrypt = new QCheckBox(QStringLiteral("Encrypt"));
        sheet->formLayout()->addRow(QStringLiteral("Name"), field);
        sheet->contentLayout()->addWidget(addRow);
        sheet->contentLayout()->addWidget(copy);
        sheet->contentLayout()->addWidget(encrypt);
        int submitted = 0, added = 0, copied = 0, toggled = 0;
        bool cancelled = false;
        QObject::connect(sheet, &FormSheet::submitted, [&] { ++submitted; });
        QObject::connect(sheet, &QDialog::rejected, [&] { cancelled = true; });
        QObject::connect(addRow, &QPushButton::clicked, [&] { ++added; });
        QObject::connect(copy, &QToolButton::clicked, [&] { ++copied; });
        QObject::connect(encrypt, &QCheckBox::toggled, [&] { ++toggled; });
        sheet->show();
        sheet->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
        QWidget* const parts[] = {field, addRow, copy, encrypt, sheet->cancelButton(), sheet->defaultButton()};
        QWidget* focus = parts[static_cast<int>(c.focus)];
        focus->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(focus->hasFocus());
        QTest::keyClick(focus, c.key, c.modifiers);
        EXPECT_EQ(submitted, c.submitted);
        EXPECT_EQ(added, c.added);
        EXPECT_EQ(copied, c.copied);
        EXPECT_EQ(toggled, c.toggled);
        EXPECT_EQ(cancelled, c.cancelled);
        // The lambdas hold the counters by reference, so the sheet goes before they leave scope.
        // If it has already been deleted, the QPointer is null and this does nothing.
        delete sheet.data();
    }
}

TEST(ButtonKeys, ReturnPressesAFocusedButtonOfAWindowAndNothingElse) {
    installReturnPressesButtons();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* refresh = new QPushButton(QStringLiteral("Refresh"));
    auto* field = new QLineEdit;
    layout->addWidget(refresh);
    layout->addWidget(field);
    int pressed = 0;
    QObject::connect(refresh, &QPushButton::clicked, [&] { ++pressed; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    refresh->setFocus(Qt::TabFocusReason);
    QTest::keyClick(refresh, Qt::Key_Return);
    EXPECT_EQ(pressed, 1);
    // Held down, the key presses once, when it is let go.
    QTest::keyPress(refresh, Qt::Key_Return);
    // The last argument marks the event as an auto-repeat, which is why it is built by hand and
    // sent directly.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(refresh, &repeat);
    // Still the 1 from the click above: neither the press nor its repeat has added to it, and the
    // release below makes it 2.
    EXPECT_EQ(pressed, 1);
    QTest::keyRelease(refresh, Qt::Key_Return);
    EXPECT_EQ(pressed, 2);
    // A release whose press went to another part presses nothing.
    field->setFocus(Qt::TabFocusReason);
    QTest::keyPress(field, Qt::Key_Return);
    refresh->setFocus(Qt::TabFocusReason);
    QTest::keyRelease(refresh, Qt::Key_Return);
    EXPECT_EQ(pressed, 2);
    // A disabled button takes no key.
    refresh->setEnabled(false);
    // The key is sent to the button itself, so losing focus when disabled is not what keeps the
    // count at 2.
    QTest::keyClick(refresh, Qt::Key_Return);
    EXPECT_EQ(pressed, 2);
}

}  // namespace
}  // namespace pelko
