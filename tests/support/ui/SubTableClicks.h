#pragma once
// Pressing the controls a SubTable draws in its cells (links, row buttons, copy buttons) the way a
// user does: a mouse click at the middle of the control, or Enter on the focused cell.

#include "Pelko/views/frame/SubTable.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace pelko::test {

// Whether the cell has a control a press can run (a link, a button or a copy button).
inline bool hasCellControl(const SubTable* table, int row, int column) {
    const CellControl control = table->cellControl(row, column);
    return control.kind != CellControl::Kind::none && control.kind != CellControl::Kind::badge;
}

// Clicks the control of a cell; false when the cell has none. The table is shown (and scrolled to
// the row) first, so the click lands where the user would see it.
inline bool clickCellControl(SubTable* table, int row, int column) {
    if (!hasCellControl(table, row, column)) return false;
    if (!table->isVisible()) {
        table->window()->show();
        if (!QTest::qWaitForWindowExposed(table->window())) return false;
    }
    table->scrollTo(table->model()->index(row, column));
    const QRect rect = table->controlRect(row, column);
    if (rect.isEmpty()) return false;
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
    return true;
}

// Focuses a cell and presses Enter on it.
inline void pressEnterOnCell(SubTable* table, int row, int column) {
    table->setFocus();
    table->setCurrentIndex(table->model()->index(row, column));
    QTest::keyClick(table, Qt::Key_Return);
}

}  // namespace pelko::test
