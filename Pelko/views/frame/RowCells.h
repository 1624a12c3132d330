#pragma once
// The keyboard of an editor of rows (the key/value editor's rows, the tag entry row): Return in a
// cell finishes it and moves on to the next cell, as Tab does. It never reaches the sheet's default
// button, so typing a key and Return saves nothing; the sheet's button (or Ctrl+Return) does.
//
//   returnMovesToNextCell(keyField, [this] { return valueField; });

#include <QWidget>

#include <functional>

class QKeyEvent;

namespace pelko {

// Return or Enter without Ctrl, Alt or Meta: the key that finishes a cell.
bool isCellReturn(const QKeyEvent& event);

// Return in `cell` puts the focus into the widget `next` gives, when it gives one that can take it,
// and goes no further either way. (An item view's delegate filters its editors' keys before this
// does: a sheet whose cells are a view's editors lets Return pass its delegate.)
void returnMovesToNextCell(QWidget* cell, std::function<QWidget*()> next);

}  // namespace pelko
