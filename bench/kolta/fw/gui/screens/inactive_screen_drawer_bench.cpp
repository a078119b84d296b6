// convert_to_grey of a 1024 x 768 screen picture beside memcpy of its bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "kolta/fw/gui/anchor.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/gui/screens/inactive_screen_drawer.h"

namespace {

void BM_ConvertToGrey1024x768(benchmark::State& state) {
    Fw::MemoryImage picture;
    picture.Create(1024, 768);
    std::uint32_t* bits = picture.GetBits();
    const std::size_t count = 1024u * 768u;
    for (std::size_t i = 0; i < count; ++i) bits[i] = 0xFF000000u | std::uint32_t(i * 2654435761u) >> 8;
    std::vector<std::uint32_t> copy(count);
    gui_bench::run_against_anchor(
        state, [&] { kolta::fw::convert_to_grey(picture); },
        [&] {
            std::memcpy(copy.data(), bits, count * 4);
            benchmark::DoNotOptimize(copy.data());
        });
}
BENCHMARK(BM_ConvertToGrey1024x768);

}  // namespace
