// The push effects: their timing in both directions, the veil's and the picture's alpha,
// and the grown picture's place and size half-way.
#include "verdane/screens/base/push_screen_effects.h"

#include <gtest/gtest.h>

#include "verdane/screens/fakes.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace {

using kolta::verdane::FaderPushScreenEffect;
using kolta::verdane::FromPointPushScreenEffect;

class PushScreenEffectsTest : public screens_test::FarmScreenTest {
protected:
    void step(kolta::fw::ScreenEffect& effect, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrameSeconds + 0.5f); ++i) effect.update(kFrameSeconds);
    }
    kolta::verdane::VDBasicScreen screen;
};

TEST_F(PushScreenEffectsTest, OpeningRunsForItsTimeAndClosingGoesBack) {
    FaderPushScreenEffect fader(&screen, fake_host(), 0.2f);
    FromPointPushScreenEffect grower(&screen, fake_host(), {512, 384}, {0, 0}, {1024, 768}, 0.2f);
    for (kolta::fw::ScreenEffect* effect : {static_cast<kolta::fw::ScreenEffect*>(&fader),
                                            static_cast<kolta::fw::ScreenEffect*>(&grower)}) {
        effect->start();
        step(*effect, 0.1f);
        EXPECT_TRUE(effect->is_running());
        EXPECT_NEAR(effect == &fader ? fader.progress() : grower.progress(), 0.5f, 1e-5f) << "half-way";
        step(*effect, 0.1f);
        EXPECT_FALSE(effect->is_running());
        step(*effect, 0.1f);
    }
    EXPECT_NEAR(fader.progress(), 1.0f, 1e-6f) << "clamped at 1";
    fader.set_closing(true);
    grower.set_closing(true);
    fader.start();
    grower.start();
    EXPECT_EQ(fader.progress(), 1.0f);
    EXPECT_EQ(grower.progress(), 1.0f);
    step(fader, 0.1f);
    EXPECT_NEAR(fader.progress(), 0.5f, 1e-5f);
    EXPECT_TRUE(fader.is_running());
    step(fader, 0.2f);
    step(grower, 0.3f);
    EXPECT_EQ(fader.progress(), 0.0f);
    EXPECT_FALSE(fader.is_running());
    EXPECT_FALSE(grower.is_running());
}

TEST_F(PushScreenEffectsTest, TheVeilStopsAt127AndThePictureGoesToOpaque) {
    const struct {
        float progress;
        int veil, picture;
    } cases[] = {{0.0f, 0, 0}, {0.5f, 64, 128}, {0.996f, 127, 254}, {1.0f, 127, 255}};
    for (const auto& c : cases) {
        EXPECT_EQ(kolta::verdane::push_veil_alpha(c.progress), c.veil) << c.progress;
        EXPECT_EQ(kolta::verdane::push_image_alpha(c.progress), c.picture) << c.progress;
    }
}

TEST_F(PushScreenEffectsTest, TheVeilIsDrawnOverTheWholeWindow) {
    FaderPushScreenEffect fader(&screen, fake_host(), 0.2f);
    auto image = std::make_unique<Fw::MemoryImage>();
    image->Create(1024, 768);
    for (int i = 0; i < 1024 * 768; ++i) image->GetBits()[i] = 0xFFFFFFFF;
    Fw::Graphics g(image.get());
    fader.set_closing(true);
    fader.start();  // progress 1: the darkest veil
    fader.draw(&g);
    for (const auto& [x, y] : {std::pair{0, 0}, {1023, 767}, {512, 384}})
        EXPECT_EQ(pixel(*image, x, y) & 0xFF, 255u - 127u) << x << "," << y;
}

TEST_F(PushScreenEffectsTest, HalfWayTheGrowerDrawsHalfTheSizeHalfWayBetweenItsPoints) {
    FromPointPushScreenEffect grower(&screen, fake_host(), {100, 100}, {300, 200}, {200, 100}, 0.2f);
    auto picture = std::make_unique<Fw::MemoryImage>();
    picture->Create(200, 100);
    for (int i = 0; i < 200 * 100; ++i) picture->GetBits()[i] = 0xFFFF0000;
    grower.set_snapshot(std::move(picture));
    grower.set_progress(0.5f);
    auto image = std::make_unique<Fw::MemoryImage>();
    image->Create(1024, 768);
    Fw::Graphics g(image.get());
    grower.draw(&g);
    const auto red = [&](int x, int y) { return (pixel(*image, x, y) >> 16) & 0xFF; };
    // At (200, 150), 100 by 50.
    EXPECT_GT(red(200, 150), 100u);
    EXPECT_GT(red(299, 199), 100u);
    EXPECT_EQ(red(199, 150), 0u);
    EXPECT_EQ(red(300, 150), 0u);
    EXPECT_EQ(red(250, 200), 0u);
}

}  // namespace
