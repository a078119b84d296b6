#pragma once
// The test screen's 3-D animation panel: the sample windmill animation played through an
// animation render (with its sound cue), and a particle emitter beside it.
#include <memory>
#include <string>

#include "verdane/samples/test_screen/test_screen.h"

namespace Fw {
class Image;
}
namespace kolta::fw {
class hgeParticleSystem;
namespace a3d {
class Animation;
class AnimationRender;
}  // namespace a3d
}  // namespace kolta::fw

namespace kolta::verdane {

class AnimationPanel final : public TestPanel {
public:
    static constexpr float kStep = 0.01f;  // seconds per update frame
    static constexpr float kAnimationX = 4, kAnimationY = 20;
    static constexpr float kParticlesX = 280, kParticlesY = 200;

    // Either part may be missing; the panel then shows the other.
    AnimationPanel(std::shared_ptr<kolta::fw::a3d::Animation> animation,
                   std::unique_ptr<kolta::fw::hgeParticleSystem> particles);
    ~AnimationPanel() override;
    void Update() override;

    const kolta::fw::a3d::AnimationRender& Render() const { return *render_; }
    const kolta::fw::hgeParticleSystem* Particles() const { return particles_.get(); }

protected:
    void DrawContent(Fw::Graphics* g) override;

private:
    std::unique_ptr<kolta::fw::a3d::AnimationRender> render_;
    std::unique_ptr<kolta::fw::hgeParticleSystem> particles_;
};

// The panel with the packed sample animation (through the "a3d::animation" resources)
// and emitter, its particles drawn with spark; what loads is logged.
std::unique_ptr<AnimationPanel> MakeAnimationPanel(std::shared_ptr<Fw::Image> spark);

}  // namespace kolta::verdane
