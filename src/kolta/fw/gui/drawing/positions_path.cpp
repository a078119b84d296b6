#include "kolta/fw/gui/drawing/positions_path.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "framework/images/memory_image.h"
#include "kolta/exception.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/io/stream.h"

namespace kolta::fw {

namespace {

// Half up, truncated toward zero; values past the int range stop at its ends.
int round_coordinate(float value) {
    const float v = value + 0.5f;
    if (!(v > -2147483648.0f)) return v != v ? 0 : std::numeric_limits<int>::min();
    if (v >= 2147483648.0f) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

float distance(const math::Point2<int>& a, const math::Point2<int>& b) {
    return std::hypot(float(b.x) - float(a.x), float(b.y) - float(a.y));
}

}  // namespace

struct PositionsPath::Data {
    std::vector<math::Point2<int>> positions;
    int width = 0;
    int height = 0;
};

PositionsPath::PositionsPath() : d_(std::make_unique<Data>()) {}

PositionsPath::PositionsPath(Fw::Image* picture, const Order& order) : PositionsPath() {
    load_from_image(picture, order);
}

PositionsPath::PositionsPath(const PositionsPath& other) : d_(std::make_unique<Data>(*other.d_)) {}

PositionsPath& PositionsPath::operator=(const PositionsPath& other) {
    if (this != &other) *d_ = *other.d_;
    return *this;
}

PositionsPath::~PositionsPath() = default;

void PositionsPath::load_from_image(Fw::Image* picture, const Order& order) {
    if (!picture) return;
    const int w = picture->GetWidth();
    const int h = picture->GetHeight();
    const std::shared_ptr<Fw::MemoryImage> copy = memory_image_copy(picture);
    d_->width = w;
    d_->height = h;
    std::vector<PixelPoint> pixels;
    const std::uint32_t* bits = copy->GetBits();
    bool several_values = false;
    for (int y = 0; bits && y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t value = bits[std::size_t(y) * std::size_t(w) + std::size_t(x)];
            if (value == 0) continue;
            if (!pixels.empty() && pixels.front().value != value) several_values = true;
            pixels.push_back({value, {x, y}});
        }
    }
    if (several_values) std::stable_sort(pixels.begin(), pixels.end(), order);
    d_->positions.clear();
    d_->positions.reserve(pixels.size());
    for (const PixelPoint& p : pixels) d_->positions.push_back(p.point);
}

std::size_t PositionsPath::size() const { return d_->positions.size(); }
bool PositionsPath::empty() const { return d_->positions.empty(); }

math::Point2<int>& PositionsPath::position(unsigned index) {
    if (index >= d_->positions.size()) {
        throw_reported(SourceLocation{__FILE__, __LINE__, "kolta::fw::PositionsPath::position"},
                       std::runtime_error("Attempt to take non-existent positions-path's position"));
    }
    return d_->positions[index];
}

const math::Point2<int>& PositionsPath::position(unsigned index) const {
    return const_cast<PositionsPath*>(this)->position(index);
}

void PositionsPath::add(const math::Point2<int>& point) {
    // A copy first: the point may live in this path and move when the vector grows.
    const math::Point2<int> copy = point;
    d_->positions.push_back(copy);
}

void PositionsPath::append(const math::Point2<int>* points, std::size_t count) {
    if (!points || count == 0) return;
    const std::vector<math::Point2<int>> copies(points, points + count);
    d_->positions.insert(d_->positions.end(), copies.begin(), copies.end());
}

void PositionsPath::push_front(const math::Point2<int>& point) {
    const math::Point2<int> copy = point;
    d_->positions.insert(d_->positions.begin(), copy);
}

void PositionsPath::clear() { d_->positions.clear(); }

void PositionsPath::mirror_x() {
    for (auto& p : d_->positions) p.x = d_->width - p.x - 1;
}

void PositionsPath::mirror_y() {
    for (auto& p : d_->positions) p.y = d_->height - p.y - 1;
}

void PositionsPath::translate(const math::Point2<int>& offset) {
    for (auto& p : d_->positions) {
        p.x += offset.x;
        p.y += offset.y;
    }
}

void PositionsPath::rotate(float angle, const math::Point2<int>& centre) {
    if (d_->positions.empty()) return;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    for (auto& p : d_->positions) {
        const float dx = float(p.x) - float(centre.x);
        const float dy = float(p.y) - float(centre.y);
        p = {round_coordinate(float(centre.x) + c * dx - s * dy),
             round_coordinate(float(centre.y) + c * dy + s * dx)};
    }
}

void PositionsPath::scale(float sx, float sy, const math::Point2<int>& centre) {
    for (auto& p : d_->positions) {
        p = {round_coordinate(float(centre.x) + sx * (float(p.x) - float(centre.x))),
             round_coordinate(float(centre.y) + sy * (float(p.y) - float(centre.y)))};
    }
}

bool PositionsPath::inside(int x, int y, int w, int h) const {
    return std::all_of(d_->positions.begin(), d_->positions.end(), [&](const math::Point2<int>& p) {
        return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
    });
}

int PositionsPath::width() const { return d_->width; }
int PositionsPath::height() const { return d_->height; }

void PositionsPath::save(io::OStream& stream) const {
    stream << std::uint32_t{0} << std::int32_t(d_->width) << std::int32_t(d_->height)
           << std::uint32_t(d_->positions.size());
    for (const auto& p : d_->positions) stream << std::int32_t(p.x) << std::int32_t(p.y);
}

void PositionsPath::load(io::IStream& stream) {
    std::uint32_t version = 0, count = 0;
    std::int32_t width = 0, height = 0;
    stream >> version >> width >> height >> count;
    if (!stream.good()) return;
    // The count comes from the file: nothing is reserved for it, and the positions
    // replace the path's only once every one of them has been read.
    std::vector<math::Point2<int>> positions;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::int32_t x = 0, y = 0;
        stream >> x >> y;
        if (!stream.good()) return;
        positions.push_back({x, y});
    }
    d_->width = width;
    d_->height = height;
    d_->positions = std::move(positions);
}

struct PositionsPathMover::Data {
    const PositionsPath* path = nullptr;
    float speed = 1.0f;
    float segment_time = 0.0f;
    int index = 0;
    math::Point2<float> segment_start;
    math::Point2<float> segment_vector;
    float segment_length = 0.0f;
    math::Point2<float> position;
    bool segment_ready = false;
    bool finished = true;
    bool reverse = false;
    float travelled = 0.0f;
    float total_length = 0.0f;
    bool loop = false;
};

PositionsPathMover::PositionsPathMover(const PositionsPath& path) : d_(std::make_unique<Data>()) {
    d_->path = &path;
}

PositionsPathMover::~PositionsPathMover() = default;

void PositionsPathMover::start(bool reverse) {
    const PositionsPath& path = *d_->path;
    d_->reverse = reverse;
    d_->index = reverse ? int(path.size()) - 1 : 0;
    const math::Point2<int>& first = path.position(unsigned(d_->index));
    d_->position = {float(first.x), float(first.y)};
    float total = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i) {
        total += distance(path.position(unsigned(i - 1)), path.position(unsigned(i)));
    }
    d_->total_length = total;
    d_->travelled = 0.0f;
    d_->segment_time = 0.0f;
    d_->segment_vector = {0.0f, 0.0f};
    d_->segment_ready = false;
    d_->finished = false;
}

int PositionsPathMover::next_index() const {
    const int last = int(d_->path->size()) - 1;
    const int next = d_->reverse ? d_->index - 1 : d_->index + 1;
    if (next >= 0 && next <= last) return next;
    if (!d_->loop) return -1;
    return d_->reverse ? last : 0;
}

bool PositionsPathMover::prepare_segment() {
    const int next = next_index();
    if (next < 0 || d_->path->empty()) return false;
    const auto& start = d_->path->position(unsigned(d_->index));
    const auto& end = d_->path->position(unsigned(next));
    d_->segment_start = {float(start.x), float(start.y)};
    d_->segment_vector = {float(end.x) - float(start.x), float(end.y) - float(start.y)};
    d_->segment_length = distance(start, end);
    d_->segment_ready = true;
    return true;
}

float PositionsPathMover::place_on_segment() {
    const float covered = d_->segment_time * d_->speed;
    if (d_->segment_length == 0.0f) {
        d_->position = d_->segment_start;
        return d_->segment_time;
    }
    float fraction = covered / d_->segment_length;
    float left = 0.0f;
    if (fraction > 1.0f) {
        fraction = 1.0f;
        left = (covered - d_->segment_length) / d_->speed;
    }
    d_->position = {d_->segment_start.x + fraction * d_->segment_vector.x,
                    d_->segment_start.y + fraction * d_->segment_vector.y};
    return left;
}

void PositionsPathMover::update(float dt) {
    if (d_->finished || !(d_->speed > 0.0f)) return;
    if (!d_->segment_ready && !prepare_segment()) {
        finish();
        return;
    }
    d_->segment_time += dt;
    // A looping path whose segments all have length 0 would never use up its time.
    const std::size_t max_steps = d_->path->size() + 2;
    std::size_t steps = 0;
    for (;;) {
        const float left = place_on_segment();
        if (left <= 0.0f) {
            d_->travelled += dt * d_->speed;
            return;
        }
        const int next = next_index();
        if (next < 0) {
            finish();
            return;
        }
        d_->index = next;
        if (!prepare_segment()) {
            finish();
            return;
        }
        d_->segment_time = left;
        if (d_->loop && d_->total_length == 0.0f && ++steps > max_steps) {
            d_->segment_time = 0.0f;
            return;
        }
    }
}

void PositionsPathMover::finish() {
    d_->travelled = d_->total_length;
    d_->finished = true;
}

void PositionsPathMover::set_speed(float speed) { d_->speed = speed; }
float PositionsPathMover::speed() const { return d_->speed; }
void PositionsPathMover::set_loop(bool loop) { d_->loop = loop; }
const math::Point2<float>& PositionsPathMover::position() const { return d_->position; }
bool PositionsPathMover::finished() const { return d_->finished; }
bool PositionsPathMover::reversed() const { return d_->reverse; }
float PositionsPathMover::progress() const {
    return d_->total_length > 0.0f ? d_->travelled / d_->total_length : (d_->finished ? 1.0f : 0.0f);
}

}  // namespace kolta::fw
