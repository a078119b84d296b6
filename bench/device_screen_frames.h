#pragma once
// Frames drawn as the game draws them: into the software device's screen through the
// drawing context, then presented through the window presenter (to a fake window system
// that keeps no pixels), all on the calling thread (the device given one worker,
// as DeviceHalfAlphaFill is), so that a frame's time compares with the device's own fill.
// Each frame opens with the clear the frame end leaves; the device draws again only what
// differs from the last frame, so a benchmark alternates between two frames that differ
// everywhere (as the anchor alternates its colour).
#include <benchmark/benchmark.h>

#include <ctime>

#include "d3d/device.h"
#include "d3d/soft_device.h"
#include "framework/images/graphics.h"
#include "framework/render/d3d_interface.h"
#include "framework/render/d3d_screen_image.h"
#include "software_screen.h"

namespace bench {

class DeviceScreenFrames {
public:
    DeviceScreenFrames(benchmark::State& state, const char* name, int width, int height)
        : screen_(state, name, width, height), width_(width), height_(height) {
        // The window system's copy of what it is sent is the fake's own, not the game's.
        screen_.app().windows.keep_frames = false;
        Fw::D3DInterface* d3d = screen_.device();
        if (!d3d || !d3d->GetDevice()) return;
        if (auto* soft = dynamic_cast<kolta::g::d3d::soft::SoftDevice*>(d3d->GetDevice()->device()))
            soft->set_worker_count(1);
    }

    bool ready() const { return screen_.device() != nullptr; }

    // One frame: draw(graphics) into the screen, then the present.
    template <class Draw>
    void operator()(Draw&& draw) {
        Fw::D3DInterface* d3d = screen_.device();
        if (!d3d) return;
        {
            Fw::Graphics graphics(d3d->GetScreenImage());
            draw(graphics);
        }
        d3d->PresentWithCursor();
    }

    // A frame of the device's half-alpha fill of the whole screen, drawn the same way (its
    // colour changing from one to the next): what a frame costs that draws no more than the
    // anchor does.
    void fill_frame() {
        color_ ^= 0x010101;
        (*this)([&](Fw::Graphics& g) {
            g.SetColor(Fw::Color((color_ >> 16) & 0xFF, (color_ >> 8) & 0xFF, color_ & 0xFF, 128));
            g.FillRect(0, 0, width_, height_);
        });
    }

private:
    SoftwareScreen screen_;
    int width_, height_;
    int color_ = 0x204060;
};

// Times a frame, the device's own half-alpha fill (x_anchor, as run_against_anchor_cpu)
// and a frame of that fill drawn as the frame is (x_fill_frame) in turn on every
// iteration, on the thread's processor time; the benchmark's time is the frame's. Timed in
// turn, the three see the same load: the ratios move far less from run to run than the times.
template <class Frame, class Anchor>
void run_frames_against_fills(benchmark::State& state, DeviceScreenFrames& screen, Frame&& frame, Anchor&& anchor) {
    const auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    for (int i = 0; i < 3; ++i) screen.fill_frame();
    double frame_seconds = 0, anchor_seconds = 0, fill_frame_seconds = 0;
    for (auto _ : state) {
        const double t0 = now();
        frame();
        const double t1 = now();
        anchor();
        const double t2 = now();
        screen.fill_frame();
        const double t3 = now();
        state.SetIterationTime(t1 - t0);
        frame_seconds += t1 - t0;
        anchor_seconds += t2 - t1;
        fill_frame_seconds += t3 - t2;
    }
    state.counters["x_anchor"] = anchor_seconds > 0 ? frame_seconds / anchor_seconds : 0;
    // The anchor's own time a fill, in milliseconds: it moves with the machine's load.
    state.counters["anchor_ms"] =
        state.iterations() > 0 ? anchor_seconds * 1e3 / static_cast<double>(state.iterations()) : 0;
    state.counters["x_fill_frame"] = fill_frame_seconds > 0 ? frame_seconds / fill_frame_seconds : 0;
}

}  // namespace bench
