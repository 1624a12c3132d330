#include "Pelko/models/InternedText.h"

#include <array>
#include <bit>
#include <functional>
#include <mutex>
#include <ostream>
#include <vector>

namespace pelko {

namespace {

constexpr std::size_t kShards = 16;
constexpr std::size_t kSmallestTable = 64;

std::uint32_t hashOf(std::string_view text) { return static_cast<std::uint32_t>(std::hash<std::string_view>{}(text)); }
// The shard from the hash's top bits; the place within the shard's table from its low ones.
std::size_t shardOf(std::uint32_t hash) { return hash >> 28; }
static_assert(kShards == 16, "shardOf takes four bits");

}  // namespace

// The entries in shards of their own lock, so that the threads that make, copy and free records at
// once (a load's worker, the one freeing the list it replaced, the UI thread) seldom wait for one
// another. Each shard is an open-addressing table of entry pointers
// (linear probing, at most half full): a distinct text then costs its entry and a slot or two,
// about what the optional string it replaces cost, so that even a field whose values are mostly
// distinct takes little more than before.
//
// An entry's count rises from zero, and the entry leaves its table, only under its shard's lock:
// a text interned while its last holder lets go either finds the entry still counted or makes a
// new one, never one being freed.
struct InternedText::Pool {
    struct Shard {
        std::mutex mutex;
        std::vector<Entry*> slots;  // empty, or a power of two long; nullptr for a free slot
        std::size_t used = 0;

        std::size_t mask() const { return slots.size() - 1; }

        Entry* find(std::string_view text, std::uint32_t hash) const {
            if (slots.empty()) return nullptr;
            for (std::size_t i = hash & mask();; i = (i + 1) & mask()) {
                Entry* entry = slots[i];
                if (!entry) return nullptr;
                if (entry->hash == hash && entry->text == text) return entry;
            }
        }

        void insert(Entry* entry) {
            if ((used + 1) * 2 > slots.size()) resize(std::max(kSmallestTable, slots.size() * 2));
            place(entry);
            ++used;
        }

        void erase(const Entry* entry) {
            std::size_t hole = entry->hash & mask();
            while (slots[hole] != entry) hole = (hole + 1) & mask();
            slots[hole] = nullptr;
            --used;
            // Moves back the entries after the hole that would no longer be found past it.
            for (std::size_t next = (hole + 1) & mask(); slots[next]; next = (next + 1) & mask()) {
                const std::size_t home = slots[next]->hash & mask();
                const bool reachable = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
                if (reachable) continue;
                slots[hole] = slots[next];
                slots[next] = nullptr;
                hole = next;
            }
            // A table left mostly empty (a large list gone) gives its room back.
            if (slots.size() > kSmallestTable && used * 8 < slots.size()) {
                resize(std::max(kSmallestTable, std::bit_ceil(used * 4)));
            }
        }

    private:
        void place(Entry* entry) {
            std::size_t i = entry->hash & mask();
            while (slots[i]) i = (i + 1) & mask();
            slots[i] = entry;
        }
        void resize(std::size_t capacity) {
            std::vector<Entry*> old(capacity, nullptr);
            old.swap(slots);
            for (Entry* entry : old) {
                if (entry) place(entry);
            }
        }
    };
    std::array<Shard, kShards> shards;

    // Never destroyed: records held by other static objects may let go of their texts after the
    // end of main.
    static Pool& instance() {
        static Pool* pool = new Pool;
        return *pool;
    }
};

InternedText::InternedText(std::string_view text) {
    const std::uint32_t hash = hashOf(text);
    Pool::Shard& shard = Pool::instance().shards[shardOf(hash)];
    const std::lock_guard lock(shard.mutex);
    if (Entry* found = shard.find(text, hash)) {
        found->refs.fetch_add(1, std::memory_order_relaxed);
        entry_ = found;
        return;
    }
    entry_ = new Entry{{1}, hash, std::string(text)};
    shard.insert(entry_);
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
    Pool::Shard& shard = Pool::instance().shards[shardOf(entry_->hash)];
    const std::lock_guard lock(shard.mutex);
    if (entry_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        shard.erase(entry_);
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
        count += shard.used;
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
