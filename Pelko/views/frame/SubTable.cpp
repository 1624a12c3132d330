#include "Pelko/views/frame/SubTable.h"

#include "Pelko/views/frame/CellDelegate.h"
#include "Pelko/views/frame/TableModel.h"

#include <QHeaderView>

#include <algorithm>

namespace pelko {

SubTable::SubTable(TableModelBase* model, QWidget* parent) : QTableView(parent), model_(model) {
    setModel(model);
    setItemDelegate(new CellDelegate(this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setFocusPolicy(Qt::NoFocus);
    setShowGrid(false);
    setAlternatingRowColors(true);
    setTextElideMode(Qt::ElideRight);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    keepColumnMinimumWidths(this);
    setMultiLineRows(false);
    applyColumnWidths();
}

void SubTable::setMultiLineRows(bool multiLine) {
    multiLine_ = multiLine;
    setWordWrap(multiLine);
    if (multiLine) {
        verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    } else {
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 10);
    }
}

void SubTable::applyColumnWidths() {
    for (int column = 0; column < model_->columnCount(); ++column) {
        const int ideal = model_->columnIdealWidth(column);
        if (ideal > 0) horizontalHeader()->resizeSection(column, ideal);
    }
}

void SubTable::setCellWidgets(int column, std::function<QWidget*(int row)> make) {
    const bool first = cellWidgetMakers_.empty();
    auto same = std::find_if(cellWidgetMakers_.begin(), cellWidgetMakers_.end(),
                             [column](const auto& maker) { return maker.first == column; });
    if (same != cellWidgetMakers_.end()) same->second = std::move(make);
    else cellWidgetMakers_.emplace_back(column, std::move(make));
    if (first) {
        connect(model_, &TableModelBase::itemsReplaced, this, &SubTable::fillCellWidgets);
        connect(model_, &QAbstractItemModel::modelReset, this, &SubTable::fillCellWidgets);
        connect(model_, &QAbstractItemModel::layoutChanged, this, &SubTable::fillCellWidgets);
    }
    fillCellWidgets();
}

QWidget* SubTable::cellWidget(int row) const {
    if (cellWidgetMakers_.empty()) return nullptr;
    return cellWidget(row, cellWidgetMakers_.front().first);
}

QWidget* SubTable::cellWidget(int row, int column) const {
    if (row < 0 || row >= model_->rowCount() || column < 0 || column >= model_->columnCount()) return nullptr;
    return indexWidget(model_->index(row, column));
}

void SubTable::setCellWidgetsEnabled(int column, bool enabled) {
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (QWidget* widget = cellWidget(row, column)) widget->setEnabled(enabled);
    }
}

// A cell's widget is drawn instead of the cell's text (CellDelegate draws only the background
// under it); the text stays in the model for a screen reader and copying, and names the widget
// when it has no name of its own.
void SubTable::fillCellWidgets() {
    for (const auto& [column, make] : cellWidgetMakers_) {
        if (!make || column >= model_->columnCount()) continue;
        int widest = 0;
        for (int row = 0; row < model_->rowCount(); ++row) {
            const QModelIndex index = model_->index(row, column);
            QWidget* widget = make(row);
            if (widget) {
                // The cell's text names a widget that has no name of its own.
                const QString text = index.data(Qt::AccessibleTextRole).toString();
                const QString shown = text.isEmpty() ? index.data(Qt::DisplayRole).toString() : text;
                if (widget->accessibleName().isEmpty() && !shown.isEmpty()) widget->setAccessibleName(shown);
            }
            setIndexWidget(index, widget);
            if (widget) widest = std::max(widest, widget->sizeHint().width());
        }
        // The column is as wide as its widest widget (a priority with its "Default" badge), so
        // none is squeezed and cut.
        if (widest > horizontalHeader()->sectionSize(column)) horizontalHeader()->resizeSection(column, widest);
    }
}

void keepColumnMinimumWidths(QTableView* table) {
    QObject::connect(table->horizontalHeader(), &QHeaderView::sectionResized, table, [table](int index, int, int size) {
        const auto* model = qobject_cast<const TableModelBase*>(table->model());
        if (!model || index >= model->columnCount()) return;
        const int minimum = model->columnMinimumWidth(index);
        if (minimum > 0 && size < minimum) table->horizontalHeader()->resizeSection(index, minimum);
    });
}

}  // namespace pelko
