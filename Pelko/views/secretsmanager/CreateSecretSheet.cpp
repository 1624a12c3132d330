/*
 * Gathers the text of the form's fields and passes it to the view model's createSecret.
 * FormSheet's submitted signal leads to create(), which copies the fields and hands the call to
 * runAndClose.
 */
#include "Pelko/views/secretsmanager/CreateSecretSheet.h"

#include "Pelko/viewmodels/secretsmanager/SecretsManagerSecretViewModel.h"
#include "Pelko/views/frame/ValueFormFields.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace pelko {

CreateSecretSheet::CreateSecretSheet(SecretsManagerSecretViewModel* viewModel, QWidget* parent)
    : FormSheet(QStringLiteral("Create Secret"), QStringLiteral("Create"), parent),
      vm_(viewModel),
      name_(placeholderField(QStringLiteral("Secret Name"))),
      description_(placeholderField(QStringLiteral("Description (optional)"))),
      value_(valueEditor()) {
    setObjectName(QStringLiteral("createSecretSheet"));
    setFixedWidth(400);
    contentLayout()->addWidget(name_);
    contentLayout()->addWidget(description_);
    addCaptioned(contentLayout(), QStringLiteral("Secret Value"), value_);
    // Checked as typed: a name or value of spaces is the user's to send.
    setValidator([this] { return !name_->text().isEmpty() && !value_->largeText().isEmpty(); });
    // The description is not watched because the validator does not read it.
    watch(name_);
    watch(value_);
    connect(this, &FormSheet::submitted, this, &CreateSecretSheet::create);
}

void CreateSecretSheet::create() {
    // Texts are captured by value, so the call never reads the fields of a sheet that is already
    // closed; the view model is captured as a plain pointer and must outlive the call.
    runAndClose([vm = vm_, name = name_->text(), value = value_->largeText(), description = description_->text()] {
        vm->createSecret(name, value, description);
    });
}

}  // namespace pelko

#include "moc_CreateSecretSheet.cpp"
