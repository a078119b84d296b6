#include "kolta/curl_global_init.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>

namespace kolta {

namespace {

std::once_flag initialised_once;
std::atomic<int> initialisations{0};

}  // namespace

CurlGlobalInit::CurlGlobalInit() {
    // Threads of tests and workers may make the first object at once: the library's
    // initialisation must run exactly once, before any of them goes on.
    std::call_once(initialised_once, [] {
        (void)curl_global_init(CURL_GLOBAL_ALL);
        ++initialisations;
    });
}

int curl_initialisations() { return initialisations; }

}  // namespace kolta
