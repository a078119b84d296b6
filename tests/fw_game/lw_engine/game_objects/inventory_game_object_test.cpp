#include "fw_game/lw_engine/game_objects/inventory_game_object.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "fw_game/lw_engine/actions/dialog_page_dispatchers.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game_objects/engine_dialogs.h"
#include "fw_game/lw_engine/game_objects/inventory_control.h"
#include "fw_game/lw_engine/game_objects/inventory_flights.h"
#include "fw_game/lw_engine/game_objects/inventory_items.h"
#include "fw_game/lw_engine/game_objects/inventory_show_controller.h"
#include "fw_game/named_properties.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/dialogs/dialog_page.h"
#include "kolta/fw/dialogs/dialog_page_image_spot.h"

using namespace lw_engine_fakes;

namespace {

// An inventory whose panel shows five slots, in the hall's game.
class InventoryGameObjectTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        registry.unregister_property_manager(kolta::fw::common_property_manager_id);
        write_file("common.xml",
                   "<root><gui><interface><inventory position=\"0; 500\" dimensions=\"500; 60\" slots_count=\"5\"/>"
                   "</interface></gui></root>");
        registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
        write_level("");
        open_scene();
        inventory = std::make_shared<InventoryGameObject>();
        game->add_object(inventory);
    }
    std::shared_ptr<InventoryItemSceneObject> lay(const std::string& name, const std::string& slot = "") {
        auto object = picture_object<InventoryItemSceneObject>(name, 1, {40, 40});
        if (!slot.empty()) object->set_slot_name(slot);
        scene->add_object(object);
        return object;
    }
    void fill(int count) {
        for (int i = 0; i < count; ++i) inventory->take_item(lay("item" + std::to_string(i)));
        inventory->update(0);
    }
    bool act(const std::string& kind, const std::vector<std::pair<std::string, std::string>>& parameters) {
        kolta::fw_game::NamedProperties block(kind);
        for (const auto& [key, value] : parameters) block.parameters[key] = value;
        return inventory->handle_custom_action(block);
    }
    std::shared_ptr<LWInventoryShowController> shows() const { return inventory->get_show_controller().lock(); }
    std::shared_ptr<InventoryGameObject> inventory;
};

TEST_F(InventoryGameObjectTest, ScrollingToASlotMovesTheWindowOnlyWhenTheSlotIsOutOfView) {
    fill(12);
    ASSERT_EQ(inventory->visible_slots_count(), 5);
    struct Case {
        int32_t offset, index, new_offset, position;
    };
    for (const Case& c : {Case{0, 8, 6, 2}, Case{0, 11, 7, 4}, Case{6, 3, 0, 3}, Case{6, 7, 6, 1}, Case{0, -2, 0, 0}}) {
        inventory->set_first_visible_index(c.offset);
        int32_t index = c.index;
        inventory->scroll_to_slot(index);
        EXPECT_EQ(inventory->first_visible_index(), c.new_offset) << c.offset << " " << c.index;
        EXPECT_EQ(index, c.position) << c.offset << " " << c.index;
    }
}

TEST_F(InventoryGameObjectTest, ItemsOfOneSlotStackAndLeaveOneAtATimeClampingTheOffset) {
    fill(6);
    inventory->take_item(lay("coin_a", "coins"));
    inventory->take_item(lay("coin_b", "coins"));
    inventory->update(0);
    ASSERT_EQ(inventory->slot_count(), 7u);
    EXPECT_EQ(inventory->slot_size(6), 2u);
    EXPECT_EQ(inventory->find_slot_by_item_name("coin_b"), 6u);
    EXPECT_EQ(inventory->find_slot_by_item_name("coin_a"), InventoryGameObject::no_slot) << "only the last item names it";
    EXPECT_TRUE(inventory->has_item("coin_a"));
    EXPECT_EQ(inventory->first_visible_index(), 2);
    EXPECT_EQ(scene->objects().size(), 2u) << "taken scene objects left the hall at the update";

    EXPECT_TRUE(inventory->remove_item_by_name("coin_a"));
    EXPECT_EQ(inventory->slot_size(6), 1u);
    EXPECT_EQ(inventory->pending_removals(), 1u) << "it leaves the game at the next update";
    inventory->update(0);
    EXPECT_EQ(inventory->pending_removals(), 0u);
    EXPECT_TRUE(inventory->remove_item_by_name("coin_b"));
    EXPECT_EQ(inventory->slot_count(), 6u);
    EXPECT_EQ(inventory->first_visible_index(), 1) << "the offset keeps the window full";
    EXPECT_FALSE(inventory->remove_item_by_name("coin_b"));
    EXPECT_THROW(inventory->slot_size(6), std::out_of_range);

    ASSERT_TRUE(act("remove_inventory_slot", {{"name", "item2"}}));
    EXPECT_FALSE(inventory->has_item("item2"));
}

TEST_F(InventoryGameObjectTest, FlyingItemsTakeTheNextSlotsAndCountAsArrivedAfterALoad) {
    inventory->take_by_flight(lay("key"));
    inventory->take_by_flight(lay("ring"));
    EXPECT_EQ(inventory->in_flight_count(), 2u);
    EXPECT_EQ(inventory->slot_count(), 0u);
    ASSERT_TRUE(shows());
    EXPECT_EQ(shows()->requests(), 2);
    EXPECT_EQ(shows()->open_slots(), 2) << "the second flight aims past the first";

    auto read = read_reference<InventoryGameObject>(saved_reference(inventory));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->in_flight_count(), 2u);
    read->update(0);
    EXPECT_EQ(read->in_flight_count(), 0u);
    EXPECT_EQ(read->slot_count(), 2u);
    EXPECT_TRUE(read->show_timers().empty()) << "no timed show after a load";

    // The screen steps the flights it was handed.
    for (int i = 0; i < 40 && inventory->in_flight_count() > 0; ++i)
        for (const auto& renderable : announced) renderable->update(0.05f);
    ASSERT_EQ(inventory->slot_count(), 2u) << "both landed";
    EXPECT_EQ(inventory->last_item_of_slot(0).lock()->name(), "key");
    EXPECT_EQ(inventory->show_timers().size(), 2u) << "each landing keeps the panel a second longer";
    inventory->update(1.0f);
    EXPECT_EQ(shows()->requests(), 0);
}

TEST_F(InventoryGameObjectTest, CatalogueActionsBlockNamesTimeShowsAndSwitchThePanel) {
    ASSERT_TRUE(act("inventory_item_takeable", {{"name", "key; ring"}, {"takeable", "false"}}));
    act("inventory_item_takeable", {{"name", "key"}, {"takeable", "false"}});
    act("inventory_item_takeable", {{"name", "key; ring"}, {"takeable", "true"}});
    EXPECT_FALSE(inventory->is_takeable("key"));
    EXPECT_TRUE(inventory->is_takeable("ring"));
    act("inventory_item_takeable", {{"name", "key"}, {"takeable", "true"}});
    EXPECT_TRUE(inventory->is_takeable("key"));
    EXPECT_EQ(inventory->not_takeable_count("key"), 0);
    act("inventory_item_takeable", {{"name", "key"}});
    EXPECT_TRUE(inventory->is_takeable("key")) << "a missing parameter does nothing";

    act("show_inventory", {{"time", "2.5"}});
    act("show_inventory", {{"time", "2.5"}});
    EXPECT_EQ(shows()->requests(), 2);
    inventory->update(2.0f);
    EXPECT_EQ(shows()->requests(), 2);
    inventory->update(0.5f);
    EXPECT_EQ(shows()->requests(), 0);

    EXPECT_FALSE(inventory->panel_detached());
    act("switch_interface_mode", {{"mode", "tasks"}});
    EXPECT_TRUE(inventory->panel_detached());
    act("switch_interface_mode", {{"mode", "inventory; tasks"}});
    EXPECT_FALSE(inventory->panel_detached());

    auto key = lay("key");
    act("take_object", {{"name", "key"}, {"instantly", "true"}});
    EXPECT_TRUE(inventory->has_item("key")) << "can_take holds once the inventory blocks nothing";
    EXPECT_FALSE(act("no_such_action", {}));
}

TEST_F(InventoryGameObjectTest, AttachingASceneDropsItemsOfOtherScenesButKeepsGlobalOnes) {
    auto other = std::make_shared<kolta::fw_game::lw_engine::BrevinorScene>("engine_cellar");
    auto lamp = std::make_shared<InventoryItemSceneObject>("lamp", 0);
    other->add_object(lamp);
    inventory->add_item(make_inventory_item(lamp));
    auto coin = std::make_shared<GlobalInventoryItemSceneObject>("coin", 0);
    other->add_object(coin);
    inventory->add_item(make_inventory_item(coin));
    inventory->take_item(lay("key"));
    ASSERT_EQ(inventory->slot_count(), 3u);
    inventory->drop_foreign_items("engine_hall");
    EXPECT_FALSE(inventory->has_item("lamp"));
    EXPECT_TRUE(inventory->has_item("coin"));
    EXPECT_TRUE(inventory->has_item("key"));
}

TEST_F(InventoryGameObjectTest, AnItemHandedOverByADialogFliesFromThePagesPictureIntoItsSlot) {
    write_file("dialogs.xml", "<root><dialogs><give pages_count=\"2\" position=\"300; 460\" dimensions=\"424; 200\">"
                              "<page_1 spots=\"image\"><image position=\"16; 16\" dimensions=\"96; 96\"/></page_1>"
                              "<page_2 spots=\"\"/></give></dialogs></root>");
    registry.register_property_manager("dialogs", "dialogs.xml");
    auto& dialogs = scene->dialog_manager();
    dialogs.push_dialog(std::make_shared<DialogResources>(resources), std::make_shared<DialogPageSceneActionDispatcher>(scene),
                        "root/dialogs/give", "dialogs", nullptr);
    dialogs.update(0.0f);
    ASSERT_TRUE(dialogs.control());
    auto spot = std::dynamic_pointer_cast<kolta::fw_game::gui::DialogPageImageSpot>(
        dialogs.control()->pages().front()->spot("image"));
    ASSERT_TRUE(spot);
    spot->set_prepared_image(filled_image(48, 24, 0xFFC0A040u));
    announced.clear();
    layers.clear();
    session.action_dispatcher().dispatch(TakeInventoryItemFromDialogAction("coin"));
    std::shared_ptr<FlyFromInventoryItemDialogRenderable> flight;
    int layer = -1;
    for (size_t i = 0; i < announced.size(); ++i)
        if (auto fly = std::dynamic_pointer_cast<FlyFromInventoryItemDialogRenderable>(announced[i])) {
            flight = fly;
            layer = layers[i];
        }
    ASSERT_TRUE(flight) << "the picture on the page flies";
    EXPECT_EQ(layer, 2) << "above the interface, where the dialog is";
    EXPECT_EQ(flight->picture()->position(), (kolta::math::Point2<int>{316, 476})) << "from the page's picture";
    EXPECT_FALSE(inventory->has_item("coin"));
    EXPECT_EQ(inventory->in_flight_count(), 1u);
    EXPECT_EQ(shows()->requests(), 1);
    auto canvas = filled_image(1024, 768, 0);
    Fw::Graphics graphics(canvas.get());
    for (int frame = 0; frame < 100 && !flight->is_finished(); ++frame) {
        flight->update(0.02f);
        flight->draw(graphics);
    }
    EXPECT_TRUE(inventory->has_item("coin")) << "it lands in its slot";
    EXPECT_EQ(inventory->show_timers().size(), 1u) << "the show request is released a second later";

    // With no dialog on the screen the item is added at once, without a show request.
    dialogs.clear();
    announced.clear();
    session.action_dispatcher().dispatch(TakeInventoryItemFromDialogAction("ring"));
    for (const auto& renderable : announced)
        EXPECT_FALSE(std::dynamic_pointer_cast<FlyFromInventoryItemDialogRenderable>(renderable));
    EXPECT_TRUE(inventory->has_item("ring"));
    EXPECT_EQ(shows()->requests(), 1);
}

TEST(InventorySavedForm, DamagedCountsFailTheStreamWithoutAllocating) {
    register_engine_classes();
    for (uint32_t version : {0u, 1u, 2u, 3u}) {
        std::stringbuf buffer{std::ios::in | std::ios::out};
        {
            kolta::io::OStream out(&buffer);
            out << version << uint32_t(0) << uint32_t(0) << uint32_t(0) << uint32_t(0) << uint32_t(1);
            kolta::io::write_string(out, "key");
            out << uint32_t(2);
            kolta::io::write_byte(out, true);
            out << uint32_t(3) << uint32_t(0);
        }
        InventoryGameObject inventory;
        kolta::io::IStream in(&buffer);
        inventory.load(in);
        EXPECT_TRUE(in.ok()) << version;
        EXPECT_FALSE(inventory.is_takeable("key")) << version;
        EXPECT_EQ(inventory.panel_detached(), version > 0 || InventoryGameObject().panel_detached()) << version;
        EXPECT_EQ(inventory.first_visible_index(), version > 1 ? 3 : 0) << version;
    }
    std::stringbuf damaged{std::string("\3\0\0\0\xff\xff\xff\x7f", 8), std::ios::in};
    kolta::io::IStream in(&damaged);
    InventoryGameObject inventory;
    inventory.load(in);
    EXPECT_FALSE(in.ok());
    EXPECT_EQ(inventory.slot_count(), 0u);
}

}  // namespace
