#include "fw_game/lw_engine/game_objects/inventory_control.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_items.h"
#include "fw_game/lw_engine/game_objects/inventory_slot_renderables.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/controls/input.h"

using namespace lw_engine_fakes;

namespace {

// A panel of three 60 x 60 slots, 100 pixels apart, at (100, 500) with a 0.5 s delay.
class InventoryControlTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        registry.unregister_property_manager(kolta::fw::common_property_manager_id);
        write_file("common.xml",
                   "<root><gui><interface><inventory position=\"100; 500\" dimensions=\"300; 60\" slots_count=\"" +
                       std::to_string(slots) +
                       "\" deactivate_on_cursor_leave_delay=\"0.5\"><slots>"
                       "<slot_1 position=\"0; 0\" dimensions=\"60; 60\"/><slot_2 position=\"100; 0\" dimensions=\"60; 60\"/>"
                       "<slot_3 position=\"200; 0\" dimensions=\"60; 60\"/></slots></inventory></interface></gui></root>");
        registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
        std::string objects;
        for (int i = 0; i < 6; ++i)
            objects += "<item" + std::to_string(i) + "><states><normal click_actions=\"now; later\"><now type=\"say\" "
                       "action_delay=\"0\"/><later type=\"say\" action_delay=\"2.5\"/></normal></states></item" +
                       std::to_string(i) + ">";
        write_level(objects);
        open_scene();
        inventory = std::make_shared<InventoryGameObject>();
        game->add_object(inventory);
        for (int i = 0; i < 6; ++i) {
            auto object = std::make_shared<InventoryItemSceneObject>("item" + std::to_string(i), 0);
            scene->add_object(object);
            inventory->take_item(object);
        }
        // Every take scrolled the panel to its slot; the cases start from the first slot.
        inventory->set_first_visible_index(0);
        control = inventory->get_control().lock();
        session.action_dispatcher().subscribe(deactivate_inventory_action(), [this](const auto&) { ++deactivations; });
        session.action_dispatcher().subscribe(kolta::fw_game::logic::set_cursor_action(), [this](const auto&) { ++cursors; });
    }
    void move(int x, int y) {
        input.set_cursor_position({x, y});
        control->process_event(kolta::fw::PositionEvent(input, 0, 0));
    }
    bool press(int x, int y) {
        move(x, y);
        return control->process_event(kolta::fw::SelectPressEvent(input));
    }
    void draw() {
        auto canvas = filled_image(300, 60, 0);
        Fw::Graphics graphics(canvas.get());
        control->on_draw(&graphics);
    }
    int slots = 3;
    std::shared_ptr<InventoryGameObject> inventory;
    std::shared_ptr<InventoryControl> control;
    kolta::fw::Input input;
    int deactivations = 0;
    int cursors = 0;
};

TEST_F(InventoryControlTest, ScrolledSlotsShowAndClickTheEntriesFromTheFirstVisibleIndex) {
    ASSERT_TRUE(control);
    EXPECT_EQ(control->get_position(), (kolta::math::Point2<int>{100, 500}));
    inventory->set_first_visible_index(3);
    draw();
    auto fourth = control->item_renderable(inventory->item(3).lock().get());
    ASSERT_TRUE(fourth) << "slot 0 shows entry 3";
    EXPECT_FLOAT_EQ(fourth->x(), 0);
    EXPECT_FLOAT_EQ(fourth->width(), 60);
    EXPECT_FLOAT_EQ(control->item_renderable(inventory->item(5).lock().get())->x(), 200);
    EXPECT_FALSE(control->item_renderable(inventory->item(0).lock().get()));
    EXPECT_EQ(control->visible_slot_of(4), 1) << "an item flies to the slot it is drawn in";
    EXPECT_EQ(control->visible_slot_of(0), 0);
    EXPECT_EQ(control->visible_slot_of(9), 2);

    EXPECT_TRUE(press(210, 510)) << "slot 1 acts on entry 4";
    const auto& delayed = scene->delayed_actions();
    ASSERT_EQ(delayed.size(), 2u);
    EXPECT_FLOAT_EQ(delayed.front().seconds_left, -1.0f) << "action_delay 0 is queued with -1";
    EXPECT_FLOAT_EQ(delayed.back().seconds_left, 2.5f);
    EXPECT_EQ(inventory->item(4).lock()->click_actions().front()->parameters.at("action_delay"), "0.00")
        << "the configured record is not changed";
    EXPECT_TRUE(press(170, 510)) << "between the slots: nothing happens, but the press is the panel's";
    EXPECT_FALSE(press(50, 50));
    EXPECT_EQ(delayed.size(), 2u);
}

TEST_F(InventoryControlTest, LeavingStartsTheDelayAndComingBackCancelsIt) {
    move(110, 510);
    EXPECT_TRUE(control->cursor_inside());
    EXPECT_EQ(cursors, 1);
    move(50, 50);
    EXPECT_EQ(deactivations, 0);
    control->on_update(0.3f);
    EXPECT_EQ(deactivations, 0);
    control->on_update(0.25f);
    EXPECT_EQ(deactivations, 1) << "on the first update past 0.5 s";
    control->on_update(1.0f);
    EXPECT_EQ(deactivations, 1);

    move(110, 510);
    move(50, 50);
    control->on_update(0.3f);
    move(110, 510);
    control->on_update(1.0f);
    EXPECT_EQ(deactivations, 1) << "coming back cancels the countdown";
}

TEST_F(InventoryControlTest, AClickWithTheSameItemInHandUsesItAndReleasesIt) {
    auto handler = std::dynamic_pointer_cast<BrevinorSceneInputHandler>(scene->input_handler());
    ASSERT_TRUE(handler);
    handler->take_item_in_hand(inventory->item(1).lock());
    draw();
    EXPECT_FALSE(control->item_renderable(inventory->item(1).lock().get()) == nullptr) << "it keeps its renderable";
    press(210, 510);
    EXPECT_FALSE(handler->item_in_hand());
    EXPECT_EQ(cursors, 2) << "one on entering the panel, one when the item leaves the hand";
    EXPECT_TRUE(scene->delayed_actions().empty()) << "the clicked item's own click actions do not run";
}

TEST(InventoryControlSlots, NoSlotsAnswerTheDefaultRectangleAndIndicesWrap) {
    InventoryGameObject inventory;
    InventoryControl control(&inventory);
    EXPECT_EQ(control.slot_position(0), (kolta::math::Point2<int>{0, 0}));
    EXPECT_EQ(control.slot_dimensions(7), (kolta::math::Dimensions2<int>{50, 50}));
    EXPECT_EQ(control.slot_index_at({10, 10}), -1);
    EXPECT_EQ(control.visible_slot_of(3), 0);
}

TEST_F(InventoryControlTest, SlotIndicesWrapAndANegativeOneCountsAsTheFirst) {
    EXPECT_EQ(control->slot_position(-2), (kolta::math::Point2<int>{0, 0}));
    EXPECT_EQ(control->slot_position(4), (kolta::math::Point2<int>{100, 0}));
    EXPECT_EQ(control->slot_dimensions(5), (kolta::math::Dimensions2<int>{60, 60}));
}

}  // namespace
