#include "kolta/fw/patches/installed_patches.h"

#include <mutex>

#include "kolta/fw/web_statistics.h"

namespace kolta::fw::patches {

namespace {

struct Catalogue {
    std::mutex lock;
    std::vector<PatchesDownloader::Patch> patches;
};

Catalogue& catalogue() {
    static auto* instance = new Catalogue;
    return *instance;
}

}  // namespace

std::vector<PatchesDownloader::Patch> installed_patches() {
    Catalogue& c = catalogue();
    std::lock_guard guard(c.lock);
    return c.patches;
}

void add_installed_patch(const PatchesDownloader::Patch& patch) {
    if (!patch.id.empty()) WebStatistics::instance().post_once("patch_" + patch.id);
    Catalogue& c = catalogue();
    std::lock_guard guard(c.lock);
    c.patches.push_back(patch);
}

void clear_installed_patches_for_tests() {
    Catalogue& c = catalogue();
    std::lock_guard guard(c.lock);
    c.patches.clear();
}

}  // namespace kolta::fw::patches
