#include "fw_game/lw_engine/game_objects/inventory_flights.h"

#include <gtest/gtest.h>

#include <memory>

#include "fw_game/image_renderable.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game_objects/inventory_control.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/fakes.h"

using namespace lw_engine_fakes;
using kolta::fw_game::lw_engine::FlyFromInventoryItemDialogRenderable;
using kolta::fw_game::lw_engine::FlyImageRenderable;
using kolta::fw_game::lw_engine::FlyToInventorySlotRenderable;
using kolta::fw_game::lw_engine::InventoryControl;
using kolta::fw_game::lw_engine::WhirlFlyToInventorySlotRenderable;
using Point = kolta::math::Point2<int>;
using Size = kolta::math::Dimensions2<int>;

namespace {

// A flight to a fixed point.
class FlightTo : public FlyImageRenderable {
public:
    FlightTo(int width, Point target, float duration)
        : FlyImageRenderable(filled_image(width, 10, 0xFF00FF00u), {0, 0}, duration), target_(target) {}
    Point target_position() const override { return target_; }

private:
    Point target_;
};

TEST(FlyImageRenderableTest, ADurationOfZeroArrivesAtOnceAndAPictureWithoutWidthKeepsItsScale) {
    for (int width : {20, 0}) {
        FlightTo flight(width, {300, 200}, 0.0f);
        int taken = 0;
        flight.set_on_taken([&] { ++taken; });
        flight.update(0.01f);
        EXPECT_TRUE(flight.is_finished()) << width;
        EXPECT_EQ(taken, 1) << width;
        EXPECT_EQ(flight.picture()->position(), (Point{300, 200})) << width;
        EXPECT_FLOAT_EQ(flight.picture()->scale(), 1.0f) << width;
        flight.update(0.01f);
        EXPECT_EQ(taken, 1) << width;
    }
}

// The sample's panel: slots of 60 x 60, 72 pixels apart, ten pixels down, at (224, 680).
class InventoryFlightsTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        registry.unregister_property_manager(kolta::fw::common_property_manager_id);
        write_file("common.xml",
                   "<root><gui><interface><inventory position=\"224; 680\" dimensions=\"576; 80\" slots_count=\"3\">"
                   "<slots><slot_1 position=\"12; 10\" dimensions=\"60; 60\"/><slot_2 position=\"84; 10\" "
                   "dimensions=\"60; 60\"/><slot_3 position=\"156; 10\" dimensions=\"60; 60\"/></slots></inventory>"
                   "</interface><dialog><inventory_item_dialog fly_time=\"1\" time_to_particle=\"0.01\" "
                   "min_r_value=\"300\" max_r_value=\"300\" min_g_value=\"7\" max_g_value=\"7\" "
                   "particles_range=\"0\" fade_out_begin_progress=\"0.75\"/></dialog></gui></root>");
        registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
        panel = std::make_shared<InventoryControl>(nullptr);
    }
    std::shared_ptr<InventoryControl> panel;
};

// A 120 x 60 picture into the second slot fits as 60 x 30, 15 pixels down: it arrives at
// half its size, and follows the panel when the panel moves during the flight.
TEST_F(InventoryFlightsTest, TheStraightFlightShrinksToTheFittedSlotAndFollowsThePanel) {
    FlyToInventorySlotRenderable flight(filled_image(120, 60, 0xFF00FF00u), {0, 0}, panel, 1);
    int taken = 0;
    flight.set_on_taken([&] { ++taken; });
    EXPECT_EQ(flight.target_size(), (Size{60, 30}));
    EXPECT_EQ(flight.target_position(), (Point{224 + 84, 680 + 10 + 15}));
    flight.update(0.2f);
    EXPECT_EQ(flight.picture()->position(), (Point{154, 353}));
    EXPECT_FLOAT_EQ(flight.picture()->scale(), 0.75f);
    panel->set_position({224, 580});
    flight.update(0.1f);
    EXPECT_EQ(flight.picture()->position(), (Point{231, 454})) << "three quarters of the way to the moved slot";
    EXPECT_EQ(taken, 0);
    flight.update(0.1f);
    EXPECT_TRUE(flight.is_finished());
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(flight.picture()->position(), (Point{308, 605}));
    EXPECT_FLOAT_EQ(flight.picture()->scale(), 0.5f);
}

TEST_F(InventoryFlightsTest, AFlightWhosePanelIsGoneArrivesWhereItIs) {
    FlyToInventorySlotRenderable flight(filled_image(20, 20, 0xFF00FF00u), {40, 50}, panel, 0);
    int taken = 0;
    flight.set_on_taken([&] { ++taken; });
    flight.update(0.1f);
    const Point where = flight.picture()->position();
    panel.reset();
    flight.update(0.1f);
    EXPECT_TRUE(flight.is_finished());
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(flight.picture()->position(), where);
}

TEST(WhirlFlyToInventorySlotRenderableTest, CallsBackInTheDrawAfterTheWhirlEnds) {
    WhirlFlyToInventorySlotRenderable flight(filled_image(100, 100, 0xFF00FF00u), {0, 0}, {300, 200}, {50, 20});
    int taken = 0;
    flight.set_on_taken([&] { ++taken; });
    auto canvas = filled_image(400, 300, 0);
    Fw::Graphics graphics(canvas.get());
    for (int i = 0; i < 3; ++i) {
        flight.update(0.125f);
        flight.draw(graphics);
    }
    EXPECT_FALSE(flight.arrived());
    flight.update(0.125f);
    EXPECT_TRUE(flight.arrived());
    EXPECT_FALSE(flight.is_finished());
    EXPECT_EQ(taken, 0);
    flight.draw(graphics);
    EXPECT_TRUE(flight.is_finished());
    EXPECT_EQ(taken, 1);
    flight.update(0.125f);
    flight.draw(graphics);
    EXPECT_EQ(taken, 1);
}

// One particle per 0.125 s step of a one-second flight, each playing 0.5 s: with the fade
// beginning at 0.75 the one made at progress 0.875 is half transparent, red bounds of 300
// act as 255, and the flight calls back only after the last particle has played.
TEST_F(InventoryFlightsTest, TheDialogFlightTrailsParticlesAndCallsBackAfterTheLastOne) {
    FlyFromInventoryItemDialogRenderable flight(filled_image(120, 60, 0xFF00FF00u), {100, 100}, panel, 1,
                                                a3d_test::timed_animation("particle", 0.5f));
    EXPECT_EQ(flight.target(), (Point{224 + 84, 680 + 10 + 15})) << "a panel without show controller stays where it is";
    EXPECT_EQ(flight.target_size(), (Size{60, 30}));
    int taken = 0;
    flight.set_on_taken([&] { ++taken; });
    auto canvas = filled_image(1024, 768, 0);
    Fw::Graphics graphics(canvas.get());
    for (int step = 1; step <= 7; ++step) {
        flight.update(0.125f);
        flight.draw(graphics);
        ASSERT_FALSE(flight.particles().empty()) << step;
        const Fw::Color& made = flight.particles().back()->get_color();
        EXPECT_EQ(made.mRed, 255);
        EXPECT_EQ(made.mGreen, 7);
        EXPECT_EQ(made.mAlpha, step <= 6 ? 255 : 127) << step;
    }
    const size_t alive = flight.particles().size();
    flight.update(0.125f);
    EXPECT_FLOAT_EQ(flight.progress(), 1.0f);
    EXPECT_LE(flight.particles().size(), alive) << "no particle after arrival";
    EXPECT_EQ(flight.picture()->position(), flight.target());
    int updates = 0;
    while (!flight.is_finished() && updates < 100) {
        EXPECT_EQ(taken, 0);
        flight.update(0.125f);
        flight.draw(graphics);
        ++updates;
    }
    EXPECT_TRUE(flight.is_finished());
    EXPECT_TRUE(flight.particles().empty());
    EXPECT_EQ(updates, 3) << "the last particle plays its half second first";
    EXPECT_EQ(taken, 1);
}

}  // namespace
