#include "kolta/crt_rand.h"

namespace kolta {
namespace {
thread_local std::uint32_t crt_state = 1;
}

void crt_srand(unsigned int seed) { crt_state = seed; }

std::uint32_t crt_rand_state() { return crt_state; }

int crt_rand() {
    crt_state = crt_state * 214013u + 2531011u;
    return static_cast<int>((crt_state >> 16) & 0x7FFF);
}

}  // namespace kolta
