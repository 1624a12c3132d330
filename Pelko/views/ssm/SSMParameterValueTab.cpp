#include "Pelko/views/ssm/SSMParameterValueTab.h"

#include "Pelko/viewmodels/ssm/SSMParameterViewModel.h"

namespace pelko {

SSMParameterValueTab::SSMParameterValueTab(SSMParameterViewModel* viewModel, QWidget* parent)
    : StoredValuePanel(viewModel, viewModel,
                       {.tabTitle = QStringLiteral("Parameter Value"),
                        .keyTitle = QStringLiteral("Key"),
                        .valueTitle = QStringLiteral("Value"),
                        .loadingText = QStringLiteral("Loading parameter value..."),
                        .editorTitle = QStringLiteral("Edit Parameter Value")},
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

StoredValuePanel::Save SSMParameterValueTab::saveForSelected() {
    const SSMParameter* parameter = vm_->selectedParameter();
    if (!parameter) return {};
    // The parameter as it is now: a later reload cannot change which parameter, type or key it saves.
    return [vm = vm_, parameter = *parameter](const QString& text, std::function<void(AsyncResult<void>)> done) {
        vm->saveParameterValue(parameter, text, std::move(done));
    };
}

}  // namespace pelko

#include "moc_SSMParameterValueTab.cpp"
