#include "framework/images/image.h"

#include <algorithm>
#include <atomic>

namespace Fw {

namespace {
std::atomic<AtlasReleaseHook> gAtlasReleaseHook{nullptr};

Image* topmost(Image* image, Rect* rect) {
    while (image->mAtlasParent) {
        if (rect) {
            rect->mX += image->mOffsetX;
            rect->mY += image->mOffsetY;
        }
        image = image->mAtlasParent.get();
    }
    return image;
}
}  // namespace

void SetAtlasReleaseHook(AtlasReleaseHook hook) { gAtlasReleaseHook = hook; }

void AnimationInfo::Compute(int32_t cels, int32_t begin_frame_time, int32_t end_frame_time) {
    mNumCels = std::max(cels, 1);
    mFrameDelay = std::max(mFrameDelay, 1);
    if (mAnimType == 2 && mNumCels > 1) {
        mFrameMap.clear();
        for (int32_t i = 0; i < mNumCels; ++i) mFrameMap.push_back(i);
        for (int32_t i = mNumCels - 2; i >= 1; --i) mFrameMap.push_back(i);
    }
    if (!mFrameMap.empty()) mNumCels = int32_t(mFrameMap.size());
    if (begin_frame_time > 0) {
        if (mPerFrameDelay.empty()) mPerFrameDelay.resize(1);
        mPerFrameDelay[0] = begin_frame_time;
    }
    if (end_frame_time > 0) {
        if (int32_t(mPerFrameDelay.size()) < mNumCels) mPerFrameDelay.resize(size_t(mNumCels));
        mPerFrameDelay[size_t(mNumCels - 1)] = end_frame_time;
    }
    if (mPerFrameDelay.empty()) {
        mTotalAnimTime = mNumCels * mFrameDelay;
        return;
    }
    mPerFrameDelay.resize(size_t(mNumCels));
    mTotalAnimTime = 0;
    for (int32_t& delay : mPerFrameDelay) {
        if (delay < 1) delay = mFrameDelay;
        mTotalAnimTime += delay;
    }
}

Image::Lock::Lock(Image* image, const Rect& rect, int32_t mode)
    : mImage(image), mRect(rect), mMode(mode) {
    Rect moved = rect;
    Image* top = topmost(image, &moved);
    mRect = moved;
    top->do_lock(*this, moved, mode);
}

Image::Lock::~Lock() {
    if (mBits) topmost(mImage, nullptr)->do_unlock(*this);
}

void Image::Lock::Set(const Rect& rect, uint32_t* bits, int32_t pitch) {
    mRect = rect;
    mBits = bits;
    mPitch = pitch;
}

Image::Image(const Image& other)
    : mAtlasParent(other.mAtlasParent),
      mName(other.mName),
      mWidth(other.mWidth),
      mHeight(other.mHeight),
      mNumRows(other.mNumRows),
      mNumCols(other.mNumCols),
      mAnimInfo(other.mAnimInfo ? std::make_unique<AnimationInfo>(*other.mAnimInfo) : nullptr),
      mDrawingContext(other.mDrawingContext),
      mPremultiplied(other.mPremultiplied) {}

Image::~Image() {
    if (mAtlasParent && mHoldsAtlasReference) {
        if (AtlasReleaseHook hook = gAtlasReleaseHook.load()) hook(mAtlasParent);
    }
}

int64_t Image::GetMemorySize() {
    if (mAtlasParent) return int64_t(sizeof(*this));
    return int64_t(sizeof(*this)) + 1 + int64_t(mName.size()) + int64_t(mWidth) * mHeight * 4;
}

void Image::SetAtlasParent(std::shared_ptr<Image> parent, const Rect& rect) {
    mAtlasParent = std::move(parent);
    mOffsetX = rect.mX;
    mOffsetY = rect.mY;
    mSubWidth = rect.mWidth;
    mSubHeight = rect.mHeight;
    mWidth = rect.mWidth;
    mHeight = rect.mHeight;
}

Color Image::get_pixel(int32_t x, int32_t y) {
    // Outside the image there is nothing to read: transparent black rather than a stray read.
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return Color(0, 0, 0, 0);
    Image* image = this;
    while (image->mAtlasParent) {
        x += image->mOffsetX;
        y += image->mOffsetY;
        image = image->mAtlasParent.get();
    }
    return image->do_get_pixel(x, y);
}

Color Image::do_get_pixel(int32_t x, int32_t y) {
    Color result(0, 0, 0, 0);
    Lock lock(this, Rect{x, y, 1, 1}, 1);
    if (lock.mBits) result = Color(*lock.mBits);
    return result;
}

bool Image::FillPolygon(const Point*, int32_t, const Rect&, const Color&, int32_t, int32_t,
                        int32_t, bool) {
    return false;
}
void Image::do_lock(Lock&, const Rect&, int32_t) {}
void Image::do_unlock(Lock&) {}
void Image::FillRect(const Rect&, const Color&, int32_t) {}

void Image::DrawRect(const Rect& rect, const Color& color, int32_t draw_mode) {
    FillRect(Rect{rect.mX, rect.mY, rect.mWidth + 1, 1}, color, draw_mode);
    FillRect(Rect{rect.mX, rect.mY + rect.mHeight, rect.mWidth + 1, 1}, color, draw_mode);
    FillRect(Rect{rect.mX, rect.mY + 1, 1, rect.mHeight - 1}, color, draw_mode);
    FillRect(Rect{rect.mX + rect.mWidth, rect.mY + 1, 1, rect.mHeight - 1}, color, draw_mode);
}

void Image::ClearRect(const Rect&) {}
void Image::DrawLine(double, double, double, double, const Color&, int32_t) {}
void Image::DrawSmoothLine(double, double, double, double, const Color&, int32_t) {}

void Image::FillSpans(const Span* spans, int32_t count, const Color& color, int32_t draw_mode) {
    for (int32_t i = 0; i < count; ++i)
        FillRect(Rect{spans[i].x, spans[i].y, spans[i].width, 1}, color, draw_mode);
}

void Image::FillSpansCovered(const Span*, int32_t, const Color&, int32_t, const uint8_t*, int32_t,
                             int32_t, int32_t, int32_t) {}
void Image::Blit(Image*, int32_t, int32_t, const Rect&, const Color&, int32_t) {}
void Image::BlitRun(Image* source, const BlitPart* parts, int32_t count, const Color& color, int32_t draw_mode) {
    for (int32_t i = 0; i < count; ++i) Blit(source, parts[i].x, parts[i].y, parts[i].source, color, draw_mode);
}
void Image::BlitF(Image*, float, float, const Rect&, const Rect&, const Color&, int32_t) {}
void Image::BlitRotated(Image*, float, float, const Rect&, const Rect&, const Color&, int32_t,
                        double, float, float) {}
void Image::BlitStretched(Image*, const Rect&, const Rect&, const Rect&, const Color&, int32_t,
                          bool) {}
void Image::BlitMatrix(Image*, float, float, const float*, const Rect&, const Color&, int32_t,
                       const Rect&, bool) {}
void Image::BlitTriangles(Image*, const TriVertex (*)[3], int32_t, const Rect&, const Color&,
                          int32_t, float, float, bool) {}
void Image::BlitTriangles3D(Image*, const TriVertex* const*, int32_t, const Rect&, const Color&,
                            int32_t, float, float, bool) {}
void Image::BlitMirrored(Image*, int32_t, int32_t, const Rect&, const Color&, int32_t) {}
void Image::BlitStretchedMirrored(Image*, const Rect&, const Rect&, const Rect&, const Color&,
                                  int32_t, bool) {}
void Image::Create(int32_t, int32_t) {}
bool Image::has_texture() { return true; }
void Image::begin_draw() {}
void Image::end_draw() {}
void* Image::get_texture() { return nullptr; }

}  // namespace Fw
