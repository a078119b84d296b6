#include "framework/video/theora_library.h"

#include "kolta/log_channels.h"

namespace kolta::theora {

namespace {

constexpr const char* kTheoraLibraryFile = "libtheoradec.so.1";

}  // namespace

const Entries* entries() {
    return platform::library_entries<Entries>(kTheoraLibraryFile, KOLTA_LIBRARY_TAKE_ALL(KOLTA_THEORA_FUNCTIONS), [] {
        kolta::channels::warning().stream()
            << "Video: " << kTheoraLibraryFile << " could not be opened; Theora videos are not shown\n";
    });
}

}  // namespace kolta::theora
