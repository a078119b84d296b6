#include "d3d/texture.h"

#include <algorithm>

#include "d3d/d3d.h"
#include "d3d/device.h"
#include "d3d/excd3d.h"

namespace kolta::g::d3d {

Surface::Surface(std::shared_ptr<dev::Surface> surface, const kolta::g::PelFmt* format)
    : surface_(std::move(surface)) {
    if (!surface_)
        return;
    D3DSURFACE_DESC desc;
    check_res(surface_->GetDesc(&desc));
    width_ = int32_t(desc.Width);
    height_ = int32_t(desc.Height);
    d3d_format_ = desc.Format;
    usage_ = desc.Usage;
    format_ = format ? *format : kolta::g::PelFmt(pel_fmt_type(desc.Format));
}

Surface::~Surface() = default;

std::unique_ptr<kolta::g::Image> Surface::clone() {
    throw_at("d3d/Device", 0, "kolta::g::d3d::Surface::clone", "d3d::Surface::clone is not available");
}

void Surface::lock(Lock& lock, const kolta::g::Rect* rect, int32_t mode) {
    kolta::g::Rect r = rect ? *rect : kolta::g::Rect{0, 0, width_, height_};
    DWORD flags = 0;
    if (mode == lock_read)
        flags = D3DLOCK_READONLY;
    else if (mode == lock_write && (usage_ & D3DUSAGE_DYNAMIC))
        flags = D3DLOCK_DISCARD;
    RECT dr{r.left, r.top, r.right, r.bottom};
    D3DLOCKED_RECT locked;
    check_res(surface_ ? surface_->LockRect(&locked, &dr, flags) : D3DERR_INVALIDCALL);
    lock.rect = r;
    lock.bits = static_cast<uint8_t*>(locked.pBits);
    lock.pitch = locked.Pitch;
}

void Surface::unlock(Lock& lock) {
    check_res(surface_ ? surface_->UnlockRect() : D3DERR_INVALIDCALL);
    lock.bits = nullptr;
}

Texture::~Texture() { release_all(); }

void Texture::create(UINT width, UINT height, D3DFORMAT format, UINT levels, D3DPOOL pool,
                     DWORD usage, uint32_t mip_filter, const kolta::g::Palette* palette) {
    if (device())
        device()->adjust_texture_size(width, height);
    D3DFORMAT replacement = device() ? device()->pel_equ(format, usage) : D3DFMT_UNKNOWN;
    create_exact(width, height, replacement, levels, pool, usage, mip_filter, palette);
}

void Texture::create_exact(UINT width, UINT height, D3DFORMAT format, UINT levels, D3DPOOL pool,
                           DWORD usage, uint32_t mip_filter, const kolta::g::Palette* palette) {
    release_all();
    usage_ = usage;
    mip_filter_ = mip_filter;
    levels_ = levels;
    pool_ = pool;
    width_ = width;
    height_ = height;
    format_ = format;
    changed_ = false;
    if (!device())
        return;
    if (pool == D3DPOOL_MANAGED || pool == D3DPOOL_SYSTEMMEM) {
        texture_ = device()->create_direct3d_texture(width, height, format, levels, usage, pool);
        system_ = texture_;
    } else if (!(usage & D3DUSAGE_DEPTHSTENCIL)) {
        system_ = device()->create_direct3d_texture(width, height, format, levels, 0, D3DPOOL_SYSTEMMEM);
    }
    levels_ = system_ ? system_->GetLevelCount() : 1;
    if (format == D3DFMT_P8 && palette && palette->count() > 0) {
        palette_ = std::make_unique<kolta::g::Palette>(*palette);
        PALETTEENTRY entries[256];
        for (uint32_t i = 0; i < 256; ++i) {
            if (i < palette_->count()) {
                uint8_t rgba[4] = {0, 0, 0, 0};
                palette_->device_entry(rgba, i);
                entries[i] = {rgba[0], rgba[1], rgba[2], rgba[3]};
            } else {
                entries[i] = {0xFF, 0xFF, 0xFF, 0xFF};
            }
        }
        palette_slot_ = device()->pal_add(entries);
        pel_format_ = kolta::g::PelFmt(9, palette_.get());
    } else {
        pel_format_ = kolta::g::PelFmt(pel_fmt_type(format));
    }
    read_back_.assign(levels_, false);
    uploaded_.assign(levels_, false);
}

void Texture::release_all() {
    texture_.reset();
    system_.reset();
    if (palette_) {
        if (device() && palette_slot_ >= 0)
            device()->pal_remove(palette_slot_);
        palette_.reset();
        palette_slot_ = -1;
    }
}

void Texture::restore() {
    if (pool_ == D3DPOOL_MANAGED || texture_ || !device())
        return;
    texture_ = device()->create_direct3d_texture(width_, height_, format_, levels_, usage_, pool_);
    std::fill(read_back_.begin(), read_back_.end(), false);
    std::fill(uploaded_.begin(), uploaded_.end(), false);
    upload();
}

void Texture::release() {
    if (pool_ != D3DPOOL_DEFAULT)
        return;
    texture_.reset();
    if (read_back_.empty() || !read_back_[0])
        changed_ = true;
    std::fill(uploaded_.begin(), uploaded_.end(), false);
}

void Texture::upload() {
    if (!system_ || !changed_)
        return;
    changed_ = false;
    system_->AddDirtyRect(nullptr);
    if (system_ != texture_ && texture_ && device()) {
        check_res(device()->device()->UpdateTexture(system_.get(), texture_.get()));
        std::fill(uploaded_.begin(), uploaded_.end(), true);
    }
}

void Texture::download() {
    if (!texture_ || !system_ || texture_ == system_ || !device())
        return;
    for (UINT i = 0; i < read_back_.size(); ++i) {
        if (!read_back_[i])
            continue;
        read_back_[i] = false;
        std::shared_ptr<dev::Surface> from, to;
        texture_->GetSurfaceLevel(i, &from);
        system_->GetSurfaceLevel(i, &to);
        if (usage_ & D3DUSAGE_RENDERTARGET)
            device()->device()->GetRenderTargetData(from.get(), to.get());
        else
            device()->device()->UpdateSurface(from.get(), nullptr, to.get(), nullptr);
    }
}

std::unique_ptr<Surface> Texture::surface(UINT level) {
    download();
    std::shared_ptr<dev::Surface> s;
    check_res(system_ ? system_->GetSurfaceLevel(level, &s) : D3DERR_INVALIDCALL);
    return std::make_unique<Surface>(s, &pel_format_);
}

void Texture::generate_mipmaps() {
    if (levels_ < 2 || format_ == D3DFMT_DXT1 || format_ == D3DFMT_DXT2 || format_ == D3DFMT_DXT3 ||
        format_ == D3DFMT_DXT4 || format_ == D3DFMT_DXT5)
        return;
    download();
    std::unique_ptr<Surface> previous = surface(0);
    int32_t w = int32_t(width_), h = int32_t(height_);
    for (UINT i = 1; i < levels_; ++i) {
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        std::unique_ptr<Surface> next = surface(i);
        // Downsampled through a plain image, then copied into the level.
        kolta::g::ImageRow scaled;
        scaled.resample(*previous, w, h, mip_filter_);
        next->assign(0, 0, &scaled);
        previous = std::move(next);
    }
    changed_ = true;
    if (system_)
        system_->AddDirtyRect(nullptr);
}

void Texture::set_to_stage(DWORD stage) {
    restore();
    if (format_ == D3DFMT_P8 && palette_slot_ >= 0 && device())
        device()->set_current_texture_palette(UINT(palette_slot_));
    upload();
    if (device() && device()->texture(stage) != texture_.get())
        device()->set_texture(stage, texture_.get());
}

uint32_t Texture::video_mem_size() {
    if (!texture_)
        return 0;
    uint32_t total = 0;
    for (UINT i = 0; i < texture_->GetLevelCount(); ++i) {
        D3DSURFACE_DESC desc;
        check_res(texture_->GetLevelDesc(i, &desc));
        total += uint32_t(n_bytes(desc.Format)) * desc.Width * desc.Height;
    }
    return total;
}

}  // namespace kolta::g::d3d
