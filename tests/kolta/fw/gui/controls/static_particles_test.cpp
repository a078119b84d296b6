#include "kolta/fw/gui/controls/static_particles.h"

#include <gtest/gtest.h>

#include "framework/widgets/widget_container.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/fakes.h"

namespace {

using kolta::fw::hgeParticleSystem;
using kolta::fw::StaticParticles;

using gui_test::lasting_emitter;

TEST(StaticParticles, OwnClockGathersShortDrawsAndCapsLongPauses) {
    StaticParticles particles;
    particles.set_own_clock(true);
    ASSERT_NE(particles.add_emitter(lasting_emitter(100), 3, 4), nullptr);
    EXPECT_TRUE(particles.any_alive());

    // Draws every 3 ms: the first only gathers, the second advances by about 6 ms.
    EXPECT_FALSE(particles.advance(3));
    EXPECT_EQ(particles.emitters().pending_time(), 0.0f);
    EXPECT_TRUE(particles.advance(6));
    EXPECT_FLOAT_EQ(particles.emitters().pending_time(), 0.006f);

    // A pause of a second counts as 100 ms: ten steps of 0.01, the remainder kept.
    EXPECT_TRUE(particles.advance(1000));
    EXPECT_NEAR(particles.emitters().pending_time(), 0.006f, 1e-5);
    // A timer that wrapped counts as the longest step too.
    EXPECT_TRUE(particles.advance(std::int64_t(1) << 32));
    EXPECT_NEAR(particles.emitters().pending_time(), 0.006f, 1e-5);
}

TEST(StaticParticles, UpdateAdvancesOnlyWithoutOwnClock) {
    StaticParticles particles;
    hgeParticleSystem* emitter = particles.add_emitter(lasting_emitter(100), 0, 0);
    ASSERT_NE(emitter, nullptr);
    particles.on_update(0.02f);
    EXPECT_NEAR(emitter->age(), 0.02f, 1e-6);

    particles.set_own_clock(true);
    particles.on_update(0.5f);
    EXPECT_NEAR(emitter->age(), 0.02f, 1e-6);

    particles.clear();
    EXPECT_FALSE(particles.any_alive());
    // Drawing without emitters or graphics is harmless.
    particles.on_draw(nullptr);
}

TEST(StaticParticles, RefusesEmittersBeyondTheSet) {
    StaticParticles particles;
    for (int i = 0; i < kolta::fw::ParticleSet::max_emitters; ++i)
        ASSERT_NE(particles.add_emitter(lasting_emitter(100), 0, 0), nullptr);
    EXPECT_EQ(particles.add_emitter(lasting_emitter(100), 0, 0), nullptr);
}

}  // namespace

namespace {

TEST(StaticParticles, TheMouseGoesThroughUnlessAsked) {
    StaticParticles particles;
    const Fw::FlagsMod& mod = particles.get_widget()->mWidgetFlagsMod;
    EXPECT_EQ(mod.mAddFlags, 0);
    EXPECT_EQ(mod.mRemoveFlags, Fw::WF_ALLOW_MOUSE);
    particles.set_flag_masks(false);
    EXPECT_EQ(mod.mAddFlags, Fw::WF_ALLOW_MOUSE);
    EXPECT_EQ(mod.mRemoveFlags, 0);
}

}  // namespace
