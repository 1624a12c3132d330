// A secret copied to the clipboard carries the hint clipboard managers honour to keep it out of
// their history, beside its plain text; an ordinary copy carries none.

#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/SecretClipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace pelko {
namespace {

const char* const kHint = "x-kde-passwordManagerHint";

TEST(SecretClipboard, ASecretGoesWithThePasswordManagerHintAndAnOrdinaryValueWithout) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    copySecretToClipboard("wJalrXUtnFEMI/K7MDENG");
    ASSERT_NE(clipboard->mimeData(), nullptr);
    EXPECT_EQ(clipboard->text(), "wJalrXUtnFEMI/K7MDENG");
    EXPECT_TRUE(clipboard->mimeData()->hasText());
    EXPECT_EQ(clipboard->mimeData()->data(kHint), QByteArray("secret"));

    CopyButton plain("ARN");
    plain.setValue("arn:aws:iam::123456789012:user/ana");
    plain.click();
    EXPECT_EQ(clipboard->text(), "arn:aws:iam::123456789012:user/ana");
    EXPECT_FALSE(clipboard->mimeData()->hasFormat(kHint)) << "the hint of the secret before does not stay";

    CopyButton secret("Secret Access Key");
    secret.setSecret(true);
    secret.setValue("s3cret");
    secret.click();
    EXPECT_EQ(clipboard->text(), "s3cret");
    EXPECT_EQ(clipboard->mimeData()->data(kHint), QByteArray("secret"));
}

}  // namespace
}  // namespace pelko
