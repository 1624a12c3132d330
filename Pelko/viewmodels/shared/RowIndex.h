#pragma once
// The rows of a list by id, and how one list of rows relates to the next.
//
// RowIdIndex holds every row's id and, for each id, the first row that has it. It belongs to one
// immutable list of rows and is built once for it: the screen's view model and its table model
// hold the same list and share its index, so a lookup by id (the selected row, a row to edit, the
// table row of an id) is one probe instead of a pass over the rows.
//
// RowChanges tells, by id, which rows of a new list are new, gone or changed compared with the list
// before. A view model works it out once per change (ListViewModel::itemChanges); the table updates
// its rows in place from it and the screen keeps its own bookkeeping (such as the filter bar's
// choices) from the changed rows alone.
//
// Large lists are indexed and compared in parallel slices: the rows are immutable values, and the
// UI thread waits for the slowest slice instead of the whole pass.

#include <QString>
#include <QStringList>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelko {

namespace detail {
// Calls work(begin, end) for consecutive slices of [0, count): on the calling thread alone below
// `serialBelow` items, otherwise on several threads at once (the calling thread takes one slice).
// Returns once every slice has run.
void forEachSlice(size_t count, size_t serialBelow, const std::function<void(size_t begin, size_t end)>& work);
// Destroys `doomed` on a worker thread when called on the UI thread; elsewhere, or with no
// application (any more), here.
void destroyOnWorker(std::shared_ptr<const void> doomed);
}  // namespace detail

// Drops one owner of a list. When it was the last one and the list is large, the list is destroyed
// on a worker thread: freeing 100,000 rows and their ids takes tens of milliseconds the UI thread
// need not wait for (rows are plain values that nobody else holds).
template <typename List>
void releaseOffThread(std::shared_ptr<List> list) {
    constexpr size_t kLargeFrom = 10000;
    if (list && list.use_count() == 1 && list->size() >= kLargeFrom) detail::destroyOnWorker(std::move(list));
}

// Shares `value` so that whoever lets go of it last, its destruction runs on a worker thread: a
// value that holds an entry per row (the filter bar's choices of 100,000 distinct VPCs) takes as
// long to free as the rows do, and its last owner is often the UI thread.
template <typename T>
std::shared_ptr<const T> sharedFreedOffThread(T value) {
    return std::shared_ptr<const T>(new T(std::move(value)),
                                    [](const T* doomed) { detail::destroyOnWorker(std::shared_ptr<const void>(doomed)); });
}

// The ids are kept as UTF-8 in one buffer, not as a QString each: a list of 100,000 rows then
// holds no string object per row, and AWS's ids (ASCII) take a byte per character.
class RowIdIndex {
public:
    RowIdIndex() = default;
    // The index of rows with these ids, in row order.
    explicit RowIdIndex(const std::vector<QString>& ids);

    template <typename Items, typename IdOf>
    static std::shared_ptr<const RowIdIndex> of(const Items& items, const IdOf& idOf) {
        auto index = std::make_shared<RowIdIndex>();
        index->build(items.size(), [&](size_t row) -> QString { return idOf(items[row]); });
        return index;
    }

    size_t size() const { return ends_.size(); }
    // A row's id, in UTF-8.
    std::string_view idBytesAt(size_t row) const {
        const size_t begin = row == 0 ? 0 : ends_[row - 1];
        return std::string_view(text_.data() + begin, ends_[row] - begin);
    }
    QString idAt(size_t row) const { return QString::fromUtf8(idBytesAt(row)); }
    // The hash of an id as the index keeps it (of its UTF-8 bytes).
    static std::uint32_t hashOf(std::string_view utf8Id);
    // The first row with this id; -1 when no row has it.
    int find(const QString& id) const;
    // The same, for an id in UTF-8 whose hashOf is known (that of a row of another index).
    int find(std::string_view utf8Id, size_t hash) const;
    // find() of each id, for ids in about the order of these rows (those of some rows of the list
    // this one replaced): each is looked for a few rows past the last one found before it is hashed.
    std::vector<int> findAll(const QStringList& ids) const;
    size_t hashAt(size_t row) const { return hashes_[row]; }
    // Whether no id occurs twice.
    bool isUnique() const { return repeated_.empty(); }
    // Whether an earlier row has the same id as this one.
    bool isRepeat(size_t row) const { return !repeated_.empty() && repeated_[row] != 0; }

    // Above this many rows, building and comparing run in parallel slices.
    static constexpr size_t kParallelFrom = 20000;

private:
    void build(size_t count, const std::function<QString(size_t row)>& idOf);
    void indexIds();

    std::vector<char> text_;           // the ids one after another, in UTF-8
    std::vector<std::uint32_t> ends_;  // where each row's id ends in text_
    std::vector<std::uint32_t> hashes_;  // hashOf each row's id
    std::vector<int> slots_;       // open addressing: the first row of an id, -1 for an empty slot
    size_t mask_ = 0;
    std::vector<char> repeated_;   // empty while every id is unique
};

// The searched texts of every row of one list, made once for it (on the worker that prepares the
// list, beside its id index) and laid out in one buffer, so that a keystroke tests one text per row
// and a list of 100,000 rows keeps no string object per row. What a row's text holds is the
// screen's (several fields, each after a NUL, so that a match never spans two).
class RowSearchTexts {
public:
    // The texts of `items`: append(item, out) appends an item's text to `out` (on several threads
    // at once for a large list).
    template <typename Items, typename AppendText>
    static std::shared_ptr<const RowSearchTexts> of(const Items& items, const AppendText& append) {
        auto texts = std::make_shared<RowSearchTexts>();
        texts->build(items.size(), [&](size_t row, std::string& out) { append(items[row], out); });
        return texts;
    }

    size_t size() const { return ends_.size(); }
    std::string_view at(size_t row) const {
        const size_t begin = row == 0 ? 0 : ends_[row - 1];
        return std::string_view(text_.data() + begin, ends_[row] - begin);
    }

    // The texts of the same list after an edit in place: the rows `replaced` names (in row order)
    // have the texts given, every other row keeps its own.
    std::shared_ptr<const RowSearchTexts> replacing(const std::vector<std::pair<size_t, std::string>>& replaced) const;
    // The texts of the rows `keep` marks, in order (the list after a removal).
    std::shared_ptr<const RowSearchTexts> keeping(const std::vector<char>& keep) const;

private:
    void build(size_t count, const std::function<void(size_t row, std::string& out)>& append);
    void append(std::string_view text) {
        text_.insert(text_.end(), text.begin(), text.end());
        ends_.push_back(static_cast<std::uint32_t>(text_.size()));
    }
    // Appends the rows [begin, end) of `from`.
    void copyRows(const RowSearchTexts& from, size_t begin, size_t end);

    std::vector<char> text_;           // the texts one after another
    std::vector<std::uint32_t> ends_;  // where each row's text ends in text_
};

// How a new list of rows relates to the one before it, by id. A repeated id in the new list counts
// as a new row of its own; a repeated id in the old list is matched by its first row.
struct RowChanges {
    std::vector<int> oldOfNew;   // per new row: the old row with its id, or -1
    std::vector<int> newOfOld;   // per old row: the new row with its id, or -1
    std::vector<char> changed;   // per new row: new, or different from its old row
    size_t changedCount = 0;
    size_t goneCount = 0;

    size_t size() const { return oldOfNew.size(); }

    // The new rows are the old ones, unchanged and in the same places.
    bool isNone() const;
};

// The changes of an edit in place of a list of `count` rows with unique ids that all stay where
// they are: the rows `edited` count as changed whether or not they compare equal to what they
// were, since what a row shows may come from state beside it (a description its cells read),
// which the edit is telling about.
RowChanges editedInPlace(size_t count, const std::vector<size_t>& edited);

namespace detail {
// A refresh mostly brings the rows of the last one in the same order, a few changed, added or gone:
// each new row is first compared with the old row after the last one matched, and looked up by id
// only when that is not its row.
template <typename T>
void matchSlice(RowChanges& c, const std::vector<T>& from, const RowIdIndex& fromIds, const std::vector<T>& to,
                const RowIdIndex& toIds, size_t begin, size_t end) {
    size_t next = from.size();  // unknown until the first lookup
    for (size_t i = begin; i < end; ++i) {
        if (toIds.isRepeat(i)) continue;
        const std::string_view id = toIds.idBytesAt(i);
        const size_t hash = toIds.hashAt(i);
        int old = -1;
        if (fromIds.isUnique() && next < from.size() && fromIds.hashAt(next) == hash && fromIds.idBytesAt(next) == id) {
            old = static_cast<int>(next);
        } else {
            old = fromIds.find(id, hash);
        }
        if (old < 0) continue;
        next = static_cast<size_t>(old) + 1;
        c.oldOfNew[i] = old;
        if constexpr (std::equality_comparable<T>) c.changed[i] = !(to[i] == from[static_cast<size_t>(old)]);
    }
}
}  // namespace detail

// Matches the rows `to` (indexed by `toIds`) with the rows `from` (indexed by `fromIds`). Kept rows
// of a type without == count as changed.
template <typename T>
RowChanges matchRows(const std::vector<T>& from, const RowIdIndex& fromIds, const std::vector<T>& to,
                     const RowIdIndex& toIds) {
    RowChanges c;
    const size_t count = to.size();
    c.oldOfNew.assign(count, -1);
    c.changed.assign(count, 1);
    c.newOfOld.assign(from.size(), -1);
    if (&from == &to) {
        for (size_t i = 0; i < count; ++i) {
            if (toIds.isRepeat(i)) continue;
            c.oldOfNew[i] = static_cast<int>(i);
            c.changed[i] = 0;
        }
    } else {
        detail::forEachSlice(count, RowIdIndex::kParallelFrom, [&](size_t begin, size_t end) {
            detail::matchSlice(c, from, fromIds, to, toIds, begin, end);
        });
    }
    for (size_t i = 0; i < count; ++i) {
        if (c.oldOfNew[i] >= 0) c.newOfOld[static_cast<size_t>(c.oldOfNew[i])] = static_cast<int>(i);
        if (c.changed[i]) ++c.changedCount;
    }
    for (int n : c.newOfOld) c.goneCount += n < 0 ? 1 : 0;
    return c;
}

}  // namespace pelko
