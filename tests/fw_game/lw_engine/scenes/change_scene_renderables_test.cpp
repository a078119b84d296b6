#include "fw_game/lw_engine/scenes/change_scene_renderables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"

using namespace kolta::fw_game::lw_engine;

namespace {

// Keeps the alpha of every black fill instead of drawing it.
template <class Base>
class Recording : public Base {
public:
    using Base::Base;
    std::vector<int> alphas;

protected:
    void fill_black(Fw::Graphics&, int, int, int, int, float alpha) override {
        alphas.push_back(static_cast<int>(std::lround(alpha * 255.0f)));
    }
};

TEST(ChangeSceneRenderablesTest, FadeOutDarkensAfterEachUpdate) {
    Recording<FadeOutCurrentSceneRenderable> fade(0.25f);
    Fw::Graphics graphics;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(fade.is_complete());
        fade.update(0.1f);
        fade.draw(graphics);
    }
    EXPECT_EQ(fade.alphas, (std::vector<int>{102, 204, 255}));
    EXPECT_TRUE(fade.is_complete());
    EXPECT_TRUE(FadeOutCurrentSceneRenderable(0.0f).is_complete());
}

TEST(ChangeSceneRenderablesTest, FadeInCountsOnlyDrawnFrames) {
    Recording<FadeInCurrentSceneRenderable> fade(0.25f);
    Fw::Graphics graphics;
    // A long first frame that was never drawn does not eat the fade.
    fade.update(1.0f);
    EXPECT_FALSE(fade.is_complete());
    fade.draw(graphics);
    fade.update(0.1f);
    fade.update(0.1f);
    fade.draw(graphics);
    EXPECT_EQ(fade.alphas, (std::vector<int>{255, 153}));
    EXPECT_TRUE(FadeInCurrentSceneRenderable(-1.0f).is_complete());
}

TEST(ChangeSceneRenderablesTest, ShowSceneFadesThePictureThenTheBlack) {
    int sleeps = 0;
    set_transition_sleep([&](std::chrono::milliseconds pause) {
        EXPECT_EQ(pause.count(), 15);
        ++sleeps;
    });
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(8, 8);
    Recording<ShowSceneRenderable> show(image, nullptr, 0.5f, 0.25f);
    Fw::Graphics graphics;
    // Without a scene loading, the black counts down beside the picture's fade.
    show.update(0.1f);
    show.draw(graphics);
    EXPECT_FALSE(show.image_finished());
    show.update(0.3f);
    EXPECT_FALSE(show.image_finished());
    EXPECT_FALSE(show.is_complete());
    show.update(0.2f);
    EXPECT_TRUE(show.image_finished());
    EXPECT_TRUE(show.is_complete());
    EXPECT_EQ(show.alphas, (std::vector<int>{153}));
    // Without a game nothing loads: no draw sleeps.
    EXPECT_EQ(sleeps, 0);
    Recording<ShowSceneRenderable> no_black(image, nullptr, 0.1f, 0.0f);
    no_black.update(0.2f);
    EXPECT_TRUE(no_black.is_complete());
    set_transition_sleep(nullptr);
}

}  // namespace
