/*
 * Collects a name and a public key text and passes them to the view model as one import operation.
 * The key can be typed or loaded by browse(), and both ways end in the same editor, from which the
 * validator and import() read through trimmedKeyText(). The view model is held weakly, and
 * import() does nothing once it is gone.
 */
#include "Pelko/views/ec2/KPImportFormView.h"

#include "Pelko/viewmodels/ec2/KeyPairViewModel.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/FileDialogs.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

KPImportFormView::KPImportFormView(KeyPairViewModel* viewModel, QWidget* parent)
    : FormSheet(QStringLiteral("Import Key Pair"), QStringLiteral("Import"), parent),
      viewModel_(viewModel),
      name_(new QLineEdit),
      key_(new LargeTextEditor),
      browse_(new QPushButton(QStringLiteral("Browse..."))) {
    setObjectName(QStringLiteral("kpImportFormView"));
    setFixedSize(500, 400);
    name_->setObjectName(QStringLiteral("keyNameField"));
    formLayout()->addRow(QStringLiteral("Key Name"), name_);

    contentLayout()->addWidget(sectionHeading(QStringLiteral("Public Key Material")));
    key_->setObjectName(QStringLiteral("publicKeyEditor"));
    key_->setFont(monospacedFont());
    key_->setMinimumHeight(120);
    contentLayout()->addWidget(key_, 1);
    auto* browseRow = new QHBoxLayout;
    browseRow->addStretch(1);
    // Qt makes push buttons in a dialog auto-default, so without this Return could open the file
    // chooser instead of submitting.
    browse_->setAutoDefault(false);
    browseRow->addWidget(browse_);
    contentLayout()->addLayout(browseRow);

    // Both inputs are tested after trimming, so a name or key of nothing but blanks does not
    // enable "Import". Both are watched below, or an edit would not repeat the test.
    setValidator([this] { return !trimmedText(name_->text()).isEmpty() && !trimmedKeyText().isEmpty(); });
    watch(name_);
    watch(key_);
    connect(browse_, &QPushButton::clicked, this, &KPImportFormView::browse);
    connect(this, &FormSheet::submitted, this, &KPImportFormView::import);
    followBusyOf(viewModel_);
}

// QString::trimmed also strips line breaks, which a key file often ends with: "KEY\n" becomes
// "KEY". Line breaks inside the text stay.
QString KPImportFormView::trimmedKeyText() const {
    return key_->largeText().trimmed();
}

void KPImportFormView::browse() {
    const QString path = chooseOpenPath_ ? chooseOpenPath_()
                                         : chooseOpenFile(this, QStringLiteral("Select a public key file (.pub)"),
                                                          QStringLiteral("All files (*)"));
    if (path.isEmpty()) return;
    // A file that cannot be read as UTF-8 text leaves the editor as it was.
    if (const auto text = KeyPairViewModel::readPublicKeyFile(path)) key_->setLargeText(*text);
}

void KPImportFormView::import() {
    if (!viewModel_) return;
    setErrorText(std::nullopt);
    // The reply handler captures done and not the sheet, so it touches no widget itself.
    runOperation([this](OperationDone done) {
        viewModel_->importKeyPair(trimmedText(name_->text()), trimmedKeyText().toUtf8(),
                                  [done](AsyncResult<void> result) { done(failureText(result)); });
    });
}

}  // namespace pelko

#include "moc_KPImportFormView.cpp"
