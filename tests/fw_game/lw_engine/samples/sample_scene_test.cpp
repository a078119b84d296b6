#include "fw_game/lw_engine/samples/sample_scene.h"

#include "fw_game/lw_engine/samples/sample_games.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/images/image.h"
#include "fw_game/fakes.h"
#include "fw_game/game_resources.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/inventory_chapters.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/objects/core/scene_objects_loader.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "fw_game/resources_loader.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/registry.h"
#include "kolta/fw/a3d/resource_a3d.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "resources/fw_media.h"
#include "resources/group_resource_manager.h"

using namespace lw_engine_fakes;

namespace {

// The bundled sample scenario with its generated pictures, in a scratch folder.
class SampleScenarioTest : public fw_game_fakes::ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        register_engine_classes();
        // The scenario's folders and the inventory's chapters are read from these files.
        forget_scenario_objects_folders();
        forget_global_item_chapters();
        Fw::RegisterMediaLoaders(manager);
        Fw::SetMediaResourceManager(&manager);
        const auto source = (std::filesystem::path(KOLTA_TEST_DATA_DIR) / ".." / "..").lexically_normal();
        std::filesystem::copy(source / "data" / "xml", "xml", std::filesystem::copy_options::recursive);
        std::string error;
        ASSERT_TRUE(write_sample_scene(".", error)) << error;
    }
    void TearDown() override {
        Fw::SetMediaResourceManager(nullptr);
        forget_scenario_objects_folders();
        forget_global_item_chapters();
        ScratchFolderTest::TearDown();
    }
    kolta::resources::GroupResourceManager manager;
};

TEST_F(SampleScenarioTest, ScenesFindTheirPicturesAndClickMasks) {
    EXPECT_EQ(scenario_objects_folders().size(), 6u);
    EXPECT_EQ(scene_objects_path("engine_hall", ""), "data/objects/engine_hall");
    EXPECT_EQ(scene_objects_path("engine_attic", ""), "data/objects/engine_attic");
    SceneResourcesObject resources;
    resources.prepare_load("engine_hall");
    // The back, the vase with its mask, the ball, the lid, the lock's animation and two
    // items, the caption's placeholder, the bell with its two state pictures and two sounds,
    // the lamp, the ultra-violet writing and the cellar's darkness.
    EXPECT_EQ(resources.total_count(), 17);
    auto mask = resources.image("inputs/vase_input");
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->GetWidth(), 64);
    EXPECT_TRUE(LWResourcesLoader::is_input_mask_name("inputs/vase_input"));
    EXPECT_FALSE(LWResourcesLoader::is_input_mask_name("vase_input"));
    EXPECT_FALSE(LWResourcesLoader::is_input_mask_name("a/inputs/vase_input"));
    EXPECT_EQ(global_item_object_key("coin"), "root/scenes/common_scene/objects/chapter1/coin");
}

TEST_F(SampleScenarioTest, TheHintsStarsAndTheInterfaceButtonsAreTheGamesAnimationsBesideItsPictures) {
    kolta::fw::a3d::register_a3d(manager);
    kolta::fw_game::set_animation_of_resource([](const std::shared_ptr<kolta::resources::Resource>& resource) {
        auto a3d = std::dynamic_pointer_cast<kolta::fw::ResourceA3d>(resource);
        return a3d ? a3d->animation() : nullptr;
    });
    kolta::fw_game::GameResources resources("data", "data_en", "fonts", "gui", "sounds");
    resources.fill();
    for (const char* name : {"game/hint_anim", "game/hint_anim_star", "game/hint_anim_track",
                             "interface_buttons/hint_normal", "interface_buttons/hint_active",
                             "interface_buttons/hint_inactive", "interface_buttons/skip_normal",
                             "interface_buttons/skip_active"})
        EXPECT_TRUE(resources.get_animation(name)) << name;
    for (const char* charge : {"interface_buttons/hint_charge", "interface_buttons/skip_charge"}) {
        const auto animation = resources.get_animation(charge);
        ASSERT_TRUE(animation) << charge;
        EXPECT_FLOAT_EQ(animation->play_time(), 1.0f) << "the indicator's position over the charge";
    }
    EXPECT_TRUE(resources.get_image("interface/inventory")) << "the interface's pictures stay listed";
    // The game's effect animations lie in a folder of their own, so "game" keeps its pictures.
    for (const char* name : {"game/click_penalty_overed_fog", "game/item_by_name_dissapear"})
        EXPECT_TRUE(resources.get_animation(name)) << name;
    for (const char* name : {"game/hint", "game/scene_exits_shine/to_garden", "game/scene_exits_shine/to_hall"})
        EXPECT_TRUE(resources.get_image(name)) << name;
    kolta::fw_game::set_animation_of_resource(nullptr);
}

TEST_F(SampleScenarioTest, TheGardensBasketWantsThreeThingsAndTheInterfaceListsItsFanOut) {
    kolta::fw::a3d::register_a3d(manager);
    kolta::fw_game::set_animation_of_resource([](const std::shared_ptr<kolta::resources::Resource>& resource) {
        auto a3d = std::dynamic_pointer_cast<kolta::fw::ResourceA3d>(resource);
        return a3d ? a3d->animation() : nullptr;
    });
    kolta::fw_game::GameResources resources("data", "data_en", "fonts", "gui", "sounds");
    resources.fill();
    const auto fan = resources.get_animation("interface/circle_animation");
    ASSERT_TRUE(fan);
    EXPECT_FLOAT_EQ(fan->play_time(), 1.0f);
    EXPECT_FLOAT_EQ(fan->get_object_position("position", 1.0f).x, 80.0f);
    for (const char* name : {"interface/circle", "interface/circle_shadow", "interface/inventory", "interface/tasks"})
        EXPECT_TRUE(resources.get_image(name)) << name << ": the fan-out lies beside the interface's pictures";
    kolta::fw_game::set_animation_of_resource(nullptr);

    write_file("common.xml", "<root/>");
    kolta::fw::PropertyManagerSelecter registry;
    kolta::fw::PropertyManagerSelecter::set_instance(&registry);
    registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
    register_scene_property_manager("engine_garden", "xml/levels/engine_garden.xml");
    {
        SceneResourcesObject garden;
        garden.prepare_load("engine_garden");
        SceneObjectList objects;
        load_scene_objects("engine_garden", garden, objects);
        std::shared_ptr<CirclesSceneObject> basket;
        for (const auto& object : objects)
            if (auto found = std::dynamic_pointer_cast<CirclesSceneObject>(object)) basket = found;
        ASSERT_TRUE(basket);
        EXPECT_EQ(basket->name(), "basket");
        BrevinorScene scene("engine_garden");
        scene.add_object(basket);
        ASSERT_EQ(basket->items_count(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_TRUE(garden.image(basket->item_name(i))) << basket->item_name(i);
            EXPECT_TRUE(std::any_of(objects.begin(), objects.end(), [&](const auto& object) {
                auto material = std::dynamic_pointer_cast<MaterialSceneObject>(object);
                return material && material->name() == basket->item_name(i);
            })) << basket->item_name(i) << " is a clickable object of the garden";
        }
        scene.remove_object(basket.get());
    }
    kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
}

TEST_F(SampleScenarioTest, LevelFileGivesTheHallItsExit) {
    write_file("common.xml", "<root/>");
    kolta::fw::PropertyManagerSelecter registry;
    kolta::fw::PropertyManagerSelecter::set_instance(&registry);
    registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
    register_scene_property_manager("engine_hall", "xml/levels/engine_hall.xml");
    {
        BrevinorScene hall("engine_hall");
        hall.exit_rects().attach("root/scenes/engine_hall/exit_rects", "engine_hall");
        EXPECT_EQ(hall.exit_rects().widescreen_mode(), "move");
        EXPECT_EQ(hall.exit_rects().exit_to_scene("to_garden"), "engine_garden");
        EXPECT_EQ(hall.exit_rects().exit_rect_inside({950, 300}), "to_garden");
        EXPECT_EQ(hall.exit_rects().exit_to_scene("to_games"), "engine_games");
        EXPECT_EQ(hall.exit_rects().exit_rect_inside({50, 300}), "to_games");
    }
    kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
}

// Every game of the games scene is an object that starts it, with its pictures and
// sounds among the scene's resources and its section among the scene's mini games.
TEST_F(SampleScenarioTest, TheGamesSceneOffersEveryGame) {
    write_file("common.xml", "<root/>");
    kolta::fw::PropertyManagerSelecter registry;
    kolta::fw::PropertyManagerSelecter::set_instance(&registry);
    registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
    register_scene_property_manager(sample_games_scene, "xml/levels/engine_games.xml");
    {
        SceneResourcesObject resources;
        resources.prepare_load(sample_games_scene);
        SceneObjectList objects;
        load_scene_objects(sample_games_scene, resources, objects);
        const auto has_object = [&](const std::string& name) {
            return std::any_of(objects.begin(), objects.end(), [&](const auto& object) {
                auto named = std::dynamic_pointer_cast<LWSceneObject>(object);
                return named && named->name() == name;
            });
        };
        for (const char* name : {"back", "move_blocks_box"}) EXPECT_TRUE(has_object(name)) << name;
        for (const SampleGamePart& part : sample_game_parts()) {
            for (const auto& picture : part.pictures) {
                const std::string name = picture.path.substr(0, picture.path.size() - 4);
                EXPECT_TRUE(resources.image(name)) << name;
            }
            for (const auto& sound : part.sounds) EXPECT_FALSE(sound.samples.empty()) << sound.name;
        }
        kolta::fw::FwPropertyHolder move_blocks("root/scenes/engine_games/mini_games/move_blocks", sample_games_scene);
        EXPECT_EQ(move_blocks.value("items", ""), "key; car_1; truck");
        BrevinorScene games(sample_games_scene);
        games.exit_rects().attach("root/scenes/engine_games/exit_rects", sample_games_scene);
        EXPECT_EQ(games.exit_rects().exit_to_scene("to_hall"), "engine_hall");
    }
    kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
}

}  // namespace
