#pragma once
// Batches of primitives written into ranges of one of the device's dynamic vertex
// buffers: ranges are appended behind each other (no-overwrite locks) until the buffer
// is full, then the buffer is discarded and filled from the start again. A range is
// drawn with one call when it is full, when the caller flushes and when the batch ends.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>

#include "d3d/device.h"
#include "d3d/resources.h"
#include "d3d/vertices.h"

namespace kolta::g::d3d {

template <class V>
class BatchRenderer {
public:
    static constexpr UINT stride = sizeof(V);
    static constexpr D3DPRIMITIVETYPE no_primitive = D3DPRIMITIVETYPE(INT_MAX);

    BatchRenderer() = default;
    explicit BatchRenderer(D3DPRIMITIVETYPE type) : type_(type) {}
    virtual ~BatchRenderer() { end(); }
    BatchRenderer(const BatchRenderer&) = delete;
    BatchRenderer& operator=(const BatchRenderer&) = delete;

    void set_primitive_type(D3DPRIMITIVETYPE type) { type_ = type; }
    D3DPRIMITIVETYPE primitive_type() const { return type_; }

    // Room for n primitives of three vertices per range; nothing when already active.
    void begin(Device* device, int primitives) {
        if (active_ || !device)
            return;
        device_ = device;
        int64_t wanted = 3 * int64_t(std::max(primitives, 0));
        capacity_ = wanted < 65535 ? uint16_t(wanted) : uint16_t(max_capacity);
        buffer_ = device_->dynamic_vertex_buffer(VertexFormat<V>::fvf, stride, capacity_, 0);
        if (device_->fvf() != VertexFormat<V>::fvf)
            device_->set_fvf(VertexFormat<V>::fvf);
        buffer_->bind(stride, 0);
        lock_range();
        active_ = true;
    }

    // Locks the next range: behind the last appended one when it still fits, else the
    // buffer is discarded and the range starts at vertex 0.
    void lock_range() {
        UINT bytes = UINT(capacity_) * stride;
        UINT e = buffer_->append_position();
        UINT p = (e / stride) * stride + stride;
        if (buffer_->size() < p + bytes) {
            locked_ = static_cast<uint8_t*>(buffer_->lock(0, bytes, D3DLOCK_DISCARD));
            first_ = 0;
            offset_ = 0;
        } else {
            locked_ = static_cast<uint8_t*>(buffer_->lock(p, bytes, D3DLOCK_NOOVERWRITE));
            first_ = uint16_t(p / stride);
            offset_ = p;
        }
        written_ = 0;
    }

    void draw_range() {
        if (device_->fvf() != VertexFormat<V>::fvf)
            device_->set_fvf(VertexFormat<V>::fvf);
        buffer_->bind(stride, 0);
        UINT count;
        switch (type_) {
        case D3DPT_LINELIST: count = written_ / 2; break;
        case D3DPT_TRIANGLELIST: count = written_ / 3; break;
        default: count = written_ >= 2 ? written_ - 2 : 0; break;
        }
        if (count > 0)
            device_->draw_primitive(type_, first_, count);
    }

    // Draws what the range holds and locks the next one.
    void flush() {
        if (!active_)
            return;
        buffer_->unlock();
        locked_ = nullptr;
        if (written_ > 0)
            draw_range();
        lock_range();
    }

    void add_triangle(const V& a, const V& b, const V& c) {
        if (!active_)
            return;
        if (capacity_ < 3) {
            // The range was locked too small for a triangle: take a bigger one.
            capacity_ = 3;
            if (written_ == 0) {
                buffer_->unlock();
                lock_range();
            }
        }
        if (capacity_ - written_ < 3 && written_ > 0)
            flush();
        V* out = reinterpret_cast<V*>(locked_) + written_;
        out[0] = a;
        out[1] = b;
        out[2] = c;
        written_ = uint16_t(written_ + 3);
    }

    // Appends a whole list of vertices (whole primitives) to the range, taking a larger
    // range first when it does not fit; lists longer than one range are split.
    void add_vertices(const V* vertices, int count) {
        if (!active_)
            return;
        while (count > 0) {
            int chunk = std::min(count, int(max_capacity));
            if (capacity_ - written_ < chunk) {
                capacity_ = uint16_t(std::max<int>(capacity_, chunk));
                buffer_->unlock();
                locked_ = nullptr;
                if (written_ > 0)
                    draw_range();
                lock_range();
            }
            std::memcpy(locked_ + size_t(written_) * stride, vertices, size_t(chunk) * stride);
            written_ = uint16_t(written_ + chunk);
            vertices += chunk;
            count -= chunk;
        }
    }

    // Unlocks, draws what is pending and becomes inactive.
    void end() {
        if (!active_)
            return;
        active_ = false;
        buffer_->unlock();
        locked_ = nullptr;
        if (written_ > 0)
            draw_range();
        written_ = 0;
        buffer_.reset();
    }

    bool active() const { return active_; }
    int capacity() const { return capacity_; }
    int written() const { return written_; }
    int room() const { return capacity_ - written_; }
    int first_vertex() const { return first_; }
    UINT byte_offset() const { return offset_; }
    VertexBuffer* buffer() const { return buffer_.get(); }

private:
    // A multiple of three, so a full range never splits a triangle.
    static constexpr uint16_t max_capacity = 60000;

    Device* device_ = nullptr;
    uint16_t capacity_ = 0;
    uint16_t first_ = 0;
    UINT offset_ = 0;
    uint16_t written_ = 0;
    D3DPRIMITIVETYPE type_ = no_primitive;
    bool active_ = false;
    std::shared_ptr<VertexBuffer> buffer_;
    uint8_t* locked_ = nullptr;
};

}  // namespace kolta::g::d3d
