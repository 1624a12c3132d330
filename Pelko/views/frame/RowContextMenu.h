#pragma once
// The rule of a table's row menu, for the list screens and every other table with a selection:
// a right-click on a selected row acts on the selection (the rows of it that are shown), on any
// other row on that row alone, and off the rows on nothing. The menu is filled by its screen and
// not shown when it stays empty.
//
//   connect(table, &QTableView::customContextMenuRequested, this, [=](const QPoint& pos) {
//       popUpRowMenu(table, contextMenuIds(table, *model, selectedIds, pos), fillMenu, pos);
//   });

#include <QList>
#include <QPoint>
#include <QStringList>

#include <functional>

class QAbstractItemView;
class QAction;
class QMenu;
class QTableView;
class QWidget;

namespace pelko {

class TableModelBase;

// The ids the row menu at `viewportPos` of `table` acts on, given the selected ids.
QStringList contextMenuIds(const QTableView* table, const TableModelBase& model, const QStringList& selectedIds,
                           const QPoint& viewportPos);

// The menu `fill` makes for `ids` (nullptr when it adds nothing); the caller owns it.
QMenu* buildRowMenu(QWidget* parent, const QStringList& ids, const std::function<void(QMenu&, const QStringList&)>& fill);

// Makes the menu keys (Menu, Shift+F10) in `table` ask for its row menu as a right-click on the
// current row would (customContextMenuRequested at that row, scrolled into view); with no current
// row they do nothing. A table whose policy is not Qt::CustomContextMenu is left as it is.
void openRowMenuOnMenuKeys(QTableView* table);

// Delete (with no modifier but the keypad's) in `table` runs `trigger`: the table's delete action
// for its selection, with the confirmation a click would show. When `trigger` finds nothing to
// delete (it returns false) the key goes on to the table as before.
void runOnDeleteKey(QAbstractItemView* table, std::function<bool()> trigger);

// The entry of a menu that deletes: enabled, shown, named "deleteAction" or titled "Delete" /
// "Delete ..." (mnemonic and a trailing ellipsis aside); nullptr when there is none.
QAction* deleteEntryOf(const QList<QAction*>& actions);
// Whether a button's or an entry's text says it deletes ("Delete", "Delete Selected", "Delete...").
bool isDeleteText(QString text);

// Runs the delete entry of the row menu `fill` makes for `ids`, as choosing it there would; false
// when that menu has none.
bool triggerRowMenuDelete(QWidget* parent, const QStringList& ids, const std::function<void(QMenu&, const QStringList&)>& fill);

// Builds that menu and pops it up at `viewportPos` of `table`; nothing when it stays empty.
void popUpRowMenu(QTableView* table, const QStringList& ids, const std::function<void(QMenu&, const QStringList&)>& fill,
                  const QPoint& viewportPos);

}  // namespace pelko
