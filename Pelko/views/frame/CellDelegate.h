#pragma once
// The item delegate of list tables: draws BadgeRole cells as capsules or status dots and every
// other cell as Qt draws it, keeping SingleLineRole cells on one line in a wrapping table.
// ListScreenFrame and SubTable install it; install it yourself on other views over a
// ListTableModel.

#include <QStyledItemDelegate>

namespace pelko {

class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace pelko
