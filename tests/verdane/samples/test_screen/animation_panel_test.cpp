#include "verdane/samples/test_screen/animation_panel.h"

#include <gtest/gtest.h>

#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/a3d/particle_system.h"

namespace {

using kolta::verdane::AnimationPanel;

TEST(AnimationPanel, UpdatesAdvanceTheAnimationAndTheParticles) {
    auto animation = std::make_shared<a3d_test::Animation>();
    animation->objects.push_back(a3d_test::quad_object("q", 0, 0, 10, 10, 0, a3d_test::solid_image(4, 4, 0xFFFFFFFF)));
    kolta::fw::hgeParticleSystem::Info info;
    info.emission = 100;
    info.lifetime = -1;
    info.particle_life_min = info.particle_life_max = 5;
    AnimationPanel panel(animation, std::make_unique<kolta::fw::hgeParticleSystem>(info, 100.0f));
    for (int i = 0; i < 10; ++i) panel.Update();
    EXPECT_NEAR(panel.Render().get_time(), 0.1f, 1e-5f);
    ASSERT_NE(panel.Particles(), nullptr);
    EXPECT_EQ(panel.Particles()->alive(), 10);
    EXPECT_FLOAT_EQ(panel.Particles()->x(), AnimationPanel::kParticlesX);
}

TEST(AnimationPanel, WithoutSampleDataThePanelIsEmptyButUpdates) {
    auto panel = kolta::verdane::MakeAnimationPanel(nullptr);
    EXPECT_FALSE(panel->Render().has_animation());
    EXPECT_EQ(panel->Particles(), nullptr);
    panel->Update();
}

}  // namespace
