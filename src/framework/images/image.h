#pragma once
// The image base every drawable surface derives from, and the stack lock that reaches its pixels.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/color.h"
#include "framework/images/geometry.h"

namespace Fw {

class Graphics;
class Image;

// One rectangle of a run of blits of one source in one colour and mode: where it goes and
// the part of the source it shows.
struct BlitPart {
    int32_t x = 0, y = 0;
    Rect source;
};

// Frame timing of an animated image; owned by the image and deep-copied with it.
struct AnimationInfo {
    int32_t mAnimType = 0;  // 2 is ping-pong
    int32_t mFrameDelay = 1;
    int32_t mNumCels = 1;
    std::vector<int32_t> mPerFrameDelay;
    std::vector<int32_t> mFrameMap;
    int32_t mTotalAnimTime = 0;

    void Compute(int32_t cels, int32_t begin_frame_time, int32_t end_frame_time);
};

// Called when an image that holds an atlas reference is destroyed; the atlas link registry
// registers itself here, so the image base does not depend on it.
using AtlasReleaseHook = void (*)(const std::shared_ptr<Image>& parent);
void SetAtlasReleaseHook(AtlasReleaseHook hook);

class Image {
public:
    class Lock {
    public:
        Lock(Image* image, const Rect& rect, int32_t mode);
        virtual ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

        void Set(const Rect& rect, uint32_t* bits, int32_t pitch);

        Image* mImage = nullptr;
        Rect mRect;
        int32_t mMode = 0;  // 0 read and write, 1 read only, 2 write, 3 write all
        uint32_t* mBits = nullptr;
        int32_t mPitch = 0;  // bytes
    };

    Image() = default;
    Image(const Image& other);
    Image& operator=(const Image&) = delete;
    virtual ~Image();

    virtual int64_t GetMemorySize();
    virtual bool FillPolygon(const Point* points, int32_t count, const Rect& clip, const Color& color,
                             int32_t draw_mode, int32_t translate_x, int32_t translate_y, bool convex);
    virtual void do_lock(Lock& lock, const Rect& rect, int32_t mode);
    virtual void do_unlock(Lock& lock);
    virtual Color do_get_pixel(int32_t x, int32_t y);
    virtual void FillRect(const Rect& rect, const Color& color, int32_t draw_mode);
    virtual void DrawRect(const Rect& rect, const Color& color, int32_t draw_mode);
    virtual void ClearRect(const Rect& rect);
    virtual void DrawLine(double x1, double y1, double x2, double y2, const Color& color,
                          int32_t draw_mode);
    virtual void DrawSmoothLine(double x1, double y1, double x2, double y2, const Color& color,
                                int32_t draw_mode);
    virtual void FillSpans(const Span* spans, int32_t count, const Color& color, int32_t draw_mode);
    virtual void FillSpansCovered(const Span* spans, int32_t count, const Color& color,
                                  int32_t draw_mode, const uint8_t* coverage, int32_t coverage_x,
                                  int32_t coverage_y, int32_t coverage_width, int32_t coverage_height);
    virtual void Blit(Image* source, int32_t x, int32_t y, const Rect& source_rect,
                      const Color& color, int32_t draw_mode);
    // The parts blitted one after the other, as that many Blit calls would (a text's glyphs
    // of one picture and colour): an image that draws through a device sets its state once.
    virtual void BlitRun(Image* source, const BlitPart* parts, int32_t count, const Color& color,
                         int32_t draw_mode);
    virtual void BlitF(Image* source, float x, float y, const Rect& source_rect, const Rect& clip,
                       const Color& color, int32_t draw_mode);
    virtual void BlitRotated(Image* source, float x, float y, const Rect& source_rect,
                             const Rect& clip, const Color& color, int32_t draw_mode, double angle,
                             float center_x, float center_y);
    virtual void BlitStretched(Image* source, const Rect& dest_rect, const Rect& source_rect,
                               const Rect& clip, const Color& color, int32_t draw_mode,
                               bool fast_stretch);
    // matrix: 3 x 3 floats, row-major.
    virtual void BlitMatrix(Image* source, float x, float y, const float* matrix, const Rect& clip,
                            const Color& color, int32_t draw_mode, const Rect& source_rect,
                            bool blend);
    virtual void BlitTriangles(Image* texture, const TriVertex (*triangles)[3], int32_t count,
                               const Rect& clip, const Color& color, int32_t draw_mode,
                               float translate_x, float translate_y, bool blend);
    virtual void BlitTriangles3D(Image* texture, const TriVertex* const* triangles, int32_t count,
                                 const Rect& clip, const Color& color, int32_t draw_mode,
                                 float translate_x, float translate_y, bool blend);
    virtual void BlitMirrored(Image* source, int32_t x, int32_t y, const Rect& source_rect,
                              const Color& color, int32_t draw_mode);
    virtual void BlitStretchedMirrored(Image* source, const Rect& dest_rect, const Rect& source_rect,
                                       const Rect& clip, const Color& color, int32_t draw_mode,
                                       bool fast_stretch);
    virtual void Create(int32_t width, int32_t height);
    virtual bool has_texture();
    virtual void begin_draw();
    virtual void end_draw();
    virtual void* get_texture();

    int32_t GetWidth() const { return mWidth; }
    int32_t GetHeight() const { return mHeight; }
    void SetDrawingContext(Graphics* graphics) { mDrawingContext = graphics; }
    Graphics* GetDrawingContext() const { return mDrawingContext; }
    void SetPremultiplied(bool premultiplied) { mPremultiplied = premultiplied; }
    bool GetPremultiplied() const { return mPremultiplied; }

    // Makes this image the rectangle of a larger one; the atlas link registry calls it.
    void SetAtlasParent(std::shared_ptr<Image> parent, const Rect& rect);
    const std::shared_ptr<Image>& GetAtlasParent() const { return mAtlasParent; }
    int32_t GetOffsetX() const { return mOffsetX; }
    int32_t GetOffsetY() const { return mOffsetY; }

    // Reads through the atlas parents, adding each offset.
    Color get_pixel(int32_t x, int32_t y);

    std::shared_ptr<Image> mAtlasParent;
    int32_t mOffsetX = 0;
    int32_t mOffsetY = 0;
    int32_t mSubWidth = 0;
    int32_t mSubHeight = 0;
    bool mHoldsAtlasReference = false;
    bool mUsedAsSource = false;
    std::string mName;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    int32_t mNumRows = 1;
    int32_t mNumCols = 1;
    std::unique_ptr<AnimationInfo> mAnimInfo;
    Graphics* mDrawingContext = nullptr;
    bool mPremultiplied = false;
};

}  // namespace Fw
