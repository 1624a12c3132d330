#include "Pelko/views/frame/ParallelSort.h"

#include <cstring>

namespace pelko {

PlainTextKeys::Entry PlainTextKeys::entry(std::string_view text, size_t item) {
    unsigned char bytes[8] = {};
    std::memcpy(bytes, text.data(), std::min<size_t>(8, text.size()));
    std::uint64_t prefix = 0;
    for (unsigned char byte : bytes) prefix = prefix << 8 | byte;
    return {prefix, text.data(), static_cast<std::uint32_t>(text.size()), static_cast<std::uint32_t>(item)};
}

void PlainTextKeys::sortEntries(std::vector<int>& ascending, std::vector<double>& rank,
                                const std::function<void(size_t, size_t)>& fill) {
    // Equal prefixes differ, if at all, in the whole texts (a shorter text's zero padding can
    // equal a longer one's zero bytes); equal texts go by item, so that no two entries are equal.
    auto text = [](const Entry& e) { return std::string_view(e.data, e.size); };
    sortInParallel(entries_, [&text](const Entry& a, const Entry& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        const int order = text(a).compare(text(b));
        return order != 0 ? order < 0 : a.item < b.item;
    }, fill);
    ascending.resize(entries_.size());
    rank.assign(entries_.size(), 0.0);
    double current = 0;
    for (size_t p = 0; p < entries_.size(); ++p) {
        const Entry& e = entries_[p];
        if (p > 0 && (e.prefix != entries_[p - 1].prefix || text(e) != text(entries_[p - 1]))) current = static_cast<double>(p);
        ascending[p] = static_cast<int>(e.item);
        rank[e.item] = current;
    }
}

}  // namespace pelko
