#include "Pelko/views/frame/SubTable.h"

#include "Pelko/models/TextLines.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/AccessibleRoles.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/RowContextMenu.h"
#include "Pelko/views/frame/RowCopy.h"
#include "Pelko/views/frame/SecretClipboard.h"
#include "Pelko/views/frame/SubTableDelegate.h"
#include "Pelko/views/frame/TableHeader.h"
#include "Pelko/views/frame/TableModel.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace pelko {

SubTable::SubTable(TableModelBase* model, QWidget* parent)
    : QTableView(parent), model_(model), delegate_(new SubTableDelegate(this)) {
    installAccessibleRoles();  // a current row only while it has the focus
    TableHeader::install(this);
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
    applyModelColumnWidths(this);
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
    return delegate_->controlHitArea(option, index, control);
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

}  // namespace pelko

#include "moc_SubTable.cpp"
