#pragma once
// Blits into an image whose drawing goes to the Direct3D interface (the screen image and
// the Direct3D memory images): an atlas sub-image draws its parent, the source is marked
// as used, the draw is cut to the target and handed to the interface. One place for both
// targets, so they draw alike.
#include <cstdint>

#include "framework/images/image.h"

namespace Fw {

class D3DInterface;
class Graphics;

class D3dBlits {
public:
    // d3d may be null (an image that outlived its application): nothing is drawn then.
    D3dBlits(D3DInterface* d3d, Graphics* g, int32_t target_width, int32_t target_height)
        : mD3D(d3d), mContext(g), mWidth(target_width), mHeight(target_height) {}

    void Blit(Image* source, int32_t x, int32_t y, const Rect& source_rect, const Color& color,
              int32_t draw_mode);
    // As many Blit calls, the interface's state set once for them.
    void BlitRun(Image* source, const BlitPart* parts, int32_t count, const Color& color, int32_t draw_mode);
    void BlitF(Image* source, float x, float y, const Rect& source_rect, const Rect& clip,
               const Color& color, int32_t draw_mode);
    void BlitRotated(Image* source, float x, float y, const Rect& source_rect, const Rect& clip,
                     const Color& color, int32_t draw_mode, double angle, float center_x,
                     float center_y);
    void BlitStretched(Image* source, const Rect& dest_rect, const Rect& source_rect,
                       const Rect& clip, const Color& color, int32_t draw_mode, bool fast_stretch,
                       bool mirror);
    void BlitMatrix(Image* source, float x, float y, const float* matrix, const Rect& clip,
                    const Color& color, int32_t draw_mode, const Rect& source_rect, bool blend);
    void BlitTriangles(Image* texture, const TriVertex (*triangles)[3], int32_t count,
                       const Color& color, int32_t draw_mode, float translate_x,
                       float translate_y, bool blend);
    void BlitTriangles3D(Image* texture, const TriVertex* const* triangles, int32_t count,
                         const Color& color, int32_t draw_mode, float translate_x,
                         float translate_y, bool blend);
    void BlitMirrored(Image* source, int32_t x, int32_t y, const Rect& source_rect,
                      const Color& color, int32_t draw_mode);

private:
    D3DInterface* mD3D;
    Graphics* mContext;
    int32_t mWidth, mHeight;
};

}  // namespace Fw
