// Found items flying into their names beside the same pictures drawn still; the counter
// x_anchor is the flights' frame time divided by the still frame's.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "anchor.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/render/d3d_interface.h"
#include "framework/render/d3d_screen_image.h"
#include "fw_game/image_renderable.h"
#include "fw_game/lw_engine/objects/renderables/take_renderables.h"
#include "software_screen.h"

namespace {

using namespace kolta::fw_game::lw_engine;

constexpr int kFlights = 20;
constexpr int kSide = 96;
constexpr float kFrame = 1.0f / 60.0f;

std::shared_ptr<Fw::MemoryImage> item_picture(int index) {
    std::vector<uint32_t> bits(size_t(kSide) * size_t(kSide));
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int dx = x - kSide / 2, dy = y - kSide / 2;
            const bool inside = dx * dx + dy * dy < (kSide / 2) * (kSide / 2);
            bits[size_t(y) * kSide + size_t(x)] = inside ? 0xFF000000u | uint32_t(index * 0x0B1D3F) : 0;
        }
    return bench::picture_of(bits, kSide, kSide);
}

kolta::math::Point2<int> lying_at(int index) { return {40 + (index * 197) % 880, 200 + (index * 131) % 460}; }

// A flight of item index towards its name in the list panel at the bottom; a flight that
// has landed starts again, so that twenty are always on the way.
std::shared_ptr<TakeObjectRenderable> flight(const std::shared_ptr<Fw::MemoryImage>& picture, int index) {
    return std::make_shared<TakeObjectRenderable>(picture, lying_at(index),
                                                  kolta::math::Point2<int>{40 + (index % 10) * 95, 700 + (index / 10) * 30},
                                                  kolta::math::Dimensions2<int>{60, 24}, 0);
}

// Twenty flights updated and drawn per 1024 x 768 frame on the software device, beside
// the twenty pictures drawn still where they lay.
void BM_TakeFlights20PerFrame(benchmark::State& state) {
    bench::SoftwareScreen screen(state, "TakeFlightsBench");
    Fw::D3DInterface* d3d = screen.device();
    if (!d3d) return;
    std::vector<std::shared_ptr<Fw::MemoryImage>> pictures;
    std::vector<std::shared_ptr<TakeObjectRenderable>> flights;
    std::vector<std::shared_ptr<kolta::fw_game::ImageRenderable>> still;
    for (int i = 0; i < kFlights; ++i) {
        pictures.push_back(item_picture(i + 1));
        // Started at different moments, so that pulses and whirls mix in every frame.
        flights.push_back(flight(pictures.back(), i));
        for (int step = 0; step < i * 4; ++step) flights.back()->update(kFrame);
        still.push_back(std::make_shared<kolta::fw_game::ImageRenderable>(pictures.back(), 0));
        still.back()->set_position(lying_at(i));
    }
    auto fly = [&] {
        Fw::Graphics graphics(d3d->GetScreenImage());
        for (int i = 0; i < kFlights; ++i) {
            flights[size_t(i)]->update(kFrame);
            if (flights[size_t(i)]->is_finished()) flights[size_t(i)] = flight(pictures[size_t(i)], i);
            flights[size_t(i)]->render(graphics);
        }
        d3d->PresentWithCursor();
    };
    auto stand = [&] {
        Fw::Graphics graphics(d3d->GetScreenImage());
        for (const auto& picture : still) picture->render(graphics);
        d3d->PresentWithCursor();
    };
    for (int i = 0; i < 3; ++i) {  // textures made, buffers grown
        fly();
        stand();
    }
    bench::run_against_anchor(state, fly, stand);
    state.SetItemsProcessed(state.iterations() * kFlights);
    flights.clear();
    still.clear();
}
BENCHMARK(BM_TakeFlights20PerFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
