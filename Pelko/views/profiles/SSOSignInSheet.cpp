/*
 * Shows the progress of an SSO sign-in as a dialog with three pages, and opens or closes that
 * dialog as the app's sign-in state changes. The presenter's sync() reads signingInProfile and
 * ssoErrorMessage and creates the sheet, holds it on a failure or closes it, while the sheet's own
 * refresh() redraws it from the same AppViewModel. A dismissal runs the other way: reject()
 * changes the view model, whose signals then reach the presenters. The flags heldForError_ and
 * closingFromState_ keep those two directions apart.
 */
#include "Pelko/views/profiles/SSOSignInSheet.h"

#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/app/SSOSetupViewModel.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/ErrorBannerView.h"
#include "Pelko/views/profiles/SSOSheetPages.h"
#include "Pelko/views/frame/SystemColors.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace pelko {

namespace {

QLabel* secondaryLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    setSecondaryText(label);
    return label;
}

}  // namespace

QLabel* makeSSOUserCodeLabel(QWidget* parent) {
    auto* code = new QLabel(parent);
    // The style sheet below selects the label by this name, so renaming one without the other
    // loses the filled background.
    code->setObjectName(QStringLiteral("userCodeLabel"));
    code->setTextFormat(Qt::PlainText);
    code->setAlignment(Qt::AlignCenter);
    code->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(26);
    font.setWeight(QFont::DemiBold);
    code->setFont(font);
    code->setContentsMargins(24, 12, 24, 12);
    code->setStyleSheet(QStringLiteral("QLabel#userCodeLabel { background-color: rgba(128, 128, 128, 0.14);"
                                       " border-radius: 8px; }"));
    // Maximum keeps the label no wider than its text and margins, so the filled background hugs
    // the code instead of stretching across the sheet.
    code->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return code;
}

// The row is returned without a parent. The caller has to add it to a layout that belongs to a
// widget, which then adopts the spinner and the label.
QHBoxLayout* makeSSOWaitingRow() {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch(1);
    row->addWidget(new BusyIndicator(14));
    row->addWidget(secondaryLabel(QStringLiteral("Waiting for approval…")));
    row->addStretch(1);
    return row;
}

SSOSignInSheet::SSOSignInSheet(AppViewModel& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName(QStringLiteral("ssoSignInSheet"));
    setWindowTitle(QStringLiteral("Sign in to IAM Identity Center"));
    setFixedSize(420, 340);
    // The name is copied because signingInProfile() is empty once the sign-in has ended, while a
    // sheet held on a failure lives on.
    if (app_.signingInProfile()) profileName_ = QString::fromStdString(app_.signingInProfile()->name);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* title = new QLabel(QStringLiteral("Sign in to IAM Identity Center"));
    title->setTextFormat(Qt::PlainText);
    title->setFont(headlineFont());
    title->setAlignment(Qt::AlignCenter);
    title->setContentsMargins(16, 12, 16, 12);
    column->addWidget(title);
    column->addWidget(horizontalDivider());

    // Pages are addressed by the order in which they are added below: 0 contacting, 1 code, 2
    // failed. refresh() uses these numbers as literals, so a page inserted in between shifts them.
    body_ = new QStackedWidget;
    body_->setContentsMargins(24, 24, 24, 24);

    // While IAM Identity Center has not answered yet.
    body_->addWidget(contactingIdentityCenterPage());

    // Once the authorization is there: the code to confirm in the browser.
    auto* waiting = new QWidget;
    auto* waitingLayout = new QVBoxLayout(waiting);
    waitingLayout->setSpacing(16);
    waitingLayout->addStretch(1);
    confirmLabel_ = new QLabel;
    confirmLabel_->setObjectName(QStringLiteral("confirmLabel"));
    // Rich text only for the bold name, which is escaped; every other label is plain text.
    confirmLabel_->setTextFormat(Qt::RichText);
    confirmLabel_->setTextInteractionFlags(Qt::NoTextInteraction);
    confirmLabel_->setOpenExternalLinks(false);
    confirmLabel_->setWordWrap(true);
    confirmLabel_->setAlignment(Qt::AlignCenter);
    setSecondaryText(confirmLabel_);
    waitingLayout->addWidget(confirmLabel_);
    codeLabel_ = makeSSOUserCodeLabel();
    waitingLayout->addWidget(codeLabel_, 0, Qt::AlignHCenter);
    waitingLayout->addLayout(makeSSOWaitingRow());
    waitingLayout->addStretch(1);
    body_->addWidget(waiting);

    // A failed sign-in held on screen: the banner below says why.
    auto* failed = new QWidget;
    auto* failedLayout = new QVBoxLayout(failed);
    failedLayout->addStretch(1);
    failedLayout->addWidget(secondaryLabel(QStringLiteral("The sign-in did not complete.")));
    failedLayout->addStretch(1);
    body_->addWidget(failed);
    column->addWidget(body_, 1);

    // Dismissing the banner clears the message in the view model, not just here. With no sign-in
    // running, the presenter's sync() then finds no message and closes the sheet.
    banner_ = new ErrorBannerSlot(QStringLiteral("signInErrorBanner"), [this] { app_.setSSOErrorMessage(std::nullopt); });
    column->addWidget(banner_);

    column->addWidget(horizontalDivider());
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 10, 16, 10);
    openBrowserButton_ = new QPushButton(QStringLiteral("Open Browser Again"));
    openBrowserButton_->setObjectName(QStringLiteral("openBrowserButton"));
    // Without auto-default on either button, pressing Enter in the dialog neither reopens the
    // browser nor cancels the sign-in.
    openBrowserButton_->setAutoDefault(false);
    buttons->addWidget(openBrowserButton_);
    buttons->addStretch(1);
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"));
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    cancelButton_->setAutoDefault(false);
    buttons->addWidget(cancelButton_);
    column->addLayout(buttons);

    connect(openBrowserButton_, &QPushButton::clicked, this, &SSOSignInSheet::openBrowserAgain);
    connect(cancelButton_, &QPushButton::clicked, this, &SSOSignInSheet::reject);
    connect(&app_, &AppViewModel::pendingSSOAuthorizationChanged, this, &SSOSignInSheet::refresh);
    connect(&app_, &AppViewModel::ssoErrorMessageChanged, this, &SSOSignInSheet::refresh);
    connect(&app_, &AppViewModel::signingInProfileChanged, this, [this] {
        // A sign-in of another profile replaced the one shown.
        if (app_.signingInProfile()) profileName_ = QString::fromStdString(app_.signingInProfile()->name);
        refresh();
    });
    // The authorization may already be there, for example when the window is shown halfway through
    // a sign-in, so the first state is drawn without waiting for a signal.
    refresh();
}

SSOSignInSheet::~SSOSignInSheet() = default;

QString SSOSignInSheet::browserAddress() const {
    const auto& pending = app_.pendingSSOAuthorization();
    // Held sheets report no address even if an authorization is still pending, which is what hides
    // the browser button after a failure.
    if (!pending || heldForError_) return {};
    const auto url = SSOSetupViewModel::verificationURL(*pending);
    return url ? url->toString() : QString();
}

void SSOSignInSheet::refresh() {
    const auto& pending = app_.pendingSSOAuthorization();
    // Tested before the authorization, so a held sheet stays on the failure page whatever is still
    // pending.
    if (heldForError_) {
        body_->setCurrentIndex(2);
    } else if (pending) {
        // Escaping keeps a name from being read as markup: "a<b" is inserted as "a&lt;b" and shows
        // as typed.
        confirmLabel_->setText(QStringLiteral("Confirm this code in your browser to sign in as <b>%1</b>.")
                                   .arg(profileName_.toHtmlEscaped()));
        codeLabel_->setText(QString::fromStdString(pending->userCode));
        body_->setCurrentIndex(1);
    } else {
        body_->setCurrentIndex(0);
    }
    openBrowserButton_->setVisible(!browserAddress().isEmpty());

    banner_->setMessage(app_.ssoErrorMessage());
}

int SSOSignInSheet::bodyPage() const {
    return body_->currentIndex();
}

void SSOSignInSheet::openBrowserAgain() {
    const auto& pending = app_.pendingSSOAuthorization();
    if (!pending) return;
    if (const auto url = SSOSetupViewModel::verificationURL(*pending)) app_.openURL(*url);
}

void SSOSignInSheet::holdForError() {
    // The hold is one-way: nothing resets the flag, and a new sign-in gets a new sheet from
    // sync(). Repeated calls change nothing.
    if (heldForError_) return;
    heldForError_ = true;
    cancelButton_->setText(QStringLiteral("Close"));
    refresh();
}

void SSOSignInSheet::closeFromState() {
    // Calling the base class directly bypasses the override below, so no sign-in is cancelled. The
    // flag is set first so that a reject() arriving during the close takes the short path too.
    closingFromState_ = true;
    QDialog::reject();
}

void SSOSignInSheet::reject() {
    if (closingFromState_) {
        QDialog::reject();
        return;
    }
    if (heldForError_) {
        // Dismissing the failure clears it, which closes the sheets of every window.
        app_.setSSOErrorMessage(std::nullopt);
    } else {
        // Cancel, Escape or the window's close button: the sign-in stops everywhere.
        app_.cancelSignIn();
    }
    // The view model calls above can come back through the presenter's sync() and
    // closeFromState(), which has then closed this sheet already. If no presenter did so, the
    // sheet closes itself here.
    if (!closingFromState_) {
        closingFromState_ = true;
        QDialog::reject();
    }
}

// ---- Presenter ---------------------------------------------------------------------------

SSOSignInSheetPresenter::SSOSignInSheetPresenter(AppViewModel& app, QWidget* host)
    : QObject(host), app_(app), host_(host) {
    connect(&app_, &AppViewModel::signingInProfileChanged, this, &SSOSignInSheetPresenter::sync);
    connect(&app_, &AppViewModel::ssoErrorMessageChanged, this, &SSOSignInSheetPresenter::sync);
    // The filter goes on the top-level window, as the host may be a mere child in it. The host
    // must therefore already sit in its window when the presenter is built.
    host_->window()->installEventFilter(this);
    sync();
}

// The sheet is a child of the host's window and goes away with it.
SSOSignInSheetPresenter::~SSOSignInSheetPresenter() = default;

bool SSOSignInSheetPresenter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_->window()) {
        if (event->type() == QEvent::Show) {
            sync();
        } else if (event->type() == QEvent::Hide && !host_->window()->isVisible()) {
            // A minimised window also receives a Hide event but still counts as visible, so its
            // sheet stays. After a real hide the sign-in goes on, and showing the window again
            // during it presents a new sheet.
            closeSheet();
        }
    }
    return QObject::eventFilter(watched, event);
}

void SSOSignInSheetPresenter::closeSheet() {
    if (!sheet_) return;
    SSOSignInSheet* sheet = sheet_;
    // Forgotten before it is closed, so that a sync() set off by the closing finds no sheet and
    // does not close it twice.
    sheet_ = nullptr;
    sheet->closeFromState();
}

void SSOSignInSheetPresenter::sync() {
    if (!host_->window()->isVisible()) return;
    if (app_.signingInProfile()) {
        // A new sign-in began while a failure was still on screen.
        if (sheet_ && sheet_->isHeldForError()) closeSheet();
        if (!sheet_) {
            auto* sheet = new SSOSignInSheet(app_, host_->window());
            // The sheet deletes itself after closing; sheet_ is a QPointer and turns null by
            // itself when that happens.
            sheet->setAttribute(Qt::WA_DeleteOnClose);
            sheet_ = sheet;
            sheet->open();
        }
        // A sheet that is already open follows a change of profile through its own connection to
        // signingInProfileChanged.
        return;
    }
    if (!sheet_) return;
    // The sign-in ended. A failure keeps the sheet on its banner until the user dismisses it.
    if (app_.ssoErrorMessage()) sheet_->holdForError();
    else closeSheet();
}

QWidget* SSOSignInSheet::errorBanner() const {
    return banner_->banner();
}

}  // namespace pelko

#include "moc_SSOSignInSheet.cpp"
