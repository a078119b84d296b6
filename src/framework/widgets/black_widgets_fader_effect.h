#pragma once
// The widgets fader effect: what is drawn before the fader widget in a frame lands in an
// offscreen target; at the fader widget the target is put on the screen under a
// translucent black cover, and the rest draws normally on top.
#include <cstdint>
#include <memory>

#include "framework/widgets/widget_container.h"

namespace Fw {

class Graphics;
class Image;
class MemoryImage;

class BlackWidgetsFaderEffect : public WidgetsFaderEffect {
public:
    BlackWidgetsFaderEffect();
    ~BlackWidgetsFaderEffect() override;

    bool IsCapturing() override { return mCapturing; }
    void Present(Graphics* g) override;
    void Capture(WidgetContainer* widget) override;
    void BeginFrame() override;
    void Update(float seconds) override {}
    void PresentUncovered(Graphics* g) override;

    bool mCapturing = false;
    bool mTargetCreated = false;
    int32_t mAlpha = 128;
    // This frame's target, empty between frames: a render target on the device; a memory
    // image where there is no device.
    std::shared_ptr<Image> mTarget;
    std::shared_ptr<Graphics> mTargetContext;

private:
    // Ends drawing into the target and puts it on the screen at the screen's origin.
    void ShowTarget(Graphics* g);
    void ReleaseTarget();
    // The kept target, cleared to what a new one holds; made anew on a size change, a lost
    // device or a device that came or went.
    std::shared_ptr<Image> PrepareTarget();

    // Kept across frames: a new full-screen target every frame costs more than the frame.
    std::shared_ptr<MemoryImage> mKeptTarget;
};

}  // namespace Fw
