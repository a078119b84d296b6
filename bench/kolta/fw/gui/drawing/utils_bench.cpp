// draw_image_alpha of a 256 x 256 picture beside the drawing context's own DrawImage of
// the same picture at the same place.
#include <benchmark/benchmark.h>

#include "kolta/fw/gui/anchor.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/gui/drawing/utils.h"

namespace {

std::unique_ptr<Fw::MemoryImage> filled(int size, uint32_t argb) {
    auto image = std::make_unique<Fw::MemoryImage>();
    image->Create(size, size);
    uint32_t* bits = image->GetBits();
    for (int i = 0; i < size * size; ++i) bits[i] = argb;
    image->OnBitsChanged();
    return image;
}

void BM_DrawImageAlpha256(benchmark::State& state) {
    auto target = filled(512, 0xFF203040u);
    auto picture = filled(256, 0x80C08040u);
    Fw::Graphics g(target.get());
    gui_bench::run_against_anchor(
        state, [&] { kolta::fw::draw_image_alpha(picture.get(), &g, 100, 100, 0.75f); },
        [&] { g.DrawImage(picture.get(), 100, 100); });
}
BENCHMARK(BM_DrawImageAlpha256);

}  // namespace
