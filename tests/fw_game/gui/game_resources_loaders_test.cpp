#include "fw_game/gui/game_resources_loaders.h"

#include <gtest/gtest.h>

#include "framework/image_files/image_lib.h"
#include "fw_game/fakes.h"
#include "fw_game/game_resources.h"
#include "resources/fw_media.h"
#include "resources/group_resource_manager.h"

namespace {

using kolta::fw_game::GameResources;
using namespace kolta::fw_game::gui;

using GameResourcesLoaders = fw_game_fakes::MediaScratchFolderTest;

TEST_F(GameResourcesLoaders, LoadFromTheSetWhileItLivesAndNothingAfter) {
    write_file("grl_data/gui/logo.png");
    ASSERT_TRUE(ImageLib::SavePng("grl_data/gui/logo.png", ImageLib::Image(2, 2)));
    auto resources = std::make_shared<GameResources>("grl_data", "grl_data_en", "fonts", "gui", "sounds");
    resources->fill();
    const auto images = GameResourcesImageLoader::create(resources);
    const auto animations = GameResourcesAnimationLoader::create(resources);
    GameResourcesFwA3DLoader a3d(resources);
    const auto fonts = GameResourcesFontLoader::create(resources);
    kolta::fw_game::TextMarkupGameResourcesFontLoader markup_fonts(resources);
    EXPECT_FALSE(fonts->load("missing"));
    EXPECT_FALSE(markup_fonts.load("missing"));
    EXPECT_TRUE(images->load("logo"));
    EXPECT_FALSE(images->load("missing"));
    EXPECT_FALSE(animations->load("missing"));
    EXPECT_FALSE(a3d.load("missing"));
    resources.reset();
    EXPECT_FALSE(images->load("logo")) << "the loader never keeps the set alive";
    EXPECT_FALSE(a3d.load("logo"));
    EXPECT_FALSE(fonts->load("logo"));
}

}  // namespace
