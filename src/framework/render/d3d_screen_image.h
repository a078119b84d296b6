#pragma once
// The screen as an image: drawing goes to the Direct3D interface, into an off-screen
// target of the logical size when the window's client area has another size; the frame
// end stretches that target into the letterbox rectangle of the back buffer. Also the
// software cursor drawers that the frame end draws on it.
#include <memory>

#include "d3d/d3d9_types.h"
#include "framework/images/image.h"

namespace kolta::g::d3d::dev {
class Surface;
class Texture;
}  // namespace kolta::g::d3d::dev

namespace Fw {

class D3DInterface;

class D3dScreenImage : public Image {
public:
    explicit D3dScreenImage(D3DInterface* d3d);
    ~D3dScreenImage() override;

    // Sets the logical size and computes the letterbox rectangle on the back buffer.
    void Create(int32_t width, int32_t height) override;
    void begin_draw() override;
    void end_draw() override;

    // Every drawing operation goes to the Direct3D interface with the bound context.
    bool FillPolygon(const Point* points, int32_t count, const Rect& clip, const Color& color,
                     int32_t draw_mode, int32_t translate_x, int32_t translate_y, bool convex) override;
    // The screen cannot be read or cleared through the image.
    void do_lock(Lock& lock, const Rect& rect, int32_t mode) override;
    void do_unlock(Lock& lock) override;
    void ClearRect(const Rect& rect) override;
    void FillRect(const Rect& rect, const Color& color, int32_t draw_mode) override;
    void DrawLine(double x1, double y1, double x2, double y2, const Color& color,
                  int32_t draw_mode) override;
    void DrawSmoothLine(double x1, double y1, double x2, double y2, const Color& color,
                        int32_t draw_mode) override;
    void FillSpansCovered(const Span* spans, int32_t count, const Color& color, int32_t draw_mode,
                          const uint8_t* coverage, int32_t coverage_x, int32_t coverage_y,
                          int32_t coverage_width, int32_t coverage_height) override;
    void Blit(Image* source, int32_t x, int32_t y, const Rect& source_rect, const Color& color,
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

    // Screen draws open at the moment in the process, and the most ever open at once.
    static int OpenDraws();
    static int MaxOpenDraws();

    void create_target();
    void copy_to_back_buffer();
    // Gives back the target and the saved references (device loss).
    void release_surfaces();

    // The letterbox rectangle: left, top, right, bottom on the back buffer.
    int32_t mLetterboxLeft = 0;
    int32_t mLetterboxTop = 0;
    int32_t mLetterboxRight = 0;
    int32_t mLetterboxBottom = 0;
    D3DInterface* mD3D = nullptr;
    int32_t mClientWidth = 0;
    int32_t mClientHeight = 0;

    // The off-screen target of the logical size (none when it equals the client size),
    // its surface while bound, and what the binding replaced.
    std::shared_ptr<kolta::g::d3d::dev::Texture> mTarget;
    std::shared_ptr<kolta::g::d3d::dev::Surface> mTargetSurface;
    kolta::g::d3d::D3DVIEWPORT9 mTargetViewport;
    kolta::g::d3d::D3DVIEWPORT9 mSavedViewport;
    std::shared_ptr<kolta::g::d3d::dev::Surface> mSavedTarget;
    std::shared_ptr<kolta::g::d3d::dev::Surface> mSavedDepth;
    // Nested draws bind the target once, at the outermost.
    int32_t mBindDepth = 0;
    bool mBound = false;
};

class BaseCursorDrawer {
public:
    virtual ~BaseCursorDrawer() = default;
    virtual void update(float elapsed_seconds) {}
    virtual void draw(Graphics* g, int x, int y) = 0;
};

class CursorImageDrawer : public BaseCursorDrawer {
public:
    explicit CursorImageDrawer(std::shared_ptr<Image> image) : image_(std::move(image)) {}
    void draw(Graphics* g, int x, int y) override;
    const std::shared_ptr<Image>& image() const { return image_; }

private:
    std::shared_ptr<Image> image_;
};

}  // namespace Fw
