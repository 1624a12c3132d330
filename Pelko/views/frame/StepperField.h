#pragma once
// A whole-number field with a stepper: the user may type any whole number (a 64-bit integer, in the
// number format of the widget's locale), also outside the stepper's range, and the value is taken
// as typed; only the arrows and the up and down keys stay within the range. Forms whose numbers
// AWS judges (the launch form's count and volume size) use it, so that AWS's own verdict, not a
// silent clamp, answers an out-of-range value.

#include <QAbstractSpinBox>

#include <cstdint>

namespace pelko {

class StepperField : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit StepperField(QWidget* parent = nullptr);

    // The text field (for tests and keyboard focus).
    using QAbstractSpinBox::lineEdit;

    std::int64_t value() const { return value_; }
    void setValue(std::int64_t value);
    // The range of the stepper (not of what may be typed).
    void setStepRange(std::int64_t minimum, std::int64_t maximum);
    std::int64_t stepMinimum() const { return minimum_; }
    std::int64_t stepMaximum() const { return maximum_; }
    // How far one arrow press moves (1 unless set; memory sizes step by 64).
    void setStepSize(std::int64_t step);
    std::int64_t stepSize() const { return step_; }

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

signals:
    void valueChanged(std::int64_t value);

protected:
    StepEnabled stepEnabled() const override;

private:
    void takeTypedText(const QString& text);
    void showValue();

    std::int64_t value_ = 0;
    std::int64_t minimum_ = 0;
    std::int64_t maximum_ = 99;
    std::int64_t step_ = 1;
};

}  // namespace pelko
