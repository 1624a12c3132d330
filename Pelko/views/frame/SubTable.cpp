#include "Pelko/views/frame/SubTable.h"

#include "Pelko/views/frame/CellDelegate.h"
#include "Pelko/views/frame/TableModel.h"

#include <QHeaderView>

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

void keepColumnMinimumWidths(QTableView* table) {
    QObject::connect(table->horizontalHeader(), &QHeaderView::sectionResized, table, [table](int index, int, int size) {
        const auto* model = qobject_cast<const TableModelBase*>(table->model());
        if (!model || index >= model->columnCount()) return;
        const int minimum = model->columnMinimumWidth(index);
        if (minimum > 0 && size < minimum) table->horizontalHeader()->resizeSection(index, minimum);
    });
}

}  // namespace pelko
