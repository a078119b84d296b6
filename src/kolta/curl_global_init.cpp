#include "kolta/curl_global_init.h"

#include <atomic>
#include <mutex>

#include "kolta/http/curl_library.h"

namespace kolta {

namespace {

std::once_flag initialised_once;
std::atomic<int> initialisations{0};

}  // namespace

CurlGlobalInit::CurlGlobalInit() {
    // Threads of tests and workers may make the first object at once: the library's
    // initialisation must run exactly once, before any of them goes on.
    std::call_once(initialised_once, [] {
        (void)kolta::curl::global_init(CURL_GLOBAL_ALL);
        ++initialisations;
    });
}

int curl_initialisations() { return initialisations; }

}  // namespace kolta
