#include "framework/render/app_image_list.h"

#include <mutex>

#include "d3d/device_api.h"
#include "framework/render/d3d_image.h"
#include "framework/render/d3d_interface.h"
#include "framework/render/texture_data.h"

namespace Fw {

using namespace kolta::g::d3d;

AppImageList::~AppImageList() { Detach(); }

void AppImageList::AddMemoryImage(MemoryImage* image) {
    if (!d3d_) {
        images_.insert(image);
        return;
    }
    std::lock_guard<std::recursive_mutex> guard(d3d_->GetLock());
    images_.insert(image);
}

void AppImageList::RemoveMemoryImage(MemoryImage* image) {
    if (!d3d_) {
        images_.erase(image);
        return;
    }
    std::lock_guard<std::recursive_mutex> guard(d3d_->GetLock());
    images_.erase(image);
    d3d_->ReleaseImageTexture(image);
}

void AppImageList::RemoveImageData(MemoryImage* image) {
    if (d3d_) d3d_->ReleaseImageTexture(image);
}

Color AppImageList::ReadTexturePixel(MemoryImage* image, int32_t x, int32_t y) {
    TextureData* data = image ? image->mTextureData : nullptr;
    int32_t w = 1, h = 1;
    float u1, v1, u2, v2;
    dev::Texture* texture = data ? data->find_piece(x, y, w, h, u1, v1, u2, v2) : nullptr;
    if (!texture) return Color(0, 0, 0, 0);
    D3DSURFACE_DESC desc;
    if (texture->GetLevelDesc(0, &desc) < 0) return Color(0, 0, 0, 0);
    const int32_t tx = int32_t(u1 * float(desc.Width) + 0.5f);
    const int32_t ty = int32_t(v1 * float(desc.Height) + 0.5f);
    RECT rect{tx, ty, tx + 1, ty + 1};
    D3DLOCKED_RECT locked;
    if (texture->LockRect(0, &locked, &rect, D3DLOCK_READONLY) < 0) return Color(0, 0, 0, 0);
    uint32_t argb = 0;
    switch (data->format) {
        case TEXTURE_FORMAT_A8R8G8B8:
            argb = *static_cast<const uint32_t*>(locked.pBits);
            break;
        case TEXTURE_FORMAT_A4R4G4B4: {
            const uint32_t c = *static_cast<const uint16_t*>(locked.pBits);
            argb = ((c >> 12) & 0xF) * 0x11u << 24 | ((c >> 8) & 0xF) * 0x11u << 16 |
                   ((c >> 4) & 0xF) * 0x11u << 8 | (c & 0xF) * 0x11u;
            break;
        }
        case TEXTURE_FORMAT_R5G6B5: {
            const uint32_t c = *static_cast<const uint16_t*>(locked.pBits);
            const uint32_t r = (c >> 11) & 0x1F, g = (c >> 5) & 0x3F, b = c & 0x1F;
            argb = 0xFF000000u | ((r << 3) | (r >> 2)) << 16 | ((g << 2) | (g >> 4)) << 8 |
                   ((b << 3) | (b >> 2));
            break;
        }
        default:
            break;
    }
    texture->UnlockRect(0);
    return Color(argb);
}

void AppImageList::ForEachImage(const std::function<void(MemoryImage*)>& operation) {
    if (!d3d_) {
        for (MemoryImage* image : images_) operation(image);
        return;
    }
    std::lock_guard<std::recursive_mutex> guard(d3d_->GetLock());
    for (MemoryImage* image : images_) operation(image);
}

void AppImageList::ReinitAllImages() {
    if (!d3d_) {
        for (MemoryImage* image : images_) image->OnDisplayChanged();
        return;
    }
    std::lock_guard<std::recursive_mutex> guard(d3d_->GetLock());
    for (MemoryImage* image : images_) image->OnDisplayChanged();
}

void AppImageList::Detach() {
    if (d3d_) {
        std::lock_guard<std::recursive_mutex> guard(d3d_->GetLock());
        for (MemoryImage* image : images_) d3d_->ReleaseImageTexture(image);
    }
    // Images that outlive the list must not call back into it, nor into the interface.
    for (MemoryImage* image : images_) {
        image->mApp = nullptr;
        if (auto* d3d_image = dynamic_cast<D3DImage*>(image)) {
            if (auto* target = dynamic_cast<RTImage*>(image)) {
                target->cleanup();
                if (d3d_) d3d_->RemoveRenderTarget(target);
            }
            d3d_image->mD3D = nullptr;
        }
    }
    images_.clear();
    d3d_ = nullptr;
}

}  // namespace Fw
