#pragma once
// "Configure Function": the memory size (128 to 10,240 MB, the stepper moving by 64) and timeout
// (1 to 900 seconds) of one function. Values out of range may be typed and keep "Save" disabled.
// "Save" sends both values (also when unchanged) and closes the sheet when AWS accepted them; a
// rejection stays in the sheet's error line with the values as typed. The sheet goes by its own
// call's outcome; it waits while another action of the screen runs.

#include "Pelko/models/lambda/LambdaFunction.h"
#include "Pelko/views/frame/FormSheet.h"

#include <QPointer>

namespace pelko {

class LambdaViewModel;
class StepperField;

class LambdaConfigSheet : public FormSheet {
    Q_OBJECT
public:
    static constexpr std::int64_t kMinMemory = 128;
    static constexpr std::int64_t kMaxMemory = 10240;
    static constexpr std::int64_t kMemoryStep = 64;
    static constexpr std::int64_t kMinTimeout = 1;
    static constexpr std::int64_t kMaxTimeout = 900;

    LambdaConfigSheet(const LambdaFunction& function, LambdaViewModel* viewModel, QWidget* parent = nullptr);

    StepperField* memoryField() const { return memory_; }
    StepperField* timeoutField() const { return timeout_; }

private:
    void save();

    LambdaFunction function_;
    QPointer<LambdaViewModel> vm_;
    StepperField* memory_;
    StepperField* timeout_;
};

}  // namespace pelko
