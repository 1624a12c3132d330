#pragma once
// Libraries opened the first time something needs them rather than by the dynamic loader at start:
// a linked library is mapped, relocated and initialised before main(), while the first window needs
// no HTTP. Each such library has a table of the entry points it is called through,
// resolved by name when it opens.

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>

namespace pelko::aws {

// Opens `soname` with local binding, so that nothing else in the process resolves symbols against
// it by accident. Throws std::runtime_error with the dynamic loader's message.
void* openLibrary(const char* soname);

// The address of `name` in a library openLibrary opened; throws std::runtime_error naming the
// library and the missing entry point.
void* librarySymbol(void* handle, const char* soname, const char* name);

template <typename Function>
void resolveSymbol(void* handle, const char* soname, const char* name, Function& slot) {
    slot = reinterpret_cast<Function>(librarySymbol(handle, soname, name));
}

// A table made by the first get() whose `make` returns, then shared by every thread. `make` returns
// a table that lives for the process (libraries stay open until exit, as linked ones would: handles
// made from them may live in static objects). When `make` throws, nothing is kept and the next
// get() calls it again, which std::call_once does not promise as plainly.
template <typename Table>
class MadeOnFirstUse {
public:
    template <typename Make>
    const Table& get(Make&& make) {
        if (const Table* table = table_.load(std::memory_order_acquire)) return *table;
        std::lock_guard lock(mutex_);
        if (const Table* table = table_.load(std::memory_order_relaxed)) return *table;
        const Table* table = make();
        table_.store(table, std::memory_order_release);
        return *table;
    }

    // The table when a get() has made it, else nullptr.
    const Table* made() const { return table_.load(std::memory_order_acquire); }

private:
    std::mutex mutex_;
    std::atomic<const Table*> table_{nullptr};
};

}  // namespace pelko::aws
