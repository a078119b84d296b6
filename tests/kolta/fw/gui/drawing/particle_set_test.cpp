#include "kolta/fw/gui/drawing/particle_set.h"

#include <gtest/gtest.h>

#include "kolta/fw/gui/fakes.h"

namespace {

using kolta::fw::hgeParticleSystem;
using kolta::fw::ParticleSet;

using gui_test::lasting_emitter;

TEST(ParticleSet, HoldsAtMostAHundredEmitters) {
    ParticleSet set;
    set.init(1.0f);
    for (int i = 0; i < ParticleSet::max_emitters; ++i) ASSERT_NE(set.add(nullptr, lasting_emitter(100), 0, 0), nullptr);
    EXPECT_EQ(set.add(nullptr, lasting_emitter(100), 0, 0), nullptr);
    EXPECT_EQ(set.count(), 100);
    set.clear();
    EXPECT_FALSE(set.has_emitters());
}

TEST(ParticleSet, StepsInFixedHundredthsWithAtMostOneSecondOfBacklog) {
    ParticleSet set;
    set.init(1.0f);
    hgeParticleSystem* emitter = set.add(nullptr, lasting_emitter(100), 1, 2);
    set.update(0.005f);
    EXPECT_EQ(emitter->age(), 0.0f);
    EXPECT_FLOAT_EQ(set.pending_time(), 0.005f);
    set.update(0.005f);
    EXPECT_NEAR(emitter->age(), 0.01f, 1e-6);

    ParticleSet long_pause, one_second;
    long_pause.init(1.0f);
    one_second.init(1.0f);
    hgeParticleSystem* a = long_pause.add(nullptr, lasting_emitter(100), 0, 0);
    hgeParticleSystem* b = one_second.add(nullptr, lasting_emitter(100), 0, 0);
    long_pause.update(5.0f);
    one_second.update(1.0f);
    EXPECT_EQ(a->age(), b->age());
    EXPECT_NEAR(a->age(), 1.0f, 0.011f);
}

TEST(ParticleSet, AFinishedEmitterGoesInTheStepThatEndsIt) {
    ParticleSet set;
    set.init(1.0f);
    hgeParticleSystem* short_lived = set.add(nullptr, lasting_emitter(0.015f), 0, 0);
    hgeParticleSystem* long_lived = set.add(nullptr, lasting_emitter(100), 0, 0);
    set.update(0.02f);
    EXPECT_EQ(set.count(), 1);
    EXPECT_FALSE(set.contains(short_lived));
    EXPECT_TRUE(set.contains(long_lived));
    // Moved into the freed slot and stepped there in the same pass.
    EXPECT_NEAR(long_lived->age(), 0.02f, 1e-6);
}

}  // namespace
