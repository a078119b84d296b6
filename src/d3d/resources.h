#pragma once
// Device resources: objects that live in the device's video memory, registered with
// their device; when it frees its video memory each one gives back what lives in the
// default pool and re-creates it by itself on next use.
#include <memory>
#include <utility>
#include <vector>

#include "d3d/device_api.h"

namespace kolta::g::d3d {

class Device;

class Resource {
public:
    explicit Resource(Device* device);
    virtual ~Resource();
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    // Re-creates the device object; gives back video memory; called after joining a device.
    virtual void restore() {}
    virtual void release() {}
    virtual void attached() {}

    // Moves to another device (releasing on the old one first).
    void set_device(Device* device);
    Device* device() const { return device_; }

private:
    Device* device_ = nullptr;
};

// A vertex buffer; in the default pool its device buffer is made at the first lock or
// bind and dropped on release.
class VertexBuffer : public Resource {
public:
    explicit VertexBuffer(Device* device) : Resource(device) {}
    ~VertexBuffer() override;

    // size rounded up to a multiple of 32 bytes; the free ranges become one range.
    void init(UINT size, DWORD usage, D3DPOOL pool);
    void* lock(UINT offset, UINT size, DWORD flags);
    void unlock();
    void bind(UINT stride, UINT offset);
    // The next appending lock discards.
    void mark_full() { append_position_ = size_; }

    void restore() override;
    void release() override;

    dev::VertexBuffer* buffer() const { return buffer_.get(); }
    UINT append_position() const { return append_position_; }
    UINT size() const { return size_; }
    int lock_count() const { return lock_count_; }
    DWORD usage() const { return usage_; }

private:
    std::shared_ptr<dev::VertexBuffer> buffer_;
    UINT append_position_ = 0;
    DWORD usage_ = 0;
    D3DPOOL pool_ = D3DPOOL_DEFAULT;
    UINT size_ = 0;
    int lock_count_ = 0;
    std::vector<std::pair<UINT, UINT>> free_ranges_;
};

}  // namespace kolta::g::d3d
