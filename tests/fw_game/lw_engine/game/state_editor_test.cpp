#include "fw_game/lw_engine/game/state_editor.h"

#include <gtest/gtest.h>

#include "framework/image_files/image_lib.h"
#include "fw_game/game_resources.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/objects/tasks/key_holder_scene_object.h"
#include "fw_game/named_properties.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/gui/fakes.h"
#include "properties/property_manager.h"

using namespace lw_engine_fakes;

namespace {

// The hall's level file mentions marks in conditions, global marks, object visibilities
// and a container; the common scene ties the global item "key" to the hall's vase.
class StateEditorTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        write_level(R"(<lamp visible="false"/><vase visible="true"/><coin visible="false"/><ring/>
                       <chest object_type="container"><container items="lamp;coin" initially_hidden="coin"/></chest>)",
                    R"(<params><ctrl_r local_marks="m3" global_marks="g2" object_visibility="ring" global_inv_items="rope"/></params>
                       <stored_actions><on_start><conditions><have_marks keys="m1; m2"/><have_not_global_marks keys="g1"/>
                       </conditions><deep><object_visible name="lamp;vase;coin"/></deep></on_start></stored_actions>)");
        write_file("common_scene.xml",
                   R"(<root><scenes><common_scene><objects><key><inventory_actions objects="vase"/></key>
                      <glass><inventory_actions objects="nothing"/></glass><rope/></objects></common_scene></scenes></root>)");
        registry.register_property_manager(common_scene_name(), "common_scene.xml");
        open_scene();
        add<MaterialSceneObject>("vase");
        add<ContainerSceneObject>("chest");
        add<RenderableSceneObject>("lamp");
    }
    void TearDown() override {
        registry.unregister_property_manager(common_scene_name());
        SceneObjectsTest::TearDown();
    }
};

TEST_F(StateEditorTest, ListsComeFromTheLevelFilesWithTheirPresentValues) {
    KeyHolderSceneObject keeper;
    keeper.set_mark("m2");
    BrevinorGame game;
    game.set_global_mark("g2", true);
    InventoryGameObject inventory;
    StateEntries entries;
    list_scene_marks(keeper, "engine_hall", entries);
    list_scene_global_marks(game, "engine_hall", entries);
    list_scene_global_inventory_items(*scene, inventory, entries);
    list_scene_object_visibility(*scene, entries);
    const StateEntries expected = {
        {false, "marks", "m1"},        {true, "marks", "m2"},
        {false, "marks", "m3"},        {false, "global_marks", "g1"},
        {true, "global_marks", "g2"},  {false, "global_inventory_items", "key"},
        {false, "global_inventory_items", "rope"},
        // Hidden by its own key but shown by the container; hidden in both; no key at all.
        {false, "object_visibility", "coin"}, {true, "object_visibility", "lamp"},
        {false, "object_visibility", "ring"}, {true, "object_visibility", "vase"},
    };
    EXPECT_EQ(entries, expected);

    // A scene without a readable level file adds nothing.
    StateEntries none;
    list_scene_marks(keeper, "nowhere", none);
    list_scene_global_marks(game, "nowhere", none);
    EXPECT_TRUE(none.empty());
}

struct FlippingDialog : GameConditionsDialog {
    bool confirm = true;
    StateEntries seen;
    bool edit(StateEntries& entries) override {
        seen = entries;
        for (StateEntry& entry : entries) entry.value = !entry.value;
        return confirm;
    }
};

TEST_F(StateEditorTest, AConfirmedDialogAppliesEveryEntry) {
    auto keeper = std::make_shared<KeyHolderSceneObject>();
    keeper->set_mark("m2");
    scene->add_object(keeper);
    BrevinorGame game;
    game.set_global_mark("g2", true);
    FlippingDialog dialog;
    set_game_conditions_dialog(&dialog);

    dialog.confirm = false;
    EXPECT_FALSE(run_state_editor(game, *scene));
    EXPECT_TRUE(keeper->has_mark("m2")) << "a cancelled dialog changes nothing";
    EXPECT_FALSE(dialog.seen.empty());

    dialog.confirm = true;
    EXPECT_TRUE(run_state_editor(game, *scene));
    EXPECT_TRUE(keeper->has_mark("m1"));
    EXPECT_FALSE(keeper->has_mark("m2"));
    EXPECT_TRUE(game.has_global_mark("g1"));
    EXPECT_FALSE(game.has_global_mark("g2"));
    // Only objects the scene has are queued for it, to run when it is next entered.
    const auto& queued = game.pending_custom_actions().at("engine_hall");
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued.front()->name, "hide_object");
    EXPECT_EQ(queued.front()->parameters.at("name"), "lamp");
    EXPECT_EQ(queued.front()->parameters.at("hide_time"), "0");
    EXPECT_EQ(queued.back()->parameters.at("name"), "vase");
    set_game_conditions_dialog(nullptr);
    EXPECT_EQ(game_conditions_dialog(), nullptr) << "no tool library here";
    gui_test::ConfigSwitch<decltype(kolta::fw::settings::config_keys().debug_design_mode)> design(
        "debug/@design_mode", kolta::fw::settings::config_keys().debug_design_mode);
    EXPECT_FALSE(run_state_editor(game, *scene)) << "without the dialog the entries are only logged";
    EXPECT_TRUE(keeper->has_mark("m1"));
    EXPECT_FALSE(keeper->has_mark("m2"));
}

TEST_F(StateEditorTest, GlobalInventoryPicturesGetTheirPropertySetsInTheCommonScene) {
    const ImageLib::Image picture(2, 2);
    for (const char* file : {"gr/gui/inventory/lantern.png", "gr/gui/inventory/lantern_in_hand.png",
                             "gr/gui/inventory/lantern_shadow.png", "gr/gui/inventory/deep/cup.png", "gr/gui/other/pen.png"}) {
        write_file(file);
        ASSERT_TRUE(ImageLib::SavePng(file, picture));
    }
    kolta::fw_game::GameResources resources("gr", "gr", "fonts", "gui", "sounds");
    resources.fill();
    auto* common = registry.manager(common_scene_name());
    const auto has = [&](const char* name) {
        return common->properties(scene_object_key(common_scene_name(), "", name)) != nullptr;
    };
    EXPECT_FALSE(has("lantern"));
    add_global_inventory_items_properties_from_folder(resources);
    EXPECT_TRUE(has("lantern"));
    for (const char* name : {"lantern_in_hand", "lantern_shadow", "deep/cup", "deep", "pen"}) EXPECT_FALSE(has(name)) << name;
}

}  // namespace
