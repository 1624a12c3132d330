/*
 * Builds the per-list id index and search texts, and the change record of an edit in place. Both
 * builders run through buildJoined(), which lets slices work on their own buffers and then joins
 * them in row order. Ids are then entered one by one into a hash table, whose probes find()
 * repeats. Search texts are not edited once built: replacing() and keeping() copy runs of rows
 * into a new object.
 */
#include "Pelko/viewmodels/shared/RowIndex.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QHashFunctions>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <bit>
#include <future>
#include <mutex>
#include <thread>

namespace pelko {

namespace detail {

void forEachSlice(size_t count, size_t serialBelow, const std::function<void(size_t, size_t)>& work) {
    if (count == 0) return;
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency() / 2, 1, 8);
    // Each slice gets at least half of `serialBelow` items. With 20000 as the limit, 50000 items
    // allow 5 slices, cut to 4 when `threads` is 4.
    const size_t slices = count < serialBelow ? 1 : std::min(threads, count / (serialBelow / 2));
    if (slices <= 1) {
        work(0, count);
        return;
    }
    // Threads of their own rather than the shared pool: the pool may be busy with long calls, and
    // the UI thread waits here.
    const size_t size = (count + slices - 1) / slices;
    std::vector<std::future<void>> others;
    others.reserve(slices - 1);
    for (size_t begin = size; begin < count; begin += size) {
        others.push_back(std::async(std::launch::async, [&work, begin, end = std::min(count, begin + size)] {
            work(begin, end);
        }));
    }
    work(0, std::min(count, size));
    // get() waits for the slice and rethrows what it threw. `work` is captured by reference, so no
    // slice may outlive this call.
    for (auto& other : others) other.get();
}

void destroyOnWorker(std::shared_ptr<const void> doomed) {
    // A worker thread may take the time itself; and once the application is being torn down (when an
    // answer posted and never delivered goes), its pool may be gone already. Both free it here.
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return;
    QThreadPool::globalInstance()->start([doomed = std::move(doomed)]() mutable { doomed.reset(); });
}

}  // namespace detail

namespace {

// The texts of rows made in slices (on several threads), joined in row order into one buffer and
// the offsets where each row's text ends.
template <typename Char, typename Append>
void buildJoined(size_t count, std::vector<Char>& text, std::vector<std::uint32_t>& ends, const Append& append) {
    // `ends` counts from the start of this slice's own text until the join shifts it.
    struct Slice {
        size_t begin = 0;
        std::vector<Char> text;
        std::vector<std::uint32_t> ends;
    };
    std::vector<Slice> slices;
    std::mutex mutex;
    detail::forEachSlice(count, RowIdIndex::kParallelFrom, [&](size_t begin, size_t end) {
        Slice slice;
        slice.begin = begin;
        slice.ends.reserve(end - begin);
        for (size_t row = begin; row < end; ++row) {
            append(row, slice.text);
            slice.ends.push_back(static_cast<std::uint32_t>(slice.text.size()));
        }
        // Only the hand-over is locked; the texts are made without the lock. Slices arrive in the
        // order they finish, hence the sort by `begin` below.
        const std::lock_guard lock(mutex);
        slices.push_back(std::move(slice));
    });
    std::sort(slices.begin(), slices.end(), [](const Slice& a, const Slice& b) { return a.begin < b.begin; });
    size_t total = 0;
    for (const Slice& slice : slices) total += slice.text.size();
    text.clear();
    text.reserve(total);
    ends.clear();
    ends.reserve(count);
    for (const Slice& slice : slices) {
        const auto offset = static_cast<std::uint32_t>(text.size());
        text.insert(text.end(), slice.text.begin(), slice.text.end());
        // If the first slice holds "ab" and "c" (ends 2, 3) and the second "def" (end 3), the
        // second starts at offset 3 and its end becomes 6.
        for (const std::uint32_t end : slice.ends) ends.push_back(offset + end);
    }
}

}  // namespace

RowIdIndex::RowIdIndex(const std::vector<QString>& ids) {
    build(ids.size(), [&ids](size_t row) { return ids[row]; });
}

std::uint32_t RowIdIndex::hashOf(std::string_view utf8Id) {
    return static_cast<std::uint32_t>(qHash(QByteArrayView(utf8Id.data(), static_cast<qsizetype>(utf8Id.size()))));
}

void RowIdIndex::build(size_t count, const std::function<QString(size_t row)>& idOf) {
    // Sized before the slices start: each thread then writes only the elements of its own rows,
    // and the vector never reallocates under them.
    hashes_.resize(count);
    buildJoined(count, text_, ends_, [&](size_t row, std::vector<char>& out) {
        const QByteArray id = idOf(row).toUtf8();
        const std::string_view bytes(id.constData(), static_cast<size_t>(id.size()));
        hashes_[row] = hashOf(bytes);
        out.insert(out.end(), bytes.begin(), bytes.end());
    });
    indexIds();
}

void RowIdIndex::indexIds() {
    const size_t count = ends_.size();
    // At most half full, so that a probe ends after a slot or two.
    const size_t capacity = std::bit_ceil(std::max<size_t>(16, count * 2));
    mask_ = capacity - 1;
    slots_.assign(capacity, -1);
    // Rows go in ascending order, so the slot of an id keeps its first row. A later row with the
    // same id takes no slot and is only marked as a repeat.
    for (size_t row = 0; row < count; ++row) {
        for (size_t slot = hashes_[row] & mask_;; slot = (slot + 1) & mask_) {
            const int other = slots_[slot];
            if (other < 0) {
                slots_[slot] = static_cast<int>(row);
                break;
            }
            const auto first = static_cast<size_t>(other);
            if (hashes_[first] == hashes_[row] && idBytesAt(first) == idBytesAt(row)) {
                // Allocated at the first repeat, because isUnique() takes an empty vector to mean
                // that there are none.
                if (repeated_.empty()) repeated_.assign(count, 0);
                repeated_[row] = 1;
                break;
            }
        }
    }
}

int RowIdIndex::find(const QString& id) const {
    const QByteArray bytes = id.toUtf8();
    const std::string_view utf8(bytes.constData(), static_cast<size_t>(bytes.size()));
    return find(utf8, hashOf(utf8));
}

int RowIdIndex::find(std::string_view id, size_t hash) const {
    // An index that was never built has no slots to probe. In a built one at least half the slots
    // are empty, so the loop below ends.
    if (slots_.empty()) return -1;
    for (size_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
        const int row = slots_[slot];
        if (row < 0) return -1;
        const auto r = static_cast<size_t>(row);
        if (hashes_[r] == hash && idBytesAt(r) == id) return row;
    }
}

std::vector<int> RowIdIndex::findAll(const QStringList& ids) const {
    constexpr size_t kLookAhead = 8;
    std::vector<int> rows;
    rows.reserve(static_cast<size_t>(ids.size()));
    size_t next = 0;
    for (const QString& each : ids) {
        const QByteArray bytes = each.toUtf8();
        const std::string_view id(bytes.constData(), static_cast<size_t>(bytes.size()));
        int row = -1;
        // Only with unique ids is a nearby match sure to be the first row with that id, which is
        // what find() returns.
        if (isUnique()) {
            // With `next` at 5, rows 5 to 12 are tried. The order of `ids` affects speed, not the
            // result.
            for (size_t r = next, end = std::min(size(), next + kLookAhead); r < end; ++r) {
                if (idBytesAt(r) == id) {
                    row = static_cast<int>(r);
                    break;
                }
            }
        }
        if (row < 0) row = find(id, hashOf(id));
        // An id that is not found leaves `next` where it was, and still adds its -1 so that the
        // result lines up with `ids`.
        if (row >= 0) next = static_cast<size_t>(row) + 1;
        rows.push_back(row);
    }
    return rows;
}

void RowSearchTexts::build(size_t count, const std::function<void(size_t row, std::string& out)>& append) {
    buildJoined(count, text_, ends_, [&](size_t row, std::vector<char>& out) {
        // One string per thread, reused from row to row to save allocations. `append` adds to what
        // is there, so it is cleared each time.
        thread_local std::string one;
        one.clear();
        append(row, one);
        out.insert(out.end(), one.begin(), one.end());
    });
}

std::shared_ptr<const RowSearchTexts> RowSearchTexts::replacing(
    const std::vector<std::pair<size_t, std::string>>& replaced) const {
    auto texts = std::make_shared<RowSearchTexts>();
    texts->text_.reserve(text_.size());
    texts->ends_.reserve(size());
    size_t next = 0;  // the first row not yet copied
    for (const auto& [row, text] : replaced) {
        // A row named twice keeps the first text given; one out of order or past the end is
        // ignored. Replacing row 2 of 5 copies [0,2), appends the new text, then copies [3,5).
        if (row < next || row >= size()) continue;
        texts->copyRows(*this, next, row);
        texts->append(text);
        next = row + 1;
    }
    texts->copyRows(*this, next, size());
    return texts;
}

std::shared_ptr<const RowSearchTexts> RowSearchTexts::keeping(const std::vector<char>& keep) const {
    auto texts = std::make_shared<RowSearchTexts>();
    texts->text_.reserve(text_.size());
    // Rows beyond the end of `keep` are dropped.
    const size_t count = std::min(size(), keep.size());
    for (size_t row = 0; row < count;) {
        if (!keep[row]) {
            ++row;
            continue;
        }
        // Neighbouring kept rows are copied as one run: marks 1, 1, 0, 1 copy [0,2) and [3,4).
        size_t end = row + 1;
        while (end < count && keep[end]) ++end;
        texts->copyRows(*this, row, end);
        row = end;
    }
    return texts;
}

void RowSearchTexts::copyRows(const RowSearchTexts& from, size_t begin, size_t end) {
    // Also keeps `end - 1` below from wrapping around when `end` is 0.
    if (begin >= end) return;
    const size_t first = begin == 0 ? 0 : from.ends_[begin - 1];
    const size_t offset = text_.size();
    text_.insert(text_.end(), from.text_.begin() + static_cast<std::ptrdiff_t>(first),
                 from.text_.begin() + static_cast<std::ptrdiff_t>(from.ends_[end - 1]));
    // Moves each end from the old buffer to this one. Copying rows 1 and 2 of ends 2, 5, 9 behind
    // 4 bytes of text gives 4+5-2 = 7 and 4+9-2 = 11.
    for (size_t row = begin; row < end; ++row) ends_.push_back(static_cast<std::uint32_t>(offset + from.ends_[row] - first));
}

bool RowChanges::isNone() const {
    if (changedCount != 0 || goneCount != 0) return false;
    // Counts of zero still allow a reordering: two swapped rows give 1, 0 here.
    for (size_t i = 0; i < oldOfNew.size(); ++i) {
        if (oldOfNew[i] != static_cast<int>(i)) return false;
    }
    return true;
}

RowChanges editedInPlace(size_t count, const std::vector<size_t>& edited) {
    RowChanges c;
    c.oldOfNew.resize(count);
    c.newOfOld.resize(count);
    for (size_t i = 0; i < count; ++i) c.oldOfNew[i] = c.newOfOld[i] = static_cast<int>(i);
    c.changed.assign(count, 0);
    for (size_t row : edited) {
        // Counts a row listed twice once, and ignores one past the end.
        if (row < count && !c.changed[row]) {
            c.changed[row] = 1;
            ++c.changedCount;
        }
    }
    return c;
}

}  // namespace pelko
