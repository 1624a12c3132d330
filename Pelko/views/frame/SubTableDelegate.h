#pragma once
// The delegate of a SubTable: draws the controls of its cells (links, row buttons, copy buttons,
// badges; CellControl in SubTable.h) and the wrapped lines of a multi-line table's cells, and runs
// a control on a press within it.
//
//   auto* delegate = new SubTableDelegate(table);   // SubTable makes its own
//   table->setItemDelegate(delegate);

#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/CellDelegate.h"

#include <QFont>
#include <QPersistentModelIndex>
#include <QRect>

#include <optional>

namespace pelko {

struct CellControl;
class SubTable;

class SubTableDelegate : public CellDelegate {
public:
    explicit SubTableDelegate(SubTable* table);

    // A cell of a wrapped() column in a multi-line table: the lines its text takes at the width it
    // has, at most `mostLines` (and the column's most).
    struct WrappedCell {
        QRect area;  // where the lines are drawn
        QFont font;
        WrappedText text;
    };
    // None for a cell that does not wrap: another column, a table of one-line rows, a link, a badge
    // or a button. The text laid out is bounded (labelTextOf), whatever the value's length.
    std::optional<WrappedCell> wrappedCell(const QStyleOptionViewItem& option, const QModelIndex& index,
                                           const CellControl& control, int mostLines) const;
    // Where a press on a cell's control runs it, in the cell's rectangle `option.rect`.
    QRect controlHitArea(const QStyleOptionViewItem& option, const QModelIndex& index, const CellControl& control) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    // The lines of a wrapped cell, centred in its area.
    static void paintLines(QPainter* painter, const WrappedCell& cell, const QColor& color);
    // As many lines as the row's height holds in the cell's font (the row is sized before it is drawn).
    static int linesFitting(const QStyleOptionViewItem& option, const QFont& font);
    // Whether a cell's text takes several lines: a multi-line table and a column not kept to one.
    bool wrapsText(const QModelIndex& index) const;

    SubTable* table_;
    QPersistentModelIndex pressed_;
};

}  // namespace pelko
