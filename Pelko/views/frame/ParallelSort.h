#pragma once
// Sorting the rows of a long table on several threads, for a header click the user waits for.
//
// sortInParallel sorts by a strict total order: no two values compare equal, so any sort gives
// the same result and the slices sorted at once can be merged in parallel without caring which
// of two equal values comes first. A table makes its column's order total by ranking equal keys
// by item position, which is exactly the order a stable sort would give.
//
// PlainTextKeys holds one column's texts in plain byte order, laid out for sorting: the first
// eight bytes of each as one number, so that most comparisons are one integer compare instead of
// a call through the column's key function and a string compare.

#include "Pelko/viewmodels/shared/RowIndex.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace pelko {

// Sorts `values` by `less`, a strict total order: a long list in slices on several threads (each
// first filled by `fill(begin, end)`, when given), then merged in one more pass on several threads,
// each filling the part of the result between two values picked from the slices. Two passes in
// all: every pass waits for its slowest thread, which on a busy machine costs more than the work.
template <typename V, typename Less, typename Fill = std::nullptr_t>
void sortInParallel(std::vector<V>& values, const Less& less, const Fill& fill = nullptr) {
    using Run = std::pair<size_t, size_t>;
    std::vector<Run> runs;
    std::mutex mutex;
    const auto at = [](auto& v, size_t offset) { return v.begin() + static_cast<std::ptrdiff_t>(offset); };
    detail::forEachSlice(values.size(), RowIdIndex::kParallelFrom, [&](size_t begin, size_t end) {
        if constexpr (!std::is_same_v<Fill, std::nullptr_t>) fill(begin, end);
        std::sort(at(values, begin), at(values, end), less);
        const std::lock_guard lock(mutex);
        runs.emplace_back(begin, end);
    });
    if (runs.size() <= 1) return;
    std::sort(runs.begin(), runs.end());
    const size_t parts = runs.size();

    // Splitters from an even sample of every run; part p takes, from each run, the values from
    // splitter p - 1 (included) to splitter p.
    std::vector<V> sample;
    for (const auto& [begin, end] : runs) {
        for (size_t s = 1; s < parts; ++s) sample.push_back(values[begin + (end - begin) * s / parts]);
    }
    std::sort(sample.begin(), sample.end(), less);
    std::vector<std::vector<size_t>> bounds(parts + 1, std::vector<size_t>(runs.size()));
    for (size_t r = 0; r < runs.size(); ++r) {
        const auto [begin, end] = runs[r];
        bounds[0][r] = begin;
        bounds[parts][r] = end;
        for (size_t p = 1; p < parts; ++p) {
            const V& splitter = sample[p * sample.size() / parts];
            bounds[p][r] = static_cast<size_t>(std::lower_bound(at(values, begin), at(values, end), splitter, less) - values.begin());
        }
    }
    std::vector<V> merged(values.size());
    detail::forEachSlice(parts, 2, [&](size_t first, size_t last) {
        for (size_t p = first; p < last; ++p) {
            size_t out = 0;
            for (size_t r = 0; r < runs.size(); ++r) out += bounds[p][r] - runs[r].first;
            const size_t start = out;
            for (size_t r = 0; r < runs.size(); ++r) {
                const size_t middle = out;
                out = static_cast<size_t>(std::copy(at(values, bounds[p][r]), at(values, bounds[p + 1][r]), at(merged, out)) - merged.begin());
                std::inplace_merge(at(merged, start), at(merged, middle), at(merged, out), less);
            }
        }
    });
    values.swap(merged);
}

// One text per item, compared as plain bytes ("Zeta" before "alpha").
class PlainTextKeys {
public:
    // The items in ascending order of their texts (each appended to `out` by `append(item, out)`),
    // equal texts in item order (a stable sort's order), and each item's rank: the position of the
    // first item with its text.
    template <typename Items, typename Append>
    static void sort(const Items& items, const Append& append, std::vector<int>& ascending, std::vector<double>& rank) {
        PlainTextKeys keys;
        keys.entries_.resize(items.size());
        std::mutex mutex;
        // Each slice of entries is made where it is sorted, in the sort's first pass.
        keys.sortEntries(ascending, rank, [&](size_t begin, size_t end) {
            auto arena = std::make_unique<std::string>();
            std::vector<size_t> ends;
            ends.reserve(end - begin);
            for (size_t i = begin; i < end; ++i) {
                append(items[i], *arena);
                ends.push_back(arena->size());
            }
            size_t from = 0;
            for (size_t i = begin; i < end; ++i) {
                const size_t to = ends[i - begin];
                keys.entries_[i] = entry(std::string_view(*arena).substr(from, to - from), i);
                from = to;
            }
            const std::lock_guard lock(mutex);
            keys.arenas_.push_back(std::move(arena));
        });
    }

private:
    void sortEntries(std::vector<int>& ascending, std::vector<double>& rank, const std::function<void(size_t, size_t)>& fill);

    struct Entry {
        std::uint64_t prefix;  // the first eight bytes, big-endian, zero-padded
        const char* data;
        std::uint32_t size;
        std::uint32_t item;
    };
    static Entry entry(std::string_view text, size_t item);

    std::vector<Entry> entries_;
    std::vector<std::unique_ptr<std::string>> arenas_;
};

}  // namespace pelko
