#include "framework/widgets/button_widget.h"

#include <algorithm>
#include <cmath>

#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "framework/widgets/stock_widgets_internal.h"
#include "framework/widgets/widget_manager.h"

namespace Fw {

namespace {

const int32_t kButtonColors[ButtonWidget::NUM_COLORS][3] = {
    {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {255, 255, 255}, {132, 132, 132}, {212, 212, 212},
};

const int32_t kDialogButtonColors[ButtonWidget::NUM_COLORS][3] = {
    {255, 255, 255}, {255, 255, 255}, {0, 0, 0}, {255, 255, 255}, {132, 132, 132}, {212, 212, 212},
};

// Ten steps of 0.1 add up to just under 1 in binary: a fade ends on the frame a designer counts.
double SnapFade(double alpha) {
    constexpr double kEpsilon = 1e-9;
    if (alpha >= 1.0 - kEpsilon) return 1.0;
    if (alpha <= kEpsilon) return 0.0;
    return alpha;
}

}  // namespace

ButtonWidget::ButtonWidget(int32_t id, ButtonListener* listener) : mId(id), mButtonListener(listener) {
    mHasAlpha = true;
    SetColors(kButtonColors, NUM_COLORS);
}

ButtonWidget::~ButtonWidget() = default;

void ButtonWidget::SetFont(std::shared_ptr<Font> font) { mFont = std::move(font); }

bool ButtonWidget::IsButtonDown() const { return mIsDown && mIsOver && !mDisabled; }

void ButtonWidget::DrawButtonImage(Graphics* g, Image* image, const Rect& rect, int32_t x, int32_t y) {
    if (rect.mWidth != 0) {
        if (mButtonImage) g->DrawImage(mButtonImage.get(), x, y, rect);
    } else if (image != nullptr) {
        g->DrawImage(image, x, y);
    }
}

void ButtonWidget::MouseDown(int32_t x, int32_t y, int32_t button, int32_t click_count) {
    if (mButtonListener != nullptr) mButtonListener->ButtonPress(mId, click_count);
    MarkDirty();
}

void ButtonWidget::MouseUp(int32_t x, int32_t y, int32_t button, int32_t click_count) {
    const bool app_focus = mWidgetManager == nullptr || mWidgetManager->AppHasFocus();
    if (mIsOver && app_focus && mButtonListener != nullptr) mButtonListener->ButtonDepress(mId);
    MarkDirty();
}

void ButtonWidget::MouseMove(int32_t x, int32_t y) {
    if (mButtonListener != nullptr) mButtonListener->ButtonMouseMove(mId, x, y);
}

void ButtonWidget::MarkDirtyOnHover() {
    if (mIsDown || HaveOverImage()) {
        MarkDirty();
    } else if (GetColor(COLOR_LABEL) != GetColor(COLOR_LABEL_HILITE)) {
        MarkDirty();
    }
}

void ButtonWidget::MouseEnter() {
    if (mOverAlphaFadeInSpeed == 0 && mOverAlpha > 0) mOverAlpha = 0;
    MarkDirtyOnHover();
    if (mButtonListener != nullptr) mButtonListener->ButtonMouseEnter(mId);
}

void ButtonWidget::MouseLeave() {
    if (mOverAlphaSpeed == 0 && mOverAlpha > 0) {
        mOverAlpha = 0;
    } else if (mOverAlphaSpeed > 0 && mOverAlpha == 0) {
        // The over state then fades out from full.
        mOverAlpha = 1;
    }
    MarkDirtyOnHover();
    if (mButtonListener != nullptr) mButtonListener->ButtonMouseLeave(mId);
}

void ButtonWidget::SetDisabled(bool disabled) {
    Widget::SetDisabled(disabled);
    if (HaveDisabledImage()) MarkDirty();
}

void ButtonWidget::Update() {
    Widget::Update();
    if (mIsDown && mIsOver && mButtonListener != nullptr) mButtonListener->ButtonDownTick(mId);
    if (mIsOver) {
        if (mOverAlphaFadeInSpeed > 0 && mOverAlpha < 1) {
            mOverAlpha = SnapFade(std::min(1.0, mOverAlpha + mOverAlphaFadeInSpeed));
            MarkDirty();
        }
    } else if (!mIsDown && mOverAlpha > 0) {
        mOverAlpha = mOverAlphaSpeed > 0 ? SnapFade(std::max(0.0, mOverAlpha - mOverAlphaSpeed)) : 0.0;
        MarkDirty();
    }
}

Point ButtonWidget::LabelPosition() const {
    const int32_t label_width = mFont->StringWidth(mLabel);
    const int32_t ascent = mFont->GetAscent();
    int32_t x = 0;
    if (mLabelJustify == 0) {
        x = (mWidth - label_width) / 2;
    } else if (mLabelJustify == 1) {
        x = mWidth - label_width;
    }
    return Point{x, (ascent + (mHeight - ascent / 6 - 1)) / 2};
}

void ButtonWidget::DrawLabel(Graphics* g, const Color& color, int32_t x, int32_t y) {
    if (!mFont) return;
    g->SetColor(color);
    g->DrawString(mLabel, x, y);
}

void ButtonWidget::DrawFrame(Graphics* g, bool pressed, const Point& label) {
    const int32_t w = mWidth, h = mHeight;
    if (!mFrameNoDraw) {
        g->SetColor(GetColor(COLOR_BKG));
        g->FillRect(0, 0, w, h);
    }
    // Light on the top and left edges when up, dark when pressed.
    const int32_t top_left = pressed ? COLOR_DARK_OUTLINE : COLOR_LIGHT_OUTLINE;
    const int32_t bottom_right = pressed ? COLOR_LIGHT_OUTLINE : COLOR_DARK_OUTLINE;
    if (!mFrameNoDraw) {
        g->SetColor(GetColor(top_left));
        g->FillRect(0, 0, w - 1, 1);
        g->FillRect(0, 0, 1, h - 1);
        g->SetColor(GetColor(bottom_right));
        g->FillRect(0, h - 1, w, 1);
        g->FillRect(w - 1, 0, 1, h);
        g->SetColor(GetColor(COLOR_MEDIUM_OUTLINE));
        if (pressed) {
            g->FillRect(1, 1, w - 3, 1);
            g->FillRect(1, 1, 1, h - 3);
        } else {
            g->FillRect(1, h - 2, w - 2, 1);
            g->FillRect(w - 2, 1, 1, h - 2);
        }
    }
    const int32_t shift = pressed ? 1 : 0;
    DrawLabel(g, GetColor(mIsOver ? COLOR_LABEL_HILITE : COLOR_LABEL), label.mX + shift, label.mY + shift);
}

void ButtonWidget::Draw(Graphics* g) {
    if (mBtnNoDraw) return;
    if (!mFont && !mLabel.empty()) mFont = MakeStockFont(10, 0);
    const bool pressed = IsButtonDown() != mInverted;
    Point label;
    if (mFont) {
        label = LabelPosition();
        g->SetFont(mFont);
    }

    if (!mButtonImage && !mDownImage) {
        DrawFrame(g, pressed, label);
        return;
    }

    if (pressed) {
        if (HaveDownImage()) {
            DrawButtonImage(g, mDownImage.get(), mDownRect, 0, 0);
        } else if (HaveOverImage()) {
            DrawOverState(g, 1, 1);
        } else {
            DrawNormalState(g, 1, 1);
        }
        DrawLabel(g, GetColor(COLOR_LABEL_HILITE), label.mX + 1, label.mY + 1);
        return;
    }

    if (mDisabled && HaveDisabledImage()) {
        DrawButtonImage(g, mDisabledImage.get(), mDisabledRect, 0, 0);
    } else if (mOverAlpha > 0 && HaveOverImage()) {
        if (HaveButtonImage() && mOverAlpha < 1) DrawNormalState(g, 0, 0);
        g->SetColorizeImages(true);
        g->SetColor(Color(255, 255, 255, static_cast<int32_t>(mOverAlpha * 255)));
        DrawOverState(g, 0, 0);
        g->SetColorizeImages(false);
    } else if ((mIsOver || mIsDown) && HaveOverImage()) {
        DrawOverState(g, 0, 0);
    } else if (HaveButtonImage()) {
        DrawNormalState(g, 0, 0);
    }
    DrawLabel(g, GetColor(mIsOver ? COLOR_LABEL_HILITE : COLOR_LABEL), label.mX, label.mY);
}

DialogButton::DialogButton(std::shared_ptr<Image> component_image, int32_t id, ButtonListener* listener)
    : ButtonWidget(id, listener), mComponentImage(std::move(component_image)) {
    mDoFinger = true;
    SetColors(kDialogButtonColors, NUM_COLORS);
}

void DialogButton::Draw(Graphics* g) {
    if (!mComponentImage) {
        ButtonWidget::Draw(g);
        return;
    }
    if (mBtnNoDraw) return;
    if (!mFont && !mLabel.empty()) mFont = MakeStockFont(12, 1);
    const bool pressed = IsButtonDown();
    Image* image = mComponentImage.get();
    const Rect whole{0, 0, mWidth, mHeight};

    if (mNormalRect.mWidth != 0) {
        if (mDisabled && mDisabledRect.mWidth > 0 && mDisabledRect.mHeight > 0) {
            g->DrawImageNineSlice(mDisabledRect, whole, image);
        } else if (pressed) {
            g->DrawImageNineSlice(mDownRect, whole, image);
        } else if (mOverAlpha > 0) {
            if (mOverAlpha < 1) g->DrawImageNineSlice(mNormalRect, whole, image);
            g->SetColorizeImages(true);
            g->SetColor(Color(255, 255, 255, static_cast<int32_t>(mOverAlpha * 255)));
            g->DrawImageNineSlice(mOverRect, whole, image);
            g->SetColorizeImages(false);
        } else if (mIsOver) {
            g->DrawImageNineSlice(mOverRect, whole, image);
        } else {
            g->DrawImageNineSlice(mNormalRect, whole, image);
        }
        if (pressed) g->Translate(mTranslateX, mTranslateY);
    } else {
        if (pressed) g->Translate(mTranslateX, mTranslateY);
        g->DrawImageNineSlice(whole, image);
    }

    if (mFont) {
        g->SetFont(mFont);
        g->SetColor(GetColor(mIsOver ? COLOR_LABEL_HILITE : COLOR_LABEL));
        const int32_t ascent = mFont->GetAscent();
        const int32_t x = mTextOffsetX + (mWidth - mFont->StringWidth(mLabel)) / 2;
        const int32_t y = mTextOffsetY + (ascent + mHeight - ascent / 6 - mFont->GetAscentPadding() - 1) / 2;
        g->DrawString(mLabel, x, y);
    }
    if (pressed) g->Translate(-mTranslateX, -mTranslateY);
}

}  // namespace Fw
