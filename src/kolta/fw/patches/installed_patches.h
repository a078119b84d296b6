#pragma once
// The record of one patch and the process-wide catalogue of installed patches. Start-up
// registers the patches whose descriptor accepts the program; a download installed later
// in the run is appended as well. Records are only ever appended.
//
// Threads: the download thread appends while the main thread reads, so the catalogue
// is guarded by a mutex and readers get a copy.
#include <vector>

#include "kolta/fw/patches/patches_downloader.h"

namespace kolta::fw::patches {

// A copy of the catalogue, in the order the records were added.
std::vector<PatchesDownloader::Patch> installed_patches();
// Posts "patch_" + id once ever (when the id is not empty), then appends a copy.
void add_installed_patch(const PatchesDownloader::Patch& patch);
// Empties the catalogue (tests only).
void clear_installed_patches_for_tests();

}  // namespace kolta::fw::patches
