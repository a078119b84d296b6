#pragma once
// The presenter that shows a software device's frames in a window of the platform's
// window system. The application opens the window; the Direct3D interface hands this
// presenter to the software system object (SoftApi::set_presenter) before it makes the
// device on that window. It keeps the frame the window shows and sends only the
// rectangles in which the next one differs: a frame the window already shows is not
// sent at all, and a moving pointer costs the window the rectangles it crosses.
#include <memory>
#include <vector>

#include "d3d/presenter.h"
#include "platform/win_messages.h"
#include "platform/window_system.h"

namespace kolta::g::d3d {

// The rectangles in which frame differs from shown (both width x height, rows contiguous)
// among rows [first_row, end_row): whole bands of rows cut where columns of tiles stop
// differing, then joined downwards where that costs little; none when the two are the same.
// update_shown (shown itself, writable): each row that differs is copied into it as soon as
// it is compared, while it is in the cache, so that shown is frame afterwards.
std::vector<platform::Rect> changed_rects(const uint32_t* shown, const uint32_t* frame, int width, int height,
                                          int first_row, int end_row, uint32_t* update_shown = nullptr);

class WindowPresenter final : public Presenter {
public:
    // The window system must outlive the presenter; a window that is gone makes
    // present a no-op, as does the dummy video driver (it has no screen to show on).
    WindowPresenter(platform::WindowSystem& windows, platform::WindowHandle window);

    void present(const uint32_t* pixels, int width, int height, int pitch) override;
    void present_rows(const uint32_t* pixels, int width, int height, int pitch, int first_row,
                      int end_row) override;
    // Sent whole, neither compared nor kept: the frame after it, unless renewed too, is sent
    // as the rectangles the device drew (present_drawn), else whole, and kept from then on.
    void present_renewed(const uint32_t* pixels, int width, int height, int pitch) override;
    void present_drawn(const uint32_t* pixels, int width, int height, int pitch, int first_row, int end_row,
                       const RECT* drawn, int count) override;

    platform::WindowHandle window() const { return window_; }
    // Frames the window system refused (no window, no surface).
    int failed_frames() const { return failed_; }
    // Frames sent to the window, and frames found the same as the one it shows (not sent).
    int frames_sent() const { return sent_; }
    int frames_same() const { return same_; }
    // The next frame is sent whole (the window lost what it showed).
    void forget_shown() {
        shown_.clear();
        window_shows_last_ = false;
    }

private:
    // The frame, which differs from the copy kept of what the window shows only within the
    // drawn rectangles: those of their rows that differ are sent and kept.
    void present_within(const uint32_t* pixels, int width, int height, int pitch, const RECT* drawn, int count);
    // Sends the changed rectangles of the frame (counted as the same frame when there are
    // none); a refusal leaves what the window shows unknown.
    void send_rects(const uint32_t* rows, int width, int height, const std::vector<platform::Rect>& rects);
    // pixels with rows one after the other (packed_ when the pitch is wider).
    const uint32_t* contiguous(const uint32_t* pixels, int width, int height, int pitch);

    platform::WindowSystem& windows_;
    platform::WindowHandle window_;
    std::vector<uint32_t> packed_;  // rows made contiguous when the pitch is wider
    std::vector<uint32_t> shown_;   // what the window shows, empty when unknown
    int shown_width_ = 0, shown_height_ = 0;
    bool window_shows_last_ = false;  // the frame last sent, renewed, not kept in shown_
    int failed_ = 0;
    int sent_ = 0;
    int same_ = 0;
};

}  // namespace kolta::g::d3d
