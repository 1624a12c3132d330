#include "Pelko/models/InternedText.h"

#include <array>
#include <functional>
#include <mutex>
#include <ostream>
#include <unordered_map>

namespace pelko {

// The entries by text, in shards of their own lock, so that the worker threads that map a large
// answer in slices seldom wait for one another. An entry's count rises from zero, and it leaves
// the table, only under its shard's lock: a text interned while its last holder lets go either
// finds the entry still counted or makes a new one, never one being freed.
struct InternedText::Pool {
    static constexpr std::size_t kShards = 16;
    struct Shard {
        std::mutex mutex;
        std::unordered_map<std::string_view, Entry*> entries;  // keys view their entry's text
    };
    std::array<Shard, kShards> shards;

    Shard& shardOf(std::size_t hash) { return shards[(hash >> 7) % kShards]; }

    // Never destroyed: records held by other static objects may let go of their texts after the
    // end of main.
    static Pool& instance() {
        static Pool* pool = new Pool;
        return *pool;
    }
};

InternedText::InternedText(std::string_view text) {
    const std::size_t hash = std::hash<std::string_view>{}(text);
    Pool::Shard& shard = Pool::instance().shardOf(hash);
    const std::lock_guard lock(shard.mutex);
    if (const auto it = shard.entries.find(text); it != shard.entries.end()) {
        entry_ = it->second;
        entry_->refs.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    entry_ = new Entry{{1}, hash, std::string(text)};
    shard.entries.emplace(std::string_view(entry_->text), entry_);
}

InternedText::InternedText(const std::optional<std::string>& text) {
    if (text) *this = InternedText(std::string_view(*text));
}

void InternedText::release() noexcept {
    if (!entry_) return;
    // While others hold the entry too, the count goes down without the lock; the last holder
    // takes it, so that no intern can find the entry between its count reaching zero and its end.
    std::uint32_t refs = entry_->refs.load(std::memory_order_relaxed);
    while (refs > 1) {
        if (entry_->refs.compare_exchange_weak(refs, refs - 1, std::memory_order_acq_rel)) return;
    }
    Pool::Shard& shard = Pool::instance().shardOf(entry_->hash);
    const std::lock_guard lock(shard.mutex);
    if (entry_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        shard.entries.erase(std::string_view(entry_->text));
        delete entry_;
    }
}

const std::string& InternedText::value() const {
    if (!entry_) throw std::bad_optional_access();
    return entry_->text;
}

std::size_t InternedText::distinctCount() {
    std::size_t count = 0;
    for (Pool::Shard& shard : Pool::instance().shards) {
        const std::lock_guard lock(shard.mutex);
        count += shard.entries.size();
    }
    return count;
}

void PrintTo(const InternedText& text, std::ostream* out) {
    if (text) {
        *out << '"' << *text << '"';
    } else {
        *out << "(none)";
    }
}

}  // namespace pelko
