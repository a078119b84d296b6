#include "kolta/fw/animation_data.h"


#include "framework/images/image.h"
#include "framework/paks/pak_files.h"
#include "framework/paks/pak_stream.h"
#include "kolta/file.h"
#include "kolta/io/fstream.h"
#include "kolta/io/stream.h"

namespace kolta::fw {
namespace {

// The count that announces a count in the next field.
constexpr int32_t kCountMarker = -2;
// Flag byte, rectangle and offset.
constexpr uint64_t kFrameRecordSize = 1 + 4 * 4 + 2 * 4;

}  // namespace

const AnimationFrame& AnimationFrames::frame(int32_t index) const {
    static const AnimationFrame zero;
    if (index < 0 || size_t(index) >= frames_.size()) return zero;
    return frames_[size_t(index)];
}

AnimationRegularData::AnimationRegularData(const Fw::Image& image) {
    build_grid(image.GetWidth(), image.GetHeight(), image.mNumCols, image.mNumRows);
}

AnimationRegularData::AnimationRegularData(math::Point2<int32_t> size, math::Point2<int32_t> counts) {
    build_grid(size.x, size.y, counts.x, counts.y);
}

void AnimationRegularData::build_grid(int32_t width, int32_t height, int32_t columns, int32_t rows) {
    frames_.clear();
    // An image without a grid (no columns or rows) has no frames rather than a division by zero.
    if (columns <= 0 || rows <= 0) {
        size_ = {0, 0};
        return;
    }
    const int32_t cell_width = width / columns;
    const int32_t cell_height = height / rows;
    size_ = {cell_width, cell_height};
    frames_.reserve(size_t(columns) * size_t(rows));
    for (int32_t c = 0; c < columns; ++c)
        for (int32_t r = 0; r < rows; ++r)
            frames_.push_back(AnimationFrame{0, 0, c * cell_width, r * cell_height, c * cell_width + cell_width,
                                             r * cell_height + cell_height});
}

bool AnimationOptimizedData::load(const std::string& path) {
    if (!pak_exists(path)) return false;
    PakIFStream stream(path);
    if (!stream.file_buf().is_open()) return false;
    return read(stream);
}

bool AnimationOptimizedData::read(io::IStream& stream) {
    frames_.clear();
    size_ = {0, 0};
    uint8_t flag = 0;
    io::read_byte(stream, flag);
    int32_t count = 0;
    stream >> count;
    if (count == kCountMarker) stream >> count;
    // A damaged file must neither allocate for a count it cannot hold nor pass for a good one.
    if (!stream.ok() || count < 0 || !stream.count_fits(uint64_t(count) * kFrameRecordSize)) {
        stream.set_state(io::Stream::failbit);
        return false;
    }
    frames_.reserve(size_t(count));
    for (int32_t i = 0; i < count && stream.ok(); ++i) {
        AnimationFrame& frame = frames_.emplace_back();
        io::read_byte(stream, flag);
        stream >> frame.left >> frame.top >> frame.right >> frame.bottom >> frame.offset_x >> frame.offset_y;
    }
    stream >> size_.x >> size_.y;
    if (!stream.ok()) {
        frames_.clear();
        size_ = {0, 0};
        return false;
    }
    return true;
}

void AnimationOptimizedData::write(io::OStream& stream) const {
    io::write_byte(stream, uint8_t{0});
    stream << int32_t(frames_.size());
    for (const AnimationFrame& frame : frames_) {
        io::write_byte(stream, uint8_t{0});
        stream << frame.left << frame.top << frame.right << frame.bottom << frame.offset_x << frame.offset_y;
    }
    stream << size_.x << size_.y;
}

bool AnimationOptimizedData::save(const std::string& path) const {
    io::OFStream stream(path, kolta::mode::trunc);
    if (!stream.is_open()) return false;
    write(stream);
    stream.close();
    return stream.ok();
}

void AnimationOptimizedData::set_frames(std::vector<AnimationFrame> frames, math::Point2<int32_t> size) {
    frames_ = std::move(frames);
    size_ = size;
}

}  // namespace kolta::fw
