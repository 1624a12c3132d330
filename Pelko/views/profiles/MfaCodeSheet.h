#pragma once
// The sheet that asks for the current code of an MFA device when a profile's role needs one. It
// names the profile and the device; "Continue" is enabled once the field holds six digits (blanks
// between them are ignored). It answers once: codeEntered with the digits, or declined when it is
// cancelled or closed.

#include "Pelko/views/frame/FormSheet.h"

#include <QString>

class QLineEdit;

namespace pelko {

class ElidedLabel;

class MfaCodeSheet : public FormSheet {
    Q_OBJECT
public:
    MfaCodeSheet(const QString& profileName, const QString& serialNumber, QWidget* parent = nullptr);

    // The six digits of the field; empty while it holds anything else.
    QString code() const;

    QLineEdit* codeField() const { return codeField_; }
    ElidedLabel* messageLabel() const { return message_; }

signals:
    void codeEntered(const QString& code);
    void declined();

private:
    ElidedLabel* message_;
    QLineEdit* codeField_;
    bool answered_ = false;
};

}  // namespace pelko
