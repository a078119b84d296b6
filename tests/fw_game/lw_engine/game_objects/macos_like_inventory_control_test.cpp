#include "fw_game/lw_engine/game_objects/macos_like_inventory_control.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "fw_game/logic/actions.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game_objects/inventory_flights.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_items.h"
#include "fw_game/lw_engine/game_objects/inventory_show_controller.h"
#include "fw_game/lw_engine/variants/quillmere3_inventory.h"
#include "kolta/fw/dialogs/spots_panel.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/fw/gui/controls/macos_like_panel.h"

using namespace lw_engine_fakes;
namespace logic = kolta::fw_game::logic;
using Point = kolta::math::Point2<int>;

namespace {

// A dock of 400 x 80 at (100, 600) whose icon row fills it; icons rest at half height.
class DockTest : public SceneObjectsTest {
protected:
    void open(int items, const std::string& extra = "") {
        write_file("common.xml",
                   "<root><gui><interface><dock_inventory position=\"" + place + "\" dimensions=\"400; 80\" " + extra +
                       "><mac_os_like_panel position=\"0; 0\" dimensions=\"400; 80\" start_scale=\"0.5\" "
                       "max_scale=\"1\" control_offset=\"4\"/><title position=\"0; 0\" dimensions=\"200; 20\">"
                       "<text text=\"Bag\"/></title></dock_inventory></interface></gui></root>");
        registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
        write_file("lang.xml", "<root/>");
        registry.register_property_manager(kolta::fw::lang_property_manager_id, "lang.xml");
        std::string objects;
        for (int i = 0; i < items; ++i) objects += "<item" + std::to_string(i) + "/>";
        write_level(objects);
        open_scene();
        inventory = std::make_shared<Quillmere3InventoryGameObject>();
        game->add_object(inventory);
        for (int i = 0; i < items; ++i) {
            auto object = std::make_shared<InventoryItemSceneObject>("item" + std::to_string(i), 0);
            scene->add_object(object);
            inventory->take_item(object);
        }
        inventory->set_first_visible_index(0);
        dock = std::dynamic_pointer_cast<MacOSLikeInventoryControl>(inventory->get_control().lock());
        ASSERT_TRUE(dock);
        watch.subscribe(activate_inventory_action(), [this](const auto&) { ++activations; });
        watch.subscribe(logic::set_cursor_action(), [this](const logic::BaseAction& action) {
            cursors.push_back(static_cast<const logic::SetCursorAction&>(action).cursor);
        });
        dock->on_update(0.1f);
    }
    void TearDown() override {
        watch.clear();
        dock.reset();
        inventory.reset();
        SceneObjectsTest::TearDown();
    }
    void move(int x, int y) {
        input.set_cursor_position({x, y});
        dock->process_event(kolta::fw::PositionEvent(input, 0, 0));
    }
    int draw() {
        auto canvas = filled_image(400, 80, 0);
        Fw::Graphics graphics(canvas.get());
        dock->on_draw(&graphics);
        return dock->drawn_icons();
    }

    std::string place = "100; 600";
    std::shared_ptr<Quillmere3InventoryGameObject> inventory;
    std::shared_ptr<MacOSLikeInventoryControl> dock;
    logic::ActionSubscriptions watch{session.action_dispatcher()};
    int activations = 0;
    std::vector<std::string> cursors;
    kolta::fw::Input input;
};

TEST_F(DockTest, AnEmptyInventoryHasOneCentredBottomAlignedSlot) {
    open(0);
    EXPECT_EQ(dock->slots_count(), 1);
    EXPECT_EQ(dock->slot_dimensions(0), (kolta::math::Dimensions2<int>{40, 40})) << "start_scale x height";
    EXPECT_EQ(dock->slot_position(0), (kolta::math::Point2<int>{180, 40})) << "centred, on the bottom edge";
    EXPECT_EQ(draw(), 0);
}

TEST_F(DockTest, EveryItemGetsAPlaceholderAndTheNextSlotFollowsTheLast) {
    open(3);
    EXPECT_EQ(dock->placeholders_count(), 3u);
    EXPECT_EQ(dock->slots_count(), 4);
    EXPECT_EQ(draw(), 3);
    const auto last = dock->slot_position(2);
    const auto size = dock->slot_dimensions(3);
    EXPECT_EQ(dock->slot_position(3).x, last.x + (4 + size.width) / 2);
    EXPECT_EQ(dock->slot_position(3).y, last.y);
}

TEST_F(DockTest, AnEntryAddedAfterThisFramesUpdateWaitsForItsPlaceholder) {
    open(2);
    auto late = std::make_shared<InventoryItemSceneObject>("late", 0);
    scene->add_object(late);
    inventory->take_item(late);
    EXPECT_EQ(inventory->items_count(), 3u);
    EXPECT_EQ(draw(), 2) << "only the entries this frame's placeholders stand for";
    dock->on_update(0.1f);
    EXPECT_EQ(draw(), 3);
}

TEST_F(DockTest, EnteringActivatesTheInventoryOnceAndHoveringNamesTheItem) {
    open(2);
    move(10, 10);
    EXPECT_EQ(activations, 0);
    move(300, 650);
    move(310, 650);
    EXPECT_EQ(activations, 1) << "once per entry";
    move(10, 10);
    move(300, 650);
    EXPECT_EQ(activations, 2);
    // The icon row lays itself out as the screen updates it.
    for (int i = 0; i < 10; ++i) dock->panel().on_update(0.1f);
    const auto first = dock->slot_position(0);
    const auto origin = dock->get_absolute_position();
    const auto size = dock->slot_dimensions(0);
    ASSERT_GT(size.width, 0);
    move(origin.x + first.x + size.width / 2, origin.y + first.y + size.height / 2);
    ASSERT_FALSE(cursors.empty());
    EXPECT_EQ(cursors.back(), "text(inventory, item0, normal)");
}

TEST_F(DockTest, TheTitleIsConfiguredUnderTheDocksLayout) {
    open(1);
    ASSERT_TRUE(inventory->title_panel());
    EXPECT_EQ(inventory->title_panel()->get_parent(), dock.get());
    EXPECT_EQ(inventory->title_panel()->spots_panel().spots().size(), 1u);
    EXPECT_EQ(inventory->title_panel()->get_dimensions(), (kolta::math::Dimensions2<int>{200, 20}));
}

TEST_F(DockTest, ATakenItemWhirlsToItsSlotOfTheOpenedDockWhileTheDockIsClosed) {
    place = "100; 768";
    open(0);
    auto shows = inventory->get_show_controller().lock();
    ASSERT_TRUE(std::dynamic_pointer_cast<Quillmere3InventoryShowController>(shows)) << "the dock's own controller";
    EXPECT_EQ(dock->layout_path(), "root/gui/interface/dock_inventory");
    std::vector<std::shared_ptr<kolta::fw_game::BaseRenderable>> flights;
    auto key = picture_object<InventoryItemSceneObject>("key", 1, {300, 200}, filled_image(80, 40, 0xFF806040u));
    scene->add_object(key);
    watch.subscribe(logic::add_renderable_action(), [&](const logic::BaseAction& action) {
        flights.push_back(static_cast<const logic::AddRenderableAction&>(action).renderable);
    });
    const int closed_y = dock->get_position().y;
    inventory->take_by_flight(key);
    ASSERT_EQ(flights.size(), 1u);
    auto whirl = std::dynamic_pointer_cast<WhirlFlyToInventorySlotRenderable>(flights[0]);
    ASSERT_TRUE(whirl) << "the Quillmere 3 inventory whirls its items in";
    EXPECT_GE(closed_y, 767) << "the dock waits below the view";
    // Slot 0 of the empty dock: a 40 x 40 square centred on its bottom edge, in the dock
    // opened 100 pixels above its place; the picture fitted into it and centred.
    EXPECT_EQ(whirl->target(), (Point{100 + 180, 668 + 40 + 10}));
    EXPECT_EQ(whirl->target_size(), (kolta::math::Dimensions2<int>{40, 20}));
    auto canvas = filled_image(1024, 768, 0);
    Fw::Graphics graphics(canvas.get());
    int frames = 0;
    for (; frames < 100 && !inventory->has_item("key"); ++frames) {
        inventory->update(0.02f);
        whirl->update(0.02f);
        whirl->draw(graphics);
    }
    EXPECT_TRUE(inventory->has_item("key"));
    EXPECT_EQ(frames, 25) << "0.5 s of whirling; the draw that ends it lands the item";
    EXPECT_EQ(dock->get_position(), (Point{100, 668})) << "the dock has opened under the landing item";
}

TEST_F(DockTest, TheSavedBlockIsAVersionThenTheInventory) {
    open(1);
    const std::string bytes = saved_reference(inventory);
    auto loaded = read_reference<Quillmere3InventoryGameObject>(bytes);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->items_count(), 1u);
}

}  // namespace
