#include "fw_game/renderables.h"

#include <gtest/gtest.h>

#include "fw_game/render_layers.h"

using namespace kolta::fw_game;

namespace {

class Bar : public BaseProgressRenderable {
public:
    void draw(Fw::Graphics&) override {}
};

TEST(Renderables, ProgressStaysWithinZeroAndOne) {
    Bar bar;
    for (const auto& [given, stored] : std::vector<std::pair<float, float>>{{1.5f, 1}, {-0.2f, 0}, {0.25f, 0.25f}}) {
        bar.set_progress(given);
        EXPECT_FLOAT_EQ(bar.progress(), stored) << given;
    }
}

TEST(Renderables, AnimationWithoutAnimationFinishesOnItsFirstUpdateWhenAsked) {
    Animation3DRenderable plain, once;
    once.set_finish_when_played(true);
    plain.update(0.01f);
    once.update(0.01f);
    EXPECT_FALSE(plain.is_finished());
    EXPECT_TRUE(once.is_finished());
}

TEST(Renderables, AnimationFinishesOnceItsTimeReachesThePlayTime) {
    auto animation = std::make_shared<kolta::fw::a3d::Animation>();
    // A key range of 0 to 2 seconds gives the animation its play time.
    auto object = std::make_shared<kolta::fw::a3d::Object>();
    object->transformation.begin_key_time = 0;
    object->transformation.end_key_time = 2;
    object->transformation.cycle = 0;
    animation->objects.push_back(object);
    struct Counting : Animation3DRenderable {
        void on_finished() override { ++finishes; }
        int finishes = 0;
    } renderable;
    renderable.set_animation(animation);
    renderable.set_finish_when_played(true);
    renderable.update(1.5f);
    EXPECT_FALSE(renderable.is_finished());
    renderable.update(0.5f);
    renderable.update(0.5f);
    EXPECT_TRUE(renderable.is_finished());
    EXPECT_EQ(renderable.finishes, 1);
}

}  // namespace
