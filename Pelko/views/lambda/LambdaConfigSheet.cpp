/*
 * Edits the memory size and timeout of one function and sends both through the view model. The
 * fields start from the function's present values, the validator decides whether "Save" is
 * possible, and save hands the call's outcome back to FormSheet through `done`. The function is a
 * copy, so the target stays the same while the sheet is open.
 */
#include "Pelko/views/lambda/LambdaConfigSheet.h"

#include "Pelko/viewmodels/lambda/LambdaViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/StepperField.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"
#include "Pelko/views/lambda/LambdaSheetRows.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace pelko {

namespace {

QLabel* hint(const QString& text) {
    QLabel* label = secondaryText(text);
    label->setFont(scaledFont(label->font(), 0.8));
    return label;
}

// The range limits the stepper, not what may be typed, so the sheet needs its validator as well.
StepperField* numberField(const QString& objectName, std::int64_t value, std::int64_t minimum, std::int64_t maximum,
                          std::int64_t step) {
    auto* field = new StepperField;
    field->setObjectName(objectName);
    field->setStepRange(minimum, maximum);
    field->setStepSize(step);
    field->setValue(value);
    field->setFixedWidth(110);
    return field;
}

}  // namespace

LambdaConfigSheet::LambdaConfigSheet(const LambdaFunction& function, LambdaViewModel* viewModel, QWidget* parent)
    : FormSheet(QStringLiteral("Configure Function"), QStringLiteral("Save"), parent),
      function_(function),
      vm_(viewModel),
      memory_(numberField(QStringLiteral("memoryField"), function.memorySize, kMinMemory, kMaxMemory, kMemoryStep)),
      timeout_(numberField(QStringLiteral("timeoutField"), function.timeout, kMinTimeout, kMaxTimeout, 1)) {
    setObjectName(QStringLiteral("lambdaConfigSheet"));
    setFixedSize(500, 400);

    QFormLayout* form = formLayout();
    addFunctionRows(form, function);
    form->addRow(sectionHeading(QStringLiteral("General Configuration")));
    form->addRow(QStringLiteral("Memory (MB)"), memory_);
    form->addRow(QString(), hint(QStringLiteral("128 – 10,240 MB")));
    form->addRow(QStringLiteral("Timeout (seconds)"), timeout_);
    form->addRow(QString(), hint(QStringLiteral("1 – 900 seconds")));

    // Both ends are allowed: 128 and 10240 pass, 127 and 10241 do not. The step is not checked, so
    // a typed 200 is accepted although stepping up from 128 gives 192 and then 256.
    setValidator([this] {
        const auto memory = memory_->value();
        const auto timeout = timeout_->value();
        return memory >= kMinMemory && memory <= kMaxMemory && timeout >= kMinTimeout && timeout <= kMaxTimeout;
    });
    watch(memory_);
    watch(timeout_);
    followBusyOf(vm_);
    connect(this, &FormSheet::submitted, this, &LambdaConfigSheet::save);
}

// Takes the values before the operation starts, so the request holds what was in the fields at
// submission. No completion function is passed to runOperation, which leaves closing on success to
// FormSheet.
void LambdaConfigSheet::save() {
    if (!vm_) return;
    const QString name = qs(function_.functionName);
    const std::int64_t memory = memory_->value();
    const std::int64_t timeout = timeout_->value();
    runOperation([this, name, memory, timeout](OperationDone done) {
        vm_->updateConfiguration(name, memory, timeout, [done](AsyncResult<void> r) { done(failureText(r)); });
    });
}

}  // namespace pelko

#include "moc_LambdaConfigSheet.cpp"
