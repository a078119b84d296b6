#pragma once
// The drawing operations of an image whose drawing goes to the Direct3D interface with the
// image's bound context, for the screen image (on Image) and the Direct3D memory images (on
// MemoryImage): solid fills and lines go to the interface, blits through D3dBlits. With no
// interface (an image that outlived its application) nothing is drawn.
//
// Threads: main thread only.
#include <cstdint>
#include <utility>

#include "framework/images/image.h"

namespace Fw {

class D3DInterface;
class D3dBlits;

template <class Base>
class D3dDrawnImage : public Base {
public:
    template <class... BaseArgs>
    explicit D3dDrawnImage(D3DInterface* d3d, BaseArgs&&... base_args)
        : Base(std::forward<BaseArgs>(base_args)...), mD3D(d3d) {}

    // False when there is no interface to draw with.
    bool FillPolygon(const Point* points, int32_t count, const Rect& clip, const Color& color,
                     int32_t draw_mode, int32_t translate_x, int32_t translate_y, bool convex) override;
    void FillRect(const Rect& rect, const Color& color, int32_t draw_mode) override;
    void DrawLine(double x1, double y1, double x2, double y2, const Color& color,
                  int32_t draw_mode) override;
    void DrawSmoothLine(double x1, double y1, double x2, double y2, const Color& color,
                        int32_t draw_mode) override;
    void Blit(Image* source, int32_t x, int32_t y, const Rect& source_rect, const Color& color,
              int32_t draw_mode) override;
    void BlitRun(Image* source, const BlitPart* parts, int32_t count, const Color& color,
                 int32_t draw_mode) override;
    void BlitF(Image* source, float x, float y, const Rect& source_rect, const Rect& clip,
               const Color& color, int32_t draw_mode) override;
    void BlitRotated(Image* source, float x, float y, const Rect& source_rect, const Rect& clip,
                     const Color& color, int32_t draw_mode, double angle, float center_x,
                     float center_y) override;
    void BlitStretched(Image* source, const Rect& dest_rect, const Rect& source_rect,
                       const Rect& clip, const Color& color, int32_t draw_mode,
                       bool fast_stretch) override;
    void BlitMatrix(Image* source, float x, float y, const float* matrix, const Rect& clip,
                    const Color& color, int32_t draw_mode, const Rect& source_rect,
                    bool blend) override;
    void BlitTriangles(Image* texture, const TriVertex (*triangles)[3], int32_t count,
                       const Rect& clip, const Color& color, int32_t draw_mode, float translate_x,
                       float translate_y, bool blend) override;
    void BlitTriangles3D(Image* texture, const TriVertex* const* triangles, int32_t count,
                         const Rect& clip, const Color& color, int32_t draw_mode,
                         float translate_x, float translate_y, bool blend) override;
    void BlitMirrored(Image* source, int32_t x, int32_t y, const Rect& source_rect,
                      const Color& color, int32_t draw_mode) override;
    void BlitStretchedMirrored(Image* source, const Rect& dest_rect, const Rect& source_rect,
                               const Rect& clip, const Color& color, int32_t draw_mode,
                               bool fast_stretch) override;

    D3DInterface* mD3D = nullptr;

private:
    // The blits into this image with its context.
    D3dBlits Blits();
};

// Made once, in d3d_drawn_image.cpp, for Image and MemoryImage.
extern template class D3dDrawnImage<Image>;

}  // namespace Fw
