#include "fw_game/lw_engine/objects/renderables/lua_renderables.h"

#include <gtest/gtest.h>

#include "fw_game/logic/actions.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/objects/renderables/lua_object_controller.h"
#include "fw_game/lw_engine/objects/renderables/text_scene_object_renderable.h"
#include "kolta/fw/gui/text/text_markup.h"

using namespace lw_engine_fakes;
using kolta::fw_game::LuaColor;
using kolta::fw_game::logic::ActionDispatcher;
using kolta::fw_game::logic::AddRenderableAction;
using kolta::fw_game::logic::AttachControlAction;
using Point = kolta::math::Point2<float>;

namespace {

// A picture renderable placed through a dispatcher that records the placements.
class LuaRenderablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dispatcher.subscribe(kolta::fw_game::logic::add_renderable_action(), [this](const auto& action) {
            const auto& added = static_cast<const AddRenderableAction&>(action);
            placed.push_back("renderable " + std::to_string(added.render_control));
            held.push_back(added.renderable);
        });
        dispatcher.subscribe(kolta::fw_game::logic::attach_control_action(), [this](const auto& action) {
            const auto& attached = static_cast<const AttachControlAction&>(action);
            placed.push_back("control " + std::to_string(attached.layer) + " " + std::to_string(attached.order));
        });
    }

    ActionDispatcher dispatcher;
    std::vector<std::string> placed;
    // What the game screen's layers would hold.
    std::vector<std::shared_ptr<kolta::fw_game::BaseRenderable>> held;
    std::shared_ptr<LuaImageRenderableWrapper> wrapper =
        std::make_shared<LuaImageRenderableWrapper>(filled_image(8, 4, 0xFF102030u), &dispatcher);
};

TEST_F(LuaRenderablesTest, SettingsAreStoredThenPassedOnAndSurviveANewRenderable) {
    wrapper->set_color(LuaColor(10, 20, 30));
    EXPECT_EQ(wrapper->color(), LuaColor(10, 20, 30, 255));
    EXPECT_FLOAT_EQ(wrapper->alpha(), 1.0f);
    wrapper->set_alpha(0.5f);
    EXPECT_EQ(wrapper->color(), LuaColor(255, 255, 255, 128));
    wrapper->set_angle_degrees(90, {3, 4});
    EXPECT_FLOAT_EQ(wrapper->angle(), 1.5707964f);
    wrapper->set_position({5, 6});
    wrapper->hide();
    EXPECT_FALSE(wrapper->exist());

    wrapper->attach();
    auto drawn = wrapper->renderable();
    ASSERT_TRUE(drawn);
    EXPECT_EQ(placed, std::vector<std::string>{"renderable 0"});
    EXPECT_EQ(drawn->deep_level(), 2147483647);
    EXPECT_EQ(drawn->position(), (kolta::math::Point2<int>{5, 6}));
    EXPECT_EQ(drawn->color().mAlpha, 128);
    EXPECT_FLOAT_EQ(drawn->angle(), 1.5707964f);
    EXPECT_FALSE(drawn->is_visible());
    EXPECT_EQ(wrapper->dimensions(), (kolta::math::Dimensions2<int>{8, 4}));

    wrapper->set_scale(2);
    EXPECT_FLOAT_EQ(drawn->scale(), 2.0f);
}

TEST_F(LuaRenderablesTest, TextsSelectCodesExactly) {
    struct Case {
        const char* text;
        int draw_mode, color_op, alpha_op;
    };
    const Case cases[] = {{"additive", 1, 4, 4},         {"Additive", 0, 4, 4},         {"multiplicative", 2, 4, 4},
                          {"replace", 3, 4, 4},          {"diffuse_alpha", 0, 12, 4},   {"select_arg_1", 0, 4, 2},
                          {"select_arg_2", 0, 4, 3}};
    for (const auto& c : cases) {
        wrapper->set_draw_mode(c.text);
        wrapper->set_colorop(c.text);
        wrapper->set_alphaop(c.text);
        EXPECT_EQ(wrapper->draw_mode(), c.draw_mode) << c.text;
        EXPECT_EQ(wrapper->color_op(), c.color_op) << c.text;
        EXPECT_EQ(wrapper->alpha_op(), c.alpha_op) << c.text;
    }
}

TEST_F(LuaRenderablesTest, PlacementMovesBetweenGuiAndScreenAndEndsWithRemove) {
    wrapper->attach();
    auto first = wrapper->renderable();
    wrapper->attach_to_interface(3);
    EXPECT_TRUE(first->is_finished());
    EXPECT_TRUE(wrapper->control());
    wrapper->set_above_interface(false);
    EXPECT_FALSE(wrapper->control());
    EXPECT_EQ(placed, (std::vector<std::string>{"renderable 0", "control 1 3", "renderable 0"}));

    wrapper->remove();
    EXPECT_FALSE(wrapper->exist());
    EXPECT_TRUE(wrapper->visible());
    wrapper->set_above_interface(true);
    wrapper->attach();
    EXPECT_FALSE(wrapper->exist());
    EXPECT_EQ(placed.size(), 3u);
    EXPECT_FLOAT_EQ(wrapper->time(), 0.0f);
    EXPECT_EQ(wrapper->dimensions(), (kolta::math::Dimensions2<int>{0, 0}));
}

TEST(TextSceneObjectRenderable, AlignsInsideItsBoxAndShiftsTheHitTest) {
    auto markup = std::make_shared<kolta::fw::TextMarkup>();
    TextSceneObjectRenderable text(markup, 4);
    EXPECT_EQ(text.deep_level(), 4);
    text.set_box({200, 50});
    text.set_h_align(1);
    text.set_v_align(2);
    text.set_position(Point{10, 20});
    EXPECT_EQ(text.float_position(), (Point{10, 20}));
    // An empty text lays out to nothing: it shows nothing and is never hit.
    text.mark_dirty();
    text.update(0);
    EXPECT_FALSE(text.has_picture());
    EXPECT_FALSE(text.hit_test({110, 70}));
    EXPECT_EQ(text.dimensions(), (kolta::math::Dimensions2<int>{200, 50}));
    EXPECT_EQ(text.align_offset(), (kolta::math::Point2<int>{100, 50}));
}

// The controller on a script renderable: move, alpha, scale and angle tracks.
class LuaObjectControllerTest : public LuaRenderablesTest {
protected:
    LuaObjectController<LuaRenderableWrapperBase> controller{wrapper};
};

TEST_F(LuaObjectControllerTest, MoveWaitsForItsDelayAndHoldsItsEnd) {
    wrapper->set_position({0, 0});
    LuaObjectController<LuaRenderableWrapperBase> move(wrapper);
    move.move({10, 20}, 2, 1);
    EXPECT_FLOAT_EQ(move.total_time(), 3.0f);
    wrapper->set_position({-1, -1});
    move.set_time(0.5f);
    move.set_time(1.0f);
    EXPECT_EQ(wrapper->position(), (Point{-1, -1}));
    move.set_time(2.0f);
    EXPECT_EQ(wrapper->position(), (Point{5, 10}));
    move.set_time(7.0f);
    EXPECT_EQ(wrapper->position(), (Point{10, 20}));
    // Looped over its total of 3, 5 behaves as 2.
    move.set_move_loop();
    wrapper->set_position({-1, -1});
    move.set_time(5.0f);
    EXPECT_EQ(wrapper->position(), (Point{5, 10}));
}

TEST_F(LuaObjectControllerTest, AngleKeysTurnOnFromWhereTheLastEnded) {
    const float start = wrapper->angle();
    controller.angle(90, 1);
    controller.angle(90, 1);
    const auto degrees = [&] { return (wrapper->angle() - start) / 3.1415927f * 180.0f; };
    controller.set_time(0.5f);
    EXPECT_NEAR(degrees(), 45.0f, 1e-3);
    wrapper->set_angle(-1, {0, 0});
    controller.set_time(1.0f);
    EXPECT_FLOAT_EQ(wrapper->angle(), -1.0f) << "nothing applied at exactly 1";
    controller.set_time(1.5f);
    EXPECT_NEAR(degrees(), 135.0f, 1e-3);
    controller.set_time(4.0f);
    EXPECT_NEAR(degrees(), 180.0f, 1e-3);
}

TEST_F(LuaObjectControllerTest, AlphaIsLimitedBadKeysIgnoredAndAGoneTargetRemoves) {
    wrapper->set_alpha(0.5f);
    LuaObjectController<LuaRenderableWrapperBase> fade(wrapper);
    fade.alpha(1.5f, 1);
    fade.scale(3, -1);
    EXPECT_FLOAT_EQ(fade.total_time(), 1.0f);
    fade.set_time(1);
    EXPECT_FLOAT_EQ(wrapper->alpha(), 1.0f);

    fade.pause();
    fade.advance(0.25f);
    EXPECT_FLOAT_EQ(fade.time(), 1.0f);
    fade.resume();
    fade.advance(0.25f);
    EXPECT_FLOAT_EQ(fade.time(), 1.25f);

    wrapper.reset();
    fade.set_time(0.5f);
    EXPECT_TRUE(fade.removed());
    std::vector<std::shared_ptr<LuaObjectController<LuaRenderableWrapperBase>>> list{
        std::make_shared<LuaObjectController<LuaRenderableWrapperBase>>(nullptr)};
    advance_controllers(list, 0.1f);
    EXPECT_TRUE(list.empty());
}

}  // namespace
