// The custom cursor drawn over a 1024 x 768 screen image, beside a plain blit of the same
// 32 x 32 picture at the same point (printed as x_anchor).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "anchor.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "verdane/game/app/cursor_manager.h"
#include "verdane/game/app/vd_resource_manager.h"

namespace {

using namespace kolta::verdane;

struct Host : CursorHost {
    int number = 0;
    int framework_cursor() const override { return number; }
    void set_framework_cursor(int n) override { number = n; }
    bool left_button_down() const override { return false; }
    void push_group(const std::string&) override {}
    void pop_group() override {}
    void unload_group(const std::string&) override {}
};

void BM_CursorDraw(benchmark::State& state) {
    auto picture = std::make_shared<Fw::MemoryImage>();
    picture->Create(32, 32);
    auto screen = std::make_shared<Fw::MemoryImage>();
    screen->Create(1024, 768);
    VDResourceManager::Backend backend;
    backend.image = [&](const std::string&) -> std::shared_ptr<Fw::Image> { return picture; };
    backend.animation = [](const std::string&) { return nullptr; };
    backend.find_files = [](const std::string&) { return std::vector<std::string>{}; };
    VDResourceManager resources(backend);
    Host host;
    CursorManager cursors(host, resources);
    cursors.set_enabled(true);
    cursors.set_position({500, 400});
    Fw::Graphics g(screen.get());
    bench::run_against_anchor_cpu(
        state, [&] { cursors.draw_cursor(g); }, [&] { g.DrawImage(picture.get(), 500, 400); });
}
BENCHMARK(BM_CursorDraw)->UseManualTime();

}  // namespace
