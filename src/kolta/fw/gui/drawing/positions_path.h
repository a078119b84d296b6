#pragma once
// An ordered list of integer screen positions, and a mover that carries a point along
// one at a constant speed, segment by segment, forward or backward, once or in a loop.
// A path can be read out of a picture: every pixel that is not transparent black is a
// position, ordered by the pixels' values.
#include <functional>
#include <memory>

#include "kolta/math/point2.h"

namespace Fw {
class Image;
}

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::fw {

class PositionsPath {
public:
    struct PixelPoint {
        std::uint32_t value = 0;
        math::Point2<int> point;
    };
    // True when the first pixel goes before the second.
    using Order = std::function<bool(const PixelPoint&, const PixelPoint&)>;
    // Smaller pixel values first.
    static bool default_order(const PixelPoint& a, const PixelPoint& b) { return a.value < b.value; }

    PositionsPath();
    explicit PositionsPath(Fw::Image* picture, const Order& order = default_order);
    PositionsPath(const PositionsPath& other);
    PositionsPath& operator=(const PositionsPath& other);
    ~PositionsPath();

    void load_from_image(Fw::Image* picture, const Order& order = default_order);

    std::size_t size() const;
    bool empty() const;
    // An index past the end is reported and thrown as a std::runtime_error.
    math::Point2<int>& position(unsigned index);
    const math::Point2<int>& position(unsigned index) const;

    void add(const math::Point2<int>& point);
    void append(const math::Point2<int>* points, std::size_t count);
    void push_front(const math::Point2<int>& point);
    void clear();

    void mirror_x();
    void mirror_y();
    void translate(const math::Point2<int>& offset);
    void rotate(float angle, const math::Point2<int>& centre);
    void scale(float sx, float sy, const math::Point2<int>& centre);
    // Every position inside the rectangle, borders included; true for an empty path.
    bool inside(int x, int y, int w, int h) const;

    int width() const;
    int height() const;

    void save(io::OStream& stream) const;
    // A short or damaged stream fails it and leaves the path as it was.
    void load(io::IStream& stream);

private:
    struct Data;
    std::unique_ptr<Data> d_;
};

class PositionsPathMover {
public:
    explicit PositionsPathMover(const PositionsPath& path);
    ~PositionsPathMover();
    PositionsPathMover(const PositionsPathMover&) = delete;
    PositionsPathMover& operator=(const PositionsPathMover&) = delete;

    // Throws the path's error on an empty path.
    void start(bool reverse);
    void update(float dt);
    void finish();

    void set_speed(float speed);
    float speed() const;
    void set_loop(bool loop);
    const math::Point2<float>& position() const;
    bool finished() const;
    bool reversed() const;
    float progress() const;
    // The index after the current one in the moving direction; -1 at the end of a
    // path that does not loop.
    int next_index() const;

private:
    bool prepare_segment();
    float place_on_segment();

    struct Data;
    std::unique_ptr<Data> d_;
};

}  // namespace kolta::fw
