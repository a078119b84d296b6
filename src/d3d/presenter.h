#pragma once
// Where a software device's finished frames go. The window presenter lives with the
// platform layer; headless runs and tests use the null presenter or a recording one.
#include <cstdint>

#include "d3d/d3d9_types.h"

namespace kolta::g::d3d {

class Presenter {
public:
    virtual ~Presenter() = default;
    // pixels: rows of 32-bit 0xAARRGGBB words (alpha not meaningful), pitch in bytes.
    // Called on the presenting thread; the pixels are valid only during the call.
    virtual void present(const uint32_t* pixels, int width, int height, int pitch) = 0;
    // The same, knowing that only rows [first_row, end_row) may differ from the frame
    // presented before (none: that frame again, to be shown anew).
    virtual void present_rows(const uint32_t* pixels, int width, int height, int pitch, int first_row, int end_row) {
        (void)first_row;
        (void)end_row;
        present(pixels, width, height, pitch);
    }
    // The same, knowing that the device drew the whole frame again under commands that differ
    // from those of the frame before over all of it: it is taken to differ everywhere.
    virtual void present_renewed(const uint32_t* pixels, int width, int height, int pitch) {
        present_rows(pixels, width, height, pitch, 0, height);
    }
    // present_rows, knowing moreover that the frame differs from the one presented before only
    // within the count rectangles drawn (which lie within those rows).
    virtual void present_drawn(const uint32_t* pixels, int width, int height, int pitch, int first_row, int end_row,
                               const RECT* drawn, int count) {
        (void)drawn;
        (void)count;
        present_rows(pixels, width, height, pitch, first_row, end_row);
    }
};

class NullPresenter final : public Presenter {
public:
    void present(const uint32_t*, int, int, int) override {}
};

}  // namespace kolta::g::d3d
