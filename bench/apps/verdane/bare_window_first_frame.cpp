// bare_window_first_frame: shows one frame in a bare SDL window of the game's size and
// prints the wall clock in milliseconds when it was shown: the yardstick beside which the
// running-game benchmark prints the game's own first frame.
#include <cstdio>

#include "platform/sdl/sdl_soft_bench.h"

int main() {
    const long long shown = platform::show_bare_sdl_window_frame(1024, 768);
    if (shown == 0) {
        std::fprintf(stderr, "bare_window_first_frame: SDL showed no window\n");
        return 1;
    }
    std::printf("%lld\n", shown / 1000000);
    return 0;
}
