#include "fw_game/lw_engine/game_objects/hint_indicator_control.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/image_renderable.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "kolta/fakes.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/log_channels.h"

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
                   "<baloon_hint position=\"100; 100\" dimensions=\"50; 20\"/>"
                   "<on_indicator_click_hint tooltip_base=\"root/frame\" position=\"5; 6\"/></indicator></hint></interface></gui>"
                   "<frame/>"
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

TEST_F(HintIndicatorTest, LogsTheBarsAndTheBalloonWhenTheyChange) {
    kolta::testing::CapturedLog log("hint_indicator_log.txt");
    {
        kolta::testing::ChannelCapture capture(kolta::channels::information(), log.stream());
        HintGameObject hint;
        HintGameObjectControl control(&hint);
        control.on_update(0.1f);
        control.on_update(0.1f);
        hint.set_energy(0.2f);
        control.on_update(0.1f);
        press(control, 120, 110);
        press(control, 10, 10);
        log.stream().flush();
    }
    const std::string text = log.text();
    size_t at = 0;
    for (const char* line : {"Hint indicator: 3 of 3 bars\n", "Hint indicator: 0 of 3 bars\n",
                             "Hint indicator: the balloon opens\n", "Hint indicator: the balloon closes\n"}) {
        const size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " in order in:\n" << text;
        at = found + 1;
    }
    size_t lines = 0;
    for (size_t i = text.find("Hint indicator:"); i != std::string::npos; i = text.find("Hint indicator:", i + 1)) ++lines;
    EXPECT_EQ(lines, 4u) << "only changes are logged:\n" << text;
}

TEST_F(HintIndicatorTest, TheDefaultBalloonIsATooltipCarriedOverItsArea) {
    set_hint_balloon_maker({});
    HintGameObject hint;
    HintGameObjectControl control(&hint);
    ASSERT_TRUE(control.balloon());
    const auto drawn = control.balloon()->control();
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->get_parent(), &control);
    EXPECT_FALSE(drawn->is_visible());
    press(control, 120, 110);
    EXPECT_TRUE(control.balloon()->is_shown());
    EXPECT_TRUE(drawn->is_visible());
    EXPECT_EQ(drawn->get_position(), (kolta::math::Point2<int>{90, 80})) << "the area, relative to the indicator";
    press(control, 120, 110);
    EXPECT_FALSE(drawn->is_visible());
}

TEST_F(HintIndicatorTest, InAGameOnASessionTheBalloonFadesInAtTheNextUpdate) {
    set_hint_balloon_maker({});
    write_level("");
    open_scene();
    auto hint = std::make_shared<HintGameObject>();
    game->add_object(hint);
    HintGameObjectControl control(hint.get());
    ASSERT_TRUE(control.balloon());
    EXPECT_FALSE(control.balloon()->control()) << "it draws as a renderable of the scene";
    const size_t before = announced.size();
    press(control, 120, 110);
    EXPECT_FALSE(control.balloon()->is_shown());
    control.on_update(0.125f);
    ASSERT_TRUE(control.balloon()->is_shown());
    ASSERT_EQ(announced.size(), before + 1);
    const auto shown = std::dynamic_pointer_cast<kolta::fw_game::ImageRenderable>(announced.back());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->position(), (kolta::math::Point2<int>{5, 6}));
    EXPECT_NEAR(shown->alpha(), 0.25f, 0.01f);
    press(control, 10, 10);
    for (int i = 0; i < 4; ++i) control.on_update(0.125f);
    EXPECT_FALSE(control.balloon()->is_shown()) << "a press elsewhere sends it away within half a second";
    EXPECT_TRUE(shown->is_finished());
}

}  // namespace
