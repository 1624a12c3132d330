#pragma once
// What the tabs of the IAM users screen share: the bar with a tab's "+" button, and the link and
// row-button cells.

#include "Pelko/views/frame/SelectedContext.h"

#include <QString>

class QToolButton;
class QWidget;

namespace pelko {

// A bar with `button` at its right end.
QWidget* tabHeaderBar(QToolButton* button);
// A link cell showing `text` that asks for `screen` with `identifier`.
QWidget* tabLink(const QString& text, NavigationItem screen, const QString& identifier, const Navigate& navigate,
                 bool monospaced);

}  // namespace pelko
