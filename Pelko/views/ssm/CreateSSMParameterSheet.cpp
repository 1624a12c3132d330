#include "Pelko/views/ssm/CreateSSMParameterSheet.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/ssm/SSMParameterViewModel.h"
#include "Pelko/views/frame/ValueFormFields.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pelko {

CreateSSMParameterSheet::CreateSSMParameterSheet(SSMParameterViewModel* viewModel, QWidget* parent)
    : FormSheet(QStringLiteral("Create Parameter"), QStringLiteral("Create"), parent),
      vm_(viewModel),
      name_(placeholderField(QStringLiteral("Parameter Name"))),
      description_(placeholderField(QStringLiteral("Description (optional)"))),
      type_(new QComboBox),
      value_(valueEditor()) {
    setObjectName(QStringLiteral("createParameterSheet"));
    setFixedWidth(400);
    contentLayout()->addWidget(name_);
    contentLayout()->addWidget(description_);
    for (const SSMParameter::ParameterType type : SSMParameter::kAllTypes)
        type_->addItem(qs(SSMParameter::displayName(type)), static_cast<int>(type));
    type_->setAccessibleName(QStringLiteral("Type"));
    auto* typeRow = new QFormLayout;
    typeRow->addRow(QStringLiteral("Type"), type_);
    contentLayout()->addLayout(typeRow);
    addCaptioned(contentLayout(), QStringLiteral("Value"), value_);
    // Checked as typed: a name or value of spaces is the user's to send.
    setValidator([this] { return !name_->text().isEmpty() && !value_->largeText().isEmpty(); });
    watch(name_);
    watch(value_);
    connect(this, &FormSheet::submitted, this, &CreateSSMParameterSheet::create);
}

void CreateSSMParameterSheet::create() {
    const auto type = static_cast<SSMParameter::ParameterType>(type_->currentData().toInt());
    runAndClose([vm = vm_, name = name_->text(), value = value_->largeText(), type,
                 description = description_->text()] { vm->createParameter(name, value, type, description); });
}

}  // namespace pelko

#include "moc_CreateSSMParameterSheet.cpp"
