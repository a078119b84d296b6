#pragma once
// Frame animations drawn one frame at a time out of a single image: for every frame
// index, the rectangle of the image to draw and the shift that puts it where a full-size
// frame would stand. A regular grid cuts the image into equal cells; optimized data,
// read from the animation's "_anim.dat" file, packs frames of different sizes.
#include <cstdint>
#include <string>
#include <vector>

#include "kolta/math/point2.h"

namespace Fw {
class Image;
}
namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::fw {

struct AnimationFrame {
    int32_t offset_x = 0;
    int32_t offset_y = 0;
    // Right and bottom are exclusive.
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool operator==(const AnimationFrame&) const = default;
};

class AnimationData {
public:
    virtual ~AnimationData() = default;
    virtual int32_t frame_count() const = 0;
    // Width and height of one cell of the animation.
    virtual math::Point2<int32_t> frame_size() const = 0;
    // An index outside the frames gives the all-zero frame.
    virtual const AnimationFrame& frame(int32_t index) const = 0;
};

// The frames and the size of a frame, shared by both kinds of data.
class AnimationFrames : public AnimationData {
public:
    int32_t frame_count() const override { return int32_t(frames_.size()); }
    math::Point2<int32_t> frame_size() const override { return size_; }
    const AnimationFrame& frame(int32_t index) const override;

    const std::vector<AnimationFrame>& frames() const { return frames_; }

protected:
    std::vector<AnimationFrame> frames_;
    math::Point2<int32_t> size_;
};

class AnimationRegularData : public AnimationFrames {
public:
    // The image's own grid of columns across and rows down.
    explicit AnimationRegularData(const Fw::Image& image);
    AnimationRegularData(math::Point2<int32_t> size, math::Point2<int32_t> counts);

    // Frames run down each column first: index = column * rows + row. The remainder of a
    // size that the counts do not divide stays outside every frame.
    void build_grid(int32_t width, int32_t height, int32_t columns, int32_t rows);
};

class AnimationOptimizedData : public AnimationFrames {
public:
    AnimationOptimizedData() = default;

    // Reads an "_anim.dat" file through the paks; false when it is missing, cannot be
    // opened, or is damaged (the data is then empty).
    [[nodiscard]] bool load(const std::string& path);
    // False when the file cannot be written.
    [[nodiscard]] bool save(const std::string& path) const;

    // The file's body on a stream (after the stream header).
    [[nodiscard]] bool read(io::IStream& stream);
    void write(io::OStream& stream) const;

    void set_frames(std::vector<AnimationFrame> frames, math::Point2<int32_t> size);
};

}  // namespace kolta::fw
