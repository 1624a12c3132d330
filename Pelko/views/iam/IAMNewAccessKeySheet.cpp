/*
 * Shows a freshly created access key once and keeps the sheet open until the user presses "Done".
 * The acknowledged_ flag governs this: reject, closeEvent and done each refuse while it is false,
 * and only the submitted handler sets it. Once it is set, accept() leads to done(), which wipes
 * the texts before closing. The destructor wipes too, for a sheet destroyed without having been
 * closed.
 */
#include "Pelko/views/iam/IAMNewAccessKeySheet.h"

#include "Pelko/models/iam/IAMAccessKey.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/IconButton.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/SecretClipboard.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QCloseEvent>
#include <QClipboard>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace pelko {

namespace {

// Overwrites the characters of `text` in place, then empties it. A copy sharing the same data is
// detached first, so only this string's own copy is overwritten.
void wipeQString(QString& text) {
    // Filling must come before clear(): clear() only lets go of the buffer and would leave the
    // characters in memory.
    text.fill(QChar(u'\0'));
    text.clear();
}

QIcon copyIcon(const QWidget* widget) { return pelkoIcon(QStringLiteral("doc.on.doc"), secondaryTextColor(widget->palette())); }

// A copy button that shows a green checkmark for 1.5 seconds after each press.
QToolButton* copyButton(const QString& toolTip, std::function<void()> copy) {
    QToolButton* button = iconButton(QIcon(), toolTip);
    // The icon is set in a second step because its colour comes from the button's own palette,
    // which needs the button to exist.
    button->setIcon(copyIcon(button));
    QObject::connect(button, &QToolButton::clicked, button, [button, copy = std::move(copy)] {
        copy();
        button->setIcon(pelkoIcon(QStringLiteral("checkmark"), systemColor(SystemColor::green, isDarkPalette(button->palette()))));
        QPointer<QToolButton> guard(button);
        // The button is the timer's context object, so the callback is dropped if the sheet goes
        // away within the 1.5 seconds. The icon is built anew then, and so follows a palette that
        // changed meanwhile.
        QTimer::singleShot(1500, button, [guard] {
            if (guard) guard->setIcon(copyIcon(guard));
        });
    });
    return button;
}

QWidget* valueRow(QLabel* value, QToolButton* copy) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    line->addWidget(value, 1);
    line->addWidget(copy);
    return row;
}

}  // namespace

// The two strings are initialized before the labels that show them, which relies on their order in
// the class. The copy lambdas read the members at the time of the click, so no further copy of the
// secret is kept in them.
IAMNewAccessKeySheet::IAMNewAccessKeySheet(IAMNewAccessKey& key, QWidget* parent)
    : FormSheet(QStringLiteral("Access Key Created"), QStringLiteral("Done"), parent),
      accessKeyId_(qs(key.key.accessKeyId)),
      secretText_(qs(key.secretAccessKey)),
      id_(plainLabel(accessKeyId_)),
      secret_(plainLabel(secretText_)),
      copyId_(copyButton(QStringLiteral("Copy Access Key ID"), [this] { copySecretToClipboard(accessKeyId_); })),
      copySecret_(copyButton(QStringLiteral("Copy Secret Access Key"), [this] { copySecretToClipboard(secretText_); })) {
    // Must follow the initializer list, which has by now copied the secret into secretText_. The
    // user name is still read from `key` further down.
    key.clearSecret();
    setObjectName(QStringLiteral("iamNewAccessKeySheet"));
    setFixedWidth(520);
    cancelButton()->hide();

    auto* warning = new QHBoxLayout;
    auto* warningIcon = new QLabel;
    warningIcon->setPixmap(pelkoIcon(QStringLiteral("exclamationmark.triangle.fill"), systemColor(SystemColor::orange))
                               .pixmap(QSize(14, 14)));
    warning->addWidget(warningIcon, 0, Qt::AlignTop);
    QLabel* warningText = plainLabel(
        QStringLiteral("This is the only time the secret access key of user \"%1\" can be viewed or copied. Save it "
                       "now: it cannot be shown again.")
            .arg(qs(key.key.userName)));
    warningText->setWordWrap(true);
    warningText->setObjectName(QStringLiteral("secretWarning"));
    warning->addWidget(warningText, 1);
    formLayout()->addRow(warning);

    // The values are shown for reading, not for selecting: a copy goes through the buttons, which
    // mark it as a secret for the clipboard.
    for (QLabel* value : {id_, secret_}) {
        value->setFont(monospacedFont());
        value->setTextInteractionFlags(Qt::NoTextInteraction);
    }
    id_->setObjectName(QStringLiteral("accessKeyIdLabel"));
    secret_->setObjectName(QStringLiteral("secretAccessKeyLabel"));
    copyId_->setObjectName(QStringLiteral("copyAccessKeyIdButton"));
    copySecret_->setObjectName(QStringLiteral("copySecretAccessKeyButton"));
    formLayout()->addRow(QStringLiteral("Access Key ID"), valueRow(id_, copyId_));
    formLayout()->addRow(QStringLiteral("Secret Access Key"), valueRow(secret_, copySecret_));

    connect(this, &FormSheet::submitted, this, [this] {
        // Set before accept(), because accept() ends in done(), which returns without closing
        // while the flag is false.
        acknowledged_ = true;
        accept();
    });
}

// After a normal close this is the second wipe; on strings already empty it changes nothing. The
// labels are still alive here, since child widgets are deleted later, in the base destructor.
IAMNewAccessKeySheet::~IAMNewAccessKeySheet() { wipe(); }

void IAMNewAccessKeySheet::reject() {
    // Only "Done" closes the sheet.
    if (acknowledged_) FormSheet::reject();
}

void IAMNewAccessKeySheet::closeEvent(QCloseEvent* event) {
    if (!acknowledged_) {
        // An ignored close event leaves the window open.
        event->ignore();
        return;
    }
    FormSheet::closeEvent(event);
}

// The last gate, as accepting and rejecting both end here. Wiping comes before the base call, so
// code that reacts to the close finds the labels already empty.
void IAMNewAccessKeySheet::done(int result) {
    if (!acknowledged_) return;
    wipe();
    FormSheet::done(result);
}

void IAMNewAccessKeySheet::wipe() {
    // The labels first, so that the strings below hold the only references to their data.
    id_->clear();
    secret_->clear();
    // Were a label still sharing this buffer, fill() would detach and overwrite a fresh copy,
    // leaving the shared characters untouched.
    wipeQString(secretText_);
    wipeQString(accessKeyId_);
}

}  // namespace pelko

#include "moc_IAMNewAccessKeySheet.cpp"
