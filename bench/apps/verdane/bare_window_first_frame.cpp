// bare_window_first_frame: shows one frame in a bare SDL window of the game's size and
// prints the wall clock in milliseconds when it was shown: the yardstick beside which the
// running-game benchmark prints the game's own first frame.
// bare_window_first_frame --still SECONDS: presents one still texture in such a window for
// that long instead and prints the frames presented: the yardstick of the game at rest.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/sdl_soft_bench.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--still") == 0) {
        const int frames = platform::present_still_sdl_texture(1024, 768, std::atoi(argv[2]));
        if (frames == 0) {
            std::fprintf(stderr, "bare_window_first_frame: SDL presented no texture\n");
            return 1;
        }
        std::printf("%d\n", frames);
        return 0;
    }
    const long long shown = platform::show_bare_sdl_window_frame(1024, 768);
    if (shown == 0) {
        std::fprintf(stderr, "bare_window_first_frame: SDL showed no window\n");
        return 1;
    }
    std::printf("%lld\n", shown / 1000000);
    return 0;
}
