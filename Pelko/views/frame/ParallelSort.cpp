/*
 * Turns byte strings into compact keys and, after a sort, writes out row order and ranks and files
 * the keys back by item. Keys hold raw pointers into an arena, so place() may cut them only once
 * that arena's text is complete. sortKeys() reaches that point slice by slice through `fill`,
 * while Builder gathers one arena and cuts it in finish(), without sorting.
 */
#include "Pelko/views/frame/ParallelSort.h"

#include <cstring>

namespace pelko {

ByteKeys::Key ByteKeys::key(std::string_view bytes, size_t item) {
    unsigned char first[8] = {};
    std::memcpy(first, bytes.data(), std::min<size_t>(8, bytes.size()));
    std::uint64_t prefix = 0;
    // Big-endian order makes the integer compare agree with byte order: "ab" becomes
    // 0x6162000000000000.
    for (unsigned char byte : first) prefix = prefix << 8 | byte;
    return {prefix, bytes.data(), static_cast<std::uint32_t>(bytes.size()), static_cast<std::uint32_t>(item)};
}

void ByteKeys::sortKeys(std::vector<int>& ascending, std::vector<double>& rank,
                        const std::function<void(size_t, size_t)>& fill) {
    // Equal keys go by item, so that no two keys are equal.
    sortInParallel(keys_, [](const Key& a, const Key& b) {
        const int order = compare(a, b);
        return order != 0 ? order < 0 : a.item < b.item;
    }, fill);
    const std::vector<Key> sorted = std::move(keys_);
    ascending.resize(sorted.size());
    rank.assign(sorted.size(), 0.0);
    keys_.assign(sorted.size(), Key{});
    double current = 0;
    for (size_t p = 0; p < sorted.size(); ++p) {
        const Key& k = sorted[p];
        // Ranks skip after ties: keys b, a, b for items 0, 1, 2 give ascending {1, 0, 2} and ranks
        // {1, 0, 1}.
        if (p > 0 && compare(k, sorted[p - 1]) != 0) current = static_cast<double>(p);
        ascending[p] = static_cast<int>(k.item);
        rank[k.item] = current;
        keys_[k.item] = k;
    }
}

void ByteKeys::place(const std::string& arena, const std::vector<size_t>& ends, size_t first) {
    size_t from = 0;
    for (size_t i = 0; i < ends.size(); ++i) {
        keys_[first + i] = key(std::string_view(arena).substr(from, ends[i] - from), first + i);
        from = ends[i];
    }
}

ByteKeys::Builder::Builder(size_t count) : arena_(std::make_unique<std::string>()) {
    arena_->reserve(count * 32);
    ends_.reserve(count);
}

void ByteKeys::Builder::copy(const ByteKeys& from, size_t item) {
    arena_->append(bytes(from.keys_[item]));
    ends_.push_back(arena_->size());
}

ByteKeys ByteKeys::Builder::finish() && {
    ByteKeys keys;
    keys.keys_.resize(ends_.size());
    keys.place(*arena_, ends_, 0);
    // Moving the owning pointer leaves the string object where it is, so the keys just placed
    // still point at its characters.
    keys.arenas_.push_back(std::move(arena_));
    return keys;
}

}  // namespace pelko
