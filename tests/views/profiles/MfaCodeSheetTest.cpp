/*
 * Checks which typed texts the MFA sheet accepts as a code, and that it answers exactly once, with
 * either codeEntered or declined, and then deletes itself. Signal spies count the answers, and a
 * guarded pointer shows when the sheet is gone.
 */
#include "Pelko/views/profiles/MfaCodeSheet.h"

#include "Pelko/views/frame/ElidedLabel.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace pelko {
namespace {

// The closed sheet is still queued for deletion until this runs, so the pointer checks must come
// after it.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

TEST(MfaCodeSheetTest, ContinueTakesSixDigitsOnly) {
    QWidget window;
    auto* sheet = new MfaCodeSheet(QStringLiteral("admin"), QStringLiteral("arn:aws:iam::1:mfa/me"), &window);
    EXPECT_EQ(sheet->messageLabel()->text(),
              QStringLiteral("The role of profile \u201Cadmin\u201D needs the current code of the MFA device arn:aws:iam::1:mfa/me."));
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    struct Case {
        const char* typed;
        const char* code;  // "" = Continue stays disabled
    };
    // Spaces are dropped, so "123 456" gives 123456. Seven digits give no code at all instead of
    // the first six, and a letter in the text also leaves Continue disabled.
    const Case cases[] = {{"", ""}, {"12345", ""}, {"123456", "123456"}, {"123 456", "123456"}, {"1234567", ""}, {"12a456", ""}};
    for (const Case& c : cases) {
        sheet->codeField()->clear();
        QTest::keyClicks(sheet->codeField(), QString::fromLatin1(c.typed));
        EXPECT_EQ(sheet->code().toStdString(), c.code) << "typed " << c.typed;
        EXPECT_EQ(sheet->defaultButton()->isEnabled(), *c.code != '\0') << "typed " << c.typed;
    }
    delete sheet;
}

TEST(MfaCodeSheetTest, AnswersOnceWithTheCodeOrDeclined) {
    QWidget window;
    {
        QPointer<MfaCodeSheet> sheet = new MfaCodeSheet(QStringLiteral("admin"), QStringLiteral("GAHT12345678"), &window);
        QSignalSpy entered(sheet.data(), &MfaCodeSheet::codeEntered);
        QSignalSpy declined(sheet.data(), &MfaCodeSheet::declined);
        sheet->open();
        sheet->codeField()->setText(QStringLiteral("654321"));
        // Return in the field acts as Continue.
        QTest::keyClick(sheet->codeField(), Qt::Key_Return);
        ASSERT_EQ(entered.count(), 1);
        EXPECT_EQ(entered.at(0).at(0).toString(), QStringLiteral("654321"));
        // Closing after a code must not count as declining, or the caller would get two answers.
        EXPECT_EQ(declined.count(), 0) << "a sheet that gave its code is not also declined";
        flushDeletes();
        EXPECT_TRUE(sheet.isNull()) << "the sheet closes with its answer";
    }
    {
        QPointer<MfaCodeSheet> sheet = new MfaCodeSheet(QStringLiteral("admin"), QStringLiteral("GAHT12345678"), &window);
        QSignalSpy entered(sheet.data(), &MfaCodeSheet::codeEntered);
        QSignalSpy declined(sheet.data(), &MfaCodeSheet::declined);
        sheet->open();
        sheet->codeField()->setText(QStringLiteral("654321"));
        // Escape declines even though a complete code is in the field.
        QTest::keyClick(sheet->codeField(), Qt::Key_Escape);
        EXPECT_EQ(declined.count(), 1);
        EXPECT_EQ(entered.count(), 0);
        flushDeletes();
        EXPECT_TRUE(sheet.isNull());
    }
}

}  // namespace
}  // namespace pelko
