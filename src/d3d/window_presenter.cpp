#include "d3d/window_presenter.h"

#include <cstring>

#include "platform/window_system.h"

namespace kolta::g::d3d {

WindowPresenter::WindowPresenter(platform::WindowSystem& windows, platform::WindowHandle window)
    : windows_(windows), window_(window) {}

void WindowPresenter::present(const uint32_t* pixels, int width, int height, int pitch) {
    present_rows(pixels, width, height, pitch, 0, height);
}

void WindowPresenter::present_rows(const uint32_t* pixels, int width, int height, int pitch, int first_row,
                                   int end_row) {
    if (!pixels || width <= 0 || height <= 0 || pitch < width * 4)
        return;
    const uint32_t* rows = pixels;
    if (pitch != width * 4) {
        packed_.resize(size_t(width) * size_t(height));
        const auto* bytes = reinterpret_cast<const uint8_t*>(pixels);
        for (int y = 0; y < height; ++y)
            std::memcpy(packed_.data() + size_t(y) * size_t(width), bytes + size_t(y) * size_t(pitch),
                        size_t(width) * 4);
        rows = packed_.data();
    }
    if (!windows_.present_rows(window_, rows, width, height, first_row, end_row))
        ++failed_;
}

}  // namespace kolta::g::d3d
