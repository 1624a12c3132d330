/*
 * Keeps a 64-bit number and its text in step, in both directions. Typing passes validate() and
 * then takeTypedText(), which updates value_ but leaves the text alone; setValue() and the arrows
 * write value_ and then the text through showValue(). When editing ends, showValue() puts the
 * number in the locale's standard form, so 007 becomes 7.
 */
#include "Pelko/views/frame/StepperField.h"

#include <QLineEdit>
#include <QLocale>

#include <algorithm>

namespace pelko {

StepperField::StepperField(QWidget* parent) : QAbstractSpinBox(parent) {
    setAlignment(Qt::AlignRight);
    connect(lineEdit(), &QLineEdit::textEdited, this, &StepperField::takeTypedText);
    connect(this, &QAbstractSpinBox::editingFinished, this, &StepperField::showValue);
    showValue();
}

void StepperField::setValue(std::int64_t value) {
    const bool changed = value != value_;
    value_ = value;
    showValue();
    if (changed) emit valueChanged(value_);
}

void StepperField::setStepRange(std::int64_t minimum, std::int64_t maximum) {
    minimum_ = minimum;
    // A maximum below the minimum is raised to it, as std::clamp in stepBy() needs ordered bounds.
    maximum_ = std::max(minimum, maximum);
    update();
}

void StepperField::setStepSize(std::int64_t step) { step_ = std::max<std::int64_t>(1, step); }

// With the range 0 to 99 and step 1, a typed 500 is first cut to 100, and one step down then gives
// 99. Cutting first also keeps a typed value near the 64-bit limits from overflowing the sum in
// such a range.
void StepperField::stepBy(int steps) {
    // A typed value outside the range steps back into it.
    const std::int64_t stepped = std::clamp<std::int64_t>(value_, minimum_ - step_, maximum_ + step_) + steps * step_;
    setValue(std::clamp(stepped, minimum_, maximum_));
    selectAll();
}

QAbstractSpinBox::StepEnabled StepperField::stepEnabled() const {
    StepEnabled enabled = StepNone;
    // A value typed above the range leaves just the down arrow on, one below it just the up arrow.
    if (value_ < maximum_) enabled |= StepUpEnabled;
    if (value_ > minimum_) enabled |= StepDownEnabled;
    return enabled;
}

QValidator::State StepperField::validate(QString& input, int&) const {
    const QString text = input.trimmed();
    if (text.isEmpty() || text == locale().negativeSign() || text == locale().positiveSign())
        return QValidator::Intermediate;
    bool ok = false;
    locale().toLongLong(text, &ok);
    return ok ? QValidator::Acceptable : QValidator::Invalid;
}

void StepperField::fixup(QString& input) const {
    // Left empty or half-typed: the field shows its value again.
    input = locale().toString(static_cast<qlonglong>(value_));
}

void StepperField::takeTypedText(const QString& text) {
    bool ok = false;
    const qlonglong typed = locale().toLongLong(text.trimmed(), &ok);
    if (!ok || typed == value_) return;
    value_ = typed;
    emit valueChanged(value_);
}

void StepperField::showValue() {
    const QString text = locale().toString(static_cast<qlonglong>(value_));
    if (lineEdit()->text() != text) lineEdit()->setText(text);
}

}  // namespace pelko

#include "moc_StepperField.cpp"
