/*
 * Paints, sizes and runs the cells of a table, each as plain text, wrapped lines or a control. For
 * a cell, the delegate asks the table for its CellControl, and layoutControl turns that, with the
 * cell's rectangle and font, into the rectangles that painting, presses and tooltips share, so a
 * control reacts where it is drawn. controlSize gives the matching size for sizeHint, so a change
 * to a margin or icon in one belongs in the other. Rows are sized first; paint then derives from
 * the row's height how many lines it may draw. The one state kept between events is pressed_, from
 * a press to its release.
 */
#include "Pelko/views/frame/SubTableDelegate.h"

#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QtMath>

#include <algorithm>

namespace pelko {

namespace {

// Kept free at the left and right of a cell, in layoutControl and controlSize alike.
constexpr int kMargin = 4;
constexpr int kGap = 4;
constexpr int kButtonIcon = 16;
constexpr int kCopyIcon = 12;

// The width `text` takes in `font`, rounded up. QFontMetrics::horizontalAdvance rounds to the
// nearest pixel, and a text given a box of that rounded-down width is elided whole: a priority
// "10" in a column ten times as wide drawn as "…".
int textExtent(const QFont& font, const QString& text) {
    // An advance of 12.3 gives 13, where rounding to the nearest pixel would give 12 and leave the
    // text too little room.
    return qCeil(QFontMetricsF(font).horizontalAdvance(text));
}

// The font of a control's text: the model's font for the cell, else the monospaced font (links,
// copied values), or for a badge cell the table's font in medium weight.
QFont cellFont(const QModelIndex& index, const QStyleOptionViewItem& option, const CellControl& control) {
    const bool badge = control.kind == CellControl::Kind::badge;
    const QVariant font = index.data(Qt::FontRole);
    QFont result = font.isValid()                   ? font.value<QFont>()
                   : badge || !control.monospaced ? option.font
                                                    : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Applied to whichever font was chosen above, so a badge cell is medium even when the model
    // supplies its own font.
    if (badge) result.setWeight(QFont::Medium);
    return result;
}

// Where the parts of a control lie in a cell's rectangle.
struct ControlLayout {
    // Stays a null rectangle for a plain cell or a badge, which contains no point, so neither can
    // be pressed.
    QRect hit;    // where a press runs the control
    QRect icon;
    QRect text;
    QRect subtitle;
    QRect badge;
};

// Rectangles that a kind does not use stay null, and paint tests the subtitle and badge for that.
// `font` must be the one the text is drawn with (cellFont), or the widths measured here will not
// match the drawing.
ControlLayout layoutControl(const CellControl& control, const QRect& cell, const QFont& font) {
    ControlLayout layout;
    const QRect area = cell.adjusted(kMargin, 0, -kMargin, 0);
    const QFontMetrics metrics(font);
    switch (control.kind) {
    case CellControl::Kind::none:
        break;
    case CellControl::Kind::button:
        // QRect::center rounds down, hence the + 1: in a cell 20 pixels wide starting at 0 the
        // centre is 9, so the icon starts at 2 and ends at 17, with 2 pixels free on either side.
        layout.icon = QRect(cell.center().x() - kButtonIcon / 2 + 1, cell.center().y() - kButtonIcon / 2 + 1, kButtonIcon,
                            kButtonIcon);
        // Three pixels more than the icon on each side make it easier to hit; the intersection
        // keeps the area from reaching into neighbouring cells when the row is low or the column
        // narrow.
        layout.hit = layout.icon.adjusted(-3, -3, 3, 3).intersected(cell);
        break;
    case CellControl::Kind::copy: {
        layout.icon = QRect(area.left() + 2, cell.center().y() - kCopyIcon / 2 + 1, kCopyIcon, kCopyIcon);
        layout.hit = layout.icon.adjusted(-3, -3, 3, 3).intersected(cell);
        // In a cell 100 pixels wide starting at 0, the hit area spans 3 to 20, so the text spans
        // 25 to 95. The width of 0 is a placeholder until setRight fixes the right edge.
        layout.text = QRect(layout.hit.right() + 1 + kGap, area.top(), 0, area.height());
        layout.text.setRight(area.right());
        break;
    }
    case CellControl::Kind::link: {
        const int iconExtent = QFontMetrics(captionFont()).height();
        int textHeight = metrics.height();
        int textWidth = textExtent(font, control.text);
        int subtitleHeight = 0;
        if (!control.subtitle.isEmpty()) {
            subtitleHeight = QFontMetrics(captionFont()).height();
            textWidth = qMax(textWidth, textExtent(captionFont(), control.subtitle));
        }
        // Room for the icon is taken off first, so a long text is elided and the icon stays
        // visible: with 92 pixels between the margins and a caption height of 14, the text gets at
        // most 92 - 4 - 14 = 74. The outer qMax keeps a very narrow column from giving a negative
        // width.
        textWidth = qMax(0, qMin(textWidth, area.width() - kGap - iconExtent));
        // Text and subtitle are centred as one block: in a row 40 high, a text of 16 and a
        // subtitle of 13 start 5 pixels below the top.
        const int top = area.top() + (area.height() - textHeight - subtitleHeight) / 2;
        layout.text = QRect(area.left(), top, textWidth, textHeight);
        if (subtitleHeight > 0) layout.subtitle = QRect(area.left(), top + textHeight, textWidth, subtitleHeight);
        layout.icon = QRect(area.left() + textWidth + kGap, area.top() + (area.height() - iconExtent) / 2, iconExtent,
                            iconExtent);
        // Covers text, subtitle, gap and icon but not the empty rest of the column, so a press
        // beside a short link still reaches the base class and its usual cell handling.
        layout.hit = QRect(area.left(), qMin(top, layout.icon.top()), textWidth + kGap + iconExtent,
                           qMax(textHeight + subtitleHeight, iconExtent))
                         .intersected(cell);
        break;
    }
    case CellControl::Kind::badge: {
        // The badge keeps its width; the text before it gives way.
        const QSize badgeSize = control.badge.isEmpty() ? QSize() : capsuleBadgeSize(control.badge);
        const int badgeSpace = control.badge.isEmpty() ? 0 : badgeSize.width() + kGap;
        // With 92 pixels between the margins and a badge 30 wide, the text gets at most 92 - 34 =
        // 58. A shorter text keeps its own width, and the badge follows it directly instead of
        // standing at the cell's right edge.
        const int textWidth = qMax(0, qMin(textExtent(font, control.text), area.width() - badgeSpace));
        layout.text = QRect(area.left(), area.top(), textWidth, area.height());
        if (!control.badge.isEmpty())
            layout.badge = QRect(area.left() + textWidth + kGap, area.top(), badgeSize.width(), area.height());
        break;
    }
    }
    return layout;
}

// The room a control needs to be shown whole, margins included. It repeats the sums of
// layoutControl without a cell rectangle.
QSize controlSize(const CellControl& control, const QFont& font) {
    const QFontMetrics metrics(font);
    switch (control.kind) {
    case CellControl::Kind::none:
        return {};
    case CellControl::Kind::button:
        // The 22 by 22 hit area (the icon and 3 pixels on each side) plus the two margins: 30 by
        // 22.
        return QSize(kButtonIcon + 2 * kMargin + 6, kButtonIcon + 6);
    case CellControl::Kind::copy:
        // Adds 8 + 12 + 8 + 4 = 32 pixels to the text's width. layoutControl uses 29 of them (25
        // before the text, 4 after), so a column of this width shows the text whole.
        return QSize(2 * kMargin + kCopyIcon + 8 + kGap + textExtent(font, control.text), metrics.height() + 4);
    case CellControl::Kind::link: {
        const QFontMetrics caption(captionFont());
        int width = textExtent(font, control.text);
        int height = metrics.height();
        if (!control.subtitle.isEmpty()) {
            width = qMax(width, textExtent(captionFont(), control.subtitle));
            height += caption.height();
        }
        return QSize(2 * kMargin + width + kGap + caption.height(), qMax(height, caption.height()) + 4);
    }
    case CellControl::Kind::badge: {
        const QSize badge = control.badge.isEmpty() ? QSize() : capsuleBadgeSize(control.badge);
        // An empty QSize stands for no badge: its height of -1 loses to the font's height in qMax,
        // and its width is left out.
        return QSize(2 * kMargin + textExtent(font, control.text) + (badge.isEmpty() ? 0 : kGap + badge.width()),
                     qMax(metrics.height(), badge.height()) + 4);
    }
    }
    return {};
}

}  // namespace


// The methods call through table_ without a check, so `table` must not be null and must live as
// long as the delegate is used.
SubTableDelegate::SubTableDelegate(SubTable* table) : CellDelegate(table), table_(table) {}

QRect SubTableDelegate::controlHitArea(const QStyleOptionViewItem& option, const QModelIndex& index,
                                       const CellControl& control) const {
    // The same layout and font as in editorEvent, so the answer agrees with what a press does. It
    // is null for a plain cell or a badge.
    return layoutControl(control, option.rect, cellFont(index, option, control)).hit;
}

std::optional<SubTableDelegate::WrappedCell> SubTableDelegate::wrappedCell(const QStyleOptionViewItem& option,
                                                                          const QModelIndex& index,
                                                                          const CellControl& control,
                                                                          int mostLines) const {
    if (!table_->multiLineRows()) return std::nullopt;
    // The stricter of the two limits holds: a column allowing 5 lines in a row with room for 3
    // gives 3. A column limit of zero or less means the column does not wrap.
    const int most = std::min(table_->tableModel()->columnWrapLines(index.column()), mostLines);
    if (most <= 0) return std::nullopt;
    WrappedCell cell;
    QString text;
    if (control.kind == CellControl::Kind::copy) {
        cell.font = cellFont(index, option, control);
        // The inset of 2 pixels above and below is the one paint uses for word-wrapped values, so
        // both ways of drawing a copied value share the same box.
        cell.area = layoutControl(control, option.rect, cell.font).text.adjusted(0, 2, 0, -2);
        text = control.text;
    } else if (control.kind == CellControl::Kind::none) {
        QStyleOptionViewItem opt = option;
        // Fills in the cell's text, font and features, which the style needs to work out the text
        // rectangle below.
        initStyleOption(&opt, index);
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        // Where the style draws a cell's text, within its own margins.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &opt, widget) + 1;
        cell.font = opt.font;
        cell.area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).adjusted(margin, 0, -margin, 0);
        text = opt.text;
    } else {
        return std::nullopt;
    }
    // The text is shortened before it is measured, so a huge value costs little. wrappedText sees
    // just the shortened text, so it has to be told through `cut` that something was left out.
    const LabelText shown = labelTextOf(text, most);
    cell.text = wrappedText(shown.text, cell.font, cell.area.width(), most, shown.cut);
    return cell;
}

void SubTableDelegate::paintLines(QPainter* painter, const WrappedCell& cell, const QColor& color) {
    const int spacing = QFontMetrics(cell.font).lineSpacing();
    // Three lines of 15 pixels in an area 60 high start 7 pixels below its top. Lines taller than
    // the area start above it, which is why paint sets a clip before calling this.
    int y = cell.area.top() + (cell.area.height() - static_cast<int>(cell.text.lines.size()) * spacing) / 2;
    // Font and pen are left changed; the callers save and restore the painter around this.
    painter->setFont(cell.font);
    painter->setPen(color);
    for (const QString& line : cell.text.lines) {
        painter->drawText(QRect(cell.area.left(), y, cell.area.width(), spacing),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
        y += spacing;
    }
}

int SubTableDelegate::linesFitting(const QStyleOptionViewItem& option, const QFont& font) {
    // The 8 pixels taken off are those sizeHint adds to wrapped values, so the two must change
    // together. A row 56 high with a line spacing of 16 holds 48 / 16 = 3 lines; a row too low for
    // one still gets one. The inner max prevents a division by zero.
    return std::max(1, (option.rect.height() - 8) / std::max(1, QFontMetrics(font).lineSpacing()));
}

void SubTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const CellControl control = table_->cellControl(index.row(), index.column());
    if (control.kind == CellControl::Kind::none) {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // Uses the font from initStyleOption, since the model may give the cell another font than
        // the table's and the line count depends on its spacing.
        const auto wrapped = wrappedCell(option, index, control, linesFitting(option, opt.font));
        if (!wrapped) {
            CellDelegate::paint(painter, option, index);
            return;
        }
        // Background, selection and focus as the style draws them; the lines as they were measured.
        opt.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        // The text is drawn here and not by the style, so the colour group has to be picked here
        // too: disabled first, then inactive for a window without focus.
        QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(opt.state & QStyle::State_Active)) group = QPalette::Inactive;
        const bool selected = opt.state & QStyle::State_Selected;
        painter->save();
        painter->setClipRect(option.rect);
        paintLines(painter, *wrapped, opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->restore();
        return;
    }
    // Background, selection and focus as for any cell, without its own text.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.text.clear();
    opt.icon = QIcon();
    // Without this the style would still treat the cell as having an icon, although the icon
    // itself was cleared.
    opt.features &= ~QStyleOptionViewItem::HasDecoration;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    // Both the cell's control and its whole column must be enabled for the control to look
    // enabled.
    const bool enabled = control.enabled && table_->cellControlsEnabled(index.column());
    const bool dark = isDarkPalette(option.palette);
    const bool selected = option.state & QStyle::State_Selected;
    const QFont font = cellFont(index, option, control);
    const ControlLayout layout = layoutControl(control, option.rect, font);
    const QColor textColor = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setClipRect(option.rect);
    switch (control.kind) {
    // Plain cells have returned above; the case is here to keep the switch complete.
    case CellControl::Kind::none:
        break;
    case CellControl::Kind::button:
        control.icon.paint(painter, layout.icon, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
        break;
    case CellControl::Kind::copy: {
        const bool copied = table_->isShowingCopied(index.row(), index.column());
        const QIcon icon = copied ? pelkoIcon(QStringLiteral("checkmark"), systemColor(SystemColor::green, dark))
                                  : pelkoIcon(QStringLiteral("doc.on.doc"), secondaryTextColor(option.palette));
        icon.paint(painter, layout.icon, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
        painter->setFont(font);
        painter->setPen(textColor);
        // Three ways to draw the value, tried in order: limited lines for a column with a line
        // limit, word wrap for other multi-line cells, and otherwise one elided line.
        if (const auto wrapped = wrappedCell(option, index, control, linesFitting(option, font))) {
            paintLines(painter, *wrapped, textColor);
        } else if (wrapsText(index)) {
            // A value of several lines in a table of multi-line rows: every line, as the row
            // is high enough for them.
            painter->drawText(layout.text.adjusted(0, 2, 0, -2), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                              control.text);
        } else {
            const QString shown = QFontMetrics(font).elidedText(control.text, Qt::ElideRight, layout.text.width());
            painter->drawText(layout.text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        }
        break;
    }
    case CellControl::Kind::link: {
        QColor accent = selected ? option.palette.color(QPalette::HighlightedText)
                                 : option.palette.color(QPalette::Highlight);
        // Comes after the choice by selection, so a disabled link looks disabled in a selected row
        // as well.
        if (!enabled) accent = option.palette.color(QPalette::Disabled, QPalette::WindowText);
        painter->setFont(font);
        painter->setPen(accent);
        const QString shown = QFontMetrics(font).elidedText(control.text, Qt::ElideRight, layout.text.width());
        painter->drawText(layout.text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        if (!layout.subtitle.isEmpty()) {
            painter->setFont(captionFont());
            painter->setPen(selected ? accent : secondaryTextColor(option.palette));
            const QString subtitle =
                QFontMetrics(captionFont()).elidedText(control.subtitle, Qt::ElideRight, layout.subtitle.width());
            painter->drawText(layout.subtitle, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, subtitle);
        }
        pelkoIcon(QStringLiteral("arrow.right.circle"), accent).paint(painter, layout.icon);
        break;
    }
    case CellControl::Kind::badge: {
        painter->setFont(font);
        painter->setPen(textColor);
        const QString shown = QFontMetrics(font).elidedText(control.text, Qt::ElideRight, layout.text.width());
        painter->drawText(layout.text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        if (!layout.badge.isEmpty()) {
            // On a selected row the badge takes the highlighted text's colour, as its own could be
            // hard to see against the selection.
            const QColor color = selected ? option.palette.color(QPalette::HighlightedText) : control.badgeColor;
            paintCapsuleBadge(painter, layout.badge, control.badge, color, dark);
        }
        break;
    }
    }
    painter->restore();
}

QSize SubTableDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = CellDelegate::sizeHint(option, index);
    const CellControl control = table_->cellControl(index.row(), index.column());
    if (control.kind == CellControl::Kind::none) return size;
    const QFont font = cellFont(index, option, control);
    QSize own = controlSize(control, font);
    if (control.kind == CellControl::Kind::copy && wrapsText(index)) {
        // As high as the text's lines at the width the copy button leaves it.
        const QFontMetrics metrics(font);
        // What is left without the text is the fixed 32 pixels of a copy cell, so a column 200
        // wide is measured with 168 for its text. That is slightly narrower than the box drawn,
        // which errs towards a higher row.
        const int button = own.width() - textExtent(font, control.text);
        const int width = qMax(1, table_->columnWidth(index.column()) - button);
        // The box is over a million pixels high, so only the width limits the text and the result
        // has its full height.
        const QRect lines = metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, control.text);
        own.setHeight(qMax(own.height(), lines.height() + 8));
    }
    // For links, buttons and badges the base class's width for the display text is dropped in
    // favour of the control's own. A copy cell keeps the larger of the two, and the height is the
    // larger one for every control.
    if (control.kind != CellControl::Kind::copy) size.setWidth(own.width());
    return size.expandedTo(own);
}

bool SubTableDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) {
    // A control runs on release, and only if the press was on the same cell's control. A double
    // click arrives as press, release, double click, release: the first release clears pressed_
    // and the double click does not set it, so the control runs once.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
        event->type() == QEvent::MouseButtonDblClick) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const CellControl control = table_->cellControl(index.row(), index.column());
        if (mouse->button() == Qt::LeftButton && control.kind != CellControl::Kind::none &&
            control.kind != CellControl::Kind::badge) {
            const ControlLayout layout = layoutControl(control, option.rect, cellFont(index, option, control));
            if (layout.hit.contains(mouse->position().toPoint())) {
                if (event->type() == QEvent::MouseButtonPress) pressed_ = index;
                if (event->type() == QEvent::MouseButtonRelease) {
                    const bool same = pressed_ == index;
                    // Cleared before the control runs, so no press is pending whatever
                    // activateCell does to the table. Being persistent, pressed_ follows its row
                    // when rows move and turns invalid when the row is removed, and then nothing
                    // runs.
                    pressed_ = QPersistentModelIndex();
                    if (same) table_->activateCell(index.row(), index.column());
                }
                // Handled events stop here, a double click included, so a press on a control does
                // not also start the base class's handling.
                return true;
            }
        }
    }
    return CellDelegate::editorEvent(event, model, option, index);
}

bool SubTableDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) {
    const CellControl control = table_->cellControl(index.row(), index.column());
    if (event && event->type() == QEvent::ToolTip && control.kind != CellControl::Kind::none &&
        control.kind != CellControl::Kind::badge) {
        const ControlLayout layout = layoutControl(control, option.rect, cellFont(index, option, control));
        if (layout.hit.contains(event->pos())) {
            QString tip;
            if (control.kind == CellControl::Kind::button) tip = control.text;
            else if (control.kind == CellControl::Kind::copy) tip = QStringLiteral("Copy value");
            else tip = index.data(Qt::ToolTipRole).toString();
            // A link without a tooltip in the model, or a button without a text, falls back to the
            // control's text.
            if (tip.isEmpty()) tip = control.text;
            // Passing the hit area makes the tip vanish once the pointer leaves the control, so
            // the tip for the rest of the cell can take over.
            QToolTip::showText(event->globalPos(), tip, view, layout.hit);
            return true;
        }
        // Beside the copy button the tip is the full value, which the cell may show elided or cut.
        if (control.kind == CellControl::Kind::copy) {
            QToolTip::showText(event->globalPos(), control.text, view, option.rect);
            return true;
        }
    }
    return CellDelegate::helpEvent(event, view, option, index);
}

// paint and sizeHint both ask this, so a row is made high for several lines exactly where paint
// may word-wrap them.
bool SubTableDelegate::wrapsText(const QModelIndex& index) const {
    return table_->multiLineRows() && !index.data(SingleLineRole).toBool();
}

}  // namespace pelko
