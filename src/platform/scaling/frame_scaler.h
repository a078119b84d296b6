#pragma once
// The frame scaled into a desktop-sized picture: as large as fits with its aspect kept,
// centred between black bars, smoothed (bilinear, texel centres on pixel centres). It is
// drawn a rectangle at a time, so that a frame that changed a little costs a little; any
// rectangle drawn alone comes out as the same pixels as the whole picture drawn at once.
// Pixels are 0xAARRGGBB words; the picture's alpha comes out opaque. Main thread only.
#include <cstdint>
#include <vector>

#include "platform/window_system.h"

namespace platform {

class FrameScaler {
public:
    // The frame's and the picture's sizes; nothing is drawn where either is empty.
    void set_sizes(int frame_width, int frame_height, int picture_width, int picture_height);
    int frame_width() const { return frame_width_; }
    int frame_height() const { return frame_height_; }
    int picture_width() const { return picture_width_; }
    int picture_height() const { return picture_height_; }

    // Where the frame lands in the picture.
    Rect shown() const { return shown_; }
    // The part of the picture that a change inside the frame's rectangle can change
    // (empty when the rectangle misses the frame).
    Rect picture_rect(const Rect& frame_rect) const;
    // The frame's point under the picture's point (outside the frame where the point is
    // over a bar), as the pointer's events are mapped.
    void to_frame(int x, int y, int& frame_x, int& frame_y) const;

    // The picture's rectangle `area` from the frame (the bars where it covers them);
    // `picture_pitch` in bytes.
    void draw(const std::uint32_t* frame, std::uint32_t* picture, int picture_pitch, const Rect& area);

private:
    // The two source texels and the second's weight (0..256) for each picture column or
    // row inside the shown part.
    struct Taps {
        std::vector<int> first;
        std::vector<std::uint16_t> weight;
        // (weight << 16) | (256 - weight), as the row kernels take it.
        std::vector<std::uint32_t> pair_weight;
    };
    static void make_taps(Taps& taps, int source, int shown);
    void scale_row(const std::uint32_t* source_row, std::uint32_t* out, int left, int right) const;

    int frame_width_ = 0, frame_height_ = 0;
    int picture_width_ = 0, picture_height_ = 0;
    Rect shown_;
    Taps columns_, rows_;
    // Two frame rows scaled across: the rows under a picture row and the next.
    std::vector<std::uint32_t> upper_, lower_;
};

}  // namespace platform
