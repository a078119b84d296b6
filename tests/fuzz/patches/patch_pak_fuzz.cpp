// Arbitrary bytes as a patch pak in the user's and the installation's patches folders:
// hashing, mounting, the descriptor look-up and version test, registration and the XML
// collection. The input is the unscrambled archive, so the fuzzer works on the layout.
// The paks go into a private interface that is dropped after each input.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/paks/pak_format.h"
#include "framework/paks/pak_interface.h"
#include "kolta/data_files.h"
#include "kolta/fw/patches/installed_patches.h"
#include "kolta/fw/patches/mount_patches.h"
#include "kolta/fw/patches/patch_descriptor.h"
#include "kolta/fw/web_statistics.h"
#include "kolta/xml/pugi_xml_node_reader.h"
#include "scratch_folder.h"

namespace {

const std::string& root() {
    static const fuzz::ScratchFolder scratch("patch_pak_fuzz");
    return scratch.path;
}

void write_scrambled(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::vector<char> bytes(data, data + size);
    for (char& c : bytes) c = static_cast<char>(c ^ Fw::pak_scramble_byte);
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        GlobalPakInterface();
        kolta::fw::WebStatistics::instance().set_enabled(false);
        return true;
    }();
    (void)ready;
    std::filesystem::create_directories(root() + "/user/");
    std::filesystem::create_directories(root() + "/patches/");
    write_scrambled(root() + "/user/p.pak", data, size);
    write_scrambled(root() + "/patches/p.pak", data, size);
    {
        PakInterface paks;
        kolta::set_data_files(&paks);
        kolta::fw::patches::PatchFolders folders;
        folders.installation = root();
        folders.user_patches = root() + "/user/";
        folders.installation_patches = root() + "/patches/";
        folders.version = "2.036";
        folders.paks = &paks;
        kolta::fw::patches::mount_patches("en", folders);
        kolta::set_data_files(&GlobalPakInterface());
    }
    kolta::fw::patches::clear_installed_patches_for_tests();
    kolta::fw::patches::patch_digests().clear();
    kolta::fw::xml::PugiXmlNodeReader::clear_overlays();
    return 0;
}
