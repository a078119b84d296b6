#pragma once
// The framework's random numbers. Outside a deterministic section Rand draws from the
// C runtime's generator (kolta::crt_rand, 0..32767, one per thread); inside one (drawing
// and deferred deletion) from the seeded Mersenne Twister (0..2^31-1), so that drawing
// never moves the sequence the updates see. A section holds for the thread that entered
// it; the seeded generator is not locked: the main thread uses it.
#include <cstdint>

namespace Fw {

// MT19937 with 31-bit results.
class MersenneTwister {
public:
    static constexpr int state_size = 624;
    static constexpr std::uint32_t default_seed = 4357;

    MersenneTwister() { Seed(default_seed); }
    // A seed of 0 means the default seed.
    void Seed(std::uint32_t seed);
    std::uint32_t Next();

private:
    void regenerate();

    std::uint32_t state_[state_size];
    int index_ = state_size;
};

int Rand();
// Seeds the live generator.
void SeedRand(std::uint32_t seed);
// false enters a deterministic section of the calling thread (sections nest); true
// leaves one.
void SetRandAllowed(bool allowed);
// Copies the live generator's state to the saved copy, and back.
void SaveRandState();
void RestoreRandState();

// While it lives, draws leave the live generator and the calling thread's C runtime
// numbers as they were: work that draws as many numbers as other threads make it wait (a
// walk played headless until its loaders are done) changes nothing the run draws after it.
class KeptRandState {
public:
    KeptRandState();
    ~KeptRandState();
    KeptRandState(const KeptRandState&) = delete;
    KeptRandState& operator=(const KeptRandState&) = delete;

private:
    MersenneTwister live_;
    std::uint32_t crt_;
};

}  // namespace Fw
