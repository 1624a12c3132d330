#include "Pelko/views/frame/TableHeader.h"

#include "Pelko/views/frame/TableModel.h"

#include <QPainter>
#include <QStyleOptionHeaderV2>
#include <QTableView>

#include <algorithm>

namespace pelko {

TableHeader::TableHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setHighlightSections(true);
    connect(this, &QHeaderView::sectionResized, this, [this](int logicalIndex, int, int size) {
        const auto* model = qobject_cast<const TableModelBase*>(this->model());
        if (!model || logicalIndex >= model->columnCount()) return;
        const int minimum = model->columnMinimumWidth(logicalIndex);
        if (minimum > 0 && size < minimum) resizeSection(logicalIndex, minimum);
    });
}

TableHeader* TableHeader::install(QTableView* table) {
    auto* header = new TableHeader(table);
    table->setHorizontalHeader(header);
    return header;
}

void TableHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid()) return;
    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    // The title within the room the style gives it, cut with the mark where it does not fit: a
    // style may draw it as it is, clipped at the section's edge ("Inbound Rule" for "Inbound Rules").
    QFont font = this->font();
    if (option.state & QStyle::State_On) font.setBold(true);  // a highlighted section's title is bold
    const int room = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this).width();
    const QFontMetrics metrics(font);
    // Cut by the title's fractional width, a text may still come out a pixel wider than the room
    // once rounded, its mark then clipped: cut a pixel shorter until it fits.
    const QString title = option.text;
    for (int width = room; width > 0 && metrics.horizontalAdvance(option.text) > room; --width)
        option.text = metrics.elidedText(title, Qt::ElideRight, width);
    option.textElideMode = Qt::ElideRight;
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
}

void applyModelColumnWidths(QTableView* table) {
    const auto* model = qobject_cast<const TableModelBase*>(table->model());
    if (!model) return;
    QHeaderView* header = table->horizontalHeader();
    for (int column = 0; column < model->columnCount(); ++column) {
        if (header->isSectionHidden(column)) continue;
        const int ideal = model->columnIdealWidth(column);
        const int width = std::max(ideal > 0 ? ideal : header->sectionSize(column), header->sectionSizeHint(column));
        header->resizeSection(column, width);
    }
}

}  // namespace pelko
