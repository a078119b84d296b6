#include "fw_game/lw_engine/game_objects/inventory_items.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"

using namespace lw_engine_fakes;

namespace {

TEST_F(SceneObjectsTest, InventoryItemsAnswerTheirSceneNamesAndPaths) {
    write_level("");
    open_scene();
    auto plain = std::make_shared<InventoryItemSceneObject>("key", 0);
    scene->add_object(plain);
    InventoryItemGameObject key(plain);
    EXPECT_EQ(key.scene_name(), "engine_hall");
    EXPECT_EQ(key.properties_path(), "root/scenes/engine_hall/objects/key");
    EXPECT_EQ(key.slot_name(), "key") << "without a slot name the item has its own slot";

    auto nested = std::make_shared<InventoryItemSceneObject>("ring", 0);
    nested->set_sub_scene("drawer");
    scene->add_object(nested);
    InventoryItemGameObject ring(nested);
    EXPECT_EQ(ring.sub_scene_name(), "drawer");
    EXPECT_EQ(ring.properties_path(), "root/scenes/engine_hall/sub_scenes/drawer/objects/ring");

    auto coin = std::make_shared<GlobalInventoryItemSceneObject>("coin", 0);
    scene->add_object(coin);
    auto global = make_inventory_item(coin);
    EXPECT_TRUE(std::dynamic_pointer_cast<GlobalInventoryItemGameObject>(global));
    EXPECT_EQ(global->scene_name(), "common_scene");
    EXPECT_EQ(global->properties_path().rfind("root/scenes/common_scene/objects/", 0), 0u);
}

TEST_F(SceneObjectsTest, OneSceneObjectHeldTwiceLoadsAsOneSharedObject) {
    write_level("");
    open_scene();
    auto object = std::make_shared<GlobalInventoryItemSceneObject>("coin", 0);
    object->set_slot_name("coins");
    scene->add_object(object);
    auto inventory = std::make_shared<InventoryGameObject>();
    inventory->add_item(std::make_shared<GlobalInventoryItemGameObject>(object));
    inventory->add_item(std::make_shared<InventoryItemGameObject>(object));
    ASSERT_EQ(inventory->items_count(), 1u) << "both stack in the slot \"coins\"";

    auto read = read_reference<InventoryGameObject>(saved_reference(inventory));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->items_count(), 1u);
    ASSERT_EQ(read->slot_items_count(0), 2u);
    auto first = std::dynamic_pointer_cast<InventoryItemGameObject>(read->entries()[0][0]);
    auto second = std::dynamic_pointer_cast<InventoryItemGameObject>(read->entries()[0][1]);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(std::dynamic_pointer_cast<GlobalInventoryItemGameObject>(first));
    EXPECT_EQ(first->scene_object(), second->scene_object());
    EXPECT_EQ(second->scene_name(), "engine_hall");
}

}  // namespace
