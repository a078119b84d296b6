#pragma once
// The drawing context: translation, clip, colour and the device state every draw goes through.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/image.h"

namespace Fw {

class Font;
class Transform;

struct GraphicsState {
    Image* mDestImage = nullptr;
    Image* mMaskImage = nullptr;
    float mTransX = 0, mTransY = 0;
    float mScaleX = 1.0f, mScaleY = 1.0f;
    float mScaleOrigX = 0, mScaleOrigY = 0;
    float mFogDensity = 0;
    Rect mClipRect;
    Color mColor;
    Color mFogColor;
    std::shared_ptr<Font> mFont;
    int32_t mDrawMode = 0;  // 0 normal, 1 additive
    bool mColorizeImages = false;
    bool mFastStretch = false;
    bool mWriteColoredString = true;
    bool mLinearBlend = true;
    bool mIsDrawingScreen = false;
    int32_t mColorOp = 4, mAlphaOp = 4;  // modulate
    int32_t mSrcBlend = 5, mDestBlend = 6;  // source alpha, inverse source alpha
    bool mTwoSided = true;
    bool mFogEnabled = false;
    bool mWrapU = false, mWrapV = false;
    bool mMaskWrapU = false, mMaskWrapV = false;
    int32_t mAlphaRef = 0, mAlphaFunc = 0;
    bool mAlphaTest = false;
    float mViewport[4] = {0, 0, 0, 0};
    float mViewMatrix[16] = {};
    float mProjectionMatrix[16] = {};
    float mWorldMatrix[16] = {};
    float mTextureMatrix[16] = {};
    float mMaskTextureMatrix[16] = {};
};

class Graphics : public GraphicsState {
public:
    explicit Graphics(Image* image = nullptr);
    Graphics(const Graphics& other);
    Graphics& operator=(const Graphics&) = delete;
    virtual ~Graphics();

    // Tells whether an image is the screen; the device layer registers the test.
    using ScreenTest = bool (*)(const Image* image);
    static void SetScreenTest(ScreenTest test);

    Graphics* CreateCopy() const;
    void begin_draw();
    void end_draw();
    bool IsDrawing() const { return mDrawing; }

    void SaveState();
    void RestoreState();

    void SetColor(const Color& color) { mColor = color; }
    const Color& GetColor() const { return mColor; }
    void SetFont(std::shared_ptr<Font> font) { mFont = std::move(font); }
    const std::shared_ptr<Font>& GetFont() const { return mFont; }
    void SetDrawMode(int32_t mode) { mDrawMode = mode; }
    int32_t GetDrawMode() const { return mDrawMode; }
    void SetColorizeImages(bool colorize) { mColorizeImages = colorize; }
    bool GetColorizeImages() const { return mColorizeImages; }
    void SetFastStretch(bool fast) { mFastStretch = fast; }
    void SetLinearBlend(bool linear) { mLinearBlend = linear; }
    void SetColorOp(int32_t op) { mColorOp = op; }
    int32_t GetColorOp() const { return mColorOp; }
    void SetAlphaOp(int32_t op) { mAlphaOp = op; }
    int32_t GetAlphaOp() const { return mAlphaOp; }
    int32_t GetSrcBlend() const { return mSrcBlend; }
    void SetMaskImage(Image* image) { mMaskImage = image; }
    void SetTwoSided(bool two_sided) { mTwoSided = two_sided; }
    bool GetTwoSided() const { return mTwoSided; }
    void SetWrapU(bool wrap) { mWrapU = wrap; }
    bool GetWrapU() const { return mWrapU; }
    void SetWrapV(bool wrap) { mWrapV = wrap; }
    bool GetWrapV() const { return mWrapV; }
    void SetMaskWrapU(bool wrap) { mMaskWrapU = wrap; }
    void SetMaskWrapV(bool wrap) { mMaskWrapV = wrap; }
    void SetFogEnabled(bool enabled) { mFogEnabled = enabled; }
    bool GetFogEnabled() const { return mFogEnabled; }
    void SetFogColor(const Color& color) { mFogColor = color; }
    void SetFogDensity(float density) { mFogDensity = density; }
    float GetFogDensity() const { return mFogDensity; }
    bool GetAlphaTest() const { return mAlphaTest; }
    int32_t GetAlphaFunc() const { return mAlphaFunc; }
    void SetViewport(const float viewport[4]);
    const float* GetViewport() const { return mViewport; }
    void SetViewMatrix(const float* matrix);
    void SetProjectionMatrix(const float* matrix);
    void SetWorldMatrix(const float* matrix);
    void SetTextureMatrix(const float* matrix);
    void SetMaskTextureMatrix(const float* matrix);
    const float* GetViewMatrix() const { return mViewMatrix; }
    const float* GetProjectionMatrix() const { return mProjectionMatrix; }
    const float* GetWorldMatrix() const { return mWorldMatrix; }
    const float* GetTextureMatrix() const { return mTextureMatrix; }
    const float* GetMaskTextureMatrix() const { return mMaskTextureMatrix; }
    Image* GetDestImage() const { return mDestImage; }
    const Rect& GetClipRect() const { return mClipRect; }

    void Translate(int32_t dx, int32_t dy);
    void TranslateF(float dx, float dy);
    void ResetClip();
    void SetClip(int32_t x, int32_t y, int32_t w, int32_t h);
    void SetClip(const Rect& rect) { SetClip(rect.mX, rect.mY, rect.mWidth, rect.mHeight); }
    void IntersectClip(int32_t x, int32_t y, int32_t w, int32_t h);
    void IntersectClip(const Rect& rect) { IntersectClip(rect.mX, rect.mY, rect.mWidth, rect.mHeight); }

    void FillRect(int32_t x, int32_t y, int32_t w, int32_t h);
    void FillRect(const Rect& rect) { FillRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight); }
    void DrawRect(int32_t x, int32_t y, int32_t w, int32_t h);
    void DrawRect(const Rect& rect) { DrawRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight); }
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void DrawSmoothLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void FillPolygon(const Point* points, int32_t count, bool convex);

    void DrawImage(Image* image, int32_t x, int32_t y);
    void DrawImage(const std::shared_ptr<Image>& image, int32_t x, int32_t y) { DrawImage(image.get(), x, y); }
    void DrawImage(Image* image, int32_t x, int32_t y, const Rect& source_rect);
    // The parts of the image drawn one after the other in the context's colour and mode, as
    // that many DrawImage calls would draw them, handed to the target as one run.
    void DrawImageRun(Image* image, const BlitPart* parts, int32_t count);
    void DrawImageStretched(Image* image, int32_t x, int32_t y, int32_t w, int32_t h);
    void DrawImageStretched(Image* image, const Rect& dest_rect, const Rect& source_rect);
    void DrawImageF(Image* image, float x, float y);
    void DrawImageF(Image* image, float x, float y, const Rect& source_rect);
    void DrawImageRotated(Image* image, float x, float y, double angle, float center_x,
                          float center_y, const Rect* source_rect = nullptr);
    void DrawImageRotated(Image* image, int32_t x, int32_t y, double angle, int32_t center_x,
                          int32_t center_y, const Rect* source_rect = nullptr);
    void DrawImageTransform(Image* image, const float* matrix, const Rect& source_rect, float x, float y);
    void DrawTrianglesTex(Image* texture, const TriVertex (*triangles)[3], int32_t count);
    void DrawTrianglesTex3D(Image* texture, const TriVertex* const* triangles, int32_t count);
    void DrawImageMirrored(Image* image, int32_t x, int32_t y, const Rect& source_rect, bool mirror);
    void DrawImageMirrored(Image* image, int32_t x, int32_t y, bool mirror);
    void DrawImageMirrored(Image* image, const Rect& dest_rect, const Rect& source_rect, bool mirror);
    // Draws through a transform with the cheapest operation that expresses it.
    void DrawImageWithTransform(Image* image, Transform& transform, int32_t x, int32_t y);
    void DrawImageWithTransformF(Image* image, Transform& transform, float x, float y);
    void DrawImageWithTransformF(Image* image, Transform& transform, const Rect& source_rect, float x, float y);
    void DrawImageNineSlice(const Rect& source_rect, const Rect& dest_rect, Image* image);
    void DrawImageNineSlice(const Rect& dest_rect, Image* image);

    // Moves an atlas sub-image's source rectangle into its parent (one level).
    static Image* Resolve(Image* image, Rect& source_rect);

    // Text through the current font; y is the baseline. Without a font nothing is drawn.
    void DrawString(const std::wstring& text, int32_t x, int32_t y);
    // Draws (or only measures) text[start, start + length) justified in width (-1 left,
    // 0 centred, 1 right); with the colour-code switch on, "^RRGGBB^" sets the colour,
    // "^oldclr^" restores base_color (-1: the colour at entry) and "^^" is one caret.
    // The colour set by the last code stays set. Returns the width in pixels.
    int32_t DrawColoredString(const std::wstring& text, int32_t x, int32_t y, int32_t width,
                              int32_t justification, bool draw = true, int32_t start = 0,
                              int32_t length = -1, int32_t base_color = -1);
    // Word-wraps text into rect; line_spacing -1 is the font's. last_width carries the pen
    // position of a previous call's last line in and this call's out. Returns the height.
    int32_t DrawWrappedString(const Rect& rect, const std::wstring& text, int32_t line_spacing = -1,
                              int32_t justification = -1, int32_t* widest = nullptr,
                              int32_t length = -1, int32_t* last_width = nullptr);
    // The height DrawWrappedString would use in a rectangle of this width; draws nothing.
    int32_t MeasureWrappedHeight(int32_t width, const std::wstring& text, int32_t line_spacing = -1,
                                 int32_t* widest = nullptr);

private:
    struct Edge {
        double x;
        double step;
        int32_t index;
    };

    // The colour image draws use: the current one when colourising, opaque white otherwise.
    Color ImageColor() const;
    // A source rectangle past the image's right or bottom edge draws nothing.
    static bool ReachesPastImage(const Image* image, const Rect& source_rect);
    // An unscaled draw of source_rect of image at (x, y) cut to the clip: false when nothing
    // of it shows, else the image drawn (an atlas's parent) and the part drawn where.
    bool VisiblePart(Image* image, int32_t x, int32_t y, const Rect& source_rect, Image*& resolved,
                     BlitPart& part) const;
    void Address() { mDestImage->SetDrawingContext(this); }
    void DrawClippedLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool smooth);

    std::list<GraphicsState> mStateStack;
    std::vector<Edge> mEdges;
    bool mDrawing = false;
};

// Intersection of two rectangles; an empty result is (0, 0, 0, 0).
Rect IntersectRects(const Rect& a, const Rect& b);
// The part of `source` blitted unscaled with its top left at (x, y) that lies inside `clip`;
// false when none of it does.
bool ClipBlitPart(int32_t x, int32_t y, const Rect& source, const Rect& clip, BlitPart& part);
// Clips a line to a rectangle; false when nothing of it is visible. The points come back
// ordered by y.
bool ClipLine(const Rect& clip, double& x1, double& y1, double& x2, double& y2);

}  // namespace Fw
