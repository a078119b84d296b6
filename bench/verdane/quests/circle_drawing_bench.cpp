// A hundred arcs of 90 degrees and a hundred circles of radius 50 drawn into a memory
// image through the circle helpers, beside the same lines, computed beforehand, drawn
// through the graphics (x_anchor): what the helpers add to the drawing itself.
#include <benchmark/benchmark.h>

#include <vector>

#include "anchor.h"
#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "framework/images/memory_image.h"
#include "verdane/quests/circle_drawing.h"

namespace {

using namespace kolta::verdane;

// Records the lines the helpers draw, to replay them as the anchor.
class LineRecorder : public Fw::MemoryImage {
public:
    struct Line {
        int x1, y1, x2, y2;
        bool smooth;
    };
    void DrawLine(double x1, double y1, double x2, double y2, const Fw::Color&, int32_t) override {
        lines.push_back({int(x1), int(y1), int(x2), int(y2), false});
    }
    void DrawSmoothLine(double x1, double y1, double x2, double y2, const Fw::Color&, int32_t) override {
        lines.push_back({int(x1), int(y1), int(x2), int(y2), true});
    }
    std::vector<Line> lines;
};

void draw_all(Fw::Graphics& g) {
    for (int i = 0; i < 100; ++i) {
        const float x = 60.0f + static_cast<float>((i * 37) % 900), y = 60.0f + static_cast<float>((i * 53) % 640);
        draw_arc(g, {x, y}, 40.0f, static_cast<float>(i % 360), static_cast<float>(i % 360 + 90));
        draw_circle(g, static_cast<int>(x), static_cast<int>(y), 50);
    }
}

void BM_ArcsAndCirclesDrawn(benchmark::State& state) {
    LineRecorder recorder;
    recorder.Create(1024, 768);
    {
        Fw::Graphics g(&recorder);
        draw_all(g);
    }
    Fw::MemoryImage target;
    target.Create(1024, 768);
    Fw::Graphics g(&target);
    g.SetColor(Fw::Color(255, 255, 255, 255));
    bench::run_against_anchor_cpu(
        state, [&] { draw_all(g); },
        [&] {
            for (const auto& l : recorder.lines) {
                if (l.smooth)
                    g.DrawSmoothLine(l.x1, l.y1, l.x2, l.y2);
                else
                    g.DrawLine(l.x1, l.y1, l.x2, l.y2);
            }
        });
    state.counters["lines"] = static_cast<double>(recorder.lines.size());
}
BENCHMARK(BM_ArcsAndCirclesDrawn)->UseManualTime();

}  // namespace
