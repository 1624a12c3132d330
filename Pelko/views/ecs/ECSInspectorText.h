#pragma once
// Texts and labels the ECS inspectors share.

#include <QString>

#include <string>
#include <vector>

class QLabel;

namespace pelko {

// A container's name above its rows: plain text, a little smaller than the body, medium weight.
QLabel* containerTitle(const QString& name);

// "a, b" of a list of texts, or "-" when it is empty.
QString joinedOrDash(const std::vector<std::string>& texts);

}  // namespace pelko
