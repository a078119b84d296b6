#include "framework/images/graphics.h"

#include "framework/transform.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <numeric>

namespace Fw {

namespace {
std::atomic<Graphics::ScreenTest> gScreenTest{nullptr};

// A context over no image draws into this 0 x 0 image, so every draw is clipped away.
Image& empty_image() {
    static Image image;
    return image;
}

inline int32_t trunc_add(int32_t value, float translate) {
    return int32_t(float(value) + translate);
}

constexpr int32_t kMaxSpans = 8192;
}  // namespace

Rect IntersectRects(const Rect& a, const Rect& b) {
    const int32_t left = std::max(a.mX, b.mX);
    const int32_t top = std::max(a.mY, b.mY);
    const int32_t width = std::min(a.mX + a.mWidth, b.mX + b.mWidth) - left;
    const int32_t height = std::min(a.mY + a.mHeight, b.mY + b.mHeight) - top;
    if (width < 0 || height < 0) return Rect{};
    return Rect{left, top, width, height};
}

bool ClipBlitPart(int32_t x, int32_t y, const Rect& source, const Rect& clip, BlitPart& part) {
    const Rect visible = IntersectRects(Rect{x, y, source.mWidth, source.mHeight}, clip);
    if (visible.mWidth <= 0 || visible.mHeight <= 0) return false;
    part = BlitPart{visible.mX, visible.mY,
                    Rect{source.mX + visible.mX - x, source.mY + visible.mY - y, visible.mWidth, visible.mHeight}};
    return true;
}

bool ClipLine(const Rect& clip, double& x1, double& y1, double& x2, double& y2) {
    const double left = clip.mX, right = double(clip.mX) + clip.mWidth;
    const double top = clip.mY, bottom = double(clip.mY) + clip.mHeight;
    // One pass clips along one axis: a is the clipped coordinate, b the other one.
    auto clip_axis = [](double& a1, double& b1, double& a2, double& b2, double low, double high) {
        if (a1 > a2) {
            std::swap(a1, a2);
            std::swap(b1, b2);
        }
        if (a1 < low) {
            if (a2 < low) return false;
            b1 += (low - a1) * (b2 - b1) / (a2 - a1);
            a1 = low;
        }
        if (a2 >= high) {
            if (a1 >= high) return false;
            b2 += ((high - 1) - a2) * (b2 - b1) / (a2 - a1);
            a2 = high - 1;
        }
        return true;
    };
    if (!clip_axis(x1, y1, x2, y2, left, right)) return false;
    return clip_axis(y1, x1, y2, x2, top, bottom);
}

void Graphics::SetScreenTest(ScreenTest test) { gScreenTest = test; }

Graphics::Graphics(Image* image) {
    if (!image) {
        mDestImage = &empty_image();
        mIsDrawingScreen = false;
    } else {
        mDestImage = image;
        ScreenTest test = gScreenTest.load();
        mIsDrawingScreen = test && test(image);
    }
    mClipRect = Rect{0, 0, mDestImage->GetWidth(), mDestImage->GetHeight()};
    mViewport[2] = float(mDestImage->GetWidth());
    mViewport[3] = float(mDestImage->GetHeight());
    Address();
    begin_draw();
}

Graphics::Graphics(const Graphics& other) : GraphicsState(other) { Address(); }

Graphics::~Graphics() { end_draw(); }

Graphics* Graphics::CreateCopy() const { return new Graphics(*this); }

void Graphics::begin_draw() {
    if (mDrawing) return;
    mDrawing = true;
    Address();
    mDestImage->begin_draw();
}

void Graphics::end_draw() {
    if (!mDrawing) return;
    mDrawing = false;
    Address();
    mDestImage->end_draw();
}

void Graphics::SaveState() { mStateStack.push_back(static_cast<const GraphicsState&>(*this)); }

void Graphics::RestoreState() {
    if (mStateStack.empty()) return;
    static_cast<GraphicsState&>(*this) = mStateStack.back();
    mStateStack.pop_back();
}

void Graphics::SetViewport(const float viewport[4]) { std::memcpy(mViewport, viewport, sizeof(mViewport)); }
void Graphics::SetViewMatrix(const float* m) { std::memcpy(mViewMatrix, m, sizeof(mViewMatrix)); }
void Graphics::SetProjectionMatrix(const float* m) { std::memcpy(mProjectionMatrix, m, sizeof(mProjectionMatrix)); }
void Graphics::SetWorldMatrix(const float* m) { std::memcpy(mWorldMatrix, m, sizeof(mWorldMatrix)); }
void Graphics::SetTextureMatrix(const float* m) { std::memcpy(mTextureMatrix, m, sizeof(mTextureMatrix)); }
void Graphics::SetMaskTextureMatrix(const float* m) { std::memcpy(mMaskTextureMatrix, m, sizeof(mMaskTextureMatrix)); }

void Graphics::Translate(int32_t dx, int32_t dy) {
    mTransX += float(dx);
    mTransY += float(dy);
}

void Graphics::TranslateF(float dx, float dy) {
    mTransX += dx;
    mTransY += dy;
}

void Graphics::ResetClip() { mClipRect = Rect{0, 0, mDestImage->GetWidth(), mDestImage->GetHeight()}; }

void Graphics::SetClip(int32_t x, int32_t y, int32_t w, int32_t h) {
    mClipRect = IntersectRects(Rect{trunc_add(x, mTransX), trunc_add(y, mTransY), w, h},
                               Rect{0, 0, mDestImage->GetWidth(), mDestImage->GetHeight()});
}

void Graphics::IntersectClip(int32_t x, int32_t y, int32_t w, int32_t h) {
    mClipRect = IntersectRects(mClipRect, Rect{trunc_add(x, mTransX), trunc_add(y, mTransY), w, h});
}

void Graphics::FillRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (mColor.mAlpha == 0) return;
    const Rect rect = IntersectRects(Rect{trunc_add(x, mTransX), trunc_add(y, mTransY), w, h}, mClipRect);
    Address();
    mDestImage->FillRect(rect, mColor, mDrawMode);
}

void Graphics::DrawRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (mColor.mAlpha == 0) return;
    const Rect outline{trunc_add(x, mTransX), trunc_add(y, mTransY), w + 1, h + 1};
    if (IntersectRects(outline, mClipRect) == outline) {
        Address();
        mDestImage->DrawRect(Rect{outline.mX, outline.mY, w, h}, mColor, mDrawMode);
        return;
    }
    FillRect(x, y, w + 1, 1);
    FillRect(x, y + h, w + 1, 1);
    FillRect(x, y + 1, 1, h - 1);
    FillRect(x + w, y + 1, 1, h - 1);
}

void Graphics::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { DrawClippedLine(x1, y1, x2, y2, false); }

void Graphics::DrawSmoothLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { DrawClippedLine(x1, y1, x2, y2, true); }

void Graphics::DrawClippedLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool smooth) {
    double ax = double(x1) + mTransX, ay = double(y1) + mTransY;
    double bx = double(x2) + mTransX, by = double(y2) + mTransY;
    if (!ClipLine(mClipRect, ax, ay, bx, by)) return;
    Address();
    if (smooth) mDestImage->DrawSmoothLine(ax, ay, bx, by, mColor, mDrawMode);
    else mDestImage->DrawLine(ax, ay, bx, by, mColor, mDrawMode);
}

void Graphics::FillPolygon(const Point* points, int32_t count, bool convex) {
    Address();
    if (convex && mDestImage->FillPolygon(points, count, mClipRect, mColor, mDrawMode,
                                          int32_t(mTransX), int32_t(mTransY), convex))
        return;
    if (count < 1) return;
    // The points are captured by the comparator, so fills on other threads cannot interfere.
    std::vector<int32_t> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [points](int32_t a, int32_t b) { return points[a].mY < points[b].mY; });
    const double tx = mTransX, ty = mTransY;
    const double min_y = points[order.front()].mY, max_y = points[order.back()].mY;
    const int32_t first = std::max(mClipRect.mY, int32_t(std::ceil(min_y - 0.5 + ty)));
    const int32_t last = std::min(mClipRect.mY + mClipRect.mHeight - 1, int32_t(std::floor(max_y - 0.5 + ty)));
    const int32_t clip_left = mClipRect.mX, clip_right = mClipRect.mX + mClipRect.mWidth - 1;

    std::vector<Span> spans;
    mEdges.clear();
    size_t next = 0;
    auto update_edge = [&](int32_t from, int32_t to, int32_t other, double y) {
        const double other_y = points[other].mY + ty;
        auto found = std::find_if(mEdges.begin(), mEdges.end(), [from](const Edge& e) { return e.index == from; });
        if (y - 0.5 >= other_y) {
            if (found != mEdges.end()) mEdges.erase(found);
        } else if (y + 0.5 < other_y) {
            const Point& a = points[from];
            const Point& b = points[to];
            const Point& upper = a.mY < b.mY ? a : b;
            const double step = double(b.mX - a.mX) / double(b.mY - a.mY);
            mEdges.push_back(Edge{step * (y + 0.5 - upper.mY - ty) + upper.mX + tx, step, from});
        }
    };
    for (int32_t y = first; y <= last; ++y) {
        while (next < order.size() && y + 0.5 >= points[order[next]].mY + ty) {
            const int32_t i = order[next++];
            const int32_t previous = i == 0 ? count - 1 : i - 1;
            const int32_t following = i == count - 1 ? 0 : i + 1;
            update_edge(previous, i, previous, y);
            update_edge(i, following, following, y);
        }
        std::sort(mEdges.begin(), mEdges.end(), [](const Edge& a, const Edge& b) { return a.x < b.x; });
        for (size_t e = 0; e + 1 < mEdges.size(); e += 2) {
            const int32_t left = std::max(clip_left, int32_t(std::ceil(mEdges[e].x - 0.5)));
            const int32_t right = std::min(clip_right, int32_t(std::floor(mEdges[e + 1].x - 0.5)));
            if (right >= left && int32_t(spans.size()) < kMaxSpans) spans.push_back(Span{y, left, right - left + 1});
        }
        for (Edge& edge : mEdges) edge.x += edge.step;
    }
    Address();
    mDestImage->FillSpans(spans.data(), int32_t(spans.size()), mColor, mDrawMode);
}

Color Graphics::ImageColor() const { return mColorizeImages ? mColor : Color(255, 255, 255, 255); }

bool Graphics::ReachesPastImage(const Image* image, const Rect& source_rect) {
    return source_rect.mX + source_rect.mWidth > image->GetWidth() ||
           source_rect.mY + source_rect.mHeight > image->GetHeight();
}

Image* Graphics::Resolve(Image* image, Rect& source_rect) {
    if (!image->mAtlasParent) return image;
    source_rect.mX += image->mOffsetX;
    source_rect.mY += image->mOffsetY;
    return image->mAtlasParent.get();
}

void Graphics::DrawImage(Image* image, int32_t x, int32_t y) {
    if (mScaleX != 1.0f || mScaleY != 1.0f) {
        DrawImage(image, x, y, Rect{0, 0, image->GetWidth(), image->GetHeight()});
        return;
    }
    Address();
    const Rect dest{x + int32_t(mTransX), y + int32_t(mTransY), image->GetWidth(), image->GetHeight()};
    const Rect visible = IntersectRects(dest, mClipRect);
    Rect source{visible.mX - dest.mX, visible.mY - dest.mY, visible.mWidth, visible.mHeight};
    Image* resolved = Resolve(image, source);
    if (visible.mWidth < 1 || visible.mHeight < 1) return;
    mDestImage->Blit(resolved, visible.mX, visible.mY, source, ImageColor(), mDrawMode);
}

void Graphics::DrawImage(Image* image, int32_t x, int32_t y, const Rect& source_rect) {
    Address();
    if (ReachesPastImage(image, source_rect)) return;
    Rect source = source_rect;
    Image* resolved = Resolve(image, source);
    if (mScaleX != 1.0f || mScaleY != 1.0f) {
        const int32_t w = int32_t(std::ceil(float(float(source_rect.mWidth) * mScaleX)));
        const int32_t h = int32_t(std::ceil(float(float(source_rect.mHeight) * mScaleY)));
        const float px = float((float(x + int32_t(mTransX)) - mScaleOrigX) * mScaleX);
        const float py = float((float(y + int32_t(mTransY)) - mScaleOrigY) * mScaleY);
        const int32_t dx = int32_t(float(std::floor(px) + mScaleOrigX));
        const int32_t dy = int32_t(float(std::floor(py) + mScaleOrigY));
        mDestImage->BlitStretched(resolved, Rect{dx, dy, w, h}, source, mClipRect, ImageColor(),
                                  mDrawMode, mFastStretch);
        return;
    }
    BlitPart part;
    if (VisiblePart(image, x, y, source_rect, resolved, part))
        mDestImage->Blit(resolved, part.x, part.y, part.source, ImageColor(), mDrawMode);
}

bool Graphics::VisiblePart(Image* image, int32_t x, int32_t y, const Rect& source_rect, Image*& resolved,
                           BlitPart& part) const {
    Rect source = source_rect;
    resolved = Resolve(image, source);
    return ClipBlitPart(x + int32_t(mTransX), y + int32_t(mTransY), source, mClipRect, part);
}

void Graphics::DrawImageRun(Image* image, const BlitPart* parts, int32_t count) {
    if (mScaleX != 1.0f || mScaleY != 1.0f) {
        for (int32_t i = 0; i < count; ++i) DrawImage(image, parts[i].x, parts[i].y, parts[i].source);
        return;
    }
    Address();
    // Kept between calls; a run is handed on before the next one is made.
    static thread_local std::vector<BlitPart> shown;
    shown.clear();
    Image* resolved = image;
    for (int32_t i = 0; i < count; ++i) {
        if (ReachesPastImage(image, parts[i].source)) continue;
        BlitPart part;
        if (VisiblePart(image, parts[i].x, parts[i].y, parts[i].source, resolved, part)) shown.push_back(part);
    }
    if (!shown.empty()) mDestImage->BlitRun(resolved, shown.data(), int32_t(shown.size()), ImageColor(), mDrawMode);
}

void Graphics::DrawImageStretched(Image* image, int32_t x, int32_t y, int32_t w, int32_t h) {
    DrawImageStretched(image, Rect{x, y, w, h}, Rect{0, 0, image->GetWidth(), image->GetHeight()});
}

void Graphics::DrawImageStretched(Image* image, const Rect& dest_rect, const Rect& source_rect) {
    Address();
    Rect source = source_rect;
    Image* resolved = Resolve(image, source);
    const Rect dest{trunc_add(dest_rect.mX, mTransX), trunc_add(dest_rect.mY, mTransY),
                    dest_rect.mWidth, dest_rect.mHeight};
    mDestImage->BlitStretched(resolved, dest, source, mClipRect, ImageColor(), mDrawMode, mFastStretch);
}

void Graphics::DrawImageF(Image* image, float x, float y) {
    DrawImageF(image, x, y, Rect{0, 0, image->GetWidth(), image->GetHeight()});
}

void Graphics::DrawImageF(Image* image, float x, float y, const Rect& source_rect) {
    Address();
    Rect source = source_rect;
    Image* resolved = Resolve(image, source);
    mDestImage->BlitF(resolved, mTransX + x, mTransY + y, source, mClipRect, ImageColor(), mDrawMode);
}

void Graphics::DrawImageRotated(Image* image, float x, float y, double angle, float center_x,
                                float center_y, const Rect* source_rect) {
    Address();
    Rect source = source_rect ? *source_rect : Rect{0, 0, image->GetWidth(), image->GetHeight()};
    Image* resolved = Resolve(image, source);
    mDestImage->BlitRotated(resolved, x + mTransX, y + mTransY, source, mClipRect, ImageColor(),
                            mDrawMode, angle, center_x, center_y);
}

void Graphics::DrawImageRotated(Image* image, int32_t x, int32_t y, double angle, int32_t center_x,
                                int32_t center_y, const Rect* source_rect) {
    DrawImageRotated(image, float(x), float(y), angle, float(center_x), float(center_y), source_rect);
}

void Graphics::DrawImageTransform(Image* image, const float* matrix, const Rect& source_rect, float x, float y) {
    Address();
    mDestImage->BlitMatrix(image, mTransX + x, mTransY + y, matrix, mClipRect, ImageColor(), mDrawMode,
                           source_rect, mLinearBlend);
}

void Graphics::DrawTrianglesTex(Image* texture, const TriVertex (*triangles)[3], int32_t count) {
    Address();
    mDestImage->BlitTriangles(texture, triangles, count, mClipRect, ImageColor(), mDrawMode, mTransX,
                              mTransY, mLinearBlend);
}

void Graphics::DrawTrianglesTex3D(Image* texture, const TriVertex* const* triangles, int32_t count) {
    Address();
    mDestImage->BlitTriangles3D(texture, triangles, count, mClipRect, ImageColor(), mDrawMode, mTransX,
                                mTransY, mLinearBlend);
}

void Graphics::DrawImageMirrored(Image* image, int32_t x, int32_t y, bool mirror) {
    DrawImageMirrored(image, x, y, Rect{0, 0, image->GetWidth(), image->GetHeight()}, mirror);
}

void Graphics::DrawImageMirrored(Image* image, int32_t x, int32_t y, const Rect& source_rect, bool mirror) {
    if (!mirror) {
        DrawImage(image, x, y, source_rect);
        return;
    }
    Address();
    if (ReachesPastImage(image, source_rect)) return;
    Rect source = source_rect;
    Image* resolved = Resolve(image, source);
    const Rect dest{trunc_add(x, mTransX), trunc_add(y, mTransY), source.mWidth, source.mHeight};
    const Rect visible = IntersectRects(dest, mClipRect);
    if (visible.mWidth <= 0 || visible.mHeight <= 0) return;
    const Rect mirrored{source.mX + source.mWidth - (visible.mX - dest.mX) - visible.mWidth,
                        source.mY + (visible.mY - dest.mY), visible.mWidth, visible.mHeight};
    mDestImage->BlitMirrored(resolved, visible.mX, visible.mY, mirrored, ImageColor(), mDrawMode);
}

void Graphics::DrawImageMirrored(Image* image, const Rect& dest_rect, const Rect& source_rect, bool mirror) {
    if (!mirror) {
        DrawImageStretched(image, dest_rect, source_rect);
        return;
    }
    if (dest_rect.mWidth == source_rect.mWidth && dest_rect.mHeight == source_rect.mHeight) {
        DrawImageMirrored(image, dest_rect.mX, dest_rect.mY, source_rect, true);
        return;
    }
    Address();
    Rect source = source_rect;
    Image* resolved = Resolve(image, source);
    const Rect dest{trunc_add(dest_rect.mX, mTransX), trunc_add(dest_rect.mY, mTransY), dest_rect.mWidth,
                    dest_rect.mHeight};
    mDestImage->BlitStretchedMirrored(resolved, dest, source, mClipRect, ImageColor(), mDrawMode, mFastStretch);
}

void Graphics::DrawImageWithTransform(Image* image, Transform& transform, int32_t x, int32_t y) {
    const Rect whole{0, 0, image->GetWidth(), image->GetHeight()};
    const float hw = float(image->GetWidth()) / 2, hh = float(image->GetHeight()) / 2;
    if (transform.IsComplex()) {
        DrawImageTransform(image, &transform.GetMatrix().m00, whole, float(x), float(y));
        return;
    }
    const float t1x = transform.GetTranslateX1(), t1y = transform.GetTranslateY1();
    const float t2x = transform.GetTranslateX2(), t2y = transform.GetTranslateY2();
    if (transform.HasRotation()) {
        const float cx = hw - t1x, cy = hh - t1y;
        DrawImageRotated(image, int32_t(float(x) + t2x - cx + 0.5f), int32_t(float(y) + t2y - cy + 0.5f),
                         double(transform.GetRotation()), int32_t(cx), int32_t(cy));
        return;
    }
    const int32_t px = int32_t(float(x) + t1x + t2x - hw + 0.5f), py = int32_t(float(y) + t1y + t2y - hh + 0.5f);
    if (!transform.HasScale()) {
        DrawImage(image, px, py);
        return;
    }
    const float sx = transform.GetScaleX(), sy = transform.GetScaleY();
    if (sx == -1.0f && sy == 1.0f) {
        DrawImageMirrored(image, px, py, true);
        return;
    }
    // A mirrored scale keeps a positive size: the mirror flag does the flipping.
    const float half_w = std::fabs(hw * sx), half_h = std::fabs(hh * sy);
    const Rect dest{int32_t(float(x) + t2x - half_w), int32_t(float(y) + t2y - half_h), int32_t(2 * half_w),
                    int32_t(2 * half_h)};
    DrawImageMirrored(image, dest, whole, sx == -1.0f);
}

void Graphics::DrawImageWithTransformF(Image* image, Transform& transform, float x, float y) {
    DrawImageWithTransformF(image, transform, Rect{0, 0, image->GetWidth(), image->GetHeight()}, x, y);
}

void Graphics::DrawImageWithTransformF(Image* image, Transform& transform, const Rect& source_rect, float x,
                                       float y) {
    const float hw = float(source_rect.mWidth) / 2, hh = float(source_rect.mHeight) / 2;
    // The screen draws every transform through its matrix.
    if (transform.IsComplex() || mIsDrawingScreen) {
        DrawImageTransform(image, &transform.GetMatrix().m00, source_rect, x, y);
        return;
    }
    const float t1x = transform.GetTranslateX1(), t1y = transform.GetTranslateY1();
    const float t2x = transform.GetTranslateX2(), t2y = transform.GetTranslateY2();
    if (transform.HasRotation()) {
        const float cx = hw - t1x, cy = hh - t1y;
        DrawImageRotated(image, x + t2x - cx, y + t2y - cy, double(transform.GetRotation()), cx, cy, &source_rect);
        return;
    }
    if (!transform.HasScale()) {
        DrawImageF(image, x + t1x + t2x - hw, y + t1y + t2y - hh, source_rect);
        return;
    }
    const float sx = transform.GetScaleX(), sy = transform.GetScaleY();
    const float half_w = std::fabs(hw * sx), half_h = std::fabs(hh * sy);
    const Rect dest{int32_t(x + t2x - half_w), int32_t(y + t2y - half_h), int32_t(2 * half_w), int32_t(2 * half_h)};
    DrawImageMirrored(image, dest, source_rect, sx == -1.0f);
}

void Graphics::DrawImageNineSlice(const Rect& dest_rect, Image* image) {
    DrawImageNineSlice(Rect{0, 0, image->GetWidth(), image->GetHeight()}, dest_rect, image);
}

void Graphics::DrawImageNineSlice(const Rect& s, const Rect& d, Image* image) {
    if (s.mWidth < 1 || s.mHeight < 1) return;
    const int32_t cw = s.mWidth / 3, ch = s.mHeight / 3;
    const int32_t mw = s.mWidth - 2 * cw, mh = s.mHeight - 2 * ch;
    const int32_t right_x = d.mX + d.mWidth - cw, bottom_y = d.mY + d.mHeight - ch;
    DrawImage(image, d.mX, d.mY, Rect{s.mX, s.mY, cw, ch});
    DrawImage(image, right_x, d.mY, Rect{s.mX + cw + mw, s.mY, cw, ch});
    DrawImage(image, d.mX, bottom_y, Rect{s.mX, s.mY + ch + mh, cw, ch});
    DrawImage(image, right_x, bottom_y, Rect{s.mX + cw + mw, s.mY + ch + mh, cw, ch});

    auto tiles = [](int32_t n, int32_t m) { return m > 0 ? (n + m - 1) / m : 0; };
    const int32_t columns = tiles(d.mWidth - 2 * cw, mw);
    const int32_t rows = tiles(d.mHeight - 2 * ch, mh);
    {
        Graphics edges(*this);
        edges.IntersectClip(d.mX + cw, d.mY, d.mWidth - 2 * cw, d.mHeight);
        for (int32_t i = 0; i < columns; ++i) {
            edges.DrawImage(image, d.mX + cw + i * mw, d.mY, Rect{s.mX + cw, s.mY, mw, ch});
            edges.DrawImage(image, d.mX + cw + i * mw, bottom_y, Rect{s.mX + cw, s.mY + ch + mh, mw, ch});
        }
    }
    {
        Graphics edges(*this);
        edges.IntersectClip(d.mX, d.mY + ch, d.mWidth, d.mHeight - 2 * ch);
        for (int32_t j = 0; j < rows; ++j) {
            edges.DrawImage(image, d.mX, d.mY + ch + j * mh, Rect{s.mX, s.mY + ch, cw, mh});
            edges.DrawImage(image, right_x, d.mY + ch + j * mh, Rect{s.mX + cw + mw, s.mY + ch, cw, mh});
        }
    }
    {
        Graphics middle(*this);
        middle.IntersectClip(d.mX + cw, d.mY + ch, d.mWidth - 2 * cw, d.mHeight - 2 * ch);
        for (int32_t j = 0; j < rows; ++j)
            for (int32_t i = 0; i < columns; ++i)
                middle.DrawImage(image, d.mX + cw + i * mw, d.mY + ch + j * mh,
                                 Rect{s.mX + cw, s.mY + ch, mw, mh});
    }
    Address();
}

}  // namespace Fw
