#pragma once
// The presenter that shows a software device's frames in a window of the platform's
// window system. The application opens the window; the Direct3D interface hands this
// presenter to the software system object (SoftApi::set_presenter) before it makes the
// device on that window.
#include <memory>
#include <vector>

#include "d3d/presenter.h"
#include "platform/win_messages.h"

namespace platform {
class WindowSystem;
}

namespace kolta::g::d3d {

class WindowPresenter final : public Presenter {
public:
    // The window system must outlive the presenter; a window that is gone makes
    // present a no-op, as does the dummy video driver (it has no screen to show on).
    WindowPresenter(platform::WindowSystem& windows, platform::WindowHandle window);

    void present(const uint32_t* pixels, int width, int height, int pitch) override;
    void present_rows(const uint32_t* pixels, int width, int height, int pitch, int first_row,
                      int end_row) override;

    platform::WindowHandle window() const { return window_; }
    // Frames the window system refused (no window, no surface).
    int failed_frames() const { return failed_; }

private:
    platform::WindowSystem& windows_;
    platform::WindowHandle window_;
    std::vector<uint32_t> packed_;  // rows made contiguous when the pitch is wider
    int failed_ = 0;
};

}  // namespace kolta::g::d3d
