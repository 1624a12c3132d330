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

namespace {

// The logical index of the section that stands last on screen, -1 for none.
int lastShownSection(const QHeaderView* header) {
    for (int visual = header->count() - 1; visual >= 0; --visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical)) return logical;
    }
    return -1;
}

}  // namespace

void applyModelColumnWidths(QTableView* table) {
    const auto* model = qobject_cast<const TableModelBase*>(table->model());
    if (!model) return;
    QHeaderView* header = table->horizontalHeader();
    // A last column that stretches to the table's edge is widened to it, and never narrowed below
    // the width it was given: given its ideal, it would stand out past a table narrower than the
    // columns' ideals, behind a scroll bar. It is given the least it needs instead, and the stretch
    // gives it the rest of the table.
    const int stretched = header->stretchLastSection() ? lastShownSection(header) : -1;
    for (int column = 0; column < model->columnCount(); ++column) {
        if (header->isSectionHidden(column)) continue;
        const int ideal = model->columnIdealWidth(column);
        const int opening = column == stretched ? model->columnMinimumWidth(column)
                                                : (ideal > 0 ? ideal : header->sectionSize(column));
        header->resizeSection(column, std::max(opening, header->sectionSizeHint(column)));
    }
}

}  // namespace pelko
