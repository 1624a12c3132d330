/*
 * Fills a table of function pointers from libcurl at run time and hands the same table to callers
 * through a holder made on first use. The path runs from curlLibrary() through the holder to
 * open(), which loads the library, looks up each entry point and then runs the global
 * initialisation. Failures along the way leave as TransportError.
 */
#include "Pelko/aws/CurlLibrary.h"

#include "Pelko/aws/Http.h"
#include "Pelko/aws/OnDemandLibrary.h"

#include <dlfcn.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace pelko::aws {

namespace {

// The soname of libcurl 7 and 8: the ABI the headers describe.
constexpr const char* kLibraryName = "libcurl.so.4";

MadeOnFirstUse<CurlLibrary> curl;

TransportError loadError(const std::string& what) {
    // The final false says the request cannot have been sent, as loading comes before any
    // transfer.
    return TransportError(TransportError::Kind::other, "The HTTP library could not be loaded: " + what, false);
}

const CurlLibrary* open() {
    void* handle = nullptr;
    auto library = std::make_unique<CurlLibrary>();
    // Stays out of the table because only this function calls it.
    decltype(&::curl_global_init) globalInit = nullptr;
    try {
        handle = openLibrary(kLibraryName);
        resolveSymbol(handle, kLibraryName, "curl_global_init", globalInit);
        resolveSymbol(handle, kLibraryName, "curl_easy_init", library->easy_init);
        resolveSymbol(handle, kLibraryName, "curl_easy_setopt", library->easy_setopt);
        resolveSymbol(handle, kLibraryName, "curl_easy_perform", library->easy_perform);
        resolveSymbol(handle, kLibraryName, "curl_easy_getinfo", library->easy_getinfo);
        resolveSymbol(handle, kLibraryName, "curl_easy_reset", library->easy_reset);
        resolveSymbol(handle, kLibraryName, "curl_easy_cleanup", library->easy_cleanup);
        resolveSymbol(handle, kLibraryName, "curl_easy_strerror", library->easy_strerror);
        resolveSymbol(handle, kLibraryName, "curl_share_init", library->share_init);
        resolveSymbol(handle, kLibraryName, "curl_share_setopt", library->share_setopt);
        resolveSymbol(handle, kLibraryName, "curl_share_cleanup", library->share_cleanup);
        resolveSymbol(handle, kLibraryName, "curl_slist_append", library->slist_append);
        resolveSymbol(handle, kLibraryName, "curl_slist_free_all", library->slist_free_all);
    } catch (const std::runtime_error& error) {
        // Still null when opening the library itself failed, so there is nothing to close.
        if (handle) ::dlclose(handle);
        throw loadError(error.what());
    }
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        ::dlclose(handle);
        throw TransportError(TransportError::Kind::other, "The HTTP library could not be initialised", false);
    }
    // On success the library handle is deliberately left open: closing it could unmap the code
    // these pointers lead to.
    return library.release();
}

}  // namespace

const CurlLibrary& curlLibrary() {
    return curl.get(open);
}

bool isCurlLibraryLoaded() {
    // Only looks at the holder, so asking never loads libcurl.
    return curl.made() != nullptr;
}

}  // namespace pelko::aws
