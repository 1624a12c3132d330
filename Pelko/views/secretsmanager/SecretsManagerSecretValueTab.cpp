/*
 * Sets up the shared stored-value panel with the texts for secrets and gives it the save step.
 * StoredValuePanel gets a callable from saveForSelected, which stays tied to the secret selected
 * at that moment.
 */
#include "Pelko/views/secretsmanager/SecretsManagerSecretValueTab.h"

#include "Pelko/viewmodels/secretsmanager/SecretsManagerSecretViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

SecretsManagerSecretValueTab::SecretsManagerSecretValueTab(SecretsManagerSecretViewModel* viewModel, QWidget* parent)
    : StoredValuePanel(viewModel, viewModel,
                       {.tabTitle = QStringLiteral("Secret Value"),
                        .keyTitle = QStringLiteral("Secret Key"),
                        .valueTitle = QStringLiteral("Secret Value"),
                        .loadingText = QStringLiteral("Loading secret value..."),
                        .editorTitle = QStringLiteral("Edit Secret Value")},
                       parent),
      vm_(viewModel) {
    setObjectName(QStringLiteral("secretValueTab"));
    setValueSecret(true);
}

StoredValuePanel::Save SecretsManagerSecretValueTab::saveForSelected() {
    const SecretsManagerSecret* secret = vm_->selectedSecret();
    if (!secret) return {};
    // The name is copied, so a later change of selection does not redirect the save; the view
    // model is a raw pointer and has to outlive the callable.
    return [vm = vm_, name = qs(secret->name)](const QString& text, std::function<void(AsyncResult<void>)> done) {
        vm->saveSecretValue(name, text, std::move(done));
    };
}

}  // namespace pelko

#include "moc_SecretsManagerSecretValueTab.cpp"
