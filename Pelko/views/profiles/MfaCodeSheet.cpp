/*
 * Runs a one-field form and turns its outcome into a single signal. Both the validator and the
 * submit handler go through code(), so what enables the default button and what is sent follow the
 * same rule. Submitting and closing meet in answered_: whichever handler runs first sets it, and
 * the other then stays silent.
 */
#include "Pelko/views/profiles/MfaCodeSheet.h"

#include "Pelko/views/frame/ElidedLabel.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace pelko {

namespace {

// What the MFA device shows is a six-digit code; anything longer than this is no code.
constexpr int kCodeDigits = 6;

}  // namespace

MfaCodeSheet::MfaCodeSheet(const QString& profileName, const QString& serialNumber, QWidget* parent)
    : FormSheet(QStringLiteral("Enter MFA Code"), QStringLiteral("Continue"), parent) {
    setObjectName(QStringLiteral("mfaCodeSheet"));
    setWindowTitle(QStringLiteral("Enter MFA Code"));

    // Names and serials from the shared files, of any length: wrapped, and cut beyond four lines.
    message_ = new ElidedLabel(4);
    message_->setObjectName(QStringLiteral("mfaMessage"));
    message_->setText(QStringLiteral("The role of profile \u201C%1\u201D needs the current code of the MFA device %2.")
                          .arg(profileName, serialNumber));
    message_->setMinimumWidth(360);
    formLayout()->addRow(message_);

    codeField_ = new QLineEdit;
    codeField_->setObjectName(QStringLiteral("mfaCodeField"));
    codeField_->setPlaceholderText(QStringLiteral("123456"));
    // Two characters beyond the six digits leave room for blanks, so a code typed as "123 456"
    // (seven characters) fits.
    codeField_->setMaxLength(kCodeDigits + 2);
    codeField_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), codeField_));
    codeField_->setInputMethodHints(Qt::ImhDigitsOnly);
    formLayout()->addRow(QStringLiteral("MFA code"), codeField_);

    setValidator([this] { return !code().isEmpty(); });
    watch(codeField_);

    connect(this, &FormSheet::submitted, this, [this] {
        const QString entered = code();
        if (entered.isEmpty() || answered_) return;
        // Set before accept(), because accept() emits finished as well; without the flag the
        // handler below would add a declined to the code just sent.
        answered_ = true;
        emit codeEntered(entered);
        accept();
    });
    connect(this, &QDialog::finished, this, [this] {
        if (answered_) return;
        answered_ = true;
        emit declined();
    });
    codeField_->setFocus();
}

QString MfaCodeSheet::code() const {
    QString digits = codeField_->text();
    digits.remove(QLatin1Char(' '));
    if (digits.size() != kCodeDigits) return {};
    // An explicit ASCII range, since QChar::isDigit would also take digits of other scripts. "123
    // 456" yields "123456", while "12345" has already failed the length test.
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return {};
    }
    return digits;
}

}  // namespace pelko

#include "moc_MfaCodeSheet.cpp"
