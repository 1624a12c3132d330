#pragma once
// What the configuration and invoke sheets show alike: texts in the secondary colour, and the
// "Function" and "Runtime" rows they both start with (monospaced values).

#include "Pelko/models/lambda/LambdaFunction.h"

#include <QString>

class QFormLayout;
class QLabel;

namespace pelko {

QLabel* secondaryText(const QString& text);
void addFunctionRows(QFormLayout* form, const LambdaFunction& function);

}  // namespace pelko
