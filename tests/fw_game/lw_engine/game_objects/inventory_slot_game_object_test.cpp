#include "fw_game/lw_engine/game_objects/inventory_slot_game_object.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game_objects/inventory_items.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"

using namespace lw_engine_fakes;

namespace {

// A key taken in the hall, its slot configured by the level written in each test.
class InventorySlotTest : public SceneObjectsTest {
protected:
    std::shared_ptr<InventoryItemGameObject> attached_key(const std::string& key_xml) {
        write_level(key_xml);
        open_scene();
        auto object = std::make_shared<InventoryItemSceneObject>("key", 5);
        scene->add_object(object);
        auto item = std::make_shared<InventoryItemGameObject>(object);
        item->on_game_attached(game.get());
        return item;
    }
};

TEST_F(InventorySlotTest, AnEmptyObjectsListStillMakesTheTwoFixedTargetsAndUnknownObjectsGetTheDefaults) {
    auto item = attached_key("<key object_type=\"inventory_item\"/>");
    ASSERT_EQ(item->use_targets().size(), 2u);
    EXPECT_TRUE(item->use_targets().count("default"));
    EXPECT_TRUE(item->use_targets().count("any_click"));
    EXPECT_TRUE(item->use_target_holder("default")->properties()->own_property("actions"))
        << "each fixed target reads its own \"actions\"";
    EXPECT_TRUE(item->need_release_after_use("stranger"));
    EXPECT_TRUE(item->need_fly_back_after_use("stranger"));
    EXPECT_FALSE(item->need_remove_from_inventory("stranger"));
    EXPECT_EQ(item->over_object_cursor("stranger"), "normal");
    EXPECT_EQ(item->state(), "normal");
}

TEST_F(InventorySlotTest, TargetsReadTheirFlagsAndFallBackToTheCommonItemInHandSettings) {
    registry.unregister_property_manager(kolta::fw::common_property_manager_id);
    write_file("common.xml",
               "<root><common><item_in_hand over_object_cursor=\"use\" need_fly_back=\"false\"/></common></root>");
    registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
    auto item = attached_key(
        "<key object_type=\"inventory_item\"><inventory_actions objects=\"door; door; default; box\">"
        "<door actions=\"play_sound\" remove_after_use=\"false\" over_object_cursor=\"key\"><play_sound/></door>"
        "<box remove_from_inventory=\"true\"/></inventory_actions></key>");
    EXPECT_EQ(item->use_targets().size(), 4u) << "door listed twice and default listed once more give one record each";
    EXPECT_FALSE(item->need_release_after_use("door"));
    EXPECT_FALSE(item->need_fly_back_after_use("door"));
    EXPECT_EQ(item->over_object_cursor("door"), "key");
    ASSERT_EQ(item->use_actions().at("door").size(), 1u);
    EXPECT_EQ(item->use_actions().at("door").front()->name, "play_sound");
    EXPECT_EQ(item->over_object_cursor("box"), "use") << "a missing key takes root/common/item_in_hand";
    EXPECT_TRUE(item->need_remove_from_inventory("box"));
    EXPECT_TRUE(item->need_release_after_use("box"));
    EXPECT_EQ(item->over_object_cursor("default"), "normal") << "the fixed targets keep their defaults";

    item->use_target_holder("door")->properties()->property("over_object_cursor")->set_value("hand");
    EXPECT_EQ(item->over_object_cursor("door"), "hand") << "edits follow while the game runs";
    item->use_target_holder("default")->value("objects", "");
    auto* objects = kolta::fw::property_manager("engine_hall");
    ASSERT_TRUE(objects);
    kolta::fw::FwPropertyHolder list("root/scenes/engine_hall/objects/key/inventory_actions", "engine_hall");
    list.properties()->property("objects")->set_value("box");
    EXPECT_EQ(item->use_targets().count("door"), 0u) << "a name no longer listed loses its record";
    EXPECT_TRUE(item->need_release_after_use("door"));
    EXPECT_EQ(item->use_actions().at("door").size(), 1u) << "its last loaded actions stay";
}

TEST_F(InventorySlotTest, StatesReloadTheirClickActionsOnTheNextUpdateEvenWhenUnchanged) {
    auto item = attached_key(
        "<key object_type=\"inventory_item\"><states><normal click_actions=\"a\"><a type=\"play_sound\"/></normal>"
        "<rusty click_actions=\"b; c\"><b type=\"hint_object\"/><c type=\"play_sound\"/></rusty></states>"
        "<inventory_take_actions actions=\"t\"><t type=\"set_mark\"/></inventory_take_actions></key>");
    ASSERT_EQ(item->click_actions().size(), 1u);
    ASSERT_EQ(item->take_actions().size(), 1u);
    item->set_state("rusty");
    EXPECT_EQ(item->click_actions().size(), 1u) << "not before the update";
    item->update(0);
    EXPECT_EQ(item->click_actions().size(), 2u);

    const std::string bytes = saved_reference(std::static_pointer_cast<InventorySlotGameObject>(item));
    auto read = read_reference<InventorySlotGameObject>(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->state(), "rusty");
    EXPECT_TRUE(read->click_actions().empty()) << "lists are rebuilt on attach, not saved";
    item->on_game_detached();
    EXPECT_TRUE(item->use_targets().empty());
}

TEST(InventorySlotSavedForm, AnyVersionIsReadBeforeTheState) {
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&buffer);
        out << uint32_t(7);
        kolta::io::write_string(out, "broken");
    }
    kolta::io::IStream in(&buffer);
    InventoryItemGameObject item;
    item.InventorySlotGameObject::load(in);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(item.state(), "broken");
}

}  // namespace
