#include "framework/render/d3d_blits.h"

#include <algorithm>
#include <vector>

#include "framework/render/d3d_interface.h"
#include "framework/images/graphics.h"

namespace Fw {

namespace {

// An atlas sub-image draws its parent with the source rectangle moved into it.
Image* resolve_atlas(Image* source, Rect& source_rect) {
    if (source && source->mAtlasParent) {
        source_rect.mX += source->mOffsetX;
        source_rect.mY += source->mOffsetY;
        return source->mAtlasParent.get();
    }
    return source;
}

// Texture coordinates of an atlas sub-image inside its parent; the image becomes the parent.
UvMapping atlas_mapping(Image*& image) {
    UvMapping m;
    if (image && image->mAtlasParent) {
        Image* parent = image->mAtlasParent.get();
        const float pw = float(parent->GetWidth()), ph = float(parent->GetHeight());
        if (pw > 0 && ph > 0) {
            m.u_offset = float(image->mOffsetX) / pw;
            m.v_offset = float(image->mOffsetY) / ph;
            m.u_scale = float(image->GetWidth()) / pw;
            m.v_scale = float(image->GetHeight()) / ph;
        }
        image = parent;
    }
    return m;
}

UvMapping mask_mapping(Graphics* g) {
    if (g && g->mMaskImage && g->mMaskImage->mAtlasParent) return atlas_mapping(g->mMaskImage);
    return {};
}

TriangleDraw triangle_draw(Image* texture, Graphics* g, const Color& color, int32_t draw_mode, float x, float y,
                           bool linear) {
    TriangleDraw draw;
    draw.uv = atlas_mapping(texture);
    draw.mask_uv = mask_mapping(g);
    draw.color = color;
    draw.draw_mode = draw_mode;
    draw.image = texture;
    draw.graphics = g;
    draw.offset_x = x;
    draw.offset_y = y;
    draw.linear = linear;
    return draw;
}

}  // namespace

void D3dBlits::Blit(Image* source, int32_t x, int32_t y, const Rect& source_rect,
                    const Color& color, int32_t draw_mode) {
    const BlitPart part{x, y, source_rect};
    BlitRun(source, &part, 1, color, draw_mode);
}

void D3dBlits::BlitRun(Image* source, const BlitPart* parts, int32_t count, const Color& color,
                       int32_t draw_mode) {
    if (!mD3D || !source) return;
    // Kept between calls; a run is drawn before the next one is made.
    static thread_local std::vector<BlitPart> shown;
    shown.clear();
    Image* image = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        Rect src = parts[i].source;
        image = resolve_atlas(source, src);
        BlitPart part;
        if (ClipBlitPart(parts[i].x, parts[i].y, src, Rect{0, 0, mWidth, mHeight}, part)) shown.push_back(part);
    }
    if (!image || shown.empty()) return;
    image->mUsedAsSource = true;
    mD3D->DrawTexturedRects(image, shown.data(), int32_t(shown.size()), color, draw_mode, mContext);
}

void D3dBlits::BlitF(Image* source, float x, float y, const Rect& source_rect, const Rect& clip,
                     const Color& color, int32_t draw_mode) {
    Rect src = source_rect;
    Image* image = resolve_atlas(source, src);
    if (!mD3D || !image) return;
    image->mUsedAsSource = true;
    const float w = float(src.mWidth), h = float(src.mHeight);
    const float left = std::max(x, float(clip.mX)), top = std::max(y, float(clip.mY));
    const float right = std::min(x + w, float(clip.mX + clip.mWidth));
    const float bottom = std::min(y + h, float(clip.mY + clip.mHeight));
    if (right <= left || bottom <= top) return;
    if (right - left == w && bottom - top == h)
        mD3D->DrawTexturedRect(image, x, y, src, color, draw_mode, mContext, true);
    else
        mD3D->DrawTexturedClipped(image, x, y, src, clip, color, draw_mode, mContext);
}

void D3dBlits::BlitRotated(Image* source, float x, float y, const Rect& source_rect,
                           const Rect& clip, const Color& color, int32_t draw_mode, double angle,
                           float center_x, float center_y) {
    Rect src = source_rect;
    Image* image = resolve_atlas(source, src);
    if (!mD3D || !image) return;
    image->mUsedAsSource = true;
    mD3D->DrawTexturedRotated(image, x, y, src, color, draw_mode, angle, center_x, center_y, clip,
                              mContext);
}

void D3dBlits::BlitStretched(Image* source, const Rect& dest_rect, const Rect& source_rect,
                             const Rect& clip, const Color& color, int32_t draw_mode,
                             bool fast_stretch, bool mirror) {
    Rect src = source_rect;
    Image* image = resolve_atlas(source, src);
    if (!mD3D || !image) return;
    image->mUsedAsSource = true;
    mD3D->DrawTexturedStretched(image, dest_rect, src, clip, color, draw_mode, fast_stretch,
                                mContext, mirror);
}

void D3dBlits::BlitMatrix(Image* source, float x, float y, const float* matrix, const Rect& clip,
                          const Color& color, int32_t draw_mode, const Rect& source_rect,
                          bool blend) {
    Rect src = source_rect;
    Image* image = resolve_atlas(source, src);
    if (!mD3D || !image || !matrix) return;
    image->mUsedAsSource = true;
    mD3D->DrawTexturedMatrix(image, &clip, color, draw_mode, src, matrix, blend, mContext, x, y,
                             true);
}

void D3dBlits::BlitTriangles(Image* texture, const TriVertex (*triangles)[3], int32_t count,
                             const Color& color, int32_t draw_mode, float translate_x,
                             float translate_y, bool blend) {
    if (!mD3D) return;
    mD3D->DrawTexturedTriangles(triangles, count,
                                triangle_draw(texture, mContext, color, draw_mode, translate_x, translate_y, blend));
}

void D3dBlits::BlitTriangles3D(Image* texture, const TriVertex* const* triangles, int32_t count,
                               const Color& color, int32_t draw_mode, float translate_x,
                               float translate_y, bool blend) {
    if (!mD3D) return;
    mD3D->DrawTexturedTriangles3D(triangles, count,
                                  triangle_draw(texture, mContext, color, draw_mode, translate_x, translate_y, blend));
}

void D3dBlits::BlitMirrored(Image* source, int32_t x, int32_t y, const Rect& source_rect,
                            const Color& color, int32_t draw_mode) {
    Rect src = source_rect;
    Image* image = resolve_atlas(source, src);
    if (!mD3D || !image) return;
    mD3D->DrawTexturedMirrored(image, float(x), float(y), src, color, draw_mode, mContext, false);
}

}  // namespace Fw
