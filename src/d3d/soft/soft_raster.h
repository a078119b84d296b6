#pragma once
// The software device's drawing pipeline: vertex fetch and transform, clipping,
// rasterisation by the top-left rule, texture stages, alpha test, fog and blending.
// Internal to the software device.
#include <cstdint>

#include "d3d/soft/soft_resources.h"

namespace kolta::g::d3d::soft {

// The fewest pixels a frame covers for its drawing to be shared out over threads: about
// a tenth of a millisecond of drawing (a full-screen clear and a layer over it at
// 1024x768). A frame's clears count: each band clears its rows just before it draws
// into them, while they are in that thread's cache.
inline constexpr int64_t kPoolMinFramePixels = 1024 * 1024;

struct RasterState {
    DWORD render[256] = {};
    DWORD stage[8][33] = {};
    DWORD sampler[8][14] = {};
    SoftTexture* texture[8] = {};
    D3DMATRIX world, view, projection;
    D3DMATRIX texture_transform[8];
    D3DVIEWPORT9 viewport;
    RECT scissor;
    DWORD fvf = 0;
    SoftSurface* target = nullptr;
    // Not device state: threads a large draw may use, and the span kernels (tests
    // switch them off to compare with the general path). Kept across set_defaults.
    int workers = 1;
    bool fast_paths = true;
    // Frames covering fewer pixels stay on the calling thread.
    int64_t pool_min_pixels = kPoolMinFramePixels;
    // A number no other state of any device has had: changed (changed()) with every value
    // a draw's pipeline is made from, so that draws between two changes share one pipeline.
    uint64_t serial = 0;

    RasterState();
    void changed();
    // The state a device starts with and returns to on Reset.
    void set_defaults(bool depth_buffer);
};

// Fills rect (already clipped to the target) of target with the stored word of a
// 32-bit format or the encoded pixel of a 16-bit one.
void fill_rect(SoftSurface& target, const RECT& rect, uint32_t word);

// Copies source_rect of source into destination_rect of destination, scaling with point
// or linear filtering; a large copy is shared out over workers threads.
void stretch_copy(SoftSurface& source, const RECT& source_rect, SoftSurface& destination,
                  const RECT& destination_rect, bool linear, int workers = 1);

// How many horizontal bands a draw covering rows of the given height, and about pixels
// pixels in all, is cut into for workers threads (1: not cut).
int band_count(int workers, int64_t rows, int64_t pixels);

// The same for a whole recorded frame: below min_pixels handing the frame over costs
// what the threads save, so the frame stays on one thread.
int frame_band_count(int workers, int64_t rows, int64_t pixels, int64_t min_pixels);

}  // namespace kolta::g::d3d::soft
