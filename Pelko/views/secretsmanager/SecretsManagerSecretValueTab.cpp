#include "Pelko/views/secretsmanager/SecretsManagerSecretValueTab.h"

#include "Pelko/viewmodels/secretsmanager/SecretsManagerSecretViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

SecretsManagerSecretValueTab::SecretsManagerSecretValueTab(SecretsManagerSecretViewModel* viewModel, QWidget* parent)
    : StoredValuePanel(viewModel, &viewModel->revealedValue(),
                       {.tabTitle = QStringLiteral("Secret Value"),
                        .keyTitle = QStringLiteral("Secret Key"),
                        .valueTitle = QStringLiteral("Secret Value"),
                        .loadingText = QStringLiteral("Loading secret value...")},
                       parent),
      vm_(viewModel) {
    setObjectName(QStringLiteral("secretValueTab"));
    setValueSecret(true);
}

KeyValueEditorSheet* SecretsManagerSecretValueTab::makeEditor(std::vector<EditableKeyValue> rows) {
    const SecretsManagerSecret* secret = vm_->selectedSecret();
    if (!secret) return nullptr;
    auto* sheet = new EditSecretValueSheet(std::move(rows), window());
    sheet->setOnSave([this, vm = vm_, name = qs(secret->name)](const QString& text, FormSheet::OperationDone done) {
        vm->saveSecretValue(name, text, saveOutcome(std::move(done)));
    });
    return sheet;
}

void SecretsManagerSecretValueTab::reveal() { vm_->revealSelectedValue(); }

void SecretsManagerSecretValueTab::hideValue() { vm_->hideValue(); }

}  // namespace pelko
