#pragma once
// libcurl, opened the first time a request needs it rather than by the dynamic loader at start:
// libcurl brings some two dozen libraries with it (TLS, Kerberos, LDAP, SSH, IDN), each mapped,
// relocated and initialised before main() when linked, while the first window needs none of them.
// The table holds the few entry points the transport calls; their types are libcurl's own
// declarations.

#include <curl/curl.h>

namespace pelko::aws {

struct CurlLibrary {
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_reset) easy_reset = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_share_init) share_init = nullptr;
    decltype(&::curl_share_setopt) share_setopt = nullptr;
    decltype(&::curl_share_cleanup) share_cleanup = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
};

// Opens libcurl and runs its global initialisation, once per process and thread-safely; a failed
// attempt is retried by the next call. Throws TransportError (Kind::other) when the library is
// missing, lacks an entry point or does not initialise.
const CurlLibrary& curlLibrary();

// Whether libcurl has been opened by this process through curlLibrary().
bool isCurlLibraryLoaded();

}  // namespace pelko::aws
