#include "kolta/fw_helpers/rand.h"

#include "kolta/crt_rand.h"

namespace Fw {

void MersenneTwister::Seed(std::uint32_t seed) {
    if (seed == 0) seed = default_seed;
    state_[0] = seed;
    for (int i = 1; i < state_size; ++i) {
        state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
    }
    index_ = state_size;
}

void MersenneTwister::regenerate() {
    constexpr std::uint32_t upper = 0x80000000u;
    constexpr std::uint32_t lower = 0x7FFFFFFFu;
    for (int i = 0; i < state_size; ++i) {
        const std::uint32_t y = (state_[i] & upper) | (state_[(i + 1) % state_size] & lower);
        state_[i] = state_[(i + 397) % state_size] ^ (y >> 1) ^ ((y & 1) ? 0x9908B0DFu : 0u);
    }
    index_ = 0;
}

std::uint32_t MersenneTwister::Next() {
    if (index_ >= state_size) regenerate();
    std::uint32_t y = state_[index_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y & 0x7FFFFFFFu;
}

namespace {

struct RandState {
    MersenneTwister live;
    MersenneTwister saved;
};

// Made on first use, so that other start-up objects may draw numbers already.
RandState& rand_state() {
    static RandState state;
    return state;
}

// A section holds for the thread that entered it (the main thread's drawing): a worker
// that draws meanwhile (a scene built on a loading thread) takes its own C runtime
// numbers and never touches the seeded generator under the main thread's hands.
thread_local std::int32_t deterministic_sections = 0;

}  // namespace

int Rand() {
    if (deterministic_sections == 0) return kolta::crt_rand();
    return static_cast<int>(rand_state().live.Next());
}

void SeedRand(std::uint32_t seed) { rand_state().live.Seed(seed); }

void SetRandAllowed(bool allowed) {
    if (!allowed) {
        ++deterministic_sections;
    } else if (deterministic_sections > 0) {
        --deterministic_sections;
    }
}

void SaveRandState() {
    RandState& s = rand_state();
    s.saved = s.live;
}

void RestoreRandState() {
    RandState& s = rand_state();
    s.live = s.saved;
}

KeptRandState::KeptRandState() : live_(rand_state().live), crt_(kolta::crt_rand_state()) {}

KeptRandState::~KeptRandState() {
    rand_state().live = live_;
    kolta::crt_srand(crt_);
}

}  // namespace Fw
