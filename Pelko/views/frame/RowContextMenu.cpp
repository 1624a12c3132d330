/*
 * Decides which rows a table's menu acts on, builds and shows that menu, and gives it and its
 * delete entry a path from the keyboard. The two event filters are children of their table:
 * MenuKeys turns a menu key into customContextMenuRequested, so the handler of a right-click
 * serves the key as well, and DeleteKey runs a callback. buildRowMenu() feeds both popUpRowMenu(),
 * which shows the menu, and triggerRowMenuDelete(), which only looks through it for an entry to
 * trigger.
 */
#include "Pelko/views/frame/RowContextMenu.h"

#include "Pelko/views/frame/TableModel.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>

#include <algorithm>
#include <memory>

namespace pelko {

QStringList contextMenuIds(const QTableView* table, const TableModelBase& model, const QStringList& selectedIds,
                           const QPoint& viewportPos) {
    const QModelIndex index = table->indexAt(viewportPos);
    if (!index.isValid()) return {};
    const QString id = model.idAtRow(index.row());
    if (!selectedIds.contains(id)) return {id};
    // The clicked row is selected: the menu acts on the visible selection.
    QStringList ids;
    // Keeps the order of selectedIds and drops ids without a row in the model: with a, b and c
    // selected and b filtered out, a click on c gives a and c.
    for (const QString& selected : selectedIds) {
        if (model.rowOfId(selected) >= 0) ids.append(selected);
    }
    return ids;
}

QMenu* buildRowMenu(QWidget* parent, const QStringList& ids, const std::function<void(QMenu&, const QStringList&)>& fill) {
    if (!fill) return nullptr;
    auto* menu = new QMenu(parent);
    fill(*menu, ids);
    // Callers get either nullptr or a menu with at least one entry, never an empty one to clean
    // up.
    if (menu->isEmpty()) {
        delete menu;
        return nullptr;
    }
    return menu;
}

namespace {

bool isMenuKey(const QKeyEvent& key) {
    // The keypad flag is masked out, and the comparison is exact, so Ctrl+Menu or Ctrl+Shift+F10
    // is not taken.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
           (key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

// The keys come as a key press and, from some platforms (X11 for the Menu key), as a keyboard
// context-menu event besides, in either order: whichever comes first opens the menu, the other
// finds it open.
class MenuKeys : public QObject {
public:
    explicit MenuKeys(QTableView* table) : QObject(table), table_(table) { table->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != table_) return false;
        switch (event->type()) {
        // Accepting the override keeps a window shortcut on the same key from firing; Qt then
        // delivers the key press, which opens the menu.
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (!isMenuKey(*key) || table_->contextMenuPolicy() != Qt::CustomContextMenu) return false;
            event->accept();
            if (event->type() == QEvent::KeyPress) open();
            return true;
        }
        case QEvent::ContextMenu: {
            auto* menu = static_cast<QContextMenuEvent*>(event);
            // A context-menu event from the mouse goes on to the table, which emits the request
            // itself.
            if (menu->reason() != QContextMenuEvent::Keyboard || table_->contextMenuPolicy() != Qt::CustomContextMenu)
                return false;
            event->accept();
            open();
            return true;
        }
        default:
            return false;
        }
    }

private:
    void open() {
        if (QApplication::activePopupWidget()) return;
        const QAbstractItemModel* model = table_->model();
        if (!model) return;
        QModelIndex current = table_->currentIndex();
        if (!current.isValid() && table_->selectionModel()) {
            const QModelIndexList selected = table_->selectionModel()->selectedIndexes();
            if (!selected.isEmpty()) current = selected.front();
        }
        if (!current.isValid()) return;
        // The row's first shown column: the menu opens where the row starts.
        const int column = table_->horizontalHeader()->logicalIndex(0);
        const QModelIndex cell = model->index(current.row(), column >= 0 ? column : current.column());
        // Scrolling comes first because visualRect() is relative to the viewport and would
        // otherwise give the old position.
        table_->scrollTo(cell);
        const QRect rect = table_->visualRect(cell);
        if (rect.isEmpty()) return;
        // At most 24 pixels into the cell and never past its middle: 24 for a cell 200 wide, 15
        // for one 30 wide. The point stays on the row, so contextMenuIds() finds that row under
        // it.
        emit table_->customContextMenuRequested(QPoint(rect.left() + std::min(rect.width() / 2, 24), rect.center().y()));
    }

    QTableView* table_;
};

class DeleteKey : public QObject {
public:
    DeleteKey(QAbstractItemView* table, std::function<bool()> trigger)
        : QObject(table), table_(table), trigger_(std::move(trigger)) {
        table->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != table_ || event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Delete || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        // Called without a null check, so the function has to be set.
        if (!trigger_()) return false;
        event->accept();
        return true;
    }

private:
    QAbstractItemView* table_;
    std::function<bool()> trigger_;
};

bool isDeleteEntry(const QAction* action) {
    // A submenu titled "Delete" does not count, since triggering its action would only stand for
    // opening it.
    if (action->isSeparator() || action->menu()) return false;
    return action->objectName() == QLatin1String("deleteAction") || isDeleteText(action->text());
}

}  // namespace

void openRowMenuOnMenuKeys(QTableView* table) {
    new MenuKeys(table);
}

void runOnDeleteKey(QAbstractItemView* table, std::function<bool()> trigger) {
    new DeleteKey(table, std::move(trigger));
}

bool isDeleteText(QString text) {
    // "&Delete..." becomes "Delete", and "Delete ..." loses its leftover space in trimmed(). The
    // space in the prefix test below keeps "Deleted items" from matching.
    text.remove(QLatin1Char('&'));
    if (text.endsWith(QStringLiteral("..."))) text.chop(3);
    else if (text.endsWith(QChar(0x2026))) text.chop(1);
    text = text.trimmed();
    return text == QLatin1String("Delete") || text.startsWith(QLatin1String("Delete "));
}

QAction* deleteEntryOf(const QList<QAction*>& actions) {
    for (QAction* action : actions) {
        if (action->isEnabled() && action->isVisible() && isDeleteEntry(action)) return action;
    }
    return nullptr;
}

bool triggerRowMenuDelete(QWidget* parent, const QStringList& ids, const std::function<void(QMenu&, const QStringList&)>& fill) {
    if (ids.isEmpty()) return false;
    // Never shown, and destroyed on return. trigger() runs directly connected handlers before it
    // returns, so the menu is still there while they work.
    const std::unique_ptr<QMenu> menu{buildRowMenu(parent, ids, fill)};
    if (!menu) return false;
    QAction* entry = deleteEntryOf(menu->actions());
    if (!entry) return false;
    entry->trigger();
    return true;
}

void popUpRowMenu(QTableView* table, const QStringList& ids, const std::function<void(QMenu&, const QStringList&)>& fill,
                  const QPoint& viewportPos) {
    QMenu* menu = buildRowMenu(table, ids, fill);
    if (!menu) return;
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(table->viewport()->mapToGlobal(viewportPos));
}

}  // namespace pelko
