#include "Pelko/views/frame/SubTable.h"

#include "Pelko/models/TextLines.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/CellDelegate.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/RowContextMenu.h"
#include "Pelko/views/frame/RowCopy.h"
#include "Pelko/views/frame/SecretClipboard.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QtMath>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <optional>

namespace pelko {

namespace {

constexpr int kMargin = 4;
constexpr int kGap = 4;
constexpr int kButtonIcon = 16;
constexpr int kCopyIcon = 12;

// The width `text` takes in `font`, rounded up. QFontMetrics::horizontalAdvance rounds to the
// nearest pixel, and a text given a box of that rounded-down width is elided whole: a priority
// "10" in a column ten times as wide drawn as "…".
int textExtent(const QFont& font, const QString& text) {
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
    if (badge) result.setWeight(QFont::Medium);
    return result;
}

// Where the parts of a control lie in a cell's rectangle.
struct ControlLayout {
    QRect hit;    // where a press runs the control
    QRect icon;
    QRect text;
    QRect subtitle;
    QRect badge;
};

ControlLayout layoutControl(const CellControl& control, const QRect& cell, const QFont& font) {
    ControlLayout layout;
    const QRect area = cell.adjusted(kMargin, 0, -kMargin, 0);
    const QFontMetrics metrics(font);
    switch (control.kind) {
    case CellControl::Kind::none:
        break;
    case CellControl::Kind::button:
        layout.icon = QRect(cell.center().x() - kButtonIcon / 2 + 1, cell.center().y() - kButtonIcon / 2 + 1, kButtonIcon,
                            kButtonIcon);
        layout.hit = layout.icon.adjusted(-3, -3, 3, 3).intersected(cell);
        break;
    case CellControl::Kind::copy: {
        layout.icon = QRect(area.left() + 2, cell.center().y() - kCopyIcon / 2 + 1, kCopyIcon, kCopyIcon);
        layout.hit = layout.icon.adjusted(-3, -3, 3, 3).intersected(cell);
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
        textWidth = qMax(0, qMin(textWidth, area.width() - kGap - iconExtent));
        const int top = area.top() + (area.height() - textHeight - subtitleHeight) / 2;
        layout.text = QRect(area.left(), top, textWidth, textHeight);
        if (subtitleHeight > 0) layout.subtitle = QRect(area.left(), top + textHeight, textWidth, subtitleHeight);
        layout.icon = QRect(area.left() + textWidth + kGap, area.top() + (area.height() - iconExtent) / 2, iconExtent,
                            iconExtent);
        layout.hit = QRect(area.left(), qMin(top, layout.icon.top()), textWidth + kGap + iconExtent,
                           qMax(textHeight + subtitleHeight, iconExtent))
                         .intersected(cell);
        break;
    }
    case CellControl::Kind::badge: {
        // The badge keeps its width; the text before it gives way.
        const QSize badgeSize = control.badge.isEmpty() ? QSize() : capsuleBadgeSize(control.badge);
        const int badgeSpace = control.badge.isEmpty() ? 0 : badgeSize.width() + kGap;
        const int textWidth = qMax(0, qMin(textExtent(font, control.text), area.width() - badgeSpace));
        layout.text = QRect(area.left(), area.top(), textWidth, area.height());
        if (!control.badge.isEmpty())
            layout.badge = QRect(area.left() + textWidth + kGap, area.top(), badgeSize.width(), area.height());
        break;
    }
    }
    return layout;
}

QSize controlSize(const CellControl& control, const QFont& font) {
    const QFontMetrics metrics(font);
    switch (control.kind) {
    case CellControl::Kind::none:
        return {};
    case CellControl::Kind::button:
        return QSize(kButtonIcon + 2 * kMargin + 6, kButtonIcon + 6);
    case CellControl::Kind::copy:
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
        return QSize(2 * kMargin + textExtent(font, control.text) + (badge.isEmpty() ? 0 : kGap + badge.width()),
                     qMax(metrics.height(), badge.height()) + 4);
    }
    }
    return {};
}

}  // namespace

// Draws the controls of a SubTable's cells and runs them on a press.
class SubTableDelegate : public CellDelegate {
public:
    explicit SubTableDelegate(SubTable* table) : CellDelegate(table), table_(table) {}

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
                                           const CellControl& control, int mostLines) const {
        if (!table_->multiLineRows()) return std::nullopt;
        const int most = std::min(table_->tableModel()->columnWrapLines(index.column()), mostLines);
        if (most <= 0) return std::nullopt;
        WrappedCell cell;
        QString text;
        if (control.kind == CellControl::Kind::copy) {
            cell.font = cellFont(index, option, control);
            cell.area = layoutControl(control, option.rect, cell.font).text.adjusted(0, 2, 0, -2);
            text = control.text;
        } else if (control.kind == CellControl::Kind::none) {
            QStyleOptionViewItem opt = option;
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
        const LabelText shown = labelTextOf(text, most);
        cell.text = wrappedText(shown.text, cell.font, cell.area.width(), most, shown.cut);
        return cell;
    }

    // The lines of a wrapped cell, centred in its area.
    static void paintLines(QPainter* painter, const WrappedCell& cell, const QColor& color) {
        const int spacing = QFontMetrics(cell.font).lineSpacing();
        int y = cell.area.top() + (cell.area.height() - static_cast<int>(cell.text.lines.size()) * spacing) / 2;
        painter->setFont(cell.font);
        painter->setPen(color);
        for (const QString& line : cell.text.lines) {
            painter->drawText(QRect(cell.area.left(), y, cell.area.width(), spacing),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
            y += spacing;
        }
    }

    // As many lines as the row's height holds in the cell's font (the row is sized before it is drawn).
    static int linesFitting(const QStyleOptionViewItem& option, const QFont& font) {
        return std::max(1, (option.rect.height() - 8) / std::max(1, QFontMetrics(font).lineSpacing()));
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const CellControl control = table_->cellControl(index.row(), index.column());
        if (control.kind == CellControl::Kind::none) {
            QStyleOptionViewItem opt = option;
            initStyleOption(&opt, index);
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
        opt.features &= ~QStyleOptionViewItem::HasDecoration;
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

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
                const QColor color = selected ? option.palette.color(QPalette::HighlightedText) : control.badgeColor;
                paintCapsuleBadge(painter, layout.badge, control.badge, color, dark);
            }
            break;
        }
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = CellDelegate::sizeHint(option, index);
        const CellControl control = table_->cellControl(index.row(), index.column());
        if (control.kind == CellControl::Kind::none) return size;
        const QFont font = cellFont(index, option, control);
        QSize own = controlSize(control, font);
        if (control.kind == CellControl::Kind::copy && wrapsText(index)) {
            // As high as the text's lines at the width the copy button leaves it.
            const QFontMetrics metrics(font);
            const int button = own.width() - textExtent(font, control.text);
            const int width = qMax(1, table_->columnWidth(index.column()) - button);
            const QRect lines = metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, control.text);
            own.setHeight(qMax(own.height(), lines.height() + 8));
        }
        if (control.kind != CellControl::Kind::copy) size.setWidth(own.width());
        return size.expandedTo(own);
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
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
                        pressed_ = QPersistentModelIndex();
                        if (same) table_->activateCell(index.row(), index.column());
                    }
                    return true;
                }
            }
        }
        return CellDelegate::editorEvent(event, model, option, index);
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        const CellControl control = table_->cellControl(index.row(), index.column());
        if (event && event->type() == QEvent::ToolTip && control.kind != CellControl::Kind::none &&
            control.kind != CellControl::Kind::badge) {
            const ControlLayout layout = layoutControl(control, option.rect, cellFont(index, option, control));
            if (layout.hit.contains(event->pos())) {
                QString tip;
                if (control.kind == CellControl::Kind::button) tip = control.text;
                else if (control.kind == CellControl::Kind::copy) tip = QStringLiteral("Copy value");
                else tip = index.data(Qt::ToolTipRole).toString();
                if (tip.isEmpty()) tip = control.text;
                QToolTip::showText(event->globalPos(), tip, view, layout.hit);
                return true;
            }
            if (control.kind == CellControl::Kind::copy) {
                QToolTip::showText(event->globalPos(), control.text, view, option.rect);
                return true;
            }
        }
        return CellDelegate::helpEvent(event, view, option, index);
    }

private:
    // Whether a cell's text takes several lines: a multi-line table and a column not kept to one.
    bool wrapsText(const QModelIndex& index) const {
        return table_->multiLineRows() && !index.data(SingleLineRole).toBool();
    }

    SubTable* table_;
    QPersistentModelIndex pressed_;
};

SubTable::SubTable(TableModelBase* model, QWidget* parent)
    : QTableView(parent), model_(model), delegate_(new SubTableDelegate(this)) {
    setModel(model);
    setItemDelegate(delegate_);
    // Rows are selected to be copied (Ctrl+C: the selected rows as tab-separated text, see
    // RowCopy.h); a copy cell that holds a secret puts the rows there with the secret hint, as its
    // own button does. Tab leaves the table.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setFocusPolicy(Qt::StrongFocus);
    setTabKeyNavigation(false);
    copyRowsOnCopyKeys(this, [this](int row, int column) {
        const CellControl control = cellControl(row, column);
        return control.kind == CellControl::Kind::copy && control.secret;
    });
    // A table with a row menu opens it from the menu keys too.
    openRowMenuOnMenuKeys(this);
    setShowGrid(false);
    setAlternatingRowColors(true);
    setTextElideMode(Qt::ElideRight);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    keepColumnMinimumWidths(this);
    setMultiLineRows(false);
    applyColumnWidths();
    // Rows keep the heights of their lines: new rows get theirs, a changed row its new one, a reset
    // or a new order all rows. Rows removed take their heights with them (the header drops their
    // sections), so the rows left keep theirs.
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { fitRowHeights(first, last); });
    connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
        if (from.isValid() && to.isValid()) fitRowHeights(from.row(), to.row());
    });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { fitRowHeights(); });
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] { fitRowHeights(); });
}

void SubTable::setMultiLineRows(bool multiLine) {
    const bool was = multiLine_;
    multiLine_ = multiLine;
    setWordWrap(multiLine);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows of several lines before are one line again.
    if (was && !multiLine) verticalHeader()->reset();
    fitRowHeights();
}

void SubTable::setRowLines(std::function<int(int row)> lines) {
    rowLines_ = std::move(lines);
    fitRowHeights();
}

int SubTable::rowLines(int row) const {
    if (rowLines_) return qMax(1, rowLines_(row));
    int lines = 1;
    for (int column = 0; column < model_->columnCount(); ++column) {
        const QModelIndex index = model_->index(row, column);
        if (index.data(SingleLineRole).toBool()) continue;
        const int most = model_->columnWrapLines(column);
        const QString text = index.data(Qt::DisplayRole).toString();
        lines = qMax(lines, textLines(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                          static_cast<size_t>(text.size())),
                                      most > 0 ? most : INT_MAX));
    }
    return lines;
}

bool SubTable::wrapsRows() const {
    if (!multiLine_) return false;
    for (int column = 0; column < model_->columnCount(); ++column) {
        if (model_->columnWrapLines(column) > 0) return true;
    }
    return false;
}

namespace {

// The heights of rows by their lines for a table's fonts, worked out once for a pass over the rows.
struct RowHeights {
    int single;   // one line, as in a table of one-line rows
    int spacing;  // per line of a multi-line row

    explicit RowHeights(const QFontMetrics& metrics)
        : single(metrics.height() + 10),
          // Monospaced cells (a log message) may need more room per line than the table's font.
          spacing(qMax(metrics.lineSpacing(),
                       QFontMetrics(QFontDatabase::systemFont(QFontDatabase::FixedFont)).lineSpacing())) {}
    int of(int lines) const { return lines <= 1 ? single : qMax(single, lines * spacing + 10); }
};

}  // namespace

int SubTable::rowHeightForLines(int lines) const {
    const RowHeights heights(fontMetrics());
    return multiLine_ ? heights.of(lines) : heights.single;
}

void SubTable::fitRowHeights(int first, int last) {
    QHeaderView* rows = verticalHeader();
    const RowHeights heights(fontMetrics());
    if (rows->defaultSectionSize() != heights.single) rows->setDefaultSectionSize(heights.single);
    if (!multiLine_) return;
    const int count = model_->rowCount();
    if (last < 0 || last >= count) last = count - 1;
    // Only rows of several lines differ from the default. The header is told each size without
    // repainting or signalling (each would cost a pass over all rows); the table is told once.
    bool resized = false;
    const bool updates = rows->updatesEnabled();
    rows->setUpdatesEnabled(false);
    {
        const QSignalBlocker quiet(rows);
        for (int row = qMax(0, first); row <= last; ++row) {
            const int height = heights.of(rowLines(row));
            if (rows->sectionSize(row) == height) continue;
            rows->resizeSection(row, height);
            resized = true;
        }
    }
    rows->setUpdatesEnabled(updates);
    if (resized) {
        updateGeometries();
        viewport()->update();
    }
}

int SubTable::shownRowLines(int row) const {
    int lines = rowLines(row);
    if (!wrapsRows() || row < 0 || row >= model_->rowCount()) return lines;
    // A row is never measured taller than the window shows.
    const RowHeights heights(fontMetrics());
    const int most = qMax(1, viewport()->height() / qMax(1, heights.spacing) + 1);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    for (int column = 0; column < model_->columnCount(); ++column) {
        if (model_->columnWrapLines(column) <= 0 || isColumnHidden(column)) continue;
        option.rect = QRect(columnViewportPosition(column), rowViewportPosition(row), columnWidth(column), rowHeight(row));
        const QModelIndex index = model_->index(row, column);
        if (const auto cell = delegate_->wrappedCell(option, index, cellControl(row, column), most))
            lines = qMax(lines, static_cast<int>(cell->text.lines.size()));
    }
    return lines;
}

bool SubTable::fitShownRows(const QRect& area) {
    if (!wrapsRows()) return false;
    int row = rowAt(qMax(0, area.top()));
    if (row < 0) return false;
    QHeaderView* rows = verticalHeader();
    const RowHeights heights(fontMetrics());
    bool resized = false;
    const bool updates = rows->updatesEnabled();
    rows->setUpdatesEnabled(false);
    {
        const QSignalBlocker quiet(rows);
        // A row made taller moves those below it: the rows are taken one by one where they now lie.
        for (const int count = model_->rowCount(); row < count && rowViewportPosition(row) <= area.bottom(); ++row) {
            const int height = heights.of(shownRowLines(row));
            if (rows->sectionSize(row) == height) continue;
            rows->resizeSection(row, height);
            resized = true;
        }
    }
    rows->setUpdatesEnabled(updates);
    return resized;
}

void SubTable::paintEvent(QPaintEvent* event) {
    // The rows about to be drawn are sized by the lines they show first, so they are drawn once, at
    // their height; the scroll range and the rows below follow once this paint is done.
    if (fitShownRows(event->rect()) && !geometryQueued_) {
        geometryQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                geometryQueued_ = false;
                updateGeometries();
                viewport()->update();
            },
            Qt::QueuedConnection);
    }
    QTableView::paintEvent(event);
}

void SubTable::applyColumnWidths() {
    for (int column = 0; column < model_->columnCount(); ++column) {
        const int ideal = model_->columnIdealWidth(column);
        if (ideal > 0) horizontalHeader()->resizeSection(column, ideal);
    }
}

void SubTable::setCellControls(int column, std::function<CellControl(int row)> describe) {
    auto same = std::find_if(controlDescribers_.begin(), controlDescribers_.end(),
                             [column](const auto& describer) { return describer.first == column; });
    if (same != controlDescribers_.end()) same->second = std::move(describe);
    else controlDescribers_.emplace_back(column, std::move(describe));
    // The controls are reached with the keyboard: the table takes the focus, arrows move the
    // focused cell, Enter or Space runs its control, Tab leaves the table.
    setFocusPolicy(Qt::StrongFocus);
    setTabKeyNavigation(false);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    viewport()->update();
}

const std::function<CellControl(int row)>* SubTable::describerOf(int column) const {
    for (const auto& [own, describe] : controlDescribers_) {
        if (own == column && describe) return &describe;
    }
    return nullptr;
}

CellControl SubTable::cellControl(int row, int column) const {
    if (row < 0 || row >= model_->rowCount() || column < 0 || column >= model_->columnCount()) return {};
    const auto* describe = describerOf(column);
    if (!describe) return {};
    return (*describe)(row);
}

void SubTable::setCellControlsEnabled(int column, bool enabled) {
    const bool now = cellControlsEnabled(column);
    if (now == enabled) return;
    if (enabled) std::erase(disabledControlColumns_, column);
    else disabledControlColumns_.push_back(column);
    viewport()->update();
}

bool SubTable::cellControlsEnabled(int column) const {
    return std::find(disabledControlColumns_.begin(), disabledControlColumns_.end(), column) ==
           disabledControlColumns_.end();
}

bool SubTable::activateCell(int row, int column) {
    const CellControl control = cellControl(row, column);
    if (control.kind == CellControl::Kind::none || control.kind == CellControl::Kind::badge) return false;
    if (!control.enabled || !cellControlsEnabled(column)) return false;
    if (control.kind == CellControl::Kind::copy) {
        if (control.secret) {
            copySecretToClipboard(control.text);
        } else {
            QClipboard* clipboard = QGuiApplication::clipboard();
            clipboard->clear();
            clipboard->setText(control.text);
        }
        showCopied(model_->index(row, column));
    }
    if (control.activate) control.activate();
    return true;
}

void SubTable::showCopied(const QModelIndex& index) {
    if (copied_.isValid()) update(copied_);
    copied_ = index;
    const int generation = ++copiedGeneration_;
    update(index);
    QPointer<SubTable> self(this);
    QTimer::singleShot(CopyButton::defaultCopiedDurationMs(), this, [self, generation] {
        if (!self || self->copiedGeneration_ != generation) return;
        const QModelIndex was = self->copied_;
        self->copied_ = QPersistentModelIndex();
        if (was.isValid()) self->update(was);
    });
}

bool SubTable::isShowingCopied(int row, int column) const {
    return copied_.isValid() && copied_.row() == row && copied_.column() == column;
}

QRect SubTable::controlRect(int row, int column) const {
    const CellControl control = cellControl(row, column);
    if (control.kind == CellControl::Kind::none || control.kind == CellControl::Kind::badge) return {};
    const QModelIndex index = model_->index(row, column);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    return layoutControl(control, option.rect, cellFont(index, option, control)).hit;
}

void SubTable::setDeleteKeyColumn(int column) {
    if (deleteKeyColumn_ < 0) {
        runOnDeleteKey(this, [this] {
            if (deleteKeyColumn_ < 0 || !selectionModel()) return false;
            const QModelIndexList rows = selectionModel()->selectedRows();
            if (rows.size() != 1) return false;
            return activateCell(rows.front().row(), deleteKeyColumn_);
        });
    }
    deleteKeyColumn_ = column;
}

void SubTable::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    if (current.isValid() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                              event->key() == Qt::Key_Space)) {
        if (activateCell(current.row(), current.column())) {
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void SubTable::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const QModelIndex at = indexAt(point);
    bool onControl = !controlDescribers_.empty() && at.isValid() && controlRect(at.row(), at.column()).contains(point);
    if (onControl) {
        const QModelIndex index = indexAt(point);
        const CellControl control = cellControl(index.row(), index.column());
        onControl = control.enabled && cellControlsEnabled(index.column());
    }
    if (onControl) viewport()->setCursor(Qt::PointingHandCursor);
    else viewport()->unsetCursor();
    QTableView::mouseMoveEvent(event);
}

CellControl linkCell(const QString& text, std::function<void()> activate, bool monospaced) {
    CellControl control;
    control.kind = CellControl::Kind::link;
    control.text = text;
    control.monospaced = monospaced;
    control.activate = std::move(activate);
    return control;
}

CellControl buttonCell(const QIcon& icon, const QString& toolTip, bool enabled, std::function<void()> activate) {
    CellControl control;
    control.kind = CellControl::Kind::button;
    control.icon = icon;
    control.text = toolTip;
    control.enabled = enabled;
    control.activate = std::move(activate);
    return control;
}

CellControl navigationCell(const Navigate& navigate, NavigationItem screen, const QString& id) {
    return linkCell(id, [navigate, screen, id] {
        if (navigate) navigate(NavigationRequest{screen, utf8(id)});
    });
}

CellControl copyCell(const QString& text, bool secret) {
    CellControl control;
    control.kind = CellControl::Kind::copy;
    control.text = text;
    control.secret = secret;
    return control;
}

void keepColumnMinimumWidths(QTableView* table) {
    QObject::connect(table->horizontalHeader(), &QHeaderView::sectionResized, table, [table](int index, int, int size) {
        const auto* model = qobject_cast<const TableModelBase*>(table->model());
        if (!model || index >= model->columnCount()) return;
        const int minimum = model->columnMinimumWidth(index);
        if (minimum > 0 && size < minimum) table->horizontalHeader()->resizeSection(index, minimum);
    });
}

}  // namespace pelko

#include "moc_SubTable.cpp"
