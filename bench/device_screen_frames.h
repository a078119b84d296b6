#pragma once
// Frames drawn as the game draws them: into the software device's screen through the
// drawing context, then presented, all on the calling thread (the device given one worker,
// as DeviceHalfAlphaFill is), so that a frame's time compares with the device's own fill.
// Each frame opens with the clear the frame end leaves; the device draws again only what
// differs from the last frame, so a benchmark alternates between two frames that differ
// everywhere (as the anchor alternates its colour).
#include <benchmark/benchmark.h>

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
        : screen_(state, name, width, height) {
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

private:
    SoftwareScreen screen_;
};

}  // namespace bench
