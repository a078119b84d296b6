#pragma once
// The HTTP library, opened the first time a request needs it, not by the loader at every
// start: it and the two dozen libraries it needs (TLS, Kerberos, LDAP...) took some 6 ms
// of a start of about 90 ms before anything was asked of the network. Its functions are
// called as kolta::curl::<name> (platform/system_library.h). Without the library each
// fails as the library does when it cannot start: a null handle, CURLE_FAILED_INIT.
#include <curl/curl.h>

#include <type_traits>

#include "platform/system_library.h"

namespace kolta::curl {

#define KOLTA_CURL_FUNCTIONS(X)                                                                     \
    X(global_init, curl_global_init, [](auto...) { return CURLE_FAILED_INIT; })                     \
    X(easy_init, curl_easy_init, [] { return static_cast<CURL*>(nullptr); })                        \
    X(easy_setopt_as_given, curl_easy_setopt, [](auto...) { return CURLE_FAILED_INIT; })            \
    X(easy_getinfo, curl_easy_getinfo, [](auto...) { return CURLE_FAILED_INIT; })                   \
    X(easy_cleanup, curl_easy_cleanup, [](auto...) {})                                              \
    X(easy_strerror, curl_easy_strerror, [](auto...) { return "the HTTP library could not be opened"; }) \
    X(free, curl_free, [](auto...) {})                                                              \
    X(slist_append, curl_slist_append, [](auto...) { return static_cast<curl_slist*>(nullptr); })   \
    X(slist_free_all, curl_slist_free_all, [](auto...) {})                                          \
    X(multi_init, curl_multi_init, [] { return static_cast<CURLM*>(nullptr); })                     \
    X(multi_add_handle, curl_multi_add_handle, [](auto...) { return CURLM_BAD_HANDLE; })            \
    X(multi_remove_handle, curl_multi_remove_handle, [](auto...) { return CURLM_BAD_HANDLE; })      \
    X(multi_perform, curl_multi_perform, [](auto...) { return CURLM_BAD_HANDLE; })                  \
    X(multi_poll, curl_multi_poll, [](auto...) { return CURLM_BAD_HANDLE; })                        \
    X(multi_info_read, curl_multi_info_read, [](auto...) { return static_cast<CURLMsg*>(nullptr); }) \
    X(multi_cleanup, curl_multi_cleanup, [](auto...) { return CURLM_BAD_HANDLE; })                  \
    X(url, curl_url, [] { return static_cast<CURLU*>(nullptr); })                                   \
    X(url_cleanup, curl_url_cleanup, [](auto...) {})                                                \
    X(url_set, curl_url_set, [](auto...) { return CURLUE_OUT_OF_MEMORY; })                          \
    X(url_get, curl_url_get, [](auto...) { return CURLUE_OUT_OF_MEMORY; })

KOLTA_LIBRARY_FUNCTIONS(KOLTA_CURL_FUNCTIONS)

// An option's value goes to the library as it reads it for the option: a number as a long
// (a curl_off_t for the options that take one), anything else as it is.
template <class Value>
CURLcode easy_setopt(CURL* handle, CURLoption option, Value value) {
    if constexpr (std::is_integral_v<Value> || std::is_enum_v<Value>) {
        if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB)
            return easy_setopt_as_given(handle, option, static_cast<curl_off_t>(value));
        return easy_setopt_as_given(handle, option, static_cast<long>(value));
    } else {
        return easy_setopt_as_given(handle, option, value);
    }
}

}  // namespace kolta::curl
