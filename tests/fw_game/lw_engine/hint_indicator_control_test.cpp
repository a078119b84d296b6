#include "fw_game/lw_engine/hint_indicator_control.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/hint_game_object.h"
#include "kolta/fw/gui/events.h"
#include "kolta/fw/gui/input.h"

using namespace lw_engine_fakes;

namespace {

class FakeBalloon : public HintBalloon {
public:
    void show() override { shown = true; }
    void hide() override { shown = false; }
    bool is_shown() const override { return shown; }
    void update(float dt) override { updated += dt; }
    bool shown = false;
    float updated = 0;
};

class HintIndicatorTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        write_file("common.xml",
                   "<root><gui><interface><hint><indicator position=\"10; 20\" dimensions=\"40; 12\">"
                   "<baloon_hint position=\"100; 100\" dimensions=\"50; 20\"/></indicator></hint></interface></gui>"
                   "</root>");
        registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
        set_hint_balloon_maker([this](const std::string& path) {
            balloon_path = path;
            return balloon;
        });
    }
    void TearDown() override {
        set_hint_balloon_maker({});
        SceneObjectsTest::TearDown();
    }
    bool press(HintGameObjectControl& control, int x, int y, kolta::fw::Control* taken_by = nullptr) {
        input.set_cursor_position({x, y});
        kolta::fw::SelectPressEvent event(input);
        if (taken_by) event.set_processed_by(taken_by);
        return control.process_event(event);
    }

    std::shared_ptr<FakeBalloon> balloon = std::make_shared<FakeBalloon>();
    std::string balloon_path;
    kolta::fw::Input input;
};

TEST_F(HintIndicatorTest, EnergyDrawsWholeBarsFromTheRightEdge) {
    struct Case {
        float energy;
        int bars;
    };
    for (const Case& c : {Case{0.0f, 0}, Case{0.66f, 1}, Case{0.67f, 2}, Case{0.99f, 2}, Case{1.0f, 3}})
        EXPECT_EQ(HintGameObjectControl::bars(c.energy), c.bars) << c.energy;

    HintGameObject hint;
    hint.set_energy(0.67f);
    HintGameObjectControl control(&hint);
    EXPECT_EQ(control.get_dimensions(), (kolta::math::Dimensions2<int>{40, 12}));
    auto canvas = filled_image(40, 12, 0);
    Fw::Graphics graphics(canvas.get());
    graphics.SetColor(Fw::Color(1, 2, 3));
    control.on_draw(&graphics);
    EXPECT_EQ(graphics.GetColor().mRed, 1) << "the colour is restored";
    const uint32_t* bits = canvas->GetBits();
    const auto at = [&](int x, int y) { return bits[y * 40 + x] & 0xFFFFFFu; };
    EXPECT_EQ(at(0, 0), 0x878879u) << "background";
    EXPECT_EQ(at(30, 1), 0x2D2E25u) << "first bar at x = width - 10";
    EXPECT_EQ(at(20, 5), 0x2D2E25u) << "second bar at x = width - 20";
    EXPECT_EQ(at(39, 1), 0x878879u) << "a bar is 9 wide";
    EXPECT_EQ(at(10, 5), 0x878879u) << "no third bar";
}

TEST_F(HintIndicatorTest, PressesOpenAndCloseTheBalloon) {
    HintGameObject hint;
    HintGameObjectControl control(&hint);
    EXPECT_EQ(balloon_path, "root/gui/interface/hint/indicator/on_indicator_click_hint");
    EXPECT_TRUE(control.catch_event(kolta::fw::SelectPressEvent(input)));
    press(control, 120, 110);
    EXPECT_TRUE(balloon->shown);
    press(control, 120, 110);
    EXPECT_FALSE(balloon->shown) << "a press inside while shown hides it";
    press(control, 120, 110);
    EXPECT_TRUE(balloon->shown);
    press(control, 150, 110);
    EXPECT_FALSE(balloon->shown) << "the right edge is outside";
    press(control, 120, 110);
    press(control, 120, 110, &control);
    EXPECT_FALSE(balloon->shown) << "a press another control took hides it";
    control.on_update(0.25f);
    EXPECT_FLOAT_EQ(balloon->updated, 0.25f);
}

}  // namespace
