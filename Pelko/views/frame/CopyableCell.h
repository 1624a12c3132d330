#pragma once
// Cells of the small key/value tables (environment variables, a stored value's members): the text
// in the monospaced font, selectable with the mouse and keyboard, with a copy button before it.
//
//   table->setCellWidgets(1, [this](int row) { return copyableCell(model_->itemAt(row).value); });

#include <QString>

class QWidget;

namespace pelko {

// A copy button ("Copy value") that puts `text` on the clipboard (as a secret when `secret`), then
// the text.
QWidget* copyableCell(const QString& text, bool secret = false);

// The text alone.
QWidget* selectableCell(const QString& text);

}  // namespace pelko
