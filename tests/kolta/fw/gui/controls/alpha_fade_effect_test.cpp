#include "kolta/fw/gui/controls/alpha_fade_effect.h"

#include <gtest/gtest.h>

#include <memory>

#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/control_impl.h"

namespace {

using kolta::fw::AlphaFadeControlVisibilityChangeEffect;

// Without an application every control update is 10 ms.
struct AlphaFade : ::testing::Test {
    std::shared_ptr<AlphaFadeControlVisibilityChangeEffect> attach(float fade_in, float fade_out) {
        auto effect = std::make_shared<AlphaFadeControlVisibilityChangeEffect>(fade_in, fade_out,
                                                                               [this] { ++hidden_calls; });
        control.set_visibility_effect(effect);
        return effect;
    }
    // Updates until the effect stops running; the count of updates it took.
    int run() {
        int updates = 0;
        while (control.has_running_visibility_effect() && updates < 10000) {
            control.get_widget()->Update();
            ++updates;
        }
        return updates;
    }

    kolta::fw::Control control;
    int hidden_calls = 0;
};

TEST_F(AlphaFade, AHideDuringAShowTakesTheCurrentAlphaOfTheFadeOutTime) {
    control.hide();
    auto effect = attach(1.0f, 1.0f);
    EXPECT_EQ(effect->alpha(), 0.0f);
    control.set_visible(true);
    EXPECT_TRUE(control.is_visible());
    for (int i = 0; i < 40; ++i) control.get_widget()->Update();
    EXPECT_NEAR(effect->alpha(), 0.4f, 1e-4f);
    control.hide();
    EXPECT_TRUE(control.is_visible()) << "the widget stays until the fade ends";
    const int updates = run();
    EXPECT_GE(updates, 39);
    EXPECT_LE(updates, 41);
    EXPECT_FALSE(control.is_visible());
    EXPECT_EQ(hidden_calls, 1);
    // A show after the completed hide fades in over the whole fade-in time.
    control.set_visible(true);
    EXPECT_NEAR(run(), 100, 1);
    EXPECT_EQ(effect->alpha(), 1.0f);
    EXPECT_TRUE(control.is_visible());
}

TEST_F(AlphaFade, AShowDuringAHideIsIgnored) {
    control.hide();
    attach(0.1f, 0.1f);
    control.set_visible(true);
    run();
    control.hide();
    control.get_widget()->Update();
    control.set_visible(true);
    run();
    EXPECT_FALSE(control.is_visible());
    EXPECT_EQ(hidden_calls, 1);
}

TEST_F(AlphaFade, AFadeOnAVisibleControlHidesAtOnceAndFadesInLater) {
    auto effect = attach(0.1f, 0.1f);
    control.hide();
    EXPECT_FALSE(control.is_visible());
    EXPECT_FALSE(control.has_running_visibility_effect());
    EXPECT_EQ(hidden_calls, 1);
    control.set_visible(true);
    EXPECT_TRUE(control.has_running_visibility_effect());
    EXPECT_NEAR(run(), 10, 1);
    EXPECT_EQ(effect->alpha(), 1.0f);
}

TEST_F(AlphaFade, FadeTimesOfZeroOrLessActAtOnce) {
    control.hide();
    auto effect = attach(0.0f, -1.0f);
    control.set_visible(true);
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(effect->alpha(), 1.0f);
    control.hide();
    EXPECT_EQ(run(), 1);
    EXPECT_FALSE(control.is_visible());
    EXPECT_EQ(hidden_calls, 1);
}

}  // namespace
