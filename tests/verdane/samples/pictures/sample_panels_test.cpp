#include "verdane/samples/pictures/sample_panels.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "kolta/fw/a3d/animation_loader.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/a3d/texture_cache.h"
#include "verdane/samples/fakes.h"

namespace {

// The farm panels' files as samplegen writes them, the animations read back with their
// textures and measured as the panels measure them.
TEST(SamplePanels, EveryFileIsWrittenAndEveryAnimationHasASizeAndItsTexture) {
    const std::string folder = (std::filesystem::current_path() / "sample_panels").string();
    std::filesystem::remove_all(folder);
    std::string error;
    ASSERT_TRUE(kolta::verdane::write_sample_panels(folder, error)) << error;
    samples_fakes::PngTextures textures;
    int animations = 0;
    for (const std::string& path : kolta::verdane::panel_sample_paths()) {
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + path)) << path;
        if (!path.ends_with(".a3d")) continue;
        ++animations;
        auto animation = kolta::fw::a3d::load_animation_shared(folder + "/" + path, 0, textures);
        ASSERT_TRUE(animation) << path;
        const auto bounds = animation->dimensions(0.0f);
        EXPECT_GT(bounds.bottom - bounds.top, 0.0f) << path << ": the balloon's scale divides by its height";
        for (const auto& object : animation->objects) EXPECT_TRUE(object->material.diffuse_map.image) << path;
    }
    EXPECT_EQ(animations, 7 + 10 + 15) << "the panels', then the fly-catcher's scenery and its three bugs";
    kolta::fw::a3d::TextureCache::instance().clear();
    std::filesystem::remove_all(folder);
}

}  // namespace
