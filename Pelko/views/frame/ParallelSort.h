#pragma once
// Sorting the rows of a long table on several threads, for a header click the user waits for.
//
// sortInParallel sorts by a strict total order: no two values compare equal, so any sort gives
// the same result and the slices sorted at once can be merged in parallel without caring which
// of two equal values comes first. A table makes its column's order total by ranking equal keys
// by item position, which is exactly the order a stable sort would give.
//
// ByteKeys holds one column's keys as byte strings in plain byte order (a plain text column's
// texts, a text column's collation keys), laid out for sorting: the first eight bytes of each as
// one number, so that most comparisons are one integer compare instead of a call through the
// column's key function and a string compare.

#include "Pelko/viewmodels/shared/RowIndex.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// One byte string per item, compared in plain byte order (shorter first among equal beginnings),
// laid out for sorting: the first eight bytes of each as one number, so that most comparisons are
// one integer compare instead of a string compare through a pointer per key. The strings live in
// a few large buffers, not one allocation each. A text column keeps its keys (collation keys) for
// the next item list; a plain text column uses them for one sort only (PlainTextKeys).
class ByteKeys {
public:
    ByteKeys() = default;
    ByteKeys(ByteKeys&&) noexcept = default;
    ByteKeys& operator=(ByteKeys&&) noexcept = default;

    // The keys of `count` items (item i's appended to a buffer by `make(i, out)`, on any of several
    // threads), with the items in ascending order of their keys, equal keys in item order (a stable
    // sort's order), and each item's rank: the position of the first item with its key.
    template <typename Make>
    static ByteKeys sort(size_t count, const Make& make, std::vector<int>& ascending, std::vector<double>& rank) {
        ByteKeys keys;
        keys.keys_.resize(count);
        std::mutex mutex;
        // Each slice of keys is made where it is sorted, in the sort's first pass.
        keys.sortKeys(ascending, rank, [&](size_t begin, size_t end) {
            auto arena = std::make_unique<std::string>();
            arena->reserve((end - begin) * 32);
            std::vector<size_t> ends;
            ends.reserve(end - begin);
            for (size_t i = begin; i < end; ++i) {
                make(i, *arena);
                ends.push_back(arena->size());
            }
            keys.place(*arena, ends, begin);
            const std::lock_guard lock(mutex);
            keys.arenas_.push_back(std::move(arena));
        });
        return keys;
    }

    size_t size() const { return keys_.size(); }
    // Negative, zero or positive as item a's key is before, equal to or after item b's.
    int compare(size_t a, size_t b) const { return compare(keys_[a], keys_[b]); }

    // Keys made one item at a time, in item order: some copied from other keys, some made anew.
    class Builder {
    public:
        explicit Builder(size_t count);
        // The next item's key: item `item` of `from`.
        void copy(const ByteKeys& from, size_t item);
        // The next item's key, appended to a buffer by `make(out)`.
        template <typename Make>
        void make(const Make& make) {
            make(*arena_);
            ends_.push_back(arena_->size());
        }
        ByteKeys finish() &&;

    private:
        std::unique_ptr<std::string> arena_;
        std::vector<size_t> ends_;
    };

private:
    struct Key {
        std::uint64_t prefix;  // the first eight bytes, big-endian, zero-padded
        const char* data;
        std::uint32_t size;
        std::uint32_t item;
    };
    static Key key(std::string_view bytes, size_t item);
    // The keys of items first, first + 1, ...: the runs of `arena` that end at `ends`.
    void place(const std::string& arena, const std::vector<size_t>& ends, size_t first);
    static std::string_view bytes(const Key& k) { return {k.data, k.size}; }
    // Equal prefixes differ, if at all, after them or in length (a shorter key's zero padding can
    // equal a longer one's zero bytes). Keys that share a long beginning (collation keys spend a
    // few bytes per letter) are compared eight bytes at a time, inline: most are short, and a
    // memcmp call costs more than the compare.
    static int compare(const Key& a, const Key& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix ? -1 : 1;
        const size_t common = std::min(a.size, b.size);
        size_t i = 8;
        for (; i + 8 <= common; i += 8) {
            const std::uint64_t x = bigEndianAt(a.data + i);
            const std::uint64_t y = bigEndianAt(b.data + i);
            if (x != y) return x < y ? -1 : 1;
        }
        for (; i < common; ++i) {
            const auto x = static_cast<unsigned char>(a.data[i]);
            const auto y = static_cast<unsigned char>(b.data[i]);
            if (x != y) return x < y ? -1 : 1;
        }
        return a.size == b.size ? 0 : (a.size < b.size ? -1 : 1);
    }
    static std::uint64_t bigEndianAt(const char* p) {
        std::uint64_t v;
        std::memcpy(&v, p, sizeof v);
        if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
        return v;
    }
    void sortKeys(std::vector<int>& ascending, std::vector<double>& rank, const std::function<void(size_t, size_t)>& fill);

    std::vector<Key> keys_;  // by item
    std::vector<std::unique_ptr<std::string>> arenas_;
};

// One text per item, compared as plain bytes ("Zeta" before "alpha").
struct PlainTextKeys {
    // The items in ascending order of their texts (each appended to `out` by `append(item, out)`),
    // equal texts in item order (a stable sort's order), and each item's rank: the position of the
    // first item with its text.
    template <typename Items, typename Append>
    static void sort(const Items& items, const Append& append, std::vector<int>& ascending, std::vector<double>& rank) {
        ByteKeys::sort(items.size(), [&](size_t i, std::string& out) { append(items[i], out); }, ascending, rank);
    }
};

}  // namespace pelko
