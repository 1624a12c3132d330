#pragma once
// ListViewModel<T>: ListViewModelBase plus the rows of one resource type. A screen's view model:
//
//   class CloudWatchAlarmViewModel : public ListViewModel<CloudWatchAlarm> {
//   public:
//       CloudWatchAlarmViewModel()
//           : ListViewModel([](const CloudWatchAlarm& a) { return qs(a.alarmName); }) {}
//       bool matchesSearch(const CloudWatchAlarm& a, const SearchNeedle& n) const override {
//           return n.matches(a.alarmName) || n.matches(a.metricName) || n.matches(a.nameSpace);
//       }
//       const std::vector<CloudWatchAlarm>& alarms() const { return items(); }
//       ...
//   };
//
// items() keeps the order in which they were set (the service's order); the table's own sort order
// lives in the table model. itemsChanged() fires on every setItems, also with an equal list, unless
// the screen's rows compare equal and its view model asked for quiet reloads:
//
//   VPCEndpointViewModel() : ListViewModel(...) { ignoreEqualReloads(); }   // VPCEndpoint has ==
//
// then rows equal to the current ones (same items, same order) are not stored and notify nobody.
// The rows are held in a shared immutable vector, so the table model and the view model share one
// copy; every change makes a new vector. Each vector gets one id index (idIndex(), built when first
// needed and shared with the table), so lookups by id cost one probe; while itemsChanged is told,
// itemChanges() says which rows the change added, removed and changed, worked out once for the
// table and the screen alike.
//
// A screen names the texts its search looks at in each row once:
//
//   EC2ViewModel() : ListViewModel(...) {
//       searchRowsBy([](const EC2Instance& i, SearchFields& fields) {
//           fields.add(i.name);
//           fields.add(i.instanceId);
//       });
//   }
//
// then each list's search texts are made, lower-cased into one buffer, with its id index (on the
// worker, for a load's answer), and a keystroke looks for the needle in one prepared text per row
// instead of lower-casing every field of every row again. An edit, a replaced row or a removal
// updates the texts of the rows it touched. matchesSearch tests the same fields one by one, for rows
// from elsewhere; a screen whose search is no such list of texts overrides it instead.

#include "Pelko/viewmodels/shared/ListViewModelBase.h"
#include "Pelko/viewmodels/shared/RowIndex.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelko {

template <typename T>
class ListViewModel : public ListViewModelBase {
public:
    using Item = T;
    using Items = std::vector<T>;
    using IdOf = std::function<QString(const T&)>;

    explicit ListViewModel(IdOf idOf, QObject* parent = nullptr)
        : ListViewModelBase(parent), idOf_(std::move(idOf)), items_(std::make_shared<const Items>()) {}

    const Items& items() const { return *items_; }
    std::shared_ptr<const Items> sharedItems() const { return items_; }
    const IdOf& idOf() const { return idOf_; }

    // The ids of items(), built once per list and shared with the table (RowIndex.h).
    const RowIdIndex& idIndex() const { return *sharedIdIndex(); }
    const std::shared_ptr<const RowIdIndex>& sharedIdIndex() const {
        if (!index_) index_ = RowIdIndex::of(*items_, idOf_);
        return index_;
    }

    // Replaces the rows (a load). Notifies always, or, after ignoreEqualReloads(), only when the
    // rows differ from the current ones.
    void setItems(Items items) {
        if constexpr (std::equality_comparable<T>) {
            if (ignoreEqualReloads_ && items == *items_) return;
        }
        replaceItems(std::make_shared<const Items>(std::move(items)), false);
    }

    // A new list made ready on a worker thread: its id index, its search texts (searchRowsBy), and
    // what it changes in the rows that were current when its load started (`base`).
    struct PreparedItems {
        std::shared_ptr<const Items> items;
        std::shared_ptr<const RowIdIndex> index;
        std::shared_ptr<const RowSearchTexts> searchTexts;
        std::shared_ptr<const Items> base;
        std::shared_ptr<const RowChanges> changes;
    };
    // Taken on the UI thread when a load starts; the worker calls it with the answer, so that the
    // UI thread, once the answer arrives, only adopts the list: on a large list, comparing every row
    // with the current one and indexing the ids is most of the work of a refresh.
    using Preparer = std::function<PreparedItems(Items)>;
    Preparer preparer() const {
        return [idOf = idOf_, searchTextOf = searchTextOf_, base = items_, baseIndex = index_](Items items) {
            PreparedItems prepared;
            prepared.items = std::make_shared<const Items>(std::move(items));
            prepared.index = RowIdIndex::of(*prepared.items, idOf);
            if (searchTextOf) prepared.searchTexts = foldedTexts(*prepared.items, searchTextOf);
            const auto from = baseIndex ? baseIndex : RowIdIndex::of(*base, idOf);
            prepared.changes = std::make_shared<const RowChanges>(matchRows(*base, *from, *prepared.items, *prepared.index));
            prepared.base = base;
            return prepared;
        };
    }
    // Replaces the rows with a prepared list, as setItems does. What was prepared against rows that
    // are no longer current is worked out again.
    void setPreparedItems(PreparedItems prepared) {
        const bool current = prepared.base == items_;
        if constexpr (std::equality_comparable<T>) {
            if (ignoreEqualReloads_ && (current ? prepared.changes->isNone() : *prepared.items == *items_)) return;
        }
        prepared.base.reset();  // so that the old rows can go off the UI thread below
        replaceItems(std::move(prepared.items), false, std::move(prepared.index),
                     current ? std::move(prepared.changes) : nullptr, std::move(prepared.searchTexts));
    }

    // Changes the rows in place (a deletion, a changed tag): the table keeps its current order for
    // the rows that remain. Notifies always.
    void editItems(const std::function<void(Items&)>& edit) {
        Items copy = *items_;
        edit(copy);
        replaceItems(std::make_shared<const Items>(std::move(copy)), true);
    }
    void removeItem(const QString& id) {
        if (idIndex().find(id) < 0) {
            // Told as any edit is, and the rows keep their texts.
            replaceItems(std::make_shared<const Items>(*items_), true, {}, {},
                         hasCurrentSearchTexts() ? searchTexts_ : nullptr);
            return;
        }
        const RowIdIndex& index = idIndex();
        const QByteArray bytes = id.toUtf8();
        const std::string_view key(bytes.constData(), static_cast<size_t>(bytes.size()));
        Items kept;
        kept.reserve(items_->size());
        std::vector<char> keep(items_->size(), 0);
        for (size_t i = 0; i < items_->size(); ++i) {
            if (index.idBytesAt(i) == key) continue;
            kept.push_back((*items_)[i]);
            keep[i] = 1;
        }
        std::shared_ptr<const RowSearchTexts> texts;
        if (hasCurrentSearchTexts()) texts = searchTexts_->keeping(keep);
        replaceItems(std::make_shared<const Items>(std::move(kept)), true, {}, {}, std::move(texts));
    }
    // Changes the first row with this id in place; nothing (and no notification) when none has it.
    // The row is told as changed even when the edit leaves it equal: its cells may read state
    // beside the row that the caller has just changed (an edit that does nothing to the row itself
    // says so).
    void editItem(const QString& id, const std::function<void(T&)>& edit) {
        const int row = id.isEmpty() ? -1 : idIndex().find(id);
        if (row < 0) return;
        const auto at = static_cast<size_t>(row);
        Items copy = *items_;
        edit(copy[at]);
        std::shared_ptr<const RowIdIndex> index;
        std::shared_ptr<const RowChanges> changes;
        if (idIndex().isUnique() && idOf_(copy[at]) == id) {
            // Same ids in the same places: the index stays, and the change is this row alone.
            index = sharedIdIndex();
            changes = std::make_shared<const RowChanges>(editedInPlace(copy.size(), {at}));
        }
        std::shared_ptr<const RowSearchTexts> texts;
        if (hasCurrentSearchTexts()) texts = searchTexts_->replacing({{at, foldedText(copy[at])}});
        replaceItems(std::make_shared<const Items>(std::move(copy)), true, std::move(index), std::move(changes),
                     std::move(texts));
    }
    // Puts `item` in place of every row with its id.
    void replaceItem(const T& item) {
        const QString id = idOf_(item);
        const RowIdIndex& index = idIndex();
        const QByteArray bytes = id.toUtf8();
        const std::string_view key(bytes.constData(), static_cast<size_t>(bytes.size()));
        std::vector<size_t> rows;
        if (index.isUnique()) {
            if (const int row = index.find(id); row >= 0) rows.push_back(static_cast<size_t>(row));
        } else {
            for (size_t i = 0; i < items_->size(); ++i) {
                if (index.idBytesAt(i) == key) rows.push_back(i);
            }
        }
        Items copy = *items_;
        for (size_t row : rows) copy[row] = item;
        std::shared_ptr<const RowSearchTexts> texts;
        if (hasCurrentSearchTexts()) {
            const std::string text = foldedText(item);
            std::vector<std::pair<size_t, std::string>> replaced;
            for (size_t row : rows) replaced.emplace_back(row, text);
            texts = searchTexts_->replacing(replaced);
        }
        replaceItems(std::make_shared<const Items>(std::move(copy)), true, {}, {}, std::move(texts));
    }

    // While itemsChanged is being told: the rows before this change, and what the change did to
    // them by id (worked out on the first call, once for every listener). Afterwards: none.
    const std::shared_ptr<const Items>& previousItems() const { return previous_; }
    const RowChanges* itemChanges() const {
        if (!previous_) return nullptr;
        if (!changes_) changes_ = std::make_shared<const RowChanges>(matchRows(*previous_, *previousIndex_, *items_, idIndex()));
        return changes_.get();
    }

    // True when the newest change came from editItems (the table keeps its order) rather than
    // from setItems (the table shows the new order).
    bool lastChangeWasEdit() const { return lastChangeWasEdit_; }

    // Whether `item` stays visible for the current search: one of the texts searchRowsBy names
    // holds the needle. Default without them: everything matches.
    virtual bool matchesSearch(const T& item, const SearchNeedle& needle) const {
        if (!searchTextOf_) return true;
        SearchFields fields(needle);
        searchTextOf_(item, fields);
        return fields.found();
    }
    bool matchesCurrentSearch(const T& item) const {
        const SearchNeedle& needle = searchNeedle();
        if (needle.isEmpty()) return true;
        // A row of the list is tested by its prepared text; a needle that cannot be looked for in
        // it takes matchesSearch, as a row from elsewhere does.
        if (searchTextOf_ && isRowOfItems(item) && needle.matchesFoldedTexts()) {
            return needle.matchesFolded(searchTexts().at(static_cast<size_t>(&item - items_->data())));
        }
        return matchesSearch(item, needle);
    }
    // The search texts of items() (searchRowsBy); made on first use when a change came without them.
    const RowSearchTexts& searchTexts() const {
        if (!searchTexts_) searchTexts_ = foldedTexts(*items_, searchTextOf_);
        return *searchTexts_;
    }

    // Whether `item` passes the screen's filters (ListFilter members). Default: no filters.
    virtual bool matchesFilters(const T& item) const {
        (void)item;
        return true;
    }
    // What the table shows: the rows that pass the filters and the search.
    bool matchesFiltersAndSearch(const T& item) const { return matchesFilters(item) && matchesCurrentSearch(item); }

    // The rows that filters and search leave, in items() order.
    Items filteredItems() const {
        if (searchNeedle().isEmpty() && !hasActiveFilters()) return *items_;
        Items result;
        for (const T& item : *items_) {
            if (matchesFiltersAndSearch(item)) result.push_back(item);
        }
        return result;
    }

    // The first row (of all rows, hidden or not) with that id; nullptr when none.
    const T* itemWithId(const QString& id) const {
        if (id.isEmpty()) return nullptr;
        const int row = idIndex().find(id);
        return row < 0 ? nullptr : &(*items_)[static_cast<size_t>(row)];
    }
    const T* selectedItem() const { return itemWithId(selectedId()); }
    bool hasItemWithId(const QString& id) const override { return itemWithId(id) != nullptr; }

protected:
    void clearItems() override { setItems({}); }

    // The follow-up of a deletion (performAction's afterSuccess): the row goes, and the selection
    // when it was the selected one.
    std::function<void(Finished)> removingRow(const QString& id) {
        return [this, id](Finished finish) {
            removeItem(id);
            if (selectedId() == id) clearSelection();
            finish();
        };
    }

    // Names the texts the search looks at in each row (SearchFields::add each). Rows of items()
    // are then searched by their prepared texts; matchesSearch (the same fields one by one) only
    // for rows from elsewhere and needles that cannot be looked for in them. The texts must come
    // from the row alone: a load's are made on its worker, and a row's are made again only when
    // the row changes.
    using SearchTextOf = std::function<void(const T&, SearchFields&)>;
    void searchRowsBy(SearchTextOf fields) {
        searchTextOf_ = std::move(fields);
        searchTexts_.reset();
    }

    // Makes setItems with rows equal to the current ones a no-op: for screens whose rows compare
    // equal, so that a reload that brings nothing new redraws nothing.
    void ignoreEqualReloads()
        requires std::equality_comparable<T>
    {
        ignoreEqualReloads_ = true;
    }

    // The load of a screen that lists one kind of resource: `fetch` (a const member function of
    // the service, or a callable taking the service) runs off the main thread on a client built
    // anew for (profile, region), so changed credentials take effect on Refresh, and its rows
    // replace the list (a global service is configured for the profile alone, as inContext does):
    //
    //   loadRows(profile, region, service_, &CloudWatchService::describeAlarms, std::move(finished));
    template <typename Service, typename Fetch>
    void loadRows(const QString& profile, const QString& region, const std::shared_ptr<Service>& service, Fetch fetch,
                  Finished finished) {
        startLoad(
            profile, region,
            [service, fetch = std::move(fetch), p = utf8(profile), r = utf8(region), prepare = preparer()] {
                service->resetConfiguration();
                if constexpr (requires { service->configure(p, r); })
                    return prepare(Items(std::invoke(fetch, *service->configure(p, r))));
                else
                    return prepare(Items(std::invoke(fetch, *service->configure(p))));
            },
            [this](PreparedItems rows) { setPreparedItems(std::move(rows)); }, std::move(finished));
    }

private:
    // Makes `items` current and tells itemsChanged. While it is being told, the old rows and
    // their index stay at hand for itemChanges(); then they go (a large list on another thread).
    void replaceItems(std::shared_ptr<const Items> items, bool edit, std::shared_ptr<const RowIdIndex> index = {},
                      std::shared_ptr<const RowChanges> changes = {},
                      std::shared_ptr<const RowSearchTexts> searchTexts = {}) {
        previousIndex_ = sharedIdIndex();
        previous_ = std::exchange(items_, std::move(items));
        index_ = std::move(index);
        changes_ = std::move(changes);
        releaseOffThread(std::exchange(searchTexts_, std::move(searchTexts)));
        if (searchTexts_ && searchTexts_->size() != items_->size()) searchTexts_.reset();
        lastChangeWasEdit_ = edit;
        emit itemsChanged();
        releaseOffThread(std::exchange(changes_, nullptr));
        releaseOffThread(std::exchange(previous_, nullptr));
        releaseOffThread(std::exchange(previousIndex_, nullptr));
    }

    static std::shared_ptr<const RowSearchTexts> foldedTexts(const Items& items, const SearchTextOf& searchTextOf) {
        return RowSearchTexts::of(items, [&searchTextOf](const T& item, std::string& out) {
            SearchFields fields(out);
            searchTextOf(item, fields);
        });
    }
    std::string foldedText(const T& item) const {
        std::string text;
        SearchFields fields(text);
        searchTextOf_(item, fields);
        return text;
    }
    // Whether the current rows' search texts are made (and so must follow an edit).
    bool hasCurrentSearchTexts() const {
        return searchTextOf_ && searchTexts_ && searchTexts_->size() == items_->size();
    }

    bool isRowOfItems(const T& item) const {
        const std::less<const T*> before;
        const T* first = items_->data();
        return !items_->empty() && !before(&item, first) && before(&item, first + items_->size());
    }

    IdOf idOf_;
    std::shared_ptr<const Items> items_;
    mutable std::shared_ptr<const RowIdIndex> index_;
    std::shared_ptr<const Items> previous_;
    std::shared_ptr<const RowIdIndex> previousIndex_;
    mutable std::shared_ptr<const RowChanges> changes_;
    SearchTextOf searchTextOf_;
    mutable std::shared_ptr<const RowSearchTexts> searchTexts_;
    bool lastChangeWasEdit_ = false;
    bool ignoreEqualReloads_ = false;
};

}  // namespace pelko
