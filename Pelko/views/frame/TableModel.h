#pragma once
// A table over a vector of models, described by its columns. A screen writes only its columns:
//
//   auto* model = new ListTableModel<CloudWatchAlarm>(vm->idOf(), this);
//   model->setColumns({
//       TableColumn<CloudWatchAlarm>::text("Name", [](const auto& a) { return qs(a.alarmName); })
//           .sortedByText().medium().widths(150, 220),
//       TableColumn<CloudWatchAlarm>::badgeColumn("State", [](const auto& a) {
//           return CellBadge::dot(stateText(a.state), stateColor(a.state)); }).widths(80, 120),
//       TableColumn<CloudWatchAlarm>::text("Stored Size", [](const auto& g) { return sizeText(g); })
//           .sortedByNumber([](const auto& g) { return double(g.storedBytes); }),
//   });
//   model->setSort(0, Qt::AscendingOrder);     // the header's initial sort indicator
//   frame->bind(vm, model);                     // ListScreenFrame does the rest
//
// Rows: the items (shared with the view model, never copied), in the current order, that pass
// the filter. Clicking a sortable header sorts all items (hidden ones too) stably: text keys in the
// localized order (case-insensitive, digit runs by value), number and date keys by value, missing
// values first. Sort keys are computed once per column and carried over to the next item list for
// its kept, unchanged items, so repeated sorts, refreshes and every filter keystroke run without
// recomputing them. Sorting and filtering keep the selection (by persistent index). A new item
// list is matched with the current one by id and told as removed, moved, inserted and changed
// rows, or as one layout change when many rows changed, so a polled list keeps its selection and
// scroll position; only a list that keeps none of the rows shown is told as a model reset.
//
// setItems(items, false) (a load) shows the items in the order given; with
// setResortOnReload(true) the current sort is applied again. setItems(items, true) (an edit: a
// deletion, a changed row) keeps the current order of the rows that remain.
//
// Outside text is shown as plain text: item views never interpret the display role as markup.

#include <QAbstractTableModel>
#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QLocale>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <concepts>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <unordered_map>
#include <vector>

#include "Pelko/viewmodels/shared/RowIndex.h"
#include "Pelko/views/frame/ParallelSort.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextCollation.h"

namespace pelko {

// A coloured badge drawn in a cell instead of plain text: a capsule (CapsuleBadge) or a dot with
// the text beside it (StatusBadgeView).
struct CellBadge {
    enum class Style { capsule, dot };
    QString text;
    QColor color;
    Style style = Style::capsule;

    static CellBadge capsule(QString text, QColor color) { return {std::move(text), std::move(color), Style::capsule}; }
    static CellBadge dot(QString text, QColor color) { return {std::move(text), std::move(color), Style::dot}; }
};

// Roles beyond Qt's: the row's id, the badge of a badge column, and whether a cell keeps to one
// line in a table whose rows grow with their text.
enum TableRole : int {
    IdRole = Qt::UserRole + 1,
    BadgeRole,
    SingleLineRole,
};

enum class CellTone { primary, secondary };

// How a column sorts.
template <typename T>
struct SortKey {
    enum class Kind { none, text, number, custom };
    Kind kind = Kind::none;
    std::function<QString(const T&)> text;
    std::function<std::optional<double>(const T&)> number;
    std::function<bool(const T&, const T&)> less;
    // For a column in plain text order: appends the item's text, so that a first sort can lay the
    // texts out once instead of comparing through `less`.
    std::function<void(const T&, std::string&)> plainText;
};

template <typename T>
struct TableColumn {
    QString title;
    std::function<QString(const T&)> display;
    std::function<std::optional<CellBadge>(const T&)> badge;
    std::function<CellTone(const T&)> tone;
    std::function<std::optional<SystemColor>(const T&)> color;
    std::function<QString(const T&)> toolTip;
    // What a screen reader reads for a cell without text, such as one holding a button.
    QString accessibleText;
    // The same per row (a button only some rows have).
    std::function<QString(const T&)> accessibleTextOf;
    std::function<QIcon(const T&)> icon;
    std::function<bool(const T&)> mediumWhen;
    SortKey<T> sortKey;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool mediumWeight = false;
    bool monospaced = false;
    bool singleLine = false;
    // Lines a long line of the column wraps into (0: it does not wrap, it is elided).
    int wrapLines = 0;
    int minimumWidth = 0;
    int idealWidth = 0;

    // --- Builders.
    static TableColumn text(QString title, std::function<QString(const T&)> display) {
        TableColumn c;
        c.title = std::move(title);
        c.display = std::move(display);
        return c;
    }
    static TableColumn badgeColumn(QString title, std::function<std::optional<CellBadge>(const T&)> badge) {
        TableColumn c;
        c.title = std::move(title);
        c.badge = std::move(badge);
        return c;
    }

    // Sorts by the displayed text (localized, case-insensitive, numbers by value).
    TableColumn& sortedByText() {
        if (display) return sortedByText(display);
        auto b = badge;
        return sortedByText([b](const T& item) {
            const auto v = b(item);
            return v ? v->text : QString();
        });
    }
    TableColumn& sortedByText(std::function<QString(const T&)> key) {
        sortKey.kind = SortKey<T>::Kind::text;
        sortKey.text = std::move(key);
        return *this;
    }
    // Sorts by a number; std::nullopt (or NaN) sorts before every number.
    TableColumn& sortedByNumber(std::function<std::optional<double>(const T&)> key) {
        sortKey.kind = SortKey<T>::Kind::number;
        sortKey.number = std::move(key);
        return *this;
    }
    // Sorts by a text in plain, case-sensitive code-point order ("Zeta" before "alpha"), as AWS
    // writes it; `key` gives the item's UTF-8 text (a reference to a member, a string, a view).
    template <typename Key>
    TableColumn& sortedByPlainText(Key key) {
        sortedBy([key](const T& a, const T& b) { return std::string_view(key(a)) < std::string_view(key(b)); });
        sortKey.plainText = [key = std::move(key)](const T& item, std::string& out) { out.append(std::string_view(key(item))); };
        return *this;
    }
    // Sorts with a strict weak order of our own.
    TableColumn& sortedBy(std::function<bool(const T&, const T&)> less) {
        sortKey.kind = SortKey<T>::Kind::custom;
        sortKey.less = std::move(less);
        sortKey.plainText = nullptr;
        return *this;
    }
    TableColumn& medium() { mediumWeight = true; return *this; }
    // Medium weight for the rows that ask for it (folders among files).
    TableColumn& mediumIf(std::function<bool(const T&)> f) { mediumWhen = std::move(f); return *this; }
    TableColumn& mono() { monospaced = true; return *this; }
    // Never wraps, even where the table lets other cells grow to several lines (a timestamp
    // beside a message): the text is elided instead.
    TableColumn& oneLine() { singleLine = true; return *this; }
    // In a table whose rows grow with their text (SubTable's multi-line rows): a line longer than
    // the column wraps at its width (at a word, else anywhere) and the row grows with it, to at
    // most `mostLines` lines in all, the last one elided (a value, a reason, a message).
    TableColumn& wrapped(int mostLines = std::numeric_limits<int>::max()) {
        wrapLines = std::max(1, mostLines);
        return *this;
    }
    TableColumn& aligned(Qt::Alignment a) { alignment = a; return *this; }
    TableColumn& toned(std::function<CellTone(const T&)> f) { tone = std::move(f); return *this; }
    TableColumn& secondary() { tone = [](const T&) { return CellTone::secondary; }; return *this; }
    // Text in a named colour for the rows that have one (the others follow the tone).
    TableColumn& colored(std::function<std::optional<SystemColor>(const T&)> f) { color = std::move(f); return *this; }
    TableColumn& tip(std::function<QString(const T&)> f) { toolTip = std::move(f); return *this; }
    // The cells' name for screen readers (a column of buttons: the buttons' name).
    TableColumn& named(QString name) { accessibleText = std::move(name); return *this; }
    TableColumn& namedBy(std::function<QString(const T&)> f) { accessibleTextOf = std::move(f); return *this; }
    // An icon before the cell's text (a folder or a document).
    TableColumn& withIcon(std::function<QIcon(const T&)> f) { icon = std::move(f); return *this; }
    TableColumn& widths(int minimum, int ideal) {
        minimumWidth = minimum;
        idealWidth = ideal;
        return *this;
    }
};

// The part of the table model that the frame and the delegate need, independent of T.
class TableModelBase : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The id of a visible row; empty when out of range.
    virtual QString idAtRow(int row) const = 0;
    // The visible row of an id, or -1 when it is hidden or unknown.
    virtual int rowOfId(const QString& id) const = 0;
    // All items, visible or not.
    virtual int itemCount() const = 0;
    virtual bool isColumnSortable(int column) const = 0;
    virtual int columnMinimumWidth(int column) const = 0;
    virtual int columnIdealWidth(int column) const = 0;
    // The most lines a cell of the column wraps into (TableColumn::wrapped), 0 when it does not wrap.
    virtual int columnWrapLines(int column) const = 0;
    // Applies the filter again (after the search text changed).
    virtual void refilter() = 0;

    // The current sort (column -1: none).
    int sortColumn() const { return sortColumn_; }
    Qt::SortOrder sortOrder() const { return sortOrder_; }
    // Sets the sort order the header shows at first; sorts only with `applyNow`.
    void setSort(int column, Qt::SortOrder order, bool applyNow = false) {
        if (applyNow) {
            sort(column, order);
        } else {
            sortColumn_ = column;
            sortOrder_ = order;
        }
    }

    bool resortOnReload() const { return resortOnReload_; }
    void setResortOnReload(bool value) { resortOnReload_ = value; }

    // The rows were put in the current sort order (a header click or a restored layout), rather
    // than the sort only being shown as the header's arrow: only such a sort is kept for next time.
    bool sortChosen() const { return sortChosen_; }
    void setSortChosen(bool value) { sortChosen_ = value; }
    // A sort restored before the rows came: loads arrive in it until one has brought rows, as
    // though the user had chosen it just before.
    bool sortsLoads() const { return sortsLoads_; }
    void setSortsLoads(bool value) { sortsLoads_ = value; }

signals:
    // Around a new item list (which may insert, remove, move and change rows in several steps):
    // selection syncing waits for the end.
    void itemsAboutToBeReplaced();
    void itemsReplaced();

protected:
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    bool resortOnReload_ = false;
    bool sortChosen_ = false;
    bool sortsLoads_ = false;
};

template <typename T>
class ListTableModel : public TableModelBase {
public:
    using Items = std::vector<T>;
    using IdOf = std::function<QString(const T&)>;
    using Filter = std::function<bool(const T&)>;

    explicit ListTableModel(IdOf idOf, QObject* parent = nullptr)
        : TableModelBase(parent), idOf_(std::move(idOf)), items_(std::make_shared<const Items>()) {}

    void setColumns(std::vector<TableColumn<T>> columns) {
        beginResetModel();
        columns_ = std::move(columns);
        keys_.clear();
        endResetModel();
    }
    const std::vector<TableColumn<T>>& columns() const { return columns_; }

    // --- Items.
    // Replaces the rows. Rows are matched by id with the current ones, and a change of a few rows
    // is told as such: rows that went away are removed, new ones inserted, rows whose item changed
    // (every kept row when T has no ==) signalled by dataChanged, and a kept row that changed place
    // moves in one layout change. A change of many rows is one layout change, or one reset when no
    // row stays (a first load). Views keep their selection and scroll position; the sort keys of
    // kept, unchanged items are reused, so a refresh of a large list does not recompute them all.
    //
    // `index` is the items' id index and `changes` how they relate to the current items, when the
    // caller has them (the view model that holds the same items); otherwise they are worked out here.
    void setItems(std::shared_ptr<const Items> items, bool keepOrder = false,
                  std::shared_ptr<const RowIdIndex> index = {}, const RowChanges* changes = nullptr) {
        if (!items) items = std::make_shared<const Items>();
        if (!index || index->size() != items->size()) index = RowIdIndex::of(*items, idOf_);
        emit itemsAboutToBeReplaced();
        std::optional<RowChanges> own;
        if (!changes || changes->oldOfNew.size() != items->size() || changes->newOfOld.size() != items_->size()) {
            own = matchRows(*items_, ensureIndex(), *items, *index);
            changes = &*own;
        }
        const RowChanges& match = *changes;
        std::vector<int> newOrder = orderFor(*items, match, keepOrder);
        updateKeys(*items, match);
        if (!keepOrder && resortOnReload_ && sortColumn_ >= 0) sortGivenOrder(newOrder, *items, sortColumn_, sortOrder_);
        std::vector<int> newVisible;
        computeVisible(newVisible, newOrder, *items);
        replaceRows(std::move(items), std::move(index), match, std::move(newOrder), std::move(newVisible));
        emit itemsReplaced();
    }
    void setItems(Items items) { setItems(std::make_shared<const Items>(std::move(items))); }

    const Items& items() const { return *items_; }
    std::shared_ptr<const Items> sharedItems() const { return items_; }

    // The item shown in a row (row < rowCount()).
    const T& itemAt(int row) const { return (*items_)[static_cast<size_t>(visible_[static_cast<size_t>(row)])]; }
    const T* itemWithId(const QString& id) const {
        const int item = ensureIndex().find(id);
        return item < 0 ? nullptr : &(*items_)[static_cast<size_t>(item)];
    }
    // The visible items in table order (for exports).
    Items visibleItems() const {
        Items result;
        result.reserve(visible_.size());
        for (int index : visible_) result.push_back((*items_)[static_cast<size_t>(index)]);
        return result;
    }

    // --- Filter.
    void setFilter(Filter filter) {
        filter_ = std::move(filter);
        refilter();
    }
    void refilter() override {
        computeVisible(scratch_, order_, *items_);
        if (scratch_ == visible_) return;
        emit layoutAboutToBeChanged({}, QAbstractItemModel::NoLayoutChangeHint);
        const QModelIndexList before = persistentIndexList();
        const std::vector<int> itemOfPersistent = itemsAt(before);
        visible_.swap(scratch_);
        rowOfItemValid_ = false;
        remapPersistent(before, itemOfPersistent);
        emit layoutChanged({}, QAbstractItemModel::NoLayoutChangeHint);
    }

    // --- Sorting.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override {
        if (column < 0 || column >= static_cast<int>(columns_.size()) || !isColumnSortable(column)) return;
        sortColumn_ = column;
        sortOrder_ = order;
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        const QModelIndexList before = persistentIndexList();
        const std::vector<int> itemOfPersistent = itemsAt(before);
        sortInPlace(order_, *items_, column, order);
        computeVisible(visible_, order_, *items_);
        rowOfItemValid_ = false;
        remapPersistent(before, itemOfPersistent);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    // --- TableModelBase.
    QString idAtRow(int row) const override {
        if (row < 0 || row >= static_cast<int>(visible_.size())) return {};
        return ensureIndex().idAt(static_cast<size_t>(visible_[static_cast<size_t>(row)]));
    }
    int rowOfId(const QString& id) const override {
        const int item = ensureIndex().find(id);
        if (item < 0) return -1;
        ensureRowOfItem();
        return rowOfItem_[static_cast<size_t>(item)];
    }
    int itemCount() const override { return static_cast<int>(items_->size()); }
    bool isColumnSortable(int column) const override {
        return column >= 0 && column < static_cast<int>(columns_.size()) &&
               columns_[static_cast<size_t>(column)].sortKey.kind != SortKey<T>::Kind::none;
    }
    int columnMinimumWidth(int column) const override { return columns_.at(static_cast<size_t>(column)).minimumWidth; }
    int columnIdealWidth(int column) const override { return columns_.at(static_cast<size_t>(column)).idealWidth; }
    int columnWrapLines(int column) const override {
        if (column < 0 || column >= static_cast<int>(columns_.size())) return 0;
        const TableColumn<T>& c = columns_[static_cast<size_t>(column)];
        return c.singleLine ? 0 : c.wrapLines;
    }

    // --- QAbstractItemModel.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(visible_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
        if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
        const T& item = itemAt(index.row());
        const TableColumn<T>& column = columns_[static_cast<size_t>(index.column())];
        switch (role) {
        case Qt::DisplayRole:
            if (column.display) return column.display(item);
            if (column.badge) {
                const auto badge = column.badge(item);
                return badge ? badge->text : QString();
            }
            return {};
        case BadgeRole:
            if (column.badge) {
                const auto badge = column.badge(item);
                if (badge) return QVariant::fromValue(*badge);
            }
            return {};
        case IdRole:
            return idAtRow(index.row());
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(column.alignment);
        case Qt::ForegroundRole:
            if (column.color) {
                if (const auto named = column.color(item)) return systemColor(*named);
            }
            if (column.tone && column.tone(item) == CellTone::secondary) return secondaryTextColor();
            return {};
        case Qt::FontRole: {
            const bool medium = column.mediumWeight || (column.mediumWhen && column.mediumWhen(item));
            if (column.monospaced || medium) {
                QFont font = column.monospaced ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                                               : QApplication::font();
                if (medium) font.setWeight(QFont::Medium);
                return font;
            }
            return {};
        }
        case Qt::ToolTipRole:
            if (column.toolTip) return column.toolTip(item);
            return {};
        case Qt::AccessibleTextRole:
            if (column.accessibleTextOf) return column.accessibleTextOf(item);
            if (!column.accessibleText.isEmpty()) return column.accessibleText;
            return {};
        case Qt::DecorationRole:
            if (column.icon) return column.icon(item);
            return {};
        case SingleLineRole:
            return column.singleLine ? QVariant(true) : QVariant();
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
        if (role == Qt::DisplayRole) return columns_[static_cast<size_t>(section)].title;
        if (role == Qt::InitialSortOrderRole) return static_cast<int>(Qt::AscendingOrder);
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    }

private:
    // Above this many removed, inserted and changed rows, a refresh is told as one layout change
    // (one reset when no row stays, as on a first load): each run of rows costs the views a pass
    // over all rows, and an accessibility bridge an event and an object for every cell of every row
    // told. A removed run costs the header a pass of its own too, so a long table switches to one
    // layout change after a few of them (runs times rows above kMaxRemovalWork).
    static constexpr size_t kMaxRowsTold = 32;
    static constexpr size_t kMaxRemovalWork = 250000;

    // The sort keys of one column, one per item: the value of a number column; for text and
    // custom columns a rank (equal keys share one), so that every sort compares plain numbers.
    // Text and custom columns also keep their items in ascending key order (text columns each
    // item's collation key too), so that a refresh only places its new and changed items.
    struct ColumnKeys {
        std::vector<double> number;
        std::vector<int> ascending;
        ByteKeys collation;
    };

    // The table order of new items: the order given, or for an edit the current order of the rows
    // that remain followed by new rows in the order given.
    std::vector<int> orderFor(const Items& items, const RowChanges& m, bool keepOrder) const {
        std::vector<int> order;
        order.reserve(items.size());
        if (keepOrder && !order_.empty()) {
            for (int old : order_) {
                const int item = m.newOfOld[static_cast<size_t>(old)];
                if (item >= 0) order.push_back(item);
            }
            for (size_t i = 0; i < items.size(); ++i) {
                if (m.oldOfNew[i] < 0) order.push_back(static_cast<int>(i));
            }
        } else {
            order.resize(items.size());
            std::iota(order.begin(), order.end(), 0);
        }
        return order;
    }

    void computeVisible(std::vector<int>& out, const std::vector<int>& order, const Items& items) const {
        out.clear();
        out.reserve(order.size());
        if (!filter_) {
            out.assign(order.begin(), order.end());
            return;
        }
        for (int index : order) {
            if (filter_(items[static_cast<size_t>(index)])) out.push_back(index);
        }
    }

    // Calls f with the strict weak order of a text or custom column over item indexes.
    template <typename F>
    static void withItemOrder(const SortKey<T>& key, const ColumnKeys& keys, const Items& items, F&& f) {
        if (key.kind == SortKey<T>::Kind::text) {
            f([&keys](int a, int b) {
                return keys.collation.compare(static_cast<size_t>(a), static_cast<size_t>(b)) < 0;
            });
        } else {
            f([&key, &items](int a, int b) { return key.less(items[static_cast<size_t>(a)], items[static_cast<size_t>(b)]); });
        }
    }

    static double numberKey(const SortKey<T>& key, const T& item) {
        const auto value = key.number(item);
        return value ? *value : std::numeric_limits<double>::quiet_NaN();
    }

    // The ranks of keys.ascending: an item's position, shared by items with equal keys.
    template <typename Less>
    static void rank(ColumnKeys& keys, Less less) {
        keys.number.assign(keys.ascending.size(), 0.0);
        double rank = 0;
        for (size_t p = 0; p < keys.ascending.size(); ++p) {
            if (p > 0 && less(keys.ascending[p - 1], keys.ascending[p])) rank = static_cast<double>(p);
            keys.number[static_cast<size_t>(keys.ascending[p])] = rank;
        }
    }

    ColumnKeys computeKeys(int column, const Items& items) const {
        ColumnKeys keys;
        const SortKey<T>& key = columns_[static_cast<size_t>(column)].sortKey;
        if (key.kind == SortKey<T>::Kind::number) {
            keys.number.reserve(items.size());
            for (const T& item : items) keys.number.push_back(numberKey(key, item));
            return keys;
        }
        if (key.plainText) {
            PlainTextKeys::sort(items, key.plainText, keys.ascending, keys.number);
            return keys;
        }
        if (key.kind == SortKey<T>::Kind::text) {
            // Each slice's keys are made on the thread that sorts the slice.
            keys.collation = ByteKeys::sort(
                items.size(), [&](size_t i, std::string& out) { collation_.appendKey(key.text(items[i]), out); },
                keys.ascending, keys.number);
            return keys;
        }
        keys.ascending.resize(items.size());
        std::iota(keys.ascending.begin(), keys.ascending.end(), 0);
        // Equal keys in item order make the order total: what a stable sort gives, from any sort.
        withItemOrder(key, keys, items, [&](auto less) {
            sortInParallel(keys.ascending, [&less](int a, int b) { return less(a, b) || (!less(b, a) && a < b); });
            rank(keys, less);
        });
        return keys;
    }

    // The keys of a column for new items, from its keys for the current ones (`before`): kept items
    // whose key is the same as before (unchanged, or changed elsewhere) keep theirs and their order;
    // new ones and those whose key changed are computed and placed among them.
    ColumnKeys updatedKeys(int column, const ColumnKeys& old, const Items& before, const Items& items,
                           const RowChanges& m) const {
        const SortKey<T>& key = columns_[static_cast<size_t>(column)].sortKey;
        if (key.kind == SortKey<T>::Kind::none) return {};
        auto reused = [&](size_t i) { return static_cast<size_t>(m.oldOfNew[i]); };
        if (key.kind == SortKey<T>::Kind::number) {
            ColumnKeys keys;
            keys.number.reserve(items.size());
            for (size_t i = 0; i < items.size(); ++i) {
                keys.number.push_back(m.changed[i] ? numberKey(key, items[i]) : old.number[reused(i)]);
            }
            return keys;
        }
        // Which items move: new ones, and changed ones whose key differs from their old item's.
        std::vector<char> moves(items.size(), 0);
        std::vector<QString> texts(key.kind == SortKey<T>::Kind::text ? items.size() : 0);
        size_t moving = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            if (!m.changed[i]) continue;
            const int o = m.oldOfNew[i];
            bool same = false;
            if (o >= 0 && key.kind == SortKey<T>::Kind::text) {
                texts[i] = key.text(items[i]);
                same = texts[i] == key.text(before[static_cast<size_t>(o)]);
            } else if (o >= 0) {
                const T& was = before[static_cast<size_t>(o)];
                same = !key.less(items[i], was) && !key.less(was, items[i]);
            } else if (key.kind == SortKey<T>::Kind::text) {
                texts[i] = key.text(items[i]);
            }
            if (!same) {
                moves[i] = 1;
                ++moving;
            }
        }
        // With most items moving, placing them one by one costs more than sorting afresh.
        if (moving * 4 > items.size()) return computeKeys(column, items);
        ColumnKeys keys;
        if (key.kind == SortKey<T>::Kind::text) {
            ByteKeys::Builder collation(items.size());
            for (size_t i = 0; i < items.size(); ++i) {
                if (moves[i]) {
                    collation.make([&](std::string& out) { collation_.appendKey(texts[i], out); });
                } else {
                    collation.copy(old.collation, reused(i));
                }
            }
            keys.collation = std::move(collation).finish();
        }
        std::vector<int> kept;
        kept.reserve(items.size());
        for (int o : old.ascending) {
            const int i = m.newOfOld[static_cast<size_t>(o)];
            if (i >= 0 && !moves[static_cast<size_t>(i)]) kept.push_back(i);
        }
        std::vector<int> placed;
        placed.reserve(moving);
        for (size_t i = 0; i < items.size(); ++i) {
            if (moves[i]) placed.push_back(static_cast<int>(i));
        }
        withItemOrder(key, keys, items, [&](auto less) {
            std::stable_sort(placed.begin(), placed.end(), less);
            keys.ascending.reserve(items.size());
            auto from = kept.begin();
            for (int item : placed) {
                const auto to = std::upper_bound(from, kept.end(), item, less);
                keys.ascending.insert(keys.ascending.end(), from, to);
                keys.ascending.push_back(item);
                from = to;
            }
            keys.ascending.insert(keys.ascending.end(), from, kept.end());
            // Two kept items have equal keys exactly when their old ranks are equal: only
            // neighbours involving a placed item need the column's order.
            rank(keys, [&](int a, int b) {
                if (moves[static_cast<size_t>(a)] || moves[static_cast<size_t>(b)]) return less(a, b);
                return old.number[reused(static_cast<size_t>(a))] < old.number[reused(static_cast<size_t>(b))];
            });
        });
        return keys;
    }

    const ColumnKeys& keysFor(int column, const Items& items) {
        auto it = keys_.find(column);
        if (it != keys_.end()) return it->second;
        return keys_.emplace(column, computeKeys(column, items)).first->second;
    }

    void sortInPlace(std::vector<int>& order, const Items& items, int column, Qt::SortOrder sortOrder) {
        if (!isColumnSortable(column)) return;
        const bool descending = sortOrder == Qt::DescendingOrder;
        const ColumnKeys& keys = keysFor(column, items);
        const auto& k = keys.number;
        if (keys.ascending.size() == items.size() && order.size() == items.size()) {
            // Ranks are row positions: a counting sort places every item in one stable pass.
            std::vector<int> start(items.size() + 1, 0);
            for (int item : order) ++start[rankSlot(k[static_cast<size_t>(item)], items.size(), descending) + 1];
            std::partial_sum(start.begin(), start.end(), start.begin());
            std::vector<int> sorted(order.size());
            for (int item : order) sorted[static_cast<size_t>(start[rankSlot(k[static_cast<size_t>(item)], items.size(), descending)]++)] = item;
            order.swap(sorted);
            return;
        }
        auto less = [](double x, double y) {
            if (std::isnan(x)) return !std::isnan(y);
            if (std::isnan(y)) return false;
            return x < y;
        };
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const double x = k[static_cast<size_t>(a)];
            const double y = k[static_cast<size_t>(b)];
            return descending ? less(y, x) : less(x, y);
        });
    }

    // Where an item of this rank goes in a counting sort over `count` items.
    static size_t rankSlot(double rank, size_t count, bool descending) {
        const auto r = static_cast<size_t>(rank);
        return descending ? count - 1 - r : r;
    }

    // Sorts `order`, every item in the order given (0, 1, 2 ...), as sortInPlace would. A text or
    // custom column keeps its items in key order already: only runs of equal keys need putting in
    // the order given, so a refresh of a sorted list runs in linear time instead of sorting again.
    void sortGivenOrder(std::vector<int>& order, const Items& items, int column, Qt::SortOrder sortOrder) {
        if (!isColumnSortable(column)) return;
        const ColumnKeys& keys = keysFor(column, items);
        if (keys.ascending.size() != items.size() || order.size() != items.size()) {
            sortInPlace(order, items, column, sortOrder);
            return;
        }
        const auto& rank = keys.number;
        const auto& ascending = keys.ascending;
        order.clear();
        auto appendRun = [&](size_t first, size_t end) {
            const auto from = order.insert(order.end(), ascending.begin() + static_cast<std::ptrdiff_t>(first),
                                           ascending.begin() + static_cast<std::ptrdiff_t>(end));
            if (end - first > 1) std::sort(from, order.end());
        };
        if (sortOrder == Qt::DescendingOrder) {
            for (size_t end = ascending.size(); end > 0;) {
                size_t first = end - 1;
                while (first > 0 && rank[static_cast<size_t>(ascending[first - 1])] == rank[static_cast<size_t>(ascending[end - 1])]) --first;
                appendRun(first, end);
                end = first;
            }
        } else {
            for (size_t first = 0; first < ascending.size();) {
                size_t end = first + 1;
                while (end < ascending.size() && rank[static_cast<size_t>(ascending[end])] == rank[static_cast<size_t>(ascending[first])]) ++end;
                appendRun(first, end);
                first = end;
            }
        }
    }

    // The runs of consecutive rows below `count` for which `pick` holds, as (first, last).
    template <typename Pick>
    static std::vector<std::pair<int, int>> runsOf(size_t count, Pick pick) {
        std::vector<std::pair<int, int>> runs;
        for (size_t r = 0; r < count; ++r) {
            if (!pick(r)) continue;
            const int row = static_cast<int>(r);
            if (!runs.empty() && runs.back().second == row - 1) {
                runs.back().second = row;
            } else {
                runs.emplace_back(row, row);
            }
        }
        return runs;
    }

    static size_t rowsIn(const std::vector<std::pair<int, int>>& runs) {
        size_t rows = 0;
        for (const auto& [first, last] : runs) rows += static_cast<size_t>(last - first + 1);
        return rows;
    }

    // Makes the new items current, with the rows `visible`. A large list that nobody else holds
    // any more is destroyed on a worker thread.
    void adopt(std::shared_ptr<const Items> items, std::shared_ptr<const RowIdIndex> index, std::vector<int>&& order,
               std::vector<int>&& visible) {
        releaseOffThread(std::exchange(items_, std::move(items)));
        releaseOffThread(std::exchange(index_, std::move(index)));
        order_ = std::move(order);
        visible_ = std::move(visible);
        rowOfItemValid_ = false;
    }

    // Goes from the current rows to `visible` rows of the new items, telling the views which rows
    // went, which came, which moved and which changed.
    void replaceRows(std::shared_ptr<const Items> items, std::shared_ptr<const RowIdIndex> ids, const RowChanges& m,
                     std::vector<int> order, std::vector<int> visible) {
        std::vector<char> wasVisible(items_->size(), 0);
        for (int o : visible_) wasVisible[static_cast<size_t>(o)] = 1;
        std::vector<char> isVisible(items->size(), 0);
        for (int i : visible) isVisible[static_cast<size_t>(i)] = 1;
        // A row stays when its item is still there and shown; it comes when its item is new or was hidden.
        auto stays = [&](int old) {
            const int i = m.newOfOld[static_cast<size_t>(old)];
            return i >= 0 && isVisible[static_cast<size_t>(i)];
        };
        auto stayed = [&](int item) {
            const int o = m.oldOfNew[static_cast<size_t>(item)];
            return o >= 0 && wasVisible[static_cast<size_t>(o)];
        };
        const auto removed = runsOf(visible_.size(), [&](size_t row) { return !stays(visible_[row]); });
        const auto inserted = runsOf(visible.size(), [&](size_t row) { return !stayed(visible[row]); });
        const auto changed = runsOf(visible.size(), [&](size_t row) {
            const int item = visible[row];
            return stayed(item) && m.changed[static_cast<size_t>(item)];
        });
        const size_t removedRows = rowsIn(removed);
        if (removedRows + rowsIn(inserted) + rowsIn(changed) > kMaxRowsTold ||
            removed.size() * visible_.size() > kMaxRemovalWork) {
            if (removedRows == visible_.size()) {
                // Nothing stays: no selection or scroll position to keep.
                beginResetModel();
                adopt(std::move(items), std::move(ids), std::move(order), std::move(visible));
                endResetModel();
                return;
            }
            emit layoutAboutToBeChanged({}, QAbstractItemModel::NoLayoutChangeHint);
            const QModelIndexList before = persistentIndexList();
            std::vector<int> itemOfPersistent = itemsAt(before);
            for (int& item : itemOfPersistent) {
                if (item >= 0) item = m.newOfOld[static_cast<size_t>(item)];
            }
            adopt(std::move(items), std::move(ids), std::move(order), std::move(visible));
            remapPersistent(before, itemOfPersistent);
            emit layoutChanged({}, QAbstractItemModel::NoLayoutChangeHint);
            return;
        }

        for (auto run = removed.rbegin(); run != removed.rend(); ++run) {
            beginRemoveRows({}, run->first, run->second);
            visible_.erase(visible_.begin() + run->first, visible_.begin() + run->second + 1);
            rowOfItemValid_ = false;
            endRemoveRows();
        }

        // The rows left, as new items, in their current order and in their new one.
        std::vector<int> keptNow;
        keptNow.reserve(visible_.size());
        for (int old : visible_) keptNow.push_back(m.newOfOld[static_cast<size_t>(old)]);
        std::vector<int> keptNext;
        keptNext.reserve(visible_.size());
        for (int item : visible) {
            if (stayed(item)) keptNext.push_back(item);
        }
        const bool moved = keptNow != keptNext;
        QModelIndexList before;
        std::vector<int> itemOfPersistent;
        if (moved) {
            emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
            before = persistentIndexList();
            itemOfPersistent = itemsAt(before);
            for (int& item : itemOfPersistent) {
                if (item >= 0) item = m.newOfOld[static_cast<size_t>(item)];
            }
        }
        std::vector<int> finalRows = std::move(visible);
        adopt(std::move(items), std::move(ids), std::move(order), std::move(keptNext));
        if (moved) {
            remapPersistent(before, itemOfPersistent);
            emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
        }

        for (const auto& [first, last] : inserted) {
            beginInsertRows({}, first, last);
            visible_.insert(visible_.begin() + first, finalRows.begin() + first, finalRows.begin() + last + 1);
            rowOfItemValid_ = false;
            endInsertRows();
        }

        const int lastColumn = columnCount() - 1;
        if (lastColumn < 0) return;
        for (const auto& [first, last] : changed) emit dataChanged(index(first, 0), index(last, lastColumn));
    }

    // The keys of every column sorted so far, moved over to new items.
    void updateKeys(const Items& items, const RowChanges& m) {
        for (auto& [column, keys] : keys_) keys = updatedKeys(column, keys, *items_, items, m);
    }

    // The item each of `indexes` points at now (-1 for none): what persistent indexes are moved
    // back onto once the rows have changed order or visibility.
    std::vector<int> itemsAt(const QModelIndexList& indexes) const {
        std::vector<int> items;
        items.reserve(static_cast<size_t>(indexes.size()));
        for (const QModelIndex& index : indexes) {
            items.push_back(index.isValid() && index.row() < static_cast<int>(visible_.size())
                                ? visible_[static_cast<size_t>(index.row())]
                                : -1);
        }
        return items;
    }

    void remapPersistent(const QModelIndexList& before, const std::vector<int>& itemOfPersistent) {
        if (before.isEmpty()) return;
        ensureRowOfItem();
        QModelIndexList after;
        after.reserve(before.size());
        for (qsizetype i = 0; i < before.size(); ++i) {
            const int item = itemOfPersistent[static_cast<size_t>(i)];
            const int row = item < 0 ? -1 : rowOfItem_[static_cast<size_t>(item)];
            after.push_back(row < 0 ? QModelIndex() : index(row, before[i].column()));
        }
        changePersistentIndexList(before, after);
    }

    // The id of every item, and where each id first occurs.
    const RowIdIndex& ensureIndex() const {
        if (!index_) index_ = RowIdIndex::of(*items_, idOf_);
        return *index_;
    }

    void ensureRowOfItem() const {
        if (rowOfItemValid_) return;
        rowOfItem_.assign(items_->size(), -1);
        for (size_t row = 0; row < visible_.size(); ++row) {
            rowOfItem_[static_cast<size_t>(visible_[row])] = static_cast<int>(row);
        }
        rowOfItemValid_ = true;
    }

    IdOf idOf_;
    std::vector<TableColumn<T>> columns_;
    std::shared_ptr<const Items> items_;
    std::vector<int> order_;    // all items, in the table's order
    std::vector<int> visible_;  // the rows: order_ filtered
    std::vector<int> scratch_;
    Filter filter_;
    TextCollation collation_;
    std::unordered_map<int, ColumnKeys> keys_;
    mutable std::shared_ptr<const RowIdIndex> index_;
    mutable std::vector<int> rowOfItem_;
    mutable bool rowOfItemValid_ = false;
};

}  // namespace pelko

Q_DECLARE_METATYPE(pelko::CellBadge)
