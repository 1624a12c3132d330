#pragma once
// The item delegate of list tables: draws BadgeRole cells as capsules or status dots and every
// other cell as Qt draws it. ListScreenFrame installs it on its table; install it yourself on
// other views over a ListTableModel.

#include <QStyledItemDelegate>

namespace pelko {

class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace pelko
