// Arbitrary bytes as "delayed_actions.bin" in a scratch patches folder holding a few
// files: start-up reads and carries out the records. Nothing outside the folder may go.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "kolta/fw/patches/delayed_actions.h"
#include "scratch_folder.h"

namespace {

const std::string& root() {
    static const fuzz::ScratchFolder scratch("delayed_actions_fuzz");
    return scratch.path;
}

void write(const std::string& path, const char* text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string folder = root() + "/user/patches/";
    std::filesystem::create_directories(folder);
    write(root() + "/user/outside", "keep");
    write(folder + "a.pak", "a");
    write(folder + "b.tmp", "b");
    {
        std::ofstream out(folder + "delayed_actions.bin", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    kolta::fw::patches::apply_delayed_actions(folder);
    if (!std::filesystem::exists(root() + "/user/outside")) __builtin_trap();
    if (std::filesystem::exists(folder + "delayed_actions.bin")) __builtin_trap();
    return 0;
}
