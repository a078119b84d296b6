#include "kolta/http/curl_library.h"

#include "kolta/log_channels.h"

namespace kolta::curl {

namespace {

constexpr const char* kCurlLibraryFile = "libcurl.so.4";

}  // namespace

const Entries* entries() {
    return platform::library_entries<Entries>(kCurlLibraryFile, KOLTA_LIBRARY_TAKE_ALL(KOLTA_CURL_FUNCTIONS), [] {
        kolta::channels::warning().stream()
            << "HTTP: " << kCurlLibraryFile << " could not be opened; nothing is sent or downloaded\n";
    });
}

}  // namespace kolta::curl
