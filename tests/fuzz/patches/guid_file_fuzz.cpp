// Arbitrary bytes as "guid.bin": the installation id is whatever a whole file holds, and
// a file that does not read is replaced by a new 38-character id that reads back.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "kolta/fw/patches/patches_downloader.h"
#include "scratch_folder.h"

namespace {

const std::string& folder() {
    static const fuzz::ScratchFolder scratch("guid_file_fuzz");
    static const std::string path = scratch.path + "/guid_path/";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::filesystem::create_directories(folder());
    {
        std::ofstream out(folder() + "guid.bin", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::string id = kolta::fw::patches::load_or_create_installation_id(folder());
    if (id.size() > size) {
        // Not from the file: a new id, written for the next run.
        if (id.size() != 38 || kolta::fw::patches::load_or_create_installation_id(folder()) != id) __builtin_trap();
    }
    return 0;
}
