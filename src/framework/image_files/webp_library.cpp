#include "framework/image_files/webp_library.h"

#include "kolta/log_channels.h"

namespace kolta::webp {

namespace {

constexpr const char* kWebpLibraryFile = "libwebp.so.7";

}  // namespace

const Entries* entries() {
    return platform::library_entries<Entries>(kWebpLibraryFile, KOLTA_LIBRARY_TAKE_ALL(KOLTA_WEBP_FUNCTIONS), [] {
        kolta::channels::warning().stream()
            << "Images: " << kWebpLibraryFile << " could not be opened; WebP pictures are not shown\n";
    });
}

}  // namespace kolta::webp
