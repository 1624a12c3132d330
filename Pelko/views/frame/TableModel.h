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
// values first. Sort keys are computed once per column per item list, so repeated sorts and every
// filter keystroke run without allocating per row. Sorting and filtering keep the selection (by
// persistent index); a new item list resets the model and ListScreenFrame reselects by id.
//
// setItems(items, false) (a load) shows the items in the order given; with
// setResortOnReload(true) the current sort is applied again. setItems(items, true) (an edit: a
// deletion, a changed row) keeps the current order of the rows that remain.
//
// Outside text is shown as plain text: item views never interpret the display role as markup.

#include <QAbstractTableModel>
#include <QApplication>
#include <QCollator>
#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <vector>

#include "Pelko/views/frame/SystemColors.h"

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

// Roles beyond Qt's: the row's id, and the badge of a badge column.
enum TableRole : int {
    IdRole = Qt::UserRole + 1,
    BadgeRole,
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
};

template <typename T>
struct TableColumn {
    QString title;
    std::function<QString(const T&)> display;
    std::function<std::optional<CellBadge>(const T&)> badge;
    std::function<CellTone(const T&)> tone;
    std::function<QString(const T&)> toolTip;
    SortKey<T> sortKey;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool mediumWeight = false;
    bool monospaced = false;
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
    // Sorts with a strict weak order of our own.
    TableColumn& sortedBy(std::function<bool(const T&, const T&)> less) {
        sortKey.kind = SortKey<T>::Kind::custom;
        sortKey.less = std::move(less);
        return *this;
    }
    TableColumn& medium() { mediumWeight = true; return *this; }
    TableColumn& mono() { monospaced = true; return *this; }
    TableColumn& aligned(Qt::Alignment a) { alignment = a; return *this; }
    TableColumn& toned(std::function<CellTone(const T&)> f) { tone = std::move(f); return *this; }
    TableColumn& secondary() { tone = [](const T&) { return CellTone::secondary; }; return *this; }
    TableColumn& tip(std::function<QString(const T&)> f) { toolTip = std::move(f); return *this; }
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

protected:
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    bool resortOnReload_ = false;
};

template <typename T>
class ListTableModel : public TableModelBase {
public:
    using Items = std::vector<T>;
    using IdOf = std::function<QString(const T&)>;
    using Filter = std::function<bool(const T&)>;

    explicit ListTableModel(IdOf idOf, QObject* parent = nullptr)
        : TableModelBase(parent), idOf_(std::move(idOf)), items_(std::make_shared<const Items>()) {
        // The "C" locale makes QCollator compare code points, without numeric or case-blind order.
        QLocale locale;
        if (locale.language() == QLocale::C) locale = QLocale(QLocale::English, QLocale::UnitedStates);
        collator_ = QCollator(locale);
        collator_.setNumericMode(true);
        collator_.setCaseSensitivity(Qt::CaseInsensitive);
    }

    void setColumns(std::vector<TableColumn<T>> columns) {
        beginResetModel();
        columns_ = std::move(columns);
        keys_.clear();
        endResetModel();
    }
    const std::vector<TableColumn<T>>& columns() const { return columns_; }

    // --- Items.
    void setItems(std::shared_ptr<const Items> items, bool keepOrder = false) {
        if (!items) items = std::make_shared<const Items>();
        beginResetModel();
        std::vector<int> newOrder(items->size());
        std::iota(newOrder.begin(), newOrder.end(), 0);
        if (keepOrder && !order_.empty()) {
            // Rows that remain keep their relative order; new rows follow in the order given.
            QHash<QString, int> oldPosition;
            oldPosition.reserve(static_cast<qsizetype>(order_.size()));
            for (size_t pos = 0; pos < order_.size(); ++pos) {
                oldPosition.insert(idOf_((*items_)[static_cast<size_t>(order_[pos])]), static_cast<int>(pos));
            }
            std::vector<int> rank(items->size());
            for (size_t i = 0; i < items->size(); ++i) {
                rank[i] = oldPosition.value(idOf_((*items)[i]), std::numeric_limits<int>::max());
            }
            std::stable_sort(newOrder.begin(), newOrder.end(), [&](int a, int b) { return rank[static_cast<size_t>(a)] < rank[static_cast<size_t>(b)]; });
        }
        items_ = std::move(items);
        order_ = std::move(newOrder);
        keys_.clear();
        idIndex_.clear();
        idIndexValid_ = false;
        if (!keepOrder && resortOnReload_ && sortColumn_ >= 0) sortOrderInPlace(sortColumn_, sortOrder_);
        computeVisible(visible_);
        rowOfItemValid_ = false;
        endResetModel();
    }
    void setItems(Items items) { setItems(std::make_shared<const Items>(std::move(items))); }

    const Items& items() const { return *items_; }
    std::shared_ptr<const Items> sharedItems() const { return items_; }

    // The item shown in a row (row < rowCount()).
    const T& itemAt(int row) const { return (*items_)[static_cast<size_t>(visible_[static_cast<size_t>(row)])]; }
    const T* itemWithId(const QString& id) const {
        ensureIdIndex();
        const auto it = idIndex_.constFind(id);
        return it == idIndex_.constEnd() ? nullptr : &(*items_)[static_cast<size_t>(*it)];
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
        computeVisible(scratch_);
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
        sortOrderInPlace(column, order);
        computeVisible(visible_);
        rowOfItemValid_ = false;
        remapPersistent(before, itemOfPersistent);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    // --- TableModelBase.
    QString idAtRow(int row) const override {
        if (row < 0 || row >= static_cast<int>(visible_.size())) return {};
        return idOf_(itemAt(row));
    }
    int rowOfId(const QString& id) const override {
        ensureIdIndex();
        const auto it = idIndex_.constFind(id);
        if (it == idIndex_.constEnd()) return -1;
        ensureRowOfItem();
        return rowOfItem_[static_cast<size_t>(*it)];
    }
    int itemCount() const override { return static_cast<int>(items_->size()); }
    bool isColumnSortable(int column) const override {
        return column >= 0 && column < static_cast<int>(columns_.size()) &&
               columns_[static_cast<size_t>(column)].sortKey.kind != SortKey<T>::Kind::none;
    }
    int columnMinimumWidth(int column) const override { return columns_.at(static_cast<size_t>(column)).minimumWidth; }
    int columnIdealWidth(int column) const override { return columns_.at(static_cast<size_t>(column)).idealWidth; }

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
            return idOf_(item);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(column.alignment);
        case Qt::ForegroundRole:
            if (column.tone && column.tone(item) == CellTone::secondary) return secondaryTextColor();
            return {};
        case Qt::FontRole:
            if (column.monospaced || column.mediumWeight) {
                QFont font = column.monospaced ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                                               : QApplication::font();
                if (column.mediumWeight) font.setWeight(QFont::Medium);
                return font;
            }
            return {};
        case Qt::ToolTipRole:
            if (column.toolTip) return column.toolTip(item);
            return {};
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
    // The sort keys of one column, one per item. Text keys are turned into ranks once (the
    // position of the item's collation key among all keys, equal keys sharing a rank), so every
    // later sort by that column compares plain numbers.
    struct ColumnKeys {
        std::vector<double> number;
    };

    void computeVisible(std::vector<int>& out) const {
        out.clear();
        out.reserve(order_.size());
        if (!filter_) {
            out.assign(order_.begin(), order_.end());
            return;
        }
        const Items& items = *items_;
        for (int index : order_) {
            if (filter_(items[static_cast<size_t>(index)])) out.push_back(index);
        }
    }

    const ColumnKeys& keysFor(int column) {
        auto it = keys_.find(column);
        if (it != keys_.end()) return it->second;
        ColumnKeys keys;
        const SortKey<T>& key = columns_[static_cast<size_t>(column)].sortKey;
        const Items& items = *items_;
        if (key.kind == SortKey<T>::Kind::text) {
            std::vector<QCollatorSortKey> collation;
            collation.reserve(items.size());
            for (const T& item : items) collation.push_back(collator_.sortKey(key.text(item)));
            std::vector<int> byKey(items.size());
            std::iota(byKey.begin(), byKey.end(), 0);
            std::stable_sort(byKey.begin(), byKey.end(), [&](int a, int b) {
                return collation[static_cast<size_t>(a)].compare(collation[static_cast<size_t>(b)]) < 0;
            });
            keys.number.assign(items.size(), 0.0);
            double rank = 0;
            for (size_t i = 0; i < byKey.size(); ++i) {
                if (i > 0 && collation[static_cast<size_t>(byKey[i - 1])].compare(collation[static_cast<size_t>(byKey[i])]) != 0) {
                    rank = static_cast<double>(i);
                }
                keys.number[static_cast<size_t>(byKey[i])] = rank;
            }
        } else if (key.kind == SortKey<T>::Kind::number) {
            keys.number.reserve(items.size());
            for (const T& item : items) {
                const auto value = key.number(item);
                keys.number.push_back(value ? *value : std::numeric_limits<double>::quiet_NaN());
            }
        }
        return keys_.emplace(column, std::move(keys)).first->second;
    }

    void sortOrderInPlace(int column, Qt::SortOrder order) {
        const SortKey<T>& key = columns_[static_cast<size_t>(column)].sortKey;
        const bool descending = order == Qt::DescendingOrder;
        if (key.kind == SortKey<T>::Kind::text || key.kind == SortKey<T>::Kind::number) {
            const auto& k = keysFor(column).number;
            auto less = [](double x, double y) {
                if (std::isnan(x)) return !std::isnan(y);
                if (std::isnan(y)) return false;
                return x < y;
            };
            std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
                const double x = k[static_cast<size_t>(a)];
                const double y = k[static_cast<size_t>(b)];
                return descending ? less(y, x) : less(x, y);
            });
        } else if (key.kind == SortKey<T>::Kind::custom) {
            const Items& items = *items_;
            std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
                const T& x = items[static_cast<size_t>(a)];
                const T& y = items[static_cast<size_t>(b)];
                return descending ? key.less(y, x) : key.less(x, y);
            });
        }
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

    void ensureIdIndex() const {
        if (idIndexValid_) return;
        idIndex_.clear();
        idIndex_.reserve(static_cast<qsizetype>(items_->size()));
        for (size_t i = 0; i < items_->size(); ++i) {
            const QString id = idOf_((*items_)[i]);
            if (!idIndex_.contains(id)) idIndex_.insert(id, static_cast<int>(i));
        }
        idIndexValid_ = true;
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
    QCollator collator_;
    std::unordered_map<int, ColumnKeys> keys_;
    mutable QHash<QString, int> idIndex_;
    mutable bool idIndexValid_ = false;
    mutable std::vector<int> rowOfItem_;
    mutable bool rowOfItemValid_ = false;
};

}  // namespace pelko

Q_DECLARE_METATYPE(pelko::CellBadge)
