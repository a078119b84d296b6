#include "verdane/samples/test_screen/animation_panel.h"

#include "framework/images/graphics.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/particle_system.h"
#include "kolta/fw/a3d/resource_a3d.h"
#include "kolta/log_channels.h"
#include "verdane/samples/pictures/sample_animations.h"

namespace kolta::verdane {

AnimationPanel::AnimationPanel(std::shared_ptr<kolta::fw::a3d::Animation> animation,
                               std::unique_ptr<kolta::fw::hgeParticleSystem> particles)
    : render_(std::make_unique<kolta::fw::a3d::AnimationRender>()), particles_(std::move(particles)) {
    render_->set_animation(std::move(animation));
    render_->set_position(kAnimationX, kAnimationY);
    if (particles_) particles_->start_at(kParticlesX, kParticlesY);
}

AnimationPanel::~AnimationPanel() = default;

void AnimationPanel::Update() {
    TestPanel::Update();
    render_->update(kStep);
    if (particles_) particles_->update(kStep);
    MarkDirty();
}

void AnimationPanel::DrawContent(Fw::Graphics* g) {
    if (render_->has_animation()) render_->render(*g);
    if (particles_) particles_->draw(*g);
}

std::unique_ptr<AnimationPanel> MakeAnimationPanel(std::shared_ptr<Fw::Image> spark) {
    auto animation = kolta::fw::load_a3d_resource(kSampleAnimationPath);
    if (animation) {
        int textured = 0;
        for (const auto& object : animation->objects) textured += object && object->material.diffuse_map.image;
        channels::information().stream() << "Animation panel: " << kSampleAnimationPath << ", "
                                         << animation->objects.size() << " objects (" << textured << " textured), "
                                         << animation->play_time() << " s, " << animation->sounds.size()
                                         << " sound cues\n";
    } else {
        channels::warning().stream() << "Animation panel: no animation " << kSampleAnimationPath << '\n';
    }
    auto particles = std::make_unique<kolta::fw::hgeParticleSystem>(kSampleParticlesPath, std::move(spark), 100.0f);
    if (particles->info().emission > 0) {
        channels::information().stream() << "Animation panel: particles " << kSampleParticlesPath << ", "
                                         << particles->info().emission << " a second\n";
    } else {
        channels::warning().stream() << "Animation panel: no particles " << kSampleParticlesPath << '\n';
        particles.reset();
    }
    return std::make_unique<AnimationPanel>(std::move(animation), std::move(particles));
}

}  // namespace kolta::verdane
