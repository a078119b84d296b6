#include "fw_game/lw_engine/game_objects/hint_game_object.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_items.h"
#include "fw_game/lw_engine/objects/containers/container_fader_frame.h"
#include "fw_game/lw_engine/objects/containers/container_scene_object.h"
#include "fw_game/lw_engine/objects/tasks/takeable_scene_objects.h"
#include "fw_game/named_properties.h"
#include "kolta/fw/a3d/sound_backend.h"

using namespace lw_engine_fakes;

namespace {

// A hint object with the default prices in the hall's game; "set_hint" texts are kept.
class HintGameObjectTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        kolta::fw::a3d::set_sound_backend(&sounds);
        sounds.add_sound("data/sounds/recharged", 1.0f);
        sounds.add_sound("data/sounds/hint", 1.0f);
    }
    void TearDown() override {
        kolta::fw::a3d::set_sound_backend(nullptr);
        SceneObjectsTest::TearDown();
    }
    void open(const std::string& indicator = "") {
        registry.unregister_property_manager(kolta::fw::common_property_manager_id);
        write_file("common.xml", "<root><gui><interface><hint><indicator " + indicator +
                                     "/></hint></interface></gui></root>");
        registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
        write_level("");
        open_scene();
        hints = std::make_shared<HintGameObject>();
        game->add_object(hints);
        session.action_dispatcher().subscribe(custom_action_action(), [this](const auto& action) {
            const auto& block = static_cast<const CustomAction&>(action).block;
            if (block.name == "set_hint") texts.push_back(block.parameters.at("name"));
        });
    }
    template <class T = ItemByNameSceneObject>
    std::shared_ptr<T> place(const std::string& name, int x, int deep_level = 1) {
        auto object = picture_object<T>(name, deep_level, {x, 100});
        scene->add_object(object);
        return object;
    }
    int played(const std::string& name) const { return sounds.load_count(sounds.id_of("data/sounds/" + name)); }
    kolta::fw::a3d::RecordingSoundBackend sounds;
    std::shared_ptr<HintGameObject> hints;
    std::vector<std::string> texts;
};

TEST_F(HintGameObjectTest, OnlyAFullChargeHintsAndADirectHintTakesItAll) {
    open();
    auto cup = place("cup", 20);
    hints->set_energy(0.999f);
    hints->want_hint(cup);
    EXPECT_FLOAT_EQ(hints->energy(), 0.999f);
    ASSERT_EQ(texts, std::vector<std::string>{"root/hints/@cant_hint_low_battery"});
    EXPECT_TRUE(hints->hints().empty());

    hints->set_energy(1.0f);
    hints->want_hint(cup);
    EXPECT_FLOAT_EQ(hints->energy(), 0.0f);
    ASSERT_EQ(hints->hints().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<RenderableSceneObjectHintRenderable>(hints->hints().front()));
    hints->update(0);
    EXPECT_EQ(played("hint"), 1);
    EXPECT_EQ(played("recharged"), 1) << "without a charge time the charge is full again at once";
    EXPECT_FLOAT_EQ(hints->energy(), 1.0f);
}

TEST_F(HintGameObjectTest, AContainerHintChargesTheRestWhenTheObjectShows) {
    open("charge_time=\"100\"");
    auto ring = place("ring", 40);
    ring->set_visible(false);
    auto box = place<ContainerSceneObject>("box", 30);
    box->set_items({"ring"});
    hints->want_hint(ring);
    EXPECT_NEAR(hints->energy(), 0.67f, 1e-5);
    EXPECT_EQ(hints->pending_container_hints(), 1u);
    hints->update(0);
    EXPECT_NEAR(hints->energy(), 0.67f, 1e-5) << "the ring is still inside";
    ring->set_visible(true);
    hints->update(0);
    EXPECT_NEAR(hints->energy(), 0.0f, 1e-5);
    EXPECT_EQ(hints->pending_container_hints(), 0u);
}

TEST_F(HintGameObjectTest, AnObjectOutsideTheOpenContainerIsRefusedAsInAnotherScene) {
    open();
    auto cup = place("cup", 20, 1);
    auto fader = picture_object<ContainerFaderSceneObject>("container/fader", 5, {0, 0});
    scene->add_object(fader);
    hints->want_hint(cup);
    EXPECT_FLOAT_EQ(hints->energy(), 1.0f);
    EXPECT_EQ(texts, std::vector<std::string>{"root/hints/@item_in_other_scene"});
}

TEST_F(HintGameObjectTest, HintObjectMarksSeveralNamesAsOneGroupAndAClickRemovesThem) {
    open();
    place("cup", 20);
    place("vase", 60);
    auto inventory = std::make_shared<InventoryGameObject>();
    game->add_object(inventory);
    auto key = picture_object<InventoryItemSceneObject>("key", 1, {80, 80});
    scene->add_object(key);
    inventory->take_item(key);
    inventory->update(0);
    hints->hint_objects("cup; vase; key", false);
    EXPECT_EQ(hints->hints().size(), 3u);
    EXPECT_TRUE(hints->keeps_inventory_shown());
    EXPECT_FLOAT_EQ(hints->energy(), 1.0f) << "hint_object charges nothing";
    hints->update(0);
    EXPECT_EQ(played("hint"), 1);
    hints->fast_remove_hints();
    for (const auto& marker : hints->hints()) EXPECT_TRUE(marker->is_disappearing());
}

TEST_F(HintGameObjectTest, TheHinterTypeIsComparedExactly) {
    open("hinter_type=\"Lua\"");
    EXPECT_FALSE(std::dynamic_pointer_cast<LuaHinter>(hints->do_hint().hinter()));
    hints->set_hinter_type("lua");
    EXPECT_TRUE(std::dynamic_pointer_cast<LuaHinter>(hints->do_hint().hinter()));
}

TEST_F(HintGameObjectTest, AHiddenButtonStaysHiddenOverASaveAndVersionZeroShowsIt) {
    open();
    kolta::fw_game::NamedProperties block("show_hint_button");
    block.parameters["show"] = "false";
    session.action_dispatcher().dispatch(CustomAction(block));
    EXPECT_TRUE(hints->hidden_mode());
    hints->set_energy(0.25f);
    auto read = read_reference<HintGameObject>(saved_reference(hints));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->hidden_mode());
    EXPECT_FLOAT_EQ(read->energy(), 0.25f);

    std::stringbuf old{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&old);
        out << uint32_t(0) << 0.5f;
    }
    kolta::io::IStream in(&old);
    HintGameObject loaded;
    loaded.load(in);
    EXPECT_TRUE(in.ok());
    EXPECT_FALSE(loaded.hidden_mode());
    EXPECT_FLOAT_EQ(loaded.energy(), 0.5f);
}

TEST_F(HintGameObjectTest, ChargingFollowsTheDifficultyAndChargeHintPlaysOnlyWhenItFills) {
    open("charge_time=\"10\"");
    EXPECT_FLOAT_EQ(hints->effective_charge_time(), 10.0f) << "no rules object: factor 1";
    hints->set_energy(0.5f);
    hints->update(2.5f);
    EXPECT_FLOAT_EQ(hints->energy(), 0.75f);
    kolta::fw_game::NamedProperties block("charge_hint");
    block.parameters["percent"] = "0.5";
    session.action_dispatcher().dispatch(CustomAction(block));
    EXPECT_FLOAT_EQ(hints->energy(), 1.0f);
    EXPECT_EQ(played("recharged"), 1);
    session.action_dispatcher().dispatch(CustomAction(block));
    EXPECT_EQ(played("recharged"), 1) << "already full";
}

}  // namespace
