#include "kolta/fw_helpers/rand.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <thread>
#include <utility>

#include "kolta/crt_rand.h"

namespace {

TEST(FwMersenneTwister, DefaultSeedSequence) {
    Fw::MersenneTwister twister;
    const std::uint32_t expected[] = {2146374468, 699692587, 1213834231, 1920714022, 994957275, 2082945813};
    for (std::uint32_t value : expected) EXPECT_EQ(twister.Next(), value);
}

TEST(FwMersenneTwister, SeedZeroIsTheDefaultSeed) {
    Fw::MersenneTwister zero;
    zero.Seed(0);
    Fw::MersenneTwister fresh;
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(zero.Next(), fresh.Next()) << i;
}

TEST(FwMersenneTwister, IsMt19937WithThirtyOneBitResults) {
    // The ten-thousandth value of the reference seed 5489 is the generator's known check.
    Fw::MersenneTwister twister;
    twister.Seed(5489);
    std::uint32_t value = 0;
    for (int i = 0; i < 10000; ++i) value = twister.Next();
    EXPECT_EQ(value, 1976176347u);

    for (std::uint32_t seed : {1u, 12345u, 0xFFFFFFFFu}) {
        Fw::MersenneTwister ours;
        ours.Seed(seed);
        std::mt19937 reference(seed);
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(ours.Next(), reference() & 0x7FFFFFFFu) << seed << " " << i;
    }
}

class FwRandTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (int i = 0; i < 8; ++i) Fw::SetRandAllowed(true);
    }
};

TEST_F(FwRandTest, OutsideADeterministicSectionTheCRuntimeGeneratorIsUsed) {
    kolta::crt_srand(1);
    EXPECT_EQ(Fw::Rand(), 41);
    EXPECT_EQ(Fw::Rand(), 18467);
}

TEST_F(FwRandTest, DeterministicSectionsNestAndDrawFromTheSeededGenerator) {
    Fw::SeedRand(12345);
    kolta::crt_srand(1);
    Fw::SetRandAllowed(false);
    Fw::SetRandAllowed(false);
    EXPECT_EQ(Fw::Rand(), 1845187042);
    Fw::SetRandAllowed(true);
    EXPECT_EQ(Fw::Rand(), 1675701733);
    Fw::SetRandAllowed(true);
    EXPECT_EQ(Fw::Rand(), 41);
    // Leaving more sections than were entered does not go below zero.
    Fw::SetRandAllowed(true);
    Fw::SetRandAllowed(false);
    EXPECT_EQ(Fw::Rand(), 1358822685);
}

// The main thread's drawing holds its section; a loading thread drawing meanwhile takes
// its own C runtime numbers and leaves the seeded sequence to the main thread.
TEST_F(FwRandTest, ASectionHoldsForItsThreadOnly) {
    Fw::SeedRand(12345);
    Fw::SetRandAllowed(false);
    int worker = -1;
    std::thread([&] {
        kolta::crt_srand(1);
        worker = Fw::Rand();
    }).join();
    EXPECT_EQ(worker, 41) << "the worker's own C runtime numbers";
    EXPECT_EQ(Fw::Rand(), 1845187042) << "the seeded sequence did not move";
    Fw::SetRandAllowed(true);
}

TEST_F(FwRandTest, RestoreRepeatsTheSequenceFromTheSave) {
    Fw::SeedRand(99);
    Fw::SetRandAllowed(false);
    Fw::Rand();
    Fw::SaveRandState();
    const int a = Fw::Rand();
    const int b = Fw::Rand();
    Fw::RestoreRandState();
    EXPECT_EQ(Fw::Rand(), a);
    EXPECT_EQ(Fw::Rand(), b);
}

// What is drawn while a kept state lives, in a section or outside one, moves neither
// sequence the run draws from after it.
TEST_F(FwRandTest, AKeptStateLeavesBothSequencesAsTheyWere) {
    Fw::SeedRand(7);
    kolta::crt_srand(7);
    const auto next_pair = [] {
        Fw::SetRandAllowed(false);
        const int seeded = Fw::Rand();
        Fw::SetRandAllowed(true);
        return std::make_pair(seeded, Fw::Rand());
    };
    std::pair<int, int> expected;
    {
        Fw::KeptRandState kept;
        expected = next_pair();
    }
    {
        Fw::KeptRandState kept;
        for (int i = 0; i < 5; ++i) next_pair();
    }
    EXPECT_EQ(next_pair(), expected);
}

}  // namespace
