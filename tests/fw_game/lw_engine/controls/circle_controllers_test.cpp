#include "fw_game/lw_engine/controls/circle_controllers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/images/memory_image.h"
#include "fw_game/image_renderable.h"
#include "kolta/fw/a3d/animation.h"

using namespace kolta::fw_game::lw_engine;

namespace {

constexpr float quarter_turn = 1.5707964f;

// The object "position" moves from 0, 0 to (80, 0) over seconds.
std::shared_ptr<kolta::fw::a3d::Animation> fan(float seconds) {
    auto animation = std::make_shared<kolta::fw::a3d::Animation>();
    auto& node = animation->nodes[CirclesPositionController::position_object];
    kolta::Ptr<kolta::g::Vector3Track> path(new kolta::g::Vector3Track());
    path->insert({{0, 0, 0}, 0});
    path->insert({{80, 0, 0}, seconds});
    node.position = path;
    node.begin_key_time = 0;
    node.end_key_time = seconds;
    node.cycle = kolta::g::Controller::cycle_clamp;
    return animation;
}

// Steps of dt until the state leaves from; the seconds it took.
float run(CirclesPositionController& controller, CirclesState from, float dt) {
    float seconds = 0;
    for (int i = 0; i < 1000 && controller.state() == from; ++i) {
        controller.update(dt);
        seconds += dt;
    }
    return seconds;
}

TEST(CirclesPositionController, FullRunsLastTheirTimesWhateverTheAnimationsLength) {
    for (float length : {0.5f, 1.0f, 4.0f}) {
        CirclesPositionController controller(fan(length), 0, 0);
        EXPECT_EQ(controller.state(), CirclesState::closed);
        controller.update(1.0f);
        EXPECT_EQ(controller.state(), CirclesState::closed) << "closed stands still";
        controller.start_opening();
        EXPECT_FLOAT_EQ(run(controller, CirclesState::opening, 0.125f), 1.0f) << length;
        EXPECT_EQ(controller.state(), CirclesState::opened);
        EXPECT_EQ(controller.progress(), 1.0f);
        controller.start_closing();
        EXPECT_FLOAT_EQ(run(controller, CirclesState::closing, 0.125f), 1.0f) << length;
        EXPECT_EQ(controller.state(), CirclesState::closed);
        EXPECT_EQ(controller.progress(), 0.0f);
    }
}

TEST(CirclesPositionController, AClosingFromHalfWayTakesHalfTheCloseTime) {
    CirclesPositionController controller(fan(2.0f), 0, 0);
    controller.set_open_time(1.0f);
    controller.set_close_time(1.0f);
    controller.start_opening();
    controller.update(0.25f);
    controller.update(0.25f);
    EXPECT_FLOAT_EQ(controller.progress(), 0.5f);
    controller.start_closing();
    EXPECT_FLOAT_EQ(run(controller, CirclesState::closing, 0.125f), 0.5f);
    controller.set_close_time(2.0f);
    controller.start_opening();
    controller.update(0.5f);
    controller.start_closing();
    EXPECT_FLOAT_EQ(run(controller, CirclesState::closing, 0.125f), 1.0f) << "a slower closing from half way";
}

TEST(CirclesPositionController, AnOvershootingStepClampsAndReportsOpened) {
    CirclesPositionController controller(fan(1.0f), 0, 0);
    controller.start_opening();
    controller.update(0.75f);
    EXPECT_EQ(controller.state(), CirclesState::opening);
    controller.update(0.75f);
    EXPECT_EQ(controller.state(), CirclesState::opened);
    EXPECT_EQ(controller.time(), 1.0f);
    EXPECT_EQ(controller.progress(), 1.0f);
    controller.update(0.5f);
    EXPECT_EQ(controller.progress(), 1.0f) << "opened stands still";
}

TEST(CirclesPositionController, EachCircleIsTheDisplacementTurnedByItsAngle) {
    CirclesPositionController controller(fan(1.0f), 0, 0.7853982f);
    const struct {
        unsigned index;
        float x, y;
    } cases[] = {{0, 80, 0}, {1, 56.568542f, 56.568542f}, {2, 0, 80}, {4, -80, 0}, {8, 80, 0}};
    for (const auto& c : cases) {
        const auto end = controller.end_position(c.index);
        EXPECT_NEAR(end.x, c.x, 1e-3f) << c.index;
        EXPECT_NEAR(end.y, c.y, 1e-3f) << c.index << ": eight fill a turn, a ninth lies on the first";
    }
    EXPECT_EQ(controller.position(2).x, 0.0f) << "closed: every circle at the start";
    controller.start_opening();
    controller.update(0.5f);
    EXPECT_NEAR(controller.position(0).x, 40, 1e-3f);
    controller.set_start_angle(quarter_turn);
    EXPECT_NEAR(controller.position(0).y, 40, 1e-3f) << "a new start angle counts at once";
}

TEST(CirclesPositionController, WithoutAPositionObjectEveryCircleStaysAtTheCentre) {
    auto animation = fan(1.0f);
    animation->nodes["elsewhere"] = animation->nodes[CirclesPositionController::position_object];
    animation->nodes.erase(CirclesPositionController::position_object);
    CirclesPositionController controller(animation, 0, 1);
    controller.start_opening();
    controller.update(0.5f);
    EXPECT_EQ(controller.position(3).x, 0.0f);
    EXPECT_EQ(controller.end_position(3).y, 0.0f);
}

TEST(CirclesPositionController, AnAnimationWithoutLengthOpensAndClosesAtOnce) {
    CirclesPositionController controller(std::make_shared<kolta::fw::a3d::Animation>(), 0, 0);
    controller.start_opening();
    controller.update(0.01f);
    EXPECT_EQ(controller.state(), CirclesState::opened);
    EXPECT_EQ(controller.progress(), 1.0f);
    controller.start_closing();
    controller.update(0.01f);
    EXPECT_EQ(controller.state(), CirclesState::closed);
    EXPECT_EQ(controller.progress(), 0.0f);
}

TEST(RotateImageController, TurnsLinearlyEndsExactlyAndCallsBackOnce) {
    auto picture = std::make_shared<kolta::fw_game::ImageRenderable>(std::make_shared<Fw::MemoryImage>(), 0);
    picture->set_angle(0.25f);
    RotateImageController rotate(picture, quarter_turn, 0.125f);
    int calls = 0;
    rotate.set_on_done([&] { ++calls; });
    rotate.update(0.05f);
    EXPECT_NEAR(picture->angle(), 0.25f + 0.4f * quarter_turn, 1e-5f);
    rotate.update(0.05f);
    EXPECT_NEAR(picture->angle(), 0.25f + 0.8f * quarter_turn, 1e-5f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(rotate.is_finished());
    rotate.update(0.05f);
    EXPECT_EQ(picture->angle(), 0.25f + quarter_turn);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(rotate.is_finished());
    rotate.update(0.05f);
    EXPECT_EQ(calls, 1);
}

TEST(RotateImageController, APictureThatWentEndsTheTurnWithItsCallback) {
    auto picture = std::make_shared<kolta::fw_game::ImageRenderable>(std::make_shared<Fw::MemoryImage>(), 0);
    RotateImageController rotate(picture, quarter_turn, 0.125f);
    int calls = 0;
    rotate.set_on_done([&] { ++calls; });
    picture.reset();
    rotate.update(0.01f);
    EXPECT_TRUE(rotate.is_finished());
    EXPECT_EQ(calls, 1);
}

}  // namespace
