// The HTTP library's entry points the program calls, each passed on to the library's own.
// The library is opened the first time a request needs it, not by the loader at every
// start: it and the two dozen libraries it needs (TLS, Kerberos, LDAP...) took some 6 ms
// of a start of about 90 ms before anything was asked of the network. Without the library
// each entry fails as the library does when it cannot start: a null handle,
// CURLE_FAILED_INIT.
#include <curl/curl.h>

#include <cstdarg>

#include "kolta/log_channels.h"
#include "platform/system_library.h"

namespace {

constexpr const char* kCurlLibraryFile = "libcurl.so.4";

struct CurlEntries {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_free) free = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_url) url = nullptr;
    decltype(&::curl_url_cleanup) url_cleanup = nullptr;
    decltype(&::curl_url_set) url_set = nullptr;
    decltype(&::curl_url_get) url_get = nullptr;
};

// Every entry, or null: a library that lacks one is not used at all.
const CurlEntries* curl_entries() {
    return platform::library_entries<CurlEntries>(
        kCurlLibraryFile,
        [](const platform::SystemLibrary& library, CurlEntries& table) {
            return library.take("curl_global_init", table.global_init) &&
                   library.take("curl_easy_init", table.easy_init) &&
                   library.take("curl_easy_setopt", table.easy_setopt) &&
                   library.take("curl_easy_getinfo", table.easy_getinfo) &&
                   library.take("curl_easy_cleanup", table.easy_cleanup) &&
                   library.take("curl_easy_strerror", table.easy_strerror) && library.take("curl_free", table.free) &&
                   library.take("curl_slist_append", table.slist_append) &&
                   library.take("curl_slist_free_all", table.slist_free_all) &&
                   library.take("curl_multi_init", table.multi_init) &&
                   library.take("curl_multi_add_handle", table.multi_add_handle) &&
                   library.take("curl_multi_remove_handle", table.multi_remove_handle) &&
                   library.take("curl_multi_perform", table.multi_perform) &&
                   library.take("curl_multi_poll", table.multi_poll) &&
                   library.take("curl_multi_info_read", table.multi_info_read) &&
                   library.take("curl_multi_cleanup", table.multi_cleanup) && library.take("curl_url", table.url) &&
                   library.take("curl_url_cleanup", table.url_cleanup) && library.take("curl_url_set", table.url_set) &&
                   library.take("curl_url_get", table.url_get);
        },
        [] {
            kolta::channels::warning().stream()
                << "HTTP: " << kCurlLibraryFile << " could not be opened; nothing is sent or downloaded\n";
        });
}

}  // namespace

CURLcode curl_global_init(long flags) {
    const CurlEntries* e = curl_entries();
    return e ? e->global_init(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init() {
    const CurlEntries* e = curl_entries();
    return e ? e->easy_init() : nullptr;
}

// The value's type follows from the option's number, as the library reads it.
// In parentheses, the name is not taken for the library's type-checking macro.
CURLcode(curl_easy_setopt)(CURL* handle, CURLoption option, ...) {
    const CurlEntries* e = curl_entries();
    if (!e) return CURLE_FAILED_INIT;
    va_list arguments;
    va_start(arguments, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT) {
        result = e->easy_setopt(handle, option, va_arg(arguments, long));
    } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
        result = e->easy_setopt(handle, option, va_arg(arguments, void*));
    } else if (option < CURLOPTTYPE_OFF_T) {
        result = e->easy_setopt(handle, option, va_arg(arguments, void (*)()));
    } else if (option < CURLOPTTYPE_BLOB) {
        result = e->easy_setopt(handle, option, va_arg(arguments, curl_off_t));
    } else {
        result = e->easy_setopt(handle, option, va_arg(arguments, void*));
    }
    va_end(arguments);
    return result;
}

// Every piece of information is written through a pointer.
CURLcode(curl_easy_getinfo)(CURL* handle, CURLINFO info, ...) {
    const CurlEntries* e = curl_entries();
    if (!e) return CURLE_FAILED_INIT;
    va_list arguments;
    va_start(arguments, info);
    const CURLcode result = e->easy_getinfo(handle, info, va_arg(arguments, void*));
    va_end(arguments);
    return result;
}

void curl_easy_cleanup(CURL* handle) {
    if (const CurlEntries* e = curl_entries()) e->easy_cleanup(handle);
}

const char* curl_easy_strerror(CURLcode code) {
    const CurlEntries* e = curl_entries();
    return e ? e->easy_strerror(code) : "the HTTP library could not be opened";
}

void curl_free(void* memory) {
    if (const CurlEntries* e = curl_entries()) e->free(memory);
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
    const CurlEntries* e = curl_entries();
    return e ? e->slist_append(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
    if (const CurlEntries* e = curl_entries()) e->slist_free_all(list);
}

CURLM* curl_multi_init() {
    const CurlEntries* e = curl_entries();
    return e ? e->multi_init() : nullptr;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* handle) {
    const CurlEntries* e = curl_entries();
    return e ? e->multi_add_handle(multi, handle) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* handle) {
    const CurlEntries* e = curl_entries();
    return e ? e->multi_remove_handle(multi, handle) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
    const CurlEntries* e = curl_entries();
    return e ? e->multi_perform(multi, running) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd extra[], unsigned int extra_count, int timeout_ms, int* ready) {
    const CurlEntries* e = curl_entries();
    return e ? e->multi_poll(multi, extra, extra_count, timeout_ms, ready) : CURLM_BAD_HANDLE;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* queued) {
    const CurlEntries* e = curl_entries();
    return e ? e->multi_info_read(multi, queued) : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
    const CurlEntries* e = curl_entries();
    return e ? e->multi_cleanup(multi) : CURLM_BAD_HANDLE;
}

CURLU* curl_url() {
    const CurlEntries* e = curl_entries();
    return e ? e->url() : nullptr;
}

void curl_url_cleanup(CURLU* url) {
    if (const CurlEntries* e = curl_entries()) e->url_cleanup(url);
}

CURLUcode curl_url_set(CURLU* url, CURLUPart part, const char* text, unsigned int flags) {
    const CurlEntries* e = curl_entries();
    return e ? e->url_set(url, part, text, flags) : CURLUE_OUT_OF_MEMORY;
}

CURLUcode curl_url_get(CURLU* url, CURLUPart part, char** text, unsigned int flags) {
    const CurlEntries* e = curl_entries();
    return e ? e->url_get(url, part, text, flags) : CURLUE_OUT_OF_MEMORY;
}
