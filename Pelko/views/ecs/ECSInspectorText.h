#pragma once
// Texts and labels the ECS inspectors share.

#include <QString>

#include <string>
#include <vector>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace pelko {

// A container's name above its rows: plain text, a little smaller than the body, medium weight.
QLabel* containerTitle(const QString& name);
// A container's block: its title, then the rows the caller adds to `rows`, 8 px apart.
QWidget* containerBlock(const QString& name, QVBoxLayout*& rows);
// Empties the container blocks shown under `host` (`blocks`, made anew) and gives their column.
QVBoxLayout* refillContainerBlocks(QVBoxLayout* host, QWidget*& blocks);

// "a, b" of a list of texts, or "-" when it is empty.
QString joinedOrDash(const std::vector<std::string>& texts);

}  // namespace pelko
