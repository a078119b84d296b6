#include "d3d/soft/soft_resources.h"

#include <algorithm>
#include <atomic>

#include "d3d/soft/soft_frame.h"
#include "d3d/soft/soft_row_kernels.h"

namespace kolta::g::d3d::soft {

SoftSurface::SoftSurface(UINT width, UINT height, D3DFORMAT format, DWORD usage, D3DPOOL pool) {
    desc_.Format = format;
    desc_.Type = D3DRTYPE_SURFACE;
    desc_.Usage = usage;
    desc_.Pool = pool;
    desc_.Width = width;
    desc_.Height = height;
    // Rows are padded to 4 bytes, as a device's pitch may be wider than the row.
    pitch_ = (int(width) * stored_pixel_size(format) + 3) & ~3;
    pixels_.assign(size_t(pitch_) * height, 0);
    touch();
}

void SoftSurface::touch(int32_t top, int32_t bottom) {
    static std::atomic<uint64_t> next{1};
    generation_ = next.fetch_add(1);
    renewed_ = false;
    top = std::max<int32_t>(top, 0);
    bottom = std::min<int32_t>(bottom, int32_t(desc_.Height));
    if (top >= bottom)
        return;
    if (written_top_ >= written_bottom_) {
        written_top_ = top;
        written_bottom_ = bottom;
    } else {
        written_top_ = std::min(written_top_, top);
        written_bottom_ = std::max(written_bottom_, bottom);
    }
}

std::pair<int32_t, int32_t> SoftSurface::take_written_rows() {
    const std::pair<int32_t, int32_t> rows{written_top_, written_bottom_};
    written_top_ = written_bottom_ = 0;
    renewed_ = false;
    return rows;
}

HRESULT SoftSurface::GetDesc(D3DSURFACE_DESC* desc) {
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = desc_;
    return D3D_OK;
}

// Every surface of the software device can be locked, render targets included: what
// is written through the lock is what the next draw or read sees.
HRESULT SoftSurface::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
    if (!locked || locked_)
        return D3DERR_INVALIDCALL;
    // Recorded draws into this surface, or reading it, happen before the lock.
    flush_recorded_frames();
    RECT r{0, 0, int32_t(desc_.Width), int32_t(desc_.Height)};
    if (rect) {
        if (rect->left < 0 || rect->top < 0 || rect->right > r.right || rect->bottom > r.bottom ||
            rect->left >= rect->right || rect->top >= rect->bottom)
            return D3DERR_INVALIDCALL;
        r = *rect;
    }
    locked_ = true;
    lock_writes_ = (flags & D3DLOCK_READONLY) == 0;
    locked->Pitch = pitch_;
    locked->pBits = row(r.top) + r.left * stored_pixel_size(desc_.Format);
    return D3D_OK;
}

HRESULT SoftSurface::UnlockRect() {
    if (!locked_)
        return D3DERR_INVALIDCALL;
    locked_ = false;
    if (lock_writes_)
        touch();
    return D3D_OK;
}

SoftTexture::SoftTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                         D3DPOOL pool)
    : pool_(pool) {
    UINT full = 1;
    for (UINT w = width, h = height; w > 1 || h > 1; w = std::max(1u, w / 2), h = std::max(1u, h / 2))
        ++full;
    if (levels == 0 || levels > full)
        levels = full;
    for (UINT i = 0, w = width, h = height; i < levels;
         ++i, w = std::max(1u, w / 2), h = std::max(1u, h / 2))
        levels_.push_back(std::make_shared<SoftSurface>(w, h, format, usage, pool));
}

HRESULT SoftTexture::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
    if (level >= levels_.size())
        return D3DERR_INVALIDCALL;
    return levels_[level]->GetDesc(desc);
}

HRESULT SoftTexture::GetSurfaceLevel(UINT level, std::shared_ptr<dev::Surface>* surface) {
    if (level >= levels_.size() || !surface)
        return D3DERR_INVALIDCALL;
    *surface = levels_[level];
    return D3D_OK;
}

HRESULT SoftTexture::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
    if (level >= levels_.size())
        return D3DERR_INVALIDCALL;
    return levels_[level]->LockRect(locked, rect, flags);
}

HRESULT SoftTexture::UnlockRect(UINT level) {
    if (level >= levels_.size())
        return D3DERR_INVALIDCALL;
    return levels_[level]->UnlockRect();
}

HRESULT SoftTexture::AddDirtyRect(const RECT*) { return D3D_OK; }

const uint32_t* SoftTexture::texels() {
    SoftSurface& s = *levels_[0];
    // Level 0 stored as 0xAARRGGBB words, row after row, is its own texels: no copy.
    const bool direct = s.format() == D3DFMT_A8R8G8B8 && s.pitch() == s.width() * 4;
    if (texels_generation_ != s.generation()) {
        if (direct) {
            texels_ = platform::LargeVector<uint32_t>();
        } else {
            texels_.resize(size_t(s.width()) * s.height());
            for (int y = 0; y < s.height(); ++y) {
                uint32_t* out = texels_.data() + size_t(y) * s.width();
                for (int x = 0; x < s.width(); ++x)
                    out[x] = s.get(x, y);
            }
        }
        texels_generation_ = s.generation();
        premultiplied_valid_ = false;
        opaque_valid_ = false;
    }
    return direct ? reinterpret_cast<const uint32_t*>(s.row(0)) : texels_.data();
}

const uint32_t* SoftTexture::premultiplied_texels() {
    const uint32_t* straight = texels();
    if (!premultiplied_valid_) {
        const size_t count = size_t(width()) * size_t(height());
        premultiplied_.resize(count);
        row_kernels().blend_copy(premultiplied_.data(), straight, int(count));
        premultiplied_valid_ = true;
    }
    return premultiplied_.data();
}

bool SoftTexture::opaque() {
    const uint32_t* t = texels();
    if (!opaque_valid_) {
        const size_t count = size_t(width()) * size_t(height());
        uint32_t all = 0xFF000000u;
        for (size_t i = 0; i < count && all == 0xFF000000u; i += 64) {
            const size_t end = std::min(count, i + 64);
            for (size_t k = i; k < end; ++k)
                all &= t[k];
            all &= 0xFF000000u;
        }
        opaque_ = all == 0xFF000000u;
        opaque_valid_ = true;
    }
    return opaque_;
}

SoftVertexBuffer::SoftVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool) {
    desc_.Usage = usage;
    desc_.Pool = pool;
    desc_.Size = length;
    desc_.FVF = fvf;
    bytes_.assign(length, 0);
}

HRESULT SoftVertexBuffer::Lock(UINT offset, UINT size, void** data, DWORD flags) {
    if (!data || offset > bytes_.size())
        return D3DERR_INVALIDCALL;
    if (size != 0 && (size > bytes_.size() - offset))
        return D3DERR_INVALIDCALL;
    ++locks_;
    *data = bytes_.data() + offset;
    return D3D_OK;
}

HRESULT SoftVertexBuffer::Unlock() {
    if (locks_ == 0)
        return D3DERR_INVALIDCALL;
    --locks_;
    return D3D_OK;
}

HRESULT SoftVertexBuffer::GetDesc(D3DVERTEXBUFFER_DESC* desc) {
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = desc_;
    return D3D_OK;
}

}  // namespace kolta::g::d3d::soft
