#include "fw_game/lw_engine/game_objects/inventory_show_controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game_objects/inventory_control.h"

using namespace lw_engine_fakes;
using kolta::fw_game::lw_engine::InventoryControl;
using kolta::fw_game::lw_engine::LWInventoryShowController;
using Point = kolta::math::Point2<int>;

namespace {

// A panel 100 high hanging above the view (its lower edge on the baseline y 0), its five
// 20-pixel slots stacked upwards from its lower edge: opened for n slots it stands at
// y -100 + 20 n, closed at -101.
class InventoryShowControllerTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        registry.unregister_property_manager(kolta::fw::common_property_manager_id);
        std::string slots;
        for (int i = 0; i < 5; ++i)
            slots += "<slot_" + std::to_string(i + 1) + " position=\"10; " + std::to_string(80 - 20 * i) +
                     "\" dimensions=\"20; 20\"/>";
        write_file("common.xml", "<root><gui><interface><inventory position=\"100; -100\" dimensions=\"40; 100\" "
                                 "slots_count=\"5\"><slots>" + slots + "</slots></inventory></interface></gui></root>");
        registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
        panel = std::make_shared<InventoryControl>(nullptr);
        shows = std::make_unique<LWInventoryShowController>(panel);
    }
    // Updates until the motion ends; false when it takes more than 10 s.
    bool settle() {
        for (int i = 0; i < 1000 && shows->is_moving(); ++i) shows->update(0.01f);
        return !shows->is_moving();
    }
    Point at() const { return panel->get_position(); }

    std::shared_ptr<InventoryControl> panel;
    std::unique_ptr<LWInventoryShowController> shows;
};

TEST_F(InventoryShowControllerTest, ClosesFromRestAtFirstAndOpensAtFiveHundredPixelsASecond) {
    EXPECT_EQ(shows->bottom(), 0);
    EXPECT_EQ(shows->state(), LWInventoryShowController::closing);
    // The closing motion's first update moves nothing: it only gives the speed for the next.
    shows->update(0.032f);
    EXPECT_EQ(at(), (Point{100, -100}));
    EXPECT_FLOAT_EQ(shows->speed(), 150.0f);
    ASSERT_TRUE(settle());
    EXPECT_EQ(at(), (Point{100, -101}));
    EXPECT_EQ(shows->state(), LWInventoryShowController::closed);

    // Activation of a panel without items opens it for one slot: 21 pixels in 0.042 s.
    shows->activate();
    EXPECT_EQ(shows->open_slots(), 1);
    EXPECT_EQ(shows->state(), LWInventoryShowController::opening);
    EXPECT_FLOAT_EQ(shows->speed(), 500.0f);
    shows->update(0.02f);
    EXPECT_EQ(at(), (Point{100, -91}));
    shows->update(0.03f);
    EXPECT_EQ(at(), (Point{100, -80}));
    EXPECT_EQ(shows->state(), LWInventoryShowController::opened);
}

TEST_F(InventoryShowControllerTest, OpensOnlyFurtherAndRequestsHoldItOpen) {
    ASSERT_TRUE(settle());
    shows->show(5, 0.0f);
    ASSERT_TRUE(settle());
    EXPECT_EQ(at(), (Point{100, 0}));
    EXPECT_EQ(shows->opened_position(5), (Point{100, 0}));
    // A smaller request over five open slots only counts.
    shows->show(3, 0.0f);
    EXPECT_EQ(shows->requests(), 2);
    EXPECT_EQ(shows->open_slots(), 5);
    EXPECT_FALSE(shows->is_moving());
    shows->deactivate();
    EXPECT_EQ(shows->state(), LWInventoryShowController::opened) << "held by the requests";
    shows->release();
    EXPECT_EQ(shows->state(), LWInventoryShowController::opened);
    shows->release();
    EXPECT_EQ(shows->state(), LWInventoryShowController::closing);
    EXPECT_EQ(shows->open_slots(), 0);
    // An opening during the closing motion starts from where the panel is.
    shows->update(0.032f);
    shows->update(0.032f);
    const Point midway = at();
    EXPECT_LT(midway.y, 0);
    shows->show(2, 0.0f);
    EXPECT_EQ(shows->state(), LWInventoryShowController::opening);
    ASSERT_TRUE(settle());
    EXPECT_EQ(at(), (Point{100, -60}));
}

TEST_F(InventoryShowControllerTest, ATimedShowingClosesThePanelWhenItRunsOut) {
    shows->show(2, 1.5f);
    shows->update(1.0f);
    EXPECT_EQ(shows->state(), LWInventoryShowController::opened);
    EXPECT_EQ(at(), (Point{100, -60}));
    shows->update(0.5f);
    EXPECT_EQ(shows->requests(), 0);
    EXPECT_EQ(shows->state(), LWInventoryShowController::closing);
    ASSERT_TRUE(settle());
    EXPECT_EQ(at(), (Point{100, -101}));
}

// The controller of a panel that is gone answers and moves nothing.
TEST_F(InventoryShowControllerTest, APanelThatIsGoneIsNotMoved) {
    panel.reset();
    shows->show(3, 0.0f);
    shows->update(0.1f);
    EXPECT_FALSE(shows->is_moving());
    EXPECT_EQ(shows->requests(), 1);
}

}  // namespace

namespace {

using kolta::fw_game::lw_engine::Quillmere3InventoryShowController;

// The dock below the view, 60 high at y 768: it opens to 100 pixels above its place for
// any slot count, or by the configured offset, and closes one pixel above its place.
class Quillmere3ShowControllerTest : public SceneObjectsTest {
protected:
    void layout(const std::string& offset) {
        registry.unregister_property_manager(kolta::fw::common_property_manager_id);
        write_file("common.xml", "<root><gui><interface><inventory position=\"200; 768\" dimensions=\"600; 60\" "
                                 "slots_count=\"3\"" + offset + "/></interface></gui></root>");
        registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
        panel = std::make_shared<InventoryControl>(nullptr);
        shows = std::make_unique<Quillmere3InventoryShowController>(panel);
    }
    std::shared_ptr<InventoryControl> panel;
    std::unique_ptr<Quillmere3InventoryShowController> shows;
};

TEST_F(Quillmere3ShowControllerTest, OpensByItsOffsetForAnySlotCount) {
    layout("");
    EXPECT_EQ(shows->opened_position(1), (Point{200, 668}));
    EXPECT_EQ(shows->opened_position(3), (Point{200, 668}));
    EXPECT_EQ(shows->closed_position(), (Point{200, 767}));
    shows->show(2, 0.0f);
    for (int i = 0; i < 100 && shows->is_moving(); ++i) shows->update(0.01f);
    EXPECT_EQ(panel->get_position(), (Point{200, 668}));

    layout(" opened_offset=\"10; -40\"");
    EXPECT_EQ(shows->opened_position(1), (Point{210, 728}));
}

}  // namespace
