/*
 * Paints table cells in one of three ways, decided per index: background only where the view has
 * placed a widget, a capsule or dot where the model supplies a badge, and Qt's standard drawing
 * otherwise. Badge cells are painted in two layers, first the style's item background with the
 * text removed, then the badge on top. The size hint adds room for the same insets that painting
 * uses, so the two must change together.
 */
#include "Pelko/views/frame/CellDelegate.h"

#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>

namespace pelko {

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // A cell with a widget is drawn by the widget: only the background here, so the cell's own
    // text does not show through beneath it.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget); view && view->indexWidget(index)) {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.text.clear();
        opt.icon = QIcon();
        opt.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration);
        QStyle* style = view->style();
        // The style is called directly because the base class's paint would run initStyleOption
        // again and bring back the text just removed.
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, view);
        return;
    }
    const QVariant badgeValue = index.data(BadgeRole);
    // A role without a value, or with one of another type, leaves the cell to the standard
    // drawing.
    if (!badgeValue.isValid() || !badgeValue.canConvert<CellBadge>()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const CellBadge badge = badgeValue.value<CellBadge>();

    // Background and selection as for any cell, without text.
    QStyleOptionViewItem opt = option;
    // Fills in the font and font metrics for this index as well, which the dot style uses below to
    // elide and draw its text.
    initStyleOption(&opt, index);
    opt.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const QRect area = option.rect.adjusted(4, 0, -4, 0);
    const bool dark = isDarkPalette(option.palette);
    const bool selected = option.state & QStyle::State_Selected;
    if (badge.style == CellBadge::Style::capsule) {
        // On the selection colour the badge's own colour may vanish: draw it in the selected
        // text colour there.
        const QColor color = selected ? option.palette.color(QPalette::HighlightedText) : badge.color;
        paintCapsuleBadge(painter, area, badge.text, color, dark);
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // An 8 pixel dot around the middle of the row: with a top of 0 and a height of 25,
    // center().y() is 12, so the dot spans 8.5 to 16.5.
    const QRectF dot(area.left(), area.center().y() - 3.5, 8, 8);
    painter->setPen(Qt::NoPen);
    painter->setBrush(badge.color);
    painter->drawEllipse(dot);
    // Only the text switches to the selection's colour; the dot keeps its own, since that colour
    // carries the status.
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(opt.font);
    // The text starts after the 8 pixel dot and a 6 pixel gap.
    const QRect textRect = area.adjusted(8 + 6, 0, 0, 0);
    const QString shown = opt.fontMetrics.elidedText(badge.text, Qt::ElideRight, textRect.width());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    painter->restore();
}

void CellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // The base class calls this virtual method both when painting and when measuring, so a cell
    // kept on one line is also measured as one line and does not make its row taller.
    if (index.data(SingleLineRole).toBool()) option->features &= ~QStyleOptionViewItem::WrapText;
}

QSize CellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QVariant badgeValue = index.data(BadgeRole);
    if (badgeValue.isValid() && badgeValue.canConvert<CellBadge>()) {
        const CellBadge badge = badgeValue.value<CellBadge>();
        const QSize badgeSize = capsuleBadgeSize(badge.text);
        // The 8 covers the 4 pixel inset on both sides and the 14 the dot with its gap, so one
        // width serves both styles: a capsule of 48 asks for 70. The base size still wins where it
        // is larger.
        size.setWidth(qMax(size.width(), badgeSize.width() + 8 + 14));
        size.setHeight(qMax(size.height(), badgeSize.height() + 4));
    }
    return size;
}

}  // namespace pelko

#include "moc_CellDelegate.cpp"
