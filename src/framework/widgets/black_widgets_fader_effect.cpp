#include "framework/widgets/black_widgets_fader_effect.h"

#include "framework/app_host.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/render/d3d_image.h"
#include "framework/render/d3d_interface.h"
#include "platform/clock.h"

namespace Fw {

BlackWidgetsFaderEffect::BlackWidgetsFaderEffect() = default;
BlackWidgetsFaderEffect::~BlackWidgetsFaderEffect() = default;

namespace {

bool HasDevice(AppHost* app) {
    D3DInterface* d3d = app ? app->GetD3DInterface() : nullptr;
    return d3d && d3d->HasDevice();
}

}  // namespace

bool BlackWidgetsFaderEffect::KeptTargetFits() const {
    AppHost* app = GetAppHost();
    const int32_t width = app ? app->GetWidth() : 0;
    const int32_t height = app ? app->GetHeight() : 0;
    auto* rt = dynamic_cast<RTImage*>(mKeptTarget.get());
    return mKeptTarget && mKeptTarget->GetWidth() == width && mKeptTarget->GetHeight() == height &&
           (HasDevice(app) ? rt != nullptr && rt->has_texture() : rt == nullptr);
}

void BlackWidgetsFaderEffect::NoteCaptureResult() {
    mCaptureToCheck = false;
    auto* rt = dynamic_cast<RTImage*>(mKeptTarget.get());
    std::uint64_t stamp = 0;
    const bool known = rt != nullptr && rt->ContentStamp(&stamp);
    if (!known || !mHaveStamp || stamp != mStamp) mChangedAt = mCapturedAt;
    mHaveStamp = known;
    mStamp = stamp;
}

void BlackWidgetsFaderEffect::BeginFrame() {
    mCapturing = true;
    mTargetCreated = false;
    AppHost* app = GetAppHost();
    const std::uint32_t now = app ? app->GetClock().ticks() : 0;
    const std::uint32_t look_again = app ? app->LookAgainMs() : 0;
    // By now the last frame, target and all, has been drawn and shown.
    if (mCaptureToCheck) NoteCaptureResult();
    mReusing = !mMarkedUnder && mHaveStamp && KeptTargetFits() &&
               static_cast<std::uint32_t>(now - mChangedAt) >= kStillAfterMs &&
               static_cast<std::uint32_t>(now - mCapturedAt) < look_again;
    if (mReusing) return;
    mMarkedUnder = false;
    mCapturedAt = now;
    mCaptureToCheck = true;
}

std::shared_ptr<Image> BlackWidgetsFaderEffect::PrepareTarget() {
    AppHost* app = GetAppHost();
    const int32_t width = app ? app->GetWidth() : 0;
    const int32_t height = app ? app->GetHeight() : 0;
    const bool device = HasDevice(app);
    auto* rt = dynamic_cast<RTImage*>(mKeptTarget.get());
    if (KeptTargetFits()) {
        // A render target clears itself when drawing into it begins.
        if (!rt) mKeptTarget->ClearBits();
        return mKeptTarget;
    }
    mKeptTarget.reset();
    mHaveStamp = false;
    if (device) {
        mKeptTarget = std::make_shared<RTImage>(app->GetD3DInterface());
    } else {
        mKeptTarget = std::make_shared<MemoryImage>();
    }
    mKeptTarget->Create(width, height);
    return mKeptTarget;
}

void BlackWidgetsFaderEffect::Capture(WidgetContainer* widget) {
    if (mReusing) {
        mTarget = mKeptTarget;
        mTargetCreated = true;
        return;
    }
    if (!mTargetCreated) {
        mTargetContext.reset();
        mTarget = PrepareTarget();
        mTargetContext = std::make_shared<Graphics>(mTarget.get());
        mTargetCreated = true;
        mTargetContext->begin_draw();
    }
    const Point origin = widget->GetAbsolutePosition();
    mTargetContext->SaveState();
    if (widget->mClip) mTargetContext->IntersectClip(origin.mX, origin.mY, widget->mWidth, widget->mHeight);
    mTargetContext->Translate(origin.mX, origin.mY);
    widget->Draw(mTargetContext.get());
    mTargetContext->RestoreState();
}

void BlackWidgetsFaderEffect::ShowTarget(Graphics* g) {
    if (mTargetContext) mTargetContext->end_draw();
    mCapturing = false;
    mTargetCreated = true;
    g->TranslateF(-g->mTransX, -g->mTransY);
    g->ResetClip();
    if (!mTarget) return;
    // The first draw of a frame's scene takes the scene's fixed state over the context's:
    // the scene is opened first, so that the target is drawn alike whether or not the
    // covered widgets were drawn in this frame (a frame drawn alike is not drawn again).
    D3DInterface* d3d = GetAppHost() ? GetAppHost()->GetD3DInterface() : nullptr;
    if (d3d && d3d->HasDevice() && !d3d->IsInScene()) d3d->PrepareDraw(g);
    g->DrawImage(mTarget.get(), 0, 0);
}

void BlackWidgetsFaderEffect::ReleaseTarget() {
    mTargetContext.reset();
    mTarget.reset();
}

void BlackWidgetsFaderEffect::Present(Graphics* g) {
    ShowTarget(g);
    AppHost* app = GetAppHost();
    g->SetColor(Color(0, 0, 0, mAlpha));
    g->FillRect(0, 0, app ? app->GetWidth() : 0, app ? app->GetHeight() : 0);
    ReleaseTarget();
}

void BlackWidgetsFaderEffect::PresentUncovered(Graphics* g) {
    g->SaveState();
    ShowTarget(g);
    g->RestoreState();
    ReleaseTarget();
}

}  // namespace Fw
