/*
 * Edits a list of key/value pairs in a table whose cells are live line edits and a remove button.
 * The rows themselves are in rows_; the model reads and changes that same list, and the delegate
 * asks makeEditor for each cell's widget. Widgets exist only for rows near the viewport:
 * syncEditors opens and closes them on scrolling, resizing and row changes, and open_ records them
 * by row id. Typing writes straight into rows_, and a changed key or row count runs
 * refreshValidation, which sets the error strips and the result the validator reads. Rows must be
 * added and removed through the model, or the persistent indexes held by the fields would point to
 * the wrong rows.
 */
#include "Pelko/views/frame/KeyValueEditorSheet.h"

#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/IconButton.h"
#include "Pelko/views/frame/RowCells.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace pelko {

namespace {

// A strip in red with a white warning and text, shown while its condition holds.
class ErrorStrip : public QWidget {
public:
    // Starts hidden; refreshValidation shows or hides it after each check.
    explicit ErrorStrip(const QString& text) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(8, 8, 8, 8);
        row->setSpacing(6);
        auto* icon = new QLabel;
        icon->setPixmap(pelkoIcon(QStringLiteral("exclamationmark.triangle.fill"), Qt::white).pixmap(QSize(14, 14)));
        row->addWidget(icon);
        QLabel* label = plainLabel(text);
        label->setObjectName(QStringLiteral("stripText"));
        setTextColor(label, Qt::white);
        row->addWidget(label, 1);
        hide();
    }

protected:
    // The red is chosen at each paint from the current palette, so it follows a change between
    // light and dark.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), systemColor(SystemColor::red, isDarkPalette(palette())));
    }
};

}  // namespace

// The rows as a table model: key, value and the remove button's column. The sheet's line edits are
// the cells' editors; the model tells one row added or removed as just that.
class KeyValueEditorSheet::RowsModel : public QAbstractTableModel {
public:
    // Keeps no copy of the rows: it works on the sheet's rows_, so every change of the row count
    // needs the begin and end calls below around it.
    explicit RowsModel(KeyValueEditorSheet* sheet) : QAbstractTableModel(sheet), sheet_(sheet) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(sheet_->rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount()) return {};
        const EditableKeyValue& row = sheet_->rows_[static_cast<size_t>(index.row())];
        // The delegate paints nothing, so these texts are for readers of the model such as
        // accessibility tools, not for the screen.
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
            if (index.column() == 0) return row.key;
            if (index.column() == 1) return row.value;
            return QStringLiteral("Remove row");
        }
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        // ItemIsEditable is not needed: openPersistentEditor does not ask for it.
        return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    // The new row's index is the old count: with 3 rows, the insertion is announced as 3 to 3
    // before the vector grows.
    void append(EditableKeyValue row) {
        const int at = rowCount();
        beginInsertRows({}, at, at);
        sheet_->rows_.push_back(std::move(row));
        endInsertRows();
    }
    // `at` is not checked here; it must be an existing row, as removeRow ensures by looking it up
    // first.
    void removeAt(int at) {
        beginRemoveRows({}, at, at);
        sheet_->rows_.erase(sheet_->rows_.begin() + at);
        endRemoveRows();
    }
    // Every row anew: the view lets go of all the rows' editors.
    void replaceAll(std::vector<EditableKeyValue> rows) {
        beginResetModel();
        sheet_->rows_ = std::move(rows);
        endResetModel();
    }

private:
    KeyValueEditorSheet* sheet_;
};

namespace {

// Makes the sheet's widgets for a cell (through openPersistentEditor) and lays them out in it; the
// cells draw nothing of their own.
class RowEditorDelegate : public QStyledItemDelegate {
public:
    using Make = std::function<QWidget*(const QModelIndex&, QWidget*)>;
    RowEditorDelegate(Make make, QObject* parent) : QStyledItemDelegate(parent), make_(std::move(make)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        return make_(index, parent);
    }
    // Both transfers are empty because makeEditor fills a field when it makes it, and the field
    // writes each change to rows_ itself.
    void setEditorData(QWidget*, const QModelIndex&) const override {}
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Leaves 3 px above and below a field and 8 px after the key. A key cell of 200 by 34
        // holds a field of 192 by 28; a value cell of that size keeps the full 200. The remove
        // button fills its cell.
        QRect rect = option.rect.adjusted(0, 3, index.column() == 1 ? 0 : -8, -3);
        if (index.column() == 2) rect = option.rect;
        editor->setGeometry(rect);
    }
    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {}

protected:
    // Return is the cells' own (it moves on to the next cell); the view would take it to end an edit.
    bool eventFilter(QObject* editor, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && isCellReturn(*static_cast<QKeyEvent*>(event))) return false;
        return QStyledItemDelegate::eventFilter(editor, event);
    }

private:
    Make make_;
};

// Rows beyond the visible ones whose widgets are kept, so a short scroll shows no blank line.
constexpr int kSpareRows = 4;

// Runs `react` after every resize of the object it watches (the rows' viewport: a taller sheet
// shows more rows).
class ResizeWatcher : public QObject {
public:
    // Being a child of the watched object, the watcher goes when that object does, so nobody needs
    // to keep the pointer. The resize event comes after the new size is set, so `react` can
    // already read it.
    ResizeWatcher(QObject* watched, std::function<void()> react) : QObject(watched), react_(std::move(react)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) react_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> react_;
};

}  // namespace

KeyValueEditorSheet::KeyValueEditorSheet(const QString& title, std::vector<EditableKeyValue> rows, QWidget* parent)
    : FormSheet(title, QStringLiteral("Save"), parent),
      rows_(std::move(rows)),
      model_(new RowsModel(this)),
      view_(new QTableView),
      addRow_(new QPushButton(pelkoIcon(QStringLiteral("plus.circle.fill"), systemColor(SystemColor::blue)),
                              QStringLiteral("Add Row"))),
      emptyKeys_(new ErrorStrip(QStringLiteral("Keys cannot be empty."))),
      duplicateKeys_(new ErrorStrip(QStringLiteral("Duplicate keys are not allowed."))) {
    setFixedSize(600, 450);
    setObjectName(QStringLiteral("keyValueEditorSheet"));

    view_->setObjectName(QStringLiteral("keyValueRows"));
    view_->setModel(model_);
    view_->setItemDelegate(new RowEditorDelegate(
        [this](const QModelIndex& index, QWidget* parent) { return makeEditor(index, parent); }, view_));
    // The view itself takes no edits, selection, focus or Tab; all of these belong to the widgets
    // in the cells.
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setFocusPolicy(Qt::NoFocus);
    view_->setTabKeyNavigation(false);
    view_->setShowGrid(false);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->horizontalHeader()->hide();
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    view_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    view_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
    view_->horizontalHeader()->resizeSection(2, 32);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A throwaway field in the cells' font gives the row height. The 6 px added are the 3 above
    // and 3 below that updateEditorGeometry takes off again: a hint of 28 makes rows of 34.
    QLineEdit probe;
    probe.setFont(monospacedFont());
    view_->verticalHeader()->setDefaultSectionSize(probe.sizeHint().height() + 6);
    view_->viewport()->setAutoFillBackground(false);
    new ResizeWatcher(view_->viewport(), [this] { syncEditors(); });

    addRow_->setFlat(true);
    addRow_->setAutoDefault(false);
    addRow_->setObjectName(QStringLiteral("addRowButton"));
    setTextColor(addRow_, systemColor(SystemColor::blue));

    contentLayout()->addWidget(view_, 1);
    contentLayout()->addWidget(addRow_, 0, Qt::AlignLeft);
    contentLayout()->addWidget(emptyKeys_);
    contentLayout()->addWidget(duplicateKeys_);

    // Return belongs to the cells; Save is its button or Ctrl+Return.
    setReturnSubmits(false);
    // validation_ is made by refreshValidation() below, once the sheet is built.
    setValidator([this] { return validation_.allowsWriting(); });
    connect(addRow_, &QPushButton::clicked, this, &KeyValueEditorSheet::addRow);
    connect(this, &FormSheet::submitted, this, &KeyValueEditorSheet::save);
    connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this, &KeyValueEditorSheet::syncEditors);
    // The range can change while the value stays put, as when rows are added below, so both
    // signals are needed.
    connect(view_->verticalScrollBar(), &QScrollBar::rangeChanged, this, &KeyValueEditorSheet::syncEditors);
    syncEditors();
    refreshValidation();
}

// Called through the delegate once for each column of a row; each call fills one of the three
// pointers in the row's open_ entry, and the first one creates that entry. A row outside rows_
// gets no widget.
QWidget* KeyValueEditorSheet::makeEditor(const QModelIndex& index, QWidget* parent) {
    const size_t at = static_cast<size_t>(index.row());
    if (at >= rows_.size()) return nullptr;
    const EditableKeyValue& row = rows_[at];
    RowWidgets& widgets = open_[row.id];
    widgets.index = QPersistentModelIndex(index.siblingAtColumn(0));
    // The callbacks keep this persistent index, not a row number, because rows move. When row 1 is
    // removed, the field made for row 3 writes to row 2 from then on.
    const QPersistentModelIndex place = widgets.index;
    if (index.column() == 2) {
        QToolButton* remove = iconButton(pelkoIcon(QStringLiteral("minus.circle.fill"), systemColor(SystemColor::red)),
                                         QStringLiteral("Remove row"), parent);
        // A copy, since `row` refers into the vector and does not survive its changes.
        const QString id = row.id;
        connect(remove, &QToolButton::clicked, this, [this, id] { removeRow(id); });
        widgets.remove = remove;
        return remove;
    }
    const bool isKey = index.column() == 0;
    auto* field = new QLineEdit(isKey ? row.key : row.value, parent);
    field->setPlaceholderText(isKey ? QStringLiteral("Key") : QStringLiteral("Value"));
    field->setFont(monospacedFont());
    // Connected after the field has its initial text, so filling it does not count as an edit.
    connect(field, &QLineEdit::textChanged, this, [this, place, isKey](const QString& text) {
        // A removed row's field can outlive the row for a moment; its index is then invalid and
        // the change is dropped.
        if (!place.isValid() || place.row() >= static_cast<int>(rows_.size())) return;
        EditableKeyValue& edited = rows_[static_cast<size_t>(place.row())];
        (isKey ? edited.key : edited.value) = text;
        // Only keys are checked.
        if (isKey) refreshValidation();
    });
    // Return finishes the cell: from a key to its value, from a value to the next row's key (or,
    // after the last row, to "Add Row"). It never saves.
    returnMovesToNextCell(field, [this, place, isKey]() -> QWidget* {
        if (!place.isValid()) return nullptr;
        const int row = place.row();
        if (isKey) {
            const RowWidgets* widgets = widgetsOf(row);
            return widgets ? widgets->value.data() : nullptr;
        }
        // With 3 rows, Return in the value of row 1 leads to the key of row 2; in row 2, row + 1
        // is 3 and the focus goes to the button.
        if (row + 1 >= static_cast<int>(rows_.size())) return addRow_;
        // widgetsOf scrolls to the next row and makes its fields if they are not open, so Return
        // also works past the visible rows.
        const RowWidgets* next = widgetsOf(row + 1);
        return next ? next->key.data() : nullptr;
    });
    (isKey ? widgets.key : widgets.value) = field;
    return field;
}

// Matches the open editors to the visible rows plus kSpareRows on either side. With rows 10 to 21
// of 100 in view, 6 to 25 are kept open. For an empty list `last` becomes -1 and nothing is
// opened.
void KeyValueEditorSheet::syncEditors() {
    const int count = model_->rowCount();
    int first = view_->rowAt(0);
    int last = view_->rowAt(view_->viewport()->height() - 1);
    if (first < 0) first = 0;
    // No row lies at the bottom edge when the list is short or not laid out yet. The end is then
    // estimated from at least 450 px: a viewport of 300 and rows of 34 give first + 13, which is
    // cut to the real count below.
    if (last < 0) {
        const int rowHeight = qMax(1, view_->verticalHeader()->defaultSectionSize());
        last = first + qMax(view_->viewport()->height(), 450) / rowHeight;
    }
    first = qMax(0, first - kSpareRows);
    last = qMin(count - 1, last + kSpareRows);

    // Rows gone out of view close (unless one of their fields has the focus).
    QWidget* focused = QApplication::focusWidget();
    for (auto it = open_.begin(); it != open_.end();) {
        RowWidgets& widgets = it.value();
        const int row = widgets.index.isValid() ? widgets.index.row() : -1;
        if (row >= first && row <= last) {
            ++it;
            continue;
        }
        const bool hasFocus = focused && ((widgets.key && widgets.key == focused) ||
                                          (widgets.value && widgets.value == focused) ||
                                          (widgets.remove && widgets.remove == focused));
        // Closing this row would take the field away under the user's cursor. It stays in open_,
        // so a later sync closes it once the focus has moved on.
        if (row >= 0 && hasFocus) {
            ++it;
            continue;
        }
        // A row of -1 has already left the model, and the view has let go of its editors; only the
        // entry remains to be dropped.
        if (row >= 0) {
            for (int column = 0; column < 3; ++column) view_->closePersistentEditor(model_->index(row, column));
        }
        it = open_.erase(it);
    }
    for (int row = first; row <= last; ++row) {
        const auto open = open_.constFind(rows_[static_cast<size_t>(row)].id);
        // A row is complete only with all three widgets alive; otherwise just the missing ones are
        // opened. Opening leads to makeEditor, which may insert into open_, so `open` must not be
        // used after this line.
        if (open != open_.constEnd() && open->key && open->value && open->remove) continue;
        for (int column = 0; column < 3; ++column) {
            const QModelIndex index = model_->index(row, column);
            if (!view_->isPersistentEditorOpen(index)) view_->openPersistentEditor(index);
        }
    }
}

// Returns a row's widgets, making them first if needed, which may scroll the view. The pointer
// leads into open_ and holds only until that next changes, so use it at once. Null for a row out
// of range.
const KeyValueEditorSheet::RowWidgets* KeyValueEditorSheet::widgetsOf(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
    const QString& id = rows_[static_cast<size_t>(row)].id;
    auto found = open_.constFind(id);
    if (found == open_.constEnd() || !found->key) {
        view_->scrollTo(model_->index(row, 0));
        syncEditors();
        // Opens the row even when the range syncEditors worked out does not include it.
        for (int column = 0; column < 3; ++column) {
            const QModelIndex index = model_->index(row, column);
            if (!view_->isPersistentEditorOpen(index)) view_->openPersistentEditor(index);
        }
        found = open_.constFind(id);
    }
    return found == open_.constEnd() ? nullptr : &found.value();
}

void KeyValueEditorSheet::addRow() {
    model_->append(EditableKeyValue::blank());
    view_->scrollToBottom();
    // The new row's fields must exist before its key can take the focus, hence scroll, sync, then
    // focus.
    syncEditors();
    if (const RowWidgets* widgets = widgetsOf(static_cast<int>(rows_.size()) - 1); widgets && widgets->key)
        widgets->key->setFocus();
    refreshValidation();
}

// Looks the row up by id because its position may have changed since the button was made. An id
// already gone does nothing, so a repeated click is harmless.
void KeyValueEditorSheet::removeRow(const QString& id) {
    const auto found = std::find_if(rows_.begin(), rows_.end(), [&](const EditableKeyValue& row) { return row.id == id; });
    if (found == rows_.end()) return;
    open_.remove(id);
    // The view lets the row's widgets go later (deleteLater), so the row's own button may remove it.
    model_->removeAt(static_cast<int>(found - rows_.begin()));
    syncEditors();
    refreshValidation();
}

// open_ must be emptied before the reset: a new row may carry an old row's id, and a leftover
// entry would let syncEditors take that row as open while its old fields await deletion.
void KeyValueEditorSheet::replaceRows(std::vector<EditableKeyValue> rows) {
    // The old rows' widgets go with the reset (the view closes every editor); the new rows get
    // theirs as they come into view.
    open_.clear();
    model_->replaceAll(std::move(rows));
    view_->scrollToTop();
    syncEditors();
    refreshValidation();
}

// Not a pure lookup despite the const: widgetsOf may scroll the view and make the fields, which is
// why the const is cast away. The same goes for the two accessors below.
QLineEdit* KeyValueEditorSheet::keyField(int row) const {
    const RowWidgets* widgets = const_cast<KeyValueEditorSheet*>(this)->widgetsOf(row);
    return widgets ? widgets->key.data() : nullptr;
}

QLineEdit* KeyValueEditorSheet::valueField(int row) const {
    const RowWidgets* widgets = const_cast<KeyValueEditorSheet*>(this)->widgetsOf(row);
    return widgets ? widgets->value.data() : nullptr;
}

QAbstractButton* KeyValueEditorSheet::removeButton(int row) const {
    const RowWidgets* widgets = const_cast<KeyValueEditorSheet*>(this)->widgetsOf(row);
    return widgets ? widgets->remove.data() : nullptr;
}

// Checks the whole list, since an edit to one key can make or end a duplicate in another row.
// validation_ is what the validator reads, so it is replaced before revalidate().
void KeyValueEditorSheet::refreshValidation() {
    validation_ = validateKeyValues(rows_);
    emptyKeys_->setVisible(validation_.hasEmptyKeys);
    duplicateKeys_->setVisible(validation_.hasDuplicateKeys);
    revalidate();
}

void KeyValueEditorSheet::save() {
    // Without a text or a save callback no operation starts.
    const std::optional<QString> text = writeKeyValues(rows_);
    if (!text || !save_) return;
    // The operation holds its own copies of the callback and the text, so later edits do not reach
    // a save under way. `done` is passed on, leaving it to the callback to report the end.
    runOperation([save = save_, text = *text](OperationDone done) { save(text, std::move(done)); });
}

}  // namespace pelko

#include "moc_KeyValueEditorSheet.cpp"
