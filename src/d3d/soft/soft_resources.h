#pragma once
// Resources of the software device: surfaces with their pixels in memory, textures as
// chains of such surfaces, vertex buffers as byte arrays. Internal to the device.
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "d3d/device_api.h"
#include "platform/large_blocks.h"

namespace kolta::g::d3d::soft {

// Bytes per pixel of a format the software device stores; 0 for any other.
constexpr int stored_pixel_size(D3DFORMAT format) {
    switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
        return 4;
    case D3DFMT_R5G6B5:
    case D3DFMT_A4R4G4B4:
        return 2;
    default:
        return 0;
    }
}

// One stored pixel as 0xAARRGGBB (formats without alpha read as opaque).
inline uint32_t decode_pixel(D3DFORMAT format, const uint8_t* p) {
    switch (format) {
    case D3DFMT_A8R8G8B8: {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    case D3DFMT_X8R8G8B8: {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v | 0xFF000000u;
    }
    case D3DFMT_R5G6B5: {
        uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8;
        uint32_t r = v >> 11 & 31, g = v >> 5 & 63, b = v & 31;
        return 0xFF000000u | (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
    }
    case D3DFMT_A4R4G4B4: {
        uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8;
        return (v >> 12 & 15) * 17 << 24 | (v >> 8 & 15) * 17 << 16 | (v >> 4 & 15) * 17 << 8 |
               (v & 15) * 17;
    }
    default:
        return 0;
    }
}

inline void encode_pixel(D3DFORMAT format, uint32_t argb, uint8_t* p) {
    switch (format) {
    case D3DFMT_A8R8G8B8:
        std::memcpy(p, &argb, 4);
        break;
    case D3DFMT_X8R8G8B8: {
        uint32_t v = argb | 0xFF000000u;
        std::memcpy(p, &v, 4);
        break;
    }
    case D3DFMT_R5G6B5: {
        uint32_t v = (argb >> 19 & 31) << 11 | (argb >> 10 & 63) << 5 | (argb >> 3 & 31);
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
        break;
    }
    case D3DFMT_A4R4G4B4: {
        uint32_t v = (argb >> 28 & 15) << 12 | (argb >> 20 & 15) << 8 | (argb >> 12 & 15) << 4 |
                     (argb >> 4 & 15);
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
        break;
    }
    default:
        break;
    }
}

class SoftSurface final : public dev::Surface {
public:
    SoftSurface(UINT width, UINT height, D3DFORMAT format, DWORD usage, D3DPOOL pool);

    HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect() override;

    int width() const { return int(desc_.Width); }
    int height() const { return int(desc_.Height); }
    D3DFORMAT format() const { return desc_.Format; }
    const D3DSURFACE_DESC& desc() const { return desc_; }
    int pitch() const { return pitch_; }
    uint8_t* row(int y) { return pixels_.data() + size_t(y) * size_t(pitch_); }
    const uint8_t* row(int y) const { return pixels_.data() + size_t(y) * size_t(pitch_); }
    // Counts writes (unlocks without D3DLOCK_READONLY, device writes); samplers cache
    // their decoded texels by it.
    // Generations are unique across surfaces: a surface made where another was freed
    // never repeats one of its generations.
    uint64_t generation() const { return generation_; }
    // A write to rows [top, bottom) (by default all of them).
    void touch(int32_t top = 0, int32_t bottom = INT32_MAX);
    // The rows written since the last call, [first, second); empty when none were.
    std::pair<int32_t, int32_t> take_written_rows();
    // The whole surface drawn again by a frame whose commands differ from the last frame's
    // over all of it, and nothing written since: its pixels are taken to differ everywhere
    // from what it held. Until the next take_written_rows.
    void mark_renewed() { renewed_ = true; }
    bool renewed() const { return renewed_; }

    uint32_t get(int x, int y) const {
        return decode_pixel(desc_.Format, row(y) + x * stored_pixel_size(desc_.Format));
    }
    void put(int x, int y, uint32_t argb) {
        encode_pixel(desc_.Format, argb, row(y) + x * stored_pixel_size(desc_.Format));
    }

private:
    D3DSURFACE_DESC desc_;
    int pitch_ = 0;
    platform::LargeVector<uint8_t> pixels_;
    int32_t written_top_ = 0, written_bottom_ = 0;  // empty: none since the last take
    bool renewed_ = false;
    bool locked_ = false;
    bool lock_writes_ = false;
    uint64_t generation_;
};

class SoftTexture final : public dev::Texture {
public:
    SoftTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool);

    DWORD GetLevelCount() override { return DWORD(levels_.size()); }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
    HRESULT GetSurfaceLevel(UINT level, std::shared_ptr<dev::Surface>* surface) override;
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect(UINT level) override;
    HRESULT AddDirtyRect(const RECT* rect) override;

    SoftSurface& level(UINT i) { return *levels_[i]; }
    const std::shared_ptr<SoftSurface>& level_ptr(UINT i) { return levels_[i]; }
    D3DPOOL pool() const { return pool_; }

    // Level 0 as 0xAARRGGBB words, rows of width() words; refreshed when the level
    // changed since the last call.
    const uint32_t* texels();
    // The same with the colour channels premultiplied by the alpha (mul255) and the alpha
    // kept (the row kernels' blend_copy), which the blend kernels read alone; made on first
    // use after a change.
    const uint32_t* premultiplied_texels();
    // Whether every texel of level 0 is opaque (alpha 255); found on first use after a change.
    bool opaque();
    int width() const { return levels_[0]->width(); }
    int height() const { return levels_[0]->height(); }

private:
    std::vector<std::shared_ptr<SoftSurface>> levels_;
    D3DPOOL pool_;
    platform::LargeVector<uint32_t> texels_;
    platform::LargeVector<uint32_t> premultiplied_;
    uint64_t texels_generation_ = 0;
    bool premultiplied_valid_ = false;
    bool opaque_valid_ = false, opaque_ = false;
};

class SoftVertexBuffer final : public dev::VertexBuffer {
public:
    SoftVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool);

    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) override;
    HRESULT Unlock() override;
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) override;

    const uint8_t* data() const { return bytes_.data(); }
    size_t size() const { return bytes_.size(); }

private:
    D3DVERTEXBUFFER_DESC desc_;
    std::vector<uint8_t> bytes_;
    int locks_ = 0;
};

}  // namespace kolta::g::d3d::soft
