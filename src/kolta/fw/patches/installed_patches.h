#pragma once
// The record of one patch and the process-wide catalogue of installed patches. Start-up
// registers the patches whose descriptor accepts the program; a download installed later
// in the run is appended as well. Records are only ever appended.
//
// Threads: the download thread appends while the main thread reads, so the catalogue
// is guarded by a mutex and readers get a copy.
#include <cstdint>
#include <string>
#include <vector>

namespace kolta::fw::patches {

class PatchesDownloader {
public:
    struct Patch {
        // The identifier; file names and statistics events are built from it.
        std::string id;
        // Display name and description in the program's language.
        std::wstring name;
        std::wstring description;
        // As the source states it; never compared with a file.
        std::uint32_t size = 0;
        // Kept as text only: whoever downloads decides which addresses it accepts.
        std::string url;
        // The pak's digest text, or empty.
        std::string md5;
        // The pak's file name in the user's patches folder, or empty.
        std::string file_name;
    };
};

// A copy of the catalogue, in the order the records were added.
std::vector<PatchesDownloader::Patch> installed_patches();
// Posts "patch_" + id once ever (when the id is not empty), then appends a copy.
void add_installed_patch(const PatchesDownloader::Patch& patch);
// Empties the catalogue (tests only).
void clear_installed_patches_for_tests();

}  // namespace kolta::fw::patches
