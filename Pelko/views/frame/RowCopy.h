#pragma once
// Copying a table's rows: the Copy keys (Ctrl+C) in a list copy the selected rows as tab-separated
// text, the column titles first, one row per line, as spreadsheets and tickets take them. A cell's
// own tabs and line breaks become spaces, so that each row stays one line. The columns are those
// shown, in the order shown; the rows are in the order shown. With no row selected the keys do
// what the table does by itself.

#include <QString>

class QTableView;

namespace pelko {

// Makes the Copy keys in `table` copy its selected rows (see above).
void copyRowsOnCopyKeys(QTableView* table);

// The selected rows of `table` as that text; empty when no row is selected.
QString selectedRowsText(const QTableView& table);

}  // namespace pelko
