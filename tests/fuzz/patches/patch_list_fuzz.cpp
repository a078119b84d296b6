// Arbitrary bytes as the patch server's list: parsing and selection never fail, and every
// accepted patch has an id that is a plain file name.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "kolta/fw/patches/patch_descriptor.h"
#include "kolta/fw/patches/patches_downloader.h"
#include "scratch_folder.h"

namespace {

kolta::fw::patches::PatchesDownloader& client() {
    static const fuzz::ScratchFolder scratch("patch_list_fuzz");
    static const auto made = [] {
        kolta::fw::patches::PatchesDownloader::Settings settings;
        settings.patches_folder = scratch.path + "/patches/";
        settings.guid_folder = scratch.path + "/guid_path/";
        settings.version = "2.036";
        // No address: the worker makes no request.
        return std::make_unique<kolta::fw::patches::PatchesDownloader>("", "pub", "ce", "en", settings);
    }();
    return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& list = client();
    while (!list.list_done()) {
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool parsed = list.parse_patch_list(text);
    if (!parsed && list.patch_count() != 0) __builtin_trap();
    for (std::size_t i = 0; i < list.patch_count(); ++i) {
        if (!kolta::fw::patches::is_acceptable_patch_id(list.patch(i).id)) __builtin_trap();
    }
    return 0;
}
