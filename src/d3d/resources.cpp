#include "d3d/resources.h"

#include "d3d/d3d.h"
#include "d3d/device.h"
#include "d3d/excd3d.h"

namespace kolta::g::d3d {

Resource::Resource(Device* device) { set_device(device); }

Resource::~Resource() {
    if (device_)
        device_->unregister_resource(this);
}

void Resource::set_device(Device* device) {
    if (device == device_)
        return;
    if (device_) {
        release();
        device_->unregister_resource(this);
    }
    device_ = device;
    if (device_) {
        device_->register_resource(this);
        attached();
    }
}

VertexBuffer::~VertexBuffer() {
    release();
    free_ranges_.clear();
}

void VertexBuffer::init(UINT size, DWORD usage, D3DPOOL pool) {
    size_ = round_up(size, 1);
    usage_ = usage;
    pool_ = pool;
    append_position_ = 0;
    free_ranges_.assign(1, {0, size_});
}

void VertexBuffer::restore() {
    if (!buffer_ && device())
        buffer_ = device()->create_vertex_buffer(size_, usage_, 0, pool_);
}

void VertexBuffer::release() {
    if (pool_ == D3DPOOL_DEFAULT)
        buffer_.reset();
}

void* VertexBuffer::lock(UINT offset, UINT size, DWORD flags) {
    restore();
    void* data = nullptr;
    check_res(buffer_ ? buffer_->Lock(offset, size, &data, flags) : D3DERR_INVALIDCALL);
    ++lock_count_;
    if (flags & (D3DLOCK_NOOVERWRITE | D3DLOCK_DISCARD))
        append_position_ = offset + size;
    return data;
}

void VertexBuffer::unlock() {
    check_res(buffer_ ? buffer_->Unlock() : D3DERR_INVALIDCALL);
    --lock_count_;
}

void VertexBuffer::bind(UINT stride, UINT offset) {
    restore();
    if (device())
        device()->bind_stream(0, buffer_.get(), stride, offset);
}

}  // namespace kolta::g::d3d
