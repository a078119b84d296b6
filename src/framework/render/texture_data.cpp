#include "framework/render/texture_data.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>

#include "d3d/device.h"
#include "framework/render/app_image_list.h"
#include "framework/render/d3d_interface.h"
#include "framework/app_host.h"
#include "framework/render/d3d_states.h"
#include "framework/images/memory_image.h"
#include "kolta/profiler.h"

namespace Fw {

using namespace kolta::g::d3d;

namespace {

bool is_pow2(int32_t v) { return v > 0 && (v & (v - 1)) == 0; }

int32_t next_pow2(int32_t v) {
    int32_t p = 1;
    while (p < v) p *= 2;
    return p;
}

const std::array<int32_t, 2048>& good_size_table() {
    static const std::array<int32_t, 2048> table = [] {
        std::array<int32_t, 2048> t{};
        int32_t p = 1;
        for (int32_t i = 0; i < 2048; ++i) {
            if (i > p) p *= 2;
            if (p - i <= 64) {
                t[size_t(i)] = p;
                continue;
            }
            int32_t d = p / 2;
            while (i % d >= 64 && !is_pow2(i % d)) d /= 2;
            t[size_t(i)] = d;
        }
        return t;
    }();
    return table;
}

uint32_t source_pixel(MemoryImage* image, const uint32_t* bits, size_t index) {
    if (image->IsPalettized() && image->GetColorIndices())
        return image->GetPalette()[image->GetColorIndices()[index]];
    return bits[index];
}

}  // namespace

void PublishTextureBytes(MemoryImage& image) {
    const TextureData* data = image.mTextureData;
    image.SetTextureBytes(data ? int64_t(sizeof(TextureData)) + data->texture_bytes : 0);
}

void FreeTextureData(MemoryImage& image) {
    delete image.mTextureData;
    image.mTextureData = nullptr;
    image.SetTextureBytes(0);
}

int32_t TextureFormatBytes(int32_t format) {
    switch (format) {
        case TEXTURE_FORMAT_A8R8G8B8: return 4;
        case TEXTURE_FORMAT_A4R4G4B4:
        case TEXTURE_FORMAT_R5G6B5: return 2;
        default: return 0;
    }
}

D3DFORMAT TextureFormatToD3D(int32_t format) {
    switch (format) {
        case TEXTURE_FORMAT_A8R8G8B8: return D3DFMT_A8R8G8B8;
        case TEXTURE_FORMAT_A4R4G4B4: return D3DFMT_A4R4G4B4;
        case TEXTURE_FORMAT_R5G6B5: return D3DFMT_R5G6B5;
        default: return D3DFMT_UNKNOWN;
    }
}

int32_t GoodTextureSize(int32_t size) {
    if (size < 0) size = 0;
    if (size > 2047) size = 2047;
    return good_size_table()[size_t(size)];
}

void choose_texture_size(int32_t& width, int32_t& height, bool edge_piece, bool pow2_required,
                         int32_t texture_flags) {
    if (texture_flags & TEXTURE_FLAG_64_PIECES) {
        width = 64;
        height = 64;
        return;
    }
    const TextureLimits& limits = GetTextureLimits();
    if (pow2_required) {
        auto round = [&](int32_t v, int32_t max) {
            if (v >= max) return max;
            if (edge_piece || (texture_flags & TEXTURE_FLAG_WHOLE_POW2)) return next_pow2(v);
            return GoodTextureSize(v);
        };
        width = round(width, limits.max_width);
        height = round(height, limits.max_height);
    }
    width = std::clamp(width, limits.min_width, limits.max_width);
    height = std::clamp(height, limits.min_height, limits.max_height);
    const int64_t a = limits.max_aspect_ratio;
    if (height < width) {
        while (int64_t(width) > a * height) height *= 2;
    } else if (width < height) {
        while (int64_t(height) > a * width) width *= 2;
    }
}

TextureData::~TextureData() { release_textures(); }

void TextureData::release_textures() {
    pieces.clear();
    texture_bytes = 0;
}

void TextureData::lay_out_pieces(MemoryImage* image) {
    const int32_t W = image->GetWidth(), H = image->GetHeight();
    const bool pow2 = GetTextureLimits().pow2_required;
    const int32_t image_flags = image->mTextureFlags;

    int32_t pw = W, ph = H;
    choose_texture_size(pw, ph, false, pow2, image_flags);
    int32_t right_w = pw, right_h = ph;
    if (W % pw > 0) {
        right_w = W % pw;
        right_h = ph;
        choose_texture_size(right_w, right_h, true, pow2, image_flags);
    }
    int32_t bottom_w = pw, bottom_h = ph;
    if (H % ph > 0) {
        bottom_w = pw;
        bottom_h = H % ph;
        choose_texture_size(bottom_w, bottom_h, true, pow2, image_flags);
    }
    int32_t corner_w = right_w, corner_h = bottom_h;
    choose_texture_size(corner_w, corner_h, true, pow2, image_flags);

    piece_width = pw;
    piece_height = ph;
    columns = W > 0 ? (W + pw - 1) / pw : 0;
    rows = H > 0 ? (H + ph - 1) / ph : 0;
    pieces.assign(size_t(columns) * size_t(rows), TexturePiece{nullptr, pw, ph});
    for (int32_t r = 0; r < rows; ++r) {
        TexturePiece& p = pieces[size_t(r) * size_t(columns) + size_t(columns - 1)];
        p.width = right_w;
        p.height = right_h;
    }
    for (int32_t c = 0; c < columns; ++c) {
        TexturePiece& p = pieces[size_t(rows - 1) * size_t(columns) + size_t(c)];
        p.width = bottom_w;
        p.height = bottom_h;
    }
    if (!pieces.empty()) {
        pieces.back().width = corner_w;
        pieces.back().height = corner_h;
    }
    max_u = float(W) / float(pw);
    max_v = float(H) / float(ph);
}

void TextureData::create_direct3d_textures(MemoryImage* image, Device* device, dev::Api*,
                                           D3DInterface* d3d) {
    kolta::ProfileBlock block("TextureData::create_direct3d_textures");
    image->DeleteSoftwareBuffers();

    const int32_t usable = GetTextureLimits().usable_formats;
    const int32_t image_flags = image->mTextureFlags;
    int32_t chosen = TEXTURE_FORMAT_A8R8G8B8;
    if (!image->mHasAlpha && !image->mHasTrans && (usable & TEXTURE_FORMAT_R5G6B5) &&
        !(image_flags & TEXTURE_FLAG_KEEP_A8R8G8B8))
        chosen = TEXTURE_FORMAT_R5G6B5;
    if (chosen == TEXTURE_FORMAT_A8R8G8B8) {
        const bool argb_usable = (usable & TEXTURE_FORMAT_A8R8G8B8) != 0;
        if (image_flags & TEXTURE_FLAG_PREFER_A4R4G4B4) {
            if ((usable & TEXTURE_FORMAT_A4R4G4B4) || !argb_usable) chosen = TEXTURE_FORMAT_A4R4G4B4;
        } else if (!argb_usable) {
            chosen = TEXTURE_FORMAT_A4R4G4B4;
        }
    }

    const int32_t W = image->GetWidth(), H = image->GetHeight();
    bool make_new = false;
    if (width != W || height != H || format != chosen || flags != image_flags) {
        release_textures();
        format = chosen;
        flags = image_flags;
        lay_out_pieces(image);
        make_new = true;
    }

    const D3DFORMAT d3d_format = TextureFormatToD3D(chosen);
    size_t index = 0;
    for (int32_t y = 0; y < H; y += piece_height) {
        for (int32_t x = 0; x < W; x += piece_width, ++index) {
            TexturePiece& piece = pieces[index];
            if (make_new) {
                if (device->texture(0)) device->set_texture(0, nullptr);
                piece.texture = device->create_direct3d_texture(UINT(piece.width), UINT(piece.height),
                                                                d3d_format, 1, 0, D3DPOOL_MANAGED);
                texture_bytes += piece.width * piece.height * TextureFormatBytes(chosen);
            }
            copy_to_piece(piece.texture.get(), image, x, y, piece.width, piece.height, chosen, d3d);
        }
    }
    width = W;
    height = H;
    change_count = image->mChangeCount;
    format = chosen;
}

bool TextureData::copy_to_piece(dev::Texture* texture, MemoryImage* image, int32_t x, int32_t y,
                                int32_t pw, int32_t ph, int32_t piece_format, D3DInterface* d3d) {
    if (!texture) return false;
    D3DLOCKED_RECT locked;
    const HRESULT lock_result = texture->LockRect(0, &locked, nullptr, 0);
    if (lock_result < 0) {
        if (d3d) d3d->CheckDXError(lock_result, "Lock Texture");
        return false;
    }
    const int32_t W = image->GetWidth(), H = image->GetHeight();
    const int32_t copy_w = std::min(W - x, pw);
    const int32_t copy_h = std::min(H - y, ph);
    auto* base = static_cast<uint8_t*>(locked.pBits);
    if (copy_w >= 1 && copy_h >= 1) {
        const uint32_t* bits = image->IsPalettized() ? nullptr : image->GetBits();
        for (int32_t r = 0; r < copy_h; ++r) {
            uint8_t* row = base + size_t(r) * size_t(locked.Pitch);
            const size_t source_row = size_t(y + r) * size_t(W) + size_t(x);
            if (piece_format == TEXTURE_FORMAT_A8R8G8B8) {
                auto* out = reinterpret_cast<uint32_t*>(row);
                for (int32_t i = 0; i < copy_w; ++i) out[i] = source_pixel(image, bits, source_row + size_t(i));
                if (copy_w < pw) out[copy_w] = out[copy_w - 1];
            } else {
                auto* out = reinterpret_cast<uint16_t*>(row);
                for (int32_t i = 0; i < copy_w; ++i) {
                    const uint32_t c = source_pixel(image, bits, source_row + size_t(i));
                    out[i] = piece_format == TEXTURE_FORMAT_A4R4G4B4
                                 ? uint16_t(((c >> 16) & 0xF000) | ((c >> 12) & 0x0F00) |
                                            ((c >> 8) & 0x00F0) | ((c >> 4) & 0x000F))
                                 : uint16_t(((c >> 8) & 0xF800) | ((c >> 5) & 0x07E0) | ((c >> 3) & 0x001F));
                }
                if (copy_w < pw) out[copy_w] = out[copy_w - 1];
            }
        }
        if (copy_h < ph)
            std::memcpy(base + size_t(copy_h) * size_t(locked.Pitch),
                        base + size_t(copy_h - 1) * size_t(locked.Pitch), size_t(locked.Pitch));
    }
    const HRESULT unlock_result = texture->UnlockRect(0);
    if (d3d) d3d->CheckDXError(unlock_result, "Texture Unlock");
    return true;
}

dev::Texture* TextureData::find_piece(int32_t x, int32_t y, int32_t& w, int32_t& h, float& u1,
                                      float& v1, float& u2, float& v2) {
    if (x < 0 || y < 0 || x >= width || y >= height || piece_width <= 0 || piece_height <= 0)
        return nullptr;
    const int32_t column = x / piece_width, row = y / piece_height;
    if (column >= columns || row >= rows) return nullptr;
    const TexturePiece& piece = pieces[size_t(row) * size_t(columns) + size_t(column)];
    const int32_t local_x = x % piece_width, local_y = y % piece_height;
    // What this piece holds of the image from (x, y) on.
    const int32_t held_w = std::min(piece_width, width - column * piece_width) - local_x;
    const int32_t held_h = std::min(piece_height, height - row * piece_height) - local_y;
    w = std::min(w, held_w);
    h = std::min(h, held_h);
    u1 = float(local_x) / float(piece.width);
    v1 = float(local_y) / float(piece.height);
    u2 = float(local_x + w) / float(piece.width);
    v2 = float(local_y + h) / float(piece.height);
    return piece.texture.get();
}

bool D3DInterface::EnsureImageTexture(MemoryImage* image) {
    if (!image || !HasDevice()) return false;
    if (void* own = image->get_texture()) {
        if (!image->mTextureData) {
            auto* data = new TextureData;
            auto* texture = static_cast<dev::Texture*>(own);
            data->pieces.push_back(TexturePiece{texture->shared_from_this(), image->GetWidth(),
                                                image->GetHeight()});
            data->piece_width = image->GetWidth();
            data->piece_height = image->GetHeight();
            data->columns = 1;
            data->rows = 1;
            data->format = TEXTURE_FORMAT_A8R8G8B8;
            data->max_u = 1.0f;
            data->max_v = 1.0f;
            data->width = image->GetWidth();
            data->height = image->GetHeight();
            image->mTextureData = data;
            PublishTextureBytes(*image);
        }
        return true;
    }
    // An image outside the application's list would leave a dangling entry in the set
    // of textured images when destroyed: it joins the list first.
    if (!image->mApp && host_ && host_->GetImageList()) {
        image->mApp = host_->GetImageList();
        image->mApp->AddMemoryImage(image);
    }
    bool purge = false;
    if (!image->mTextureData) {
        image->mTextureData = new TextureData;
        purge = image->mPurgeRequested;
        std::lock_guard<std::recursive_mutex> guard(lock_);
        textured_images_.insert(image);
    }
    TextureData* data = image->mTextureData;
    if (data->format == TEXTURE_FORMAT_NONE || data->width != image->GetWidth() ||
        data->height != image->GetHeight() || data->change_count != image->mChangeCount ||
        data->flags != image->mTextureFlags) {
        data->create_direct3d_textures(image, device_.get(), direct3d_, this);
        PublishTextureBytes(*image);
    }
    if (purge) image->PurgeBits();
    // An empty image has no piece to draw.
    return data->format != TEXTURE_FORMAT_NONE && !data->pieces.empty();
}

void D3DInterface::ReleaseImageTexture(MemoryImage* image) {
    if (!image) return;
    std::lock_guard<std::recursive_mutex> guard(lock_);
    FreeTextureData(*image);
    textured_images_.erase(image);
}

}  // namespace Fw
