#pragma once
// The column header of the tables of a TableModelBase (a list screen's table, a SubTable, the
// objects of a bucket): a column keeps at least its model's minimum width when the user drags a
// divider, opens at its model's ideal width but never narrower than its title needs (the title,
// the style's margins and, where the header shows one, the sort indicator), and a title its column
// cannot hold (narrowed by the user, or by a layout kept from an earlier run) is drawn cut with
// "…", never clipped without a mark.
//
//   TableHeader::install(table);         // first, before the header's own settings
//   table->setModel(model);
//   applyModelColumnWidths(table);       // once the model (or its new columns) is set

#include <QHeaderView>

class QTableView;

namespace pelko {

class TableHeader : public QHeaderView {
public:
    explicit TableHeader(QWidget* parent = nullptr);

    // Makes a TableHeader the horizontal header of `table`, clickable and highlighting sections as
    // the table's own header does.
    static TableHeader* install(QTableView* table);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

// Sizes each column of `table` to its TableModelBase's ideal width (the width it has when the model
// asks none), widened to what the column's title needs in the header; a last column that stretches
// to the table's edge opens at its minimum width instead, and the stretch widens it to fill the
// table, so that it opens within the table's width whenever the table can hold the minimum.
void applyModelColumnWidths(QTableView* table);

}  // namespace pelko
