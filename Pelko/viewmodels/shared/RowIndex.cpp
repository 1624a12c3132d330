#include "Pelko/viewmodels/shared/RowIndex.h"

#include <QHashFunctions>
#include <QThreadPool>

#include <algorithm>
#include <bit>
#include <future>
#include <thread>

namespace pelko {

namespace detail {

void forEachSlice(size_t count, size_t serialBelow, const std::function<void(size_t, size_t)>& work) {
    if (count == 0) return;
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency() / 2, 1, 8);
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
    for (auto& other : others) other.get();
}

void destroyOnWorker(std::shared_ptr<const void> doomed) {
    QThreadPool::globalInstance()->start([doomed = std::move(doomed)]() mutable { doomed.reset(); });
}

}  // namespace detail

RowIdIndex::RowIdIndex(std::vector<QString> ids) : ids_(std::move(ids)) {
    const size_t count = ids_.size();
    hashes_.resize(count);
    detail::forEachSlice(count, kParallelFrom, [this](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) hashes_[i] = qHash(ids_[i]);
    });
    // At most half full, so that a probe ends after a slot or two.
    const size_t capacity = std::bit_ceil(std::max<size_t>(16, count * 2));
    mask_ = capacity - 1;
    slots_.assign(capacity, -1);
    for (size_t row = 0; row < count; ++row) {
        for (size_t slot = hashes_[row] & mask_;; slot = (slot + 1) & mask_) {
            const int other = slots_[slot];
            if (other < 0) {
                slots_[slot] = static_cast<int>(row);
                break;
            }
            const auto first = static_cast<size_t>(other);
            if (hashes_[first] == hashes_[row] && ids_[first] == ids_[row]) {
                if (repeated_.empty()) repeated_.assign(count, 0);
                repeated_[row] = 1;
                break;
            }
        }
    }
}

int RowIdIndex::find(const QString& id) const { return find(id, qHash(id)); }

int RowIdIndex::find(const QString& id, size_t hash) const {
    if (slots_.empty()) return -1;
    for (size_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
        const int row = slots_[slot];
        if (row < 0) return -1;
        const auto r = static_cast<size_t>(row);
        if (hashes_[r] == hash && ids_[r] == id) return row;
    }
}

std::vector<int> RowIdIndex::findAll(const QStringList& ids) const {
    constexpr size_t kLookAhead = 8;
    std::vector<int> rows;
    rows.reserve(static_cast<size_t>(ids.size()));
    size_t next = 0;
    for (const QString& id : ids) {
        int row = -1;
        if (isUnique()) {
            for (size_t r = next, end = std::min(ids_.size(), next + kLookAhead); r < end; ++r) {
                if (ids_[r] == id) {
                    row = static_cast<int>(r);
                    break;
                }
            }
        }
        if (row < 0) row = find(id);
        if (row >= 0) next = static_cast<size_t>(row) + 1;
        rows.push_back(row);
    }
    return rows;
}

bool RowChanges::isNone() const {
    if (changedCount != 0 || goneCount != 0) return false;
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
        if (row < count && !c.changed[row]) {
            c.changed[row] = 1;
            ++c.changedCount;
        }
    }
    return c;
}

}  // namespace pelko
