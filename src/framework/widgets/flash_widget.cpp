#include "framework/widgets/flash_widget.h"

#include <algorithm>

#include "framework/app_host.h"
#include "framework/images/graphics.h"
#include "framework/widgets/widget_listeners.h"
#include "framework/widgets/widget_manager.h"
#include "kolta/fw_helpers/path_helpers.h"
#include "platform/win_messages.h"

namespace Fw {

namespace {

constexpr int kPointerCursor = 0;
constexpr int kHandCursor = 1;

void ShowCursor(int number) {
    if (AppHost* host = GetAppHost()) host->SetCursor(number);
}

}  // namespace

FlashWidget::FlashWidget(int32_t id, FlashListener* listener)
    : mId(id), mListener(listener), mControl(std::make_unique<FlashControl>()) {
    const AppHost* host = GetAppHost();
    mPausedForInactivity = host && !host->IsAppActive();
}

FlashWidget::~FlashWidget() = default;

void FlashWidget::SetControl(std::unique_ptr<FlashControl> control) {
    mControl = control ? std::move(control) : std::make_unique<FlashControl>();
}

bool FlashWidget::StartAnimation(const std::string& path) {
    mMoviePath = ResolvePath(path, CurrentDirectory());
    mControl->SetMovie(mMoviePath);
    if (mPauseCount == 0 && !mControl->Play()) return false;
    if (mWidgetManager && mWidgetManager->mOverWidget == this) {
        const Point at = GetAbsolutePosition();
        MouseMove(mWidgetManager->mLastMouseX - at.mX, mWidgetManager->mLastMouseY - at.mY);
    }
    mState = STATE_PLAYING;
    return true;
}

void FlashWidget::PauseAnimation() {
    const bool first = mPauseCount++ == 0;
    if (mState == STATE_ENDED) return;
    mState = STATE_IDLE;
    if (first) mControl->StopPlay();
}

void FlashWidget::ResumeAnimation() {
    if (mPauseCount > 0) --mPauseCount;
    if (mPauseCount == 0 && mState != STATE_ENDED) {
        mState = STATE_PLAYING;
        mControl->Play();
    }
}

void FlashWidget::Update() {
    Widget::Update();
    if (mPauseWhileInactive) {
        const AppHost* host = GetAppHost();
        const bool inactive = host && !host->IsAppActive();
        if (inactive) {
            if (!mPausedForInactivity) {
                mPausedForInactivity = true;
                PauseAnimation();
            }
            return;
        }
        if (mPausedForInactivity) {
            mPausedForInactivity = false;
            ResumeAnimation();
        }
    }
    if (mState == STATE_PLAYING && !mControl->IsPlaying()) {
        mState = STATE_ENDED;
        if (mListener && mPauseCount == 0) mListener->FlashAnimEnded(mId);
    }
    if (mRepaintEveryFrame) MarkDirty();
}

void FlashWidget::Resize(int32_t x, int32_t y, int32_t width, int32_t height) {
    Widget::Resize(x, y, width, height);
    mDirtyRect = Rect{x, y, width, height};
    mControl->SetObjectRects(Rect{x, y, width, height});
}

void FlashWidget::SystemColorsChanged() {
    mRepaintEveryFrame = true;
    mDirtyRect = Rect{mX, mY, mWidth, mHeight};
    MarkDirty();
}

void FlashWidget::SendMouse(std::uint32_t message, std::uint64_t buttons, int32_t x, int32_t y) {
    const Point at = GetAbsolutePosition();
    mControl->OnWindowMessage(message, buttons, platform::make_lparam(x + at.mX, y + at.mY));
}

void FlashWidget::MouseMove(int32_t x, int32_t y) {
    SendMouse(platform::WM_MOUSEMOVE, 0, x, y);
    if (mWidgetManager && mWidgetManager->mOverWidget == this) CheckCursor();
}

void FlashWidget::MouseDown(int32_t x, int32_t y, int32_t button, int32_t click_count) {
    if (button != 0) return;
    SendMouse(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, x, y);
    CheckCursor();
}

void FlashWidget::MouseUp(int32_t x, int32_t y, int32_t button, int32_t click_count) {
    if (button != 0) return;
    SendMouse(platform::WM_LBUTTONUP, 0, x, y);
    CheckCursor();
}

void FlashWidget::MouseDrag(int32_t x, int32_t y) {
    if (!mWidgetManager || !mWidgetManager->IsLeftButtonDown()) return;
    SendMouse(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, x, y);
    CheckCursor();
}

void FlashWidget::MouseLeave() {
    MouseMove(-1, -1);
    mHandCursorShown = 0;
    ShowCursor(kPointerCursor);
}

void FlashWidget::CheckCursor() {
    if (mControl->ShowsNonArrowCursor()) {
        mHandCursorShown = 1;
        ShowCursor(kHandCursor);
    } else {
        mHandCursorShown = 0;
        ShowCursor(kPointerCursor);
    }
}

void FlashWidget::DrawFlash(Graphics* g) {
    if (mBackgroundColor.mAlpha != 0) {
        g->SetColor(mBackgroundColor);
        g->FillRect(0, 0, mWidth, mHeight);
    }
    if (!mImage) return;
    if (mImageSrcRect.mWidth > 0 && mImageSrcRect.mHeight > 0) g->DrawImage(mImage, 0, 0, mImageSrcRect);
    else g->DrawImage(mImage, 0, 0);
}

}  // namespace Fw
