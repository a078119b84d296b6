#include "framework/image_files/openjp2_library.h"

#include "kolta/log_channels.h"

namespace kolta::openjp2 {

namespace {

constexpr const char* kOpenjp2LibraryFile = "libopenjp2.so.7";

}  // namespace

const Entries* entries() {
    return platform::library_entries<Entries>(kOpenjp2LibraryFile, KOLTA_LIBRARY_TAKE_ALL(KOLTA_OPENJP2_FUNCTIONS), [] {
        kolta::channels::warning().stream()
            << "Images: " << kOpenjp2LibraryFile << " could not be opened; JPEG-2000 pictures are not shown\n";
    });
}

}  // namespace kolta::openjp2
