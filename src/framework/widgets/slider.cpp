#include "framework/widgets/slider.h"

#include <algorithm>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "framework/widgets/stock_widgets_internal.h"

namespace Fw {

Slider::Slider(std::shared_ptr<Image> track_image, std::shared_ptr<Image> thumb_image, int32_t id,
               SliderListener* listener)
    : mListener(listener), mId(id), mTrackImage(std::move(track_image)), mThumbImage(std::move(thumb_image)) {
    mHasTransparencies = true;
}

Slider::~Slider() = default;

int32_t Slider::ThumbWidth() const { return mThumbImage ? mThumbImage->GetWidth() : 0; }
int32_t Slider::ThumbHeight() const { return mThumbImage ? mThumbImage->GetHeight() : 0; }

int32_t Slider::ThumbPosition() const {
    const int32_t room = mHorizontal ? mWidth - ThumbWidth() : mHeight - ThumbHeight();
    return static_cast<int32_t>(room * mVal);
}

bool Slider::OnThumb(int32_t x, int32_t y) const {
    const int32_t at = ThumbPosition();
    const int32_t p = mHorizontal ? x : y;
    const int32_t size = mHorizontal ? ThumbWidth() : ThumbHeight();
    return p >= at && p < at + size;
}

void Slider::SetValue(double value) {
    mVal = std::clamp(value, 0.0, 1.0);
    MarkDirtyFull();
}

void Slider::Draw(Graphics* g) {
    if (mTrackImage) {
        Image* track = mTrackImage.get();
        if (mHorizontal) {
            const int32_t a = track->GetWidth() / 3, b = track->GetHeight();
            const int32_t y = (mHeight - b) / 2;
            g->DrawImage(track, 0, y, Rect{0, 0, a, b});
            if (a > 0) {
                Graphics middle(*g);
                middle.IntersectClip(a, y, mWidth - 2 * a, b);
                const int32_t copies = (mWidth - a - 1) / a;
                for (int32_t i = 0; i < copies; ++i) middle.DrawImage(track, a * (i + 1), y, Rect{a, 0, a, b});
            }
            g->DrawImage(track, mWidth - a, y, Rect{2 * a, 0, a, b});
        } else {
            const int32_t a = track->GetWidth(), b = track->GetHeight() / 3;
            g->DrawImage(track, 0, 0, Rect{0, 0, a, b});
            if (b > 0) {
                Graphics middle(*g);
                middle.IntersectClip(0, b, a, mHeight - 2 * b);
                const int32_t copies = (mHeight - b - 1) / b;
                for (int32_t i = 0; i < copies; ++i) middle.DrawImage(track, 0, b * (i + 1), Rect{0, b, a, b});
            }
            g->DrawImage(track, 0, mHeight - b, Rect{0, 2 * b, a, b});
        }
    }
    if (mThumbImage) {
        if (mHorizontal) {
            g->DrawImage(mThumbImage.get(), ThumbPosition(), (mHeight - ThumbHeight()) / 2);
        } else {
            g->DrawImage(mThumbImage.get(), (mWidth - ThumbWidth()) / 2, ThumbPosition());
        }
    }
}

void Slider::MouseDown(int32_t x, int32_t y, int32_t click_code) {
    if (OnThumb(x, y)) {
        SetAppCursor(this, 2);
        if (mHorizontal) {
            mRelX = x - ThumbPosition();
        } else {
            mRelY = y - ThumbPosition();
        }
        mDragging = true;
        return;
    }
    if (mHorizontal) {
        if (mWidth != 0) SetValue(static_cast<double>(x) / mWidth);
    } else if (mHeight != 0) {
        SetValue(static_cast<double>(y) / mHeight);
    }
}

void Slider::MouseDrag(int32_t x, int32_t y) {
    if (!mDragging) return;
    const double old = mVal;
    const int32_t room = mHorizontal ? mWidth - ThumbWidth() : mHeight - ThumbHeight();
    // A thumb as large as the track leaves no room to move in.
    if (room <= 0) return;
    const int32_t p = mHorizontal ? x - mRelX : y - mRelY;
    mVal = std::clamp(static_cast<double>(p) / room, 0.0, 1.0);
    if (mVal != old) {
        if (mListener != nullptr) mListener->SliderValueChanged(mId, mVal);
        MarkDirtyFull();
    }
}

void Slider::MouseUp(int32_t x, int32_t y) {
    mDragging = false;
    SetAppCursor(this, 0);
    if (mListener != nullptr) mListener->SliderValueChanged(mId, mVal);
}

void Slider::MouseMove(int32_t x, int32_t y) { SetAppCursor(this, OnThumb(x, y) ? 2 : 0); }

void Slider::MouseLeave() {
    if (!mDragging) SetAppCursor(this, 0);
}

}  // namespace Fw
