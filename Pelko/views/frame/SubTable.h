#pragma once
// A compact read-only table for the tabs of a detail pane (security group rules, log events,
// ACL entries, route tables...): the columns of a ListTableModel at their ideal widths and never
// narrower than their minimum, no selection, no sorting, no grid, alternating rows, badges drawn
// by CellDelegate and outside text shown as plain text.
//
//   auto* model = new ListTableModel<CloudWatchLogEvent>(idOf, this);
//   model->setColumns({...});
//   auto* table = new SubTable(model);
//   table->setMultiLineRows(true);   // rows grow with their text; oneLine() columns stay one line

#include <QTableView>

#include <functional>
#include <utility>
#include <vector>

namespace pelko {

class TableModelBase;

class SubTable : public QTableView {
    Q_OBJECT
public:
    explicit SubTable(TableModelBase* model, QWidget* parent = nullptr);

    TableModelBase* tableModel() const { return model_; }

    // Rows as high as their text (cells wrap, except oneLine() columns), or one line each (the
    // default, long text elided).
    void setMultiLineRows(bool multiLine);
    bool multiLineRows() const { return multiLine_; }

    // Sizes the columns to the model's ideal widths (done at construction; again after the
    // columns change).
    void applyColumnWidths();

    // Puts the widget `make` builds for a row (a link, a remove button; nullptr for none) into that
    // row's cell of `column`, for every row, and again whenever the rows or columns change. Several
    // columns may have widgets, one maker each. The cell's text stays for accessibility and copying.
    void setCellWidgets(int column, std::function<QWidget*(int row)> make);
    // The widget in a row's cell of the first column given widgets; nullptr when out of range.
    QWidget* cellWidget(int row) const;
    // The widget in a row's cell of `column`; nullptr when none.
    QWidget* cellWidget(int row, int column) const;
    // Enables or disables the widgets of every row's cell of `column` (row buttons while an action
    // runs).
    void setCellWidgetsEnabled(int column, bool enabled);

private:
    void fillCellWidgets();

    TableModelBase* model_;
    bool multiLine_ = false;
    // The columns with widgets, in the order given, and their makers.
    std::vector<std::pair<int, std::function<QWidget*(int row)>>> cellWidgetMakers_;
};

// Keeps the columns of `table` at least as wide as its TableModelBase asks (a user dragging a
// divider stops there).
void keepColumnMinimumWidths(QTableView* table);

}  // namespace pelko
