/*
 * Runs a sheet with two states, told apart by whether keyMaterial_ holds a value. In the form
 * state the default button calls create(), which stores the returned key and then calls showKey();
 * from then on the same button calls saveKeyMaterial(). The validator, the busy state and the
 * submit handler all ask isShowingKey(), so the key must be stored before any of them is
 * refreshed. The view model is held weakly and may be null.
 */
#include "Pelko/views/ec2/KPCreateFormView.h"

#include "Pelko/viewmodels/ec2/KeyPairViewModel.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/FileDialogs.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<KPCreateFormView::KeyTypeOption>& KPCreateFormView::keyTypeOptions() {
    static const std::vector<KeyTypeOption> options = {
        {QStringLiteral("ED25519"), QStringLiteral("ed25519")},
        {QStringLiteral("RSA"), QStringLiteral("rsa")},
    };
    return options;
}

KPCreateFormView::KPCreateFormView(KeyPairViewModel* viewModel, QWidget* parent)
    : FormSheet(QStringLiteral("Create Key Pair"), QStringLiteral("Create"), parent),
      viewModel_(viewModel),
      name_(new QLineEdit),
      type_(new QComboBox),
      keyView_(new QWidget),
      keyText_(new BoundedTextView),
      copy_(new CopyButton(QStringLiteral("Private Key"))) {
    setObjectName(QStringLiteral("kpCreateFormView"));
    setFixedSize(500, 340);
    // AWS hands the private key out once: closing while it is on its way would lose it.
    setCancelBlockedWhileRunning(true);

    name_->setObjectName(QStringLiteral("keyNameField"));
    formLayout()->addRow(QStringLiteral("Key Name"), name_);
    // The label is what the user sees and the raw value travels as item data: choosing "ED25519"
    // makes create() send "ed25519".
    for (const KeyTypeOption& option : keyTypeOptions()) type_->addItem(option.label, option.rawValue);
    type_->setObjectName(QStringLiteral("keyTypePicker"));
    formLayout()->addRow(QStringLiteral("Key Type"), type_);

    // The key state: the warning, then the key in a scrolling, selectable box.
    auto* keyColumn = new QVBoxLayout(keyView_);
    keyColumn->setContentsMargins(0, 0, 0, 0);
    keyColumn->setSpacing(12);
    auto* warning = new QHBoxLayout;
    auto* warningIcon = new QLabel;
    warningIcon->setPixmap(pelkoIcon(QStringLiteral("exclamationmark.triangle.fill"), systemColor(SystemColor::orange))
                               .pixmap(QSize(14, 14)));
    warning->addWidget(warningIcon);
    QLabel* warningText = plainLabel(QStringLiteral("This is the only time you can download the private key."));
    QFont medium = warningText->font();
    medium.setWeight(QFont::Medium);
    warningText->setFont(medium);
    warningText->setObjectName(QStringLiteral("keyWarning"));
    warning->addWidget(warningText, 1);
    keyColumn->addLayout(warning);
    keyText_->setFont(monospacedFont(0.85));
    keyText_->setMaximumHeight(200);
    keyText_->setObjectName(QStringLiteral("privateKeyText"));
    keyColumn->addWidget(keyText_);
    // The key view and the copy button are built up front but stay hidden until showKey(), so the
    // form state has no trace of them.
    keyView_->hide();
    contentLayout()->addWidget(keyView_);

    copy_->setLabels(QStringLiteral("Copy"), QStringLiteral("Copied!"));
    copy_->setCopiedDurationMs(2000);
    // The text is fetched when the button asks for it, not now, when there is no key yet. Without
    // a key it is an empty string.
    copy_->setValueProvider([this] { return keyMaterial_.value_or(QString()); });
    copy_->hide();
    addButtonRowWidget(copy_);

    // Once a key is shown the name no longer counts; the default button then saves and must stay
    // usable.
    setValidator([this] { return isShowingKey() || !trimmedKeyName().isEmpty(); });
    watch(name_);
    connect(this, &FormSheet::submitted, this, [this] {
        if (isShowingKey()) saveKeyMaterial();
        else create();
    });
    if (viewModel_)
        connect(viewModel_, &ListViewModelBase::isPerformingActionChanged, this, &KPCreateFormView::refreshBusy);
    // Picks up an action that was already running when the sheet was made; the signal reports
    // later changes alone.
    refreshBusy();
}

QString KPCreateFormView::trimmedKeyName() const {
    return trimmedText(name_->text());
}

void KPCreateFormView::refreshBusy() {
    // "Create" waits for any action of the screen; the key's buttons never do.
    setBusy(!isShowingKey() && viewModel_ && viewModel_->isPerformingAction());
}

// Sends the request and, on success, moves the sheet to its key state. The reply handler stores
// the key before it calls done, because the success step reads keyMaterial_. A failure leaves
// keyMaterial_ unset, so the form stays and can be submitted again.
void KPCreateFormView::create() {
    if (!viewModel_ || trimmedKeyName().isEmpty()) return;
    setErrorText(std::nullopt);
    const QString type = type_->currentData().toString();
    // The reply can arrive after the sheet is gone. The weak pointer is tested before the key is
    // stored, while done is called in either case.
    QPointer<KPCreateFormView> self(this);
    runOperation(
        [this, self, type](OperationDone done) {
            viewModel_->createKeyPair(trimmedKeyName(), type, [self, done](AsyncResult<QString> result) {
                if (self && result.ok()) self->keyMaterial_ = result.value();
                done(failureText(result));
            });
        },
        [this] {
            // An empty key is treated like a missing one: there is nothing to show, so the sheet
            // closes.
            if (keyMaterial_ && !keyMaterial_->isEmpty()) showKey(*keyMaterial_);
            else accept();
        });
}

// Turns the form into the key view. Expects keyMaterial_ to be set already, since the two
// refreshes at the end depend on isShowingKey().
void KPCreateFormView::showKey(const QString& keyMaterial) {
    formLayout()->setRowVisible(name_, false);
    formLayout()->setRowVisible(type_, false);
    keyText_->showText(keyMaterial);
    keyView_->show();
    copy_->show();
    cancelButton()->setText(QStringLiteral("Close"));
    defaultButton()->setText(QStringLiteral("Save to File"));
    defaultButton()->setIcon(pelkoIcon(QStringLiteral("square.and.arrow.down")));
    // The view model may still report a running action. With the key held this evaluates to not
    // busy, which frees the buttons for copying and saving.
    refreshBusy();
    revalidate();
}

void KPCreateFormView::saveKeyMaterial() {
    if (!keyMaterial_) return;
    // The name field is hidden by now but keeps its text, so " deploy " suggests "deploy.pem".
    const QString suggested = trimmedKeyName() + QStringLiteral(".pem");
    const QString path = chooseSavePath_ ? chooseSavePath_(suggested)
                                         : chooseSaveFile(this, QStringLiteral("Save Private Key"), suggested,
                                                          QStringLiteral("PEM files (*.pem)"));
    // An empty path means the user cancelled; an error from an earlier attempt stays in place.
    if (path.isEmpty()) return;
    // The key stays on screen either way, so a failed save can be tried again or the key copied.
    setErrorText(KeyPairViewModel::savePrivateKey(path, *keyMaterial_));
}

}  // namespace pelko

#include "moc_KPCreateFormView.cpp"
