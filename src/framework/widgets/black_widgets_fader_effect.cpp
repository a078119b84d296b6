#include "framework/widgets/black_widgets_fader_effect.h"

#include "framework/app_host.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/render/d3d_image.h"
#include "framework/render/d3d_interface.h"

namespace Fw {

BlackWidgetsFaderEffect::BlackWidgetsFaderEffect() = default;
BlackWidgetsFaderEffect::~BlackWidgetsFaderEffect() = default;

void BlackWidgetsFaderEffect::BeginFrame() {
    mCapturing = true;
    mTargetCreated = false;
}

std::shared_ptr<Image> BlackWidgetsFaderEffect::PrepareTarget() {
    AppHost* app = GetAppHost();
    const int32_t width = app ? app->GetWidth() : 0;
    const int32_t height = app ? app->GetHeight() : 0;
    D3DInterface* d3d = app ? app->GetD3DInterface() : nullptr;
    const bool device = d3d && d3d->HasDevice();
    auto* rt = dynamic_cast<RTImage*>(mKeptTarget.get());
    const bool reusable = mKeptTarget && mKeptTarget->GetWidth() == width && mKeptTarget->GetHeight() == height &&
                          (device ? rt != nullptr && rt->has_texture() : rt == nullptr);
    if (reusable) {
        // A render target clears itself when drawing into it begins.
        if (!rt) mKeptTarget->ClearBits();
        return mKeptTarget;
    }
    mKeptTarget.reset();
    if (device) {
        mKeptTarget = std::make_shared<RTImage>(d3d);
    } else {
        mKeptTarget = std::make_shared<MemoryImage>();
    }
    mKeptTarget->Create(width, height);
    return mKeptTarget;
}

void BlackWidgetsFaderEffect::Capture(WidgetContainer* widget) {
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
    if (mTarget) g->DrawImage(mTarget.get(), 0, 0);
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
