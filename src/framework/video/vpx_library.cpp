#include "framework/video/vpx_library.h"

#include "kolta/log_channels.h"

namespace kolta::vpx {

namespace {

constexpr const char* kVpxLibraryFile = "libvpx.so.7";

}  // namespace

const Entries* entries() {
    return platform::library_entries<Entries>(kVpxLibraryFile, KOLTA_LIBRARY_TAKE_ALL(KOLTA_VPX_FUNCTIONS), [] {
        kolta::channels::warning().stream()
            << "Video: " << kVpxLibraryFile << " could not be opened; VP8 videos are not shown\n";
    });
}

}  // namespace kolta::vpx
