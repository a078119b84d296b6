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

void BlackWidgetsFaderEffect::Capture(WidgetContainer* widget) {
    AppHost* app = GetAppHost();
    if (!mTargetCreated) {
        mTargetContext.reset();
        D3DInterface* d3d = app ? app->GetD3DInterface() : nullptr;
        if (d3d && d3d->HasDevice()) {
            mTarget = std::make_shared<RTImage>(d3d);
        } else {
            mTarget = std::make_shared<MemoryImage>();
        }
        mTarget->Create(app ? app->GetWidth() : 0, app ? app->GetHeight() : 0);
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
