#pragma once
// "Update Desired Count": the service's name and a stepper for its desired count. "Update" hands
// the count to the view model and closes the sheet at once; the screen's banner shows a failure.
// The stepper moves within 0 to 1000, but a count above that which the service already has is
// shown and sent unchanged, never clamped (which would scale the service down).

#include "Pelko/views/frame/FormSheet.h"

#include <cstdint>

class QLabel;

namespace pelko {

class ECSServiceViewModel;
class StepperField;

class ECSUpdateDesiredCountSheet : public FormSheet {
    Q_OBJECT
public:
    static constexpr std::int64_t kStepMinimum = 0;
    static constexpr std::int64_t kStepMaximum = 1000;

    ECSUpdateDesiredCountSheet(ECSServiceViewModel* vm, const QString& serviceName, std::int64_t desiredCount,
                               QWidget* parent = nullptr);

    StepperField* stepper() const { return stepper_; }
    QLabel* serviceLabel() const { return service_; }
    QLabel* countLabel() const { return count_; }
    const QString& serviceName() const { return serviceName_; }

private:
    ECSServiceViewModel* vm_;
    QString serviceName_;
    QLabel* service_;
    QLabel* count_;
    StepperField* stepper_;
};

}  // namespace pelko
