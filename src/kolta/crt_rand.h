#pragma once
// The classic C runtime random generator: state = state * 214013 + 2531011,
// result = (state >> 16) & 0x7FFF. Wherever the game draws rand()-style numbers
// (0..32767) it uses these, so that a recorded demo replays the same sequence.
// Each thread has its own state, seeded with 1, as the runtime the game was made for.
#include <cstdint>

namespace kolta {

constexpr int crt_rand_max = 0x7FFF;

void crt_srand(unsigned int seed);
int crt_rand();
// The calling thread's state, which crt_srand takes back.
std::uint32_t crt_rand_state();

}  // namespace kolta
