#include "Pelko/views/frame/RowContextMenu.h"

#include "Pelko/views/frame/TableModel.h"

#include <QMenu>
#include <QTableView>

namespace pelko {

QStringList contextMenuIds(const QTableView* table, const TableModelBase& model, const QStringList& selectedIds,
                           const QPoint& viewportPos) {
    const QModelIndex index = table->indexAt(viewportPos);
    if (!index.isValid()) return {};
    const QString id = model.idAtRow(index.row());
    if (!selectedIds.contains(id)) return {id};
    // The clicked row is selected: the menu acts on the visible selection.
    QStringList ids;
    for (const QString& selected : selectedIds) {
        if (model.rowOfId(selected) >= 0) ids.append(selected);
    }
    return ids;
}

QMenu* buildRowMenu(QWidget* parent, const QStringList& ids, const std::function<void(QMenu&, const QStringList&)>& fill) {
    if (!fill) return nullptr;
    auto* menu = new QMenu(parent);
    fill(*menu, ids);
    if (menu->isEmpty()) {
        delete menu;
        return nullptr;
    }
    return menu;
}

void popUpRowMenu(QTableView* table, const QStringList& ids, const std::function<void(QMenu&, const QStringList&)>& fill,
                  const QPoint& viewportPos) {
    QMenu* menu = buildRowMenu(table, ids, fill);
    if (!menu) return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(table->viewport()->mapToGlobal(viewportPos));
}

}  // namespace pelko
