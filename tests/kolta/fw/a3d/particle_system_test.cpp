#include "kolta/fw/a3d/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "kolta/fw_helpers/rand.h"

namespace {

using kolta::fw::hgeParticleSystem;
using Info = hgeParticleSystem::Info;

// A steady emitter: long-lived particles, no motion unless a test asks for it.
Info steady(std::int32_t emission, float lifetime = -1) {
    Info info;
    info.emission = emission;
    info.lifetime = lifetime;
    info.particle_life_min = info.particle_life_max = 100;
    info.size_start = info.size_end = 1;
    info.color_start = info.color_end = {1, 1, 1, 1};
    return info;
}

class Particles : public ::testing::Test {
protected:
    void SetUp() override { Fw::SeedRand(7); }
};

TEST_F(Particles, RecordReadsEveryFieldAtItsOffsetAndShortRecordsAreMissing) {
    Info info = steady(40, 2.5f);
    info.relative = true;
    info.speed_max = 3;
    info.tangential_accel_max = -7;
    info.spin_var = 0.25f;
    info.color_end = {0.1f, 0.2f, 0.3f, 0.4f};
    info.alpha_var = 0.75f;
    const auto record = kolta::fw::psi_record(info);
    std::int32_t emission;
    std::memcpy(&emission, record.data() + 4, 4);
    float alpha_var, color_end_blue;
    std::memcpy(&alpha_var, record.data() + 124, 4);
    std::memcpy(&color_end_blue, record.data() + 112, 4);
    EXPECT_EQ(emission, 40);
    EXPECT_EQ(record[28], 1);
    EXPECT_EQ(alpha_var, 0.75f);
    EXPECT_EQ(color_end_blue, 0.3f);

    Info read;
    ASSERT_TRUE(hgeParticleSystem::parse_info(record.data(), record.size(), read));
    EXPECT_EQ(read.emission, 40);
    EXPECT_EQ(read.lifetime, 2.5f);
    EXPECT_TRUE(read.relative);
    EXPECT_EQ(read.speed_max, 3);
    EXPECT_EQ(read.tangential_accel_max, -7);
    EXPECT_EQ(read.spin_var, 0.25f);
    EXPECT_EQ(read.color_end.a, 0.4f);
    EXPECT_EQ(read.alpha_var, 0.75f);

    // A short file would drive particles from fields it never held.
    EXPECT_FALSE(hgeParticleSystem::parse_info(record.data(), 127, read));
    EXPECT_EQ(read.emission, 0);
    EXPECT_EQ(read.lifetime, 0);
}

TEST_F(Particles, FilesLoadScaledAndMissingOrShortFilesGiveAnInertEmitter) {
    const auto folder = std::filesystem::current_path() / "psi_data";
    std::filesystem::create_directories(folder);
    Info info = steady(10);
    info.speed_min = 200;
    info.gravity_max = -50;
    const auto record = kolta::fw::psi_record(info);
    std::ofstream((folder / "spark.psi").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(record.data()), record.size());
    std::ofstream((folder / "short.psi").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(record.data()), 100);

    const Info scaled = hgeParticleSystem::load_scaled_info((folder / "spark.psi").string());
    EXPECT_EQ(scaled.speed_min, 2);
    EXPECT_EQ(scaled.gravity_max, -0.5f);
    EXPECT_EQ(scaled.emission, 10);

    for (const char* name : {"short.psi", "missing.psi"}) {
        hgeParticleSystem emitter((folder / name).string(), nullptr);
        EXPECT_EQ(emitter.info().emission, 0) << name;
        emitter.start_at(5, 5);
        emitter.update(1);
        EXPECT_EQ(emitter.alive(), 0) << name;
    }
}

TEST_F(Particles, ThePoolHoldsFiveHundredAndEmissionResumesAsParticlesDie) {
    Info info = steady(1000);
    info.particle_life_min = info.particle_life_max = 1.0f;
    hgeParticleSystem emitter(info);
    emitter.start_at(0, 0);
    emitter.update(0.6f);
    EXPECT_EQ(emitter.alive(), 500);
    emitter.update(0.6f);
    EXPECT_EQ(emitter.alive(), 500);
    // The first 500 reach their life in the third step, which refills the pool.
    emitter.update(0.4f);
    EXPECT_EQ(emitter.alive(), 400);
    EXPECT_FLOAT_EQ(emitter.particle(0).age, 0.0f);
}

TEST_F(Particles, EmissionEndsInTheStepThatReachesTheLifetime) {
    hgeParticleSystem emitter(steady(10, 1));
    emitter.start_at(0, 0);
    emitter.update(0.5f);
    EXPECT_EQ(emitter.alive(), 5);
    emitter.update(0.5f);
    EXPECT_EQ(emitter.alive(), 5);
    EXPECT_EQ(emitter.age(), -2);
    EXPECT_FALSE(emitter.is_running());

    hgeParticleSystem endless(steady(10, -1));
    endless.start();
    EXPECT_EQ(endless.age(), -1);
    endless.stop(true);
    EXPECT_TRUE(endless.is_running());
    EXPECT_EQ(endless.alive(), 0);
}

TEST_F(Particles, AFixedStepRunsOnceACallAndKeepsOnlyTheFraction) {
    hgeParticleSystem emitter(steady(10), 10);
    emitter.start_at(0, 0);
    emitter.update(0.05f);
    EXPECT_EQ(emitter.alive(), 0);
    // Four steps' worth: one step runs, the rest of the time is dropped but its fraction.
    emitter.update(0.4f);
    EXPECT_EQ(emitter.alive(), 1);
    emitter.update(0.04f);
    EXPECT_EQ(emitter.alive(), 1);
    emitter.update(0.02f);
    EXPECT_EQ(emitter.alive(), 2);
}

TEST_F(Particles, PositionsFollowStartAtAndMoveTo) {
    hgeParticleSystem emitter(steady(100));
    emitter.start_at(50, 60);
    emitter.update(0.1f);
    ASSERT_EQ(emitter.alive(), 10);
    for (int i = 0; i < emitter.alive(); ++i) {
        EXPECT_NEAR(emitter.particle(i).x, 50, 2);
        EXPECT_NEAR(emitter.particle(i).y, 60, 2);
    }
    const float x0 = emitter.particle(3).x, y0 = emitter.particle(3).y;
    emitter.move_to(150, 80, true);
    EXPECT_FLOAT_EQ(emitter.particle(3).x, x0 + 100);
    EXPECT_FLOAT_EQ(emitter.particle(3).y, y0 + 20);

    // Without moving the particles, the next step's births spread along the path.
    emitter.move_to(250, 80, false);
    emitter.update(0.1f);
    float least = 1e9f, most = -1e9f;
    for (int i = 10; i < emitter.alive(); ++i) {
        least = std::fmin(least, emitter.particle(i).x);
        most = std::fmax(most, emitter.particle(i).x);
    }
    EXPECT_GE(least, 148);
    EXPECT_LE(most, 252);
    EXPECT_GT(most - least, 20);
}

TEST_F(Particles, MotionAndBoundsFollowTheSimulationStep) {
    Info info = steady(10);
    info.speed_min = info.speed_max = 3;
    info.spread = 0;
    info.direction = 1.5707964f;  // to the right
    info.gravity_min = info.gravity_max = 10;
    hgeParticleSystem emitter(info);
    emitter.set_track_bounds(true);
    emitter.start_at(0, 0);
    emitter.update(0.1f);
    ASSERT_EQ(emitter.alive(), 1);
    const auto born = emitter.particle(0);
    EXPECT_NEAR(born.vx, 3, 1e-4);
    EXPECT_NEAR(born.vy, 0, 1e-4);
    emitter.update(0.1f);
    // Velocity gains gravity · h, the position gains the whole velocity.
    EXPECT_NEAR(emitter.particle(0).vy, 1, 1e-4);
    EXPECT_NEAR(emitter.particle(0).x, born.x + 3, 1e-4);
    EXPECT_NEAR(emitter.particle(0).y, born.y + 1, 1e-4);
    ASSERT_NE(emitter.bounds(), nullptr);
    EXPECT_LE(emitter.bounds()->left, emitter.particle(0).x);
    EXPECT_GE(emitter.bounds()->right, emitter.particle(0).x);
    emitter.stop(true);
    EXPECT_EQ(emitter.bounds(), nullptr);
}

}  // namespace
