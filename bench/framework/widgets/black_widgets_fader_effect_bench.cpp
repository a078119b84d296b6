// A frame of 20 widgets drawn on the software device with the black fader installed
// before the frontmost one; the anchor is the same frame without the effect.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "anchor.h"
#include "framework/fakes.h"
#include "framework/images/graphics.h"
#include "framework/render/d3d_interface.h"
#include "framework/render/d3d_screen_image.h"
#include "framework/widgets/black_widgets_fader_effect.h"
#include "framework/widgets/widget_manager.h"

namespace {

class Tile : public Fw::Widget {
public:
    explicit Tile(int index) : color_(40 + 10 * index, 200 - 8 * index, 90) {
        Resize(20 + 28 * (index % 10), 20 + 120 * (index / 10), 120, 96);
    }
    void Draw(Fw::Graphics* g) override {
        g->SetColor(color_);
        g->FillRect(0, 0, mWidth, mHeight);
        g->SetColor(Fw::Color(255, 255, 255, 160));
        g->DrawRect(0, 0, mWidth - 1, mHeight - 1);
    }

private:
    Fw::Color color_;
};

struct Scene {
    Scene() {
        host.width_ = 640;
        host.height_ = 480;
        d3d = host.GetD3DInterface();
        attached = d3d->AttachWindow(1, false);
        manager.SetMouseRects(Fw::Rect{0, 0, 640, 480}, Fw::Rect{0, 0, 640, 480});
        for (int i = 0; i < 20; ++i) {
            tiles.push_back(std::make_unique<Tile>(i));
            manager.AddWidget(tiles.back().get());
        }
    }
    ~Scene() {
        manager.SetWidgetsFader(nullptr, nullptr);
        manager.RemoveAllWidgets();
    }
    void frame() {
        Fw::Graphics g(d3d->GetScreenImage());
        manager.DrawWidgetsTo(&g);
        d3d->FinishFrame();
    }

    fw_test::WindowedHost host;
    Fw::D3DInterface* d3d = nullptr;
    bool attached = false;
    Fw::WidgetManager manager{&host};
    std::vector<std::unique_ptr<Tile>> tiles;
};

void BM_FrameWithFader(benchmark::State& state) {
    Scene scene;
    if (!scene.attached) {
        state.SkipWithError("no device");
        return;
    }
    auto effect = std::make_shared<Fw::BlackWidgetsFaderEffect>();
    bench::run_against_anchor(
        state,
        [&] {
            scene.manager.SetWidgetsFader(scene.tiles.back().get(), effect);
            scene.frame();
        },
        [&] {
            scene.manager.SetWidgetsFader(nullptr, nullptr);
            scene.frame();
        });
}
BENCHMARK(BM_FrameWithFader)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
