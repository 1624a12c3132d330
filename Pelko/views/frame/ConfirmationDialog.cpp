/*
 * Puts up message boxes with open(), which does not wait for an answer, and leaves the rest to the
 * finished signal. The caller's handlers are moved into a lambda on that signal, so they run after
 * the calling function has long returned. Both entry points share the text setup and differ in
 * their buttons and in what the lambda checks. The returned pointer is good until the box closes,
 * as WA_DeleteOnClose then deletes it.
 */
#include "Pelko/views/frame/ConfirmationDialog.h"

#include "Pelko/views/frame/SystemColors.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace pelko {

namespace {

// Title and message come from outside (names, keys): never let the box read them as markup.
void setPlainTexts(QMessageBox* box, const QString& title, const QString& message) {
    box->setTextFormat(Qt::PlainText);
    box->setText(title);
    box->setInformativeText(message);
    // The informative label is made inside setInformativeText, so this search has to come after
    // that call. The labels are picked by the object names Qt gives them.
    for (QLabel* label : box->findChildren<QLabel*>()) {
        if (label->objectName() == QLatin1String("qt_msgbox_label") ||
            label->objectName() == QLatin1String("qt_msgbox_informativelabel")) {
            label->setTextFormat(Qt::PlainText);
        }
    }
}

}  // namespace

QMessageBox* confirmAction(QWidget* parent, const QString& title, const QString& message,
                           const QString& actionLabel, std::function<void()> onConfirm, ConfirmRole role,
                           std::function<void()> onClosed) {
    auto* box = new QMessageBox(parent);
    box->setObjectName(QStringLiteral("confirmationDialog"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Without a parent there is no window to be modal to, so the box then blocks the whole
    // application.
    box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    box->setWindowTitle(title);
    setPlainTexts(box, title, message);
    box->setIcon(QMessageBox::Warning);
    QPushButton* action = box->addButton(actionLabel, role == ConfirmRole::destructive
                                                          ? QMessageBox::DestructiveRole
                                                          : QMessageBox::AcceptRole);
    action->setObjectName(QStringLiteral("confirmButton"));
    if (role == ConfirmRole::destructive) setTextColor(action, systemColor(SystemColor::red));
    QPushButton* cancel = box->addButton(QMessageBox::Cancel);
    cancel->setText(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    QObject::connect(box, &QMessageBox::finished, box,
                     [box, action, onConfirm = std::move(onConfirm), onClosed = std::move(onClosed)](int) {
                         // The result code is ignored because for a button added by its text it
                         // does not name the button; the pressed button is compared by pointer
                         // instead. Cancel and Escape give another button here, so onConfirm is
                         // skipped.
                         const bool confirmed = box->clickedButton() == action;
                         if (confirmed && onConfirm) onConfirm();
                         // Runs second, so it sees whatever onConfirm has already done. Both
                         // handlers are tested first because calling an empty std::function
                         // throws.
                         if (onClosed) onClosed();
                     });
    box->open();
    return box;
}

QMessageBox* showNotice(QWidget* parent, const QString& title, const QString& message,
                        std::function<void()> onClosed) {
    auto* box = new QMessageBox(parent);
    box->setObjectName(QStringLiteral("noticeDialog"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    box->setWindowTitle(title);
    setPlainTexts(box, title, message);
    box->setIcon(QMessageBox::Warning);
    QPushButton* ok = box->addButton(QMessageBox::Ok);
    ok->setText(QStringLiteral("OK"));
    box->setDefaultButton(ok);
    // OK and Escape both end in finished, so there is no clicked button to look at.
    QObject::connect(box, &QMessageBox::finished, box, [onClosed = std::move(onClosed)](int) {
        if (onClosed) onClosed();
    });
    box->open();
    return box;
}

}  // namespace pelko
