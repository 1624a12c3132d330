#pragma once
// Copying a table's rows: the Copy keys (Ctrl+C) in a list copy the selected rows as tab-separated
// text, the column titles first, one row per line, as spreadsheets and tickets take them. A cell's
// own tabs and line breaks become spaces, so that each row stays one line. The columns are those
// shown, in the order shown; the rows are in the order shown. With no row selected the keys do
// what the table does by itself.
//
// A table whose cells may hold secrets (a revealed password's members) names them with
// `isSecret`: rows that take in such a cell go to the clipboard with the password-manager hint
// (SecretClipboard.h), as its own copy control puts the value there; so does the current cell the
// keys copy when no row is selected.

#include <QString>

#include <functional>

class QTableView;

namespace pelko {

// Whether the cell at (row, column) of the table's model holds a secret.
using SecretCellTest = std::function<bool(int row, int column)>;

// Makes the Copy keys in `table` copy its selected rows (see above).
void copyRowsOnCopyKeys(QTableView* table, SecretCellTest isSecret = {});

// The selected rows of `table` as that text; empty when no row is selected. With `isSecret`,
// `holdsSecret` tells whether a cell of the text is one.
QString selectedRowsText(const QTableView& table, const SecretCellTest& isSecret = {}, bool* holdsSecret = nullptr);

}  // namespace pelko
