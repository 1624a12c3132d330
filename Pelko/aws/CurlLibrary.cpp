#include "Pelko/aws/CurlLibrary.h"

#include "Pelko/aws/Http.h"

#include <dlfcn.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace pelko::aws {

namespace {

// The soname of libcurl 7 and 8: the ABI the headers describe.
constexpr const char* kLibraryName = "libcurl.so.4";

std::mutex loadMutex;
std::atomic<const CurlLibrary*> loaded{nullptr};

TransportError loadError(const std::string& what) {
    return TransportError(TransportError::Kind::other, "The HTTP library could not be loaded: " + what);
}

template <typename Function>
void resolve(void* handle, const char* name, Function& slot) {
    void* symbol = ::dlsym(handle, name);
    if (!symbol) throw loadError(std::string(kLibraryName) + " has no " + name);
    slot = reinterpret_cast<Function>(symbol);
}

const CurlLibrary* open() {
    // Local binding: nothing else in the process resolves symbols against it by accident.
    void* handle = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = ::dlerror();
        throw loadError(error ? error : kLibraryName);
    }
    auto library = std::make_unique<CurlLibrary>();
    decltype(&::curl_global_init) globalInit = nullptr;
    try {
        resolve(handle, "curl_global_init", globalInit);
        resolve(handle, "curl_easy_init", library->easy_init);
        resolve(handle, "curl_easy_setopt", library->easy_setopt);
        resolve(handle, "curl_easy_perform", library->easy_perform);
        resolve(handle, "curl_easy_getinfo", library->easy_getinfo);
        resolve(handle, "curl_easy_reset", library->easy_reset);
        resolve(handle, "curl_easy_cleanup", library->easy_cleanup);
        resolve(handle, "curl_easy_strerror", library->easy_strerror);
        resolve(handle, "curl_share_init", library->share_init);
        resolve(handle, "curl_share_setopt", library->share_setopt);
        resolve(handle, "curl_share_cleanup", library->share_cleanup);
        resolve(handle, "curl_slist_append", library->slist_append);
        resolve(handle, "curl_slist_free_all", library->slist_free_all);
    } catch (...) {
        ::dlclose(handle);
        throw;
    }
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        ::dlclose(handle);
        throw TransportError(TransportError::Kind::other, "The HTTP library could not be initialised");
    }
    // Stays open for the life of the process, as a linked library would: handles made from it may
    // live in static objects until exit.
    return library.release();
}

}  // namespace

const CurlLibrary& curlLibrary() {
    if (const CurlLibrary* library = loaded.load(std::memory_order_acquire)) return *library;
    std::lock_guard lock(loadMutex);
    if (const CurlLibrary* library = loaded.load(std::memory_order_relaxed)) return *library;
    const CurlLibrary* library = open();
    loaded.store(library, std::memory_order_release);
    return *library;
}

bool isCurlLibraryLoaded() {
    return loaded.load(std::memory_order_acquire) != nullptr;
}

}  // namespace pelko::aws
