/*
 * Puts a table's selected rows on the clipboard as tab-separated text when the Copy keys are
 * pressed. The CopyKeys filter, a child of the table, calls selectedRowsText(), which collects
 * rows and columns, writes a title line and the rows through appendCell(), and reports whether a
 * secret was among the cells. That flag chooses between the plain clipboard and
 * copySecretToClipboard(). When the text comes back empty, the filter considers the current cell
 * alone.
 */
#include "Pelko/views/frame/RowCopy.h"

#include "Pelko/views/frame/SecretClipboard.h"

#include <QAbstractItemModel>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>

#include <algorithm>
#include <utility>
#include <vector>

namespace pelko {

namespace {

// Appends `text` with the characters that would end a cell or a line replaced by spaces.
void appendCell(QString& out, const QString& text) {
    // Only the part added here is scanned, so the tabs and line ends already in `out` survive. A
    // cell "a\tb" is written as "a b".
    const qsizetype start = out.size();
    out += text;
    for (QChar* c = out.data() + start, *end = out.data() + out.size(); c != end; ++c) {
        switch (c->unicode()) {
        case u'\t':
        case u'\n':
        case u'\r':
        case u'\v':
        case u'\f':
        case 0x85:    // next line
        case 0x2028:  // line separator
        case 0x2029:  // paragraph separator
            *c = QLatin1Char(' ');
            break;
        default:
            break;
        }
    }
}

class CopyKeys : public QObject {
public:
    CopyKeys(QTableView* table, SecretCellTest isSecret)
        : QObject(table), table_(table), isSecret_(std::move(isSecret)) {
        table->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != table_ || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->matches(QKeySequence::Copy)) return false;
        bool secret = false;
        // Run for the shortcut override as well as the key press, so the keys are claimed only
        // when there is something to copy.
        const QString text = selectedRowsText(*table_, isSecret_, &secret);
        if (text.isEmpty()) {
            // Nothing selected: the table's own copy of the current cell, unless that is a secret,
            // which goes with its hint.
            const QModelIndex current = table_->currentIndex();
            if (!isSecret_ || !current.isValid() || !isSecret_(current.row(), current.column())) return false;
            event->accept();
            if (event->type() == QEvent::KeyPress) copySecretToClipboard(current.data(Qt::DisplayRole).toString());
            return true;
        }
        if (event->type() == QEvent::ShortcutOverride) {
            // The table takes the keys before any window shortcut does.
            event->accept();
            return true;
        }
        if (secret) copySecretToClipboard(text);
        else QGuiApplication::clipboard()->setText(text);
        event->accept();
        return true;
    }

private:
    QTableView* table_;
    SecretCellTest isSecret_;
};

}  // namespace

void copyRowsOnCopyKeys(QTableView* table, SecretCellTest isSecret) {
    new CopyKeys(table, std::move(isSecret));
}

QString selectedRowsText(const QTableView& table, const SecretCellTest& isSecret, bool* holdsSecret) {
    // Cleared before the early returns, so an empty result never leaves an old value behind.
    if (holdsSecret) *holdsSecret = false;
    const QAbstractItemModel* model = table.model();
    const QItemSelectionModel* selection = table.selectionModel();
    if (!model || !selection || !selection->hasSelection()) return {};
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selection->selection()) {
        if (range.parent().isValid()) continue;
        for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
    }
    if (rows.empty()) return {};
    // Ranges come in no fixed order and can share rows, and std::unique drops only neighbours, so
    // sorting comes first: ranges 5-6, 2-3 and 3-3 give 2, 3, 5, 6.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());

    const QHeaderView* header = table.horizontalHeader();
    std::vector<int> columns;
    // Walks the positions on screen and maps each to its model column: with column 2 dragged to
    // the front and column 1 hidden, the result is 2, 0.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (column >= 0 && !header->isSectionHidden(column)) columns.push_back(column);
    }
    if (columns.empty()) return {};

    QString out;
    auto appendLine = [&](auto cellText) {
        for (size_t i = 0; i < columns.size(); ++i) {
            if (i > 0) out += QLatin1Char('\t');
            appendCell(out, cellText(columns[i]));
        }
        out += QLatin1Char('\n');
    };
    appendLine([&](int column) { return model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(); });
    for (int row : rows) {
        appendLine([&](int column) {
            // Tests only cells that go into the text, so a secret in a hidden column does not mark
            // the copy, and stops asking after the first hit.
            if (holdsSecret && isSecret && !*holdsSecret && isSecret(row, column)) *holdsSecret = true;
            return model->index(row, column).data(Qt::DisplayRole).toString();
        });
    }
    return out;
}

}  // namespace pelko
