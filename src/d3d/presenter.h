#pragma once
// Where a software device's finished frames go. The window presenter lives with the
// platform layer; headless runs and tests use the null presenter or a recording one.
#include <cstdint>

namespace kolta::g::d3d {

class Presenter {
public:
    virtual ~Presenter() = default;
    // pixels: rows of 32-bit 0xAARRGGBB words (alpha not meaningful), pitch in bytes.
    // Called on the presenting thread; the pixels are valid only during the call.
    virtual void present(const uint32_t* pixels, int width, int height, int pitch) = 0;
};

class NullPresenter final : public Presenter {
public:
    void present(const uint32_t*, int, int, int) override {}
};

}  // namespace kolta::g::d3d
