#pragma once
// The widgets fader effect: what is drawn before the fader widget in a frame lands in an
// offscreen target; at the fader widget the target is put on the screen under a
// translucent black cover, and the rest draws normally on top. A covered screen that
// keeps still is not drawn again for every frame: while nothing under the fader was
// marked and the target came out the same for a while, the last target is shown again,
// and the covered widgets are drawn anew now and then to see whether they still keep
// still (as the application does with a still screen).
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

    // How long the covered widgets must come out the same before their picture is kept, in
    // milliseconds. A kept picture is drawn again all the same as often as the application
    // looks for a change nothing marked (AppHost::LookAgainMs): a control that changes its
    // picture marks it, so the redraw only looks for such a change.
    static constexpr std::uint32_t kStillAfterMs = 250;
    // Whether this frame shows the kept target without drawing the covered widgets.
    bool IsReusingTarget() const { return mReusing; }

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

    // Whether the kept target is of the screen's size on the present device (a device
    // target) or without one (a memory image).
    bool KeptTargetFits() const;
    // After the target was drawn into: whether the device found it the same as before.
    void NoteCaptureResult();

    // Kept across frames: a new full-screen target every frame costs more than the frame.
    std::shared_ptr<MemoryImage> mKeptTarget;
    bool mReusing = false;
    // The last capture: when it was made and whether its result is still to be looked at.
    bool mCaptureToCheck = false;
    bool mHaveStamp = false;
    std::uint64_t mStamp = 0;
    std::uint32_t mCapturedAt = 0, mChangedAt = 0;
};

}  // namespace Fw
