/*
 * Wraps dlopen and dlsym so that a library or entry point that is not found becomes a
 * std::runtime_error instead of a null pointer.
 */
#include "Pelko/aws/OnDemandLibrary.h"

#include <dlfcn.h>

namespace pelko::aws {

void* openLibrary(const char* soname) {
    void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = ::dlerror();
        throw std::runtime_error(error ? error : soname);
    }
    return handle;
}

void* librarySymbol(void* handle, const char* soname, const char* name) {
    void* symbol = ::dlsym(handle, name);
    if (!symbol) throw std::runtime_error(std::string(soname) + " has no " + name);
    return symbol;
}

}  // namespace pelko::aws
