/*
 * A small form that changes a service's desired count. The stepper holds the number and each
 * change is copied into the label beside it; on submit the stepper's current value goes to the
 * view model with the service name given at construction.
 */
#include "Pelko/views/ecs/ECSUpdateDesiredCountSheet.h"

#include "Pelko/viewmodels/ecs/ECSServiceViewModel.h"
#include "Pelko/views/frame/StepperField.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pelko {

namespace {
// Used for the first text and for every later change, so both read alike: 3 gives "Desired Count:
// 3".
QString countText(std::int64_t count) { return QStringLiteral("Desired Count: ") + QString::number(count); }
}  // namespace

ECSUpdateDesiredCountSheet::ECSUpdateDesiredCountSheet(ECSServiceViewModel* vm, const QString& serviceName,
                                                       std::int64_t desiredCount, QWidget* parent)
    : FormSheet(QStringLiteral("Update Desired Count"), QStringLiteral("Update"), parent),
      vm_(vm),
      serviceName_(serviceName),
      service_(captionLabel(QStringLiteral("Service: ") + serviceName)),
      count_(plainLabel(countText(desiredCount))),
      stepper_(new StepperField) {
    setObjectName(QStringLiteral("ecsUpdateDesiredCountSheet"));
    setFixedWidth(400);
    service_->setObjectName(QStringLiteral("serviceLabel"));
    count_->setObjectName(QStringLiteral("countLabel"));
    contentLayout()->addWidget(service_);

    stepper_->setObjectName(QStringLiteral("desiredCountStepper"));
    // The range limits what the arrows can reach, not what setValue accepts: a service that
    // already has 1500 opens with 1500 and sends 1500 if left alone.
    stepper_->setStepRange(kStepMinimum, kStepMaximum);
    stepper_->setValue(desiredCount);
    // The arrows are the only way to change the count.
    stepper_->lineEdit()->setReadOnly(true);
    stepper_->setAccessibleName(QStringLiteral("Desired Count"));
    auto* row = new QHBoxLayout;
    row->addWidget(count_);
    row->addWidget(stepper_);
    row->addStretch(1);
    contentLayout()->addLayout(row);
    // Connected after setValue; the label needs no signal for the first count because the
    // initializer list already wrote it.
    connect(stepper_, &StepperField::valueChanged, this, [this](std::int64_t value) { count_->setText(countText(value)); });

    // The count is read at submit time, not when the sheet opens. The inner callback carries
    // copies of the view model pointer, name and count, so it does not depend on the sheet, which
    // closes at once.
    connect(this, &FormSheet::submitted, this, [this] {
        runAndClose([vm = vm_, name = serviceName_, count = stepper_->value()] { vm->updateDesiredCount(name, count); });
    });
}

}  // namespace pelko

#include "moc_ECSUpdateDesiredCountSheet.cpp"
