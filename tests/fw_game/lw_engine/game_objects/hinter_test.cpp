#include "fw_game/lw_engine/game_objects/hinter.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/actions/necessary_objects_by_name.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game_objects/hint_data.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_items.h"
#include "fw_game/lw_engine/scenes/object_in_hand_scene_object.h"
#include "kolta/fw_helpers/rand.h"

using namespace lw_engine_fakes;

namespace {

// A hall with a hint object and an inventory in its game; the custom actions are recorded.
class HinterTest : public SceneObjectsTest {
protected:
    void open(const std::string& objects = "") {
        write_level(objects);
        open_scene();
        hints = std::make_shared<HintGameObject>();
        game->add_object(hints);
        inventory = std::make_shared<InventoryGameObject>();
        game->add_object(inventory);
        recorder = std::make_unique<ActionRecorder>(session.action_dispatcher());
    }
    template <class T = MaterialSceneObject>
    std::shared_ptr<T> place(const std::string& name, int x, int deep_level = 1) {
        auto object = picture_object<T>(name, deep_level, {x, 100});
        object->set_dimensions({4, 4});
        scene->add_object(object);
        return object;
    }
    std::string found(Hinter& hinter) {
        auto hint = hinter.find_hint(*scene, inventory.get());
        return hint ? hint->describe() : "(none)";
    }
    std::shared_ptr<HintGameObject> hints;
    std::shared_ptr<InventoryGameObject> inventory;
    std::unique_ptr<ActionRecorder> recorder;
};

TEST_F(HinterTest, ATaskItemBeatsAnInventoryItemWhateverTheRandomDraw) {
    open();
    scene->add_object(std::make_shared<NecessaryObjectsByNameSceneObject>());
    place<InventoryItemSceneObject>("key", 10);
    place<ItemByNameSceneObject>("cup", 20);
    Hinter hinter;
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        Fw::SeedRand(seed);
        EXPECT_EQ(found(hinter), "cup") << seed;
    }
    scene->remove_object(scene->objects().back().get());
    EXPECT_EQ(found(hinter), "key") << "then the inventory item lying in the scene";
}

TEST_F(HinterTest, AnOpenContainerLetsOnlyItsItemsThrough) {
    open();
    scene->add_object(std::make_shared<NecessaryObjectsByNameSceneObject>());
    place<ItemByNameSceneObject>("cup", 20);
    auto box = place<ContainerSceneObject>("box", 30);
    box->set_items({"ring"});
    auto fader = picture_object<ContainerFaderSceneObject>("container/fader", 2, {500, 500});
    fader->set_open_container("box");
    scene->add_object(fader);
    Hinter hinter;
    EXPECT_EQ(found(hinter), "(none)");
    // An open container's items lie above the window-wide fader, which covers the rest.
    place<ItemByNameSceneObject>("ring", 40, 3);
    EXPECT_EQ(found(hinter), "ring");
}

// An invisible task item is hinted through the container that holds it only while the
// player can open that container and it would show the item.
TEST_F(HinterTest, AnItemInADisabledContainerOrOneThatHidItIsNotHinted) {
    struct Case {
        const char* what;
        bool visible, enabled, hidden;
        const char* hint;
    };
    const Case cases[] = {
        {"an enabled, visible container", true, true, false, "cup"},
        {"a disabled container", true, false, false, "(none)"},
        {"a hidden container", false, true, false, "(none)"},
        {"a container that hid the item", true, true, true, "(none)"},
    };
    for (const Case& c : cases) {
        open();
        scene->add_object(std::make_shared<NecessaryObjectsByNameSceneObject>());
        place<ItemByNameSceneObject>("cup", 20)->set_visible(false);
        auto box = place<ContainerSceneObject>("box", 300, 0);
        box->set_items({"cup"});
        box->set_visible(c.visible);
        box->set_enabled(c.enabled);
        if (c.hidden) box->set_initially_hidden({"cup"});
        scene->update(0.0f);
        Hinter hinter;
        EXPECT_EQ(found(hinter), c.hint) << c.what;
    }
}

TEST_F(HinterTest, ALuaHinterLandingOnCarriedObjectsGivesNoHintThoughMarkedObjectsWould) {
    open("<door object_type=\"material\"><actions actions=\"knock\"><knock type=\"play_sound\"/></actions></door>");
    auto door = place("door", 60);
    scene->update(0);
    ASSERT_FALSE(door->current_state_actions().empty());
    Hinter plain;
    LuaHinter lua;
    EXPECT_EQ(found(plain), "door") << "a marked object";
    EXPECT_EQ(found(lua), "(none)") << "marked objects are not the scripts' kind";

    auto hammer = place<ObjectInHandSceneObject>("hammer", 10);
    place("nail", 80);
    hammer->set_target_actions("nail", ActionList{std::make_shared<kolta::fw_game::NamedProperties>("drive")});
    EXPECT_EQ(found(plain), "hammer -> nail");
    EXPECT_EQ(found(lua), "(none)") << "kind 5 answers empty and the search stops there";
    EXPECT_EQ(std::dynamic_pointer_cast<DispatchActionsHintData>(LuaHinter().item_by_name_hint("cup"))->actions().front()->name,
              "lua_item_by_name_hint");
}

TEST_F(HinterTest, ARequestShowsAndChargesADirectHint) {
    open();
    scene->add_object(std::make_shared<NecessaryObjectsByNameSceneObject>());
    place<ItemByNameSceneObject>("cup", 20);
    hints->set_direct_hint_price(0.25f);
    std::vector<std::string> boxes;
    set_design_message_hook([&](const std::string& caption, const std::string& text) { boxes.push_back(caption + ":" + text); });
    hints->request_hint();
    set_design_message_hook({});
    EXPECT_FLOAT_EQ(hints->energy(), 0.75f);
    EXPECT_EQ(hints->do_hint().last_description(), "cup");
    ASSERT_EQ(hints->hints().size(), 1u) << "\"hint_object\" put a ring on the cup";
    EXPECT_TRUE(std::dynamic_pointer_cast<RenderableSceneObjectHintRenderable>(hints->hints().front()));
    EXPECT_TRUE(boxes.empty()) << "the cheat box needs the cheat flag and Control";
}

TEST_F(HinterTest, NothingToHintChargesNothingButAnOpenContainerIsClosedAndTheRequestRunsAgain) {
    open();
    hints->request_hint();
    EXPECT_FLOAT_EQ(hints->energy(), 1.0f);
    EXPECT_TRUE(recorder->log.empty());

    auto box = place<ContainerSceneObject>("box", 30);
    box->set_items({"cup"});
    auto fader = picture_object<ContainerFaderSceneObject>("container/fader", 2, {500, 500});
    fader->set_open_container("box");
    scene->add_object(fader);
    // The objects announced their pictures as they joined the active scene.
    recorder->log.clear();
    hints->request_hint();
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"custom_action close_container"}));
    EXPECT_TRUE(hints->do_hint().waiting_for_container());
    hints->request_hint();
    hints->update(0.1f);
    EXPECT_EQ(recorder->log.size(), 1u) << "waiting while the fader shows";

    fader->hide();
    scene->add_object(std::make_shared<NecessaryObjectsByNameSceneObject>());
    place<ItemByNameSceneObject>("cup", 20);
    hints->update(0.1f);
    EXPECT_FALSE(hints->do_hint().waiting_for_container());
    EXPECT_EQ(recorder->log.back(), "custom_action hint_object") << "the request ran again";
    EXPECT_FLOAT_EQ(hints->energy(), 0.0f);
}

TEST_F(HinterTest, AnInventoryItemIsHintedOnTheTargetItIsMeantFor) {
    open("<key><inventory_actions objects=\"lock\"><lock actions=\"open\"><open type=\"play_sound\"/></lock>"
         "</inventory_actions></key>");
    auto key = std::make_shared<InventoryItemSceneObject>("key", 0);
    scene->add_object(key);
    inventory->take_item(key);
    scene->remove_object(key.get());
    place("lock", 50);
    Hinter hinter;
    auto hint = std::dynamic_pointer_cast<InventoryItemOnTargetHintData>(hinter.find_hint(*scene, inventory.get()));
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->slot_index(), 0);
    EXPECT_EQ(hint->describe(), "key -> lock");
    EXPECT_EQ(found(hinter), "key -> lock");
    EXPECT_TRUE(hint->show(*scene));
    ASSERT_EQ(hints->hints().size(), 1u);
    EXPECT_TRUE(hints->keeps_inventory_shown());
}

TEST(HintRequest, WithoutACurrentSceneNothingHappens) {
    auto game = std::make_shared<kolta::fw_game::logic::BaseGame>();
    auto hints = std::make_shared<HintGameObject>();
    game->add_object(hints);
    hints->request_hint();
    EXPECT_FLOAT_EQ(hints->energy(), 1.0f);
    EXPECT_EQ(hints->do_hint().last_description(), "");
}

}  // namespace
