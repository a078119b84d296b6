// Mounts arbitrary bytes as a pak archive and reads every entry through every read
// operation. The input is the unscrambled archive, so the fuzzer works on the layout.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/paks/pak_format.h"
#include "framework/paks/pak_interface.h"
#include "platform/named_blocks.h"
#include "platform/paths.h"

namespace {

// The scratch archive, removed when the fuzzer exits.
struct ScratchArchive {
    std::string path = platform::temp_directory() + "/pak_mount_fuzz_" +
                       std::to_string(platform::current_process_id()) + ".pak";
    ~ScratchArchive() { std::remove(path.c_str()); }
};

const std::string& archive_path() {
    static const ScratchArchive archive;
    return archive.path;
}

void read_everything(PakInterface& paks, const char* name) {
    PakFile* file = paks.Open(name, "rb");
    if (!file) return;
    char buffer[64];
    while (paks.Read(buffer, 3, 7, file) > 0) {
    }
    paks.Seek(file, -5, 2);
    while (paks.GetChar(file) >= 0) paks.AtEnd(file);
    paks.Seek(file, 0, 0);
    while (paks.GetWideChar(file) != 0xFFFF) {
    }
    paks.Seek(file, 0, 0);
    while (paks.GetLine(buffer, sizeof(buffer), file)) paks.UngetChar('x', file), paks.GetChar(file);
    paks.Close(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<unsigned char> scrambled(data, data + size);
    for (unsigned char& c : scrambled) c ^= Fw::pak_scramble_byte;
    std::FILE* out = std::fopen(archive_path().c_str(), "wb");
    if (!out) return 0;
    std::fwrite(scrambled.data(), 1, scrambled.size(), out);
    std::fclose(out);

    PakInterface paks;
    // A broken archive may fail to mount; the lookups below must still behave.
    (void)paks.MountPak(archive_path());
    platform::FindData found;
    std::vector<std::string> names;
    // Every entry, through the search of the archives ("*" at the root lists files and
    // the first level of folders; their contents are searched one level down).
    std::vector<std::string> folders{""};
    for (std::size_t i = 0; i < folders.size() && i < 64; ++i) {
        PakSearch* search = paks.FindFirst(folders[i] + "*", &found);
        if (!search) continue;
        do {
            if (!paks.IsInPaks(folders[i] + found.file_name) &&
                !(found.attributes & platform::file_attribute_directory)) {
                break;  // the disk's results begin
            }
            std::string name = folders[i] + found.file_name;
            if (found.attributes & platform::file_attribute_directory) {
                folders.push_back(name + "\\");
            } else {
                names.push_back(name);
            }
        } while (paks.FindNext(search, &found));
        paks.FindEnd(search);
    }
    for (const std::string& name : names) {
        read_everything(paks, name.c_str());
        paks.IsInPaksAnyExtension(name);
    }
    read_everything(paks, "pak_mount_fuzz.pak");
    return 0;
}
