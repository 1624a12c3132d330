#pragma once
// A compact read-only table for the tabs of a detail pane (security group rules, log events,
// ACL entries, route tables...): the columns of a ListTableModel at their ideal widths (as wide as
// their titles at least) and never narrower than their minimum (TableHeader.h), no sorting, no
// grid, alternating rows, badges drawn by CellDelegate and outside text shown as plain text. Rows
// can be selected and copied with Ctrl+C as tab-separated text with the column titles (RowCopy.h);
// Tab moves past the table.
//
//   auto* model = new ListTableModel<CloudWatchLogEvent>(idOf, this);
//   model->setColumns({...});
//   auto* table = new SubTable(model);
//   table->setMultiLineRows(true);   // rows as high as their lines; oneLine() columns stay one line
//   table->setCellControls(2, [model](int row) {          // a link, a row button, a copy button
//       return linkCell(qs(model->itemAt(row).groupId), [...] { ... });
//   });

#include <QColor>
#include <QIcon>
#include <QPersistentModelIndex>
#include <QString>
#include <QTableView>

#include "Pelko/views/frame/SelectedContext.h"

#include <functional>
#include <utility>
#include <vector>

namespace pelko {

class SubTableDelegate;
class TableModelBase;

// What a cell of a SubTable holds beyond its text, drawn by the table's delegate (no widget per
// row, so a table of 10,000 rows refreshes as fast as one without controls):
//   link    the text in the monospaced font and the accent colour, then "arrow.right.circle"
//           (optionally over a subtitle line); a press anywhere on it runs `activate`.
//   button  an icon alone, centred; `text` is its tooltip and name; a press runs `activate`.
//   copy    a copy button ("Copy value") before the text in the monospaced font; a press on the
//           button puts `text` on the clipboard and shows the green checkmark for 1.5 seconds.
//   badge   the text in the monospaced medium font, then a capsule `badge` (never elided).
//   none    the cell as the model draws it.
// A disabled control is drawn dimmed and ignores presses. The focused cell's control runs on Enter
// or Space. The model's text of the cell (DisplayRole, or the column's name()) is what a screen
// reader reads, so a button column names its cells with TableColumn::named().
struct CellControl {
    enum class Kind { none, link, button, copy, badge };
    Kind kind = Kind::none;
    // link, copy, badge: the text shown (copy: and copied); button: its tooltip.
    QString text;
    QString subtitle;
    QIcon icon;
    QString badge;
    QColor badgeColor;
    bool enabled = true;
    // link, copy: the text in the monospaced font (unless the model gives the cell a font).
    bool monospaced = true;
    // copy: the text is a secret (a password, a SecureString): copied with the password-manager
    // hint that keeps it out of clipboard managers' history (SecretClipboard.h).
    bool secret = false;
    std::function<void()> activate;
};

class SubTable : public QTableView {
    Q_OBJECT
public:
    explicit SubTable(TableModelBase* model, QWidget* parent = nullptr);

    TableModelBase* tableModel() const { return model_; }

    // Rows as high as their text's lines (cells wrap, except oneLine() columns), or one line each
    // (the default, long text elided). A row's lines are what setRowLines tells, known when the row
    // was made, so that a table of 100,000 rows is sized without laying out any text; without it,
    // the line breaks of the row's cells are counted (textLines). A line longer than its column
    // wraps within the row's lines and is elided there; in a wrapped() column the row grows with
    // the wrapped lines instead, measured for the rows shown as they are drawn (so the cost follows
    // the window, not the table), at the column's width. A row whose text changes is sized again.
    void setMultiLineRows(bool multiLine);
    bool multiLineRows() const { return multiLine_; }
    // How many lines a row's tallest cell takes (its item's count, made off the UI thread where the
    // items are made there).
    void setRowLines(std::function<int(int row)> lines);
    // The lines of a row as the table sizes it before it is shown: setRowLines's, else the most
    // lines of the row's cells that may wrap (textLines, to a wrapped() column's most), one at least.
    int rowLines(int row) const;
    // The lines of a row as it is shown: rowLines, or more where a wrapped() column's text wraps at
    // its width.
    int shownRowLines(int row) const;
    // The height of a row of `lines` lines in this table (one line when rows are not multi-line).
    int rowHeightForLines(int lines) const;

    // Sizes the columns to the model's ideal widths, each as wide as its title at least (done at
    // construction; again after the columns change).
    void applyColumnWidths();

    // Gives the cells of `column` the control `describe` tells for a row, asked again each time a
    // cell is drawn or pressed (so it follows the rows without any rebuilding). Several columns may
    // have controls, one describer each.
    void setCellControls(int column, std::function<CellControl(int row)> describe);
    // The control of a row's cell (kind none when the column has none or the row is out of range).
    CellControl cellControl(int row, int column) const;
    // Enables or disables the controls of `column` (row buttons while an action runs).
    void setCellControlsEnabled(int column, bool enabled);
    bool cellControlsEnabled(int column) const;
    // Runs the control of a cell as a press would; false when it has none or it is disabled.
    bool activateCell(int row, int column);
    // Delete in the table runs the control of `column` (a row's delete, remove or detach button) in
    // the one selected row, as a press there would, with its confirmation; with no such row, or
    // several, or the control disabled, the key does nothing.
    void setDeleteKeyColumn(int column);
    // Whether a copy cell shows its checkmark.
    bool isShowingCopied(int row, int column) const;
    // Where a press on the control of a cell lands (in viewport coordinates); empty when none.
    QRect controlRect(int row, int column) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    friend class SubTableDelegate;
    const std::function<CellControl(int row)>* describerOf(int column) const;
    void showCopied(const QModelIndex& index);
    // Sizes rows first..last (the whole table when last < 0) by their lines.
    void fitRowHeights(int first = 0, int last = -1);
    // Sizes the rows that lie in `area` (viewport coordinates) by the lines they show; true when
    // one changed.
    bool fitShownRows(const QRect& area);
    bool wrapsRows() const;

    TableModelBase* model_;
    SubTableDelegate* delegate_;
    bool multiLine_ = false;
    std::function<int(int row)> rowLines_;
    // The columns with controls, in the order given, and their describers.
    std::vector<std::pair<int, std::function<CellControl(int row)>>> controlDescribers_;
    std::vector<int> disabledControlColumns_;
    int deleteKeyColumn_ = -1;
    QPersistentModelIndex copied_;
    int copiedGeneration_ = 0;
    bool geometryQueued_ = false;
};

// A link cell showing `text` whose press runs `activate`.
CellControl linkCell(const QString& text, std::function<void()> activate, bool monospaced = true);
// A row button: `icon` alone, `toolTip` its tooltip and name.
CellControl buttonCell(const QIcon& icon, const QString& toolTip, bool enabled, std::function<void()> activate);
// A link cell to `id` on `screen`: a press asks `navigate` for that screen with the resource selected.
CellControl navigationCell(const Navigate& navigate, NavigationItem screen, const QString& id);
// A copy cell: `text` in the monospaced font after a copy button that puts it on the clipboard (as
// a secret when `secret`).
CellControl copyCell(const QString& text, bool secret = false);

}  // namespace pelko
