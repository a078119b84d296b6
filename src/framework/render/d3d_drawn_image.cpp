#include "framework/render/d3d_drawn_image.h"

#include "framework/images/memory_image.h"
#include "framework/render/d3d_blits.h"
#include "framework/render/d3d_interface.h"

namespace Fw {

template <class Base>
D3dBlits D3dDrawnImage<Base>::Blits() {
    return D3dBlits(mD3D, this->GetDrawingContext(), this->mWidth, this->mHeight);
}

template <class Base>
bool D3dDrawnImage<Base>::FillPolygon(const Point* points, int32_t count, const Rect& clip, const Color& color,
                                      int32_t draw_mode, int32_t translate_x, int32_t translate_y, bool) {
    if (!mD3D) return false;
    mD3D->FillSolidPolygon(points, count, &clip, color, draw_mode, translate_x, translate_y,
                           this->GetDrawingContext());
    return true;
}

template <class Base>
void D3dDrawnImage<Base>::FillRect(const Rect& rect, const Color& color, int32_t draw_mode) {
    if (mD3D) mD3D->FillSolidRect(rect, color, draw_mode, this->GetDrawingContext());
}

template <class Base>
void D3dDrawnImage<Base>::DrawLine(double x1, double y1, double x2, double y2, const Color& color,
                                   int32_t draw_mode) {
    if (mD3D) mD3D->DrawSolidLine(x1, y1, x2, y2, color, draw_mode, this->GetDrawingContext());
}

template <class Base>
void D3dDrawnImage<Base>::DrawSmoothLine(double x1, double y1, double x2, double y2, const Color& color,
                                         int32_t draw_mode) {
    if (mD3D) mD3D->DrawSolidLine(x1, y1, x2, y2, color, draw_mode, this->GetDrawingContext());
}

template <class Base>
void D3dDrawnImage<Base>::Blit(Image* source, int32_t x, int32_t y, const Rect& source_rect,
                               const Color& color, int32_t draw_mode) {
    Blits().Blit(source, x, y, source_rect, color, draw_mode);
}

template <class Base>
void D3dDrawnImage<Base>::BlitRun(Image* source, const BlitPart* parts, int32_t count, const Color& color,
                                  int32_t draw_mode) {
    Blits().BlitRun(source, parts, count, color, draw_mode);
}

template <class Base>
void D3dDrawnImage<Base>::BlitF(Image* source, float x, float y, const Rect& source_rect, const Rect& clip,
                                const Color& color, int32_t draw_mode) {
    Blits().BlitF(source, x, y, source_rect, clip, color, draw_mode);
}

template <class Base>
void D3dDrawnImage<Base>::BlitRotated(Image* source, float x, float y, const Rect& source_rect, const Rect& clip,
                                      const Color& color, int32_t draw_mode, double angle, float center_x,
                                      float center_y) {
    Blits().BlitRotated(source, x, y, source_rect, clip, color, draw_mode, angle, center_x, center_y);
}

template <class Base>
void D3dDrawnImage<Base>::BlitStretched(Image* source, const Rect& dest_rect, const Rect& source_rect,
                                        const Rect& clip, const Color& color, int32_t draw_mode,
                                        bool fast_stretch) {
    Blits().BlitStretched(source, dest_rect, source_rect, clip, color, draw_mode, fast_stretch, false);
}

template <class Base>
void D3dDrawnImage<Base>::BlitMatrix(Image* source, float x, float y, const float* matrix, const Rect& clip,
                                     const Color& color, int32_t draw_mode, const Rect& source_rect,
                                     bool blend) {
    Blits().BlitMatrix(source, x, y, matrix, clip, color, draw_mode, source_rect, blend);
}

template <class Base>
void D3dDrawnImage<Base>::BlitTriangles(Image* texture, const TriVertex (*triangles)[3], int32_t count,
                                        const Rect&, const Color& color, int32_t draw_mode, float translate_x,
                                        float translate_y, bool blend) {
    Blits().BlitTriangles(texture, triangles, count, color, draw_mode, translate_x, translate_y, blend);
}

template <class Base>
void D3dDrawnImage<Base>::BlitTriangles3D(Image* texture, const TriVertex* const* triangles, int32_t count,
                                          const Rect&, const Color& color, int32_t draw_mode,
                                          float translate_x, float translate_y, bool blend) {
    Blits().BlitTriangles3D(texture, triangles, count, color, draw_mode, translate_x, translate_y, blend);
}

template <class Base>
void D3dDrawnImage<Base>::BlitMirrored(Image* source, int32_t x, int32_t y, const Rect& source_rect,
                                       const Color& color, int32_t draw_mode) {
    Blits().BlitMirrored(source, x, y, source_rect, color, draw_mode);
}

template <class Base>
void D3dDrawnImage<Base>::BlitStretchedMirrored(Image* source, const Rect& dest_rect, const Rect& source_rect,
                                                const Rect& clip, const Color& color, int32_t draw_mode,
                                                bool fast_stretch) {
    Blits().BlitStretched(source, dest_rect, source_rect, clip, color, draw_mode, fast_stretch, true);
}

template class D3dDrawnImage<Image>;
template class D3dDrawnImage<MemoryImage>;

}  // namespace Fw
