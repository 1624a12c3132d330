#include "Pelko/views/ssm/SSMParameterValueTab.h"

#include "Pelko/viewmodels/ssm/SSMParameterViewModel.h"

namespace pelko {

SSMParameterValueTab::SSMParameterValueTab(SSMParameterViewModel* viewModel, QWidget* parent)
    : StoredValuePanel(viewModel, &viewModel->revealedValue(),
                       {.tabTitle = QStringLiteral("Parameter Value"),
                        .keyTitle = QStringLiteral("Key"),
                        .valueTitle = QStringLiteral("Value"),
                        .loadingText = QStringLiteral("Loading parameter value...")},
                       parent),
      vm_(viewModel) {
    setObjectName(QStringLiteral("parameterValueTab"));
    auto showLock = [this] {
        const SSMParameter* parameter = vm_->selectedParameter();
        const bool secure = parameter && parameter->type == SSMParameter::ParameterType::secureString;
        setRevealLocked(secure);
        setValueSecret(secure);
    };
    connect(vm_, &ListViewModelBase::selectedIdsChanged, this, showLock);
    connect(vm_, &ListViewModelBase::itemsChanged, this, showLock);
}

KeyValueEditorSheet* SSMParameterValueTab::makeEditor(std::vector<EditableKeyValue> rows) {
    const SSMParameter* parameter = vm_->selectedParameter();
    if (!parameter) return nullptr;
    auto* sheet = new EditSSMParameterValueSheet(std::move(rows), window());
    // The parameter as it is now: a later reload cannot change which parameter, type or key it saves.
    sheet->setOnSave([this, vm = vm_, parameter = *parameter](const QString& text, FormSheet::OperationDone done) {
        vm->saveParameterValue(parameter, text, saveOutcome(std::move(done)));
    });
    return sheet;
}

void SSMParameterValueTab::reveal() { vm_->revealSelectedValue(); }

void SSMParameterValueTab::hideValue() { vm_->hideValue(); }

}  // namespace pelko
