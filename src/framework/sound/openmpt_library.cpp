#include "framework/sound/openmpt_library.h"

#include "kolta/log_channels.h"

namespace kolta::openmpt {

namespace {

constexpr const char* kOpenmptLibraryFile = "libopenmpt.so.0";

}  // namespace

const Entries* entries() {
    return platform::library_entries<Entries>(kOpenmptLibraryFile, KOLTA_LIBRARY_TAKE_ALL(KOLTA_OPENMPT_FUNCTIONS), [] {
        kolta::channels::warning().stream()
            << "Sound: " << kOpenmptLibraryFile << " could not be opened; module music is not played\n";
    });
}

}  // namespace kolta::openmpt
